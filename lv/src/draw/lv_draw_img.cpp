// Images: decoded through the cache, blended row by row with opacity and recolour, zoomed about
// the pivot with nearest or bilinear sampling.
#include "lv_draw_img.h"
#include "lv_draw_label.h"
#include "lv_draw_rect.h"
#include "lv_draw_sw.h"
#include "lv_img_cache.h"

#include <string.h>

#include <algorithm>
#include <vector>

// The layouts drawn from decoded data.
enum img_layout_t { IMG_TRUE_COLOR, IMG_TRUE_COLOR_ALPHA, IMG_CHROMA_KEYED, IMG_ALPHA_8BIT };

// A decoded image as the blender reads it.
typedef struct {
    img_layout_t layout;
    int32_t w, h;
    const uint8_t *data;
    lv_color_t color; // the colour of alpha-only images
} img_view_t;

#define IMG_CHROMA_KEY 0x07E0 // pure green, as LVGL's default chroma key

void lv_draw_img_dsc_init(lv_draw_img_dsc_t *dsc) {
    memset(dsc, 0, sizeof(*dsc));
    dsc->recolor = lv_color_black();
    dsc->opa = LV_OPA_COVER;
    dsc->zoom = LV_IMG_ZOOM_NONE;
    dsc->antialias = 1;
}

static uint32_t img_px_size(img_layout_t layout) {
    switch (layout) {
    case IMG_TRUE_COLOR_ALPHA: return LV_IMG_PX_SIZE_ALPHA_BYTE;
    case IMG_ALPHA_8BIT: return 1;
    default: return sizeof(lv_color_t);
    }
}

// How decoded data of a format is laid out; false for formats that are not drawn. Data read line
// by line comes with alpha for every format that has it.
static bool img_layout_of(lv_img_cf_t cf, bool lines, img_layout_t *layout) {
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR:
    case LV_IMG_CF_RAW: *layout = IMG_TRUE_COLOR; return true;
    case LV_IMG_CF_TRUE_COLOR_ALPHA:
    case LV_IMG_CF_RAW_ALPHA: *layout = IMG_TRUE_COLOR_ALPHA; return true;
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
    case LV_IMG_CF_RAW_CHROMA_KEYED: *layout = IMG_CHROMA_KEYED; return true;
    case LV_IMG_CF_ALPHA_8BIT: *layout = lines ? IMG_TRUE_COLOR_ALPHA : IMG_ALPHA_8BIT; return true;
    default:
        if (!lines || cf == LV_IMG_CF_UNKNOWN) return false;
        *layout = IMG_TRUE_COLOR_ALPHA; // indexed and alpha formats read as colour with alpha
        return true;
    }
}

// The colour and alpha of source pixel (x, y), which lies inside the image.
static inline void img_px(const img_view_t *v, int32_t x, int32_t y, uint16_t *c, uint8_t *a) {
    const uint8_t *p = v->data + ((size_t)y * v->w + x) * img_px_size(v->layout);
    switch (v->layout) {
    case IMG_TRUE_COLOR:
        *c = (uint16_t)(p[0] | (p[1] << 8));
        *a = 255;
        break;
    case IMG_CHROMA_KEYED:
        *c = (uint16_t)(p[0] | (p[1] << 8));
        *a = *c == IMG_CHROMA_KEY ? 0 : 255;
        break;
    case IMG_TRUE_COLOR_ALPHA:
        *c = (uint16_t)(p[0] | (p[1] << 8));
        *a = p[2];
        break;
    case IMG_ALPHA_8BIT:
        *c = v->color.full;
        *a = p[0];
        break;
    }
}

// Source pixels x1.. of row y (len of them) as colours and alpha values, one loop per layout.
LV_DRAW_SW_WIDE static void img_row_plain(const img_view_t *v, int32_t x1, int32_t y, int32_t len,
                                          uint16_t *c, uint8_t *a) {
    if (len <= 0) return;
    const uint8_t *p = v->data + ((size_t)y * v->w + x1) * img_px_size(v->layout);
    switch (v->layout) {
    case IMG_TRUE_COLOR:
        for (int32_t i = 0; i < len; i++) c[i] = (uint16_t)(p[2 * i] | (p[2 * i + 1] << 8));
        memset(a, 255, (size_t)len);
        break;
    case IMG_CHROMA_KEYED:
        for (int32_t i = 0; i < len; i++) {
            c[i] = (uint16_t)(p[2 * i] | (p[2 * i + 1] << 8));
            a[i] = c[i] == IMG_CHROMA_KEY ? 0 : 255;
        }
        break;
    case IMG_TRUE_COLOR_ALPHA:
        for (int32_t i = 0; i < len; i++) {
            c[i] = (uint16_t)(p[3 * i] | (p[3 * i + 1] << 8));
            a[i] = p[3 * i + 2];
        }
        break;
    case IMG_ALPHA_8BIT:
        for (int32_t i = 0; i < len; i++) c[i] = v->color.full;
        memcpy(a, p, (size_t)len);
        break;
    }
}

