// The strips of the mixer pages (input channels, effects returns, aux buses and DCA groups), the
// row of mini strips of the detail pages' FADER view, and the strips' click callbacks. Every
// control is bound to its console parameter. Coordinates are pixels unless said otherwise.
#pragma once

#include "lvgl.h"

// Strip addresses: below 256 an input channel, then effects returns, aux buses and DCA groups,
// each with its index in the low byte.
enum {
    STRIP_ADDR_FX = 0x100,
    STRIP_ADDR_AUX = 0x200,
    STRIP_ADDR_DCA = 0x300,
};

void strip_input_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                        int channel);
// Only the frame on a model without effects blocks.
void strip_fx_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                     int fx);
void strip_aux_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                      int aux);
// Returns the EDIT button, which the page that builds the strip gives its click.
lv_obj_t *strip_dca_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                           int dca);

// The mini strips (name, MUTE, SOLO, fader) of the first layer of kind 0 that holds the strip, or
// the fixed stereo partner of an input slot, laid out in design units. Returns 1 when built, 0
// when no layer holds the strip.
int strip_nav_row_create(lv_obj_t *parent, int strip);
// One mini strip of that row at design x, w wide: name, MUTE, SOLO and fader of an input
// channel, an effects return or an aux bus (the bus page's FADER view).
void strip_mini_create(lv_obj_t *parent, int x, int w, int strip);

// Click callbacks; user data: the channel, FX or DCA index.
// Input strip frame: selects the channel and rebuilds the page.
void strip_select_clicked_cb(lv_event_t *e);
// Input strip name: selects the channel and opens its page.
void strip_name_clicked_cb(lv_event_t *e);
// FX strip frame: selects the effects return and rebuilds the page.
void strip_fx_select_clicked_cb(lv_event_t *e);
// FX strip name: the FX page.
void strip_fx_name_clicked_cb(lv_event_t *e);
// DCA strip EDIT: the DCA group page.
void strip_dca_clicked_cb(lv_event_t *e);
