// The PEQ editor's graph: its grid, the response curve with its fills, and the partial redraw
// that invalidates only the columns whose curve moved.
#include "channel/peq_editor.h"

#include "channel/peq_model.h"
#include "channel/peq_segment.h"
#include "proto/param_store.h"
#include "ui/ui_graph.h"
#include "ui/ui_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Paints the response graph column by column from a shared cache. The draw callback lays down the
// grid, then the curve painter brings the cache up to date and walks the clipped columns, filling
// from the 0 dB line and joining each y to its left neighbour's. The partial redraw refreshes the
// same cache, compares rows with those kept from its last run and invalidates the span that moved,
// which LVGL later hands to the draw callback as its clip area. Both paths map design units
// through px_map_t with the same origin, so the comparison follows what is drawn.
constexpr uint32_t CURVE_BLUE = 0x03B1E7, CURVE_GREY = 0x7A8088;
constexpr uint32_t GRID_MAJOR = 0x2C3137, GRID_MINOR = 0x1D2025, GRID_ZERO = 0x3A3F46;
// Out of 255: about 20 % for the whole curve's fill and 37 % for the active section's, which is
// laid over it.
constexpr lv_opa_t FILL_OPA = 52, ACTIVE_FILL_OPA = 95;
constexpr float MIN_COVER = 0.02f;
// The graph object's design position on the page.
constexpr int32_t GRAPH_X = 196, GRAPH_Y = 68;
// The partial redraw keeps each column's y in eighths of a pixel.
constexpr float EIGHTHS = 8.0f;
constexpr lv_coord_t REDRAW_MARGIN = 2;

// Only the first `columns` entries mean anything, and only for a plot that starts at display
// column first_x; a change of either makes the kept rows incomparable.
struct redraw_state_t {
    int32_t y8[PEQ_CACHE_COLUMNS];
    int32_t active8[PEQ_CACHE_COLUMNS];
    int32_t first_x = -1; // -1: the next redraw treats every column as changed
    int32_t columns = 0;
};
redraw_state_t redraw;

// The grid's frequencies.
constexpr float GRID_HZ[] = {20,   30,   40,   50,   60,   70,   80,    90,   100,  200,
                             300,  400,  500,  600,  700,  800,  900,   1000, 2000, 3000,
                             4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};

// Pixel helpers of one draw: design x or y on the display, relative to an origin.
struct px_map_t {
    int32_t x1, y1, origin_x, origin_y;
    float sx, sy;
    // x and y keep the fraction, which the curve needs for soft edges; row and col convert both
    // design points with ui_du_* and give whole pixels for frames and limits. In all four the
    // origin lands exactly on the object's corner.
    float x(float dx) const { return float(x1) + (dx - float(origin_x)) * sx; }
    float y(float dy) const { return float(y1) + (dy - float(origin_y)) * sy; }
    int32_t row(int32_t dy) const { return y1 + ui_du_y(dy) - ui_du_y(origin_y); }
    int32_t col(int32_t dx) const { return x1 + ui_du_x(dx) - ui_du_x(origin_x); }
};

px_map_t px_map(const lv_area_t &coords, int32_t origin_x, int32_t origin_y) {
    return {coords.x1,
            coords.y1,
            origin_x,
            origin_y,
            float(lv_disp_get_hor_res(nullptr)) / float(UI_DESIGN_W),
            float(lv_disp_get_ver_res(nullptr)) / float(UI_DESIGN_H)};
}

// Corners are inclusive, so equal x1 and x2 give a line one pixel wide.
void rect(lv_draw_ctx_t *ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb) {
    ui_fill_rect_blend(ctx, lv_coord_t(x1), lv_coord_t(y1), lv_coord_t(x2), lv_coord_t(y2), rgb,
                       LV_OPA_COVER);
}

