// The PHONES page: the PHONE level row and the boxes of headphone sources with their PRE and
// POST buttons, laid out in rows of the content area.
#include "system/routing_phones.h"

#include "proto/model_desc.h"
#include "system/routing_map.h"
#include "system/settings_page.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

// Lays out the PHONES page and connects its buttons to the source list. The page builder first has
// the list built, then clears the box and button registries, and boxes_create fills four rows: up
// to three of mono inputs, with the stereo sources in the third, and the aux buses in the fourth.
// Each button carries its source or box index and its choice in one integer. A click applies the
// choice and refreshes all registered buttons, and a change of a monitor word arrives through
// routing_phones_param_cb.
constexpr const char *TITLE = "HEADPHONE MONITORING SETTINGS";
constexpr uint32_t CAPTION_RGB = 0xF5F7F9, SOURCE_RGB = 0xB3B9C0;
constexpr uint32_t BORDER_RGB = 0x949594, LINE_RGB = 0x2E3135;
constexpr uint16_t BOX_BG = 0x1904;
constexpr lv_coord_t BUTTON_W = 56, SOURCE_GAP = 6, SEPARATOR_X = 81, BOX_PAIR_X = 13;
// Main L's button covers 10 to 66 and main R's 72 to 128, both inside the section's width of 134.
constexpr lv_coord_t BOX_CAPTION_W = 80, MAIN_W = 134, MAIN_L_X = 10, MAIN_R_X = 72;
constexpr lv_coord_t THIRD_BOX_W = 590, BOX_GAP = 12, MAIN_DEFAULT_X = 717;
constexpr lv_coord_t ROW_W_MAX = 1363, ROWS_Y = 76;
// The header's title lies this far below the content's top.
constexpr lv_coord_t TITLE_DY = 24;
// The metrics of a tall content area; lower ones scale to their box height.
constexpr lv_coord_t TALL_H = 931, TALL_PITCH = 214, BOX_REF_H = 206;

// Positions inside a row are relative to its top, so the same values serve buttons in a box and
// the main section, which has no box.
struct phones_layout_t {
    lv_coord_t x, y, row_w;
    lv_coord_t pitch, box_h, caption_y, pre_y, post_y, button_h;
};

phones_layout_t layout_for(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    phones_layout_t l{};
    l.x = x;
    l.y = y;
    l.row_w = static_cast<lv_coord_t>(std::min(w, ROW_W_MAX) - 16);
    // Four rows share the height. At h = 931 the division also gives 214, so the two cases meet
    // without a jump. Below that the last box ends about 4 pixels above the bottom of the content.
    l.pitch = h > TALL_H ? TALL_PITCH : static_cast<lv_coord_t>((h - 72) / 4);
    l.box_h = static_cast<lv_coord_t>(l.pitch - 8);
    // Scales a measure given for a box 206 high, rounding down. For h = 720 the pitch is 162 and
    // the box 154, which puts PRE at 43, POST at 89 and makes a button 41 high, so the two do not
    // overlap.
    const auto scaled = [&](int v) { return static_cast<lv_coord_t>(v * l.box_h / BOX_REF_H); };
    l.caption_y = scaled(30);
    l.pre_y = scaled(58);
    l.post_y = scaled(120);
    l.button_h = scaled(56);
    return l;
}

lv_coord_t row_y(const phones_layout_t &l, int row) {
    return static_cast<lv_coord_t>(l.y + ROWS_Y + row * l.pitch);
}

// User data: source x 2 + 1 for PRE, source x 2 for POST; the box buttons the same with the
// box.
void source_clicked_cb(lv_event_t *e) {
    // Undoes the packing of pair_create: source 5 with PRE travels as 11, and 11 / 2 is 5 with a
    // low bit of 1.
    routing_phones_source_apply(ui_event_user_int(e) / 2, ui_event_user_int(e) & 1);
    routing_phones_refresh();
}
void box_clicked_cb(lv_event_t *e) {
    routing_phones_box_apply(ui_event_user_int(e) / 2, ui_event_user_int(e) & 1);
    routing_phones_refresh();
}

// Serves a source and a whole box alike; cb decides whether index means one or the other.
void pair_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const phones_layout_t &l,
                 lv_event_cb_t cb, int index, lv_obj_t **pre, lv_obj_t **post) {
    *pre = routing_prepost_btn_create(parent, x, static_cast<lv_coord_t>(y + l.pre_y), l.button_h,
                                      "PRE");
    *post = routing_prepost_btn_create(parent, x, static_cast<lv_coord_t>(y + l.post_y), l.button_h,
                                       "POST");
    lv_obj_add_event_cb(*pre, cb, LV_EVENT_CLICKED, ui_user_from_int(index * 2 + 1));
    lv_obj_add_event_cb(*post, cb, LV_EVENT_CLICKED, ui_user_from_int(index * 2));
}

