// The 1600 x 1000 design grid on which pages are laid out, and its scaling to the canvas.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum { UI_DESIGN_W = 1600, UI_DESIGN_H = 1000 };

// A design coordinate on a canvas of res pixels along a design axis of design units; signed
// 32-bit, truncating toward zero. Positions and sizes are scaled each on their own, so a
// scaled right edge may be one pixel off the scaled design right edge.
constexpr int32_t ui_du_scale(int32_t v, int32_t res, int32_t design) {
    return v * res / design;
}

// Design x (or width) and y (or height) on the default display at its resolution now: pages
// read it when they are built.
lv_coord_t ui_du_x(int32_t x);
lv_coord_t ui_du_y(int32_t y);

// A span of design units: its start and width.
struct ui_span_t {
    int32_t x, w;
};
// Slot i of n sharing width units from x with gaps of gap: each (width - gap (n - 1)) / n wide,
// the remainder one unit each to the last slots.
ui_span_t ui_slot_span(int32_t x, int32_t width, int n, int32_t gap, int i);
