// Where the dynamics curves are shown: the editor's graph with its T (threshold) and R (ratio)
// handles and the bus limiter's line, the setup column's and the bus column's small graphs, and
// the transfer boxes of the channel and bus pages. All of them draw the edited strip
// (dyn_channel or dyn_bus_base), so a page shows the curves of one strip at a time.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Slots of dyn_graph_objs.
enum {
    DYN_SLOT_GATE_MINI = 0,
    DYN_SLOT_COMP_MINI = 1,
    DYN_SLOT_PEQ_MINI = 4, // the setup column's EQ curve
    DYN_SLOT_GATE_BOX = 6,
    DYN_SLOT_COMP_BOX = 7,
    DYN_GRAPH_SLOTS = 8,
};

enum { DYN_HANDLE_T = 0, DYN_HANDLE_R = 1, DYN_HANDLES = 2 };

extern lv_obj_t *dyn_graph_objs[DYN_GRAPH_SLOTS];
extern lv_obj_t *dyn_bus_mini_graph;

// The editor's graph: its drawing object, and what its last refresh saw (the values that move
// the whole curve, and the threshold's x in design units, -1 for none).
struct dyn_graph_t {
    lv_obj_t *obj;
    uint64_t key;
    int32_t threshold_x;
};
extern dyn_graph_t dyn_graph;

extern lv_obj_t *dyn_handles[DYN_HANDLES];
// The handles' centres in design units of the editor's parent.
struct dyn_handle_pos_t {
    int32_t x[DYN_HANDLES];
    int32_t y[DYN_HANDLES];
};
extern dyn_handle_pos_t dyn_handle_pos;

// Design x shift of the editor's graph and scales: -42 while an editor is built, 0 otherwise.
extern int32_t dyn_x_offset;

// The editor graph's x and width in design units, by dyn_mode.
int32_t dyn_graph_x(void);
int32_t dyn_graph_w(void);

// LV_EVENT_DRAW_MAIN painters.
void dyn_graph_draw_cb(lv_event_t *e);
void dyn_gate_mini_draw_cb(lv_event_t *e);
void dyn_comp_mini_draw_cb(lv_event_t *e);
void dyn_bus_mini_draw_cb(lv_event_t *e);
void dyn_gate_box_draw_cb(lv_event_t *e);
void dyn_comp_box_draw_cb(lv_event_t *e);

// The setup column's GATE (row 0) or COMP (row 1) graph of the edited channel, in design units
// of parent. Returns the drawing object.
lv_obj_t *dyn_mini_graph_create(lv_obj_t *parent, int row);
// The bus column's COMP graph of bus_base, y design units lower than its place.
lv_obj_t *dyn_bus_mini_graph_create(lv_obj_t *parent, uint16_t bus_base, int32_t y);
// The GATE and COMP boxes (either may be null) draw channel's curves.
void dyn_box_graphs_attach(lv_obj_t *gate_box, lv_obj_t *comp_box, int channel);
// The COMP box draws the compressor of the bus block.
void dyn_bus_box_graph_attach(lv_obj_t *box, uint16_t bus_base);
void dyn_box_graphs_param_cb(uint16_t id, uint16_t value, void *user);
void dyn_box_graphs_delete_cb(lv_event_t *e);
void dyn_bus_mini_param_cb(uint16_t id, uint16_t value, void *user);
// The editor graph's LV_EVENT_DELETE: the console stops metering the strip.
void dyn_graph_delete_cb(lv_event_t *e);

// A round handle of 29 px with its letter; index DYN_HANDLE_T or DYN_HANDLE_R.
lv_obj_t *dyn_graph_handle_create(lv_obj_t *parent, const char *text, int index);
// Centres the handle on the design point.
void dyn_graph_handle_place(int index, float x, float y);
// PRESSED, PRESSING and RELEASED of a handle: the threshold (T) or the ratio (R) follow the
// pointer, written on every event.
void dyn_graph_drag_cb(lv_event_t *e);
// The y in design units of the bus limiter's ceiling line, -1 while there is none.
int32_t dyn_limit_line_y(void);

// The editor graph's share of the editor refresh: the parts that changed are redrawn, the
// handles follow the curve, and the setup column's small graphs are redrawn.
void dyn_graph_refresh(void);
