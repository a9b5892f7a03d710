// The MAIN strip.
#include "mixer/bus_main_strip.h"

#include "mixer/bus_processing.h"
#include "mixer/mixer_solo.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/routing_phones.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstdint>
#include <initializer_list>

namespace {

// Bus page rows of the main sides.
constexpr intptr_t BUS_MAIN_L = 256;
constexpr uint16_t PANEL_BG = UI_COLOR_CARD_BG;
constexpr uint32_t READOUT_RGB = 0x5A5D5A, SCALE_RGB = 0xF5F7F9;
constexpr lv_coord_t HEAD_H = 48, BODY_Y = 52, BUTTON_H = 48, READOUT_H = 38;
// From 170 px the strip has 40-px meters and the larger fonts.
constexpr lv_coord_t WIDE_W = 170;

const model_desc_t &m() {
    return *model_desc;
}

int32_t main_meter(int side) {
    return m().bridge_count + 998 + side;
}

bool linkable(void) {
    return m().has_links && m().link_param;
}

void panels_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *head = ui_panel_create(parent, x, y, w, HEAD_H);
    lv_obj_t *body = ui_panel_create(parent, x, lv_coord_t(y + BODY_Y), w, lv_coord_t(h - BODY_Y));
    for (lv_obj_t *panel : {head, body}) {
        ui_bg_color_set_565(panel, PANEL_BG);
        lv_obj_set_style_radius(panel, 10, 0);
    }
}

// "MAIN" at label_y, under a transparent panel whose click opens the main bus page.
void title_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t label_y) {
    ui_label_boxed_create(parent, lv_coord_t(x + 6), label_y, lv_coord_t(w - 12), "MAIN", 4,
                          0xFFFFFF, 0);
    lv_obj_t *open =
        ui_panel_create(parent, lv_coord_t(x + 6), lv_coord_t(y + 58), lv_coord_t(w - 12), 36);
    lv_obj_add_flag(open, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(open, nav_bus_page_clicked_cb, LV_EVENT_CLICKED,
                        reinterpret_cast<void *>(BUS_MAIN_L));
}

// A readout panel showing level id in dB.
void readout_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, int font,
                    uint16_t id) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, w, READOUT_H);
    ui_bg_color_set_opaque(panel, READOUT_RGB);
    lv_obj_set_style_radius(panel, 4, 0);
    lv_obj_t *label = ui_label_create(panel, 0, 0, 0, "", font, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_obj_center(label);
    ui_obj_param_bind(label, id, ui_db_label_param_cb, label);
}

// The texts of the R fader's dB marks, between the two faders.
void scale_create(lv_obj_t *parent, const ui_fader_t *fader, lv_coord_t x, lv_coord_t top,
                  int font) {
    const char *text = nullptr;
    for (int i = 0;; i++) {
        const int32_t mark_y = ui_fader_scale_mark(fader, i, &text);
        if (mark_y < 0) break;
        ui_label_create(parent, x, lv_coord_t(top + mark_y - 8), 26, text, font, SCALE_RGB,
                        LV_TEXT_ALIGN_CENTER);
    }
}

struct side_layout_t {
    lv_coord_t x, y, w, h; // the strip
    lv_coord_t column_w, row_top, fader_h, meter_w;
    bool wide;
};

// One main side: M, S, its fader and readout; side L also the meter pair, side R the scale.
void side_create(lv_obj_t *parent, const side_layout_t &l, int side) {
    const uint16_t b = model_main_base(side);
    const lv_coord_t cx = lv_coord_t(side == 0 ? l.x + 6 : l.x + 12 + l.column_w);
    const lv_coord_t bw = lv_coord_t(8 * l.column_w / 9);
    const lv_coord_t bx = lv_coord_t(cx + (l.column_w - bw + 1) / 2);
    ui_button_t mute, solo;
    ui_button_create(&mute, parent, bx, lv_coord_t(l.row_top + 8), bw, BUTTON_H, "M", 4);
    ui_button_bind_param(&mute, uint16_t(b + m().bus_mute), UI_BTN_RED, 1);
    ui_button_create(&solo, parent, bx, lv_coord_t(l.row_top + 64), bw, BUTTON_H, "S", 4);
    // Linked mains solo through main R's rule; otherwise each side solos on its own side.
    if (side == 1 && linkable())
        solo_main_btn_bind(&solo);
    else
        solo_btn_bind(&solo, uint16_t(b + m().bus_solo_l), uint16_t(b + m().bus_solo_r), 0);

    const lv_coord_t fader_y = lv_coord_t(l.row_top + 120);
    if (side == 0)
        ui_strip_meters_create(parent, lv_coord_t(l.x + l.w - 6 - l.meter_w), fader_y, l.meter_w,
                               l.fader_h, main_meter(0), main_meter(1), l.wide);
    strip_main_fader_mode_set(side == 0 ? 1 : 2);
    const ui_fader_t *fader =
        ui_fader_create(parent, cx, fader_y, l.column_w, l.fader_h, UI_FADER_MAIN,
                        uint16_t(b + m().bus_level), m().panel_slots[side == 0 ? 1 : 2]);
    if (side == 1 && fader)
        scale_create(parent, fader, lv_coord_t(l.x + l.column_w - 4), fader_y, l.wide ? 2 : 1);
    readout_create(parent, cx, lv_coord_t(l.y + l.h - 44), l.column_w, l.wide ? 3 : 2,
                   uint16_t(b + m().bus_level));
}

