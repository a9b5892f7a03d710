// The button column of the channel strip panel (design x 1444..1592): the DCA and mute group
// memberships, the pair's LINK, COPY and PASTE, and the PARAMETERS / FADER selector; with the
// pieces the bus page's column is built from too.
#pragma once

#include "lvgl.h"
#include "ui/ui_binding.h"

#include <cstdint>

// A caption of the column, fitted to w.
void chan_panel_caption_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, const char *text);
// How a membership button is made: ui_bit_button_create or its group-member form.
typedef ui_bit_button_t *(*chan_member_btn_fn_t)(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                                 const char *text, uint16_t id, int bit);
// n membership buttons in rows of (n + 1) / 2 from y, 52 apart, the last buttons of a row one
// unit wider where the width does not divide; button g shows g + 1 on ids[g] and bit.
void chan_panel_member_buttons_create(lv_obj_t *parent, int32_t y, int n, const uint16_t *ids,
                                      int bit, chan_member_btn_fn_t make);
// An icon button of half the column at x (y 482); a click calls cb (null: none) with user.
void chan_panel_icon_button_create(lv_obj_t *parent, int32_t x, const char *src, lv_event_cb_t cb,
                                   int user);
// The COPY and PASTE captions and icon buttons; their clicks call copy_cb and paste_cb (null:
// none) with user.
void chan_panel_copy_paste_create(lv_obj_t *parent, lv_event_cb_t copy_cb, lv_event_cb_t paste_cb,
                                  int user);
// SELECT with PARAMETERS (user data 0) and FADER (1) as a pair, chosen shown chosen; cb gets the
// clicks.
void chan_panel_view_pair_create(lv_obj_t *parent, int chosen, lv_event_cb_t cb);

void chan_panel_groups_create(lv_obj_t *parent, int channel);
void chan_panel_link_copy_create(lv_obj_t *parent, int channel);
void chan_panel_view_select_create(lv_obj_t *parent);
