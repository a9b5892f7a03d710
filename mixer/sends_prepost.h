// POS/PRE: the pair of buttons that switches a send between post-fader and pre-fader, shared by
// every view that shows sends. A view is a family of three callbacks: its POS and PRE clicks,
// which write through sends_prepost_post / sends_prepost_pre and then select what the pair
// belongs to in that view, and its send subscriber, which styles the pair.
#pragma once

#include "lvgl.h"
#include "proto/param_store.h"
#include "ui/ui_button.h"

#include <cstdint>

// Send word: bits 0..13 the level, bit 15 set = PRE (pre-fader), bit 14 the console's, kept.
inline constexpr uint16_t SENDS_PRE_BIT = 0x8000;

// Allocated from LVGL's heap per pair, freed with the POS button.
struct sends_prepost_t {
    ui_button_t pos;
    ui_button_t pre;
    uint16_t send_id;
    int32_t index; // what a click selects in the view: its source strip, cell or strip
};

// The callbacks of one view; each gets the pair's record as user data.
struct sends_prepost_family_t {
    lv_event_cb_t post_clicked;
    lv_event_cb_t pre_clicked;
    param_cb_t param_cb;
};

// Binds two built buttons to send_id with the family's callbacks: they show the stored word at
// once and follow it. Null when the heap is exhausted.
sends_prepost_t *sends_prepost_bind(const ui_button_t *pos, const ui_button_t *pre,
                                    uint16_t send_id, int32_t index,
                                    const sends_prepost_family_t *family);
// "POS" and "PRE" side by side in (x, y, w, h) px, POS w / 2 - 1 wide and PRE the rest 2 px to
// its right, in font index font, bound as sends_prepost_bind.
sends_prepost_t *sends_prepost_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t h, int font, uint16_t send_id, int32_t index,
                                      const sends_prepost_family_t *family);

// The clicks' writes through param_set: POS clears bit 15, PRE sets it, the level and bit 14
// kept. Written even when the bit has that value already: the console may hold another.
void sends_prepost_post(const sends_prepost_t *rec);
void sends_prepost_pre(const sends_prepost_t *rec);
// The look of a send word: bit 15 set, POS state 0 and PRE state 3; clear, POS state 4 and PRE
// state 0.
void sends_prepost_style(const sends_prepost_t *rec, uint16_t value);
// The record of a POS or PRE click.
sends_prepost_t *sends_prepost_of(lv_event_t *e);
// The subscriber of every family (user data: the record): sends_prepost_style.
void sends_prepost_param_cb(uint16_t id, uint16_t value, void *record);

// FADER page: after the write, the pair's strip (index = its ui id) becomes the highlighted one.
void sends_post_fader_clicked_cb(lv_event_t *e);
void sends_pre_fader_clicked_cb(lv_event_t *e);
inline constexpr auto &sends_prepost_fader_param_cb = sends_prepost_param_cb;
extern const sends_prepost_family_t sends_prepost_fader_family;
