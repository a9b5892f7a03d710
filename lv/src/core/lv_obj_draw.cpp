// Draw descriptors from styles.
#include "lv_obj_draw.h"

#include "lv_obj.h"

namespace {

lv_opa_t scale_opa(lv_opa_t value, lv_opa_t opa) {
    return (lv_opa_t)(((uint32_t)value * opa) >> 8);
}

// The part's own opacity (covering for the main part, whose opacity a layer applies).
lv_opa_t part_opa(lv_obj_t *obj, uint32_t part) {
    return part == LV_PART_MAIN ? (lv_opa_t)LV_OPA_COVER : lv_obj_get_style_opa(obj, part);
}

void init_background(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *dsc) {
    if (dsc->bg_opa == LV_OPA_TRANSP) return;
    dsc->bg_opa = lv_obj_get_style_bg_opa(obj, part);
    if (dsc->bg_opa <= LV_OPA_MIN) return;
    dsc->bg_color = lv_obj_get_style_bg_color(obj, part);
    dsc->bg_grad.dir = lv_obj_get_style_bg_grad_dir(obj, part);
    if (dsc->bg_grad.dir == LV_GRAD_DIR_NONE) return;
    dsc->bg_grad.stops_count = 2;
    dsc->bg_grad.stops[0].color = dsc->bg_color;
    dsc->bg_grad.stops[0].frac = (uint8_t)lv_obj_get_style_bg_main_stop(obj, part);
    dsc->bg_grad.stops[1].color = lv_obj_get_style_bg_grad_color(obj, part);
    dsc->bg_grad.stops[1].frac = (uint8_t)lv_obj_get_style_bg_grad_stop(obj, part);
}

void init_border(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *dsc) {
    dsc->border_width = lv_obj_get_style_border_width(obj, part);
    if (dsc->border_width == 0 || dsc->border_opa == LV_OPA_TRANSP) return;
    dsc->border_opa = lv_obj_get_style_border_opa(obj, part);
    if (dsc->border_opa <= LV_OPA_MIN) return;
    dsc->border_side = lv_obj_get_style_border_side(obj, part);
    dsc->border_color = lv_obj_get_style_border_color(obj, part);
}

void init_outline(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *dsc) {
    dsc->outline_width = lv_obj_get_style_outline_width(obj, part);
    if (dsc->outline_width == 0 || dsc->outline_opa == LV_OPA_TRANSP) return;
    dsc->outline_opa = lv_obj_get_style_outline_opa(obj, part);
    if (dsc->outline_opa <= LV_OPA_MIN) return;
    dsc->outline_pad = lv_obj_get_style_outline_pad(obj, part);
    dsc->outline_color = lv_obj_get_style_outline_color(obj, part);
}

void init_shadow(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *dsc) {
    if (dsc->shadow_opa == LV_OPA_TRANSP) return;
    dsc->shadow_width = lv_obj_get_style_shadow_width(obj, part);
    if (dsc->shadow_width == 0) return;
    dsc->shadow_opa = lv_obj_get_style_shadow_opa(obj, part);
    if (dsc->shadow_opa <= LV_OPA_MIN) return;
    dsc->shadow_ofs_x = lv_obj_get_style_shadow_ofs_x(obj, part);
    dsc->shadow_ofs_y = lv_obj_get_style_shadow_ofs_y(obj, part);
    dsc->shadow_spread = lv_obj_get_style_shadow_spread(obj, part);
    dsc->shadow_color = lv_obj_get_style_shadow_color(obj, part);
}

} // namespace

void lv_obj_init_draw_rect_dsc(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *draw_dsc) {
    lv_opa_t opa = part_opa(obj, part);
    if (opa <= LV_OPA_MIN) {
        draw_dsc->bg_opa = LV_OPA_TRANSP;
        draw_dsc->border_opa = LV_OPA_TRANSP;
        draw_dsc->outline_opa = LV_OPA_TRANSP;
        draw_dsc->shadow_opa = LV_OPA_TRANSP;
        return;
    }
    draw_dsc->radius = lv_obj_get_style_radius(obj, part);
    init_background(obj, part, draw_dsc);
    init_border(obj, part, draw_dsc);
    init_outline(obj, part, draw_dsc);
    init_shadow(obj, part, draw_dsc);
    if (opa < LV_OPA_MAX) {
        draw_dsc->bg_opa = scale_opa(draw_dsc->bg_opa, opa);
        draw_dsc->border_opa = scale_opa(draw_dsc->border_opa, opa);
        draw_dsc->outline_opa = scale_opa(draw_dsc->outline_opa, opa);
        draw_dsc->shadow_opa = scale_opa(draw_dsc->shadow_opa, opa);
    }
}

