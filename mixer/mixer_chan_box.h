// The head of the strip column at the right of the detail pages (the input-channel pages' strip
// panel and the bus page's header): the name card with its selected look, the level readout,
// the lane and MUTE; and the input-channel pages' name card tap, which hands the value editor's
// place to the channel fader editor. Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

// The head's card and its SOLO button, which the caller binds.
struct mixer_strip_head_t {
    lv_obj_t *card;
    ui_button_t solo;
};
// At design x, 80 wide: the name card (y 68, 56 high) with the slot's console name (else the
// fallback) and the rename box over its top, whose short click calls click_cb as the card's
// click does; the readout of level_id; the lane (y 128, 558 high); MUTE on mute_id (lit red while
// 0) and SOLO below it.
mixer_strip_head_t mixer_strip_head_create(lv_obj_t *parent, int32_t x, int slot,
                                           const char *fallback, uint16_t level_id,
                                           uint16_t mute_id, lv_event_cb_t click_cb);

// The look of a detail page's name box: selected, background RGB565 0x09C9 with a 2 px accent
// border; else 0x1904 without border.
void mixer_name_box_look(lv_obj_t *box, int selected);
// The name card in that look; nothing while the page has no name card.
void mixer_chan_box_style(int selected);
// CLICKED of the name card and of the name box over it: the shared knob's target and the send
// cell selection are dropped, the editor's selection left, and the channel fader editor shown.
void mixer_chan_box_clicked_cb(lv_event_t *e);
