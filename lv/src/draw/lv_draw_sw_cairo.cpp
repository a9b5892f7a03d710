// Coverage from Cairo: a shape is rendered into an A8 surface just covering the part to draw,
// then blended row by row, so that clipping and masks apply as everywhere.
#include "lv_draw_sw_cairo.h"

#include <string.h>

#include <algorithm>

bool lv_draw_sw_cairo_render(const lv_area_t *area, lv_draw_sw_cairo_path_f path, const void *shape,
                             std::vector<uint8_t> *cov) {
    int32_t w = lv_area_get_width(area), h = lv_area_get_height(area);
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t *cr = cairo_create(s);
    cairo_translate(cr, -area->x1, -area->y1);
    path(cr, shape);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const uint8_t *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    cov->resize((size_t)w * (size_t)h);
    for (int32_t y = 0; y < h; y++)
        memcpy(cov->data() + (size_t)(y * w), data + y * stride, (size_t)w);
    cairo_surface_destroy(s);
    return true;
}

void lv_draw_sw_cairo_blend(const lv_draw_sw_dest_t *dest, const lv_area_t *area, lv_color_t color,
                            lv_opa_t opa, lv_draw_sw_cairo_path_f path, const void *shape) {
    lv_area_t a;
    if (opa <= LV_OPA_MIN || !_lv_area_intersect(&a, area, &dest->clip)) return;
    static std::vector<uint8_t> cov; // reused from call to call
    if (lv_draw_sw_cairo_render(&a, path, shape, &cov))
        lv_draw_sw_fill_cov_area(dest, &a, cov.data(), lv_area_get_width(&a), color, opa);
}
