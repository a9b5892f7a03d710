// Arcs: a ring sector of the arc's width inside the radius, angles clockwise from 3 o'clock.
// The circle's centre is the corner between pixels, so an arc of radius r spans 2 r pixels.
// Cairo renders each arc shape once; the coverage is kept for the next strips and the next
// arcs of the same shape.
#include "lv_draw_arc.h"
#include "lv_draw_sw_cairo.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <list>

#define ARC_CACHE_ENTRIES 16
#define ARC_CACHE_MAX_SIDE 512 // larger arcs are rendered for the part drawn only

typedef struct {
    double cx, cy, r, width;
    double start, end; // radians
    bool rounded;
} arc_shape_t;

void lv_draw_arc_dsc_init(lv_draw_arc_dsc_t *dsc) {
    memset(dsc, 0, sizeof(*dsc));
    dsc->width = 1;
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
}

// The arc from *start to *end degrees, end > start: ends 360 apart or more make a full circle, an
// end before the start goes on through 360.
static void arc_span(uint16_t start_angle, uint16_t end_angle, int32_t *start, int32_t *end) {
    int32_t diff = (int32_t)end_angle - (int32_t)start_angle;
    *start = start_angle % 360;
    *end = end_angle % 360;
    if (diff >= 360 || diff == -360)
        *end = *start + 360;
    else if (*end <= *start)
        *end += 360;
}

// The ring sector as one filled outline (cheaper than a stroke), with discs for rounded ends.
static void arc_path(cairo_t *cr, const void *shape) {
    const arc_shape_t *arc = (const arc_shape_t *)shape;
    double inner = arc->r - arc->width;
    cairo_set_tolerance(cr, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, arc->cx, arc->cy, arc->r, arc->start, arc->end);
    if (inner > 0)
        cairo_arc_negative(cr, arc->cx, arc->cy, inner, arc->end, arc->start);
    else
        cairo_line_to(cr, arc->cx, arc->cy);
    cairo_close_path(cr);
    if (arc->rounded) {
        double mid = arc->r - arc->width / 2, half = arc->width / 2;
        for (double angle : {arc->start, arc->end}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, arc->cx + mid * cos(angle), arc->cy + mid * sin(angle), half, 0,
                      2 * M_PI);
        }
    }
    cairo_fill(cr);
}

// An arc's coverage over its box, relative to the centre.
typedef struct {
    uint16_t radius, width, start, end;
    bool rounded;
    lv_area_t box;
    std::vector<uint8_t> cov;
} arc_mask_t;

static std::list<arc_mask_t> arc_cache; // most recently used first

static const arc_mask_t *arc_mask_get(const arc_shape_t *shape, uint16_t start, uint16_t end) {
    uint16_t radius = (uint16_t)shape->r, width = (uint16_t)shape->width;
    for (auto it = arc_cache.begin(); it != arc_cache.end(); ++it) {
        if (it->radius != radius || it->width != width || it->start != start || it->end != end ||
            it->rounded != shape->rounded)
            continue;
        arc_cache.splice(arc_cache.begin(), arc_cache, it);
        return &arc_cache.front();
    }
    arc_mask_t m = {radius, width, start, end, shape->rounded, {}, {}};
    lv_draw_arc_get_area(0, 0, radius, start, end, width, shape->rounded, &m.box);
    lv_area_t circle = {(lv_coord_t)-radius, (lv_coord_t)-radius, (lv_coord_t)(radius - 1),
                        (lv_coord_t)(radius - 1)};
    if (!_lv_area_intersect(&m.box, &m.box, &circle)) return NULL;
    arc_shape_t at_origin = *shape;
    at_origin.cx = 0;
    at_origin.cy = 0;
    if (!lv_draw_sw_cairo_render(&m.box, arc_path, &at_origin, &m.cov)) return NULL;
    if (arc_cache.size() >= ARC_CACHE_ENTRIES) arc_cache.pop_back();
    arc_cache.push_front(std::move(m));
    return &arc_cache.front();
}

void lv_draw_arc(lv_draw_ctx_t *draw_ctx, const lv_draw_arc_dsc_t *dsc, const lv_point_t *center,
                 uint16_t radius, uint16_t start_angle, uint16_t end_angle) {
    if (dsc->opa <= LV_OPA_MIN || dsc->width == 0 || radius == 0 || start_angle == end_angle)
        return;
    int32_t width = std::min<int32_t>(dsc->width, radius);
    lv_area_t area = {(lv_coord_t)(center->x - radius), (lv_coord_t)(center->y - radius),
                      (lv_coord_t)(center->x + radius - 1), (lv_coord_t)(center->y + radius - 1)};
    lv_draw_sw_dest_t dest;
    if (!lv_draw_sw_dest_init(&dest, draw_ctx, &area)) return;

    int32_t start, end;
    arc_span(start_angle, end_angle, &start, &end);
    arc_shape_t arc;
    arc.cx = center->x;
    arc.cy = center->y;
    arc.r = radius;
    arc.width = width;
    arc.start = start * M_PI / 180.0;
    arc.end = end * M_PI / 180.0;
    arc.rounded = dsc->rounded && end - start < 360;
    if (radius > ARC_CACHE_MAX_SIDE / 2) {
        lv_draw_sw_cairo_blend(&dest, &area, dsc->color, dsc->opa, arc_path, &arc);
        return;
    }
    const arc_mask_t *m = arc_mask_get(&arc, (uint16_t)start, (uint16_t)end);
    if (m == NULL) return;
    lv_area_t box = m->box;
    lv_area_move(&box, center->x, center->y);
    lv_draw_sw_fill_cov_area(&dest, &box, m->cov.data(), lv_area_get_width(&box), dsc->color,
                             dsc->opa);
}

void lv_draw_arc_get_area(lv_coord_t x, lv_coord_t y, uint16_t radius, uint16_t start_angle,
                          uint16_t end_angle, lv_coord_t w, bool rounded, lv_area_t *area) {
    int32_t start, end;
    arc_span(start_angle, end_angle, &start, &end);
    // The box of both ends on the outer and inner circle, and of every axis the arc crosses.
    double ro = radius, ri = std::max(0, (int32_t)radius - w);
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    auto take = [&](double deg, double r) {
        double px = x + r * cos(deg * M_PI / 180.0), py = y + r * sin(deg * M_PI / 180.0);
        x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
    };
    take(start, ro), take(start, ri), take(end, ro), take(end, ri);
    for (int32_t a = (start / 90 + 1) * 90; a < end; a += 90) take(a, ro);
    // Rounded ends reach half the width beyond the end points.
    double ext = rounded ? w / 2.0 + 1 : 1;
    area->x1 = (lv_coord_t)floor(x1 - ext);
    area->y1 = (lv_coord_t)floor(y1 - ext);
    area->x2 = (lv_coord_t)ceil(x2 + ext);
    area->y2 = (lv_coord_t)ceil(y2 + ext);
}
