// Styles on objects and the resolution of a property's value.
#include "lv_obj_style.h"

#include "../misc/lv_mem.h"
#include "lv_obj.h"

namespace {

bool style_refresh_enabled = true;

enum class state_diff { same, redraw, ext_draw, layout };

// Position of the first shared style: local styles come first.
uint32_t first_shared_index(const lv_obj_t *obj) {
    uint32_t i = 0;
    while (i < obj->style_cnt && obj->styles[i].is_local) i++;
    return i;
}

// A style goes after the local styles: a new local one after the others, a shared one before
// the shared ones added earlier.
bool insert_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector, bool local) {
    uint32_t at = first_shared_index(obj);
    size_t size = sizeof(_lv_obj_style_t) * (obj->style_cnt + 1u);
    auto *grown = static_cast<_lv_obj_style_t *>(lv_mem_realloc(obj->styles, size));
    if (grown == nullptr) return false;
    obj->styles = grown;
    obj->style_cnt++;
    for (uint32_t i = obj->style_cnt - 1u; i > at; i--) obj->styles[i] = obj->styles[i - 1];
    obj->styles[at] = _lv_obj_style_t{style, selector, local ? 1u : 0u};
    _lv_style_generation++;
    return true;
}

lv_style_t *local_style(lv_obj_t *obj, lv_style_selector_t selector, bool create) {
    for (uint32_t i = 0; i < obj->style_cnt; i++) {
        if (obj->styles[i].is_local && obj->styles[i].selector == selector) {
            return obj->styles[i].style;
        }
    }
    if (!create) return nullptr;
    auto *style = static_cast<lv_style_t *>(lv_mem_alloc(sizeof(lv_style_t)));
    if (style == nullptr) return nullptr;
    if (!insert_style(obj, style, selector, true)) {
        lv_mem_free(style);
        return nullptr;
    }
    lv_style_init(style);
    return style;
}

// Whether children take the parent's value; asked for every value not set on the object itself.
bool is_inherited(lv_style_prop_t prop) {
    static const uint64_t built_in = [] {
        uint64_t mask = 0;
        for (lv_style_prop_t p = 1; p < _LV_STYLE_NUM_BUILT_IN_PROPS; p++)
            if (lv_style_prop_has_flag(p, LV_STYLE_PROP_INHERIT)) mask |= _lv_style_prop_bit(p);
        return mask;
    }();
    if (prop < _LV_STYLE_NUM_BUILT_IN_PROPS) return (built_in & _lv_style_prop_bit(prop)) != 0;
    return lv_style_prop_has_flag(prop, LV_STYLE_PROP_INHERIT);
}

// What the object's styles may set, taken again once a property or a style was added anywhere.
uint64_t style_props(const lv_obj_t *obj) {
    if (obj->style_stamp != _lv_style_generation) {
        auto *o = const_cast<lv_obj_t *>(obj);
        o->style_props = 0;
        for (uint32_t i = 0; i < obj->style_cnt; i++)
            o->style_props |= obj->styles[i].style->has_prop;
        o->style_stamp = _lv_style_generation;
    }
    return obj->style_props;
}

// The object's own value: an exact state match at once, else the most specific matching state
// (the first in precedence order among equals).
bool get_prop_core(const lv_obj_t *obj, lv_part_t part, lv_style_prop_t prop, lv_style_value_t *v) {
    uint64_t bit = _lv_style_prop_bit(prop);
    if ((style_props(obj) & bit) == 0) return false;
    lv_state_t state = obj->state;
    int32_t best_weight = -1;
    for (uint32_t i = 0; i < obj->style_cnt; i++) {
        const _lv_obj_style_t &s = obj->styles[i];
        if ((s.style->has_prop & bit) == 0) continue;
        if (lv_obj_style_get_selector_part(s.selector) != part) continue;
        lv_state_t style_state = lv_obj_style_get_selector_state(s.selector);
        if (style_state & ~state) continue;
        if ((int32_t)style_state <= best_weight) continue;
        lv_style_value_t value;
        if (!_lv_style_find_prop(s.style, prop, &value)) continue;
        *v = value;
        if (style_state == state) return true;
        best_weight = style_state;
    }
    return best_weight >= 0;
}

