// Rectangles: shadow, background (colour or gradient), border and outline.
#include "lv_draw_rect.h"
#include "lv_draw_sw.h"
#include "lv_draw_sw_shadow.h"

#include <string.h>

#include <algorithm>
#include <vector>

void lv_draw_rect_dsc_init(lv_draw_rect_dsc_t *dsc) {
    memset(dsc, 0, sizeof(*dsc));
    dsc->bg_color = lv_color_white();
    dsc->bg_grad.stops[0].color = lv_color_white();
    dsc->bg_grad.stops[1].color = lv_color_black();
    dsc->bg_grad.stops[1].frac = 0xFF;
    dsc->bg_grad.stops_count = 2;
    dsc->border_color = lv_color_black();
    dsc->shadow_color = lv_color_black();
    dsc->bg_img_recolor = lv_color_black();
    dsc->bg_opa = LV_OPA_COVER;
    dsc->bg_img_opa = LV_OPA_COVER;
    dsc->outline_opa = LV_OPA_COVER;
    dsc->border_opa = LV_OPA_COVER;
    dsc->shadow_opa = LV_OPA_COVER;
    dsc->border_side = LV_BORDER_SIDE_FULL;
}

// The gradient's colour at pos of range pixels: the stops' fractions scale to the range, the
// colour is flat outside them and mixed in 8-bit channels between them.
static lv_color_t rect_grad_color(const lv_grad_dsc_t *grad, int32_t range, int32_t pos) {
    int32_t last = grad->stops_count - 1;
    int32_t min = (grad->stops[0].frac * range) >> 8;
    if (pos <= min) return grad->stops[0].color;
    int32_t max = (grad->stops[last].frac * range) >> 8;
    if (pos >= max) return grad->stops[last].color;
    for (int32_t i = 1; i <= last; i++) {
        int32_t hi = (grad->stops[i].frac * range) >> 8;
        if (pos > hi) continue;
        int32_t lo = (grad->stops[i - 1].frac * range) >> 8;
        if (hi <= lo) return grad->stops[i].color;
        uint32_t mix = (uint32_t)((pos - lo) * 255 / (hi - lo));
        lv_color32_t one, two;
        one.full = lv_color_to32(grad->stops[i - 1].color);
        two.full = lv_color_to32(grad->stops[i].color);
        auto channel = [mix](uint32_t a, uint32_t b) {
            return (uint8_t)((b * mix + a * (255 - mix) + 127) / 255);
        };
        return lv_color_make(channel(one.ch.red, two.ch.red), channel(one.ch.green, two.ch.green),
                             channel(one.ch.blue, two.ch.blue));
    }
    return grad->stops[last].color;
}

// Pixels x1..x2 of row y of a rounded rectangle through their coverage, coloured from map
// (indexed from the shape's x1).
static void rect_map_part(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr, int32_t y,
                          int32_t x1, int32_t x2, const lv_color_t *map, lv_opa_t opa) {
    int32_t len = x2 - x1 + 1;
    uint8_t *cov = lv_draw_sw_scratch(2, (size_t)len);
    lv_draw_sw_rrect_row(rr, y, x1, len, cov);
    lv_draw_sw_blend_row(dest, x1, y, len, map + (x1 - rr->area.x1), cov, opa);
}

static void rect_map_row(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr, int32_t y,
                         const lv_color_t *map, lv_opa_t opa) {
    int32_t fx1, fx2, ax1, ax2;
    lv_draw_sw_rrect_spans(rr, y, &fx1, &fx2, &ax1, &ax2);
    if (ax1 > ax2) return;
    if (fx1 > fx2) {
        rect_map_part(dest, rr, y, ax1, ax2, map, opa);
        return;
    }
    lv_draw_sw_blend_row(dest, fx1, y, fx2 - fx1 + 1, map + (fx1 - rr->area.x1), NULL, opa);
    if (ax1 < fx1) rect_map_part(dest, rr, y, ax1, fx1 - 1, map, opa);
    if (fx2 < ax2) rect_map_part(dest, rr, y, fx2 + 1, ax2, map, opa);
}

static void rect_draw_bg(const lv_draw_sw_dest_t *dest, const lv_draw_rect_dsc_t *dsc,
                         const lv_area_t *coords) {
    if (dsc->bg_opa <= LV_OPA_MIN) return;
    lv_area_t bg = *coords;
    // Under a covering border of more than 1 px the background steps back by one pixel, so its
    // anti-aliased corners do not show around the border's.
    if (dsc->border_width > 1 && dsc->border_opa >= LV_OPA_MAX && dsc->radius != 0) {
        if (dsc->border_side & LV_BORDER_SIDE_TOP) bg.y1++;
        if (dsc->border_side & LV_BORDER_SIDE_BOTTOM) bg.y2--;
        if (dsc->border_side & LV_BORDER_SIDE_LEFT) bg.x1++;
        if (dsc->border_side & LV_BORDER_SIDE_RIGHT) bg.x2--;
    }
    if (bg.x1 > bg.x2 || bg.y1 > bg.y2) return;
    lv_draw_sw_rrect_t rr;
    lv_draw_sw_rrect_init(&rr, &bg, dsc->radius);

    const lv_grad_dsc_t *grad = &dsc->bg_grad;
    lv_grad_dir_t dir = grad->dir;
    if (grad->stops_count < 2 ||
        grad->stops[0].color.full == grad->stops[grad->stops_count - 1].color.full)
        dir = LV_GRAD_DIR_NONE;
    if (dir == LV_GRAD_DIR_NONE) {
        lv_color_t color = grad->dir == LV_GRAD_DIR_NONE ? dsc->bg_color : grad->stops[0].color;
        lv_draw_sw_fill_rrect(dest, &rr, color, dsc->bg_opa);
        return;
    }
    int32_t y1 = std::max<int32_t>(bg.y1, dest->clip.y1);
    int32_t y2 = std::min<int32_t>(bg.y2, dest->clip.y2);
    if (dir == LV_GRAD_DIR_VER) {
        int32_t range = lv_area_get_height(&bg);
        for (int32_t y = y1; y <= y2; y++)
            lv_draw_sw_fill_rrect_row(dest, &rr, y, rect_grad_color(grad, range, y - bg.y1),
                                      dsc->bg_opa);
        return;
    }
    int32_t range = lv_area_get_width(&bg);
    std::vector<lv_color_t> map((size_t)range);
    for (int32_t i = 0; i < range; i++) map[(size_t)i] = rect_grad_color(grad, range, i);
    for (int32_t y = y1; y <= y2; y++) rect_map_row(dest, &rr, y, map.data(), dsc->bg_opa);
}