// Bilinear sample at (fx, fy) in 1/256 pixel units of pixel centres; outside is transparent.
static void img_sample_bilinear(const img_view_t *v, int32_t fx, int32_t fy, uint16_t *c,
                                uint8_t *a) {
    int32_t x0 = fx >> 8, y0 = fy >> 8;
    uint32_t tx = (uint32_t)(fx & 0xFF), ty = (uint32_t)(fy & 0xFF);
    const uint32_t wts[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};
    uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
    for (int k = 0; k < 4; k++) {
        int32_t x = x0 + (k & 1), y = y0 + (k >> 1);
        if (wts[k] == 0 || x < 0 || y < 0 || x >= v->w || y >= v->h) continue;
        uint16_t pc = 0;
        uint8_t pa = 0;
        img_px(v, x, y, &pc, &pa);
        uint64_t wa = (uint64_t)wts[k] * pa;
        sa += wa;
        sr += wa * (pc >> 11);
        sg += wa * ((pc >> 5) & 0x3F);
        sb += wa * (pc & 0x1F);
    }
    if (sa == 0) {
        *c = 0;
        *a = 0;
        return;
    }
    uint32_t r = (uint32_t)((sr + sa / 2) / sa), g = (uint32_t)((sg + sa / 2) / sa),
             b = (uint32_t)((sb + sa / 2) / sa);
    *c = (uint16_t)((r << 11) | (g << 5) | b);
    *a = (uint8_t)((sa + 32768) >> 16);
}

// The zoomed image's area about the pivot (absolute coordinates).
static lv_area_t img_zoomed_area(const lv_area_t *coords, const lv_point_t *pivot, uint16_t zoom) {
    int32_t px = coords->x1 + pivot->x, py = coords->y1 + pivot->y;
    auto lo = [zoom](int32_t p, int32_t e) {
        int64_t v = (int64_t)(e - p) * zoom;
        return p + (int32_t)(v >= 0 ? v / 256 : -((-v + 255) / 256));
    };
    auto hi = [zoom](int32_t p, int32_t e) {
        int64_t v = (int64_t)(e - p) * zoom;
        return p + (int32_t)(v >= 0 ? (v + 255) / 256 : -(-v / 256)) - 1;
    };
    lv_area_t a;
    a.x1 = (lv_coord_t)lo(px, coords->x1);
    a.y1 = (lv_coord_t)lo(py, coords->y1);
    a.x2 = (lv_coord_t)hi(px, coords->x2 + 1);
    a.y2 = (lv_coord_t)hi(py, coords->y2 + 1);
    return a;
}

// Source position of the centre of destination pixel d, in 1/65536 pixels from the image's edge:
// the pivot p stays put and distances shrink by the zoom.
static int64_t img_src_pos(int32_t d, int32_t p, int32_t edge, uint16_t zoom) {
    return (int64_t)(p - edge) * 65536 + ((int64_t)(2 * (d - p) + 1) * 65536 * 128) / zoom;
}

