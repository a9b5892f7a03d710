// Horizontal parameter controls: the percent slider (a labelled 0..100 % row), the pan slider
// (0..200, centre 100, filled from the centre) and the behaviour of the mixer's send-level
// slider, an LVGL slider of range 0..1000 whose end is 0 dB.
#pragma once

#include "lvgl.h"

#include <cstdint>

struct ui_percent_slider_t {
    lv_obj_t *touch;
    lv_obj_t *fill;
    lv_obj_t *knob;
    lv_obj_t *value_label;
    uint16_t id;
    int32_t x;     // track x in the parent, pixels
    int32_t width; // track width, pixels
};

struct ui_pan_slider_t {
    lv_obj_t *touch;
    lv_obj_t *knob;
    lv_obj_t *fill;
    uint16_t id;
    int32_t x; // track x and width in the parent, pixels
    int32_t width;
    uint16_t press_value;
    int32_t press_x; // screen x of the press
    int32_t drag_x0; // the pixels of the parent that map to 0..200
    int32_t drag_w;
    int32_t knob_w;
    int32_t moved;
    int32_t press_on_knob;
    uint32_t last_release_tick;
};

// The send-level slider's record, for its subscriber and its encoder steps.
struct ui_level_slider_t {
    lv_obj_t *slider;
    uint16_t id;
};

// Percent slider. x in design units; the row lies at fixed heights of the screen. With id 0 it
// shows "-" and takes no touches.
ui_percent_slider_t *ui_percent_slider_create(lv_obj_t *parent, int32_t x, const char *label,
                                              uint16_t id);
void ui_percent_slider_update(ui_percent_slider_t *slider, uint16_t value);
void ui_percent_slider_touch_cb(lv_event_t *e);
void ui_percent_slider_param_cb(uint16_t id, uint16_t value, void *slider);

// When not negative, the next pan slider shows this value at creation instead of reading its
// parameter; the constructor resets it to -1.
extern int ui_pan_slider_initial;

// Pan slider at (x, y) w wide in parent (pixels): drag_x0 and drag_w are the pixels of the
// parent that map to 0..200; the knob is knob_w x knob_h, knob_dy below y; the track track_h
// high.
ui_pan_slider_t *ui_pan_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      uint16_t id, lv_coord_t drag_x0, lv_coord_t drag_w,
                                      lv_coord_t knob_w, lv_coord_t knob_h, lv_coord_t knob_dy,
                                      lv_coord_t track_h);
// The same, showing the centre until the parameter is next notified.
ui_pan_slider_t *ui_pan_slider_create_centred(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                              lv_coord_t w, uint16_t id, lv_coord_t drag_x0,
                                              lv_coord_t drag_w, lv_coord_t knob_w,
                                              lv_coord_t knob_h, lv_coord_t knob_dy,
                                              lv_coord_t track_h);
void ui_pan_slider_update(ui_pan_slider_t *slider, uint16_t value);
int ui_pan_slider_step_cb(void *slider, int delta);
void ui_pan_slider_touch_cb(lv_event_t *e);
void ui_pan_slider_param_cb(uint16_t id, uint16_t value, void *slider);

// The look of an LVGL level slider: a fully rounded track in the theme colour of rgb at low
// opacity with a thin light border, the indicator in rgb, a white round knob padded by knob_pad
// and a touch area click_extra pixels larger.
void ui_level_slider_look(lv_obj_t *slider, uint32_t rgb, lv_coord_t knob_pad,
                          lv_coord_t click_extra);

// Send-level slider: gives the mixer's LVGL slider (range 0..1000) its behaviour on id: the
// callbacks below, its record (freed with it), the subscription, the value now and encoder
// steps. Returns the record.
ui_level_slider_t *ui_level_slider_attach(lv_obj_t *slider, uint16_t id);
// LV_EVENT_VALUE_CHANGED, user data the id: writes the level of the slider's position at every
// change, keeping the parameter's flag bits.
void ui_level_slider_changed_cb(lv_event_t *e);
// Subscriber, user data the record: the slider follows the level, green while pre-fader.
void ui_level_slider_param_cb(uint16_t id, uint16_t value, void *record);
// LV_EVENT_PRESSED, user data the record: focuses the slider for encoder steps.
void ui_level_slider_pressed_cb(lv_event_t *e);
int ui_level_slider_step_cb(void *record, int delta);
