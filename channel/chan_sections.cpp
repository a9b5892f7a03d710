// The sections the channel pages are composed of: the setup column's section headers and taps,
// the input-channel page's processing boxes and titles.
#include "channel/chan_page.h"
#include "channel/chan_setup.h"
#include "channel/chan_state.h"
#include "mixer/bus_page.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {

// Builds titled frames, switch cards and caption rules out of flat siblings on the caller's
// parent, and turns taps on them into page changes. Geometry comes in as design units and goes
// through chan_du_panel or the shared UI builders to reach pixels. The tap handlers pack or store
// the wanted view first and switch the screen last, because the page being opened reads that
// state. Builders that need the objects just added find them by their child index, so the order of
// creation on the parent matters.
constexpr uint32_t HEADER_FRAME_RGB = 0x628183, HEADER_STRIP_RGB = 0x5A595A;
constexpr uint32_t BUS_HEADER_STRIP_RGB = 0x393C41;
constexpr int32_t TITLE_X = 263, TITLE_RULE_END = 1234;
constexpr int32_t PROCESSING_Y = 266, PROCESSING_RULE_X = 385;
constexpr int32_t BOX_Y = 292, BOX_H = 200, SWITCH_DOWN = 14;
// A box's ON switch ends this far inside the box's right edge.
constexpr int32_t SWITCH_INSET = 16;
// The bus column's GEQ button's code, which opens the GEQ view.
constexpr int BUS_TAP_GEQ = 3;
// The 8 px size, below the sizes texts are fitted to.
constexpr int SMALLEST_FONT = 5;

// The strip, the title and the body are children of parent, not of the returned frame, so moving
// or deleting the frame alone leaves them behind. Inside the one-unit border the strip takes y + 1
// to y + 23 and the body the rest: with h = 158 the body is 134 high and ends at y + 157.
lv_obj_t *header_create(lv_obj_t *parent, int32_t y, int32_t h, uint32_t strip_rgb,
                        const char *title) {
    lv_obj_t *frame = chan_du_panel(parent, 4, y, 180, h);
    lv_obj_set_style_border_width(frame, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(frame, ui_color_theme(HEADER_FRAME_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(frame, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(frame, 3, UI_SEL_MAIN);
    lv_obj_t *strip = chan_du_panel(parent, 5, y + 1, 178, 22);
    ui_bg_color_set(strip, strip_rgb, LV_OPA_COVER);
    ui_label_boxed_create(parent, ui_du_x(5), ui_du_y(y + 1), ui_du_x(178), title, 3, 0xFFFFFF, 2);
    lv_obj_t *body = chan_du_panel(parent, 5, y + 23, 178, h - 24);
    ui_bg_color_set_raw(body, 0x000000);
    return frame;
}

} // namespace

// Tries start first, then a fitted font, and measures that one again because the fit may still be
// too wide. The last resort is returned without measuring, so very long text can exceed w.
int chan_value_font_fit(const char *text, lv_coord_t w, int start) {
    if (font_text_width(text, font_get(start)) <= w) return start;
    const int fitted = font_fit_select(text, w, 3);
    return font_text_width(text, font_get(fitted)) <= w ? fitted : SMALLEST_FONT;
}

lv_obj_t *chan_du_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    return ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
}

lv_obj_t *chan_section_header_create(lv_obj_t *parent, int32_t y, const char *title) {
    return header_create(parent, y, 158, HEADER_STRIP_RGB, title);
}

lv_obj_t *chan_bus_section_header_create(lv_obj_t *parent, int32_t y, const char *title) {
    return header_create(parent, y, 118, BUS_HEADER_STRIP_RGB, title);
}

lv_obj_t *chan_fx_section_header_create(lv_obj_t *parent, int32_t y, const char *title) {
    return header_create(parent, y, 112, BUS_HEADER_STRIP_RGB, title);
}

void chan_proc_box_clicked_cb(lv_event_t *e) {
    // The shift binds tighter than the or, so COMP (2) on channel 5 gives 0x205.
    // chan_proc_screen_create takes it apart again with row & 0xFF and (row >> 8) & 3, so a
    // channel has to stay below 256.
    nav_screen_switch(NAV_SCREEN_PROCESSING, ui_event_user_int(e) << 8 | chan_proc_channel);
}

void chan_bus_proc_box_clicked_cb(lv_event_t *e) {
    const int code = ui_event_user_int(e);
    // Code 3 is translated to the GEQ view; the other codes are used as view numbers unchanged.
    bus_proc_view = code == BUS_TAP_GEQ ? BUS_VIEW_GEQ : code;
    bus_source_send_id = 0;
    // The flag is up only during the switch call, so that this one opening keeps the view set
    // above. Clearing it afterwards stops later openings from inheriting it.
    bus_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_BUS, bus_selected);
    bus_keep_state = 0;
}

lv_obj_t *chan_switch_box_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title,
                                 lv_event_cb_t cb, void *user, uint16_t on_id) {
    return chan_switch_card_create(parent, x, BOX_Y, w, BOX_H, title, cb, user, on_id);
}

lv_obj_t *chan_switch_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                  const char *title, lv_event_cb_t cb, void *user, uint16_t on_id) {
    // The count before the card is built equals the index of the first object the card adds: with
    // 4 children present, that object is child 4. Nothing may be added to parent between this line
    // and the card.
    const uint32_t first = lv_obj_get_child_cnt(parent);
    lv_obj_t *inner = ui_titled_card_create(parent, x, y, w, h, title, cb, user);
    // The switch keeps its pixel size on every canvas, so its place is counted from the box's
    // right edge.
    const int32_t switch_w = int32_t(UI_SWITCH_W) * UI_DESIGN_W / lv_disp_get_hor_res(nullptr);
    ui_switch_bind_create(parent, x + w - SWITCH_INSET - switch_w, y + SWITCH_DOWN, on_id,
                          lv_obj_get_child(parent, int32_t(first)));
    return inner;
}

void chan_section_title_rule_create(lv_obj_t *parent, int32_t y, const char *text, int32_t rule_x) {
    ui_caption_rule_create(parent, TITLE_X, y, rule_x, TITLE_RULE_END, text, false);
}

void chan_processing_title_create(lv_obj_t *parent) {
    ui_caption_rule_create(parent, TITLE_X, PROCESSING_Y, PROCESSING_RULE_X, TITLE_RULE_END,
                           "PROCESSING", true);
}

// Moves everything from first_index to the last child, so a group can be built at its usual place
// and then shifted as a whole. The offset is in design units, but the stored y is taken as pixels,
// so the children must not use percentages.
void chan_children_shift(lv_obj_t *parent, uint32_t first_index, int32_t dy) {
    const lv_coord_t d = ui_du_y(dy);
    const uint32_t n = lv_obj_get_child_cnt(parent);
    for (uint32_t i = first_index; i < n; i++) {
        lv_obj_t *child = lv_obj_get_child(parent, int32_t(i));
        // The place as set, which holds before the first layout too.
        lv_obj_set_y(child, lv_coord_t(lv_obj_get_style_y(child, LV_PART_MAIN) + d));
    }
}
