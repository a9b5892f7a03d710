// The parts of the input-channel page's PARAMETERS view: the view itself, its list of channel
// buttons and the source selector of a mono channel. Design units.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"
#include "ui/ui_slider.h"

#include <cstdint>

void chan_parameters_view_create(lv_obj_t *parent, int channel);
// The channel buttons at the left edge.
void chan_channel_list_create(lv_obj_t *parent, int channel);
// How many rows the all-channels list of n buttons takes: one row per two buttons.
int chan_channel_list_rows(int n);

// The source selector: freed with its MIC/LINE button.
struct chan_source_sel_t {
    ui_button_t mic_line;
    ui_button_t rec_play;
    ui_percent_slider_t *play_level;
    uint16_t switch_id; // 0 none
    int32_t channel;
    int32_t rec_out_track; // -1 none
};

// The recorder tracks of channel: the first REC IN and the first REC OUT track assigned to it,
// -1 for none.
int chan_rec_in_track(int channel);
int chan_rec_out_track(int channel);
// MIC/LINE and REC PLAY at their places; the selector applies its switch once play_level is
// given to chan_source_bind.
chan_source_sel_t *chan_source_create(lv_obj_t *parent, int channel);
void chan_source_bind(chan_source_sel_t *sel, ui_percent_slider_t *play_level);
