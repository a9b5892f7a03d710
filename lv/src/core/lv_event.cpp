// Event dispatch: the class handler between the pre-process and the normal callbacks, bubbling,
// and the deleted mark that stops everything once the target is gone.
#include "lv_event.h"

#include "../misc/lv_mem.h"
#include "lv_indev.h"
#include "lv_obj.h"

namespace {

lv_event_t *event_head; // the event being sent, linked to the ones it interrupted

bool always_bubbles(lv_event_code_t code) {
    return code == LV_EVENT_CHILD_CREATED || code == LV_EVENT_CHILD_DELETED;
}

// Codes that stay with their object even under LV_OBJ_FLAG_EVENT_BUBBLE.
bool never_bubbles(lv_event_code_t code) {
    switch (code) {
    case LV_EVENT_HIT_TEST:
    case LV_EVENT_COVER_CHECK:
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
    case LV_EVENT_DRAW_MAIN_BEGIN:
    case LV_EVENT_DRAW_MAIN:
    case LV_EVENT_DRAW_MAIN_END:
    case LV_EVENT_DRAW_POST_BEGIN:
    case LV_EVENT_DRAW_POST:
    case LV_EVENT_DRAW_POST_END:
    case LV_EVENT_DRAW_PART_BEGIN:
    case LV_EVENT_DRAW_PART_END:
    case LV_EVENT_REFRESH:
    case LV_EVENT_DELETE:
    case LV_EVENT_CHILD_CHANGED:
    case LV_EVENT_SIZE_CHANGED:
    case LV_EVENT_STYLE_CHANGED:
    case LV_EVENT_GET_SELF_SIZE: return true;
    default: return false;
    }
}

bool event_bubbles(const lv_event_t *e) {
    if (e->stop_bubbling) return false;
    if (always_bubbles(e->code)) return true;
    if (!lv_obj_has_flag(e->current_target, LV_OBJ_FLAG_EVENT_BUBBLE)) return false;
    return !never_bubbles(e->code);
}

bool filter_matches(lv_event_code_t filter, lv_event_code_t code, bool preprocess) {
    bool is_pre = (filter & LV_EVENT_PREPROCESS) != 0;
    if (is_pre != preprocess) return false;
    auto plain = (lv_event_code_t)(filter & ~LV_EVENT_PREPROCESS);
    return plain == LV_EVENT_ALL || plain == code;
}

// Calls the matching callbacks of the current target in order; LV_RES_INV once it is deleted.
// The list is read by index each time, so callbacks may add or remove callbacks.
lv_res_t call_user_cbs(lv_event_t *e, bool preprocess) {
    for (uint32_t i = 0;; i++) {
        _lv_obj_spec_attr_t *attr = e->current_target->spec_attr;
        if (attr == nullptr || i >= attr->event_dsc_cnt) return LV_RES_OK;
        lv_event_dsc_t dsc = attr->event_dsc[i];
        if (dsc.cb == nullptr || !filter_matches(dsc.filter, e->code, preprocess)) continue;
        e->user_data = dsc.user_data;
        dsc.cb(e);
        if (e->deleted) return LV_RES_INV;
        if (e->stop_processing) return LV_RES_OK;
    }
}

lv_res_t event_send_core(lv_event_t *e) {
    lv_indev_t *indev = lv_indev_get_act();
    if (indev != nullptr && indev->driver->feedback_cb != nullptr) {
        indev->driver->feedback_cb(indev->driver, (uint8_t)e->code);
        if (e->deleted) return LV_RES_INV;
        if (e->stop_processing) return LV_RES_OK;
    }

    lv_res_t res = call_user_cbs(e, true);
    if (res != LV_RES_OK || e->stop_processing) return res;
    res = lv_obj_event_base(nullptr, e);
    if (res != LV_RES_OK) return res;
    res = call_user_cbs(e, false);
    if (res != LV_RES_OK || e->stop_processing) return res;

    if (e->current_target->parent != nullptr && event_bubbles(e)) {
        e->current_target = e->current_target->parent;
        return event_send_core(e);
    }
    return LV_RES_OK;
}

_lv_obj_spec_attr_t *event_attr(lv_obj_t *obj) {
    lv_obj_allocate_spec_attr(obj);
    return obj->spec_attr;
}

// Removes the first callback that matches; false when none does.
template <typename Match>
bool remove_first_event(lv_obj_t *obj, Match matches) {
    _lv_obj_spec_attr_t *attr = obj->spec_attr;
    if (attr == nullptr) return false;
    for (uint32_t i = 0; i < attr->event_dsc_cnt; i++) {
        if (!matches(attr->event_dsc[i])) continue;
        for (uint32_t j = i + 1; j < attr->event_dsc_cnt; j++) {
            attr->event_dsc[j - 1] = attr->event_dsc[j];
        }
        attr->event_dsc_cnt--;
        if (attr->event_dsc_cnt == 0) {
            lv_mem_free(attr->event_dsc);
            attr->event_dsc = nullptr;
        }
        return true;
    }
    return false;
}

} // namespace

