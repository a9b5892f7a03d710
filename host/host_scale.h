// The linear stretch of the RGB565 canvas to the window's XRGB8888 pixels, one window
// rectangle at a time. Every window pixel is the weighted mean of the 2 x 2 canvas pixels nearest
// to its centre, so a rectangle stretched alone holds the same pixels as a stretch of the whole.
#pragma once

#include "lvgl.h"

#include <cstdint>
#include <vector>

// Weights are in 1/HOST_SCALE_ONE of a pixel.
#define HOST_SCALE_BITS 8
#define HOST_SCALE_ONE (1 << HOST_SCALE_BITS)

// One axis: for each window pixel its two canvas taps and the weight of the second.
struct host_scale_axis_t {
    std::vector<int> tap0, tap1;
    std::vector<uint16_t> weight1;
};

struct host_scale_t {
    int src_w = 0, src_h = 0, dst_w = 0, dst_h = 0;
    host_scale_axis_t x, y;
    // Two canvas rows stretched across, per channel, in 1/HOST_SCALE_ONE (the stretch's scratch).
    std::vector<uint16_t> rows[2][3];
    int rows_of[2] = {-1, -1};
};

// Sets up the stretch of a src_w x src_h canvas to dst_w x dst_h window pixels.
void host_scale_setup(host_scale_t *s, int src_w, int src_h, int dst_w, int dst_h);
bool host_scale_fits(const host_scale_t *s, int src_w, int src_h, int dst_w, int dst_h);

// The window pixels that any pixel of the canvas area weighs in; false when there are none.
bool host_scale_dst_area(const host_scale_t *s, const lv_area_t *src, lv_area_t *dst);

// Writes the window pixels of dst (inside the window) from the canvas src (rows of src_w
// pixels) to out, whose rows lie pitch bytes apart; out points at dst's first pixel.
void host_scale_area(host_scale_t *s, const uint16_t *src, const lv_area_t *dst, uint32_t *out,
                     int pitch);
