// Points and rectangles with inclusive corners, and the geometry helpers on them.
#pragma once

#include "lv_types.h"

typedef struct {
    lv_coord_t x;
    lv_coord_t y;
} lv_point_t;

typedef struct {
    lv_coord_t x1;
    lv_coord_t y1;
    lv_coord_t x2;
    lv_coord_t y2;
} lv_area_t;

enum {
    LV_ALIGN_DEFAULT = 0,
    LV_ALIGN_TOP_LEFT,
    LV_ALIGN_TOP_MID,
    LV_ALIGN_TOP_RIGHT,
    LV_ALIGN_BOTTOM_LEFT,
    LV_ALIGN_BOTTOM_MID,
    LV_ALIGN_BOTTOM_RIGHT,
    LV_ALIGN_LEFT_MID,
    LV_ALIGN_RIGHT_MID,
    LV_ALIGN_CENTER,

    LV_ALIGN_OUT_TOP_LEFT,
    LV_ALIGN_OUT_TOP_MID,
    LV_ALIGN_OUT_TOP_RIGHT,
    LV_ALIGN_OUT_BOTTOM_LEFT,
    LV_ALIGN_OUT_BOTTOM_MID,
    LV_ALIGN_OUT_BOTTOM_RIGHT,
    LV_ALIGN_OUT_LEFT_TOP,
    LV_ALIGN_OUT_LEFT_MID,
    LV_ALIGN_OUT_LEFT_BOTTOM,
    LV_ALIGN_OUT_RIGHT_TOP,
    LV_ALIGN_OUT_RIGHT_MID,
    LV_ALIGN_OUT_RIGHT_BOTTOM,
};
typedef uint8_t lv_align_t;

enum {
    LV_DIR_NONE = 0x00,
    LV_DIR_LEFT = (1 << 0),
    LV_DIR_RIGHT = (1 << 1),
    LV_DIR_TOP = (1 << 2),
    LV_DIR_BOTTOM = (1 << 3),
    LV_DIR_HOR = LV_DIR_LEFT | LV_DIR_RIGHT,
    LV_DIR_VER = LV_DIR_TOP | LV_DIR_BOTTOM,
    LV_DIR_ALL = LV_DIR_HOR | LV_DIR_VER,
};
typedef uint8_t lv_dir_t;

// Special coordinate values: sizes in percent of the parent and the content size.
#define _LV_COORD_TYPE_SHIFT (13U)
#define _LV_COORD_TYPE_MASK (3 << _LV_COORD_TYPE_SHIFT)
#define _LV_COORD_TYPE_SPEC (1 << _LV_COORD_TYPE_SHIFT)
#define _LV_COORD_PLAIN(x) ((x) & ~_LV_COORD_TYPE_MASK)
#define LV_COORD_IS_SPEC(x) ((((x)&_LV_COORD_TYPE_MASK) == _LV_COORD_TYPE_SPEC) ? true : false)
#define LV_COORD_SET_SPEC(x) ((x) | _LV_COORD_TYPE_SPEC)
#define LV_PCT(x) (x < 0 ? LV_COORD_SET_SPEC(1000 - (x)) : LV_COORD_SET_SPEC(x))
#define LV_COORD_IS_PCT(x) ((LV_COORD_IS_SPEC(x) && _LV_COORD_PLAIN(x) <= 2000) ? true : false)
#define LV_COORD_GET_PCT(x)                                                                        \
    (_LV_COORD_PLAIN(x) > 1000 ? 1000 - _LV_COORD_PLAIN(x) : _LV_COORD_PLAIN(x))
#define LV_SIZE_CONTENT LV_COORD_SET_SPEC(2001)

static inline void lv_area_set(lv_area_t *a, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2,
                               lv_coord_t y2) {
    a->x1 = x1;
    a->y1 = y1;
    a->x2 = x2;
    a->y2 = y2;
}

static inline void lv_area_copy(lv_area_t *dest, const lv_area_t *src) {
    *dest = *src;
}

static inline lv_coord_t lv_area_get_width(const lv_area_t *a) {
    return (lv_coord_t)(a->x2 - a->x1 + 1);
}

static inline lv_coord_t lv_area_get_height(const lv_area_t *a) {
    return (lv_coord_t)(a->y2 - a->y1 + 1);
}

void lv_area_set_width(lv_area_t *a, lv_coord_t w);
void lv_area_set_height(lv_area_t *a, lv_coord_t h);
uint32_t lv_area_get_size(const lv_area_t *a);
// Inline: the refresh and the renderer call these for every object and every row they touch.
static inline void lv_area_increase(lv_area_t *a, lv_coord_t w_extra, lv_coord_t h_extra) {
    a->x1 = (lv_coord_t)(a->x1 - w_extra);
    a->x2 = (lv_coord_t)(a->x2 + w_extra);
    a->y1 = (lv_coord_t)(a->y1 - h_extra);
    a->y2 = (lv_coord_t)(a->y2 + h_extra);
}
void lv_area_move(lv_area_t *a, lv_coord_t x_ofs, lv_coord_t y_ofs);

// Intersection of a1 and a2 into res; false when they do not overlap.
static inline bool _lv_area_intersect(lv_area_t *res, const lv_area_t *a1, const lv_area_t *a2) {
    lv_area_t r;
    r.x1 = LV_MAX(a1->x1, a2->x1);
    r.y1 = LV_MAX(a1->y1, a2->y1);
    r.x2 = LV_MIN(a1->x2, a2->x2);
    r.y2 = LV_MIN(a1->y2, a2->y2);
    *res = r;
    return r.x1 <= r.x2 && r.y1 <= r.y2;
}
// The smallest area holding both.
void _lv_area_join(lv_area_t *res, const lv_area_t *a1, const lv_area_t *a2);
// radius > 0 excludes the rounded corners.
bool _lv_area_is_point_on(const lv_area_t *a, const lv_point_t *p, lv_coord_t radius);
bool _lv_area_is_on(const lv_area_t *a1, const lv_area_t *a2);
bool _lv_area_is_in(const lv_area_t *ain, const lv_area_t *aholder, lv_coord_t radius);
bool _lv_area_is_out(const lv_area_t *aout, const lv_area_t *aholder, lv_coord_t radius);
bool _lv_area_is_equal(const lv_area_t *a, const lv_area_t *b);
