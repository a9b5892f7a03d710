// The value editor's place on the input-channel pages: one of the processing editor, the channel
// fader editor and the send editor shows there at a time.
#include "channel/chan_state.h"

#include "channel/chan_page.h"
#include "mixer/mixer_chan_box.h"
#include "ui/nav_state.h"
#include "ui/ui_fader.h"
#include "ui/ui_style.h"
#include "ui/ui_user_data.h"

#include <cstdint>

// Holds the pointers and ids that the page builders, the setup column and the send cells share,
// and switches visibility between the editors that occupy one place. Selecting a send leaves the
// processing editor, clears the knob target and shows the send fader; chan_send_editor_hide goes
// the other way. The pointers do not own their objects, so they have to be cleared when a page
// goes away.
int chan_proc_channel = 0;
ui_fader_t *chan_proc_fader = nullptr;
lv_obj_t *chan_proc_panel = nullptr;
chan_leave_fn_t chan_proc_leave_cb = nullptr;
lv_obj_t *chan_fader_editor = nullptr;
lv_obj_t *chan_send_editor = nullptr;
ui_fader_t *chan_send_fader = nullptr;
lv_obj_t *chan_name_card = nullptr;

ui_fader_t *chan_knob_fader = nullptr;
uint16_t chan_value_ids[CHAN_KNOB_TARGETS];
lv_obj_t *chan_value_markers[CHAN_VALUE_BOXES];
lv_obj_t *chan_value_labels[CHAN_VALUE_BOXES];

chan_send_cells_t chan_send_cells = {{}, 0, -1};

namespace {

constexpr uint32_t CELL_RGB = 0x183041, CELL_SELECTED_RGB = 0x29597B, CELL_BORDER_RGB = 0x4AA5D5;

} // namespace

void chan_obj_show(lv_obj_t *obj, bool shown) {
    // Null is accepted because a page need not have all of the editors, and the functions below
    // pass the shared pointers unchecked.
    if (!obj) return;
    if (shown)
        lv_obj_clear_flag(obj, LV_OBJ_FLAG_HIDDEN);
    else
        lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
}

// Only forgets the references; it deletes and restyles nothing. The selection is reset directly
// instead of through chan_send_cell_deselect, which would style a panel that may already be gone.
// chan_proc_channel keeps its value.
void chan_page_refs_clear(void) {
    chan_proc_fader = nullptr;
    chan_proc_panel_set(nullptr, nullptr);
    chan_fader_editor = chan_send_editor = chan_name_card = nullptr;
    chan_send_fader = chan_knob_fader = nullptr;
    for (uint16_t &id : chan_value_ids) id = 0;
    for (int s = 0; s < CHAN_VALUE_BOXES; s++)
        chan_value_markers[s] = chan_value_labels[s] = nullptr;
    chan_send_cells.count = 0;
    chan_send_cells.selected = -1;
}

void chan_page_refs_clear_cb(lv_event_t *) {
    chan_page_refs_clear();
}

void chan_proc_panel_set(lv_obj_t *obj, chan_leave_fn_t leave) {
    chan_proc_panel = obj;
    chan_proc_leave_cb = leave;
}

void chan_send_cell_style(lv_obj_t *panel, bool selected) {
    ui_bg_color_set(panel, selected ? CELL_SELECTED_RGB : CELL_RGB, LV_OPA_COVER);
    // An unselected cell keeps a border of the same width in its own fill colour, so selecting it
    // does not shift its content.
    ui_border_set(panel, 1, selected ? CELL_BORDER_RGB : CELL_RGB, LV_OPA_COVER);
}

void chan_send_cell_deselect(void) {
    chan_send_cells_t &c = chan_send_cells;
    // Both bounds are checked, so an index left from a larger set of cells can't reach outside the
    // current ones.
    if (c.selected >= 0 && c.selected < c.count)
        chan_send_cell_style(c.cells[c.selected].panel, false);
    c.selected = -1;
}

void chan_send_editor_hide(void) {
    mixer_chan_box_style(0);
    chan_obj_show(chan_fader_editor, false);
    chan_obj_show(chan_send_editor, false);
    chan_obj_show(chan_proc_panel, true);
}

void chan_send_select(int index) {
    chan_send_cells_t &c = chan_send_cells;
    // Repeated calls for the selected cell end here, so holding it down does the work below only
    // once.
    if (index < 0 || index == c.selected || index >= c.count) return;
    chan_send_cell_deselect();
    chan_send_cell_style(c.cells[index].panel, true);
    c.selected = index;
    // Lets the processing editor drop its own selection before its panel is hidden.
    if (chan_proc_leave_cb) chan_proc_leave_cb();
    chan_obj_show(chan_proc_panel, false);
    if (chan_knob_target >= 0) {
        chan_knob_target = CHAN_KNOB_NONE;
        chan_knob_target_select();
    }
    mixer_chan_box_style(0);
    // A page without the send editor still gets the cell highlight, and its other editors keep
    // their visibility.
    if (!chan_fader_editor || !chan_send_editor || !chan_send_fader) return;
    // The fader is bound to the new send while its editor is still to be shown, so it does not
    // appear with the previous one.
    ui_fader_bind_param(chan_send_fader, c.cells[index].send_id);
    chan_obj_show(chan_fader_editor, false);
    chan_obj_show(chan_send_editor, true);
}

void chan_send_item_pressing_cb(lv_event_t *e) {
    chan_send_select(ui_event_user_int(e));
}
