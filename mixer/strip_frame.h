// The frame under a strip: the mixer pages' selectable column and the FADER page's look of it.
#pragma once

#include "lvgl.h"

#include <cstdint>

// A strip frame at (x, y) px, w x h, radius 8: selected in RGB565 0x09C9 with a 2-px border
// 0x059C, else 0x1904 with a 1-px border of its own colour. With user >= 0 it is clickable and
// CLICKED calls click_cb with user as its user data.
lv_obj_t *strip_frame_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, bool selected, lv_event_cb_t click_cb, int32_t user);
// The FADER page's frame: radius 10, border RGB565 0x059C 2 px wide when selected (none
// otherwise) over design colour 0x0B3A4D selected, 0x1E2126 not.
void strip_frame_style(lv_obj_t *obj, bool selected);
