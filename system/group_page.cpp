// The group page of the MUTE GROUP and PHANTOM GROUP sections: its build and its refresh.
#include "system/group_page.h"

#include "proto/param_store.h"
#include "system/settings_page.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_matrix.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <iterator>

namespace {

// Builds one page for either mute or phantom groups, with the mode in group_state choosing the
// texts, sizes and group record. Opening a section clears the state, stops with a notice when the
// model has no such groups, and otherwise fills the rows and builds cover, buttons, RESET and grid
// in that order. Parameter subscriptions then rerun the refresh, which recolours the buttons from
// the store. The button pointers are shared through group_state and are nulled when the cover is
// deleted.
constexpr uint32_t NUMBER_RGB = 0x1E2126, ON_RGB = 0xE5484D, OFF_RGB = 0x353A41;
constexpr uint32_t HINT_RGB = 0xB3B9C0;
constexpr uint16_t SELECTED_TEXT = 0x059C, NUMBER_TEXT = 0xF7BF;
constexpr uint16_t ON_TEXT = 0xFFFF, OFF_TEXT = 0xB5D8;
constexpr lv_coord_t NUMBER_H = 64, ON_H = 44, RESET_H = 56, CELL_MAX_W = 200;
constexpr int32_t LABEL_W = 140; // design units

// What differs between the two modes; the rest of the page code is common and reaches these values
// through look().
struct mode_look_t {
    const char *title;
    const char *unavailable;
    const char *on_text;
    const char *grid_title;
    int32_t cell_w, row_h; // design units
};

constexpr mode_look_t LOOKS[2] = {
    {"MUTE GROUP", "MUTE GROUP: not available on this model", "MUTE", "MEMBER", 64, 36},
    {"PHANTOM GROUP", "PHANTOM GROUP: not available on this model", "ON", "CHANNEL", 110, 46},
};

const mode_look_t &look(void) {
    return LOOKS[group_state.mode & 1];
}

// The page's objects go with the section; nothing may reach them afterwards.
void page_delete_cb(lv_event_t *) {
    // The refresh skips null pointers, so a late parameter callback does not touch deleted
    // buttons.
    std::fill(std::begin(group_state.number_buttons), std::end(group_state.number_buttons),
              nullptr);
    std::fill(std::begin(group_state.on_buttons), std::end(group_state.on_buttons), nullptr);
}

void group_button_create(lv_obj_t *parent, int g, lv_coord_t x, lv_coord_t y, lv_coord_t cw) {
    char text[8];
    group_number_label_cb(g, text, sizeof text, nullptr);
    lv_obj_t *number = ui_big_button_create(parent, x, y, cw, NUMBER_H, text);
    ui_bg_color_set_raw(number, NUMBER_RGB);
    lv_obj_set_style_radius(number, 12, UI_SEL_MAIN);
    lv_obj_t *label = lv_obj_get_child(number, 0);
    lv_obj_set_style_text_font(label, font_get(6), UI_SEL_MAIN);
    lv_obj_align(label, LV_ALIGN_LEFT_MID, static_cast<lv_coord_t>(cw / 12), 0);
    lv_obj_add_event_cb(number, group_number_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(g));

    ui_button_t on;
    // The ON button sits inside the number button and is added after its label, so child 0 is
    // still the label that the refresh recolours. With cw = 200 it spans x 50 to 192.
    ui_button_create(&on, number, static_cast<lv_coord_t>(cw / 4), 10,
                     static_cast<lv_coord_t>(cw - cw / 4 - 8), ON_H, look().on_text, 3);
    lv_obj_set_style_radius(on.btn, 8, UI_SEL_MAIN);
    lv_obj_add_event_cb(on.btn, group_on_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(g));
    group_state.number_buttons[g] = number;
    group_state.on_buttons[g] = on.btn;
}

// The number buttons from the right of the title, and the refresh on each shown group's words.
void group_buttons_create(lv_obj_t *parent, lv_obj_t *owner, lv_coord_t y, lv_coord_t W) {
    const int columns = group_columns();
    const lv_coord_t x0 = static_cast<lv_coord_t>(
        font_text_width(ui_text_translate(look().title), font_get(9)) + W / 50 + 96);
    const lv_coord_t gap = static_cast<lv_coord_t>(W * 12 / 1600);
    // What is left after the right margin, the RESET button, a spacer before it and the gaps
    // between columns. For W = 1600, x0 = 428 and 8 columns this is 872, so cw is 109; with 4
    // columns it is 920, and 230 is capped to 200.
    const int room = W - 32 - W / 10 - W * 24 / 1600 - x0 - (columns - 1) * gap;
    const lv_coord_t cw = static_cast<lv_coord_t>(std::min(room / columns, int(CELL_MAX_W)));
    for (int g = 0; g < columns; g++) {
        group_button_create(parent, g, static_cast<lv_coord_t>(x0 + g * (cw + gap)),
                            static_cast<lv_coord_t>(y - 60), cw);
        // Both the ON word and the member words lead to the same full refresh, registered against
        // the cover.
        ui_obj_param_subscribe(owner, group_on_param(g), group_page_param_cb, nullptr);
        for (int w = 0; w < group_state.word_count; w++)
            ui_obj_param_subscribe(owner, group_word_param(g, w), group_page_param_cb, nullptr);
    }
}

void reset_button_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t W) {
    const lv_coord_t w = static_cast<lv_coord_t>(W / 10);
    // The lower of the two font numbers is taken, so that one font serves both captions within the
    // button's width.
    const int font = std::min(font_fit_select("CONFIRM", static_cast<lv_coord_t>(w - 8), 3),
                              font_fit_select("RESET", static_cast<lv_coord_t>(w - 8), 3));
    lv_obj_t *btn =
        ui_text_button_create(parent, static_cast<lv_coord_t>(W - 32 - w),
                              static_cast<lv_coord_t>(y - 56), w, RESET_H, "RESET", font);
    // The record outlives the page, so it is pointed at the new button before it is disarmed.
    group_reset.btn = btn;
    ui_confirm_reset_disarm(&group_reset);
    lv_obj_add_event_cb(btn, group_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_add_event_cb(btn, ui_confirm_reset_delete_cb, LV_EVENT_DELETE, &group_reset);
}

// The input rows come first and get bands of their own.
int32_t input_rows(void) {
    // Counted after linked pairs are merged, so a linked pair adds one row. The bare count is
    // enough because the input rows are filled in first and merging keeps their order.
    int32_t n = 0;
    for (int r = 0; r < group_state.row_count; r++)
        n += group_state.rows[r].band_class == GROUP_KIND_INPUT;
    return n;
}

void grid_create(lv_obj_t *box, lv_coord_t W, lv_coord_t h) {
    matrix_spec_t grid{};
    grid.mode = 0;
    grid.items = group_state.row_count;
    grid.columns = group_columns();
    const lv_coord_t grid_h = static_cast<lv_coord_t>(h - 64);
    // The row height comes from the same grid_h that the matrix is created with. Placed at 24 in a
    // box h - 28 high, the grid ends 12 px above the box's bottom.
    matrix_bands_split(&grid, input_rows(), matrix_row_height_calc(grid_h, look().row_h));
    grid.get = group_cell_get_cb;
    grid.set = group_cell_set_cb;
    grid.changed = group_changes_apply;
    grid.row_label = group_row_label_cb;
    grid.column_label = group_number_label_cb;
    grid.cell_color = group_row_color_cb;
    grid.column_click = group_page_select_cb;
    grid.highlighted_column = group_selected[group_state.mode & 1];
    grid.title = look().grid_title;
    grid.cell_width = look().cell_w;
    grid.row_height = look().row_h;
    grid.label_width = LABEL_W;
    matrix_create(box, 16, 24, static_cast<lv_coord_t>(W - 80), grid_h, &grid);
}

void group_section_create(int mode, lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          lv_coord_t h) {
    // Drops the rows and button pointers of the section opened before. The mode must be set
    // straight after, since look() and group_desc() read it from here.
    group_state = {};
    group_state.mode = mode;
    // A zero base marks a model without this kind of group; no rows or buttons are made.
    if (!group_desc().base) {
        settings_unavailable_label_create(parent, x, static_cast<lv_coord_t>(y + 40), w,
                                          look().unavailable);
        return;
    }
    // Set before the page is built, because group_word_param() returns 0 for words at or beyond
    // this count and the subscriptions ask it for ids.
    group_state.word_count = std::min<int>(group_desc().words, GROUP_WORDS_MAX);
    group_rows_fill();
    group_page_create(parent, x, y, w, h);
}

} // namespace

