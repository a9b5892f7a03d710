// The group-member bit buttons of the channel strip panel (ui_bit_button_create_2): a click
// changes the membership of the channel's whole stereo unit, as the group grids do, and the
// button shows its own channel's bit.
#pragma once

#include "lvgl.h"

#include <cstdint>

// CLICKED, user data the button's ui_bit_button_t (id: one member word, bit: the channel's
// unified index u). The bits of u, of its linked input partner and of its fixed stereo partner
// (those in the same word) are set together when u's bit is clear, else cleared together.
void group_member_clicked_cb(lv_event_t *e);
// Subscriber of the member word, user data the record: colour state 1 while u's bit is set.
void group_member_param_cb(uint16_t id, uint16_t value, void *record);
// The mask a click on u changes: u's bit and its partners' in u's word.
uint16_t group_member_mask(int u);

// Registers the DCA group page (screen kind 12) and fills the bit buttons' member hooks. Once at
// start-up, after nav_ui_init.
void group_pages_register(void);
