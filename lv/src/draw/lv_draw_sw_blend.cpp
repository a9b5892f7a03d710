// Blending colours, coverage rows and pixel rows into the draw buffer, clipped and masked.
#include "lv_draw_mask.h"
#include "lv_draw_sw.h"

#include <string.h>
#include <wchar.h>

#include <algorithm>

// Scratch slots 0..5 belong to the draw functions, 6 to the masks and 7 to the blenders.
#define SCRATCH_SLOTS 8
#define SCRATCH_MASK 7

uint8_t *lv_draw_sw_scratch(size_t index, size_t len) {
    static std::vector<uint8_t> slots[SCRATCH_SLOTS];
    std::vector<uint8_t> &s = slots[index];
    if (s.size() < len) s.resize(len);
    return s.data();
}

bool lv_draw_sw_dest_init(lv_draw_sw_dest_t *dest, const lv_draw_ctx_t *draw_ctx,
                          const lv_area_t *area) {
    dest->buf = (lv_color_t *)draw_ctx->buf;
    dest->buf_area = *draw_ctx->buf_area;
    dest->stride = lv_area_get_width(draw_ctx->buf_area);
    dest->masked = false;
    if (dest->buf == NULL) return false;
    if (!_lv_area_intersect(&dest->clip, draw_ctx->clip_area, draw_ctx->buf_area)) return false;
    lv_area_t touched;
    if (!_lv_area_intersect(&touched, &dest->clip, area)) return false;
    dest->masked = lv_draw_mask_get_cnt() > 0 && lv_draw_mask_is_any(&touched);
    return true;
}

static inline uint16_t *dest_px(const lv_draw_sw_dest_t *dest, int32_t x, int32_t y) {
    return (uint16_t *)dest->buf + (y - dest->buf_area.y1) * dest->stride + (x - dest->buf_area.x1);
}

// Opaque runs from this many pixels on go to the C library's wide fill, which uses the widest
// stores the processor has; shorter ones are not worth the call.
#define WIDE_FILL_MIN 64
// Opaque fills at most this wide are written pixel by pixel.
#define THIN_FILL_MAX 4
static_assert(sizeof(wchar_t) == 2 * sizeof(uint16_t), "two pixels per wide character");

static inline void row_fill_opaque(uint16_t *p, size_t n, uint16_t c) {
    if (n < WIDE_FILL_MIN) {
        std::fill_n(p, n, c);
        return;
    }
    if (((uintptr_t)p & 2) != 0) {
        *p++ = c;
        n--;
    }
    wmemset(reinterpret_cast<wchar_t *>(p), static_cast<wchar_t>(c * 0x10001u), n / 2);
    if ((n & 1) != 0) p[n - 1] = c;
}

LV_DRAW_SW_WIDE static void row_fill_translucent(uint16_t *p, int32_t n, uint16_t c, lv_opa_t opa) {
    // Foreground terms are the same for every pixel; every sum fits 16 bits, which lets the
    // compiler work on many pixels at once.
    const uint16_t na = (uint16_t)(255u - opa);
    const uint16_t fr = (uint16_t)((c >> 11) * opa + 128);
    const uint16_t fg = (uint16_t)(((c >> 5) & 0x3F) * opa + 128);
    const uint16_t fb = (uint16_t)((c & 0x1F) * opa + 128);
    for (int32_t i = 0; i < n; i++) {
        uint16_t d = p[i];
        uint16_t r = (uint16_t)((uint16_t)((uint16_t)(d >> 11) * na + fr) / 255);
        uint16_t g = (uint16_t)((uint16_t)((uint16_t)((d >> 5) & 0x3F) * na + fg) / 255);
        uint16_t b = (uint16_t)((uint16_t)((uint16_t)(d & 0x1F) * na + fb) / 255);
        p[i] = (uint16_t)((r << 11) | (g << 5) | b);
    }
}

static inline void row_fill(uint16_t *p, int32_t n, uint16_t c, lv_opa_t opa) {
    if (opa >= LV_OPA_MAX)
        row_fill_opaque(p, (size_t)n, c);
    else
        row_fill_translucent(p, n, c, opa);
}

// fg over bg at a, per channel in 16 bits (every sum stays below 65536), without branches so
// that the compiler can mix many pixels at once. a = 0 gives bg and 255 gives fg exactly.
static inline uint16_t mix16(uint16_t fg, uint16_t bg, uint16_t a) {
    uint16_t na = (uint16_t)(255 - a);
    uint16_t r = (uint16_t)((uint16_t)((fg >> 11) * a + (bg >> 11) * na + 128) / 255);
    uint16_t g =
        (uint16_t)((uint16_t)(((fg >> 5) & 0x3F) * a + ((bg >> 5) & 0x3F) * na + 128) / 255);
    uint16_t b = (uint16_t)((uint16_t)((fg & 0x1F) * a + (bg & 0x1F) * na + 128) / 255);
    return (uint16_t)((r << 11) | (g << 5) | b);
}

