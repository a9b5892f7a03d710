// Timers: callbacks run by lv_timer_handler when their period has elapsed.
#pragma once

#include "lv_types.h"

#define LV_NO_TIMER_READY 0xFFFFFFFF

struct _lv_timer_t;
typedef void (*lv_timer_cb_t)(struct _lv_timer_t *);

typedef struct _lv_timer_t {
    uint32_t period;   // ms between two runs
    uint32_t last_run; // tick of the last run
    lv_timer_cb_t timer_cb;
    void *user_data;
    int32_t repeat_count; // runs left: -1 forever; the timer deletes itself after the last
    uint32_t paused : 1;
} lv_timer_t;

// Runs every ready timer; returns the ms until the next one is due (LV_NO_TIMER_READY: none).
uint32_t lv_timer_handler(void);

lv_timer_t *lv_timer_create_basic(void);
lv_timer_t *lv_timer_create(lv_timer_cb_t timer_xcb, uint32_t period, void *user_data);
// May be called from the timer's own callback.
void lv_timer_del(lv_timer_t *timer);
void lv_timer_pause(lv_timer_t *timer);
void lv_timer_resume(lv_timer_t *timer);
void lv_timer_set_cb(lv_timer_t *timer, lv_timer_cb_t timer_cb);
void lv_timer_set_period(lv_timer_t *timer, uint32_t period);
// Makes the timer run on the next lv_timer_handler.
void lv_timer_ready(lv_timer_t *timer);
void lv_timer_set_repeat_count(lv_timer_t *timer, int32_t repeat_count);
// Restarts the period from now.
void lv_timer_reset(lv_timer_t *timer);
void lv_timer_enable(bool en);
// The timer after timer in the run order (the first one for null).
lv_timer_t *lv_timer_get_next(lv_timer_t *timer);

// Deletes every timer; lv_init and _lv_deinit start from an empty list.
void _lv_timer_core_init(void);