lv_res_t lv_event_send(lv_obj_t *obj, lv_event_code_t event_code, void *param) {
    if (obj == nullptr) return LV_RES_OK;
    lv_event_t e{};
    e.target = obj;
    e.current_target = obj;
    e.code = event_code;
    e.param = param;
    e.prev = event_head;
    event_head = &e;
    lv_res_t res = event_send_core(&e);
    event_head = e.prev;
    return res;
}

lv_res_t lv_obj_event_base(const lv_obj_class_t *class_p, lv_event_t *e) {
    const lv_obj_class_t *base =
        class_p == nullptr ? e->current_target->class_p : class_p->base_class;
    while (base != nullptr && base->event_cb == nullptr) base = base->base_class;
    if (base == nullptr) return LV_RES_OK;
    e->user_data = nullptr;
    base->event_cb(base, e);
    return e->deleted ? LV_RES_INV : LV_RES_OK;
}

lv_obj_t *lv_event_get_target(lv_event_t *e) {
    return e->target;
}

lv_obj_t *lv_event_get_current_target(lv_event_t *e) {
    return e->current_target;
}

lv_event_code_t lv_event_get_code(lv_event_t *e) {
    return (lv_event_code_t)(e->code & ~LV_EVENT_PREPROCESS);
}

void *lv_event_get_param(lv_event_t *e) {
    return e->param;
}

void *lv_event_get_user_data(lv_event_t *e) {
    return e->user_data;
}

void lv_event_stop_bubbling(lv_event_t *e) {
    e->stop_bubbling = 1;
}

void lv_event_stop_processing(lv_event_t *e) {
    e->stop_processing = 1;
}

lv_event_dsc_t *lv_obj_add_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb, lv_event_code_t filter,
                                    void *user_data) {
    _lv_obj_spec_attr_t *attr = event_attr(obj);
    size_t size = sizeof(lv_event_dsc_t) * (attr->event_dsc_cnt + 1);
    auto *grown = static_cast<lv_event_dsc_t *>(lv_mem_realloc(attr->event_dsc, size));
    if (grown == nullptr) return nullptr;
    attr->event_dsc = grown;
    lv_event_dsc_t *dsc = &attr->event_dsc[attr->event_dsc_cnt++];
    dsc->cb = event_cb;
    dsc->filter = filter;
    dsc->user_data = user_data;
    return dsc;
}

bool lv_obj_remove_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb) {
    return remove_first_event(obj, [event_cb](const lv_event_dsc_t &dsc) {
        return event_cb == nullptr || dsc.cb == event_cb;
    });
}

