// The anti-aliased column run that the EQ and dynamics curves are drawn with.
#pragma once

#include "lvgl.h"

#include <cstdint>

// One vertical run of a curve in pixel column x, from the previous column's y to this y
// (fractional pixel rows; prev_y negative for the first column), kept inside top..bottom + 1.
// rgb is a design colour (theme). Each pixel is a 1-pixel rectangle at its coverage.
void peq_curve_segment_draw(lv_draw_ctx_t *draw_ctx, lv_coord_t x, float prev_y, float y,
                            lv_coord_t top, lv_coord_t bottom, uint32_t rgb);
