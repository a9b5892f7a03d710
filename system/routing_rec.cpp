// Recorder routing: the two maps, their grid, APPLY, RECOVER and the tabs.
#include "system/routing_rec.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/routing_map.h"
#include "system/settings_page.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_matrix.h"
#include "ui/ui_popup.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

// Keeps two maps from recorder tracks to grid columns and turns the columns into parameter words
// when asked. Page creation makes both maps once, then builds tabs, buttons and a grid for the
// current one. Grid edits change the map in memory; the two button callbacks pass it to
// routing_rec_apply, which does the writing. The current map index is shared by the page builder,
// the grid callbacks and the buttons, so it must be set before the page is built again.
routing_rec_sources_t routing_rec_sources_list;
routing_rec_map_t routing_rec_maps[2];
int32_t routing_rec_map_current;
int32_t routing_rec_maps_made;

namespace {

constexpr uint32_t SHARED_RGB = 0xE5484D, OWN_RGB = 0x03B1E7, OTHER_RGB = 0xF2B53A;
constexpr uint32_t OTHER_TAB_TEXT_RGB = 0xF5F7F9;
constexpr uint32_t TOAST_RED = 0xFF0000, TOAST_GREEN = 0x00FF00;
constexpr uint32_t TOAST_MS = 2000;
constexpr int TOAST_FONT = 6;
// The row of the tabs, RECOVER and APPLY.
constexpr lv_coord_t TABS_X = 300, BAR_ITEM_W = 180, BAR_H = 52, BAR_GAP = 12;
constexpr int BAR_FONT = 4;

struct rec_look_t {
    const char *tab;
    const char *caption;
};

// Indexed by map number, so the order must match ROUTING_REC_IN and ROUTING_REC_OUT.
constexpr rec_look_t LOOKS[2] = {
    {"REC IN", "SOURCE: CHANNELS  (REC IN = channel to recorder)"},
    {"REC OUT", "SOURCE: RECORDER  (REC OUT to channel)"},
};

const model_desc_t &m() {
    return *model_desc;
}

// The mask keeps the index inside the two-entry array whatever value is stored.
routing_rec_map_t &current(void) {
    return routing_rec_maps[routing_rec_map_current & 1];
}

// Track t takes column t where the map has that column.
void identity_set(routing_rec_map_t &map) {
    // The whole array is filled, also past the recorder's track count. With 18 columns, tracks 0
    // to 17 get their own column and 18 to 31 get none.
    for (int t = 0; t < ROUTING_REC_TRACKS_MAX; t++)
        map.source[t] = static_cast<int8_t>(t < map.source_count ? t : ROUTING_REC_NONE);
}

// The source list comes first because both column counts derive from it: 16 listed inputs give REC
// IN 18 columns, with the two mains, and REC OUT 16. The flag set at the end keeps later visits
// from overwriting the user's edits.
void maps_make(void) {
    routing_rec_sources_t &s = routing_rec_sources_list;
    s.count = routing_listed_inputs(s.slots, ROUTING_REC_SOURCES_MAX);
    routing_rec_maps[ROUTING_REC_IN].source_count = s.count + 2;
    routing_rec_maps[ROUTING_REC_OUT].source_count = s.count;
    identity_set(routing_rec_maps[ROUTING_REC_IN]);
    identity_set(routing_rec_maps[ROUTING_REC_OUT]);
    routing_rec_maps_made = 1;
}

// Whether another of the first tracks has the track's source.
bool shared(const routing_rec_map_t &map, int track) {
    const int c = map.source[track];
    // Several tracks may be empty at once, so having no source does not count as sharing.
    if (c == ROUTING_REC_NONE) return false;
    for (int t = 0; t < routing_rec_tracks(); t++)
        if (t != track && map.source[t] == c) return true;
    return false;
}

bool any_shared(const routing_rec_map_t &map) {
    for (int t = 0; t < routing_rec_tracks(); t++)
        if (shared(map, t)) return true;
    return false;
}

// The word a track's column is written as: 0 for none, a channel number + 1, or the main code.
uint16_t track_value(int column) {
    // With 16 sources, column 0 on slot 0 gives 1, column 16 gives the main code and column 17 the
    // main code + 1. REC OUT has no columns past the channels, so it does not reach the main
    // codes.
    const int s = routing_rec_sources_list.count;
    if (column < 0) return 0;
    if (column < s) return static_cast<uint16_t>(routing_rec_sources_list.slots[column] + 1);
    return static_cast<uint16_t>(m().rec_main_code + (column - s));
}

// The cells and labels come through callbacks on the current map, but the column count and title
// are fixed here, so a change of map needs a new grid.
void grid_create(lv_obj_t *box, lv_coord_t W, lv_coord_t h) {
    matrix_spec_t grid{};
    grid.mode = 1;
    grid.items = routing_rec_tracks();
    grid.columns = current().source_count;
    grid.bands = 1;
    grid.get = routing_rec_cell_get_cb;
    grid.set = routing_rec_cell_set_cb;
    grid.row_label = routing_rec_row_label_cb;
    grid.column_label = routing_rec_column_label_cb;
    grid.cell_color = routing_rec_cell_color_cb;
    grid.highlighted_column = -1;
    grid.title = LOOKS[routing_rec_map_current & 1].tab;
    grid.cell_width = 40;
    grid.row_height = 23;
    grid.label_width = 90;
    matrix_create(box, 16, 24, static_cast<lv_coord_t>(W - 80), static_cast<lv_coord_t>(h - 136),
                  &grid);
}

struct bar_layout_t {
    lv_coord_t tab_w, button_w;
};

// The design sizes where they fit; on a narrow page the tabs shrink to their texts and APPLY and
// RECOVER share the rest of the row.
bar_layout_t bar_layout(lv_coord_t W) {
    bar_layout_t l{BAR_ITEM_W, BAR_ITEM_W};
    // Captures the layout by reference, so the second call below sees the shrunk tabs. At design
    // size the tabs end at 300 + 360 + 8 + 12 = 680, and the row fits from W = 1088 up; the 48 is
    // the right margin of 32 plus the gap of 16 between the buttons.
    const auto tabs_end = [&l] { return TABS_X + 2 * l.tab_w + 8 + BAR_GAP; };
    if (tabs_end() <= W - 48 - 2 * l.button_w) return l;
    int text_w = 0;
    // Both tabs take the wider text's width, so they stay equal.
    for (const rec_look_t &look : LOOKS)
        text_w = std::max<int>(text_w, font_text_width(look.tab, font_get(BAR_FONT)));
    l.tab_w = static_cast<lv_coord_t>(text_w + 24);
    // For W = 800 and a widest text of 66, the tabs are 90 wide and end at 500, which leaves (800
    // - 48 - 500) / 2 = 126 for a button.
    l.button_w = static_cast<lv_coord_t>((W - 48 - tabs_end()) / 2);
    return l;
}

void bar_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, const char *text,
                       bool accent, lv_event_cb_t cb) {
    // The translated text is measured, as its width can differ from the English one. The bar font
    // is kept if that text fits with 8 pixels to spare; otherwise a fitting font is selected.
    const char *shown = ui_text_translate(text);
    const int font = font_text_width(shown, font_get(BAR_FONT)) <= w - 8
                         ? BAR_FONT
                         : font_fit_select(text, static_cast<lv_coord_t>(w - 8), 3);
    ui_button_t button;
    ui_button_create(&button, parent, x, y, w, BAR_H, text, font);
    if (accent) ui_button_set_state(&button, UI_BTN_ACCENT);
    lv_obj_add_event_cb(button.btn, cb, LV_EVENT_CLICKED, nullptr);
}