bool lv_obj_remove_event_cb_with_user_data(lv_obj_t *obj, lv_event_cb_t event_cb,
                                           const void *event_user_data) {
    return remove_first_event(obj, [event_cb, event_user_data](const lv_event_dsc_t &dsc) {
        return (event_cb == nullptr || dsc.cb == event_cb) && dsc.user_data == event_user_data;
    });
}

bool lv_obj_remove_event_dsc(lv_obj_t *obj, lv_event_dsc_t *event_dsc) {
    return remove_first_event(obj,
                              [event_dsc](const lv_event_dsc_t &dsc) { return &dsc == event_dsc; });
}

void *lv_obj_get_event_user_data(lv_obj_t *obj, lv_event_cb_t event_cb) {
    if (obj->spec_attr == nullptr) return nullptr;
    for (uint32_t i = 0; i < obj->spec_attr->event_dsc_cnt; i++) {
        if (obj->spec_attr->event_dsc[i].cb == event_cb) {
            return obj->spec_attr->event_dsc[i].user_data;
        }
    }
    return nullptr;
}

lv_indev_t *lv_event_get_indev(lv_event_t *e) {
    switch (e->code) {
    case LV_EVENT_PRESSED:
    case LV_EVENT_PRESSING:
    case LV_EVENT_PRESS_LOST:
    case LV_EVENT_SHORT_CLICKED:
    case LV_EVENT_LONG_PRESSED:
    case LV_EVENT_LONG_PRESSED_REPEAT:
    case LV_EVENT_CLICKED:
    case LV_EVENT_RELEASED:
    case LV_EVENT_FOCUSED:
    case LV_EVENT_DEFOCUSED: return static_cast<lv_indev_t *>(e->param);
    default: return nullptr;
    }
}

lv_draw_ctx_t *lv_event_get_draw_ctx(lv_event_t *e) {
    switch (e->code) {
    case LV_EVENT_DRAW_MAIN_BEGIN:
    case LV_EVENT_DRAW_MAIN:
    case LV_EVENT_DRAW_MAIN_END:
    case LV_EVENT_DRAW_POST_BEGIN:
    case LV_EVENT_DRAW_POST:
    case LV_EVENT_DRAW_POST_END: return static_cast<lv_draw_ctx_t *>(e->param);
    default: return nullptr;
    }
}

const lv_area_t *lv_event_get_old_size(lv_event_t *e) {
    return e->code == LV_EVENT_SIZE_CHANGED ? static_cast<const lv_area_t *>(e->param) : nullptr;
}

void lv_event_set_ext_draw_size(lv_event_t *e, lv_coord_t size) {
    if (e->code != LV_EVENT_REFR_EXT_DRAW_SIZE) return;
    auto *cur = static_cast<lv_coord_t *>(e->param);
    *cur = LV_MAX(*cur, size);
}

lv_point_t *lv_event_get_self_size_info(lv_event_t *e) {
    return e->code == LV_EVENT_GET_SELF_SIZE ? static_cast<lv_point_t *>(e->param) : nullptr;
}

lv_hit_test_info_t *lv_event_get_hit_test_info(lv_event_t *e) {
    return e->code == LV_EVENT_HIT_TEST ? static_cast<lv_hit_test_info_t *>(e->param) : nullptr;
}

const lv_area_t *lv_event_get_cover_area(lv_event_t *e) {
    if (e->code != LV_EVENT_COVER_CHECK) return nullptr;
    return static_cast<lv_cover_check_info_t *>(e->param)->area;
}

void lv_event_set_cover_res(lv_event_t *e, lv_cover_res_t res) {
    if (e->code != LV_EVENT_COVER_CHECK) return;
    auto *info = static_cast<lv_cover_check_info_t *>(e->param);
    // A worse result is never replaced by a better one.
    if (res > info->res) info->res = res;
}

void _lv_event_mark_deleted(lv_obj_t *obj) {
    for (lv_event_t *e = event_head; e != nullptr; e = e->prev) {
        if (e->current_target == obj || e->target == obj) e->deleted = 1;
    }
}
