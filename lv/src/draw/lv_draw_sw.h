// Internal to the software renderer: the target of one draw call, blending into it, and the
// coverage of rounded rectangles.
#pragma once

#include "lv_draw.h"

#include <stdint.h>

#include <memory>
#include <vector>

// Pixel loops that gain from wide vectors get a second build for processors with AVX2, which
// the loader picks when the program starts.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define LV_DRAW_SW_WIDE __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef LV_DRAW_SW_WIDE
#define LV_DRAW_SW_WIDE
#endif

// What one draw call may change: the buffer, its clip area and whether masks take part.
typedef struct {
    lv_color_t *buf;
    int32_t stride; // pixels per row
    lv_area_t buf_area;
    lv_area_t clip;
    bool masked; // an active mask touches the drawn area
} lv_draw_sw_dest_t;

// Prepares a destination for drawing within area; false when nothing of area can change.
bool lv_draw_sw_dest_init(lv_draw_sw_dest_t *dest, const lv_draw_ctx_t *draw_ctx,
                          const lv_area_t *area);

// Fills an area (clipped) with a colour at opa.
void lv_draw_sw_fill(const lv_draw_sw_dest_t *dest, const lv_area_t *area, lv_color_t color,
                     lv_opa_t opa);
// Blends a colour into row y from x1 on, len pixels, each with its coverage (clipped).
void lv_draw_sw_fill_cov(const lv_draw_sw_dest_t *dest, int32_t x1, int32_t y, int32_t len,
                         const uint8_t *cov, lv_color_t color, lv_opa_t opa);
// Blends a colour into an area (clipped) through coverage rows cov_stride apart, the first for
// the area's top-left pixel.
void lv_draw_sw_fill_cov_area(const lv_draw_sw_dest_t *dest, const lv_area_t *area,
                              const uint8_t *cov, int32_t cov_stride, lv_color_t color,
                              lv_opa_t opa);
// Blends len pixels (with their alpha values when alpha is not null) into row y from x1 on.
void lv_draw_sw_blend_row(const lv_draw_sw_dest_t *dest, int32_t x1, int32_t y, int32_t len,
                          const lv_color_t *src, const uint8_t *alpha, lv_opa_t opa);

// Applies the active masks to coverage values of row abs_y from abs_x on.
lv_draw_mask_res_t lv_draw_mask_apply(uint8_t *mask_buf, int32_t abs_x, int32_t abs_y, int32_t len);
// What the active masks leave of row y: the pixels they keep whole [*full_x1, *full_x2] and those
// they keep at all [*any_x1, *any_x2] (x1 > x2 when none), the same on every row up to *same_to;
// false when a mask keeps an outside, which spans cannot tell.
bool lv_draw_mask_row_spans(int32_t y, int32_t *full_x1, int32_t *full_x2, int32_t *any_x1,
                            int32_t *any_x2, int32_t *same_to);

// fg over bg with a = 0..255, rounded as lv_color_mix.
static inline uint16_t lv_draw_sw_mix(uint16_t fg, uint16_t bg, uint32_t a) {
    uint32_t na = 255 - a;
    uint32_t r = ((fg >> 11) * a + (bg >> 11) * na + 128) * 0x8081u >> 23;
    uint32_t g = (((fg >> 5) & 0x3F) * a + ((bg >> 5) & 0x3F) * na + 128) * 0x8081u >> 23;
    uint32_t b = ((fg & 0x1F) * a + (bg & 0x1F) * na + 128) * 0x8081u >> 23;
    return (uint16_t)((r << 11) | (g << 5) | b);
}

// a * b / 255, rounded.
static inline uint8_t lv_draw_sw_mul(uint32_t a, uint32_t b) {
    return (uint8_t)((a * b + 128) * 0x8081u >> 23);
}

// Scratch coverage row, reused between calls.
uint8_t *lv_draw_sw_scratch(size_t index, size_t len);

// The top-left corner square of a circle of radius r: its coverage (r x r, row after row), the
// same with each row reversed (the top-right corner), and, per row, the first column the circle
// touches and the first it covers fully (r when none).
typedef struct {
    std::vector<uint8_t> cov, cov_rev;
    std::vector<int16_t> first_any, first_full;
} lv_draw_sw_corner_t;

// A rounded rectangle whose corners are quarter circles of radius r (clamped to half the shorter
// side).
typedef struct {
    lv_area_t area;
    int32_t r;
    const lv_draw_sw_corner_t *corner;
    std::unique_ptr<lv_draw_sw_corner_t> own; // the corner when the shared cache is full
} lv_draw_sw_rrect_t;

void lv_draw_sw_rrect_init(lv_draw_sw_rrect_t *rr, const lv_area_t *area, int32_t radius);
// Coverage of row y from x1 on, len pixels.
void lv_draw_sw_rrect_row(const lv_draw_sw_rrect_t *rr, int32_t y, int32_t x1, int32_t len,
                          uint8_t *cov);
// On row y: the pixels fully inside [*full_x1, *full_x2] and those touched at all
// [*any_x1, *any_x2]; both empty (x1 > x2) when the row misses the shape.
void lv_draw_sw_rrect_spans(const lv_draw_sw_rrect_t *rr, int32_t y, int32_t *full_x1,
                            int32_t *full_x2, int32_t *any_x1, int32_t *any_x2);
// The last row from y on whose spans are those of row y as far as the shape tells: the rows
// above it up to its top, the rows below it, or its straight band between the corners; y itself
// in a corner.
int32_t lv_draw_sw_rrect_band_end(const lv_draw_sw_rrect_t *rr, int32_t y);

// Fills the rounded rectangle, or its row y, with a colour.
void lv_draw_sw_fill_rrect_row(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr,
                               int32_t y, lv_color_t color, lv_opa_t opa);
void lv_draw_sw_fill_rrect(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr,
                           lv_color_t color, lv_opa_t opa);
// Fills what lies in outer and not in inner (a ring, e.g. a border).
void lv_draw_sw_fill_ring(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *outer,
                          const lv_draw_sw_rrect_t *inner, lv_color_t color, lv_opa_t opa);
