// Rectangle geometry.
#include "lv_area.h"

void lv_area_set_width(lv_area_t *a, lv_coord_t w) {
    a->x2 = (lv_coord_t)(a->x1 + w - 1);
}

void lv_area_set_height(lv_area_t *a, lv_coord_t h) {
    a->y2 = (lv_coord_t)(a->y1 + h - 1);
}

uint32_t lv_area_get_size(const lv_area_t *a) {
    return (uint32_t)(a->x2 - a->x1 + 1) * (uint32_t)(a->y2 - a->y1 + 1);
}

void lv_area_move(lv_area_t *a, lv_coord_t x_ofs, lv_coord_t y_ofs) {
    a->x1 = (lv_coord_t)(a->x1 + x_ofs);
    a->x2 = (lv_coord_t)(a->x2 + x_ofs);
    a->y1 = (lv_coord_t)(a->y1 + y_ofs);
    a->y2 = (lv_coord_t)(a->y2 + y_ofs);
}

void _lv_area_join(lv_area_t *res, const lv_area_t *a1, const lv_area_t *a2) {
    lv_area_t r;
    r.x1 = LV_MIN(a1->x1, a2->x1);
    r.y1 = LV_MIN(a1->y1, a2->y1);
    r.x2 = LV_MAX(a1->x2, a2->x2);
    r.y2 = LV_MAX(a1->y2, a2->y2);
    *res = r;
}

// True when p lies inside the circle of radius r around (cx, cy).
static bool point_in_circle(lv_coord_t cx, lv_coord_t cy, lv_coord_t r, const lv_point_t *p) {
    int32_t dx = p->x - cx;
    int32_t dy = p->y - cy;
    return dx * dx + dy * dy <= (int32_t)r * r;
}

bool _lv_area_is_point_on(const lv_area_t *a, const lv_point_t *p, lv_coord_t radius) {
    if (p->x < a->x1 || p->x > a->x2 || p->y < a->y1 || p->y > a->y2) return false;
    if (radius <= 0) return true;

    lv_coord_t w = lv_area_get_width(a);
    lv_coord_t h = lv_area_get_height(a);
    lv_coord_t r = LV_MIN(radius, (lv_coord_t)(LV_MIN(w, h) / 2));
    lv_coord_t left = (lv_coord_t)(a->x1 + r), right = (lv_coord_t)(a->x2 - r);
    lv_coord_t top = (lv_coord_t)(a->y1 + r), bottom = (lv_coord_t)(a->y2 - r);
    if (p->x < left && p->y < top) return point_in_circle(left, top, r, p);
    if (p->x > right && p->y < top) return point_in_circle(right, top, r, p);
    if (p->x < left && p->y > bottom) return point_in_circle(left, bottom, r, p);
    if (p->x > right && p->y > bottom) return point_in_circle(right, bottom, r, p);
    return true;
}

bool _lv_area_is_on(const lv_area_t *a1, const lv_area_t *a2) {
    return a1->x1 <= a2->x2 && a1->x2 >= a2->x1 && a1->y1 <= a2->y2 && a1->y2 >= a2->y1;
}

bool _lv_area_is_in(const lv_area_t *ain, const lv_area_t *aholder, lv_coord_t radius) {
    if (ain->x1 < aholder->x1 || ain->y1 < aholder->y1 || ain->x2 > aholder->x2 ||
        ain->y2 > aholder->y2)
        return false;
    if (radius <= 0) return true;
    const lv_point_t corners[4] = {
        {ain->x1, ain->y1}, {ain->x2, ain->y1}, {ain->x1, ain->y2}, {ain->x2, ain->y2}};
    for (const lv_point_t &c : corners)
        if (!_lv_area_is_point_on(aholder, &c, radius)) return false;
    return true;
}

bool _lv_area_is_out(const lv_area_t *aout, const lv_area_t *aholder, lv_coord_t radius) {
    if (!_lv_area_is_on(aout, aholder)) return true;
    if (radius <= 0) return false;
    const lv_point_t corners[4] = {
        {aout->x1, aout->y1}, {aout->x2, aout->y1}, {aout->x1, aout->y2}, {aout->x2, aout->y2}};
    for (const lv_point_t &c : corners)
        if (_lv_area_is_point_on(aholder, &c, radius)) return false;
    // All corners lie outside the rounded holder; the area may still cross an edge.
    lv_area_t inner = *aholder;
    lv_area_increase(&inner, (lv_coord_t)-radius, 0);
    if (_lv_area_is_on(aout, &inner)) return false;
    inner = *aholder;
    lv_area_increase(&inner, 0, (lv_coord_t)-radius);
    return !_lv_area_is_on(aout, &inner);
}

bool _lv_area_is_equal(const lv_area_t *a, const lv_area_t *b) {
    return a->x1 == b->x1 && a->x2 == b->x2 && a->y1 == b->y1 && a->y2 == b->y2;
}
