// The base object class: defaults, flags, states and the base handling of events and drawing.
#include "lv_obj.h"

#include "../extra/layouts/flex/lv_flex.h"
#include "../misc/lv_mem.h"
#include "lv_disp.h"
#include "lv_indev.h"
#include "lv_refr.h"

namespace {

bool initialized;

void obj_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_obj_t *parent = obj->parent;
    if (parent != nullptr) {
        // An empty area at the start of the parent's content until the first layout.
        lv_coord_t x = (lv_coord_t)(parent->coords.x1 + lv_obj_get_style_pad_left(parent, 0) -
                                    lv_obj_get_scroll_x(parent));
        lv_coord_t y = (lv_coord_t)(parent->coords.y1 + lv_obj_get_style_pad_top(parent, 0) -
                                    lv_obj_get_scroll_y(parent));
        lv_area_set(&obj->coords, x, y, (lv_coord_t)(x - 1), (lv_coord_t)(y - 1));
    }
    obj->flags = LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_SNAPPABLE | LV_OBJ_FLAG_CLICK_FOCUSABLE |
                 LV_OBJ_FLAG_SCROLLABLE | LV_OBJ_FLAG_SCROLL_ELASTIC | LV_OBJ_FLAG_SCROLL_MOMENTUM |
                 LV_OBJ_FLAG_SCROLL_WITH_ARROW;
    // A screen neither locks a press nor passes scrolls and gestures on: it has no parent.
    if (parent != nullptr) {
        obj->flags |=
            LV_OBJ_FLAG_PRESS_LOCK | LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_GESTURE_BUBBLE;
    }
}

void obj_destructor(const lv_obj_class_t *, lv_obj_t *obj) {
    _lv_event_mark_deleted(obj);
    lv_obj_enable_style_refresh(false);
    lv_obj_remove_style_all(obj);
    lv_obj_enable_style_refresh(true);
    lv_anim_del(obj, nullptr);
    if (obj->spec_attr != nullptr) {
        lv_mem_free(obj->spec_attr->children);
        lv_mem_free(obj->spec_attr->event_dsc);
        lv_mem_free(obj->spec_attr);
        obj->spec_attr = nullptr;
    }
}

void mark_children_layout_dirty(lv_obj_t *obj) {
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for (uint32_t i = 0; i < cnt; i++) lv_obj_mark_layout_as_dirty(obj->spec_attr->children[i]);
}

// A press toggles a checkable object unless it became a scroll.
void released(lv_obj_t *obj, lv_event_t *e) {
    lv_obj_clear_state(obj, LV_STATE_PRESSED);
    auto *indev = static_cast<lv_indev_t *>(lv_event_get_param(e));
    if (!lv_obj_has_flag(obj, LV_OBJ_FLAG_CHECKABLE) || lv_indev_get_scroll_obj(indev) != nullptr) {
        return;
    }
    if (lv_obj_has_state(obj, LV_STATE_CHECKED))
        lv_obj_clear_state(obj, LV_STATE_CHECKED);
    else
        lv_obj_add_state(obj, LV_STATE_CHECKED);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
}

void cover_check(lv_obj_t *obj, lv_event_t *e) {
    auto *info = static_cast<lv_cover_check_info_t *>(lv_event_get_param(e));
    if (info->res == LV_COVER_RES_MASKED) return;
    if (lv_obj_get_style_clip_corner(obj, LV_PART_MAIN)) {
        info->res = LV_COVER_RES_MASKED;
        return;
    }
    lv_coord_t r = lv_obj_get_style_radius(obj, LV_PART_MAIN);
    if (!_lv_area_is_in(info->area, &obj->coords, r) ||
        lv_obj_get_style_bg_opa(obj, LV_PART_MAIN) < LV_OPA_MAX ||
        lv_obj_get_style_opa(obj, LV_PART_MAIN) < LV_OPA_MAX) {
        info->res = LV_COVER_RES_NOT_COVER;
        return;
    }
    info->res = LV_COVER_RES_COVER;
}

// The mask of clip_corner is known by an address inside the object, not the object itself,
// which an application may use as its own mask id.
void *clip_corner_mask_id(lv_obj_t *obj) {
    return &obj->coords;
}

void draw_main(lv_obj_t *obj, lv_event_t *e) {
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    // A border drawn after the children is left out here.
    if (lv_obj_get_style_border_post(obj, LV_PART_MAIN)) dsc.border_post = 1;
    lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
    lv_draw_rect(draw_ctx, &dsc, &obj->coords);

    if (lv_obj_get_style_clip_corner(obj, LV_PART_MAIN)) {
        auto *mask = static_cast<lv_draw_mask_radius_param_t *>(
            lv_mem_alloc(sizeof(lv_draw_mask_radius_param_t)));
        if (mask == nullptr) return;
        lv_draw_mask_radius_init(mask, &obj->coords, lv_obj_get_style_radius(obj, LV_PART_MAIN),
                                 false);
        if (lv_draw_mask_add(mask, clip_corner_mask_id(obj)) == LV_MASK_ID_INV) lv_mem_free(mask);
    }
}

