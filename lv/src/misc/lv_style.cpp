// Style storage: a small array of property-value pairs per style.
#include "lv_style.h"

#include "lv_mem.h"

#include <vector>

namespace {

#define PROP_FLAGS(name, NAME, type, field, flags) (uint8_t)(flags),
constexpr uint8_t built_in_flags[_LV_STYLE_NUM_BUILT_IN_PROPS] = {0, // LV_STYLE_PROP_INV
                                                                  LV_STYLE_PROPERTIES(PROP_FLAGS)};
#undef PROP_FLAGS

std::vector<uint8_t> custom_flags; // of the registered properties, from the last built-in one

} // namespace

static_assert(_LV_STYLE_NUM_BUILT_IN_PROPS <= 63, "every built-in property has a bit of its own");

uint32_t _lv_style_generation = 1;

void lv_style_init(lv_style_t *style) {
    *style = lv_style_t{};
}

void lv_style_reset(lv_style_t *style) {
    lv_mem_free(style->entries);
    lv_style_init(style);
}

lv_style_prop_t lv_style_register_prop(uint8_t flag) {
    custom_flags.push_back(flag);
    return (lv_style_prop_t)(_LV_STYLE_NUM_BUILT_IN_PROPS + custom_flags.size() - 1);
}

bool lv_style_remove_prop(lv_style_t *style, lv_style_prop_t prop) {
    for (uint16_t i = 0; i < style->prop_cnt; i++) {
        if (style->entries[i].prop != prop) continue;
        for (uint16_t j = i + 1; j < style->prop_cnt; j++)
            style->entries[j - 1] = style->entries[j];
        style->prop_cnt--;
        style->has_prop = 0;
        for (uint16_t j = 0; j < style->prop_cnt; j++)
            style->has_prop |= _lv_style_prop_bit(style->entries[j].prop);
        return true;
    }
    return false;
}

void lv_style_set_prop(lv_style_t *style, lv_style_prop_t prop, lv_style_value_t value) {
    for (uint16_t i = 0; i < style->prop_cnt; i++) {
        if (style->entries[i].prop == prop) {
            style->entries[i].value = value;
            return;
        }
    }
    size_t size = sizeof(_lv_style_entry_t) * (style->prop_cnt + 1u);
    auto *grown = static_cast<_lv_style_entry_t *>(lv_mem_realloc(style->entries, size));
    if (grown == nullptr) return;
    style->entries = grown;
    style->entries[style->prop_cnt] = _lv_style_entry_t{prop, value};
    style->prop_cnt++;
    style->has_prop |= _lv_style_prop_bit(prop);
    _lv_style_generation++;
}

lv_res_t lv_style_get_prop(const lv_style_t *style, lv_style_prop_t prop, lv_style_value_t *value) {
    return _lv_style_find_prop(style, prop, value) ? LV_RES_OK : LV_RES_INV;
}

lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop) {
    lv_style_value_t v;
    v.num = 0;
    switch (prop) {
    case LV_STYLE_BG_COLOR: v.color = lv_color_white(); break;
    case LV_STYLE_BG_GRAD_COLOR:
    case LV_STYLE_BORDER_COLOR:
    case LV_STYLE_OUTLINE_COLOR:
    case LV_STYLE_SHADOW_COLOR:
    case LV_STYLE_IMG_RECOLOR:
    case LV_STYLE_LINE_COLOR:
    case LV_STYLE_ARC_COLOR:
    case LV_STYLE_TEXT_COLOR: v.color = lv_color_black(); break;
    case LV_STYLE_OPA:
    case LV_STYLE_BORDER_OPA:
    case LV_STYLE_OUTLINE_OPA:
    case LV_STYLE_SHADOW_OPA:
    case LV_STYLE_IMG_OPA:
    case LV_STYLE_LINE_OPA:
    case LV_STYLE_ARC_OPA:
    case LV_STYLE_TEXT_OPA: v.num = LV_OPA_COVER; break;
    case LV_STYLE_BG_GRAD_STOP: v.num = 255; break;
    case LV_STYLE_BORDER_SIDE: v.num = LV_BORDER_SIDE_FULL; break;
    case LV_STYLE_TEXT_FONT: v.ptr = LV_FONT_DEFAULT; break;
    case LV_STYLE_MAX_WIDTH:
    case LV_STYLE_MAX_HEIGHT: v.num = LV_COORD_MAX; break;
    default: break;
    }
    return v;
}

bool lv_style_is_empty(const lv_style_t *style) {
    return style->prop_cnt == 0;
}

uint8_t _lv_style_prop_lookup_flags(lv_style_prop_t prop) {
    if (prop == LV_STYLE_PROP_ANY) return LV_STYLE_PROP_ALL;
    if (prop < _LV_STYLE_NUM_BUILT_IN_PROPS) return built_in_flags[prop];
    size_t custom = prop - _LV_STYLE_NUM_BUILT_IN_PROPS;
    return custom < custom_flags.size() ? custom_flags[custom] : 0;
}
