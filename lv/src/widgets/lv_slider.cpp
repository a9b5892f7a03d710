// The slider: its value and range, the value from the pointer, and the drawing of the
// indicator and the knob over the track.
#include "lv_slider.h"

#include "../core/lv_disp.h"
#include "../core/lv_indev.h"

namespace {

// The indicator is never thinner than this across.
constexpr lv_coord_t indic_size_min = 4;

lv_slider_t *as_slider(const lv_obj_t *obj) {
    return reinterpret_cast<lv_slider_t *>(const_cast<lv_obj_t *>(obj));
}

bool is_horizontal(const lv_obj_t *obj) {
    return lv_obj_get_width(obj) >= lv_obj_get_height(obj);
}

// The track inside its padding.
lv_area_t track_inside(const lv_obj_t *obj) {
    return _lv_obj_pad_area(obj, LV_PART_MAIN, &obj->coords, -1);
}

// Where the indicator may reach: inside the track's padding, at least indic_size_min across.
lv_area_t indicator_max_area(const lv_obj_t *obj, bool hor) {
    lv_area_t a = track_inside(obj);
    if (hor && lv_area_get_height(&a) < indic_size_min) {
        a.y1 = (lv_coord_t)(obj->coords.y1 + lv_obj_get_height(obj) / 2 - indic_size_min / 2);
        a.y2 = (lv_coord_t)(a.y1 + indic_size_min);
    } else if (!hor && lv_area_get_width(&a) < indic_size_min) {
        a.x1 = (lv_coord_t)(obj->coords.x1 + lv_obj_get_width(obj) / 2 - indic_size_min / 2);
        a.x2 = (lv_coord_t)(a.x1 + indic_size_min);
    }
    return a;
}

// The indicator from the start of the track (left, or bottom when vertical) to the value.
lv_area_t indicator_area(const lv_obj_t *obj, bool hor) {
    const lv_slider_t *slider = as_slider(obj);
    lv_area_t a = indicator_max_area(obj, hor);
    int32_t len = hor ? lv_area_get_width(&a) : lv_area_get_height(&a);
    int32_t range = slider->max_value - slider->min_value;
    int32_t cur = range == 0 ? 0 : len * (slider->cur_value - slider->min_value) / range;
    if (hor)
        a.x2 = (lv_coord_t)(a.x1 + cur);
    else
        a.y1 = (lv_coord_t)(a.y2 - cur + 1);
    return a;
}

lv_coord_t clamp_radius(lv_coord_t radius, const lv_area_t &a) {
    lv_coord_t half = (lv_coord_t)(LV_MIN(lv_area_get_width(&a), lv_area_get_height(&a)) >> 1);
    return LV_MIN(radius, half);
}

// The indicator's background is the part of its largest area inside both the indicator's own
// rounded area and the track's rounded inside; its shadow and outline show only when it is long
// enough for its radius.
void draw_indicator(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx) {
    lv_slider_t *slider = as_slider(obj);
    bool hor = is_horizontal(obj);
    slider->indic_area = indicator_area(obj, hor);
    const lv_area_t &indic = slider->indic_area;
    if ((hor ? lv_area_get_width(&indic) : lv_area_get_height(&indic)) <= 1) return;

    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_INDICATOR, &dsc);
    lv_coord_t indic_r = clamp_radius(dsc.radius, indic);
    if ((hor ? lv_area_get_width(&indic) : lv_area_get_height(&indic)) > indic_r * 2) {
        lv_draw_rect_dsc_t outer = dsc;
        outer.bg_opa = LV_OPA_TRANSP;
        outer.border_opa = LV_OPA_TRANSP;
        lv_draw_rect(draw_ctx, &outer, &indic);
    }

    lv_area_t track = track_inside(obj);
    lv_draw_mask_radius_param_t track_mask;
    lv_draw_mask_radius_init(&track_mask, &track,
                             clamp_radius(lv_obj_get_style_radius(obj, LV_PART_MAIN), obj->coords),
                             false);
    int16_t track_id = lv_draw_mask_add(&track_mask, nullptr);
    lv_draw_mask_radius_param_t indic_mask;
    lv_draw_mask_radius_init(&indic_mask, &indic, dsc.radius, false);
    int16_t indic_id = lv_draw_mask_add(&indic_mask, nullptr);

