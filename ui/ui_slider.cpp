// The percent, pan and send-level sliders.
#include "ui/ui_slider.h"

#include "ui/ui_binding.h"

#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_focus.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cmath>
#include <cstdio>

int ui_pan_slider_initial = -1;

namespace {

constexpr int32_t PERCENT_MAX = 100, PAN_MAX = 200, PAN_CENTRE = 100;
// Slider position of 0 dB: the end of the send slider is dB-law position 0.8.
constexpr int32_t LEVEL_SLIDER_END = 1000;
constexpr float LEVEL_SLIDER_DB_LAW_END = 0.8f;
// The pan knob takes a double tap this many pixels beside it.
constexpr int32_t PAN_KNOB_SLOP = 6;
constexpr uint32_t DOUBLE_TAP_MS = 399;

lv_obj_t *round_bar(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                    lv_color_t color, lv_coord_t radius) {
    lv_obj_t *bar = ui_panel_create(parent, x, y, w, h);
    lv_obj_set_style_bg_color(bar, color, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(bar, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(bar, radius, UI_SEL_MAIN);
    return bar;
}

template <typename T>
T *record_of(lv_event_t *e) {
    return static_cast<T *>(lv_event_get_user_data(e));
}

template <typename T>
void free_cb(lv_event_t *e) {
    lv_mem_free(record_of<T>(e));
}

template <typename T>
T *record_alloc(void) {
    auto *r = static_cast<T *>(lv_mem_alloc(sizeof(T)));
    if (!r) return nullptr;
    *r = T{};
    return r;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The pointer's screen point while an input device is being processed.
bool pointer(lv_point_t *p) {
    lv_indev_t *indev = lv_indev_get_act();
    if (!indev) return false;
    lv_indev_get_point(indev, p);
    return true;
}

lv_area_t coords(lv_obj_t *obj) {
    lv_obj_update_layout(obj);
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return a;
}

// The level of a send slider position, never above 0 dB.
uint16_t level_of_position(int32_t position) {
    uint16_t level =
        ui_db_law_from_pos((float)position * LEVEL_SLIDER_DB_LAW_END / (float)LEVEL_SLIDER_END);
    return level > UI_LEVEL_UNITY ? (uint16_t)UI_LEVEL_UNITY : level;
}

void level_slider_restyle(lv_obj_t *slider, lv_color_t color) {
    if (lv_obj_get_style_bg_color(slider, LV_PART_INDICATOR).full == color.full) return;
    lv_obj_set_style_bg_color(slider, color, ui_sel(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_bg_color(slider, color, ui_sel(LV_PART_INDICATOR, LV_STATE_DEFAULT));
}

} // namespace

// Percent slider

ui_percent_slider_t *ui_percent_slider_create(lv_obj_t *parent, int32_t x, const char *label,
                                              uint16_t id) {
    auto *s = record_alloc<ui_percent_slider_t>();
    if (!s) return nullptr;
    s->id = id;
    s->x = ui_du_x(x);
    s->width = ui_du_x(343);
    // Both texts step down to smaller sizes where the canvas is too narrow for them.
    ui_label_fit_create(parent, ui_du_x(x), ui_du_y(566), ui_du_x(273), label, 2, 0xB3B9C0,
                        LV_TEXT_ALIGN_LEFT);
    s->value_label = ui_label_fit_create(parent, ui_du_x(x + 273), ui_du_y(564), ui_du_x(70),
                                         "100%", 3, 0xFFFFFF, LV_TEXT_ALIGN_RIGHT);
    lv_obj_set_style_text_color(s->value_label, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_coord_t track_h = ui_du_y(6);
    round_bar(parent, (lv_coord_t)s->x, ui_du_y(594), (lv_coord_t)s->width, track_h,
              ui_color_565(UI_COLOR_VALUE_BG), LV_RADIUS_CIRCLE);
    s->fill = round_bar(parent, (lv_coord_t)s->x, ui_du_y(594), 1, track_h,
                        ui_color_565(UI_COLOR_ACCENT), LV_RADIUS_CIRCLE);
    s->knob = round_bar(parent, (lv_coord_t)s->x, ui_du_y(586), ui_du_x(18), ui_du_y(22),
                        ui_color_565(UI_COLOR_BUTTON_TEXT), 5);
    s->touch =
        ui_panel_create(parent, ui_du_x(x - 12), ui_du_y(576), ui_du_x(343 + 24), ui_du_y(42));
    lv_obj_add_event_cb(s->touch, ui_percent_slider_touch_cb, LV_EVENT_PRESSED, s);
    lv_obj_add_event_cb(s->touch, ui_percent_slider_touch_cb, LV_EVENT_PRESSING, s);
    lv_obj_add_event_cb(s->touch, free_cb<ui_percent_slider_t>, LV_EVENT_DELETE, s);
    if (id == 0) {
        ui_percent_slider_update(s, 0);
        lv_label_set_text_static(s->value_label, "-");
        return s;
    }
    lv_obj_add_flag(s->touch, LV_OBJ_FLAG_CLICKABLE);
    ui_percent_slider_update(s, param_get(id));
    ui_obj_param_subscribe(s->touch, id, ui_percent_slider_param_cb, s);
    return s;
}

void ui_percent_slider_update(ui_percent_slider_t *s, uint16_t value) {
    int32_t v = value > PERCENT_MAX ? PERCENT_MAX : value;
    int32_t filled = v * s->width / PERCENT_MAX;
    lv_obj_set_width(s->fill, (lv_coord_t)(filled > 1 ? filled : 1));
    lv_obj_set_x(s->knob, (lv_coord_t)(s->x + filled - ui_du_x(9)));
    lv_label_set_text_fmt(s->value_label, "%u%%", (unsigned)v);
}

void ui_percent_slider_touch_cb(lv_event_t *e) {
    auto *s = record_of<ui_percent_slider_t>(e);
    lv_point_t p;
    if (!pointer(&p) || !s->id || !lv_obj_has_flag(s->touch, LV_OBJ_FLAG_CLICKABLE)) return;
    int32_t width = s->width > 1 ? s->width : 1;
    int32_t value = clamp((p.x - coords(s->fill).x1) * PERCENT_MAX / width, 0, PERCENT_MAX);
    if (value != param_get(s->id)) param_set(s->id, (uint16_t)value);
}

void ui_percent_slider_param_cb(uint16_t, uint16_t value, void *user) {
    auto *s = static_cast<ui_percent_slider_t *>(user);
    ui_percent_slider_update(s, value);
}

// Pan slider

ui_pan_slider_t *ui_pan_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      uint16_t id, lv_coord_t drag_x0, lv_coord_t drag_w,
                                      lv_coord_t knob_w, lv_coord_t knob_h, lv_coord_t knob_dy,
                                      lv_coord_t track_h) {
    int initial = ui_pan_slider_initial;
    ui_pan_slider_initial = -1;
    auto *s = record_alloc<ui_pan_slider_t>();
    if (!s) return nullptr;
    s->id = id;
    s->x = x;
    s->width = w;
    s->drag_x0 = drag_x0;
    s->drag_w = drag_w;
    s->knob_w = knob_w;
    lv_coord_t ty = (lv_coord_t)(y - (track_h - 6) / 2 + 9);
    round_bar(parent, x, ty, w, track_h, ui_color_theme(0x9C999C), LV_RADIUS_CIRCLE);
    s->fill = round_bar(parent, x, ty, 1, track_h, ui_color_565(UI_COLOR_ACCENT), LV_RADIUS_CIRCLE);
    s->knob = round_bar(parent, x, (lv_coord_t)(y + knob_dy), knob_w, knob_h,
                        ui_color_theme(0xFFFFFF), (lv_coord_t)(knob_w > 7 ? knob_w / 2 : 2));
    s->touch = ui_panel_create(parent, (lv_coord_t)(x - 6), y, (lv_coord_t)(w + 12), 25);
    lv_obj_add_flag(s->touch, LV_OBJ_FLAG_CLICKABLE);
    for (lv_event_code_t code : {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED})
        lv_obj_add_event_cb(s->touch, ui_pan_slider_touch_cb, code, s);
    lv_obj_add_event_cb(s->touch, free_cb<ui_pan_slider_t>, LV_EVENT_DELETE, s);
    ui_obj_param_subscribe(s->touch, id, ui_pan_slider_param_cb, s);
    ui_pan_slider_update(s, initial >= 0 ? (uint16_t)initial : param_get(id));
    ui_focus_register(s->touch, id, ui_pan_slider_step_cb, s);
    return s;
}

ui_pan_slider_t *ui_pan_slider_create_centred(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                              lv_coord_t w, uint16_t id, lv_coord_t drag_x0,
                                              lv_coord_t drag_w, lv_coord_t knob_w,
                                              lv_coord_t knob_h, lv_coord_t knob_dy,
                                              lv_coord_t track_h) {
    ui_pan_slider_initial = PAN_CENTRE;
    return ui_pan_slider_create(parent, x, y, w, id, drag_x0, drag_w, knob_w, knob_h, knob_dy,
                                track_h);
}

void ui_pan_slider_update(ui_pan_slider_t *s, uint16_t value) {
    int32_t v = value > PAN_MAX ? PAN_MAX : value;
    int32_t k = s->x + s->width * v / PAN_MAX - s->knob_w / 2;
    int32_t c = s->x + s->width / 2;
    lv_obj_set_x(s->knob, (lv_coord_t)k);
    if (k + s->knob_w >= c && c >= k - 1) {
        lv_obj_add_flag(s->fill, LV_OBJ_FLAG_HIDDEN);
        return;
    }
    lv_obj_clear_flag(s->fill, LV_OBJ_FLAG_HIDDEN);
    if (c < k - 1) {
        lv_obj_set_x(s->fill, (lv_coord_t)(c + 1));
        lv_obj_set_width(s->fill, (lv_coord_t)(k - c - 1));
    } else {
        lv_obj_set_x(s->fill, (lv_coord_t)(k + s->knob_w));
        lv_obj_set_width(s->fill, (lv_coord_t)(c - s->knob_w - k));
    }
}

int ui_pan_slider_step_cb(void *user, int delta) {
    auto *s = static_cast<ui_pan_slider_t *>(user);
    int32_t d = s->drag_w > 1 ? s->drag_w : 1;
    int32_t v = param_get(s->id);
    for (int32_t p = delta + d * v / PAN_MAX; p >= -1 && p <= d + 1; p += delta) {
        int32_t f = clamp(p * PAN_MAX / d, 0, PAN_MAX);
        if (f != v && (delta > 0 ? f > v : f < v)) {
            param_set(s->id, (uint16_t)f);
            return 1;
        }
    }
    return 0;
}

namespace {

void pan_pressed(ui_pan_slider_t *s, const lv_point_t &p) {
    s->press_x = p.x;
    s->press_value = param_get(s->id);
    s->moved = 0;
    lv_area_t k = coords(s->knob);
    s->press_on_knob = p.x >= k.x1 - PAN_KNOB_SLOP && p.x <= k.x2 + PAN_KNOB_SLOP;
    ui_focus_set_if_input(s->touch, s->id, ui_pan_slider_step_cb, s);
}

// The value under the pointer; the centre pixel snaps to 100 when the division passes over it.
void pan_dragged(ui_pan_slider_t *s, const lv_point_t &p) {
    if (p.x == s->press_x) return;
    s->moved = 1;
    int32_t d = s->drag_w > 1 ? s->drag_w : 1;
    // The drag range is given in the parent's pixels, as the touch area's x.
    int32_t parent_x = coords(s->touch).x1 - (s->x - 6);
    int32_t a = p.x - parent_x - s->drag_x0;
    int32_t value = clamp(a * PAN_MAX / d, 0, PAN_MAX);
    if (a == d >> 1 && value < PAN_CENTRE && (a * PAN_MAX + PAN_MAX) / d > PAN_CENTRE)
        value = PAN_CENTRE;
    if (value != param_get(s->id)) param_set(s->id, (uint16_t)value);
}

void pan_released(ui_pan_slider_t *s) {
    if (s->moved || !s->press_on_knob) {
        s->last_release_tick = 0;
        return;
    }
    uint32_t now = lv_tick_get();
    if (!s->last_release_tick || now - s->last_release_tick > DOUBLE_TAP_MS) {
        s->last_release_tick = now;
        return;
    }
    s->last_release_tick = 0;
    if (param_get(s->id) != PAN_CENTRE) param_set(s->id, PAN_CENTRE);
}

} // namespace

void ui_pan_slider_touch_cb(lv_event_t *e) {
    auto *s = record_of<ui_pan_slider_t>(e);
    lv_point_t p;
    if (!pointer(&p)) return;
    switch (lv_event_get_code(e)) {
    case LV_EVENT_PRESSED: pan_pressed(s, p); break;
    case LV_EVENT_PRESSING: pan_dragged(s, p); break;
    case LV_EVENT_RELEASED: pan_released(s); break;
    default: break;
    }
}

void ui_pan_slider_param_cb(uint16_t, uint16_t value, void *user) {
    auto *s = static_cast<ui_pan_slider_t *>(user);
    ui_pan_slider_update(s, value);
}

// Send-level slider

void ui_level_slider_look(lv_obj_t *slider, uint32_t rgb, lv_coord_t knob_pad,
                          lv_coord_t click_extra) {
    constexpr uint32_t TRACK_BORDER_RGB = 0xD6DBDE;
    constexpr lv_opa_t TRACK_OPA = 51, TRACK_BORDER_OPA = 76;
    const lv_color_t color = ui_color_theme(rgb);
    lv_obj_set_style_bg_color(slider, color, LV_PART_MAIN);
    lv_obj_set_style_bg_opa(slider, TRACK_OPA, LV_PART_MAIN);
    lv_obj_set_style_border_width(slider, 1, LV_PART_MAIN);
    lv_obj_set_style_border_color(slider, ui_color_theme(TRACK_BORDER_RGB), LV_PART_MAIN);
    lv_obj_set_style_border_opa(slider, TRACK_BORDER_OPA, LV_PART_MAIN);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_bg_color(slider, color, LV_PART_INDICATOR);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_INDICATOR);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_INDICATOR);
    lv_obj_set_style_bg_color(slider, lv_color_hex(0xFFFFFF), LV_PART_KNOB);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_KNOB);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_KNOB);
    lv_obj_set_style_pad_all(slider, knob_pad, LV_PART_KNOB);
    lv_obj_set_ext_click_area(slider, click_extra);
}

ui_level_slider_t *ui_level_slider_attach(lv_obj_t *slider, uint16_t id) {
    auto *r = record_alloc<ui_level_slider_t>();
    if (!r) return nullptr;
    r->slider = slider;
    r->id = id;
    lv_obj_add_event_cb(slider, ui_level_slider_changed_cb, LV_EVENT_VALUE_CHANGED,
                        (void *)(uintptr_t)id);
    lv_obj_add_event_cb(slider, ui_level_slider_pressed_cb, LV_EVENT_PRESSED, r);
    lv_obj_add_event_cb(slider, free_cb<ui_level_slider_t>, LV_EVENT_DELETE, r);
    ui_level_slider_param_cb(id, param_get(id), r);
    ui_obj_param_subscribe(slider, id, ui_level_slider_param_cb, r);
    ui_focus_register(slider, id, ui_level_slider_step_cb, r);
    return r;
}

void ui_level_slider_changed_cb(lv_event_t *e) {
    auto id = (uint16_t)(uintptr_t)lv_event_get_user_data(e);
    uint16_t level = level_of_position(lv_slider_get_value(lv_event_get_target(e)));
    param_set(id, (uint16_t)(level | (param_get(id) & UI_LEVEL_FLAGS)));
}

void ui_level_slider_param_cb(uint16_t, uint16_t value, void *user) {
    auto *r = static_cast<ui_level_slider_t *>(user);
    auto position = (int32_t)(ui_db_law_to_pos(value & UI_LEVEL_MASK) * 1250.0f);
    lv_slider_set_value(r->slider, position < LEVEL_SLIDER_END ? position : LEVEL_SLIDER_END,
                        LV_ANIM_OFF);
    // Bit 15 marks a pre-fader send.
    level_slider_restyle(r->slider, ui_color_theme(value & 0x8000 ? 0x52DE41 : 0xFF9A00));
}

void ui_level_slider_pressed_cb(lv_event_t *e) {
    auto *r = record_of<ui_level_slider_t>(e);
    ui_focus_set_if_input(r->slider, r->id, ui_level_slider_step_cb, r);
}

// Tries slider positions ever further from the current one until the level changes or the
// slider's end is reached; the first try is about one pixel away.
int ui_level_slider_step_cb(void *user, int delta) {
    auto *r = static_cast<ui_level_slider_t *>(user);
    lv_obj_update_layout(r->slider);
    int32_t w = lv_obj_get_width(r->slider);
    if (w < 0) return 0;
    if (w == 0) w = 100;
    uint16_t word = param_get(r->id);
    uint16_t level = word & UI_LEVEL_MASK;
    auto f = (int32_t)lroundf(ui_db_law_to_pos(level) * 1250.0f);
    uint16_t found = level;
    for (int32_t n = 1; n <= w + 1; n++) {
        int32_t h = f + delta * (w + 999 + 1000 * (n - 1)) / w;
        found = level_of_position(clamp(h, 0, LEVEL_SLIDER_END));
        if (found != level || h <= 0 || h >= LEVEL_SLIDER_END) break;
    }
    if (found == level) return 0;
    param_set(r->id, (uint16_t)(found | (word & UI_LEVEL_FLAGS)));
    return 1;
}
