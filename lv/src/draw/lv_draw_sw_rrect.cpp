// Coverage of rounded rectangles: Cairo renders each corner radius once, rows are built from it.
#include "lv_draw_sw.h"

#include <cairo.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

// Corners beyond this many bytes in total are rendered for the call that needs them only.
#define CORNER_CACHE_BYTES (4u << 20)

static std::unordered_map<int32_t, std::unique_ptr<lv_draw_sw_corner_t>> corner_cache;
static size_t corner_cache_bytes;
// The cached corners of the small radii the widgets use, found without hashing.
#define CORNER_DIRECT 64
static const lv_draw_sw_corner_t *corner_direct[CORNER_DIRECT];

// Coverage of the r x r square at the top left of a circle of radius r centred on its corner,
// and the spans of its rows.
static void corner_render(int32_t r, lv_draw_sw_corner_t *out) {
    out->cov.resize((size_t)r * (size_t)r);
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, r, r);
    cairo_t *cr = cairo_create(s);
    cairo_arc(cr, r, r, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const uint8_t *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int32_t y = 0; y < r; y++)
        memcpy(&out->cov[(size_t)(y * r)], data + y * stride, (size_t)r);
    cairo_surface_destroy(s);

    out->cov_rev.resize(out->cov.size());
    for (int32_t y = 0; y < r; y++)
        for (int32_t x = 0; x < r; x++)
            out->cov_rev[(size_t)(y * r + x)] = out->cov[(size_t)(y * r + r - 1 - x)];
    out->first_any.resize((size_t)r);
    out->first_full.resize((size_t)r);
    for (int32_t y = 0; y < r; y++) {
        const uint8_t *row = &out->cov[(size_t)(y * r)];
        int32_t any = 0;
        while (any < r && row[any] == 0) any++;
        int32_t full = any;
        while (full < r && row[full] != 255) full++;
        out->first_any[(size_t)y] = (int16_t)any;
        out->first_full[(size_t)y] = (int16_t)full;
    }
}

void lv_draw_sw_rrect_init(lv_draw_sw_rrect_t *rr, const lv_area_t *area, int32_t radius) {
    rr->area = *area;
    int32_t short_side = std::min(lv_area_get_width(area), lv_area_get_height(area));
    rr->r = std::clamp<int32_t>(radius, 0, std::max(short_side, 0) / 2);
    rr->corner = NULL;
    rr->own.reset();
    if (rr->r == 0) return;

    if (rr->r < CORNER_DIRECT && corner_direct[rr->r] != NULL) {
        rr->corner = corner_direct[rr->r];
        return;
    }
    auto it = corner_cache.find(rr->r);
    if (it != corner_cache.end()) {
        rr->corner = it->second.get();
        return;
    }
    auto corner = std::make_unique<lv_draw_sw_corner_t>();
    corner_render(rr->r, corner.get());
    rr->corner = corner.get();
    size_t bytes = (size_t)rr->r * (size_t)rr->r;
    if (corner_cache_bytes + bytes > CORNER_CACHE_BYTES) {
        rr->own = std::move(corner);
        return;
    }
    corner_cache_bytes += bytes;
    if (rr->r < CORNER_DIRECT) corner_direct[rr->r] = corner.get();
    corner_cache.emplace(rr->r, std::move(corner));
}

// The corner row that row y uses, or -1 between the corners.
static int32_t rrect_corner_row(const lv_draw_sw_rrect_t *rr, int32_t y) {
    if (rr->r == 0) return -1;
    if (y < rr->area.y1 + rr->r) return y - rr->area.y1;
    if (y > rr->area.y2 - rr->r) return rr->area.y2 - y;
    return -1;
}

// The last row of the straight band (between the corners) that holds row y, or -1 when row y
// is outside the shape or in a corner.
static int32_t rrect_straight_end(const lv_draw_sw_rrect_t *rr, int32_t y) {
    if (y < rr->area.y1 || y > rr->area.y2 || rrect_corner_row(rr, y) >= 0) return -1;
    return rr->area.y2 - rr->r;
}

void lv_draw_sw_rrect_row(const lv_draw_sw_rrect_t *rr, int32_t y, int32_t x1, int32_t len,
                          uint8_t *cov) {
    const lv_area_t *a = &rr->area;
    if (y < a->y1 || y > a->y2) {
        memset(cov, 0, (size_t)len);
        return;
    }
    int32_t k = rrect_corner_row(rr, y);
    const uint8_t *crow = k >= 0 ? &rr->corner->cov[(size_t)(k * rr->r)] : NULL;
    int32_t inner_x1 = crow != NULL ? a->x1 + rr->r : a->x1;
    int32_t inner_x2 = crow != NULL ? a->x2 - rr->r : a->x2;
    for (int32_t i = 0; i < len; i++) {
        int32_t x = x1 + i;
        if (x < a->x1 || x > a->x2)
            cov[i] = 0;
        else if (x < inner_x1)
            cov[i] = crow[x - a->x1];
        else if (x > inner_x2)
            cov[i] = crow[a->x2 - x];
        else
            cov[i] = 255;
    }
}