// The scrollbars, in the SCROLLBAR part's background, border and shadow.
void draw_scrollbars(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx) {
    // Bars without thickness show nothing; knowing it spares walking the children for the
    // scroll extents.
    if (lv_obj_get_style_width(obj, LV_PART_SCROLLBAR) <= 0) return;
    lv_area_t hor, ver;
    lv_obj_get_scrollbar_area(obj, &hor, &ver);
    bool hor_shown = lv_area_get_width(&hor) > 0 && lv_area_get_height(&hor) > 0;
    bool ver_shown = lv_area_get_width(&ver) > 0 && lv_area_get_height(&ver) > 0;
    if (!hor_shown && !ver_shown) return;
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.outline_opa = LV_OPA_TRANSP;
    lv_obj_init_draw_rect_dsc(obj, LV_PART_SCROLLBAR, &dsc);
    if (hor_shown) lv_draw_rect(draw_ctx, &dsc, &hor);
    if (ver_shown) lv_draw_rect(draw_ctx, &dsc, &ver);
}

void draw_post(lv_obj_t *obj, lv_event_t *e) {
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    // Inside the clipped corners.
    draw_scrollbars(obj, draw_ctx);
    if (lv_obj_get_style_clip_corner(obj, LV_PART_MAIN)) {
        void *mask = lv_draw_mask_remove_custom(clip_corner_mask_id(obj));
        if (mask != nullptr) {
            lv_draw_mask_free_param(mask);
            lv_mem_free(mask);
        }
    }
    if (lv_obj_get_style_border_post(obj, LV_PART_MAIN)) {
        lv_draw_rect_dsc_t dsc;
        lv_draw_rect_dsc_init(&dsc);
        dsc.bg_opa = LV_OPA_TRANSP;
        dsc.outline_opa = LV_OPA_TRANSP;
        dsc.shadow_opa = LV_OPA_TRANSP;
        lv_obj_init_draw_rect_dsc(obj, LV_PART_MAIN, &dsc);
        lv_draw_rect(draw_ctx, &dsc, &obj->coords);
    }
}

void layout_events(lv_obj_t *obj, lv_event_code_t code) {
    bool self_dependent = lv_obj_get_style_layout(obj, LV_PART_MAIN) != 0 ||
                          lv_obj_get_style_align(obj, LV_PART_MAIN) != LV_ALIGN_DEFAULT;
    if (code == LV_EVENT_SIZE_CHANGED) {
        if (self_dependent) lv_obj_mark_layout_as_dirty(obj);
        mark_children_layout_dirty(obj);
    } else if (code == LV_EVENT_CHILD_CHANGED) {
        if (self_dependent || lv_obj_get_style_width(obj, LV_PART_MAIN) == LV_SIZE_CONTENT ||
            lv_obj_get_style_height(obj, LV_PART_MAIN) == LV_SIZE_CONTENT) {
            lv_obj_mark_layout_as_dirty(obj);
        }
    } else if (code == LV_EVENT_STYLE_CHANGED) {
        mark_children_layout_dirty(obj);
    }
}

void obj_event(const lv_obj_class_t *, lv_event_t *e) {
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t *obj = lv_event_get_current_target(e);
    switch (code) {
    case LV_EVENT_PRESSED: lv_obj_add_state(obj, LV_STATE_PRESSED); break;
    case LV_EVENT_RELEASED: released(obj, e); break;
    case LV_EVENT_PRESS_LOST: lv_obj_clear_state(obj, LV_STATE_PRESSED); break;
    case LV_EVENT_SCROLL_BEGIN:
    case LV_EVENT_SCROLL_END:
        if (code == LV_EVENT_SCROLL_BEGIN)
            lv_obj_add_state(obj, LV_STATE_SCROLLED);
        else
            lv_obj_clear_state(obj, LV_STATE_SCROLLED);
        // Scrollbars shown only while scrolling come and go.
        if (lv_obj_get_scrollbar_mode(obj) == LV_SCROLLBAR_MODE_ACTIVE) lv_obj_invalidate(obj);
        break;
    case LV_EVENT_FOCUSED:
        lv_obj_add_state(obj, LV_STATE_FOCUSED);
        lv_obj_clear_state(obj, LV_STATE_EDITED);
        break;
    case LV_EVENT_DEFOCUSED:
        lv_obj_clear_state(obj, LV_STATE_FOCUSED | LV_STATE_FOCUS_KEY | LV_STATE_EDITED);
        break;
    case LV_EVENT_SIZE_CHANGED:
    case LV_EVENT_CHILD_CHANGED:
    case LV_EVENT_STYLE_CHANGED: layout_events(obj, code); break;
    case LV_EVENT_COVER_CHECK: cover_check(obj, e); break;
    case LV_EVENT_DRAW_MAIN: draw_main(obj, e); break;
    case LV_EVENT_DRAW_POST: draw_post(obj, e); break;
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
        lv_event_set_ext_draw_size(e, lv_obj_calculate_ext_draw_size(obj, LV_PART_MAIN));
        break;
    default: break;
    }
}

} // namespace

