// The flex layout: one track of children along the main axis, at the start of the cross axis.
#include "lv_flex.h"

uint32_t LV_LAYOUT_FLEX;
lv_style_prop_t LV_STYLE_FLEX_FLOW;
lv_style_prop_t LV_STYLE_FLEX_GROW;

namespace {

lv_coord_t main_size(const lv_obj_t *obj, bool row) {
    return row ? lv_obj_get_width(obj) : lv_obj_get_height(obj);
}

// Sets the length of a growing child along the main axis.
void set_main_size(lv_obj_t *item, bool row, lv_coord_t size) {
    if (row)
        item->w_layout = 1;
    else
        item->h_layout = 1;
    if (size == main_size(item, row)) return;
    lv_obj_invalidate(item);
    lv_area_t old_coords = item->coords;
    if (row)
        item->coords.x2 = (lv_coord_t)(item->coords.x1 + size - 1);
    else
        item->coords.y2 = (lv_coord_t)(item->coords.y1 + size - 1);
    lv_event_send(item, LV_EVENT_SIZE_CHANGED, &old_coords);
    lv_event_send(lv_obj_get_parent(item), LV_EVENT_CHILD_CHANGED, item);
    lv_obj_invalidate(item);
}

void move_item(lv_obj_t *item, lv_coord_t x, lv_coord_t y) {
    lv_coord_t dx = (lv_coord_t)(x - item->coords.x1);
    lv_coord_t dy = (lv_coord_t)(y - item->coords.y1);
    if (dx == 0 && dy == 0) return;
    lv_obj_invalidate(item);
    lv_area_move(&item->coords, dx, dy);
    lv_obj_move_children_by(item, dx, dy, false);
    lv_obj_invalidate(item);
}

struct track_t {
    int32_t fixed;    // the children without grow and the gaps between all
    int32_t grow_sum; // of the growing children's factors
};

track_t measure_track(lv_obj_t *cont, bool row, lv_coord_t gap) {
    track_t t = {0, 0};
    uint32_t cnt = 0;
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(cont); i++) {
        lv_obj_t *item = lv_obj_get_child(cont, (int32_t)i);
        if (!lv_obj_is_layout_positioned(item)) continue;
        uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
        if (grow != 0)
            t.grow_sum += grow;
        else
            t.fixed += main_size(item, row);
        cnt++;
    }
    if (cnt > 1) t.fixed += gap * (int32_t)(cnt - 1);
    return t;
}

void flex_update(lv_obj_t *cont, void *) {
    bool row = (lv_obj_get_style_flex_flow(cont, LV_PART_MAIN) & _LV_FLEX_COLUMN) == 0;
    lv_coord_t border = lv_obj_get_style_border_width(cont, LV_PART_MAIN);
    int32_t x = cont->coords.x1 + lv_obj_get_style_pad_left(cont, LV_PART_MAIN) + border -
                lv_obj_get_scroll_x(cont);
    int32_t y = cont->coords.y1 + lv_obj_get_style_pad_top(cont, LV_PART_MAIN) + border -
                lv_obj_get_scroll_y(cont);
    lv_coord_t gap = row ? lv_obj_get_style_pad_column(cont, LV_PART_MAIN)
                         : lv_obj_get_style_pad_row(cont, LV_PART_MAIN);
    lv_coord_t max_main = row ? lv_obj_get_content_width(cont) : lv_obj_get_content_height(cont);
    track_t t = measure_track(cont, row, gap);
    // Each growing child takes its share of what is left, the rounding spread over them.
    int32_t grow_left = LV_MAX(0, max_main - t.fixed);
    int32_t grow_sum_left = t.grow_sum;

    for (uint32_t i = 0; i < lv_obj_get_child_cnt(cont); i++) {
        lv_obj_t *item = lv_obj_get_child(cont, (int32_t)i);
        if (!lv_obj_is_layout_positioned(item)) continue;
        uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
        if (grow != 0) {
            int32_t size = grow_left * grow / grow_sum_left;
            grow_left -= size;
            grow_sum_left -= grow;
            set_main_size(item, row, (lv_coord_t)size);
        } else {
            item->w_layout = 0;
            item->h_layout = 0;
        }
        move_item(item, (lv_coord_t)x, (lv_coord_t)y);
        if (row)
            x += lv_obj_get_width(item) + gap;
        else
            y += lv_obj_get_height(item) + gap;
    }
    // A container sized by its children takes their new places into account.
    if (lv_obj_get_style_width(cont, LV_PART_MAIN) == LV_SIZE_CONTENT ||
        lv_obj_get_style_height(cont, LV_PART_MAIN) == LV_SIZE_CONTENT) {
        lv_obj_refr_size(cont);
    }
    lv_event_send(cont, LV_EVENT_LAYOUT_CHANGED, nullptr);
}

} // namespace

void lv_flex_init(void) {
    // Registrations outlive _lv_deinit.
    if (LV_LAYOUT_FLEX != 0) return;
    LV_LAYOUT_FLEX = lv_layout_register(flex_update, nullptr);
    LV_STYLE_FLEX_FLOW = lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR);
    LV_STYLE_FLEX_GROW =
        lv_style_register_prop(LV_STYLE_PROP_LAYOUT_REFR | LV_STYLE_PROP_PARENT_LAYOUT_REFR);
}

void lv_obj_set_flex_flow(lv_obj_t *obj, lv_flex_flow_t flow) {
    lv_obj_set_style_flex_flow(obj, flow, 0);
    lv_obj_set_style_layout(obj, (uint16_t)LV_LAYOUT_FLEX, 0);
}

void lv_obj_set_flex_grow(lv_obj_t *obj, uint8_t grow) {
    lv_obj_set_style_flex_grow(obj, grow, 0);
    lv_obj_mark_layout_as_dirty(lv_obj_get_parent(obj));
}
