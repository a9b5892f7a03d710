// Active clipping masks: rounded rectangles that keep their inside or their outside.
#include "lv_draw_mask.h"
#include "lv_draw_sw.h"

#include <string.h>

#include <algorithm>

typedef struct {
    lv_draw_mask_radius_param_t *param; // null: the slot is free
    void *custom_id;
    lv_draw_sw_rrect_t shape;
} mask_slot_t;

static mask_slot_t mask_slots[_LV_MASK_MAX_NUM];
static uint8_t mask_cnt;

void lv_draw_mask_radius_init(lv_draw_mask_radius_param_t *param, const lv_area_t *rect,
                              lv_coord_t radius, bool inv) {
    memset(param, 0, sizeof(*param));
    param->dsc.type = LV_DRAW_MASK_TYPE_RADIUS;
    param->cfg.rect = *rect;
    param->cfg.radius = radius;
    param->cfg.outer = inv ? 1 : 0;
}

int16_t lv_draw_mask_add(void *param, void *custom_id) {
    // Only radius masks exist here.
    if (param == NULL ||
        ((const _lv_draw_mask_common_dsc_t *)param)->type != LV_DRAW_MASK_TYPE_RADIUS)
        return LV_MASK_ID_INV;
    for (int16_t i = 0; i < _LV_MASK_MAX_NUM; i++) {
        if (mask_slots[i].param != NULL) continue;
        mask_slot_t *slot = &mask_slots[i];
        slot->param = (lv_draw_mask_radius_param_t *)param;
        slot->custom_id = custom_id;
        lv_draw_sw_rrect_init(&slot->shape, &slot->param->cfg.rect, slot->param->cfg.radius);
        mask_cnt++;
        return i;
    }
    return LV_MASK_ID_INV;
}

void *lv_draw_mask_remove_id(int16_t id) {
    if (id < 0 || id >= _LV_MASK_MAX_NUM || mask_slots[id].param == NULL) return NULL;
    void *param = mask_slots[id].param;
    mask_slots[id].param = NULL;
    mask_slots[id].custom_id = NULL;
    mask_slots[id].shape.own.reset();
    mask_cnt--;
    return param;
}

void *lv_draw_mask_remove_custom(void *custom_id) {
    void *param = NULL;
    for (int16_t i = 0; i < _LV_MASK_MAX_NUM; i++)
        if (mask_slots[i].param != NULL && mask_slots[i].custom_id == custom_id)
            param = lv_draw_mask_remove_id(i);
    return param;
}

void lv_draw_mask_free_param(void *p) {
    LV_UNUSED(p);
}

uint8_t lv_draw_mask_get_cnt(void) {
    return mask_cnt;
}

// True when every pixel of a lies fully inside the shape.
static bool mask_area_inside(const lv_draw_sw_rrect_t *rr, const lv_area_t *a) {
    if (!_lv_area_is_in(a, &rr->area, 0)) return false;
    if (rr->r == 0) return true;
    // Only the rows with corners can leave pixels outside; the outermost row of a band is worst.
    int32_t fx1, fx2, ax1, ax2;
    int32_t top = std::min<int32_t>(a->y2, rr->area.y1 + rr->r - 1);
    if (a->y1 <= top) {
        lv_draw_sw_rrect_spans(rr, a->y1, &fx1, &fx2, &ax1, &ax2);
        if (a->x1 < fx1 || a->x2 > fx2) return false;
    }
    int32_t bottom = std::max<int32_t>(a->y1, rr->area.y2 - rr->r + 1);
    if (a->y2 >= bottom) {
        lv_draw_sw_rrect_spans(rr, a->y2, &fx1, &fx2, &ax1, &ax2);
        if (a->x1 < fx1 || a->x2 > fx2) return false;
    }
    return true;
}

// True when no pixel of a touches the shape.
static bool mask_area_outside(const lv_draw_sw_rrect_t *rr, const lv_area_t *a) {
    lv_area_t common;
    if (!_lv_area_intersect(&common, a, &rr->area)) return true;
    for (int32_t y = common.y1; y <= common.y2; y++) {
        int32_t fx1, fx2, ax1, ax2;
        lv_draw_sw_rrect_spans(rr, y, &fx1, &fx2, &ax1, &ax2);
        if (ax1 <= ax2 && ax1 <= common.x2 && ax2 >= common.x1) return false;
    }
    return true;
}

bool lv_draw_mask_is_any(const lv_area_t *a) {
    if (a == NULL) return mask_cnt > 0;
    for (const mask_slot_t &slot : mask_slots) {
        if (slot.param == NULL) continue;
        if (slot.param->cfg.outer ? !mask_area_outside(&slot.shape, a)
                                  : !mask_area_inside(&slot.shape, a))
            return true;
    }
    return false;
}

lv_draw_mask_res_t lv_draw_mask_apply(uint8_t *mask_buf, int32_t abs_x, int32_t abs_y,
                                      int32_t len) {
    lv_draw_mask_res_t res = LV_DRAW_MASK_RES_FULL_COVER;
    int32_t x2 = abs_x + len - 1;
    for (const mask_slot_t &slot : mask_slots) {
        if (slot.param == NULL) continue;
        int32_t fx1, fx2, ax1, ax2;
        lv_draw_sw_rrect_spans(&slot.shape, abs_y, &fx1, &fx2, &ax1, &ax2);
        bool outer = slot.param->cfg.outer;
        bool all_in = fx1 <= fx2 && abs_x >= fx1 && x2 <= fx2;
        bool all_out = ax1 > ax2 || x2 < ax1 || abs_x > ax2;
        if (outer ? all_out : all_in) continue;
        if (outer ? all_in : all_out) {
            memset(mask_buf, 0, (size_t)len);
            return LV_DRAW_MASK_RES_TRANSP;
        }
        uint8_t *cov = lv_draw_sw_scratch(6, (size_t)len);
        lv_draw_sw_rrect_row(&slot.shape, abs_y, abs_x, len, cov);
        for (int32_t i = 0; i < len; i++)
            mask_buf[i] = lv_draw_sw_mul(mask_buf[i], outer ? 255u - cov[i] : cov[i]);
        res = LV_DRAW_MASK_RES_CHANGED;
    }
    return res;
}

bool lv_draw_mask_row_spans(int32_t y, int32_t *full_x1, int32_t *full_x2, int32_t *any_x1,
                            int32_t *any_x2, int32_t *same_to) {
    *full_x1 = *any_x1 = INT32_MIN;
    *full_x2 = *any_x2 = *same_to = INT32_MAX;
    uint8_t seen = 0;
    for (const mask_slot_t &slot : mask_slots) {
        if (seen == mask_cnt) break;
        if (slot.param == NULL) continue;
        seen++;
        if (slot.param->cfg.outer) return false;
        int32_t fx1, fx2, ax1, ax2;
        lv_draw_sw_rrect_spans(&slot.shape, y, &fx1, &fx2, &ax1, &ax2);
        *full_x1 = std::max(*full_x1, fx1);
        *full_x2 = std::min(*full_x2, fx2);
        *any_x1 = std::max(*any_x1, ax1);
        *any_x2 = std::min(*any_x2, ax2);
        *same_to = std::min(*same_to, lv_draw_sw_rrect_band_end(&slot.shape, y));
    }
    return true;
}
