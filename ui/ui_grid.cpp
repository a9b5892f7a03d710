// Design units on the default display.
#include "ui/ui_grid.h"

lv_coord_t ui_du_x(int32_t x) {
    int32_t res = lv_disp_get_hor_res(lv_disp_get_default());
    return static_cast<lv_coord_t>(ui_du_scale(x, res, UI_DESIGN_W));
}

lv_coord_t ui_du_y(int32_t y) {
    int32_t res = lv_disp_get_ver_res(lv_disp_get_default());
    return static_cast<lv_coord_t>(ui_du_scale(y, res, UI_DESIGN_H));
}

ui_span_t ui_slot_span(int32_t x, int32_t width, int n, int32_t gap, int i) {
    if (n <= 0) return {x, 0};
    const int32_t room = width - gap * (n - 1), w = room / n, rest = room % n;
    const int32_t wider = i > n - rest ? i - (n - rest) : 0;
    return {x + i * (w + gap) + wider, w + (i >= n - rest ? 1 : 0)};
}