const lv_obj_class_t lv_obj_class = {
    .base_class = nullptr,
    .constructor_cb = obj_constructor,
    .destructor_cb = obj_destructor,
    .user_data = nullptr,
    .event_cb = obj_event,
    .width_def = LV_DPI_DEF,
    .height_def = LV_DPI_DEF,
    .editable = 0,
    .group_def = 0,
    .instance_size = sizeof(lv_obj_t),
    .name = "lv_obj",
    .text_cb = nullptr,
};

void lv_init(void) {
    if (initialized) return;
    _lv_timer_core_init();
    _lv_anim_core_init();
    lv_draw_init();
    lv_flex_init();
    initialized = true;
}

void _lv_deinit(void) {
    if (!initialized) return;
    while (lv_indev_get_next(nullptr) != nullptr) lv_indev_delete(lv_indev_get_next(nullptr));
    while (lv_disp_get_next(nullptr) != nullptr) lv_disp_remove(lv_disp_get_next(nullptr));
    _lv_async_deinit();
    _lv_anim_core_deinit();
    _lv_timer_core_init();
    initialized = false;
}

bool lv_is_initialized(void) {
    return initialized;
}

lv_obj_t *lv_obj_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_obj_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

void lv_obj_add_flag(lv_obj_t *obj, lv_obj_flag_t f) {
    bool was_on_layout = lv_obj_is_layout_positioned(obj);
    // Hidden objects are not invalidated, so the old area goes first.
    if (f & LV_OBJ_FLAG_HIDDEN) lv_obj_invalidate(obj);
    obj->flags |= f;
    if (was_on_layout != lv_obj_is_layout_positioned(obj) ||
        (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        lv_obj_mark_layout_as_dirty(lv_obj_get_parent(obj));
        lv_obj_mark_layout_as_dirty(obj);
    }
}

void lv_obj_clear_flag(lv_obj_t *obj, lv_obj_flag_t f) {
    bool was_on_layout = lv_obj_is_layout_positioned(obj);
    obj->flags &= ~f;
    if (f & LV_OBJ_FLAG_HIDDEN) {
        lv_obj_invalidate(obj);
        if (lv_obj_is_layout_positioned(obj)) {
            lv_obj_mark_layout_as_dirty(lv_obj_get_parent(obj));
            lv_obj_mark_layout_as_dirty(obj);
        }
    }
    if (was_on_layout != lv_obj_is_layout_positioned(obj) ||
        (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        lv_obj_mark_layout_as_dirty(lv_obj_get_parent(obj));
    }
}

void lv_obj_add_state(lv_obj_t *obj, lv_state_t state) {
    _lv_obj_set_state(obj, (lv_state_t)(obj->state | state));
}

void lv_obj_clear_state(lv_obj_t *obj, lv_state_t state) {
    _lv_obj_set_state(obj, (lv_state_t)(obj->state & ~state));
}

lv_state_t lv_obj_get_state(const lv_obj_t *obj) {
    return obj->state;
}

bool lv_obj_has_state(const lv_obj_t *obj, lv_state_t state) {
    return (obj->state & state) != 0;
}

void lv_obj_allocate_spec_attr(lv_obj_t *obj) {
    if (obj->spec_attr != nullptr) return;
    auto *attr = static_cast<_lv_obj_spec_attr_t *>(lv_mem_alloc(sizeof(_lv_obj_spec_attr_t)));
    if (attr == nullptr) return;
    *attr = _lv_obj_spec_attr_t{};
    attr->scrollbar_mode = LV_SCROLLBAR_MODE_AUTO;
    attr->scroll_dir = LV_DIR_ALL;
    obj->spec_attr = attr;
}

bool lv_obj_check_type(const lv_obj_t *obj, const lv_obj_class_t *class_p) {
    return obj != nullptr && obj->class_p == class_p;
}

bool lv_obj_has_class(const lv_obj_t *obj, const lv_obj_class_t *class_p) {
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        if (c == class_p) return true;
    }
    return false;
}

const lv_obj_class_t *lv_obj_get_class(const lv_obj_t *obj) {
    return obj->class_p;
}

bool lv_obj_is_valid(const lv_obj_t *obj) {
    struct search_t {
        const lv_obj_t *obj;
        bool found;
    } search = {obj, false};
    lv_obj_tree_walk(
        nullptr,
        [](lv_obj_t *o, void *user) {
            auto *s = static_cast<search_t *>(user);
            s->found = o == s->obj;
            return s->found ? LV_OBJ_TREE_WALK_END : LV_OBJ_TREE_WALK_NEXT;
        },
        &search);
    return search.found;
}