void grid_draw(lv_draw_ctx_t *ctx, const px_map_t &m, const peq_graph_geom_t &g) {
    const int32_t top = m.row(g.plot_y0), bottom = m.row(g.plot_y1);
    const int32_t left = m.col(g.plot_x0), right = m.col(g.plot_x1);
    for (float hz : GRID_HZ) {
        // The axis is logarithmic: on the channel geometry 100 Hz falls at design x 484.9 and 1000
        // Hz at 742.8, one axis_scale apart.
        const int32_t x = int32_t(std::lround(m.x(peq_geom_freq_x(g, hz))));
        if (x < ctx->clip_area->x1 || x > ctx->clip_area->x2) continue;
        const bool major = hz == 100.0f || hz == 1000.0f || hz == 10000.0f;
        // Stops one pixel short of the frame's top and bottom rows.
        rect(ctx, x, top + 1, x, bottom - 1, major ? GRID_MAJOR : GRID_MINOR);
    }
    for (int i = 0; i <= 6; i++) {
        const int32_t y =
            int32_t(std::lround(m.y(g.zero_y - float(i - 3) * 3.0f * g.units_per_db)));
        rect(ctx, left, y, right, y, i == 3 ? GRID_ZERO : GRID_MINOR);
    }
    // The frame comes last, so it covers the ends of the horizontal lines.
    rect(ctx, left, top, right, top, GRID_MAJOR);
    rect(ctx, left, bottom, right, bottom, GRID_MAJOR);
    rect(ctx, left, top, left, bottom, GRID_MAJOR);
    rect(ctx, right, top, right, bottom, GRID_MAJOR);
}

// Column x between the rows a and b (fractional, either order) at opa, each end pixel at its
// share of opa when that share is above 2 %.
void span_fill(lv_draw_ctx_t *ctx, lv_coord_t x, float a, float b, uint32_t rgb, lv_opa_t opa) {
    if (a > b) std::swap(a, b);
    // For a = 10.25 and b = 13.5, row 10 gets 75 % of opa, rows 11 and 12 all of it and row 13
    // half.
    const int32_t ra = int32_t(std::floor(a)), rb = int32_t(std::floor(b));
    auto partial = [&](int32_t row, float cover) {
        if (cover > MIN_COVER)
            ui_fill_rect_blend(ctx, x, lv_coord_t(row), x, lv_coord_t(row), rgb,
                               lv_opa_t(float(opa) * cover));
    };
    // Both ends in one pixel: its share is the span's own height, and an empty span draws nothing.
    if (ra == rb) {
        partial(ra, b - a);
        return;
    }
    partial(ra, float(ra + 1) - a);
    if (ra + 1 <= rb - 1)
        ui_fill_rect_blend(ctx, x, lv_coord_t(ra + 1), x, lv_coord_t(rb - 1), rgb, opa);
    partial(rb, b - float(rb));
}

// The response of a column in dB: the cache's sum, or computed when the cache was refused.
struct column_source_t {
    const peq_plot_t &p;
    const px_map_t &m;
    // The cache counts columns from the plot's left edge while x is a display column, so first_px
    // is subtracted before each lookup.
    int32_t first_px;
    float total(int32_t x) const {
        const chan_peq_cache_t *c = p.cache;
        if (c->valid) return chan_peq_cache_total(c, x - first_px);
        // Without a cache the display column is turned back into a design column: on a display
        // 1280 wide, column 640 becomes 800. This decodes the EQ block anew for each column.
        const float design =
            std::round(float(x) * float(UI_DESIGN_W) / float(lv_disp_get_hor_res(nullptr)));
        return peq_response_at(p.x_to_freq(design));
    }
    float section(int32_t x) const {
        const chan_peq_cache_t *c = p.cache;
        // 0 dB puts the section's y on the zero line, so its fill has no height and nothing shows.
        if (!c->valid || p.active_section < 0 || p.active_section >= c->sections) return 0.0f;
        return c->response[p.active_section][x - first_px];
    }
    float y_of(float db, float top, float bottom) const {
        // Clamping keeps steep cuts and large boosts inside the plot; they run along its edge
        // instead.
        return std::clamp(m.y(p.zero_y - db * p.units_per_db), top, bottom);
    }
};

