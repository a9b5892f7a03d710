// The transfer curves of the gate and the compressor and their painters.
#include "channel/dyn_curve.h"

#include "channel/dyn_params.h"
#include "channel/peq_segment.h"
#include "proto/param_store.h"
#include "ui/ui_grid.h"

#include <algorithm>
#include <cmath>

// Turns the stored gate and compressor parameters into input/output curves in dB and paints them.
// The two curve_draw functions paint through the ui_graph layer and its shared alpha and column
// state, while dyn_transfer_plot samples a transfer function for each pixel column into an LVGL
// draw context. Parameters are read from the store on every call and nothing is cached, so a
// changed value appears at the next redraw. This flag only picks the gate curve's colour; the
// compressor painter takes its state as an argument.
uint8_t dyn_curve_on = 1;

namespace {

// Plot range of every curve: -80 dB at the bottom left.
constexpr float FLOOR_DB = -80.0f;
// Thirty halvings narrow an 80 dB interval to far less than one pixel.
constexpr int BISECT_STEPS = 30;
constexpr lv_opa_t FILL_OPA = 52, PLOT_FILL_OPA = 46;
constexpr uint16_t UNITY_565 = 0x39E8;
// The dB span at which dyn_comp_curve_draw adapts its fill edge to the slope and draws a flat line
// thicker.
constexpr int32_t EDITOR_SPAN = 80;
constexpr int32_t PLOT_TOP_DB = 20, PLOT_RANGE_DB = 100;

// The compressor's words of the edited strip.
struct comp_words_t {
    float threshold; // dB, at or below 0
    float ratio;     // at least 1
    float makeup;    // dB
};

comp_words_t comp_words(void) {
    const uint16_t threshold = param_get(dyn_knob_param(&dyn_comp_knobs[1]));
    const uint16_t ratio = param_get(dyn_knob_param(&dyn_comp_knobs[2]));
    const uint16_t makeup = param_get(dyn_knob_param(&dyn_comp_knobs[0]));
    // Threshold is in tenths of a dB below zero with the top bit masked off: 200 means -20 dB.
    // Ratio is in hundredths, 400 meaning 4:1, and the lower bound of 1 also prevents a division
    // by zero. Makeup is offset by 1200: 1260 means +6 dB.
    return {-static_cast<float>(threshold & 0x7FFF) / 10.0f,
            std::max(1.0f, static_cast<float>(ratio) / 100.0f),
            (static_cast<float>(makeup) - 1200.0f) / 10.0f};
}

// With threshold -20, ratio 4 and makeup 6, an input of 0 dB gives -20 + 20 / 4 + 6 = -9 dB. The
// output always rises with the input, which top_crossing relies on.
float comp_out(const comp_words_t &w, float x) {
    const float out = x <= w.threshold ? x : w.threshold + (x - w.threshold) / w.ratio;
    return out + w.makeup;
}

struct point_t {
    float x, y;
};

struct plot_t {
    int32_t x0, y0, size, span;
    float top; // the output level at the top edge, and the input level at the right edge
    float x_of(float v) const { return x0 + std::floor((v - FLOOR_DB) * size / span + 0.5f); }
    // Rows grow downwards. Levels above top stick to the top edge and levels below the floor to
    // the bottom edge.
    float y_of(float u) const {
        const float y = y0 + std::floor((top - std::min(top, u)) * size / span + 0.5f);
        return std::min(y, static_cast<float>(y0 + size));
    }
};

// The input at which the curve reaches the top edge.
float top_crossing(const comp_words_t &w, float top) {
    // The caller must have checked that the output at top lies above top. If even the floor input
    // exceeds it, the search converges on the floor.
    float lo = FLOOR_DB, hi = top;
    for (int i = 0; i < BISECT_STEPS; i++) {
        const float mid = (lo + hi) / 2.0f;
        if (comp_out(w, mid) > top)
            hi = mid;
        else
            lo = mid;
    }
    return (lo + hi) / 2.0f;
}

// The curve's polyline: its break points in input order, at most 4.
int comp_polyline(const comp_words_t &w, const plot_t &p, point_t out[4]) {
    float inputs[4] = {FLOOR_DB, w.threshold};
    int k = 2;
    if (comp_out(w, p.top) > p.top) inputs[k++] = top_crossing(w, p.top);
    inputs[k++] = p.top;
    // The crossing can lie on either side of the threshold, so the inputs need sorting before they
    // are joined.
    std::sort(inputs, inputs + k);
    int n = 0;
    for (int i = 0; i < k; i++) {
        const float v = inputs[i];
        if (v < FLOOR_DB || v > p.top) continue;
        const point_t pt = {p.x_of(v), p.y_of(comp_out(w, v))};
        // Points rounded to the same column are dropped, which keeps x strictly increasing for
        // polyline_at.
        if (n && pt.x <= out[n - 1].x) continue;
        out[n++] = pt;
    }
    return n;
}

// The polyline's y and steepness at column x.
void polyline_at(const point_t *pts, int n, float x, float &y, float &slope) {
    // The search stops at the last segment, so a column past the end takes the end point's y
    // through the clamp of t.
    int k = 0;
    while (k + 2 < n && x > pts[k + 1].x) k++;
    const float dx = n > 1 ? pts[k + 1].x - pts[k].x : 0.0f;
    // A single point counts as a flat line.
    if (dx <= 0.0f) {
        y = pts[0].y;
        slope = 0.0f;
        return;
    }
    const float t = std::clamp((x - pts[k].x) / dx, 0.0f, 1.0f);
    y = pts[k].y + t * (pts[k + 1].y - pts[k].y);
    slope = std::fabs(pts[k + 1].y - pts[k].y) / dx;
}

// Translucent spans, one per pixel column.
void fill_begin(void) {
    ui_graph_alpha = FILL_OPA;
    ui_graph_last_x = UI_GRAPH_NO_COLUMN;
}

void fill_end(void) {
    ui_graph_alpha = LV_OPA_COVER;
}

} // namespace

