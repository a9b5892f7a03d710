// What the mixer strips are built from.
#include "mixer/strip_parts.h"

#include "channel/peq_model.h"
#include "channel/peq_thumb.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_solo.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>

namespace {

constexpr lv_coord_t LAMP_W = 14, LAMP_H = 10, LAMP_RADIUS = 3;
constexpr lv_coord_t THUMB_H_MAX = 90, THUMB_RADIUS = 4;
constexpr uint32_t THUMB_BG = 0x101010, THUMB_FLAT_LINE = 0x2196F3;
// The narrowest meter column, and where the scale takes two columns.
constexpr lv_coord_t METER_W_MIN = 42, AUX_METER_WIDE = 60;
// The column's inset in its frame.
constexpr lv_coord_t INSET = 7;

} // namespace

lv_obj_t *strip_lamp_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, uint32_t color,
                            uint16_t id) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, LAMP_W, LAMP_H);
    lv_obj_set_style_radius(panel, LAMP_RADIUS, 0);
    ui_bg_color_set_565(panel, STRIP_LAMP_UNLIT);
    auto *lamp = static_cast<strip_lamp_t *>(lv_mem_alloc(sizeof(strip_lamp_t)));
    if (!lamp) return panel;
    *lamp = {panel, color};
    lv_obj_add_event_cb(panel, strip_lamp_delete_cb, LV_EVENT_DELETE, lamp);
    ui_obj_param_bind(panel, id, strip_lamp_param_cb, lamp);
    return panel;
}

void strip_lamp_param_cb(uint16_t, uint16_t value, void *user) {
    const auto *lamp = static_cast<const strip_lamp_t *>(user);
    uint16_t shown = STRIP_LAMP_UNLIT;
    if (value) shown = lamp->color == STRIP_LAMP_GREEN ? STRIP_LAMP_GREEN_LIT : STRIP_LAMP_LIT;
    ui_bg_color_set_565(lamp->obj, shown);
}

lv_obj_t *strip_eq_thumb_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h, int source) {
    const lv_coord_t f = std::min(h, THUMB_H_MAX);
    lv_obj_t *box = ui_panel_create(parent, x, lv_coord_t(y + (h - f) / 2), w, f);
    ui_bg_color_set_opaque(box, THUMB_BG);
    lv_obj_set_style_radius(box, THUMB_RADIUS, 0);
    if (source == STRIP_EQ_NONE) {
        lv_obj_t *line = ui_panel_create(box, 0, lv_coord_t(f / 2), w, 1);
        ui_bg_color_set_opaque(line, THUMB_FLAT_LINE);
        return box;
    }
    lv_obj_add_event_cb(box, peq_strip_thumb_draw_cb, LV_EVENT_DRAW_MAIN_END,
                        ui_user_from_int(source));
    if (source >= 0)
        peq_channel_params_subscribe(source, peq_strip_thumb_param_cb, box);
    else if (source <= STRIP_EQ_FX_FIRST)
        peq_fx_params_subscribe(STRIP_EQ_FX_FIRST - source, peq_strip_thumb_param_cb, box);
    else
        peq_bus_params_subscribe(STRIP_EQ_AUX_FIRST - source, peq_strip_thumb_param_cb, box);
    return box;
}

void strip_gain_param_cb(uint16_t, uint16_t value, void *label) {
    lv_label_set_text_fmt(static_cast<lv_obj_t *>(label), "GAIN\n%u.0dB", unsigned(value));
}

void strip_main_fader_mode_set(int mode) {
    ui_fader_mark_mode = mode;
}

strip_meter_t strip_meter_width(lv_coord_t w) {
    const int span = 6 * (w - 18);
    const lv_coord_t width = span <= 912 ? METER_W_MIN : lv_coord_t((span + 11) / 22);
    return {width, span > 1308};
}

strip_meter_t strip_aux_meter_width(lv_coord_t w) {
    const int v =
        model_desc->aux_strip_compact ? ((w - 14) * 43 - 489) / 148 : (188 * (w - 18) + 331) / 662;
    const lv_coord_t width = lv_coord_t(std::max<int>(METER_W_MIN, v));
    return {width, width >= AUX_METER_WIDE};
}

int strip_fixed_partner(int channel) {
    const model_desc_t &m = *model_desc;
    if (channel < 0 || channel >= m.input_slots || channel >= MODEL_INPUT_SLOTS_MAX) return -1;
    const int p = m.stereo_partner[channel];
    return p >= 0 && p < m.input_slots ? p : -1;
}

void strip_level_column_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h,
                               strip_meter_t meter, int32_t source_l, int32_t source_r,
                               uint16_t level_id, int32_t motor_slot) {
    const lv_coord_t right =
        ui_strip_meters_create(parent, lv_coord_t(x + INSET), lv_coord_t(y + INSET), meter.width,
                               lv_coord_t(h - 2 * INSET), source_l, source_r, meter.wide);
    ui_fader_create(parent, lv_coord_t(x + INSET), lv_coord_t(y + INSET),
                    lv_coord_t(right - x - INSET - 1), lv_coord_t(h - 2 * INSET), UI_FADER_STRIP,
                    level_id, motor_slot);
}

ui_button_t strip_name_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                     lv_coord_t h, int slot, const char *name,
                                     const char *default_name, lv_event_cb_t click_cb,
                                     intptr_t user) {
    ui_button_t button;
    ui_button_create(&button, parent, x, y, w, h, "", 3);
    lv_label_set_text(button.label, name);
    if (click_cb)
        lv_obj_add_event_cb(button.btn, click_cb, LV_EVENT_CLICKED, reinterpret_cast<void *>(user));
    namedit_color_bar_bind(button.btn, slot, UI_COLOR_TAG_BAR_4);
    namedit_bind(button.btn, slot, default_name);
    return button;
}

strip_mute_solo_t strip_mute_solo_buttons_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                                 lv_coord_t w, lv_coord_t h, uint16_t mute_id) {
    const lv_coord_t half = lv_coord_t((w - 2) / 2), half_h = lv_coord_t((h - 2) / 2);
    const bool stacked = half < STRIP_MUTE_SOLO_MIN_W && half_h >= STRIP_MUTE_SOLO_MIN_W;
    strip_mute_solo_t b;
    if (stacked) {
        ui_button_create(&b.mute, parent, x, y, w, half_h, "M", 2);
        ui_button_create(&b.solo, parent, x, lv_coord_t(y + half_h + 2), w,
                         lv_coord_t(h - half_h - 2), "S", 2);
    } else {
        ui_button_create(&b.mute, parent, x, y, half, h, "M", 2);
        ui_button_create(&b.solo, parent, lv_coord_t(x + half + 2), y, lv_coord_t(w - half - 2), h,
                         "S", 2);
    }
    ui_button_bind_param(&b.mute, mute_id, UI_BTN_RED, 1);
    return b;
}

void strip_mute_solo_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                            lv_coord_t h, uint16_t mute_id, uint16_t solo_l, uint16_t solo_r) {
    const strip_mute_solo_t b = strip_mute_solo_buttons_create(parent, x, y, w, h, mute_id);
    solo_btn_bind(&b.solo, solo_l, solo_r, 1);
}