    lv_draw_rect_dsc_t bg = dsc;
    bg.border_opa = LV_OPA_TRANSP;
    bg.shadow_opa = LV_OPA_TRANSP;
    bg.outline_opa = LV_OPA_TRANSP;
    lv_area_t max_area = indicator_max_area(obj, hor);
    lv_draw_rect(draw_ctx, &bg, &max_area);

    lv_draw_rect_dsc_t border = dsc;
    border.bg_opa = LV_OPA_TRANSP;
    border.shadow_opa = LV_OPA_TRANSP;
    border.outline_opa = LV_OPA_TRANSP;
    lv_draw_rect(draw_ctx, &border, &indic);

    lv_draw_mask_remove_id(indic_id);
    lv_draw_mask_remove_id(track_id);
    lv_draw_mask_free_param(&indic_mask);
    lv_draw_mask_free_param(&track_mask);
}

// A square as thick as the slider, centred on the indicator's end, grown by its padding.
void draw_knob(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx) {
    lv_slider_t *slider = as_slider(obj);
    lv_area_t &knob = slider->knob_area;
    if (is_horizontal(obj)) {
        lv_coord_t size = lv_obj_get_height(obj);
        knob.x1 = (lv_coord_t)(slider->indic_area.x2 - (size >> 1));
        knob.x2 = (lv_coord_t)(knob.x1 + size - 1);
        knob.y1 = obj->coords.y1;
        knob.y2 = obj->coords.y2;
    } else {
        lv_coord_t size = lv_obj_get_width(obj);
        knob.y1 = (lv_coord_t)(slider->indic_area.y1 - (size >> 1));
        knob.y2 = (lv_coord_t)(knob.y1 + size - 1);
        knob.x1 = obj->coords.x1;
        knob.x2 = obj->coords.x2;
    }
    knob = _lv_obj_pad_area(obj, LV_PART_KNOB, &knob, 1);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    lv_obj_init_draw_rect_dsc(obj, LV_PART_KNOB, &dsc);
    lv_draw_rect(draw_ctx, &dsc, &knob);
}

// The value under the pointer, measured along the track inside its padding.
void value_from_pointer(lv_obj_t *obj) {
    lv_slider_t *slider = as_slider(obj);
    lv_indev_t *indev = lv_indev_get_act();
    if (lv_indev_get_type(indev) != LV_INDEV_TYPE_POINTER) return;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    lv_area_t track = track_inside(obj);
    int32_t range = slider->max_value - slider->min_value;
    int32_t pos, len;
    if (is_horizontal(obj)) {
        pos = p.x - track.x1;
        len = lv_area_get_width(&track);
    } else {
        pos = track.y2 - p.y;
        len = lv_area_get_height(&track);
    }
    int32_t value = slider->min_value + (len > 0 ? pos * range / len : 0);
    value = LV_CLAMP(slider->min_value, value, slider->max_value);
    if (value == slider->cur_value) return;
    slider->cur_value = value;
    lv_obj_invalidate(obj);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

// The knob and the indicator's outline and shadow reach beyond the track.
void ext_draw_size(lv_obj_t *obj, lv_event_t *e) {
    lv_coord_t knob_size = (lv_coord_t)(LV_MIN(lv_obj_get_width(obj), lv_obj_get_height(obj)) >> 1);
    knob_size = (lv_coord_t)(knob_size + _lv_obj_get_style_pad_max(obj, LV_PART_KNOB) + 2 +
                             lv_obj_calculate_ext_draw_size(obj, LV_PART_KNOB));
    lv_event_set_ext_draw_size(e, knob_size);
    lv_event_set_ext_draw_size(e, lv_obj_calculate_ext_draw_size(obj, LV_PART_INDICATOR));
    // A negative track padding lets the indicator out of the track.
    lv_coord_t min_pad = LV_MIN(LV_MIN(lv_obj_get_style_pad_left(obj, LV_PART_MAIN),
                                       lv_obj_get_style_pad_right(obj, LV_PART_MAIN)),
                                LV_MIN(lv_obj_get_style_pad_top(obj, LV_PART_MAIN),
                                       lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN)));
    if (min_pad < 0) lv_event_set_ext_draw_size(e, (lv_coord_t)-min_pad);
}

