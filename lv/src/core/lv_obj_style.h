// Styles on objects: shared styles by selector, local properties, and the resolution of a
// property through states, parts and inheritance.
#pragma once

#include "../misc/lv_style.h"
#include "lv_obj.h"

struct _lv_obj_t;

// The style applies to the part and state of selector; styles added later take precedence.
void lv_obj_add_style(struct _lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector);
// Removes style (every style when null) with exactly the selector's state and part;
// LV_STATE_ANY and LV_PART_ANY match every state or part.
void lv_obj_remove_style(struct _lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector);
static inline void lv_obj_remove_style_all(struct _lv_obj_t *obj) {
    lv_obj_remove_style(obj, NULL, (lv_style_selector_t)LV_PART_ANY | LV_STATE_ANY);
}
// Tells every object using style (every object when null) that it changed.
void lv_obj_report_style_change(lv_style_t *style);
// Applies a change of prop in selector: redraw, layout, extra draw size, children.
void lv_obj_refresh_style(struct _lv_obj_t *obj, lv_style_selector_t selector,
                          lv_style_prop_t prop);
void lv_obj_enable_style_refresh(bool en);

// The value in force for the object's current state: the style of the most specific matching
// state wins; inherited properties come from the parent when unset; else the default.
lv_style_value_t lv_obj_get_style_prop(const struct _lv_obj_t *obj, lv_part_t part,
                                       lv_style_prop_t prop);
void lv_obj_set_local_style_prop(struct _lv_obj_t *obj, lv_style_prop_t prop,
                                 lv_style_value_t value, lv_style_selector_t selector);
lv_res_t lv_obj_get_local_style_prop(struct _lv_obj_t *obj, lv_style_prop_t prop,
                                     lv_style_value_t *value, lv_style_selector_t selector);
bool lv_obj_remove_local_style_prop(struct _lv_obj_t *obj, lv_style_prop_t prop,
                                    lv_style_selector_t selector);

static inline lv_state_t lv_obj_style_get_selector_state(lv_style_selector_t selector) {
    return (lv_state_t)(selector & 0xFFFF);
}
static inline lv_part_t lv_obj_style_get_selector_part(lv_style_selector_t selector) {
    return selector & 0xFF0000;
}

// Changes the object's state and restyles it as the styles of the two states require.
void _lv_obj_set_state(struct _lv_obj_t *obj, lv_state_t new_state);

#include "lv_obj_style_gen.h"

static inline void lv_obj_set_style_pad_all(struct _lv_obj_t *obj, lv_coord_t value,
                                            lv_style_selector_t selector) {
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}

static inline void lv_obj_set_style_pad_hor(struct _lv_obj_t *obj, lv_coord_t value,
                                            lv_style_selector_t selector) {
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
}

static inline void lv_obj_set_style_pad_ver(struct _lv_obj_t *obj, lv_coord_t value,
                                            lv_style_selector_t selector) {
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}

static inline void lv_obj_set_style_pad_gap(struct _lv_obj_t *obj, lv_coord_t value,
                                            lv_style_selector_t selector) {
    lv_obj_set_style_pad_row(obj, value, selector);
    lv_obj_set_style_pad_column(obj, value, selector);
}

// The largest of a part's four paddings: how far a part grown by its padding reaches out.
static inline lv_coord_t _lv_obj_get_style_pad_max(const struct _lv_obj_t *obj, lv_part_t part) {
    return LV_MAX(
        LV_MAX(lv_obj_get_style_pad_left(obj, part), lv_obj_get_style_pad_right(obj, part)),
        LV_MAX(lv_obj_get_style_pad_top(obj, part), lv_obj_get_style_pad_bottom(obj, part)));
}

// area grown by the part's padding on each side (sign 1), or moved inside it (sign -1).
static inline lv_area_t _lv_obj_pad_area(const struct _lv_obj_t *obj, lv_part_t part,
                                         const lv_area_t *area, int sign) {
    return {(lv_coord_t)(area->x1 - sign * lv_obj_get_style_pad_left(obj, part)),
            (lv_coord_t)(area->y1 - sign * lv_obj_get_style_pad_top(obj, part)),
            (lv_coord_t)(area->x2 + sign * lv_obj_get_style_pad_right(obj, part)),
            (lv_coord_t)(area->y2 + sign * lv_obj_get_style_pad_bottom(obj, part))};
}

static inline void lv_obj_set_style_size(struct _lv_obj_t *obj, lv_coord_t value,
                                         lv_style_selector_t selector) {
    lv_obj_set_style_width(obj, value, selector);
    lv_obj_set_style_height(obj, value, selector);
}