void lv_draw_sw_rrect_spans(const lv_draw_sw_rrect_t *rr, int32_t y, int32_t *full_x1,
                            int32_t *full_x2, int32_t *any_x1, int32_t *any_x2) {
    const lv_area_t *a = &rr->area;
    if (y < a->y1 || y > a->y2) {
        *full_x1 = *any_x1 = 1;
        *full_x2 = *any_x2 = 0;
        return;
    }
    int32_t k = rrect_corner_row(rr, y);
    int32_t first_any = k >= 0 ? rr->corner->first_any[(size_t)k] : 0;
    int32_t first_full = k >= 0 ? rr->corner->first_full[(size_t)k] : 0;
    *any_x1 = a->x1 + first_any;
    *any_x2 = a->x2 - first_any;
    *full_x1 = a->x1 + first_full;
    *full_x2 = a->x2 - first_full;
}

// Plain spans that repeat over consecutive rows, filled as rectangles when they change.
typedef struct {
    const lv_draw_sw_dest_t *dest;
    lv_color_t color;
    lv_opa_t opa;
    int32_t n; // spans pending
    int32_t x1[2], x2[2];
    int32_t y1, y2;
} span_run_t;

static void run_flush(span_run_t *run) {
    for (int32_t i = 0; i < run->n; i++) {
        lv_area_t a = {(lv_coord_t)run->x1[i], (lv_coord_t)run->y1, (lv_coord_t)run->x2[i],
                       (lv_coord_t)run->y2};
        lv_draw_sw_fill(run->dest, &a, run->color, run->opa);
    }
    run->n = 0;
}

// Adds rows y1..y2, each with the same n spans (empty ones are left out).
static void run_add(span_run_t *run, int32_t y1, int32_t y2, int32_t n, const int32_t *x1,
                    const int32_t *x2) {
    int32_t m = 0, nx1[2], nx2[2];
    for (int32_t i = 0; i < n; i++)
        if (x1[i] <= x2[i]) nx1[m] = x1[i], nx2[m] = x2[i], m++;
    bool same = run->n == m && run->y2 == y1 - 1;
    for (int32_t i = 0; same && i < m; i++) same = run->x1[i] == nx1[i] && run->x2[i] == nx2[i];
    if (same && m > 0) {
        run->y2 = y2;
        return;
    }
    run_flush(run);
    for (int32_t i = 0; i < m; i++) run->x1[i] = nx1[i], run->x2[i] = nx2[i];
    run->n = m;
    run->y1 = y1;
    run->y2 = y2;
}

int32_t lv_draw_sw_rrect_band_end(const lv_draw_sw_rrect_t *rr, int32_t y) {
    if (y < rr->area.y1) return rr->area.y1 - 1;
    if (y > rr->area.y2) return INT32_MAX;
    return std::max(y, rrect_straight_end(rr, y));
}

void lv_draw_sw_fill_rrect_row(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr,
                               int32_t y, lv_color_t color, lv_opa_t opa) {
    const lv_area_t *a = &rr->area;
    if (y < a->y1 || y > a->y2) return;
    int32_t k = rrect_corner_row(rr, y);
    if (k < 0) {
        lv_area_t row = {a->x1, (lv_coord_t)y, a->x2, (lv_coord_t)y};
        lv_draw_sw_fill(dest, &row, color, opa);
        return;
    }
    // The partly covered pixels at each end blend through the corner's coverage row (read
    // backwards on the right), the fully covered ones between them are filled.
    const lv_draw_sw_corner_t *c = rr->corner;
    int32_t r = rr->r;
    int32_t any = c->first_any[(size_t)k];
    int32_t full = c->first_full[(size_t)k];
    const uint8_t *left = c->cov.data() + (size_t)(k * r + any);
    const uint8_t *right = c->cov_rev.data() + (size_t)(k * r + r - full);
    lv_draw_sw_fill_cov(dest, a->x1 + any, y, full - any, left, color, opa);
    lv_area_t middle = {(lv_coord_t)(a->x1 + full), (lv_coord_t)y, (lv_coord_t)(a->x2 - full),
                        (lv_coord_t)y};
    if (middle.x1 <= middle.x2) lv_draw_sw_fill(dest, &middle, color, opa);
    lv_draw_sw_fill_cov(dest, a->x2 - full + 1, y, full - any, right, color, opa);
}

