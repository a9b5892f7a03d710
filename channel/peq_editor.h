// The parametric EQ editor of an input channel or an effects return: the response graph with
// its draggable nodes, the band columns with their value boxes, the filter buttons, BYPASS,
// RESET, the IN and OUT meters and, on input channels, the analyser. Every control reads and
// writes the EQ block of the current target through the parameter store and follows it.
// Positions are design units of the 1600 x 1000 grid unless said otherwise.
#pragma once

#include "channel/peq_cache.h"
#include "channel/peq_geom.h"
#include "lvgl.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"

#include <cstdint>

enum {
    PEQ_BOXES_MAX = 24,
    PEQ_NODES = 9,  // H, up to seven bands, L
    PEQ_NODE_H = 0, // the high-pass node; bands are 1..n
    PEQ_NO_BAND = 255,
    PEQ_SLOPE_BTNS = 4,
};

struct peq_value_box_t {
    ui_button_t button;
    lv_obj_t *bar; // the level bar along its bottom
    uint16_t id;
    int32_t kind;       // PEQ_BOX_*
    int32_t bar_full_w; // pixels
    uint8_t band;       // node index of its column, PEQ_NO_BAND for none
};

// The value boxes in creation order, the selected one (-1 none) and its kind.
extern peq_value_box_t peq_boxes[PEQ_BOXES_MAX];
extern int peq_box_count;
extern int peq_box_selected;
extern int peq_box_kind;

// Nodes by node index, the one pressed (-1 none), its popup and the layer over the plot.
extern lv_obj_t *peq_nodes[PEQ_NODES];
extern int peq_node_active;
extern lv_obj_t *peq_node_popup;
extern lv_obj_t *peq_node_layer;

// The band columns' panels by node index, and the filters' slope and characteristic buttons
// (high-pass slope, high-pass characteristic, low-pass slope, low-pass characteristic).
struct peq_slope_btn_t {
    ui_button_t button;
    int32_t type_id; // B-4 or B-2
    int32_t side;    // 0 high-pass, 1 low-pass
    int32_t is_slope;
};
extern lv_obj_t *peq_band_tabs[PEQ_NODES];
extern peq_slope_btn_t peq_slope_btns[PEQ_SLOPE_BTNS];

extern lv_obj_t *peq_graph_obj;
extern lv_obj_t *peq_bypass_btn;
extern lv_obj_t *peq_title_label;

// The shared value editor the value boxes bind, and the hook that runs after each selection of
// a bus or effects-return editor's box.
typedef void (*peq_after_select_fn_t)(void);
extern ui_fader_t *peq_value_editor;
extern peq_after_select_fn_t peq_after_select_cb;
// The OUT meter of a bus editor, -1 for none.
extern int32_t peq_bus_out_meter;

// Builds the editor of the current target (an input channel while peq_fx_index is -1, with the
// processing page's shared value editor).
void peq_editor_create(lv_obj_t *parent);
// Makes effects return fx the target and builds its editor.
void peq_fx_editor_create(lv_obj_t *parent, int fx, ui_fader_t *value_editor,
                          peq_after_select_fn_t after_select);
// Builds the editor of the bus target (peq_bus_target_set) with the bus page's value editor; the
// hook runs after each value-box selection.
void peq_bus_editor_create(lv_obj_t *parent, ui_fader_t *value_editor,
                           peq_after_select_fn_t after_select);
// Forgets the editor's objects and selection: value boxes, nodes and their popup, band columns,
// filter buttons, graph, BYPASS, title, and the curve's last redraw.
void peq_editor_state_clear(void);
// Forgets the target (no bus, no effects return) and the after-select hook.
void peq_target_clear(void);

// The node index of the low-pass node on the current target.
int peq_lpf_node(void);
// The small graph redrawn, the curve redrawn where it changed, the nodes placed, the popup's
// text.
void peq_refresh(void);
// The column of a node index highlighted and its node checked.
void peq_band_tabs_highlight(int column);

// Meter source codes of the current target, -1 for none.
struct peq_meter_ids_t {
    int32_t in;
    int32_t out;
};
peq_meter_ids_t peq_meter_ids_get(void);
void peq_meters_create(lv_obj_t *parent, int32_t x_out, int32_t y0, int32_t y1);
void peq_db_labels_create(lv_obj_t *parent);
void peq_title_create(lv_obj_t *parent, int32_t right_x);
void peq_reset_clicked_cb(lv_event_t *e);

// Band columns: HP, LP, then the bands, w wide from x 196 at y.
void peq_band_columns_create(lv_obj_t *parent, int32_t w, int32_t y, int32_t header_h,
                             int32_t box_h, int bands);
// A value box at (x, y), w wide, showing id in kind's form; returns its index, -1 when full.
int peq_value_box_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t id,
                         int kind);
void peq_value_box_update(int index);
void peq_value_box_select(int index);
void peq_value_box_deselect(void);
// The texts of a value box and of the node popup, into out (UI_FREQ_TEXT_SIZE bytes and more).
void peq_value_text(int kind, uint16_t value, char *out, size_t size);
void peq_node_text(int node, char *out, size_t size);

// Fills the EQ law's view of the value-box selection (part of peq_hooks_fill).
void peq_hooks_fill_law(void);

// Nodes: created on the node layer, placed from the block, their popup.
void peq_node_create(lv_obj_t *layer, int index, const char *text);
void peq_node_place(int index);
void peq_node_info_update(void);
// The design point of a node, kept inside the graph.
lv_point_t peq_node_point(int index);

// The graph: its draw callback, the curve painter and the partial redraw.
void peq_graph_draw_cb(lv_event_t *e);
struct peq_plot_t {
    chan_peq_cache_t *cache;
    int32_t origin_x, origin_y; // the design point at the object's top-left
    int32_t x0, x1, y0, y1;     // design columns and rows of the plot
    float zero_y, units_per_db;
    peq_x_to_freq_fn_t x_to_freq;
    uint32_t colour;
    int active_section; // -1 none
};
void peq_curve_plot(lv_event_t *e, const peq_plot_t &plot);
void chan_peq_curve_redraw(void);
// The next redraw treats every column as changed (a new build).
void peq_curve_redraw_reset(void);
// The section a node's curve is: H 0, L 1, band k k + 1.
int peq_node_section(int node);