// LINK L&R: on a model with links it links and unlinks main L/R and follows the link word.
void link_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    ui_button_t button;
    ui_button_create(&button, parent, x, y, w, h, "LINK L&R", 4);
    if (!linkable()) return;
    auto *link = static_cast<ui_button_t *>(ui_record_new(button.btn, sizeof(ui_button_t)));
    if (!link) return;
    *link = button;
    lv_obj_add_event_cb(button.btn, bus_main_link_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_obj_param_bind(button.btn, uint16_t(m().link_param + 1), bus_main_link_param_cb, link);
}

void two_mains_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    title_create(parent, x, y, w, lv_coord_t(y + 66));
    const lv_coord_t g = lv_coord_t((8 * h - 512) / 100);
    link_create(parent, lv_coord_t(x + 6), lv_coord_t(y + 102), lv_coord_t(w - 12), g);

    side_layout_t l;
    l.x = x;
    l.y = y;
    l.w = w;
    l.h = h;
    l.wide = w >= WIDE_W;
    l.meter_w = l.wide ? 40 : 34;
    l.column_w = lv_coord_t((w - 12 - l.meter_w - 10) / 2);
    l.row_top = lv_coord_t(y + 102 + g);
    l.fader_h = lv_coord_t(h - 274 - g);
    side_create(parent, l, 0);
    side_create(parent, l, 1);
}

// One MAIN fader: main L's mute and level repeat on main R.
void single_main_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    title_create(parent, x, y, w, lv_coord_t(y + 63));
    const uint16_t l = model_main_base(0), r = model_main_base(1);
    param_mirror_add(uint16_t(l + m().bus_mute), uint16_t(r + m().bus_mute));
    param_mirror_add(uint16_t(l + m().bus_level), uint16_t(r + m().bus_level));

    const lv_coord_t inner = lv_coord_t(w - 12), bw = lv_coord_t(8 * inner / 9);
    const lv_coord_t bx = lv_coord_t(x + 6 + (inner - bw + 1) / 2);
    ui_button_t mute, solo;
    ui_button_create(&mute, parent, bx, lv_coord_t(y + 103), bw, BUTTON_H, "MUTE", 4);
    ui_button_bind_param(&mute, uint16_t(l + m().bus_mute), UI_BTN_RED, 1);
    ui_button_create(&solo, parent, bx, lv_coord_t(y + 159), bw, BUTTON_H, "SOLO", 4);
    solo_btn_bind4(&solo, uint16_t(l + m().bus_solo_l), uint16_t(l + m().bus_solo_r),
                   uint16_t(r + m().bus_solo_l), uint16_t(r + m().bus_solo_r));

    const bool wide = inner >= 150;
    const lv_coord_t mw = wide ? 40 : 34, fader_h = lv_coord_t(h - 268);
    const lv_coord_t top = lv_coord_t(y + 215);
    ui_strip_meters_create(parent, lv_coord_t(x + w - 6 - mw), top, mw, fader_h, main_meter(0),
                           main_meter(1), wide);
    ui_fader_t *fader = ui_fader_create(parent, lv_coord_t(x + 6), top, lv_coord_t(inner - mw - 4),
                                        fader_h, UI_FADER_DCA, uint16_t(l + m().bus_level), -1);
    if (fader) ui_fader_set_strict_grab(fader);
    readout_create(parent, lv_coord_t(x + 6), lv_coord_t(y + h - 45), inner, 3,
                   uint16_t(l + m().bus_level));
}

} // namespace

void bus_main_strip_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                           lv_coord_t h) {
    panels_create(parent, x, y, w, h);
    routing_phone_row_create(parent, lv_coord_t(x + 8), lv_coord_t(y + 2), lv_coord_t(w - 16),
                             w >= WIDE_W ? 3 : 2);
    if (m().single_main)
        single_main_create(parent, x, y, w, h);
    else
        two_mains_create(parent, x, y, w, h);
}
