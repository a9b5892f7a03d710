// The headphone level: its slider over the fader's dB law and the PHONE row that shows it.
#include "system/routing_phones.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_format.h"
#include "ui/ui_law.h"
#include "ui/ui_slider.h"

#include <algorithm>
#include <cmath>

namespace {

// Ties a slider to the headphone level word in both directions. Dragging runs changed_cb, which
// turns the position into a level and writes the parameter; a change of the parameter runs
// param_cb, which moves the slider and rewrites the dB text. The parameter store holds the level,
// so several sliders can show it at once.
constexpr uint32_t TRACK_RGB = 0x3499FF, CAPTION_RGB = 0xC6C3C6;
// Slider steps for the full travel; value 500 is position 0.5 of the dB law.
constexpr int32_t RANGE_END = 1000;
// Sliders lower than this get the smaller knob and touch area.
constexpr lv_coord_t LOW_H = 7;
constexpr lv_coord_t SLIDER_DY = 30;

struct level_slider_t {
    lv_obj_t *slider;
    lv_obj_t *value_label; // may be null
};

void changed_cb(lv_event_t *e) {
    const uint16_t id = routing_phone_param_id();
    const float pos = static_cast<float>(lv_slider_get_value(lv_event_get_target(e))) / RANGE_END;
    const uint16_t level = std::min<uint16_t>(ui_db_law_from_pos(pos), UI_LEVEL_MAX);
    // The word also carries flag bits, so they are read back and merged; writing the bare level
    // would clear them.
    param_set(id, static_cast<uint16_t>(level | (param_get(id) & UI_LEVEL_FLAGS)));
}

void param_cb(uint16_t, uint16_t value, void *record) {
    const auto *r = static_cast<const level_slider_t *>(record);
    // Flags are masked off first, so a change of a flag alone leaves the slider where it is.
    const auto level = static_cast<uint16_t>(value & UI_LEVEL_MASK);
    // Setting the value from code sends no VALUE_CHANGED in LVGL, so this does not loop back into
    // changed_cb.
    lv_slider_set_value(r->slider, std::lround(ui_db_law_to_pos(level) * RANGE_END), LV_ANIM_OFF);
    if (!r->value_label) return;
    char text[16];
    ui_db_format(text, sizeof text, level);
    lv_label_set_text(r->value_label, text);
}

} // namespace

uint16_t routing_phone_param_id(void) {
    return model_desc->phones_level_param;
}

lv_obj_t *routing_level_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t h, lv_obj_t *value_label) {
    lv_obj_t *slider = lv_slider_create(parent);
    lv_obj_set_pos(slider, x, y);
    lv_obj_set_size(slider, w, h);
    lv_slider_set_range(slider, 0, RANGE_END);
    const bool low = h < LOW_H;
    ui_level_slider_look(slider, TRACK_RGB, low ? 3 : 4, low ? 6 : 10);
    lv_obj_add_event_cb(slider, changed_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    auto *record = static_cast<level_slider_t *>(ui_record_new(slider, sizeof(level_slider_t)));
    // Without a record the slider is still usable and writes the level, but it does not follow the
    // parameter.
    if (!record) return slider;
    *record = {slider, value_label};
    ui_obj_param_bind(slider, routing_phone_param_id(), param_cb, record);
    return slider;
}

void routing_phone_row_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                              int font) {
    // The readout gets w - half, so an odd width is fully used: 301 splits into 150 and 151.
    const lv_coord_t half = static_cast<lv_coord_t>(w / 2);
    ui_label_create(parent, x, y, half, "PHONE", font, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    lv_obj_t *value =
        ui_label_create(parent, static_cast<lv_coord_t>(x + half), y,
                        static_cast<lv_coord_t>(w - half), "", font, 0xFFFFFF, LV_TEXT_ALIGN_RIGHT);
    routing_level_slider_create(parent, static_cast<lv_coord_t>(x + 4),
                                static_cast<lv_coord_t>(y + SLIDER_DY),
                                static_cast<lv_coord_t>(w - 8), 8, value);
}