void buttons_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t W) {
    static constexpr const char *TABS[2] = {LOOKS[0].tab, LOOKS[1].tab};
    const bar_layout_t l = bar_layout(W);
    const lv_coord_t bar_y = static_cast<lv_coord_t>(y + 20);
    ui_tab_pair_create(parent, TABS_X, bar_y, static_cast<lv_coord_t>(2 * l.tab_w + 8), BAR_H, TABS,
                       routing_rec_map_current, OTHER_TAB_TEXT_RGB, BAR_FONT,
                       routing_rec_tab_clicked_cb);
    // The buttons are placed from the right edge. At W = 1088 APPLY starts at 876 and RECOVER at
    // 680, exactly where the tabs and their gap end.
    const lv_coord_t apply_x = static_cast<lv_coord_t>(W - 32 - l.button_w);
    bar_button_create(parent, apply_x, bar_y, l.button_w, "APPLY", true,
                      routing_rec_apply_clicked_cb);
    bar_button_create(parent, static_cast<lv_coord_t>(apply_x - 16 - l.button_w), bar_y, l.button_w,
                      "RECOVER", false, routing_rec_recover_clicked_cb);
}

} // namespace

int32_t routing_rec_tracks(void) {
    return std::min<int32_t>(m().rec_count, ROUTING_REC_TRACKS_MAX);
}

