// The button column of the channel strip panel (design x 1444..1592): the DCA and mute group
// memberships, the pair's LINK, COPY and PASTE, and the PARAMETERS / FADER selector.
#pragma once

#include "lvgl.h"

void chan_panel_groups_create(lv_obj_t *parent, int channel);
void chan_panel_link_copy_create(lv_obj_t *parent, int channel);
void chan_panel_view_select_create(lv_obj_t *parent);
