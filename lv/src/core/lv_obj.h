// The base object: its record, flags, states and parts, and the library's start-up.
#pragma once

#include "../hal/lv_hal.h"
#include "../misc/lv_anim.h"
#include "../misc/lv_area.h"
#include "../misc/lv_async.h"
#include "../misc/lv_color.h"
#include "../misc/lv_style.h"
#include "../misc/lv_timer.h"
#include "../misc/lv_types.h"

struct _lv_obj_t;
struct _lv_event_dsc_t;

// States combine; a style given for a state applies while the object has all of its bits.
enum {
    LV_STATE_DEFAULT = 0x0000,
    LV_STATE_CHECKED = 0x0001,
    LV_STATE_FOCUSED = 0x0002,
    LV_STATE_FOCUS_KEY = 0x0004,
    LV_STATE_EDITED = 0x0008,
    LV_STATE_HOVERED = 0x0010,
    LV_STATE_PRESSED = 0x0020,
    LV_STATE_SCROLLED = 0x0040,
    LV_STATE_DISABLED = 0x0080,
    LV_STATE_USER_1 = 0x1000,
    LV_STATE_USER_2 = 0x2000,
    LV_STATE_USER_3 = 0x4000,
    LV_STATE_USER_4 = 0x8000,
    LV_STATE_ANY = 0xFFFF,
};
typedef uint16_t lv_state_t;

// Parts of a widget that carry their own styles.
enum {
    LV_PART_MAIN = 0x000000,
    LV_PART_SCROLLBAR = 0x010000,
    LV_PART_INDICATOR = 0x020000,
    LV_PART_KNOB = 0x030000,
    LV_PART_SELECTED = 0x040000,
    LV_PART_ITEMS = 0x050000,
    LV_PART_TICKS = 0x060000,
    LV_PART_CURSOR = 0x070000,
    LV_PART_CUSTOM_FIRST = 0x080000,
    LV_PART_ANY = 0x0F0000,
};
typedef uint32_t lv_part_t;

// A part or'ed with a state.
typedef uint32_t lv_style_selector_t;

enum {
    LV_OBJ_FLAG_HIDDEN = (1L << 0),
    LV_OBJ_FLAG_CLICKABLE = (1L << 1),
    LV_OBJ_FLAG_CLICK_FOCUSABLE = (1L << 2),
    LV_OBJ_FLAG_CHECKABLE = (1L << 3), // a click toggles LV_STATE_CHECKED
    LV_OBJ_FLAG_SCROLLABLE = (1L << 4),
    LV_OBJ_FLAG_SCROLL_ELASTIC = (1L << 5),
    LV_OBJ_FLAG_SCROLL_MOMENTUM = (1L << 6),
    LV_OBJ_FLAG_SCROLL_ONE = (1L << 7),
    LV_OBJ_FLAG_SCROLL_CHAIN_HOR = (1L << 8), // pass a scroll it cannot take to the parent
    LV_OBJ_FLAG_SCROLL_CHAIN_VER = (1L << 9),
    LV_OBJ_FLAG_SCROLL_CHAIN = (LV_OBJ_FLAG_SCROLL_CHAIN_HOR | LV_OBJ_FLAG_SCROLL_CHAIN_VER),
    LV_OBJ_FLAG_SCROLL_ON_FOCUS = (1L << 10),
    LV_OBJ_FLAG_SCROLL_WITH_ARROW = (1L << 11),
    LV_OBJ_FLAG_SNAPPABLE = (1L << 12),
    LV_OBJ_FLAG_PRESS_LOCK = (1L << 13), // stay pressed when the pointer slides off
    LV_OBJ_FLAG_EVENT_BUBBLE = (1L << 14),
    LV_OBJ_FLAG_GESTURE_BUBBLE = (1L << 15),
    LV_OBJ_FLAG_ADV_HITTEST = (1L << 16), // ask LV_EVENT_HIT_TEST whether a point hits
    LV_OBJ_FLAG_IGNORE_LAYOUT = (1L << 17),
    LV_OBJ_FLAG_FLOATING = (1L << 18),
    LV_OBJ_FLAG_OVERFLOW_VISIBLE = (1L << 19), // children are not clipped to the object
    LV_OBJ_FLAG_LAYOUT_1 = (1L << 23),
    LV_OBJ_FLAG_LAYOUT_2 = (1L << 24),
    LV_OBJ_FLAG_WIDGET_1 = (1L << 25),
    LV_OBJ_FLAG_WIDGET_2 = (1L << 26),
    LV_OBJ_FLAG_USER_1 = (1L << 27),
    LV_OBJ_FLAG_USER_2 = (1L << 28),
    LV_OBJ_FLAG_USER_3 = (1L << 29),
    LV_OBJ_FLAG_USER_4 = (1L << 30),
};
typedef uint32_t lv_obj_flag_t;

