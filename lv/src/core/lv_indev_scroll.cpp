// Drag scrolling. The pressed object and its ancestors are candidates; the first that can
// scroll the way the pointer went, past the scroll limit, takes the scroll.
#include "lv_indev_scroll.h"

#include "lv_indev.h"
#include "lv_obj.h"

namespace {

struct scroll_extent_t {
    lv_coord_t top, bottom, left, right;
};

scroll_extent_t extent_of(lv_obj_t *obj) {
    return {lv_obj_get_scroll_top(obj), lv_obj_get_scroll_bottom(obj), lv_obj_get_scroll_left(obj),
            lv_obj_get_scroll_right(obj)};
}

bool stops_chain(const lv_obj_t *obj, bool hor) {
    return !lv_obj_has_flag(obj, hor ? LV_OBJ_FLAG_SCROLL_CHAIN_HOR : LV_OBJ_FLAG_SCROLL_CHAIN_VER);
}

// Dragging down (a positive sum) shows what lies above, so it needs content beyond the top.
lv_obj_t *find_scroll_obj(_lv_indev_proc_t *proc) {
    auto &ptr = proc->types.pointer;
    lv_coord_t limit = lv_indev_get_act()->driver->scroll_limit;
    bool hor = LV_ABS(ptr.scroll_sum.x) > LV_ABS(ptr.scroll_sum.y);
    lv_coord_t sum = hor ? ptr.scroll_sum.x : ptr.scroll_sum.y;
    lv_obj_t *candidate = nullptr;
    lv_dir_t candidate_dir = LV_DIR_NONE;

    for (lv_obj_t *obj = ptr.act_obj; obj != nullptr; obj = lv_obj_get_parent(obj)) {
        if (!lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLLABLE)) {
            if (stops_chain(obj, hor)) break;
            continue;
        }
        lv_dir_t dir = lv_obj_get_scroll_dir(obj);
        bool back_en = (dir & (hor ? LV_DIR_LEFT : LV_DIR_TOP)) != 0;    // towards the start
        bool fwd_en = (dir & (hor ? LV_DIR_RIGHT : LV_DIR_BOTTOM)) != 0; // towards the end
        scroll_extent_t ext = extent_of(obj);
        lv_coord_t before = hor ? ext.left : ext.top;
        lv_coord_t after = hor ? ext.right : ext.bottom;

        // Scrollable on this axis at all: a candidate, even if it is at the end already.
        if ((before > 0 || after > 0) && ((back_en && sum >= limit) || (fwd_en && sum <= -limit))) {
            candidate = obj;
            candidate_dir = hor ? LV_DIR_HOR : LV_DIR_VER;
        }
        // Able to move the way the pointer went: taken at once.
        if ((back_en && before > 0 && sum >= limit) || (fwd_en && after > 0 && sum <= -limit)) {
            break;
        }
        if (stops_chain(obj, hor)) break;
    }

    if (candidate != nullptr) {
        ptr.scroll_dir = candidate_dir;
        ptr.scroll_obj = candidate;
        ptr.scroll_sum = {0, 0};
    }
    return candidate;
}

// Past an end, an elastic object follows the pointer at a quarter of its movement; another
// stops at its ends.
constexpr lv_coord_t elastic_slowness_factor = 4;

lv_coord_t elastic_diff(lv_obj_t *obj, lv_coord_t diff, lv_coord_t before, lv_coord_t after) {
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_SCROLL_ELASTIC)) {
        if (after >= 0 && before >= 0) return diff;
        // Rounded away from zero before the division truncates towards it.
        if (diff < 0) diff = (lv_coord_t)(diff - elastic_slowness_factor / 2);
        if (diff > 0) diff = (lv_coord_t)(diff + elastic_slowness_factor / 2);
        return (lv_coord_t)(diff / elastic_slowness_factor);
    }
    if (after + diff < 0) diff = (lv_coord_t)-after;
    if (before - diff < 0) diff = before;
    return diff;
}

