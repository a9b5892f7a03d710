// The bus PEQ editor's target: the EQ of an aux bus, main L or main R drawn on a narrow (aux)
// or wide (main) graph; and the small EQ graph that the bus page's processing column and the
// setup column show. Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"

#include <cstdint>

// The first entries of the bus page's layout rows: the editor's layout width and the place of
// its RTA and COLOR buttons.
struct peq_bus_layout_row_t {
    int16_t layout_w, rta_x, rta_w;
};
// Aux buses, then main L/R.
extern const peq_bus_layout_row_t peq_bus_layout_rows[2];
// 1 while a main bus is the target.
extern int32_t peq_bus_wide;
// The small graph on screen (the bus column's or the setup column's), null for none.
extern lv_obj_t *peq_mini_graph_obj;

// Makes the bus block the EQ target, fills peq_bus_geom for its kind and forgets the editor's
// objects and selection, the small graph and the setup column's knob selection. The bus page
// calls it before it builds anything.
void peq_bus_target_set(uint16_t block_base, int is_main);
// The OUT meter of the next bus editor (a meter source code).
void peq_bus_out_meter_set(int32_t code);

// The bus column's small graph, its frames and grid y units lower than their place. Returns the
// drawing object.
lv_obj_t *peq_mini_graph_create(lv_obj_t *parent, int32_t y);
// Frames and grid of a small graph: the outer frame at (x, y), 178 x h, the grid inside it.
void peq_mini_grid_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t h);
// Makes obj the small graph: it draws the current target's response and is redrawn by every
// word of that EQ.
void peq_mini_graph_attach(lv_obj_t *obj);
// LV_EVENT_DRAW_MAIN of a small graph: the response from the second cache, always blue.
void peq_mini_graph_draw_cb(lv_event_t *e);