void group_mute_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h) {
    group_section_create(GROUP_MODE_MUTE, parent, x, y, w, h);
}

void group_phantom_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h) {
    group_section_create(GROUP_MODE_PHANTOM, parent, x, y, w, h);
}

void group_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    // W is the section's right edge, not its width: x = 200 and w = 1400 give 1600. The box at 24
    // with width W - 48 thus leaves 24 px on both sides.
    const lv_coord_t W = static_cast<lv_coord_t>(x + w);
    lv_obj_t *cover = settings_page_cover_create(parent, static_cast<lv_coord_t>(y - 72), W,
                                                 static_cast<lv_coord_t>(h + 72), look().title);
    lv_obj_add_event_cb(cover, page_delete_cb, LV_EVENT_DELETE, nullptr);
    // Merging changes the row count, so it has to come before the grid reads it.
    group_rows_merge_links();
    // Forgets a working copy left from an earlier page, so the next edit loads the words afresh.
    group_edit_pending = 0;
    group_buttons_create(parent, cover, y, W);
    reset_button_create(parent, y, W);
    lv_obj_t *box = ui_box_create(parent, 24, static_cast<lv_coord_t>(y + 16),
                                  static_cast<lv_coord_t>(W - 48), static_cast<lv_coord_t>(h - 28));
    // Ends at W - 64 inside the box, level with the grid's right edge (16 + W - 80).
    ui_label_create(box, static_cast<lv_coord_t>(W - 704), 10, 640,
                    "HOLD A GROUP NUMBER TO FILL OR CLEAR ITS COLUMN", 2, HINT_RGB,
                    LV_TEXT_ALIGN_RIGHT);
    grid_create(box, W, h);
    group_page_refresh();
}

