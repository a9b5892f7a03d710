// Graph drawing primitives: design-unit mapping, grids, anti-aliased lines, spans and fills.
#include "ui/ui_graph.h"

#include "ui/ui_grid.h"
#include "ui/ui_theme.h"

#include <math.h>

#include <algorithm>
#include <utility>

uint8_t ui_graph_alpha = 255;
uint16_t ui_graph_last_x = UI_GRAPH_NO_COLUMN;
uint8_t ui_graph_direct = 0;

static constexpr uint16_t GRAPH_GRID_OUTER = UI_COLOR_RULE, GRAPH_GRID_INNER = 0x1904,
                          GRAPH_AREA_GRID = UI_COLOR_GRID;

// Lines take the design orange by default.
static constexpr uint32_t graph_accent_rgb = 0xFFB000;

uint16_t ui_line_color565(uint32_t colour) {
    if (colour & UI_COLOR_LITERAL) return ui_rgb565(colour & 0xFFFFFF);
    return ui_rgb565(ui_theme_color(graph_accent_rgb));
}

static int32_t graph_px_x(const ui_graph_ctx_t *g, int32_t x) {
    int32_t w = lv_disp_get_hor_res(NULL);
    return ui_du_scale(x, w, UI_DESIGN_W) + g->x1 - ui_du_scale(g->origin_x, w, UI_DESIGN_W);
}

static int32_t graph_px_y(const ui_graph_ctx_t *g, int32_t y) {
    int32_t h = lv_disp_get_ver_res(NULL);
    return ui_du_scale(y, h, UI_DESIGN_H) + g->y1 - ui_du_scale(g->origin_y, h, UI_DESIGN_H);
}

static void rect_fill(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, uint16_t c565, lv_opa_t opa) {
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_color = ui_color_565(c565);
    dsc.bg_opa = opa;
    lv_draw_rect(draw_ctx, &dsc, area);
}

// A fast blend in 32 bits: the green field moves above red and blue, so all three channels are
// mixed by one multiplication at 5-bit opacity.
static uint16_t blend565(uint16_t pixel, uint16_t colour, lv_opa_t opa) {
    const uint32_t spread = 0x07E0F81Fu;
    uint32_t a5 = (opa + 4u) >> 3;
    uint32_t p = pixel * 0x10001u & spread;
    uint32_t q = colour * 0x10001u & spread;
    uint32_t r = (p + a5 * (q - p) / 32u) & spread;
    return (uint16_t)(r | r >> 16);
}

// Writes an area that lies inside the clip area straight into the draw buffer.
static void buf_fill(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, uint16_t c565, lv_opa_t opa) {
    const lv_area_t *b = draw_ctx->buf_area;
    lv_color_t *buf = (lv_color_t *)draw_ctx->buf;
    int32_t stride = lv_area_get_width(b);
    const int32_t w = lv_area_get_width(area);
    for (int32_t y = area->y1; y <= area->y2; y++) {
        lv_color_t *row = buf + (y - b->y1) * stride + (area->x1 - b->x1);
        for (int32_t i = 0; i < w; i++)
            row[i].full = opa >= 253 ? c565 : blend565(row[i].full, c565, opa);
    }
}

void ui_graph_ctx_init(ui_graph_ctx_t *out, lv_event_t *e, int32_t origin_x, int32_t origin_y) {
    lv_area_t coords;
    lv_obj_get_coords(lv_event_get_target(e), &coords);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    out->origin_x = origin_x;
    out->origin_y = origin_y;
    out->x1 = coords.x1;
    out->y1 = coords.y1;
    out->draw_ctx = draw_ctx;
    out->direct = draw_ctx->buf && draw_ctx->buf_area && !lv_draw_mask_is_any(draw_ctx->clip_area);
}

