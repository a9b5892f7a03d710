// Meter banks: a header button over small bars that show fader levels.
#include "ui/ui_meter.h"

#include "proto/model_desc.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>

namespace {

constexpr lv_coord_t BAR_W = 4, WIDE_DOT_W = 6, WIDE_DOT_H = 7;
constexpr uint32_t BAR_BG_RGB = 0x396539, BAR_RGB = 0x00F200;

lv_obj_t *bank_panel(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                     uint32_t rgb) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_opaque(panel, rgb);
    if (model_desc->wide_meters) lv_obj_set_style_radius(panel, 2, UI_SEL_MAIN);
    return panel;
}

void bank_bar_create(lv_obj_t *parent, lv_coord_t x, uint16_t id) {
    lv_obj_t *background = bank_panel(parent, x, ui_du_y(29), BAR_W, ui_du_y(27), BAR_BG_RGB);
    lv_obj_t *level = bank_panel(parent, x, ui_du_y(32), BAR_W, ui_du_y(27), BAR_RGB);
    lv_obj_t *marker;
    if (model_desc->wide_meters) {
        // A round dot drawn over the bar.
        marker = ui_panel_create(parent, static_cast<lv_coord_t>(x - (WIDE_DOT_W - BAR_W) / 2),
                                 ui_du_y(30), WIDE_DOT_W, WIDE_DOT_H);
        ui_bg_color_set_opaque(marker, BAR_RGB);
        lv_obj_set_style_radius(marker, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    } else {
        marker = bank_panel(parent, x, ui_du_y(56), BAR_W, ui_du_y(6), BAR_RGB);
    }
    auto *bar =
        static_cast<ui_meter_bank_bar_t *>(ui_record_new(background, sizeof(ui_meter_bank_bar_t)));
    if (!bar) return;
    *bar = {level, background, marker};
    if (!id) {
        ui_meter_bank_bar_cb(0, UI_LEVEL_UNITY, bar);
        return;
    }
    ui_obj_param_bind(background, id, ui_meter_bank_bar_cb, bar);
}

} // namespace

lv_obj_t *ui_meter_bank_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title,
                               const uint16_t *ids, int n, bool underline, lv_event_cb_t click_cb,
                               void *user) {
    ui_button_t header;
    ui_button_create(&header, parent, ui_du_x(x), ui_du_y(4), ui_du_x(w), ui_du_y(60), "", 2);
    if (underline) ui_tab_underline_add(header.btn);
    if (click_cb) lv_obj_add_event_cb(header.btn, click_cb, LV_EVENT_CLICKED, user);
    ui_label_create(parent, ui_du_x(x), ui_du_y(5), ui_du_x(w), title, 2, 0xFFFFFF,
                    LV_TEXT_ALIGN_CENTER);
    for (int i = 0; i < n; i++)
        bank_bar_create(parent, ui_du_x(x + 1 + (w - 6) * (i + 1) / (n + 1)), ids[i]);
    return header.btn;
}

void ui_meter_bank_bar_cb(uint16_t, uint16_t value, void *bar) {
    const auto *b = static_cast<const ui_meter_bank_bar_t *>(bar);
    const int level = std::min<int>(value & UI_LEVEL_MASK, UI_LEVEL_MAX);
    const int p = level * ui_du_y(27) / UI_LEVEL_MAX;
    lv_obj_clear_flag(b->background, LV_OBJ_FLAG_HIDDEN);
    const bool wide = model_desc->wide_meters;
    if (p) {
        lv_obj_clear_flag(b->level, LV_OBJ_FLAG_HIDDEN);
        lv_obj_set_y(b->level, static_cast<lv_coord_t>(ui_du_y(59) - p));
        lv_obj_set_height(b->level, static_cast<lv_coord_t>(p));
    } else {
        lv_obj_add_flag(b->level, LV_OBJ_FLAG_HIDDEN);
    }
    if (wide) {
        // The dot rides on the top of the bar.
        lv_obj_set_y(b->marker, static_cast<lv_coord_t>(ui_du_y(56) - p * 26 / 27));
        lv_obj_move_foreground(b->marker);
    } else if (p || level) {
        lv_obj_add_flag(b->marker, LV_OBJ_FLAG_HIDDEN);
    } else {
        lv_obj_clear_flag(b->marker, LV_OBJ_FLAG_HIDDEN);
    }
}
