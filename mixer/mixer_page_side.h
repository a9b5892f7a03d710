// The mixer page's side panel: the send levels of the selected FX return or input channel.
#pragma once

#include "lvgl.h"

// The panel right of the MAIN strip: its rows start at x, the strips' top is y, h high.
void mixer_side_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h);