void lv_obj_init_draw_label_dsc(lv_obj_t *obj, uint32_t part, lv_draw_label_dsc_t *draw_dsc) {
    draw_dsc->opa = lv_obj_get_style_text_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    lv_opa_t opa = part_opa(obj, part);
    if (opa < LV_OPA_MAX) draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = lv_obj_get_style_text_color(obj, part);
    draw_dsc->letter_space = lv_obj_get_style_text_letter_space(obj, part);
    draw_dsc->line_space = lv_obj_get_style_text_line_space(obj, part);
    draw_dsc->decor = lv_obj_get_style_text_decor(obj, part);
    draw_dsc->font = lv_obj_get_style_text_font(obj, part);
    draw_dsc->align = lv_obj_get_style_text_align(obj, part);
}

void lv_obj_init_draw_img_dsc(lv_obj_t *obj, uint32_t part, lv_draw_img_dsc_t *draw_dsc) {
    draw_dsc->opa = lv_obj_get_style_img_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    lv_opa_t opa = part_opa(obj, part);
    if (opa < LV_OPA_MAX) draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->angle = 0;
    draw_dsc->zoom = LV_IMG_ZOOM_NONE;
    draw_dsc->recolor_opa = lv_obj_get_style_img_recolor_opa(obj, part);
    if (draw_dsc->recolor_opa > 0) draw_dsc->recolor = lv_obj_get_style_img_recolor(obj, part);
}

void lv_obj_init_draw_line_dsc(lv_obj_t *obj, uint32_t part, lv_draw_line_dsc_t *draw_dsc) {
    draw_dsc->width = lv_obj_get_style_line_width(obj, part);
    if (draw_dsc->width == 0) return;
    draw_dsc->opa = lv_obj_get_style_line_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    lv_opa_t opa = part_opa(obj, part);
    if (opa < LV_OPA_MAX) draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = lv_obj_get_style_line_color(obj, part);
    draw_dsc->dash_width = lv_obj_get_style_line_dash_width(obj, part);
    if (draw_dsc->dash_width) draw_dsc->dash_gap = lv_obj_get_style_line_dash_gap(obj, part);
    draw_dsc->round_start = lv_obj_get_style_line_rounded(obj, part);
    draw_dsc->round_end = draw_dsc->round_start;
}

void lv_obj_init_draw_arc_dsc(lv_obj_t *obj, uint32_t part, lv_draw_arc_dsc_t *draw_dsc) {
    draw_dsc->width = lv_obj_get_style_arc_width(obj, part);
    if (draw_dsc->width == 0) return;
    draw_dsc->opa = lv_obj_get_style_arc_opa(obj, part);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    lv_opa_t opa = part_opa(obj, part);
    if (opa < LV_OPA_MAX) draw_dsc->opa = scale_opa(draw_dsc->opa, opa);
    if (draw_dsc->opa <= LV_OPA_MIN) return;
    draw_dsc->color = lv_obj_get_style_arc_color(obj, part);
    draw_dsc->rounded = lv_obj_get_style_arc_rounded(obj, part);
}

lv_coord_t lv_obj_calculate_ext_draw_size(lv_obj_t *obj, uint32_t part) {
    int32_t size = 0;
    lv_coord_t shadow = lv_obj_get_style_shadow_width(obj, part);
    if (shadow != 0 && lv_obj_get_style_shadow_opa(obj, part) > LV_OPA_MIN) {
        // The blur reaches half its width beyond the shadow's edge.
        int32_t s = shadow / 2 + 1 + lv_obj_get_style_shadow_spread(obj, part);
        s += LV_MAX(LV_ABS(lv_obj_get_style_shadow_ofs_x(obj, part)),
                    LV_ABS(lv_obj_get_style_shadow_ofs_y(obj, part)));
        size = LV_MAX(size, s);
    }
    lv_coord_t outline = lv_obj_get_style_outline_width(obj, part);
    if (outline != 0 && lv_obj_get_style_outline_opa(obj, part) > LV_OPA_MIN) {
        size = LV_MAX(size, outline + lv_obj_get_style_outline_pad(obj, part));
    }
    return (lv_coord_t)size;
}

void lv_obj_refresh_ext_draw_size(lv_obj_t *obj) {
    lv_coord_t old_size = _lv_obj_get_ext_draw_size(obj);
    lv_coord_t new_size = 0;
    lv_event_send(obj, LV_EVENT_REFR_EXT_DRAW_SIZE, &new_size);
    if (new_size == old_size) return;
    lv_obj_invalidate(obj);
    if (obj->spec_attr == nullptr) lv_obj_allocate_spec_attr(obj);
    if (obj->spec_attr != nullptr) obj->spec_attr->ext_draw_size = new_size;
    lv_obj_invalidate(obj);
}

lv_coord_t _lv_obj_get_ext_draw_size(const lv_obj_t *obj) {
    return obj->spec_attr == nullptr ? 0 : obj->spec_attr->ext_draw_size;
}

lv_layer_type_t _lv_obj_get_layer_type(const lv_obj_t *obj) {
    return obj->spec_attr == nullptr ? LV_LAYER_TYPE_NONE
                                     : (lv_layer_type_t)obj->spec_attr->layer_type;
}