void ui_graph_grid_draw(const ui_graph_ctx_t *g, int32_t x, int32_t y, int32_t size,
                        int32_t divisions, int rounded) {
    if (divisions < 1) return;
    const int32_t left = graph_px_x(g, x), right = graph_px_x(g, x + size - 1);
    const int32_t top = graph_px_y(g, y), bottom = graph_px_y(g, y + size - 1);
    auto line = [&](int32_t i, uint16_t c565) {
        int32_t span = i * (size - 1);
        int32_t offset = rounded ? (2 * span + divisions) / (2 * divisions) : span / divisions;
        int32_t px = graph_px_x(g, x + offset), py = graph_px_y(g, y + offset);
        lv_area_t vertical = {(lv_coord_t)px, (lv_coord_t)top, (lv_coord_t)px, (lv_coord_t)bottom};
        lv_area_t horizontal = {(lv_coord_t)left, (lv_coord_t)py, (lv_coord_t)right,
                                (lv_coord_t)py};
        rect_fill(g->draw_ctx, &vertical, c565, LV_OPA_COVER);
        rect_fill(g->draw_ctx, &horizontal, c565, LV_OPA_COVER);
    };
    // Inner lines first, so the frame stays whole where they meet it.
    for (int32_t i = 1; i < divisions; i++) line(i, GRAPH_GRID_INNER);
    line(0, GRAPH_GRID_OUTER);
    line(divisions, GRAPH_GRID_OUTER);
}

void ui_area_grid_draw(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, int32_t cols, int32_t rows) {
    const int32_t w = lv_area_get_width(area), h = lv_area_get_height(area);
    for (int32_t i = 1; i < cols; i++) {
        lv_coord_t x = (lv_coord_t)(area->x1 + i * w / cols);
        lv_area_t line = {x, area->y1, x, area->y2};
        rect_fill(draw_ctx, &line, GRAPH_AREA_GRID, LV_OPA_COVER);
    }
    for (int32_t i = 1; i < rows; i++) {
        lv_coord_t y = (lv_coord_t)(area->y1 + i * h / rows);
        lv_area_t line = {area->x1, y, area->x2, y};
        rect_fill(draw_ctx, &line, GRAPH_AREA_GRID, LV_OPA_COVER);
    }
}

void ui_graph_line_draw(const ui_graph_ctx_t *g, float x0, float y0, float x1, float y1,
                        uint32_t colour, float width) {
    const float w = lv_disp_get_hor_res(NULL), h = lv_disp_get_ver_res(NULL);
    auto px = [&](float x) { return (x - (float)g->origin_x) * w / (float)UI_DESIGN_W + g->x1; };
    auto py = [&](float y) { return (y - (float)g->origin_y) * h / (float)UI_DESIGN_H + g->y1; };
    ui_aa_line_draw(g->draw_ctx, px(x0), py(y0), px(x1), py(y1), ui_line_color565(colour), width,
                    LV_OPA_COVER);
}

// Pixels of one major coordinate of an anti-aliased line: minor coordinates lo..hi.
struct aa_line_t {
    lv_draw_ctx_t *draw_ctx;
    lv_draw_rect_dsc_t dsc;
    bool steep;
    int32_t minor_min, minor_max; // the clip area across the line
};

static void aa_line_run(aa_line_t *line, int32_t major, int32_t lo, int32_t hi, int32_t opa) {
    lo = std::max(lo, line->minor_min);
    hi = std::min(hi, line->minor_max);
    if (lo > hi) return;
    lv_area_t a;
    if (line->steep)
        a = {(lv_coord_t)lo, (lv_coord_t)major, (lv_coord_t)hi, (lv_coord_t)major};
    else
        a = {(lv_coord_t)major, (lv_coord_t)lo, (lv_coord_t)major, (lv_coord_t)hi};
    line->dsc.bg_opa = (lv_opa_t)opa;
    lv_draw_rect(line->draw_ctx, &line->dsc, &a);
}

