// The assignment matrix's gestures: tap and drag on a band, hold and click on a column header.
#include "ui/ui_matrix.h"

#include "ui/ui_matrix_cells.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t sign(int32_t v) {
    return (v > 0) - (v < 0);
}

// A press that became a scroll of the page is no gesture on the grid. LVGL 8.3 keeps sending
// the pressed object PRESSING and then RELEASED during and after a scroll, without PRESS_LOST.
bool press_scrolls(void) {
    lv_indev_t *indev = lv_indev_get_act();
    return indev != nullptr && lv_indev_get_scroll_obj(indev) != nullptr;
}

int32_t column_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

// One column per item. A drag along the item's own row picks its column; a drag of two or more
// items whose column delta is about the item delta (one either way) in the same direction
// assigns consecutive columns 1:1 from the pressed cell; any other drag assigns only the
// current cell, so a drag onto the neighbouring item moves that item alone.
int32_t one_per_row_hit(int32_t item) {
    const matrix_cell_t &p = matrix_drag.press;
    const matrix_cell_t &c = matrix_drag.current;
    int32_t di = c.item - p.item;
    int32_t dc = c.column - p.column;
    if (di == 0) return item == p.item ? c.column : -1;
    int32_t d = std::abs(di);
    bool diagonal = d != 1 && sign(di) == sign(dc) && std::abs(std::abs(dc) - d) <= 1;
    if (!diagonal) return item == c.item ? c.column : -1;
    int32_t k = (item - p.item) * sign(di);
    if (k < 0 || k > d) return -1;
    int32_t column = p.column + sign(di) * k;
    return column >= 0 && column < matrix_spec.columns ? column : -1;
}

void band_cancel(int32_t band) {
    bool shown = matrix_drag.active && matrix_drag.band == band;
    matrix_drag.active = 0;
    if (shown) lv_obj_invalidate(matrix_bands[band]);
}

void band_press(int32_t band) {
    matrix_cell_t cell;
    if (!ui_grid_cell_at_point(band, &cell.item, &cell.column)) return;
    int32_t value = 1;
    if (matrix_spec.mode == 0) value = matrix_cell_get(cell.item, cell.column) != 0 ? 0 : 1;
    matrix_drag = {1, band, cell, cell, value};
    lv_obj_invalidate(matrix_bands[band]);
}

void band_drag(int32_t band) {
    matrix_cell_t cell;
    if (!matrix_drag.active || matrix_drag.band != band) return;
    if (!ui_grid_cell_at_point(band, &cell.item, &cell.column)) return;
    if (cell.item == matrix_drag.current.item && cell.column == matrix_drag.current.column) return;
    matrix_drag.current = cell;
    lv_obj_invalidate(matrix_bands[band]);
}

// Writes the item's cells that the drag changes; *wrote is set once one was written.
void item_apply(int32_t item, bool *wrote) {
    if (matrix_spec.mode != 0) {
        int32_t column = matrix_drag_hit(item, 0);
        if (column < 0 || matrix_cell_get(item, 0) == column) return;
        matrix_spec.set(item, column, 1);
        *wrote = true;
        return;
    }
    for (int32_t j = 0; j < matrix_spec.columns; j++) {
        int32_t v = matrix_drag_hit(item, j);
        if (v < 0 || (matrix_cell_get(item, j) != 0) == (v != 0)) continue;
        matrix_spec.set(item, j, v);
        *wrote = true;
    }
}

// A write may rebuild the page: the loops end once the drag is gone (matrix_drag_hit gives -1),
// and the redraw reaches only the bands there are now.
void band_release(int32_t band) {
    bool wrote = false;
    if (matrix_drag.active && matrix_drag.band == band && matrix_spec.set != nullptr) {
        for (int32_t i = matrix_band_first(band); i < matrix_band_end(band); i++)
            item_apply(i, &wrote);
    }
    matrix_drag.active = 0;
    if (wrote && matrix_spec.changed != nullptr) matrix_spec.changed();
    matrix_invalidate();
}

