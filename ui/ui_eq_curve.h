// EQ curves bound to a strip's EQ: the processing cards' graph areas draw the strip's response
// and are redrawn by every word of its EQ.
#pragma once

#include "lvgl.h"
#include "proto/param_store.h"

#include <cstdint>

// Kinds of ui_eq_curve_bind; any other kind is an input channel.
enum { UI_EQ_CURVE_BUS = 1, UI_EQ_CURVE_FX = 2 };

// Calls into the EQ, which fills them when it initialises; an empty entry is not called.
struct ui_eq_curve_hooks_t {
    // The card painter (peq_card_curve_draw_cb), user data index | kind << 16.
    lv_event_cb_t draw_cb;
    // Subscriptions of every EQ word of a bus block, an effects return, an input channel
    // (peq_block_params_subscribe, peq_fx_params_subscribe, peq_channel_params_subscribe).
    void (*bus_subscribe)(uint16_t block_base, param_cb_t cb, void *user);
    void (*fx_subscribe)(int fx, param_cb_t cb, void *user);
    void (*channel_subscribe)(int ch, param_cb_t cb, void *user);
};

extern ui_eq_curve_hooks_t ui_eq_curve_hooks;

// Makes obj draw the EQ curve of a bus block (kind 1, index = the block base), an effects return
// (kind 2) or an input channel, and redraw whenever a word of that EQ changes.
void ui_eq_curve_bind(lv_obj_t *obj, int kind, int index);