float dyn_units_px(float units) {
    return units * static_cast<float>(lv_disp_get_hor_res(nullptr)) / float{UI_DESIGN_W};
}

float dyn_comp_transfer(float x) {
    return comp_out(comp_words(), x);
}

// The threshold is in whole dB below zero, capped at the 80 dB floor. At 40, an input of -41 falls
// to the floor while -40 passes unchanged.
float dyn_gate_transfer(float x) {
    const int t = std::min<int>(param_get(dyn_gate_threshold_param()), 80);
    return x < -static_cast<float>(t) ? FLOOR_DB : x;
}

void dyn_comp_curve_draw(const ui_graph_ctx_t *ctx, int32_t x0, int32_t y0, int32_t size, int on,
                         int32_t span) {
    const comp_words_t w = comp_words();
    const plot_t p = {x0, y0, size, span, static_cast<float>(span) + FLOOR_DB};
    point_t pts[4];
    const int n = comp_polyline(w, p, pts);
    if (!n) return;
    const uint32_t rgb = on ? DYN_COMP_RGB : DYN_OFF_RGB;
    const int32_t bottom = y0 + size;
    fill_begin();
    for (int32_t col = x0 + 1; col <= x0 + size; col++) {
        float y = 0.0f, slope = 0.0f;
        polyline_at(pts, n, static_cast<float>(col), y, slope);
        // Below a steep line the fill starts lower, so that it does not show above the line.
        const float d = span == EDITOR_SPAN ? std::min(1.5f, slope) * 0.75f + 0.05f : 0.3f;
        // For y = 50.5 in the editor, a flat stretch (d = 0.05) starts at row 51 and a slope of 1
        // (d = 0.8) at row 50.
        ui_graph_vline_draw(ctx, col, static_cast<int32_t>(std::floor(y - d)) + 1, bottom, rgb);
    }
    fill_end();
    const uint32_t colour = UI_COLOR_LITERAL | rgb;
    const float last_row = static_cast<float>(bottom - 1);
    // All break points fell into one column, so the curve is drawn as a level line across the
    // plot.
    if (n == 1) {
        const float y = std::min(pts[0].y, last_row);
        ui_graph_line_draw(ctx, x0, y, x0 + size, y, colour,
                           dyn_units_px(span == EDITOR_SPAN ? 2.0f : 1.0f));
        return;
    }
    for (int i = 0; i + 1 < n; i++)
        ui_graph_line_draw(ctx, pts[i].x, std::min(pts[i].y, last_row), pts[i + 1].x,
                           std::min(pts[i + 1].y, last_row), colour, dyn_units_px(2.0f));
}

