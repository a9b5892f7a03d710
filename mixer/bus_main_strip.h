// The MAIN strip at the right edge of the mixer pages: the main L and R faders with their mute,
// solo, readouts, shared dB scale and meter pair, or one MAIN fader on a single-main model.
#pragma once

#include "lvgl.h"

// Builds the strip in the rectangle (x, y, w, h), pixels of the page.
void bus_main_strip_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                           lv_coord_t h);
