// The small EQ pictures outside the editors: the mixer strips' thumbnails, the curve on the
// processing cards and the effects page's picture. Each computes its target's response with the
// named-target functions, so the editor's current EQ target is never changed.
#pragma once

#include "lvgl.h"
#include "ui/ui_eq_curve.h"

#include <cstdint>

// Strip source codes (the thumbnail's user data): >= 0 input channel, -99..-2 aux bus
// -2 - code, <= -100 effects return -code - 100; PEQ_SRC_NONE has no curve.
enum { PEQ_SRC_NONE = -1 };
// Card codes (a card's user data): kind << 16 | index.
enum { PEQ_CARD_BUS = UI_EQ_CURVE_BUS, PEQ_CARD_FX = UI_EQ_CURVE_FX };

// The response of a strip source at hz; 0 dB for a source that names no EQ.
float peq_strip_source_response(int code, float hz);
// The response of a card code at hz.
float peq_card_response(int32_t code, float hz);

// LV_EVENT_DRAW_MAIN_END of a strip thumbnail (user data: the source code).
void peq_strip_thumb_draw_cb(lv_event_t *e);
// Subscriber of the thumbnail's EQ words (user data: the thumbnail): redraws it.
void peq_strip_thumb_param_cb(uint16_t id, uint16_t value, void *obj);
// LV_EVENT_DRAW_MAIN of a processing card's graph area (user data: the card code).
void peq_card_curve_draw_cb(lv_event_t *e);
// LV_EVENT_DRAW_MAIN of the effects page's picture: the EQ of the return on the page.
void peq_fx_curve_draw_cb(lv_event_t *e);

// Fills the kit's calls into the EQ; once at start-up.
void peq_hooks_fill(void);
