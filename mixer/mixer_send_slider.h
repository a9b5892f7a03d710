// The send-level slider of the mixer page's side panel.
#pragma once

#include "lvgl.h"

#include <cstdint>

// An LVGL slider at (x, y), w x h px, range 0..1000, writing and following the level of id
// (flag bits kept, green while pre-fader) and taking encoder steps. Returns the slider.
lv_obj_t *mixer_send_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h, uint16_t id);