bool on_main_graph_bypassed(const peq_plot_t &p) {
    // Only the editor's own graph uses cache 0; plots with another cache keep their colour
    // whatever the ON word says.
    return p.cache == &chan_peq_caches[0] &&
           param_get(uint16_t(peq_param_base() + PEQ_OFS_ON)) == 0;
}

} // namespace

// Nodes run H, bands, L from left to right, but the sections hold both cuts first, so the first
// band is node 1 and section 2.
int peq_node_section(int node) {
    if (node == PEQ_NODE_H) return 0;
    if (node == peq_lpf_node()) return 1;
    return node + 1;
}

void peq_curve_plot(lv_event_t *e, const peq_plot_t &p) {
    lv_draw_ctx_t *ctx = lv_event_get_draw_ctx(e);
    lv_area_t coords;
    lv_obj_get_coords(lv_event_get_target(e), &coords);
    const px_map_t m = px_map(coords, p.origin_x, p.origin_y);
    const int32_t first = m.col(p.x0), last = m.col(p.x1);
    // The update takes no cache argument, so the current cache must be chosen before it is called.
    chan_peq_cache_current = p.cache;
    chan_peq_resp_update(first, last, p.x_to_freq);
    const uint32_t rgb = on_main_graph_bypassed(p) ? CURVE_GREY : p.colour;
    const float top = float(m.row(p.y0)), bottom = float(m.row(p.y1));
    const float zero = m.y(p.zero_y);
    const column_source_t src{p, m, first};
    const int32_t from = std::max<int32_t>(first, ctx->clip_area->x1);
    const int32_t to = std::min<int32_t>(last, ctx->clip_area->x2);
    // When the clip starts inside the plot, the column left of it is evaluated too, so a partly
    // repainted curve joins the pixels already there. At the plot's first column -1 stands for no
    // neighbour.
    float prev = from > first ? src.y_of(src.total(from - 1), top, bottom) : -1.0f;
    for (int32_t x = from; x <= to; x++) {
        const float y = src.y_of(src.total(x), top, bottom);
        const lv_coord_t cx = lv_coord_t(x);
        span_fill(ctx, cx, zero, y, rgb, FILL_OPA);
        if (p.active_section >= 0)
            span_fill(ctx, cx, zero, src.y_of(src.section(x), top, bottom), rgb, ACTIVE_FILL_OPA);
        // Drawn after both fills, so the line stays on top of them.
        peq_curve_segment_draw(ctx, cx, prev, y, lv_coord_t(top), lv_coord_t(bottom), rgb);
        prev = y;
    }
}

void peq_curve_redraw_reset(void) {
    redraw.first_x = -1;
}

void peq_graph_draw_cb(lv_event_t *e) {
    lv_draw_ctx_t *ctx = lv_event_get_draw_ctx(e);
    lv_area_t coords;
    lv_obj_get_coords(lv_event_get_target(e), &coords);
    const peq_graph_geom_t &g = peq_geom();
    const uint8_t kept = ui_graph_direct;
    // Direct drawing is allowed only with a draw buffer present and no LVGL mask touching the clip
    // area. The flag is shared, so its former value is put back once the curve is done.
    ui_graph_direct = ctx->buf && ctx->buf_area && !lv_draw_mask_is_any(ctx->clip_area);
    grid_draw(ctx, px_map(coords, GRAPH_X, GRAPH_Y), g);
    const peq_plot_t plot = {&chan_peq_caches[0],
                             GRAPH_X,
                             GRAPH_Y,
                             g.plot_x0,
                             g.plot_x1,
                             g.plot_y0,
                             g.plot_y1,
                             float(g.zero_y),
                             g.units_per_db,
                             chan_peq_x_to_freq,
                             CURVE_BLUE,
                             peq_node_active >= 0 ? peq_node_section(peq_node_active) : -1};
    peq_curve_plot(e, plot);
    ui_graph_direct = kept;
}