lv_style_value_t class_default_size(const lv_obj_t *obj, lv_style_prop_t prop) {
    lv_style_value_t v;
    v.num = 0;
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        lv_coord_t def = prop == LV_STYLE_WIDTH ? c->width_def : c->height_def;
        if (def != 0) {
            v.num = def;
            break;
        }
    }
    return v;
}

void refresh_children_style(lv_obj_t *obj) {
    uint32_t cnt = lv_obj_get_child_cnt(obj);
    for (uint32_t i = 0; i < cnt; i++) {
        lv_obj_t *child = obj->spec_attr->children[i];
        lv_obj_invalidate(child);
        lv_event_send(child, LV_EVENT_STYLE_CHANGED, nullptr);
        lv_obj_invalidate(child);
        refresh_children_style(child);
    }
}

lv_layer_type_t calculate_layer_type(const lv_obj_t *obj) {
    return lv_obj_get_style_opa(obj, LV_PART_MAIN) != LV_OPA_COVER ? LV_LAYER_TYPE_SIMPLE
                                                                   : LV_LAYER_TYPE_NONE;
}

void update_layer_type(lv_obj_t *obj) {
    lv_layer_type_t type = calculate_layer_type(obj);
    if (type != LV_LAYER_TYPE_NONE) lv_obj_allocate_spec_attr(obj);
    if (obj->spec_attr != nullptr) obj->spec_attr->layer_type = type;
}

// What restyling a change between two states needs, from the styles that apply in one only.
state_diff compare_states(const lv_obj_t *obj, lv_state_t state1, lv_state_t state2) {
    state_diff res = state_diff::same;
    for (uint32_t i = 0; i < obj->style_cnt; i++) {
        lv_state_t style_state = lv_obj_style_get_selector_state(obj->styles[i].selector);
        bool valid1 = (style_state & ~state1) == 0;
        bool valid2 = (style_state & ~state2) == 0;
        if (valid1 == valid2) continue;
        const lv_style_t *style = obj->styles[i].style;
        for (uint16_t j = 0; j < style->prop_cnt; j++) {
            uint8_t flags = _lv_style_prop_lookup_flags(style->entries[j].prop);
            if (flags & LV_STYLE_PROP_LAYOUT_REFR) return state_diff::layout;
            if (flags & LV_STYLE_PROP_EXT_DRAW)
                res = state_diff::ext_draw;
            else if (res == state_diff::same)
                res = state_diff::redraw;
        }
    }
    return res;
}

} // namespace

void lv_obj_add_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector) {
    if (insert_style(obj, style, selector, false))
        lv_obj_refresh_style(obj, selector, LV_STYLE_PROP_ANY);
}

void lv_obj_remove_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector) {
    lv_state_t state = lv_obj_style_get_selector_state(selector);
    lv_part_t part = lv_obj_style_get_selector_part(selector);
    bool removed = false;
    uint32_t i = 0;
    while (i < obj->style_cnt) {
        const _lv_obj_style_t &s = obj->styles[i];
        if ((state != LV_STATE_ANY && lv_obj_style_get_selector_state(s.selector) != state) ||
            (part != LV_PART_ANY && lv_obj_style_get_selector_part(s.selector) != part) ||
            (style != nullptr && style != s.style)) {
            i++;
            continue;
        }
        if (s.is_local) {
            lv_style_reset(s.style);
            lv_mem_free(s.style);
        }
        for (uint32_t j = i + 1; j < obj->style_cnt; j++) obj->styles[j - 1] = obj->styles[j];
        obj->style_cnt--;
        removed = true;
    }
    if (obj->style_cnt == 0) {
        lv_mem_free(obj->styles);
        obj->styles = nullptr;
    }
    // Removing an empty style changes nothing.
    if (removed && !(style != nullptr && style->prop_cnt == 0)) {
        lv_obj_refresh_style(obj, part, LV_STYLE_PROP_ANY);
    }
}

void lv_obj_report_style_change(lv_style_t *style) {
    lv_obj_tree_walk(
        nullptr,
        [](lv_obj_t *obj, void *user) {
            auto *changed = static_cast<lv_style_t *>(user);
            for (uint32_t k = 0; k < obj->style_cnt; k++) {
                if (changed == nullptr || obj->styles[k].style == changed) {
                    lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
                    break;
                }
            }
            return LV_OBJ_TREE_WALK_NEXT;
        },
        style);
}

