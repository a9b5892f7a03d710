// The side panel's send-level slider: LVGL's slider in the send colours with the kit's level
// slider behaviour.
#include "mixer/mixer_send_slider.h"

#include "ui/ui_slider.h"

namespace {
constexpr uint32_t SEND_RGB = 0xFF9A00;
constexpr lv_coord_t KNOB_PAD = 3, CLICK_EXTRA = 6;
constexpr int32_t RANGE_END = 1000;
} // namespace

lv_obj_t *mixer_send_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h, uint16_t id) {
    lv_obj_t *slider = lv_slider_create(parent);
    lv_obj_set_pos(slider, x, y);
    lv_obj_set_size(slider, w, h);
    lv_slider_set_range(slider, 0, RANGE_END);
    ui_level_slider_look(slider, SEND_RGB, KNOB_PAD, CLICK_EXTRA);
    ui_level_slider_attach(slider, id);
    return slider;
}