void lv_draw_sw_fill_rrect(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *rr,
                           lv_color_t color, lv_opa_t opa) {
    if (rr->r == 0) {
        lv_draw_sw_fill(dest, &rr->area, color, opa);
        return;
    }
    int32_t y1 = std::max<int32_t>(rr->area.y1, dest->clip.y1);
    int32_t y2 = std::min<int32_t>(rr->area.y2, dest->clip.y2);
    span_run_t run = {dest, color, opa, 0, {}, {}, 0, 0};
    for (int32_t y = y1; y <= y2; y++) {
        int32_t fx1, fx2, ax1, ax2;
        lv_draw_sw_rrect_spans(rr, y, &fx1, &fx2, &ax1, &ax2);
        if (fx1 == ax1 && fx2 == ax2) {
            int32_t end = std::min(lv_draw_sw_rrect_band_end(rr, y), y2);
            run_add(&run, y, end, 1, &fx1, &fx2);
            y = end;
            continue;
        }
        run_flush(&run);
        lv_draw_sw_fill_rrect_row(dest, rr, y, color, opa);
    }
    run_flush(&run);
}

// Blends row y of outer minus inner between x1 and x2.
static void ring_part(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *outer,
                      const lv_draw_sw_rrect_t *inner, int32_t y, int32_t x1, int32_t x2,
                      lv_color_t color, lv_opa_t opa) {
    x1 = std::max<int32_t>(x1, dest->clip.x1);
    x2 = std::min<int32_t>(x2, dest->clip.x2);
    if (x1 > x2) return;
    int32_t len = x2 - x1 + 1;
    uint8_t *cov = lv_draw_sw_scratch(0, (size_t)len);
    uint8_t *hole = lv_draw_sw_scratch(1, (size_t)len);
    lv_draw_sw_rrect_row(outer, y, x1, len, cov);
    lv_draw_sw_rrect_row(inner, y, x1, len, hole);
    for (int32_t i = 0; i < len; i++) cov[i] = lv_draw_sw_mul(cov[i], 255u - hole[i]);
    lv_draw_sw_fill_cov(dest, x1, y, len, cov, color, opa);
}

// Row y of the ring where either edge is curved.
static void ring_row(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *outer,
                     const lv_draw_sw_rrect_t *inner, int32_t y, lv_color_t color, lv_opa_t opa) {
    int32_t ofx1, ofx2, oax1, oax2, ifx1, ifx2, iax1, iax2;
    lv_draw_sw_rrect_spans(outer, y, &ofx1, &ofx2, &oax1, &oax2);
    lv_draw_sw_rrect_spans(inner, y, &ifx1, &ifx2, &iax1, &iax2);
    if (iax1 > iax2 || iax1 > oax2 || iax2 < oax1) {
        lv_draw_sw_fill_rrect_row(dest, outer, y, color, opa);
        return;
    }
    if (ifx1 > ifx2) {
        ring_part(dest, outer, inner, y, oax1, oax2, color, opa);
        return;
    }
    // Nothing is left where the hole is full.
    if (oax1 < ifx1) ring_part(dest, outer, inner, y, oax1, std::min(oax2, ifx1 - 1), color, opa);
    if (ifx2 < oax2) ring_part(dest, outer, inner, y, std::max(oax1, ifx2 + 1), oax2, color, opa);
}

void lv_draw_sw_fill_ring(const lv_draw_sw_dest_t *dest, const lv_draw_sw_rrect_t *outer,
                          const lv_draw_sw_rrect_t *inner, lv_color_t color, lv_opa_t opa) {
    int32_t y1 = std::max<int32_t>(outer->area.y1, dest->clip.y1);
    int32_t y2 = std::min<int32_t>(outer->area.y2, dest->clip.y2);
    span_run_t run = {dest, color, opa, 0, {}, {}, 0, 0};
    for (int32_t y = y1; y <= y2; y++) {
        int32_t ofx1, ofx2, oax1, oax2, ifx1, ifx2, iax1, iax2;
        lv_draw_sw_rrect_spans(outer, y, &ofx1, &ofx2, &oax1, &oax2);
        if (oax1 > oax2) continue;
        lv_draw_sw_rrect_spans(inner, y, &ifx1, &ifx2, &iax1, &iax2);
        bool outer_straight = ofx1 == oax1 && ofx2 == oax2;
        bool misses = iax1 > iax2 || iax1 > oax2 || iax2 < oax1;
        bool inner_straight = ifx1 == iax1 && ifx2 == iax2 && ifx1 <= ifx2;
        if (!outer_straight || !(misses || inner_straight)) {
            run_flush(&run);
            ring_row(dest, outer, inner, y, color, opa);
            continue;
        }
        // Rows that repeat this one go at once: the outer shape's row where the hole misses it,
        // else plain spans beside the hole.
        int32_t end = std::min(
            {lv_draw_sw_rrect_band_end(outer, y), lv_draw_sw_rrect_band_end(inner, y), y2});
        if (misses) {
            run_add(&run, y, end, 1, &ofx1, &ofx2);
        } else {
            const int32_t x1[2] = {oax1, std::max(oax1, ifx2 + 1)};
            const int32_t x2[2] = {std::min(oax2, ifx1 - 1), oax2};
            run_add(&run, y, end, 2, x1, x2);
        }
        y = end;
    }
    run_flush(&run);
}
