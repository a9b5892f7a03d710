// The anti-aliased column run of the EQ and dynamics curves.
#include "channel/peq_segment.h"

#include "ui/ui_graph.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace {

// A coverage at or below this fraction leaves the end pixel out.
constexpr float MIN_COVER = 0.02f;

void pixel(lv_draw_ctx_t *draw_ctx, lv_coord_t x, int32_t row, float cover, uint16_t c565) {
    ui_fill_rect_565(draw_ctx, x, (lv_coord_t)row, x, (lv_coord_t)row, c565,
                     (lv_opa_t)std::clamp(cover * 255.0f, 0.0f, 255.0f));
}

} // namespace

void peq_curve_segment_draw(lv_draw_ctx_t *draw_ctx, lv_coord_t x, float prev_y, float y,
                            lv_coord_t top, lv_coord_t bottom, uint32_t rgb) {
    const bool first = prev_y < 0.0f;
    float lo = (first ? y : std::min(prev_y, y)) - 1.0f;
    float hi = (first ? y : std::max(prev_y, y)) + 1.0f;
    lo = std::max(lo, (float)top);
    hi = std::min(hi, (float)bottom + 1.0f);
    if (lo >= hi) return;
    const int32_t lo_row = (int32_t)std::floor(lo), hi_row = (int32_t)std::floor(hi);
    // The theme's colour once for the whole run.
    const uint16_t c565 = ui_rgb565(ui_theme_color(rgb));
    if (lo_row == hi_row) {
        pixel(draw_ctx, x, lo_row, hi - lo, c565);
        return;
    }
    const float lo_cover = (float)(lo_row + 1) - lo;
    if (lo_cover > MIN_COVER) pixel(draw_ctx, x, lo_row, lo_cover, c565);
    if (lo_row + 1 <= hi_row - 1)
        ui_fill_rect_565(draw_ctx, x, (lv_coord_t)(lo_row + 1), x, (lv_coord_t)(hi_row - 1), c565,
                         LV_OPA_COVER);
    const float hi_cover = hi - (float)hi_row;
    if (hi_cover > MIN_COVER && hi_row <= bottom) pixel(draw_ctx, x, hi_row, hi_cover, c565);
}
