// The sends grid of an input channel, at the bottom of the input-channel and processing pages
// (design y 694..992): a cell per aux bus, effects processor and main side with its name, POS/PRE,
// send fader and level. A linked aux pair shares a send-pan slider; the grid is built again when
// the console changes the aux links. Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"
#include "mixer/sends_prepost.h"
#include "ui/nav_screen.h"

#include <cstdint>

// The aux-pair link bits the grid was built with, and the watch that rebuilds it when they
// change (the screen kind and the pending timer are the watch's).
struct sends_link_bits_t {
    uint16_t bits;
    nav_rebuild_watch_t watch;
};
extern sends_link_bits_t sends_link_bits;

// The grid of channel c.
void sends_grid_create(lv_obj_t *parent, int c);
// A cell at x, w wide: name (the name slot's console name when usable, else name), POS/PRE, the
// send fader and its level on send_id. A negative aux index makes its name call click_cb with
// user; an aux cell's name opens the bus page of that aux bus.
void sends_cell_create(lv_obj_t *parent, int32_t x, int32_t w, const char *name, uint16_t send_id,
                       int aux, int slot, lv_event_cb_t click_cb, intptr_t user);
// The cell of channel c's send to aux bus k.
void sends_aux_cell_create(lv_obj_t *parent, int32_t x, int32_t w, int c, int k, uint16_t send_id);
// Subscriber of the link word: a change of the aux-pair bits rebuilds the page 10 ms later.
void sends_link_param_cb(uint16_t id, uint16_t value, void *user);

// The channel grid's POS/PRE family: after the write, the pair's cell is selected.
void sends_post_chan_clicked_cb(lv_event_t *e);
void sends_pre_chan_clicked_cb(lv_event_t *e);
inline constexpr auto &sends_prepost_chan_param_cb = sends_prepost_param_cb;
extern const sends_prepost_family_t sends_prepost_chan_family;
