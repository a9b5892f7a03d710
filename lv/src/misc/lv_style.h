// Styles: sets of properties (colour, size, padding ...) that objects take by part and state.
#pragma once

#include "../draw/lv_draw_types.h"
#include "../font/lv_font.h"
#include "lv_area.h"
#include "lv_color.h"

// What a change of a property affects.
#define LV_STYLE_PROP_INHERIT (1 << 0)            // children take the parent's value
#define LV_STYLE_PROP_EXT_DRAW (1 << 1)           // the drawn area beyond the object
#define LV_STYLE_PROP_LAYOUT_REFR (1 << 2)        // the object's size or position
#define LV_STYLE_PROP_PARENT_LAYOUT_REFR (1 << 3) // the parent's layout
#define LV_STYLE_PROP_LAYER_REFR (1 << 4)         // whether the object draws through a layer
#define LV_STYLE_PROP_ALL (0x1F)

#define LV_STYLE_FLAG_INHERIT LV_STYLE_PROP_INHERIT

typedef union {
    int32_t num;
    const void *ptr;
    lv_color_t color;
} lv_style_value_t;

typedef uint16_t lv_style_prop_t;

// The built-in properties: F(name, NAME, value type, union field, flags).
#define LV_STYLE_PROPERTIES(F)                                                                     \
    F(width, WIDTH, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                                    \
    F(min_width, MIN_WIDTH, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                            \
    F(max_width, MAX_WIDTH, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                            \
    F(height, HEIGHT, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                                  \
    F(min_height, MIN_HEIGHT, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                          \
    F(max_height, MAX_HEIGHT, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                          \
    F(x, X, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                                            \
    F(y, Y, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                                            \
    F(align, ALIGN, lv_align_t, num, LV_STYLE_PROP_LAYOUT_REFR)                                    \
    F(pad_top, PAD_TOP, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR)       \
    F(pad_bottom, PAD_BOTTOM, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR) \
    F(pad_left, PAD_LEFT, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR)     \
    F(pad_right, PAD_RIGHT, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR)   \
    F(pad_row, PAD_ROW, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR)       \
    F(pad_column, PAD_COLUMN, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR) \
    F(bg_color, BG_COLOR, lv_color_t, color, 0)                                                    \
    F(bg_opa, BG_OPA, lv_opa_t, num, 0)                                                            \
    F(bg_grad_color, BG_GRAD_COLOR, lv_color_t, color, 0)                                          \
    F(bg_grad_dir, BG_GRAD_DIR, lv_grad_dir_t, num, 0)                                             \
    F(bg_main_stop, BG_MAIN_STOP, lv_coord_t, num, 0)                                              \
    F(bg_grad_stop, BG_GRAD_STOP, lv_coord_t, num, 0)                                              \
    F(border_color, BORDER_COLOR, lv_color_t, color, 0)                                            \
    F(border_opa, BORDER_OPA, lv_opa_t, num, 0)                                                    \
    F(border_width, BORDER_WIDTH, lv_coord_t, num, LV_STYLE_PROP_LAYOUT_REFR)                      \
    F(border_side, BORDER_SIDE, lv_border_side_t, num, 0)                                          \
    F(border_post, BORDER_POST, bool, num, 0)                                                      \
    F(outline_width, OUTLINE_WIDTH, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                       \
    F(outline_color, OUTLINE_COLOR, lv_color_t, color, 0)                                          \
    F(outline_opa, OUTLINE_OPA, lv_opa_t, num, LV_STYLE_PROP_EXT_DRAW)                             \
    F(outline_pad, OUTLINE_PAD, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                           \
    F(shadow_width, SHADOW_WIDTH, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                         \
    F(shadow_ofs_x, SHADOW_OFS_X, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                         \
    F(shadow_ofs_y, SHADOW_OFS_Y, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                         \
    F(shadow_spread, SHADOW_SPREAD, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                       \
    F(shadow_color, SHADOW_COLOR, lv_color_t, color, 0)                                            \
    F(shadow_opa, SHADOW_OPA, lv_opa_t, num, LV_STYLE_PROP_EXT_DRAW)                               \
    F(img_opa, IMG_OPA, lv_opa_t, num, 0)                                                          \
    F(img_recolor, IMG_RECOLOR, lv_color_t, color, 0)                                              \
    F(img_recolor_opa, IMG_RECOLOR_OPA, lv_opa_t, num, 0)                                          \
    F(line_width, LINE_WIDTH, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                             \
    F(line_dash_width, LINE_DASH_WIDTH, lv_coord_t, num, 0)                                        \
    F(line_dash_gap, LINE_DASH_GAP, lv_coord_t, num, 0)                                            \
    F(line_rounded, LINE_ROUNDED, bool, num, 0)                                                    \
    F(line_color, LINE_COLOR, lv_color_t, color, 0)                                                \
    F(line_opa, LINE_OPA, lv_opa_t, num, 0)                                                        \
    F(arc_width, ARC_WIDTH, lv_coord_t, num, LV_STYLE_PROP_EXT_DRAW)                               \
    F(arc_rounded, ARC_ROUNDED, bool, num, 0)                                                      \
    F(arc_color, ARC_COLOR, lv_color_t, color, 0)                                                  \
    F(arc_opa, ARC_OPA, lv_opa_t, num, 0)                                                          \
    F(text_color, TEXT_COLOR, lv_color_t, color, LV_STYLE_PROP_INHERIT)                            \
    F(text_opa, TEXT_OPA, lv_opa_t, num, LV_STYLE_PROP_INHERIT)                                    \
    F(text_font, TEXT_FONT, const lv_font_t *, ptr,                                                \
      LV_STYLE_PROP_INHERIT | LV_STYLE_PROP_LAYOUT_REFR)                                           \
    F(text_letter_space, TEXT_LETTER_SPACE, lv_coord_t, num,                                       \
      LV_STYLE_PROP_INHERIT | LV_STYLE_PROP_LAYOUT_REFR)                                           \
    F(text_line_space, TEXT_LINE_SPACE, lv_coord_t, num,                                           \
      LV_STYLE_PROP_INHERIT | LV_STYLE_PROP_LAYOUT_REFR)                                           \
    F(text_decor, TEXT_DECOR, lv_text_decor_t, num, LV_STYLE_PROP_INHERIT)                         \
    F(text_align, TEXT_ALIGN, lv_text_align_t, num,                                                \
      LV_STYLE_PROP_INHERIT | LV_STYLE_PROP_LAYOUT_REFR)                                           \
    F(radius, RADIUS, lv_coord_t, num, 0)                                                          \
    F(clip_corner, CLIP_CORNER, bool, num, 0)                                                      \
    F(opa, OPA, lv_opa_t, num, LV_STYLE_PROP_LAYER_REFR)                                           \
    F(anim_time, ANIM_TIME, uint32_t, num, 0)                                                      \
    F(anim_speed, ANIM_SPEED, uint32_t, num, 0)                                                    \
    F(layout, LAYOUT, uint16_t, num, LV_STYLE_PROP_LAYOUT_REFR)

#define _LV_STYLE_PROP_ENUM(name, NAME, type, field, flags) LV_STYLE_##NAME,
enum {
    LV_STYLE_PROP_INV = 0,
    LV_STYLE_PROPERTIES(_LV_STYLE_PROP_ENUM) _LV_STYLE_LAST_BUILT_IN_PROP,
    _LV_STYLE_NUM_BUILT_IN_PROPS = _LV_STYLE_LAST_BUILT_IN_PROP,
    LV_STYLE_PROP_ANY = 0xFFFF,
};
#undef _LV_STYLE_PROP_ENUM

typedef struct {
    lv_style_prop_t prop;
    lv_style_value_t value;
} _lv_style_entry_t;

// Zero-initialised storage is an empty style; lv_style_init makes one so explicitly.
typedef struct {
    _lv_style_entry_t *entries;
    uint16_t prop_cnt;
    uint64_t has_prop; // the bit of every property set (_lv_style_prop_bit)
} lv_style_t;

void lv_style_init(lv_style_t *style);
// Removes every property and frees the storage.
void lv_style_reset(lv_style_t *style);
// A new property (for layouts) with LV_STYLE_PROP_* flags.
lv_style_prop_t lv_style_register_prop(uint8_t flag);
bool lv_style_remove_prop(lv_style_t *style, lv_style_prop_t prop);
void lv_style_set_prop(lv_style_t *style, lv_style_prop_t prop, lv_style_value_t value);
// LV_RES_OK with the value when the style sets prop.
lv_res_t lv_style_get_prop(const lv_style_t *style, lv_style_prop_t prop, lv_style_value_t *value);
// The value of an unset property (white background, black text and lines, covering opacities).
lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop);
bool lv_style_is_empty(const lv_style_t *style);
uint8_t _lv_style_prop_lookup_flags(lv_style_prop_t prop);
static inline bool lv_style_prop_has_flag(lv_style_prop_t prop, uint8_t flag) {
    return (_lv_style_prop_lookup_flags(prop) & flag) != 0;
}
// A property's bit in lv_style_t.has_prop: its own for the built-in ones, the last one shared by
// the registered ones.
static inline uint64_t _lv_style_prop_bit(lv_style_prop_t prop) {
    return (uint64_t)1 << (prop < 63 ? prop : 63);
}

// Counts the properties added to any style (and the styles added to objects, lv_obj_style), so
// that a summary of what an object's styles set is known to be current while it stays the same.
// Removals leave summaries that say too much, which costs time, never a value.
extern uint32_t _lv_style_generation;

// The value of prop in style: true and *value when the style sets it.
static inline bool _lv_style_find_prop(const lv_style_t *style, lv_style_prop_t prop,
                                       lv_style_value_t *value) {
    if ((style->has_prop & _lv_style_prop_bit(prop)) == 0) return false;
    for (uint16_t i = 0; i < style->prop_cnt; i++) {
        if (style->entries[i].prop == prop) {
            *value = style->entries[i].value;
            return true;
        }
    }
    return false;
}

#define _LV_STYLE_VALUE_SET_num(v, x) ((v).num = (int32_t)(x))
#define _LV_STYLE_VALUE_SET_color(v, x) ((v).color = (x))
#define _LV_STYLE_VALUE_SET_ptr(v, x) ((v).ptr = (x))

#define _LV_STYLE_SETTER(name, NAME, type, field, flags)                                           \
    static inline void lv_style_set_##name(lv_style_t *style, type value) {                        \
        lv_style_value_t v;                                                                        \
        _LV_STYLE_VALUE_SET_##field(v, value);                                                     \
        lv_style_set_prop(style, LV_STYLE_##NAME, v);                                              \
    }
LV_STYLE_PROPERTIES(_LV_STYLE_SETTER)
#undef _LV_STYLE_SETTER

static inline void lv_style_set_size(lv_style_t *style, lv_coord_t value) {
    lv_style_set_width(style, value);
    lv_style_set_height(style, value);
}

static inline void lv_style_set_pad_all(lv_style_t *style, lv_coord_t value) {
    lv_style_set_pad_left(style, value);
    lv_style_set_pad_right(style, value);
    lv_style_set_pad_top(style, value);
    lv_style_set_pad_bottom(style, value);
}

static inline void lv_style_set_pad_hor(lv_style_t *style, lv_coord_t value) {
    lv_style_set_pad_left(style, value);
    lv_style_set_pad_right(style, value);
}

static inline void lv_style_set_pad_ver(lv_style_t *style, lv_coord_t value) {
    lv_style_set_pad_top(style, value);
    lv_style_set_pad_bottom(style, value);
}

static inline void lv_style_set_pad_gap(lv_style_t *style, lv_coord_t value) {
    lv_style_set_pad_row(style, value);
    lv_style_set_pad_column(style, value);
}