// At the end of a throw, content pulled past an end goes back to it.
void scroll_back_inside(lv_obj_t *obj) {
    lv_coord_t st = lv_obj_get_scroll_top(obj);
    lv_coord_t sb = lv_obj_get_scroll_bottom(obj);
    if (st > 0 || sb > 0) {
        if (st < 0)
            lv_obj_scroll_by(obj, 0, st, LV_ANIM_ON);
        else if (sb < 0)
            lv_obj_scroll_by(obj, 0, (lv_coord_t)-sb, LV_ANIM_ON);
    }
    lv_coord_t sl = lv_obj_get_scroll_left(obj);
    lv_coord_t sr = lv_obj_get_scroll_right(obj);
    if (sl > 0 || sr > 0) {
        if (sl < 0)
            lv_obj_scroll_by(obj, sl, 0, LV_ANIM_ON);
        else if (sr < 0)
            lv_obj_scroll_by(obj, (lv_coord_t)-sr, 0, LV_ANIM_ON);
    }
}

} // namespace

void _lv_indev_scroll_handler(_lv_indev_proc_t *proc) {
    auto &ptr = proc->types.pointer;
    lv_obj_t *scroll_obj = ptr.scroll_obj;
    if (scroll_obj == nullptr) {
        ptr.scroll_sum.x = (lv_coord_t)(ptr.scroll_sum.x + ptr.vect.x);
        ptr.scroll_sum.y = (lv_coord_t)(ptr.scroll_sum.y + ptr.vect.y);
        scroll_obj = find_scroll_obj(proc);
        if (scroll_obj == nullptr) return;
        // Only the scrolled object hears of it: the pressed one stays pressed, gets PRESSING
        // and, at the end, RELEASED without a click.
        lv_event_send(scroll_obj, LV_EVENT_SCROLL_BEGIN, nullptr);
        if (proc->reset_query) return;
    }
    if (ptr.vect.x == 0 && ptr.vect.y == 0) return;

    lv_coord_t dx = 0;
    lv_coord_t dy = 0;
    scroll_extent_t ext = extent_of(scroll_obj);
    if (ptr.scroll_dir == LV_DIR_HOR)
        dx = elastic_diff(scroll_obj, ptr.vect.x, ext.left, ext.right);
    else
        dy = elastic_diff(scroll_obj, ptr.vect.y, ext.top, ext.bottom);

    lv_dir_t dir = lv_obj_get_scroll_dir(scroll_obj);
    if ((dir & LV_DIR_LEFT) == 0 && dx > 0) dx = 0;
    if ((dir & LV_DIR_RIGHT) == 0 && dx < 0) dx = 0;
    if ((dir & LV_DIR_TOP) == 0 && dy > 0) dy = 0;
    if ((dir & LV_DIR_BOTTOM) == 0 && dy < 0) dy = 0;

    _lv_obj_scroll_by_raw(scroll_obj, dx, dy);
    if (proc->reset_query) return;
    ptr.scroll_sum.x = (lv_coord_t)(ptr.scroll_sum.x + dx);
    ptr.scroll_sum.y = (lv_coord_t)(ptr.scroll_sum.y + dy);
}

void _lv_indev_scroll_throw_handler(_lv_indev_proc_t *proc) {
    auto &ptr = proc->types.pointer;
    lv_obj_t *scroll_obj = ptr.scroll_obj;
    if (scroll_obj == nullptr || ptr.scroll_dir == LV_DIR_NONE) return;
    if (!lv_obj_has_flag(scroll_obj, LV_OBJ_FLAG_SCROLL_MOMENTUM)) ptr.scroll_throw_vect = {0, 0};

    // The content goes on with the pointer's last speed, slower by scroll_throw percent a read.
    uint8_t slow_down = lv_indev_get_act()->driver->scroll_throw;
    scroll_extent_t ext = extent_of(scroll_obj);
    bool hor = ptr.scroll_dir == LV_DIR_HOR;
    lv_coord_t &v = hor ? ptr.scroll_throw_vect.x : ptr.scroll_throw_vect.y;
    (hor ? ptr.scroll_throw_vect.y : ptr.scroll_throw_vect.x) = 0;
    v = (lv_coord_t)(v * (100 - slow_down) / 100);
    v = hor ? elastic_diff(scroll_obj, v, ext.left, ext.right)
            : elastic_diff(scroll_obj, v, ext.top, ext.bottom);
    lv_obj_scroll_by(scroll_obj, hor ? v : 0, hor ? 0 : v, LV_ANIM_OFF);
    if (proc->reset_query || v != 0) return;

    scroll_back_inside(scroll_obj);
    if (proc->reset_query) return;
    lv_event_send(scroll_obj, LV_EVENT_SCROLL_END, lv_indev_get_act());
    if (proc->reset_query) return;
    ptr.scroll_dir = LV_DIR_NONE;
    ptr.scroll_obj = nullptr;
}
