// The arc: the angles, and the drawing of the background arc, the indicator and the knob.
#include "lv_arc.h"

#include <cmath>

namespace {

lv_arc_t *as_arc(lv_obj_t *obj) {
    return reinterpret_cast<lv_arc_t *>(obj);
}

uint16_t wrap_angle(uint16_t angle) {
    return angle > 360 ? (uint16_t)(angle - 360) : angle;
}

// The centre and radius of the largest circle inside the padding, at its top-left.
void get_center(lv_obj_t *obj, lv_point_t *center, lv_coord_t *r) {
    lv_area_t inside = _lv_obj_pad_area(obj, LV_PART_MAIN, &obj->coords, -1);
    *r = (lv_coord_t)(LV_MIN(lv_area_get_width(&inside), lv_area_get_height(&inside)) / 2);
    center->x = (lv_coord_t)(inside.x1 + *r);
    center->y = (lv_coord_t)(inside.y1 + *r);
}

// The knob sits on the middle of the indicator's width at its end.
lv_area_t knob_area(lv_obj_t *obj, const lv_point_t &center, lv_coord_t r) {
    lv_arc_t *arc = as_arc(obj);
    lv_coord_t half = (lv_coord_t)(lv_obj_get_style_arc_width(obj, LV_PART_INDICATOR) / 2);
    double angle = (arc->rotation + arc->indic_angle_end) * M_PI / 180.0;
    lv_coord_t x = (lv_coord_t)std::lround((r - half) * std::cos(angle));
    lv_coord_t y = (lv_coord_t)std::lround((r - half) * std::sin(angle));
    lv_area_t knob = {(lv_coord_t)(center.x + x - half), (lv_coord_t)(center.y + y - half),
                      (lv_coord_t)(center.x + x + half), (lv_coord_t)(center.y + y + half)};
    return _lv_obj_pad_area(obj, LV_PART_KNOB, &knob, 1);
}

void draw_main(lv_obj_t *obj, lv_event_t *e) {
    lv_arc_t *arc = as_arc(obj);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_point_t center;
    lv_coord_t r;
    get_center(obj, &center, &r);
    lv_draw_arc_dsc_t dsc;
    if (r > 0) {
        lv_draw_arc_dsc_init(&dsc);
        lv_obj_init_draw_arc_dsc(obj, LV_PART_MAIN, &dsc);
        lv_draw_arc(draw_ctx, &dsc, &center, (uint16_t)r,
                    (uint16_t)(arc->bg_angle_start + arc->rotation),
                    (uint16_t)(arc->bg_angle_end + arc->rotation));
    }
    lv_coord_t indic_r = (lv_coord_t)(r - _lv_obj_get_style_pad_max(obj, LV_PART_INDICATOR));
    if (indic_r > 0) {
        lv_draw_arc_dsc_init(&dsc);
        lv_obj_init_draw_arc_dsc(obj, LV_PART_INDICATOR, &dsc);
        if (dsc.width > indic_r) dsc.width = indic_r;
        lv_draw_arc(draw_ctx, &dsc, &center, (uint16_t)indic_r,
                    (uint16_t)(arc->indic_angle_start + arc->rotation),
                    (uint16_t)(arc->indic_angle_end + arc->rotation));
    }
    lv_area_t knob = knob_area(obj, center, r);
    lv_draw_rect_dsc_t knob_dsc;
    lv_draw_rect_dsc_init(&knob_dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &knob_dsc);
    lv_draw_rect(draw_ctx, &knob_dsc, &knob);
}

void arc_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_arc_t *arc = as_arc(obj);
    arc->rotation = 0;
    arc->bg_angle_start = 135;
    arc->bg_angle_end = 45;
    arc->indic_angle_start = 135;
    arc->indic_angle_end = 270;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_ext_click_area(obj, LV_DPI_DEF / 10);
}

void arc_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&lv_arc_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_target(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
        // The knob may reach out of the object by its padding.
        lv_event_set_ext_draw_size(e,
                                   (lv_coord_t)(_lv_obj_get_style_pad_max(obj, LV_PART_KNOB) + 2 -
                                                _lv_obj_get_style_pad_max(obj, LV_PART_MAIN)));
        break;
    case LV_EVENT_DRAW_MAIN: draw_main(obj, e); break;
    default: break;
    }
}

} // namespace

const lv_obj_class_t lv_arc_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = arc_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = arc_event,
    .width_def = 0,
    .height_def = 0,
    .editable = 1,
    .group_def = 0,
    .instance_size = sizeof(lv_arc_t),
    .name = "lv_arc",
    .text_cb = nullptr,
};

lv_obj_t *lv_arc_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_arc_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

void lv_arc_set_angles(lv_obj_t *obj, uint16_t start, uint16_t end) {
    lv_arc_t *arc = as_arc(obj);
    arc->indic_angle_end = wrap_angle(end);
    arc->indic_angle_start = wrap_angle(start);
    lv_obj_invalidate(obj);
}

void lv_arc_set_bg_angles(lv_obj_t *obj, uint16_t start, uint16_t end) {
    lv_arc_t *arc = as_arc(obj);
    arc->bg_angle_end = wrap_angle(end);
    arc->bg_angle_start = wrap_angle(start);
    lv_obj_invalidate(obj);
}

void lv_arc_set_rotation(lv_obj_t *obj, uint16_t rotation) {
    as_arc(obj)->rotation = rotation;
    lv_obj_invalidate(obj);
}

uint16_t lv_arc_get_angle_start(lv_obj_t *obj) {
    return as_arc(obj)->indic_angle_start;
}

uint16_t lv_arc_get_angle_end(lv_obj_t *obj) {
    return as_arc(obj)->indic_angle_end;
}

uint16_t lv_arc_get_bg_angle_start(lv_obj_t *obj) {
    return as_arc(obj)->bg_angle_start;
}

uint16_t lv_arc_get_bg_angle_end(lv_obj_t *obj) {
    return as_arc(obj)->bg_angle_end;
}
