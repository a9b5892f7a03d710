// Segmented gain-reduction meters of the dynamics editor and its IN and OUT bars.
#include "ui/ui_meter.h"

#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

ui_meter_hooks_t ui_meter_hooks;
lv_obj_t *meter_led_objs[METER_LED_SLOTS];
float meter_led_shown[METER_LED_SLOTS];
uint32_t meter_led_ticks[METER_LED_SLOTS];
lv_timer_t *meter_led_timer;

namespace {

// Design rows of the meter: from 197 to 546 of the screen height.
constexpr int32_t LED_TOP = 197, LED_ROWS = 349, LED_W = 12;
constexpr float GR_FULL_DB = 30.0f;
// 20 dB/s in rows.
constexpr float FALL_ROWS_PER_S = 232.667f, DT_MAX_S = 0.5f;
constexpr uint16_t LED_COLOR = 0xFA27;
constexpr int SLOT_COMPRESSOR = 1, SLOT_LIMITER_GATE = 3;
constexpr int INPUT_LEVEL_MIN = -99;

int slot_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

// Gain reduction in dB: the console's reading, else for the compressor of an input channel with
// signal what the levels before and after it and its gain give; 0 without either.
float gain_reduction_db(int slot) {
    const ui_meter_hooks_t &h = ui_meter_hooks;
    const int reading = h.dyn_gr_meter_get ? h.dyn_gr_meter_get(slot == SLOT_LIMITER_GATE) : -1;
    if (reading >= 0) return std::min(reading / 2.0f, GR_FULL_DB);
    const uint16_t bus = h.dyn_bus_base ? h.dyn_bus_base() : 0;
    const int in = meter_level_get(1);
    if (slot != SLOT_COMPRESSOR || bus || in < INPUT_LEVEL_MIN) return 0.0f;
    const uint16_t gain_id = h.dyn_comp_gain_id ? h.dyn_comp_gain_id() : 0;
    const float gain = gain_id ? (param_get(gain_id) - UI_LEVEL_UNITY) / 10.0f : 0.0f;
    return std::clamp(static_cast<float>(in - meter_level_get(2)) + gain, 0.0f, GR_FULL_DB);
}

float target_rows(int slot) {
    if (slot != SLOT_COMPRESSOR && slot != SLOT_LIMITER_GATE) return 0.0f;
    return std::trunc(gain_reduction_db(slot) * LED_ROWS / GR_FULL_DB + 0.5f);
}

void slot_deleted_cb(lv_event_t *e) {
    const int slot = slot_of(e);
    if (meter_led_objs[slot] == lv_event_get_target(e)) meter_led_objs[slot] = nullptr;
}

void slots_invalidate(void) {
    for (lv_obj_t *obj : meter_led_objs)
        if (obj) lv_obj_invalidate(obj);
}

lv_obj_t *led_panel(lv_obj_t *parent, lv_coord_t x, lv_coord_t y) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, ui_du_x(LED_W), ui_du_y(LED_ROWS));
    ui_bg_color_set_565(panel, UI_COLOR_PANEL_BG);
    lv_obj_set_style_radius(panel, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_clip_corner(panel, true, LV_PART_MAIN);
    return panel;
}

} // namespace

lv_obj_t *meter_led_create(lv_obj_t *parent, int32_t x, int slot) {
    lv_obj_t *panel = led_panel(parent, ui_du_x(x), ui_du_y(LED_TOP));
    if (slot < 0 || slot >= METER_LED_SLOTS) return panel;
    lv_obj_t *inner = ui_panel_create(panel, 0, 0, ui_du_x(LED_W), ui_du_y(LED_ROWS));
    void *user = ui_user_from_int(slot);
    lv_obj_add_event_cb(inner, meter_led_draw_cb, LV_EVENT_DRAW_MAIN, user);
    // A deleted meter leaves its slot, so that no redraw reaches it.
    lv_obj_add_event_cb(inner, slot_deleted_cb, LV_EVENT_DELETE, user);
    meter_led_objs[slot] = inner;
    meter_led_shown[slot] = 0.0f;
    meter_led_ticks[slot] = 0;
    if (!meter_led_timer) {
        meter_led_timer = lv_timer_create(meter_led_timer_cb, METER_PERIOD_MS, nullptr);
        lv_obj_add_event_cb(panel, meter_led_delete_cb, LV_EVENT_DELETE, nullptr);
    }
    return panel;
}