// One source's buttons, registered for the refresh, which follows both words of its pairs.
void source_buttons_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const phones_layout_t &l,
                           int source) {
    routing_phones_buttons_t &b = routing_phones_buttons;
    // A full registry means no buttons at all for this source, since a pair outside it would not
    // be refreshed.
    if (b.count >= ROUTING_PHONES_SOURCES_MAX) return;
    // A reference into the registry, so pair_create stores the two button pointers directly where
    // the refresh finds them.
    routing_phones_button_t &entry = b.buttons[b.count++];
    entry.source = source;
    pair_create(parent, x, y, l, source_clicked_cb, source, &entry.pre, &entry.post);
    const routing_phones_source_t &src = routing_phones_sources.sources[source];
    // Both words are followed even where the pair's kind lets one of them carry the choice. The
    // subscriptions are tied to the PRE button.
    for (int i = 0; i < src.pair_count; i++)
        for (uint16_t id : {src.pairs[i].first, src.pairs[i].second})
            ui_obj_param_subscribe(entry.pre, id, routing_phones_param_cb, nullptr);
}

// A box of the sources [first, end) at (bx, by), bw wide. Returns the page x just right of its
// last source.
lv_coord_t source_box_create(lv_obj_t *parent, const phones_layout_t &l, lv_coord_t bx,
                             lv_coord_t by, lv_coord_t bw, const char *caption, int first,
                             int end) {
    routing_phones_boxes_t &boxes = routing_phones_boxes;
    // With no free entry nothing is drawn, and the caller gets the left edge back as the end.
    if (boxes.count >= ROUTING_PHONES_BOXES_MAX) return bx;
    const int index = boxes.count++;
    // The range is stored under the index that the box buttons carry, which is how a click on them
    // reaches the sources.
    boxes.boxes[index] = {first, end};
    lv_obj_t *box = ui_panel_create(parent, bx, by, bw, l.box_h);
    ui_bg_color_set_565(box, BOX_BG);
    lv_obj_set_style_radius(box, 12, UI_SEL_MAIN);
    lv_obj_set_style_border_width(box, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(box, ui_color_literal(BORDER_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(box, LV_OPA_COVER, UI_SEL_MAIN);
    ui_label_create(box, 0, l.caption_y, BOX_CAPTION_W, caption, 3, CAPTION_RGB,
                    LV_TEXT_ALIGN_CENTER);
    lv_obj_t *pre = nullptr, *post = nullptr;
    pair_create(box, BOX_PAIR_X, 0, l, box_clicked_cb, index, &pre, &post);
    // The separator runs from the top of the caption to the bottom of POST, so it scales with the
    // box.
    lv_obj_t *line = ui_panel_create(box, SEPARATOR_X, l.caption_y, 1,
                                     static_cast<lv_coord_t>(l.post_y + l.button_h - l.caption_y));
    ui_bg_color_set_raw(line, LINE_RGB);
    // The first source starts at 81 + 1 + 6 = 88; an empty range therefore returns bx + 88.
    lv_coord_t cx = SEPARATOR_X + 1 + SOURCE_GAP;
    for (int s = first; s < end; s++) {
        const char *name = routing_phones_sources.sources[s].name;
        // A column is as wide as its name but at least as wide as a button, so long names push the
        // next source along instead of overlapping it.
        const lv_coord_t cw = std::max(font_text_width(name, font_get(3)), BUTTON_W);
        lv_obj_t *label =
            ui_label_create(box, cx, l.caption_y, cw, "", 3, SOURCE_RGB, LV_TEXT_ALIGN_CENTER);
        // A console name is shown as it is, never translated.
        lv_label_set_text(label, name);
        // Centres the button under the name: an 80 pixel column moves it 12 to the right.
        source_buttons_create(box, static_cast<lv_coord_t>(cx + (cw - BUTTON_W) / 2), 0, l, s);
        cx = static_cast<lv_coord_t>(cx + cw + SOURCE_GAP);
    }
    // Includes the gap after the last source. Three columns of 56 give 88 + 3 * 62 = 274 from the
    // box's left edge.
    return static_cast<lv_coord_t>(bx + cx);
}

// "L MAIN R" with main L's and main R's buttons.
void main_section_create(lv_obj_t *parent, const phones_layout_t &l, lv_coord_t x, lv_coord_t y) {
    lv_obj_t *line = ui_panel_create(parent, x, static_cast<lv_coord_t>(y + l.caption_y), 1,
                                     static_cast<lv_coord_t>(l.post_y + l.button_h - l.caption_y));
    ui_bg_color_set_raw(line, LINE_RGB);
    ui_label_create(parent, x, static_cast<lv_coord_t>(y + l.caption_y), MAIN_W, "L MAIN R", 3,
                    CAPTION_RGB, LV_TEXT_ALIGN_CENTER);
    // Main L and main R directly follow the aux buses in the list, so the list must be built
    // before this is called.
    const int left = routing_phones_sources.aux_end;
    source_buttons_create(parent, static_cast<lv_coord_t>(x + MAIN_L_X), y, l, left);
    source_buttons_create(parent, static_cast<lv_coord_t>(x + MAIN_R_X), y, l, left + 1);
}

struct rows_end_t {
    lv_coord_t stereo_end, aux_end;
    bool third_mono;
};

rows_end_t boxes_create(lv_obj_t *parent, const phones_layout_t &l) {
    const model_desc_t &m = *model_desc;
    const routing_phones_sources_t &s = routing_phones_sources;
    int slots[ROUTING_PHONES_SOURCES_MAX];
    // Source numbers index this array in the captions, so the mono sources must stand in the same
    // order as the listed inputs. The captions show slot + 1, which can run ahead of the source
    // number where a slot is skipped.
    routing_listed_inputs(slots, ROUTING_PHONES_SOURCES_MAX);
    const int per = m.wide_meters ? 14 : 8;
    // Rounds up and stops at three boxes: 20 mono inputs make 3 boxes of 8, the last with 4
    // sources, or 2 boxes of 14.
    const int mono_boxes = std::min(3, (s.mono_end + per - 1) / per);
    const lv_coord_t bx = static_cast<lv_coord_t>(l.x + 8);
    char caption[32];
    for (int k = 0; k < std::min(mono_boxes, 2); k++) {
        const int first = k * per, end = std::min(s.mono_end, first + per);
        std::snprintf(caption, sizeof caption, "CH%d-%d", slots[first] + 1, slots[end - 1] + 1);
        source_box_create(parent, l, bx, row_y(l, k), l.row_w, caption, first, end);
    }
    rows_end_t ends{0, 0, mono_boxes == 3};
    // With wide boxes the remaining mono inputs and the stereo sources share one box across the
    // row, so its range runs on to stereo_end.
    if (ends.third_mono && m.wide_meters) {
        std::snprintf(caption, sizeof caption, "CH%d-FX", slots[2 * per] + 1);
        ends.stereo_end =
            source_box_create(parent, l, bx, row_y(l, 2), l.row_w, caption, 2 * per, s.stereo_end);
    } else if (ends.third_mono) {
        const int first = 2 * per, end = std::min(s.mono_end, first + per);
        std::snprintf(caption, sizeof caption, "CH%d-%d", slots[first] + 1, slots[end - 1] + 1);
        source_box_create(parent, l, bx, row_y(l, 2), THIRD_BOX_W, caption, first, end);
        // Starts 590 + 12 pixels after the mono box and takes the rest of the row, so both rows of
        // boxes end at the same right edge.
        const lv_coord_t sx = static_cast<lv_coord_t>(bx + THIRD_BOX_W + BOX_GAP);
        ends.stereo_end = source_box_create(parent, l, sx, row_y(l, 2),
                                            static_cast<lv_coord_t>(bx + l.row_w - sx), "DIGI-FX",
                                            s.mono_end, s.stereo_end);
    } else {
        ends.stereo_end = source_box_create(parent, l, bx, row_y(l, 2), l.row_w, "ST-FX",
                                            s.mono_end, s.stereo_end);
    }
    std::snprintf(caption, sizeof caption, "AUX1-%d", m.aux_count);
    ends.aux_end =
        source_box_create(parent, l, bx, row_y(l, 3), l.row_w, caption, s.stereo_end, s.aux_end);
    return ends;
}

} // namespace

void routing_phones_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h) {
    // The PHONE row is 300 wide and ends 32 pixels before the right edge; the title gets what is
    // left of it, less a gap of 16.
    const lv_coord_t row_x = static_cast<lv_coord_t>(x + w - 332);
    lv_obj_t *title = settings_page_header_create(parent, x, y, w, h, TITLE);
    // Beside the PHONE row and above the boxes.
    settings_page_title_fit(title, static_cast<lv_coord_t>(row_x - 16 - (x + 96)),
                            ROWS_Y - TITLE_DY);
    routing_phone_row_create(parent, row_x, static_cast<lv_coord_t>(y + 18), 300, 4);

    // The order is needed: the boxes read the section ends and names from the new list.
    routing_phones_sources_build();
    // The boxes and buttons are appended from here on, so both counts restart; otherwise the
    // entries of an earlier page would stay in the registries.
    routing_phones_boxes.count = 0;
    routing_phones_buttons.count = 0;
    const phones_layout_t l = layout_for(x, y, w, h);
    const rows_end_t ends = boxes_create(parent, l);
    // In the aux row; on a canvas too narrow for that, after the stereo sources.
    lv_coord_t main_x = ends.third_mono ? static_cast<lv_coord_t>(ends.aux_end + BOX_GAP)
                                        : static_cast<lv_coord_t>(x + MAIN_DEFAULT_X);
    int main_row = 3;
    // The right side of the test is the right edge of the boxes. For w = 800 that is x + 792, and
    // the default place would end at x + 851, so the section moves up to row 2.
    if (main_x + MAIN_W > x + 8 + l.row_w) {
        main_x = static_cast<lv_coord_t>(ends.stereo_end + BOX_GAP);
        main_row = 2;
    }
    main_section_create(parent, l, main_x, row_y(l, main_row));
    // Runs last, when the box sources and main L and R are all registered, so one pass sets every
    // pair from its word.
    routing_phones_refresh();
}