static void rect_draw_border(const lv_draw_sw_dest_t *dest, const lv_draw_rect_dsc_t *dsc,
                             const lv_area_t *coords) {
    if (dsc->border_side == LV_BORDER_SIDE_NONE || dsc->border_opa <= LV_OPA_MIN ||
        dsc->border_width <= 0 || dsc->border_post)
        return;
    lv_draw_sw_rrect_t outer, inner;
    lv_draw_sw_rrect_init(&outer, coords, dsc->radius);
    int32_t bw = dsc->border_width;
    // A side without border pushes the hole beyond the shape (and its corner) on that side.
    int32_t away = bw + outer.r;
    lv_area_t hole = *coords;
    hole.x1 = (lv_coord_t)(hole.x1 + ((dsc->border_side & LV_BORDER_SIDE_LEFT) ? bw : -away));
    hole.x2 = (lv_coord_t)(hole.x2 - ((dsc->border_side & LV_BORDER_SIDE_RIGHT) ? bw : -away));
    hole.y1 = (lv_coord_t)(hole.y1 + ((dsc->border_side & LV_BORDER_SIDE_TOP) ? bw : -away));
    hole.y2 = (lv_coord_t)(hole.y2 - ((dsc->border_side & LV_BORDER_SIDE_BOTTOM) ? bw : -away));
    lv_draw_sw_rrect_init(&inner, &hole, std::max<int32_t>(outer.r - bw, 0));
    lv_draw_sw_fill_ring(dest, &outer, &inner, dsc->border_color, dsc->border_opa);
}

static void rect_draw_outline(const lv_draw_sw_dest_t *dest, const lv_draw_rect_dsc_t *dsc,
                              const lv_area_t *coords) {
    if (dsc->outline_opa <= LV_OPA_MIN || dsc->outline_width <= 0) return;
    // The outline starts one pixel closer than outline_pad, so that with pad 0 it overlaps the
    // edge instead of leaving the background's anti-aliased rim visible.
    lv_coord_t pad = (lv_coord_t)(dsc->outline_pad - 1);
    lv_area_t hole = *coords;
    lv_area_increase(&hole, pad, pad);
    lv_area_t shape = hole;
    lv_area_increase(&shape, dsc->outline_width, dsc->outline_width);
    lv_draw_sw_rrect_t outer, inner;
    lv_draw_sw_rrect_init(&inner, &hole, dsc->radius);
    lv_draw_sw_rrect_init(&outer, &shape, inner.r + dsc->outline_width);
    lv_draw_sw_fill_ring(dest, &outer, &inner, dsc->outline_color, dsc->outline_opa);
}

// Everything the rectangle may touch: the shape, its outline and its shadow.
static lv_area_t rect_extent(const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords) {
    lv_area_t ext = *coords;
    if (dsc->outline_width > 0) {
        lv_coord_t o = (lv_coord_t)std::max(0, dsc->outline_pad + dsc->outline_width);
        lv_area_increase(&ext, o, o);
    }
    if (dsc->shadow_width > 0) {
        lv_area_t sh;
        lv_draw_sw_shadow_area(dsc, coords, &sh);
        _lv_area_join(&ext, &ext, &sh);
    }
    return ext;
}

// Only a flat background: no corners to round (or no room for them), nothing else to draw.
static bool rect_is_plain(const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords) {
    bool square =
        dsc->radius == 0 || lv_area_get_width(coords) < 2 || lv_area_get_height(coords) < 2;
    return square && dsc->bg_grad.dir == LV_GRAD_DIR_NONE &&
           (dsc->border_width <= 0 || dsc->border_opa <= LV_OPA_MIN ||
            dsc->border_side == LV_BORDER_SIDE_NONE) &&
           (dsc->outline_width <= 0 || dsc->outline_opa <= LV_OPA_MIN) &&
           (dsc->shadow_width <= 0 || dsc->shadow_opa <= LV_OPA_MIN);
}

void lv_draw_rect(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords) {
    if (lv_area_get_width(coords) < 1 || lv_area_get_height(coords) < 1) return;
    lv_draw_sw_dest_t dest;
    if (rect_is_plain(dsc, coords)) {
        // The painters' many single pixels and thin lines come this way.
        if (dsc->bg_opa > LV_OPA_MIN && lv_draw_sw_dest_init(&dest, draw_ctx, coords))
            lv_draw_sw_fill(&dest, coords, dsc->bg_color, dsc->bg_opa);
        return;
    }
    lv_area_t ext = rect_extent(dsc, coords);
    if (!lv_draw_sw_dest_init(&dest, draw_ctx, &ext)) return;
    lv_draw_sw_shadow(&dest, dsc, coords);
    rect_draw_bg(&dest, dsc, coords);
    rect_draw_border(&dest, dsc, coords);
    rect_draw_outline(&dest, dsc, coords);
}