void meter_led_draw_cb(lv_event_t *e) {
    const int slot = slot_of(e);
    const uint32_t now = lv_tick_get();
    const float target = target_rows(slot);
    float &shown = meter_led_shown[slot];
    if (target >= shown) {
        shown = target;
    } else if (meter_led_ticks[slot]) {
        const float dt = std::min((now - meter_led_ticks[slot]) / 1000.0f, DT_MAX_S);
        shown = std::max(target, shown - FALL_ROWS_PER_S * dt);
    }
    meter_led_ticks[slot] = now;
    const auto rows = static_cast<int32_t>(std::trunc(shown + 0.5f));
    if (!rows) return;
    const int32_t px = ui_du_y(LED_TOP + rows) - ui_du_y(LED_TOP);
    lv_area_t area;
    lv_obj_get_coords(lv_event_get_target(e), &area);
    area.y2 = static_cast<lv_coord_t>(area.y1 + px - 1);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_color = ui_color_565(LED_COLOR);
    dsc.bg_opa = LV_OPA_COVER;
    dsc.radius = LV_RADIUS_CIRCLE;
    lv_draw_rect(lv_event_get_draw_ctx(e), &dsc, &area);
}

void meter_led_timer_cb(lv_timer_t *) {
    slots_invalidate();
}

void meter_led_delete_cb(lv_event_t *) {
    if (meter_led_timer) lv_timer_del(meter_led_timer);
    meter_led_timer = nullptr;
}

void meter_led_param_cb(uint16_t, uint16_t, void *) {
    slots_invalidate();
}

lv_obj_t *meter_gr_create(lv_obj_t *parent, int32_t x, int slot, const char *name) {
    lv_obj_t *meter = meter_led_create(parent, x, slot);
    meter_scale_label_create(parent, ui_du_x(x - 21), ui_du_y(LED_TOP), ui_du_x(17), "0", 5,
                             0xC6C3C6, LV_TEXT_ALIGN_RIGHT);
    meter_scale_label_create(parent, ui_du_x(x - 21), ui_du_y(535), ui_du_x(17), "-30", 5, 0xC6C3C6,
                             LV_TEXT_ALIGN_RIGHT);
    ui_label_create(parent, ui_du_x(x - 12), ui_du_y(551), ui_du_x(36), name, 1, 0xB3B9C0,
                    LV_TEXT_ALIGN_CENTER);
    return meter;
}

void meter_dyn_create(lv_obj_t *parent, int32_t x_in, int32_t x_out, int gr_slot) {
    const int channel = ui_meter_hooks.dyn_channel ? ui_meter_hooks.dyn_channel() : 0;
    const uint16_t in = meter_kind_word(1, channel), out = meter_kind_word(2, channel);
    const int high = channel & 1;
    // A channel without meter words reads no signal.
    meter_bar_scale_create(parent, 0, 0, x_in - 24, LED_TOP, LED_ROWS,
                           in ? meter_src_word(in, high) : -1, "IN");
    meter_bar_scale_create(parent, 0, 0, x_out + 76, LED_TOP, LED_ROWS,
                           out ? meter_src_word(out, high) : -1, "OUT");
    meter_bars_start();
    if (gr_slot != -1) meter_gr_create(parent, x_out + 33, gr_slot, "GR");
    // The subscriber only redraws the slots, which forget deleted meters.
    for (uint16_t id : {in, out})
        if (id) param_subscribe(id, meter_led_param_cb, nullptr);
}
