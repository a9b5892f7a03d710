// The switch: the drawing of its indicator and knob.
#include "lv_switch.h"

namespace {

// The knob's padding grows it beyond the track; 2 more pixels cover rounding.
constexpr lv_coord_t knob_ext_correction = 2;

// The knob is a square as high as the switch: at the left end when off, the right when on.
void draw_main(lv_obj_t *obj, lv_event_t *e) {
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_area_t indic = _lv_obj_pad_area(obj, LV_PART_MAIN, &obj->coords, -1);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &dsc);
    lv_draw_rect(draw_ctx, &dsc, &indic);

    lv_coord_t knob_size = lv_obj_get_height(obj);
    lv_coord_t travel = (lv_coord_t)(lv_obj_get_width(obj) - knob_size);
    lv_coord_t x = lv_obj_has_state(obj, LV_STATE_CHECKED) ? travel : 0;
    lv_area_t knob = {(lv_coord_t)(obj->coords.x1 + x), obj->coords.y1,
                      (lv_coord_t)(obj->coords.x1 + x + (knob_size > 0 ? knob_size - 1 : 0)),
                      obj->coords.y2};
    knob = _lv_obj_pad_area(obj, LV_PART_KNOB, &knob, 1);
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &dsc);
    lv_draw_rect(draw_ctx, &dsc, &knob);
}

void ext_draw_size(lv_obj_t *obj, lv_event_t *e) {
    lv_coord_t knob =
        (lv_coord_t)(_lv_obj_get_style_pad_max(obj, LV_PART_KNOB) + knob_ext_correction +
                     lv_obj_calculate_ext_draw_size(obj, LV_PART_KNOB));
    lv_event_set_ext_draw_size(e, knob);
    lv_event_set_ext_draw_size(e, lv_obj_calculate_ext_draw_size(obj, LV_PART_INDICATOR));
}

void switch_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CHECKABLE | LV_OBJ_FLAG_SCROLL_ON_FOCUS);
}

void switch_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&lv_switch_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_target(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_REFR_EXT_DRAW_SIZE: ext_draw_size(obj, e); break;
    case LV_EVENT_VALUE_CHANGED: lv_obj_invalidate(obj); break;
    case LV_EVENT_DRAW_MAIN: draw_main(obj, e); break;
    default: break;
    }
}

} // namespace

const lv_obj_class_t lv_switch_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = switch_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = switch_event,
    .width_def = (4 * LV_DPI_DEF) / 10,
    .height_def = (4 * LV_DPI_DEF) / 17,
    .editable = 0,
    .group_def = 1,
    .instance_size = sizeof(lv_switch_t),
    .name = "lv_switch",
    .text_cb = nullptr,
};

lv_obj_t *lv_switch_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_switch_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}
