// The name card of the input-channel pages' strip panel: its selected look, and its tap, which
// hands the value editor's place to the channel fader editor.
#pragma once

#include "lvgl.h"

// Selected: background RGB565 0x09C9 with a 2 px accent border; else 0x1904 without border.
// Nothing while the page has no name card.
void mixer_chan_box_style(int selected);
// CLICKED of the name card and of the name box over it: the shared knob's target and the send
// cell selection are dropped, the editor's selection left, and the channel fader editor shown.
void mixer_chan_box_clicked_cb(lv_event_t *e);
