// State of the input-channel pages that their parts and the editors share: the processing
// target, the value editor's place (which one of the processing editor, the channel fader
// editor and the send editor shows there), the shared knob of the value boxes and the send cells.
#pragma once

#include "lvgl.h"

#include <cstdint>

struct ui_fader_t;

// The input channel of the processing page; also the EQ and dynamics target.
extern int chan_proc_channel;
// The processing page's shared value editor, null while the page has none.
extern ui_fader_t *chan_proc_fader;

// What runs when a send cell takes the value editor's place: the editor's deselect hook.
typedef void (*chan_leave_fn_t)(void);

// The object the processing editor shows in the value editor's place (null: none) and its
// leave callback.
extern lv_obj_t *chan_proc_panel;
extern chan_leave_fn_t chan_proc_leave_cb;
// The strip panel's channel fader editor, and the sends grid's send editor with its fader.
extern lv_obj_t *chan_fader_editor;
extern lv_obj_t *chan_send_editor;
extern ui_fader_t *chan_send_fader;
// The strip panel's name card: a tap hands the place to the channel fader editor.
extern lv_obj_t *chan_name_card;

// Targets of the shared knob: the GAIN and DELAY value boxes, the record and play levels.
enum {
    CHAN_KNOB_NONE = -1,
    CHAN_KNOB_GAIN = 0,
    CHAN_KNOB_DELAY = 1,
    CHAN_KNOB_RECORD = 2,
    CHAN_KNOB_PLAY = 3,
    CHAN_KNOB_TARGETS = 4,
    CHAN_VALUE_BOXES = 2,
};

// The shared knob (null when the page has none), each target's id (0 none), and the GAIN and
// DELAY boxes' selection markers (each keeps its box as user data) and value labels.
extern ui_fader_t *chan_knob_fader;
extern uint16_t chan_value_ids[CHAN_KNOB_TARGETS];
extern lv_obj_t *chan_value_markers[CHAN_VALUE_BOXES];
extern lv_obj_t *chan_value_labels[CHAN_VALUE_BOXES];

// The send cells of the sends grid that can be selected, and the one selected (-1 none).
enum { CHAN_SEND_CELLS_MAX = 24 };
struct chan_send_cell_t {
    lv_obj_t *panel;
    uint16_t send_id;
};
struct chan_send_cells_t {
    chan_send_cell_t cells[CHAN_SEND_CELLS_MAX];
    int count;
    int selected;
};
extern chan_send_cells_t chan_send_cells;

// Forgets every object above, the processing page's value editor too: before a page builds
// them, and when the page that holds them goes.
void chan_page_refs_clear(void);
// LV_EVENT_DELETE of an object that lives as long as the page: chan_page_refs_clear.
void chan_page_refs_clear_cb(lv_event_t *e);
// The processing editor's object and its leave callback.
void chan_proc_panel_set(lv_obj_t *obj, chan_leave_fn_t leave);
// A knob, box or setup section takes the place: the name card shows not selected, the channel
// fader editor and the send editor hide and the processing panel (when set) shows.
void chan_send_editor_hide(void);
// Selects send cell index and hands the place to the send editor on its send id; nothing for a
// negative index, the selected cell or one beyond the cells.
void chan_send_select(int index);
// PRESSING of a cell's send fader (user data: the cell index).
void chan_send_item_pressing_cb(lv_event_t *e);
// A cell panel's look: plain, or highlighted while selected.
void chan_send_cell_style(lv_obj_t *panel, bool selected);
// The selected cell, if any, gets its plain look back and none is selected.
void chan_send_cell_deselect(void);
// Shows or hides obj; nothing for null.
void chan_obj_show(lv_obj_t *obj, bool shown);