bool column_has_empty(int32_t column) {
    for (int32_t i = 0; i < matrix_spec.items; i++)
        if (matrix_cell_get(i, column) == 0) return true;
    return false;
}

void header_release(int32_t column) {
    bool armed = matrix_header.active && matrix_header.armed && matrix_header.column == column;
    int32_t fill = matrix_header.fill;
    matrix_header = {};
    if (!armed) return;
    bool wrote = false;
    for (int32_t i = 0; i < matrix_spec.items; i++) {
        if ((matrix_cell_get(i, column) != 0) == (fill != 0)) continue;
        matrix_spec.set(i, column, fill);
        wrote = true;
    }
    if (wrote && matrix_spec.changed != nullptr) matrix_spec.changed();
    matrix_invalidate();
}

} // namespace

bool ui_grid_cell_at_point(int32_t band, int32_t *item, int32_t *column) {
    if (band < 0 || band >= matrix_spec.bands || matrix_bands[band] == nullptr) return false;
    lv_indev_t *indev = lv_indev_get_act();
    int32_t first = matrix_band_first(band);
    int32_t end = matrix_band_end(band);
    if (indev == nullptr || end <= first || matrix_spec.columns <= 0) return false;
    lv_area_t area;
    lv_obj_get_coords(matrix_bands[band], &area);
    int32_t width = lv_area_get_width(&area);
    if (width <= 0 || matrix_row_px <= 0) return false;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    *column = std::clamp((p.x - area.x1) * matrix_spec.columns / width, 0, matrix_spec.columns - 1);
    *item = std::clamp(first + (p.y - area.y1) / matrix_row_px, first, end - 1);
    return true;
}

int32_t matrix_drag_hit(int32_t item, int32_t column) {
    if (!matrix_drag.active) return -1;
    if (matrix_spec.mode != 0) return one_per_row_hit(item);
    bool inside = matrix_in_span(item, matrix_drag.press.item, matrix_drag.current.item) &&
                  matrix_in_span(column, matrix_drag.press.column, matrix_drag.current.column);
    return inside ? matrix_drag.value : -1;
}

void matrix_band_input_cb(lv_event_t *e) {
    int32_t band = matrix_band_of(e);
    if (band < 0) return;
    lv_event_code_t code = lv_event_get_code(e);
    if ((code == LV_EVENT_PRESSING || code == LV_EVENT_RELEASED) && press_scrolls())
        code = LV_EVENT_PRESS_LOST;
    switch (code) {
    case LV_EVENT_PRESSED: band_press(band); break;
    case LV_EVENT_PRESSING: band_drag(band); break;
    case LV_EVENT_PRESS_LOST: band_cancel(band); break;
    case LV_EVENT_RELEASED: band_release(band); break;
    default: break;
    }
}

void ui_grid_cell_clicked_cb(lv_event_t *e) {
    if (matrix_spec.column_click != nullptr) matrix_spec.column_click(column_of(e));
}

void matrix_header_event_cb(lv_event_t *e) {
    if (matrix_spec.mode != 0 || matrix_spec.set == nullptr) return;
    int32_t column = column_of(e);
    lv_event_code_t code = lv_event_get_code(e);
    if ((code == LV_EVENT_PRESSING || code == LV_EVENT_RELEASED) && press_scrolls())
        code = LV_EVENT_PRESS_LOST;
    switch (code) {
    case LV_EVENT_PRESSED: matrix_header = {1, 0, column, lv_tick_get(), 0}; break;
    case LV_EVENT_PRESSING:
        if (!matrix_header.active || matrix_header.armed || matrix_header.column != column) break;
        if (lv_tick_elaps(matrix_header.press_tick) < MATRIX_HOLD_MS) break;
        matrix_header.fill = column_has_empty(column) ? 1 : 0;
        matrix_header.armed = 1;
        matrix_invalidate();
        break;
    case LV_EVENT_PRESS_LOST: {
        bool armed = matrix_header.armed;
        matrix_header = {};
        if (armed) matrix_invalidate();
        break;
    }
    case LV_EVENT_RELEASED: header_release(column); break;
    default: break;
    }
}