typedef enum {
    LV_SCROLLBAR_MODE_OFF,
    LV_SCROLLBAR_MODE_ON,
    LV_SCROLLBAR_MODE_ACTIVE,
    LV_SCROLLBAR_MODE_AUTO,
} lv_scrollbar_mode_t;

typedef enum {
    LV_LAYER_TYPE_NONE,
    LV_LAYER_TYPE_SIMPLE, // drawn through a layer for its opacity
    LV_LAYER_TYPE_TRANSFORM,
} lv_layer_type_t;

#include "lv_obj_class.h"

// What an object needs only once it has children, events, scrolling or extra areas.
typedef struct {
    struct _lv_obj_t **children;
    uint32_t child_cnt;
    struct _lv_event_dsc_t *event_dsc;
    uint32_t event_dsc_cnt;
    lv_point_t scroll;        // how far the content moved: negative when scrolled down or right
    lv_coord_t ext_click_pad; // extra clickable margin
    lv_coord_t ext_draw_size; // extra drawn margin (shadow, outline, REFR_EXT_DRAW_SIZE)
    uint8_t scrollbar_mode : 2;
    uint8_t scroll_dir : 4;
    uint8_t layer_type : 2;
} _lv_obj_spec_attr_t;

typedef struct {
    lv_style_t *style;
    uint32_t selector : 24;
    uint32_t is_local : 1;
} _lv_obj_style_t;

typedef struct _lv_obj_t {
    const lv_obj_class_t *class_p;
    struct _lv_obj_t *parent;
    _lv_obj_spec_attr_t *spec_attr;
    _lv_obj_style_t *styles; // local styles first, then the added ones, the newest first
    void *user_data;
    lv_area_t coords; // absolute, inclusive
    lv_obj_flag_t flags;
    lv_state_t state;
    uint16_t layout_inv : 1;     // the object's size or position must be recalculated
    uint16_t scr_layout_inv : 1; // on a screen: some object on it needs a layout update
    uint16_t style_cnt : 6;
    uint16_t h_layout : 1; // the height is set by the parent's layout
    uint16_t w_layout : 1;
    uint16_t being_deleted : 1;
    uint32_t style_stamp; // the _lv_style_generation that style_props was taken at
    uint64_t style_props; // every property bit of the object's styles, any part and state
} lv_obj_t;

extern const lv_obj_class_t lv_obj_class;

// Starts the library (timers, animations, drawing); does nothing when already started.
void lv_init(void);
// Deletes every display, input device, timer, animation and pending call. The library's own:
// LVGL 8.3 has lv_deinit only without a custom allocator, and this configuration has one (the C
// heap), so code that stops the library goes through lv_headless_deinit.
void _lv_deinit(void);
bool lv_is_initialized(void);

// A plain object on parent, or a new screen of the default display when parent is null.
lv_obj_t *lv_obj_create(lv_obj_t *parent);

void lv_obj_add_flag(lv_obj_t *obj, lv_obj_flag_t f);
void lv_obj_clear_flag(lv_obj_t *obj, lv_obj_flag_t f);
// Restyles the object for its new state.
void lv_obj_add_state(lv_obj_t *obj, lv_state_t state);
void lv_obj_clear_state(lv_obj_t *obj, lv_state_t state);
static inline void lv_obj_set_user_data(lv_obj_t *obj, void *user_data) {
    obj->user_data = user_data;
}
// Inline: the refresh and the input device ask them of every object they pass.
static inline bool lv_obj_has_flag(const lv_obj_t *obj, lv_obj_flag_t f) {
    return (obj->flags & f) == f;
}
static inline bool lv_obj_has_flag_any(const lv_obj_t *obj, lv_obj_flag_t f) {
    return (obj->flags & f) != 0;
}
lv_state_t lv_obj_get_state(const lv_obj_t *obj);
bool lv_obj_has_state(const lv_obj_t *obj, lv_state_t state);
static inline void *lv_obj_get_user_data(lv_obj_t *obj) {
    return obj->user_data;
}
void lv_obj_allocate_spec_attr(lv_obj_t *obj);
// True when the object is exactly of class_p (lv_obj_has_class also accepts subclasses).
bool lv_obj_check_type(const lv_obj_t *obj, const lv_obj_class_t *class_p);
bool lv_obj_has_class(const lv_obj_t *obj, const lv_obj_class_t *class_p);
const lv_obj_class_t *lv_obj_get_class(const lv_obj_t *obj);
// True while obj is an existing object of some display.
bool lv_obj_is_valid(const lv_obj_t *obj);

#include "lv_event.h"
#include "lv_obj_draw.h"
#include "lv_obj_pos.h"
#include "lv_obj_scroll.h"
#include "lv_obj_style.h"
#include "lv_obj_tree.h"