void dyn_gate_curve_draw(const ui_graph_ctx_t *ctx, int32_t x0, int32_t y0, int32_t size,
                         int32_t span) {
    const int t = std::min<int>(param_get(dyn_gate_threshold_param()), 80);
    // The threshold's column: with x0 = 0, size 160, span 80 and t = 40 it is 80.
    const auto h = static_cast<int32_t>(std::floor(x0 + size * (80.0f - t) / span + 0.5f));
    const int32_t bottom = y0 + size;
    auto diagonal = [&](int32_t x) { return bottom - (x - x0); };
    const uint32_t rgb = dyn_curve_on ? DYN_GATE_RGB : DYN_OFF_RGB;
    fill_begin();
    // At t = 80 the threshold lies on the left edge, whose column stays unfilled as in the
    // compressor's graph.
    for (int32_t col = std::max(h, x0 + 1); col <= x0 + size; col++)
        ui_graph_vline_draw(ctx, col, diagonal(col), bottom, rgb);
    fill_end();
    const uint32_t colour = UI_COLOR_LITERAL | rgb;
    ui_graph_line_draw(ctx, h, bottom, h, diagonal(h), colour, dyn_units_px(2.0f));
    ui_graph_line_draw(ctx, h, diagonal(h), x0 + size, y0, colour, dyn_units_px(2.0f));
}

void dyn_transfer_plot(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, dyn_transfer_fn_t transfer,
                       uint32_t rgb) {
    ui_area_grid_draw(draw_ctx, area, 5, 5);
    const int32_t w = lv_area_get_width(area), h = lv_area_get_height(area);
    // Column and row scaling divide or multiply by size minus one, so a single-pixel area has no
    // usable scale.
    if (w < 2 || h < 2) return;
    const lv_coord_t bottom = area->y2;
    const float x1 = area->x1, yb = bottom;
    // The unity line up to the 0 dB point, four fifths of the way.
    ui_aa_line_draw(draw_ctx, x1, yb, x1 + 0.8f * (w - 1), yb - 0.8f * (h - 1), UNITY_565, 1.0f,
                    LV_OPA_COVER);
    // With w = 101, column 80 is an input of 0 dB.
    auto column_y = [&](int32_t i) {
        const float v = static_cast<float>(i) * PLOT_RANGE_DB / (w - 1) + FLOOR_DB;
        const float u = std::clamp(transfer(v), FLOOR_DB, static_cast<float>(PLOT_TOP_DB));
        return yb - (u - FLOOR_DB) * (h - 1) / PLOT_RANGE_DB;
    };
    const lv_area_t *clip = draw_ctx->clip_area;
    // Only columns inside the clip are computed, but i counts from the area's edge, so a partial
    // redraw yields the same curve.
    const lv_coord_t first = std::max(area->x1, clip->x1), last = std::min(area->x2, clip->x2);
    for (lv_coord_t x = first; x <= last; x++) {
        const int32_t i = x - area->x1;
        const float y = column_y(i);
        // Recomputed rather than carried over from the last pass, so the first clipped column
        // still joins its left neighbour. Column 0 has none and passes -1.
        const float prev = i > 0 ? column_y(i - 1) : -1.0f;
        const auto row = static_cast<lv_coord_t>(std::floor(y + 0.5f));
        if (row < bottom) ui_fill_rect_blend(draw_ctx, x, row, x, bottom, rgb, PLOT_FILL_OPA);
        peq_curve_segment_draw(draw_ctx, x, prev, y, area->y1, bottom, rgb);
    }
}