static void row_fill_cov(uint16_t *p, int32_t n, const uint8_t *cov, uint16_t c, lv_opa_t opa) {
    if (opa >= LV_OPA_MAX) {
        for (int32_t i = 0; i < n; i++) p[i] = mix16(c, p[i], cov[i]);
        return;
    }
    for (int32_t i = 0; i < n; i++)
        p[i] = mix16(c, p[i], (uint16_t)((uint16_t)(cov[i] * opa + 128) / 255));
}

LV_DRAW_SW_WIDE static void row_blend(uint16_t *p, int32_t n, const uint16_t *src,
                                      const uint8_t *alpha, lv_opa_t opa) {
    bool cover = opa >= LV_OPA_MAX;
    if (alpha == NULL) {
        if (cover) {
            memcpy(p, src, (size_t)n * sizeof(uint16_t));
            return;
        }
        for (int32_t i = 0; i < n; i++) p[i] = mix16(src[i], p[i], opa);
        return;
    }
    if (cover) {
        for (int32_t i = 0; i < n; i++) p[i] = mix16(src[i], p[i], alpha[i]);
        return;
    }
    for (int32_t i = 0; i < n; i++)
        p[i] = mix16(src[i], p[i], (uint16_t)((uint16_t)(alpha[i] * opa + 128) / 255));
}

// Clips row y, x1 .. x1 + len - 1 to the destination; false when nothing is left. *skip is the
// number of leading pixels cut away.
static bool row_clip(const lv_draw_sw_dest_t *dest, int32_t *x1, int32_t y, int32_t *len,
                     int32_t *skip) {
    if (y < dest->clip.y1 || y > dest->clip.y2 || *len <= 0) return false;
    int32_t x2 = *x1 + *len - 1;
    int32_t cx1 = std::max<int32_t>(*x1, dest->clip.x1);
    int32_t cx2 = std::min<int32_t>(x2, dest->clip.x2);
    if (cx1 > cx2) return false;
    *skip = cx1 - *x1;
    *x1 = cx1;
    *len = cx2 - cx1 + 1;
    return true;
}

// The masks' coverage of a row (copied from cov, or full when cov is null) in the mask scratch;
// null when the masks hide the whole row. *full tells that the masks left the row untouched.
static const uint8_t *row_masked(int32_t x1, int32_t y, int32_t len, const uint8_t *cov,
                                 bool *full = NULL) {
    uint8_t *m = lv_draw_sw_scratch(SCRATCH_MASK, (size_t)len);
    if (cov != NULL)
        memcpy(m, cov, (size_t)len);
    else
        memset(m, 255, (size_t)len);
    lv_draw_mask_res_t res = lv_draw_mask_apply(m, x1, y, len);
    if (full != NULL) *full = res == LV_DRAW_MASK_RES_FULL_COVER;
    return res == LV_DRAW_MASK_RES_TRANSP ? NULL : m;
}

// Pixels x1..x2 of row y through the masks' coverage.
static void row_fill_masked(const lv_draw_sw_dest_t *dest, int32_t x1, int32_t x2, int32_t y,
                            uint16_t c, lv_opa_t opa) {
    int32_t w = x2 - x1 + 1;
    if (w <= 0) return;
    uint16_t *p = dest_px(dest, x1, y);
    bool full;
    const uint8_t *m = row_masked(x1, y, w, NULL, &full);
    if (full)
        row_fill(p, w, c, opa);
    else if (m != NULL)
        row_fill_cov(p, w, m, c, opa);
}

// Without masks: whole rows of the buffer as one run, thin upright lines pixel by pixel, other
// areas row by row.
static void area_fill(const lv_draw_sw_dest_t *dest, const lv_area_t *a, uint16_t c, lv_opa_t opa) {
    int32_t w = a->x2 - a->x1 + 1;
    int32_t h = a->y2 - a->y1 + 1;
    uint16_t *p = dest_px(dest, a->x1, a->y1);
    if (opa >= LV_OPA_MAX) {
        if (w == dest->stride) {
            row_fill_opaque(p, (size_t)w * (size_t)h, c);
            return;
        }
        // Rows this short (borders, ticks) cost more in loop set-up than in pixels.
        if (w <= THIN_FILL_MAX) {
            for (int32_t y = 0; y < h; y++, p += dest->stride) {
                p[0] = c;
                if (w > 1) p[1] = c;
                if (w > 2) p[2] = c;
                if (w > 3) p[3] = c;
            }
            return;
        }
    }
    for (int32_t y = 0; y < h; y++, p += dest->stride) row_fill(p, w, c, opa);
}

