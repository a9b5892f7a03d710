// The meter bridge across the bottom of the mixer pages: one bar per bridge source of the model,
// each under its label.
#pragma once

#include "lvgl.h"

// The bridge in the rectangle (x, y, w, h) px; an empty box on a model without bridge sources.
void mixer_meter_bridge_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h);