void slider_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_slider_t *slider = as_slider(obj);
    slider->min_value = 0;
    slider->max_value = 100;
    slider->cur_value = 0;
    slider->indic_area = {0, 0, -1, -1};
    slider->knob_area = {0, 0, -1, -1};
    slider->dragging = 0;
    lv_obj_clear_flag(obj,
                      LV_OBJ_FLAG_CHECKABLE | LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    lv_obj_set_ext_click_area(obj, (lv_coord_t)LV_DPX(8));
    lv_obj_set_height(obj, (lv_coord_t)LV_DPX(10));
}

void slider_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&lv_slider_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_target(e);
    lv_slider_t *slider = as_slider(obj);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_HIT_TEST: {
        // With LV_OBJ_FLAG_ADV_HITTEST only the knob takes a press.
        lv_hit_test_info_t *info = lv_event_get_hit_test_info(e);
        lv_area_t a = slider->knob_area;
        lv_coord_t ext = obj->spec_attr != nullptr ? obj->spec_attr->ext_click_pad : 0;
        lv_area_increase(&a, ext, ext);
        info->res = _lv_area_is_point_on(&a, info->point, 0);
        break;
    }
    case LV_EVENT_PRESSED:
        slider->dragging = 1;
        lv_obj_invalidate(obj);
        break;
    case LV_EVENT_PRESSING:
        if (slider->dragging) value_from_pointer(obj);
        break;
    case LV_EVENT_RELEASED:
    case LV_EVENT_PRESS_LOST:
        slider->dragging = 0;
        lv_obj_invalidate(obj);
        break;
    case LV_EVENT_SIZE_CHANGED: lv_obj_refresh_ext_draw_size(obj); break;
    case LV_EVENT_REFR_EXT_DRAW_SIZE: ext_draw_size(obj, e); break;
    case LV_EVENT_DRAW_MAIN: {
        lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
        draw_indicator(obj, draw_ctx);
        draw_knob(obj, draw_ctx);
        break;
    }
    default: break;
    }
}

} // namespace

const lv_obj_class_t lv_slider_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = slider_constructor,
    .destructor_cb = nullptr,
    .user_data = nullptr,
    .event_cb = slider_event,
    .width_def = LV_DPI_DEF * 2,
    .height_def = LV_DPI_DEF / 10,
    .editable = 1,
    .group_def = 1,
    .instance_size = sizeof(lv_slider_t),
    .name = "lv_slider",
    .text_cb = nullptr,
};

lv_obj_t *lv_slider_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_slider_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

void lv_slider_set_value(lv_obj_t *obj, int32_t value, lv_anim_enable_t) {
    lv_slider_t *slider = as_slider(obj);
    value = LV_CLAMP(slider->min_value, value, slider->max_value);
    if (value == slider->cur_value) return;
    slider->cur_value = value;
    lv_obj_invalidate(obj);
}

void lv_slider_set_range(lv_obj_t *obj, int32_t min, int32_t max) {
    lv_slider_t *slider = as_slider(obj);
    if (slider->min_value == min && slider->max_value == max) return;
    slider->min_value = min;
    slider->max_value = max;
    slider->cur_value = LV_CLAMP(min, slider->cur_value, max);
    lv_obj_invalidate(obj);
}

int32_t lv_slider_get_value(const lv_obj_t *obj) {
    return as_slider(obj)->cur_value;
}

int32_t lv_slider_get_min_value(const lv_obj_t *obj) {
    return as_slider(obj)->min_value;
}

int32_t lv_slider_get_max_value(const lv_obj_t *obj) {
    return as_slider(obj)->max_value;
}

bool lv_slider_is_dragged(const lv_obj_t *obj) {
    return as_slider(obj)->dragging == 1;
}
