// The sidechain of an input channel's gate or compressor: the editor's SIDECHAIN box and the
// popup that lists the channels it can be keyed from. A stereo pair keeps one source.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

enum { DYN_SC_ITEMS_MAX = 64 };

// The open popup: its layer (null when closed), the items and each item's channel (-1 = SELF).
struct dyn_sc_popup_t {
    lv_obj_t *layer;
    ui_button_t items[DYN_SC_ITEMS_MAX];
    int16_t channels[DYN_SC_ITEMS_MAX];
    int count;
};
extern dyn_sc_popup_t dyn_sc_popup;

// Whether the console offers the sidechain.
bool dyn_sidechain_available(void);
// The SIDECHAIN box of the editor at design y, with its subscriptions and the reads of its two
// words (and of the availability again 150 ms later).
void dyn_sidechain_btn_create(lv_obj_t *parent, int32_t y);
// Writes the source of the edited channel and of its stereo partner.
void dyn_sidechain_set(uint16_t source);
void dyn_sidechain_clicked_cb(lv_event_t *e);
// CLICKED of an item (user data: the source value).
void dyn_sidechain_item_clicked_cb(lv_event_t *e);
void dyn_sidechain_items_refresh(void);
void dyn_sidechain_close_cb(lv_event_t *e);
void dyn_sidechain_delete_cb(lv_event_t *e);
void dyn_sidechain_btn_refresh(void);
void dyn_sidechain_param_cb(uint16_t id, uint16_t value, void *user);
void dyn_sidechain_caps_timer_cb(lv_timer_t *timer);
