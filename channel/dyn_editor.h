// The dynamics editor: the gate or compressor of an input channel (processing page) or the
// compressor of a bus (bus page). A transfer graph with its handles, the IN, OUT and
// gain-reduction meters, and a panel with ON, RESET and a grid of knob boxes that are dragged
// sideways or hand the page's shared value editor their parameter; DETECTOR, LIMITER, CEILING
// and SIDECHAIN where the console offers them. Layout in design units of the parent.
#pragma once

#include "channel/dyn_params.h"
#include "lvgl.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"

#include <cstdint>

// The leave callback of an editor, and the bus page's hook that runs when a knob takes the value
// editor.
typedef void (*dyn_hook_t)(void);

// The knob set of the editor on screen (null and 0 without one), and the selected knob, -1 none.
extern const dyn_knob_desc_t *dyn_knobs;
extern int dyn_knob_count;
extern int dyn_knob_sel;
extern ui_fader_t *dyn_value_editor;
extern ui_button_t dyn_knob_boxes[DYN_KNOBS_MAX];
extern lv_obj_t *dyn_knob_bars[DYN_KNOBS_MAX];
extern int32_t dyn_knob_w;
extern int32_t dyn_panel_x;
// The page root the editor is built on (the sidechain popup's parent).
extern lv_obj_t *dyn_page_root;
// Set by the bus editor: the bus page's selection clears when a knob is selected. Without it the
// processing page's send editor is hidden instead.
extern dyn_hook_t dyn_page_hook;
// The meter source of the bus's OUT meter for the next bus editor, -1 none.
extern int32_t dyn_out_meter_row;

// The editor's panel, buttons and LIMIT label; null while not built.
struct dyn_controls_t {
    lv_obj_t *panel;
    lv_obj_t *on_switch;
    ui_button_t detector;
    ui_button_t limiter;
    ui_button_t sidechain;
    lv_obj_t *limit_label;
};
extern dyn_controls_t dyn_controls;

// The knob drag in progress and the last tap, for the GAIN double tap.
struct dyn_drag_t {
    int knob; // the pressed knob, -1 none
    lv_coord_t ref_x;
    uint8_t dragging;
    float start_pos;
    int tap_knob; // -1 none
    uint32_t tap_ms;
};
extern dyn_drag_t dyn_drag;

// Builds the editor of channel's gate (DYN_MODE_GATE) or compressor into parent; value_editor is
// the page's shared value editor (may be null). Returns the leave callback, dyn_knob_deselect.
dyn_hook_t dyn_editor_create(lv_obj_t *parent, int channel, int mode, ui_fader_t *value_editor);
// The compressor editor of the bus block bus_base; hook runs when a knob is selected.
dyn_hook_t dyn_bus_editor_create(lv_obj_t *parent, uint16_t bus_base, int ignored,
                                 ui_fader_t *value_editor, dyn_hook_t hook);
// The OUT meter's source of the next bus editor; every build sets it back to -1.
void dyn_out_meter_row_set(int32_t row);
// No editor: the state the small graphs and boxes of channel start from.
void dyn_editor_reset(int channel);

// A knob box of width x 72 at (x, y) with its caption; out receives the button and its (empty)
// value label.
void dyn_knob_box_create(ui_button_t *out, lv_obj_t *parent, int32_t x, int32_t y, int32_t width,
                         const char *label);
// PRESSED and PRESSING of a knob box (user data: knob index): a sideways drag moves the value.
void dyn_knob_drag_cb(lv_event_t *e);
// CLICKED of a knob box: ends a drag, resets GAIN on a double tap, else selects the knob.
void dyn_knob_clicked_cb(lv_event_t *e);
void dyn_knob_select(int index);
void dyn_knob_deselect(void);

// Texts, value bars, graph, handles and the LIMIT label after a change.
void dyn_editor_refresh(void);
void dyn_editor_param_cb(uint16_t id, uint16_t value, void *user);
void dyn_onoff_param_cb(uint16_t id, uint16_t value, void *user);
void dyn_flags_param_cb(uint16_t id, uint16_t value, void *user);

void dyn_onoff_clicked_cb(lv_event_t *e);
void dyn_onoff_refresh(void);
void dyn_reset_clicked_cb(lv_event_t *e);
void dyn_detector_clicked_cb(lv_event_t *e);
void dyn_limiter_clicked_cb(lv_event_t *e);
// A flag box shows text; lit shows it green.
void dyn_flag_btn_show(const ui_button_t *button, const char *text, bool lit);
void dyn_flag_btns_refresh(void);
// The panel's height for its rows of knobs and the SIDECHAIN row.
void dyn_panel_height_update(void);

// Fills the calls of the link, the receiver, the meters and the value laws into the dynamics.
void dyn_hooks_fill(void);