void ui_aa_line_draw(lv_draw_ctx_t *draw_ctx, float x0, float y0, float x1, float y1,
                     uint16_t colour565, float width, lv_opa_t opa) {
    // Pixel centres lie on the half units.
    x0 += 0.5f;
    y0 += 0.5f;
    x1 += 0.5f;
    y1 += 0.5f;
    const bool steep = fabsf(y1 - y0) > fabsf(x1 - x0);
    float start = steep ? y0 : x0, end = steep ? y1 : x1;
    float minor0 = steep ? x0 : y0, minor1 = steep ? x1 : y1;
    if (end < start) {
        std::swap(start, end);
        std::swap(minor0, minor1);
    }
    const float t = end - start != 0 ? (minor1 - minor0) / (end - start) : 0;
    const float half = width * sqrtf(t * t + 1) / 2;
    const lv_area_t *clip = draw_ctx->clip_area;
    aa_line_t line;
    line.draw_ctx = draw_ctx;
    lv_draw_rect_dsc_init(&line.dsc);
    line.dsc.bg_color = ui_color_565(colour565);
    line.steep = steep;
    line.minor_min = steep ? clip->x1 : clip->y1;
    line.minor_max = steep ? clip->x2 : clip->y2;
    const int32_t first = std::max((int32_t)floorf(start), (int32_t)(steep ? clip->y1 : clip->x1));
    const int32_t last = std::min((int32_t)floorf(end), (int32_t)(steep ? clip->y2 : clip->x2));
    for (int32_t i = first; i <= last; i++) {
        float m = std::clamp((float)i + 0.5f, start, end);
        float c = (m - start) * t + minor0;
        float lo = c - half, hi = c + half;
        int32_t l = (int32_t)floorf(lo), r = (int32_t)floorf(hi);
        if (l == r) {
            aa_line_run(&line, i, l, l, (int32_t)((hi - lo) * opa));
            continue;
        }
        float cover = (float)(l + 1) - lo;
        if (cover > 0.01f) aa_line_run(&line, i, l, l, (int32_t)(cover * opa));
        if (l + 1 <= r - 1) aa_line_run(&line, i, l + 1, r - 1, opa);
        cover = hi - (float)r;
        if (cover > 0.01f) aa_line_run(&line, i, r, r, (int32_t)(cover * opa));
    }
}

void ui_graph_vline_draw(const ui_graph_ctx_t *g, int32_t x, int32_t y_a, int32_t y_b,
                         uint32_t rgb) {
    const int32_t px = graph_px_x(g, x);
    if (ui_graph_alpha < 255) {
        // A translucent curve blends each column once.
        if ((uint16_t)px == ui_graph_last_x) return;
        ui_graph_last_x = (uint16_t)px;
    }
    lv_area_t span = {(lv_coord_t)px, (lv_coord_t)graph_px_y(g, std::min(y_a, y_b)), (lv_coord_t)px,
                      (lv_coord_t)graph_px_y(g, std::max(y_a, y_b))};
    if (!g->direct) {
        rect_fill(g->draw_ctx, &span, ui_rgb565(rgb), ui_graph_alpha);
        return;
    }
    lv_area_t clipped;
    if (!_lv_area_intersect(&clipped, &span, g->draw_ctx->clip_area)) return;
    buf_fill(g->draw_ctx, &clipped, ui_rgb565(rgb), ui_graph_alpha);
}

void ui_fill_rect_565(lv_draw_ctx_t *draw_ctx, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2,
                      lv_coord_t y2, uint16_t c565, lv_opa_t opa) {
    if (opa <= 2) return;
    lv_area_t rect = {x1, y1, x2, y2}, clipped;
    if (!_lv_area_intersect(&clipped, &rect, draw_ctx->clip_area)) return;
    if (!ui_graph_direct || !draw_ctx->buf) {
        rect_fill(draw_ctx, &rect, c565, opa);
        return;
    }
    buf_fill(draw_ctx, &clipped, c565, opa);
}

void ui_fill_rect_blend(lv_draw_ctx_t *draw_ctx, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2,
                        lv_coord_t y2, uint32_t rgb, lv_opa_t opa) {
    ui_fill_rect_565(draw_ctx, x1, y1, x2, y2, ui_rgb565(ui_theme_color(rgb)), opa);
}

void ui_draw_rect_rgb(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, lv_coord_t x, lv_coord_t y,
                      lv_coord_t w, lv_coord_t h, lv_coord_t radius, uint32_t rgb, lv_opa_t opa) {
    lv_area_t rect = {(lv_coord_t)(area->x1 + x), (lv_coord_t)(area->y1 + y),
                      (lv_coord_t)(area->x1 + x + w - 1), (lv_coord_t)(area->y1 + y + h - 1)};
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.radius = radius;
    dsc.bg_opa = opa;
    dsc.bg_color =
        ui_color_565(ui_rgb565(opa == LV_OPA_COVER && rgb != 0 ? rgb : ui_theme_color(rgb)));
    lv_draw_rect(draw_ctx, &dsc, &rect);
}
