// Internal to the software renderer: anti-aliased shapes rendered by Cairo as coverage.
#pragma once

#include "lv_draw_sw.h"

#include <cairo.h>

typedef void (*lv_draw_sw_cairo_path_f)(cairo_t *cr, const void *shape);

// Lets path draw into 8-bit coverage over area (Cairo sees the area's own coordinates), packed
// row after row into cov; false when Cairo has no memory for it.
bool lv_draw_sw_cairo_render(const lv_area_t *area, lv_draw_sw_cairo_path_f path, const void *shape,
                             std::vector<uint8_t> *cov);

// Renders path over area (clipped to the destination; Cairo sees absolute pixel coordinates),
// then blends colour through the coverage.
void lv_draw_sw_cairo_blend(const lv_draw_sw_dest_t *dest, const lv_area_t *area, lv_color_t color,
                            lv_opa_t opa, lv_draw_sw_cairo_path_f path, const void *shape);