// Compares each column's curve and active-section rows with the last redraw's and invalidates
// the rectangle that spans what moved.
void chan_peq_curve_redraw(void) {
    if (!peq_graph_obj) return;
    // A page just built has not been laid out yet.
    lv_obj_update_layout(peq_graph_obj);
    lv_area_t coords;
    lv_obj_get_coords(peq_graph_obj, &coords);
    const peq_graph_geom_t &g = peq_geom();
    const px_map_t m = px_map(coords, GRAPH_X, GRAPH_Y);
    const int32_t first = m.col(g.plot_x0), last = m.col(g.plot_x1);
    chan_peq_cache_current = &chan_peq_caches[0];
    chan_peq_resp_update(first, last, chan_peq_x_to_freq);
    const chan_peq_cache_t *c = chan_peq_cache_current;
    if (!c->valid) {
        // With no cached columns to compare, the whole object is repainted and the kept rows are
        // dropped, so the next run with a valid cache starts afresh.
        redraw.first_x = -1;
        lv_obj_invalidate(peq_graph_obj);
        return;
    }
    const float top = float(m.row(g.plot_y0)), bottom = float(m.row(g.plot_y1));
    const int section = peq_node_active >= 0 ? peq_node_section(peq_node_active) : -1;
    auto y8 = [&](float db) {
        // Rounding to eighths hides tiny movements: rows 100.26 and 100.30 both become 802 and
        // count as unchanged.
        return int32_t(std::lround(
            std::clamp(m.y(float(g.zero_y) - db * g.units_per_db), top, bottom) * EIGHTHS));
    };
    const bool all = redraw.first_x != first || redraw.columns != c->columns;
    int32_t lo_x = INT32_MAX, hi_x = INT32_MIN, lo_y = INT32_MAX, hi_y = INT32_MIN;
    for (int32_t i = 0; i < c->columns; i++) {
        const int32_t curve = y8(chan_peq_cache_total(c, i));
        // With no active node the row of 0 dB is kept, so pressing or releasing a node shows up as
        // a movement between the zero line and that section's curve.
        const int32_t active = y8(section >= 0 ? c->response[section][i] : 0.0f);
        if (!all && curve == redraw.y8[i] && active == redraw.active8[i]) continue;
        lo_x = std::min(lo_x, first + i);
        hi_x = std::max(hi_x, first + i);
        // Old and new rows both enter the span, so the former curve is erased as well. The fills
        // need no more, as they start at the zero line and differ only between the two rows.
        for (int32_t v : {curve, active, redraw.y8[i], redraw.active8[i]}) {
            lo_y = std::min(lo_y, v);
            hi_y = std::max(hi_y, v);
        }
        redraw.y8[i] = curve;
        redraw.active8[i] = active;
    }
    redraw.first_x = first;
    redraw.columns = c->columns;
    // No column moved and the bounds are still inverted, so they must not reach the area below.
    if (lo_x > hi_x) return;
    // Back from eighths to pixels: rows 800 to 965 give 98 to 123. The extra 1 makes up for the
    // fraction the division drops.
    lv_area_t area = {lv_coord_t(lo_x), lv_coord_t(lo_y / 8 - REDRAW_MARGIN), lv_coord_t(hi_x),
                      lv_coord_t(hi_y / 8 + REDRAW_MARGIN + 1)};
    // On a full redraw the kept rows may belong to another layout, so the measured span is
    // replaced by the whole plot.
    if (all) area = {lv_coord_t(first), lv_coord_t(top), lv_coord_t(last), lv_coord_t(bottom)};
    // A column's run reaches back to its left neighbour's y: the column right of a change
    // changes too.
    area.x1 = lv_coord_t(area.x1 - 1);
    area.x2 = lv_coord_t(area.x2 + 1);
    lv_obj_invalidate_area(peq_graph_obj, &area);
}