// With masks, band by band: over rows where the masks' edges stay put, what they leave whole is
// filled plainly at once and only the pixels at their edges go through the coverage.
static void area_fill_masked(const lv_draw_sw_dest_t *dest, const lv_area_t *a, uint16_t c,
                             lv_opa_t opa) {
    for (int32_t y = a->y1; y <= a->y2; y++) {
        int32_t fx1, fx2, ax1, ax2, end;
        if (!lv_draw_mask_row_spans(y, &fx1, &fx2, &ax1, &ax2, &end)) {
            row_fill_masked(dest, a->x1, a->x2, y, c, opa);
            continue;
        }
        end = std::min<int32_t>(end, a->y2);
        int32_t x1 = std::max<int32_t>(a->x1, ax1);
        int32_t x2 = std::min<int32_t>(a->x2, ax2);
        fx1 = std::max(x1, fx1);
        fx2 = std::min(x2, fx2);
        if (x1 <= x2 && fx1 <= fx2) {
            lv_area_t whole = {(lv_coord_t)fx1, (lv_coord_t)y, (lv_coord_t)fx2, (lv_coord_t)end};
            area_fill(dest, &whole, c, opa);
        }
        for (int32_t row = y; x1 <= x2 && row <= end; row++) {
            if (fx1 > fx2) {
                row_fill_masked(dest, x1, x2, row, c, opa);
                continue;
            }
            row_fill_masked(dest, x1, fx1 - 1, row, c, opa);
            row_fill_masked(dest, fx2 + 1, x2, row, c, opa);
        }
        y = end;
    }
}

void lv_draw_sw_fill(const lv_draw_sw_dest_t *dest, const lv_area_t *area, lv_color_t color,
                     lv_opa_t opa) {
    lv_area_t a;
    if (opa <= LV_OPA_MIN || !_lv_area_intersect(&a, area, &dest->clip)) return;
    if (dest->masked)
        area_fill_masked(dest, &a, color.full, opa);
    else
        area_fill(dest, &a, color.full, opa);
}

void lv_draw_sw_fill_cov(const lv_draw_sw_dest_t *dest, int32_t x1, int32_t y, int32_t len,
                         const uint8_t *cov, lv_color_t color, lv_opa_t opa) {
    int32_t skip;
    if (opa <= LV_OPA_MIN || !row_clip(dest, &x1, y, &len, &skip)) return;
    cov += skip;
    if (dest->masked) {
        cov = row_masked(x1, y, len, cov);
        if (cov == NULL) return;
    }
    row_fill_cov(dest_px(dest, x1, y), len, cov, color.full, opa);
}

void lv_draw_sw_fill_cov_area(const lv_draw_sw_dest_t *dest, const lv_area_t *area,
                              const uint8_t *cov, int32_t cov_stride, lv_color_t color,
                              lv_opa_t opa) {
    lv_area_t a;
    if (opa <= LV_OPA_MIN || !_lv_area_intersect(&a, area, &dest->clip)) return;
    int32_t len = a.x2 - a.x1 + 1;
    cov += (size_t)(a.y1 - area->y1) * (size_t)cov_stride + (size_t)(a.x1 - area->x1);
    uint16_t *p = dest_px(dest, a.x1, a.y1);
    for (int32_t y = a.y1; y <= a.y2; y++, cov += cov_stride, p += dest->stride) {
        // Uncovered ends are frequent in glyphs, arcs and thin shapes.
        int32_t first = 0, last = len - 1;
        while (first <= last && cov[first] == 0) first++;
        while (last >= first && cov[last] == 0) last--;
        if (first > last) continue;
        if (dest->masked)
            lv_draw_sw_fill_cov(dest, a.x1 + first, y, last - first + 1, cov + first, color, opa);
        else
            row_fill_cov(p + first, last - first + 1, cov + first, color.full, opa);
    }
}

void lv_draw_sw_blend_row(const lv_draw_sw_dest_t *dest, int32_t x1, int32_t y, int32_t len,
                          const lv_color_t *src, const uint8_t *alpha, lv_opa_t opa) {
    int32_t skip;
    if (opa <= LV_OPA_MIN || !row_clip(dest, &x1, y, &len, &skip)) return;
    src += skip;
    if (alpha != NULL) alpha += skip;
    if (dest->masked) {
        alpha = row_masked(x1, y, len, alpha);
        if (alpha == NULL) return;
    }
    row_blend(dest_px(dest, x1, y), len, (const uint16_t *)src, alpha, opa);
}