void routing_rec_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h) {
    if (!routing_rec_maps_made) maps_make();
    // A zero base marks a model without recorder routing: the page then gets a header and a
    // notice, and no controls that could write.
    if (!m().rec_source_base) {
        settings_page_header_create(parent, x, static_cast<lv_coord_t>(y + 12), w, h, "");
        settings_unavailable_label_create(parent, x, static_cast<lv_coord_t>(y + 120), w,
                                          "RECORD: not available on this model");
        return;
    }
    // The right edge of the page, not its width; the helpers below count from it.
    const lv_coord_t W = static_cast<lv_coord_t>(x + w);
    settings_page_cover_create(parent, y, W, h, "RECORD");
    buttons_create(parent, y, W);
    lv_obj_t *box =
        routing_grid_box_create(parent, y, W, h, LOOKS[routing_rec_map_current & 1].caption);
    grid_create(box, W, h);
}

int routing_rec_cell_get_cb(int32_t track, int32_t) {
    // The bound is the array size, not the model's track count.
    if (track < 0 || track >= ROUTING_REC_TRACKS_MAX) return ROUTING_REC_NONE;
    return current().source[track];
}

// If empty track 5 takes column 2 from track 2, track 2 becomes empty. If track 5 already had
// column 5, both tracks end up on column 2 and APPLY refuses the map until one of them moves.
// Values outside the map are ignored.
void routing_rec_cell_set_cb(int32_t track, int32_t column, int32_t) {
    routing_rec_map_t &map = current();
    if (track < 0 || track >= ROUTING_REC_TRACKS_MAX || column < 0 || column >= map.source_count)
        return;
    if (map.source[track] == ROUTING_REC_NONE)
        for (int8_t &other : map.source)
            if (other == column) other = ROUTING_REC_NONE;
    map.source[track] = static_cast<int8_t>(column);
}

uint32_t routing_rec_cell_color_cb(int32_t track, int32_t column) {
    // Sharing is tested first, so a track on its own column still shows the shared colour when
    // another track uses that column.
    if (track >= 0 && track < ROUTING_REC_TRACKS_MAX && shared(current(), track)) return SHARED_RGB;
    return track == column ? OWN_RGB : OTHER_RGB;
}

void routing_rec_row_label_cb(int32_t track, char *text, int32_t size) {
    std::snprintf(text, static_cast<size_t>(size), "REC %d", track + 1);
}

void routing_rec_column_label_cb(int32_t column, char *text, int32_t size, int32_t *) {
    // REC IN ends with two main columns: of 18, column 15 reads "16", column 16 "L" and column 17
    // "R". In REC OUT the channels fill the whole range.
    const int mains = routing_rec_map_current == ROUTING_REC_IN ? 2 : 0;
    const int channels = current().source_count - mains;
    if (column < channels)
        std::snprintf(text, static_cast<size_t>(size), "%d", column + 1);
    else
        std::snprintf(text, static_cast<size_t>(size), "%s", column == channels ? "L" : "R");
}

// Track t is written at base + t, for the model's tracks and not the full array. Sharing is not
// checked here but in the APPLY callback, so a direct caller writes the map as it stands.
void routing_rec_apply(int32_t map) {
    const routing_rec_map_t &rec = routing_rec_maps[map & 1];
    const uint16_t base = map == ROUTING_REC_OUT ? m().rec_output_base : m().rec_source_base;
    for (int t = 0; t < routing_rec_tracks(); t++)
        param_set(static_cast<uint16_t>(base + t), track_value(rec.source[t]));
    ui_toast_show_font("Recording settings are active!", TOAST_GREEN, TOAST_MS, TOAST_FONT);
}

void routing_rec_apply_clicked_cb(lv_event_t *) {
    // The check comes before the first write, so a refused map leaves the parameters untouched.
    if (any_shared(current())) {
        ui_toast_show_font("ERROR! Channel multiplexing not supported.", TOAST_RED, TOAST_MS,
                           TOAST_FONT);
        return;
    }
    routing_rec_apply(routing_rec_map_current);
}

// The identity gives no column to two tracks, so it needs no sharing check. Tracks beyond the
// columns are written as 0.
void routing_rec_recover_clicked_cb(lv_event_t *) {
    identity_set(current());
    matrix_invalidate();
    routing_rec_apply(routing_rec_map_current);
}

void routing_rec_tab_clicked_cb(lv_event_t *e) {
    const int map = ui_event_user_int(e);
    // A click on the shown tab would rebuild the same page, so it stops here.
    if (map == routing_rec_map_current) return;
    routing_rec_map_current = map;
    nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
}