static void img_blend(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc, const lv_area_t *area,
                      const img_view_t *v) {
    uint16_t zoom = dsc->zoom;
    if (zoom == 0) return;
    // The image's own pixels, however large the area given for it.
    lv_area_t own = {area->x1, area->y1, (lv_coord_t)(area->x1 + v->w - 1),
                     (lv_coord_t)(area->y1 + v->h - 1)};
    if (!_lv_area_intersect(&own, &own, area)) return;
    const lv_area_t *coords = &own;
    lv_area_t img_area =
        zoom == LV_IMG_ZOOM_NONE ? *coords : img_zoomed_area(coords, &dsc->pivot, zoom);
    lv_draw_sw_dest_t dest;
    if (!lv_draw_sw_dest_init(&dest, draw_ctx, &img_area)) return;
    lv_area_t draw;
    if (!_lv_area_intersect(&draw, &img_area, &dest.clip)) return;

    int32_t len = draw.x2 - draw.x1 + 1;
    uint16_t *colors = (uint16_t *)lv_draw_sw_scratch(0, (size_t)len * sizeof(uint16_t));
    uint8_t *alpha = lv_draw_sw_scratch(1, (size_t)len);
    bool recolor = dsc->recolor_opa > LV_OPA_MIN;
    bool opaque = v->layout == IMG_TRUE_COLOR;
    // Rows of true colour are read in place when their pixels are aligned.
    bool direct = opaque && !recolor && ((uintptr_t)v->data & 1) == 0;
    int32_t px = coords->x1 + dsc->pivot.x, py = coords->y1 + dsc->pivot.y;
    int64_t sx0 = img_src_pos(draw.x1, px, coords->x1, zoom);
    int64_t sx_step = ((int64_t)65536 * 256) / zoom;

    for (int32_t y = draw.y1; y <= draw.y2; y++) {
        if (zoom == LV_IMG_ZOOM_NONE) {
            int32_t sy = y - coords->y1, sx = draw.x1 - coords->x1;
            if (direct) {
                const lv_color_t *row = (const lv_color_t *)(v->data) + (size_t)sy * v->w + sx;
                lv_draw_sw_blend_row(&dest, draw.x1, y, len, row, NULL, dsc->opa);
                continue;
            }
            img_row_plain(v, sx, sy, len, colors, alpha);
        } else {
            int64_t sy = img_src_pos(y, py, coords->y1, zoom);
            int64_t sx = sx0;
            for (int32_t i = 0; i < len; i++, sx += sx_step) {
                if (dsc->antialias) {
                    img_sample_bilinear(v, (int32_t)((sx - 32768) >> 8),
                                        (int32_t)((sy - 32768) >> 8), &colors[i], &alpha[i]);
                    continue;
                }
                int32_t ix = (int32_t)(sx >> 16), iy = (int32_t)(sy >> 16);
                if (sx < 0 || sy < 0 || ix >= v->w || iy >= v->h) {
                    alpha[i] = 0;
                    continue;
                }
                img_px(v, ix, iy, &colors[i], &alpha[i]);
            }
        }
        if (recolor)
            for (int32_t i = 0; i < len; i++)
                colors[i] = lv_draw_sw_mix(dsc->recolor.full, colors[i], dsc->recolor_opa);
        lv_draw_sw_blend_row(&dest, draw.x1, y, len, (const lv_color_t *)colors,
                             opaque && zoom == LV_IMG_ZOOM_NONE ? NULL : alpha, dsc->opa);
    }
}

// LVGL's sign of an image that cannot be drawn: a white box saying "No data".
static void img_show_error(lv_draw_ctx_t *draw_ctx, const lv_area_t *coords) {
    lv_draw_rect_dsc_t rect;
    lv_draw_rect_dsc_init(&rect);
    rect.bg_color = lv_color_white();
    lv_draw_rect(draw_ctx, &rect, coords);
    lv_draw_label_dsc_t label;
    lv_draw_label_dsc_init(&label);
    lv_draw_label(draw_ctx, &label, coords, "No\ndata", NULL);
}

// Draws an opened image; false when its data cannot be drawn.
static bool img_draw_decoded(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc,
                             const lv_area_t *coords, lv_img_decoder_dsc_t *dec) {
    img_view_t v;
    v.w = dec->header.w;
    v.h = dec->header.h;
    v.color = dec->color;
    if (v.w == 0 || v.h == 0) return true;
    bool lines = dec->img_data == NULL;
    if (!img_layout_of((lv_img_cf_t)dec->header.cf, lines, &v.layout)) return false;
    if (!lines) {
        v.data = dec->img_data;
        img_blend(draw_ctx, dsc, coords, &v);
        return true;
    }
    // A decoder without whole-image data gives it line by line.
    size_t row_bytes = (size_t)v.w * img_px_size(v.layout);
    std::vector<uint8_t> data(row_bytes * (size_t)v.h);
    for (int32_t y = 0; y < v.h; y++)
        if (lv_img_decoder_read_line(dec, 0, (lv_coord_t)y, (lv_coord_t)v.w,
                                     &data[row_bytes * (size_t)y]) != LV_RES_OK)
            return false;
    v.data = data.data();
    img_blend(draw_ctx, dsc, coords, &v);
    return true;
}

void lv_draw_img(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc, const lv_area_t *coords,
                 const void *src) {
    if (src == NULL) {
        img_show_error(draw_ctx, coords);
        return;
    }
    if (dsc->opa <= LV_OPA_MIN) return;
    _lv_img_cache_entry_t *entry = _lv_img_cache_open(src, dsc->recolor, dsc->frame_id);
    if (entry == NULL || !img_draw_decoded(draw_ctx, dsc, coords, &entry->dec_dsc))
        img_show_error(draw_ctx, coords);
}
