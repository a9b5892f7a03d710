// Calls deferred to the next run of the timers.
#pragma once

#include "lv_types.h"

typedef void (*lv_async_cb_t)(void *);

// Calls async_xcb(user_data) from lv_timer_handler: at its next run, or later in the current run
// when called from inside a timer (input and refresh callbacks run inside one).
lv_res_t lv_async_call(lv_async_cb_t async_xcb, void *user_data);
// Drops the pending calls of async_xcb with user_data.
lv_res_t lv_async_call_cancel(lv_async_cb_t async_xcb, void *user_data);

// Drops every pending call (_lv_deinit).
void _lv_async_deinit(void);
