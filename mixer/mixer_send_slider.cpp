// The side panel's send-level slider: LVGL's slider in the send colours with the kit's level
// slider behaviour.
#include "mixer/mixer_send_slider.h"

#include "ui/ui_slider.h"
#include "ui/ui_theme.h"

namespace {
constexpr uint32_t SEND_RGB = 0xFF9A00, TRACK_BORDER_RGB = 0xD6DBDE;
constexpr lv_opa_t TRACK_OPA = 51, TRACK_BORDER_OPA = 76;
constexpr lv_coord_t KNOB_PAD = 3, CLICK_EXTRA = 6;
constexpr int32_t RANGE_END = 1000;
} // namespace

lv_obj_t *mixer_send_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h, uint16_t id) {
    lv_obj_t *slider = lv_slider_create(parent);
    lv_obj_set_pos(slider, x, y);
    lv_obj_set_size(slider, w, h);
    lv_slider_set_range(slider, 0, RANGE_END);
    const lv_color_t send = ui_color_theme(SEND_RGB);
    lv_obj_set_style_bg_color(slider, send, LV_PART_MAIN);
    lv_obj_set_style_bg_opa(slider, TRACK_OPA, LV_PART_MAIN);
    lv_obj_set_style_border_width(slider, 1, LV_PART_MAIN);
    lv_obj_set_style_border_color(slider, ui_color_theme(TRACK_BORDER_RGB), LV_PART_MAIN);
    lv_obj_set_style_border_opa(slider, TRACK_BORDER_OPA, LV_PART_MAIN);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    lv_obj_set_style_bg_color(slider, send, LV_PART_INDICATOR);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_INDICATOR);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_INDICATOR);
    lv_obj_set_style_bg_color(slider, lv_color_hex(0xFFFFFF), LV_PART_KNOB);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_KNOB);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_KNOB);
    lv_obj_set_style_pad_all(slider, KNOB_PAD, LV_PART_KNOB);
    lv_obj_set_ext_click_area(slider, CLICK_EXTRA);
    ui_level_slider_attach(slider, id);
    return slider;
}