void group_page_refresh(void) {
    // Kept outside group_state, so the choice of each mode survives the clearing when a section
    // opens.
    const int selected = group_selected[group_state.mode & 1];
    for (int g = 0; g < group_columns(); g++) {
        lv_obj_t *number = group_state.number_buttons[g];
        lv_obj_t *on = group_state.on_buttons[g];
        if (!number || !on) continue;
        const bool lit = g == selected;
        lv_obj_set_style_border_width(number, lit ? 2 : 0, UI_SEL_MAIN);
        lv_obj_set_style_border_color(number, ui_color_565(SELECTED_TEXT), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(number, LV_OPA_COVER, UI_SEL_MAIN);
        lv_obj_set_style_text_color(lv_obj_get_child(number, 0),
                                    ui_color_565(lit ? SELECTED_TEXT : NUMBER_TEXT), UI_SEL_MAIN);
        const bool is_on = param_get(group_on_param(g)) != 0;
        ui_bg_color_set_raw(on, is_on ? ON_RGB : OFF_RGB);
        lv_obj_set_style_text_color(lv_obj_get_child(on, 0),
                                    ui_color_565(is_on ? ON_TEXT : OFF_TEXT), UI_SEL_MAIN);
    }
    matrix_column_highlight(selected);
}

// The id and value are ignored: the refresh reads the ON words again for all shown groups.
void group_page_param_cb(uint16_t, uint16_t, void *) {
    group_page_refresh();
}