void lv_obj_refresh_style(lv_obj_t *obj, lv_style_selector_t selector, lv_style_prop_t prop) {
    if (!style_refresh_enabled) return;
    lv_obj_invalidate(obj);

    lv_part_t part = lv_obj_style_get_selector_part(selector);
    bool main_part = part == LV_PART_ANY || part == LV_PART_MAIN;
    bool layout = lv_style_prop_has_flag(prop, LV_STYLE_PROP_LAYOUT_REFR);
    bool ext_draw = lv_style_prop_has_flag(prop, LV_STYLE_PROP_EXT_DRAW);
    bool inherit = lv_style_prop_has_flag(prop, LV_STYLE_PROP_INHERIT);

    if (layout && (main_part || lv_obj_get_style_width(obj, 0) == LV_SIZE_CONTENT ||
                   lv_obj_get_style_height(obj, 0) == LV_SIZE_CONTENT)) {
        lv_event_send(obj, LV_EVENT_STYLE_CHANGED, nullptr);
        lv_obj_mark_layout_as_dirty(obj);
    }
    if (main_part && (prop == LV_STYLE_PROP_ANY ||
                      lv_style_prop_has_flag(prop, LV_STYLE_PROP_PARENT_LAYOUT_REFR))) {
        lv_obj_t *parent = lv_obj_get_parent(obj);
        if (parent != nullptr) lv_obj_mark_layout_as_dirty(parent);
    }
    if (main_part && lv_style_prop_has_flag(prop, LV_STYLE_PROP_LAYER_REFR)) {
        update_layer_type(obj);
    }
    if (ext_draw) lv_obj_refresh_ext_draw_size(obj);
    lv_obj_invalidate(obj);

    if (prop == LV_STYLE_PROP_ANY || (inherit && (ext_draw || layout))) {
        if (part != LV_PART_SCROLLBAR) refresh_children_style(obj);
    }
}

void lv_obj_enable_style_refresh(bool en) {
    style_refresh_enabled = en;
}

lv_style_value_t lv_obj_get_style_prop(const lv_obj_t *obj, lv_part_t part, lv_style_prop_t prop) {
    lv_style_value_t v;
    for (const lv_obj_t *o = obj; o != nullptr;) {
        if (get_prop_core(o, part, prop, &v)) return v;
        if (!is_inherited(prop)) break;
        // An inherited property of a part falls back to the object's main part, then the parent's.
        if (part != LV_PART_MAIN) {
            part = LV_PART_MAIN;
            continue;
        }
        o = o->parent;
    }
    if (part == LV_PART_MAIN && (prop == LV_STYLE_WIDTH || prop == LV_STYLE_HEIGHT)) {
        return class_default_size(obj, prop);
    }
    return lv_style_prop_get_default(prop);
}

void lv_obj_set_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t value,
                                 lv_style_selector_t selector) {
    lv_style_t *style = local_style(obj, selector, true);
    if (style == nullptr) return;
    lv_style_set_prop(style, prop, value);
    lv_obj_refresh_style(obj, selector, prop);
}

lv_res_t lv_obj_get_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t *value,
                                     lv_style_selector_t selector) {
    lv_style_t *style = local_style(obj, selector, false);
    if (style == nullptr) return LV_RES_INV;
    return lv_style_get_prop(style, prop, value);
}

bool lv_obj_remove_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop,
                                    lv_style_selector_t selector) {
    lv_style_t *style = local_style(obj, selector, false);
    if (style == nullptr || !lv_style_remove_prop(style, prop)) return false;
    lv_obj_refresh_style(obj, selector, prop);
    return true;
}

void _lv_obj_set_state(lv_obj_t *obj, lv_state_t new_state) {
    if (obj->state == new_state) return;
    lv_state_t prev_state = obj->state;
    obj->state = new_state;
    switch (compare_states(obj, prev_state, new_state)) {
    case state_diff::same: return;
    case state_diff::layout: lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY); return;
    case state_diff::ext_draw:
        lv_obj_invalidate(obj);
        lv_obj_refresh_ext_draw_size(obj);
        break;
    case state_diff::redraw: lv_obj_invalidate(obj); break;
    }
    // The opacity may differ by state.
    update_layer_type(obj);
}
