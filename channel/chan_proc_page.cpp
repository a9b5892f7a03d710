// The processing page: the setup column, the EQ or dynamics editor of the row's mode with the
// shared value editor, the channel strip panel and the sends grid.
#include "channel/chan_page.h"
#include "channel/chan_setup.h"
#include "channel/chan_state.h"
#include "channel/dyn_editor.h"
#include "channel/dyn_params.h"
#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_fader.h"

void chan_proc_screen_create(lv_obj_t *parent, int row) {
    const int channel = row & 0xFF, mode = (row >> 8) & 3;
    chan_proc_editor_reset(channel);
    chan_page_state_reset(channel, mode);
    nav_processing_selector_create(parent, channel);
    chan_setup_section_create(parent, channel);
    lv_obj_t *editor = ui_editor_fader_place_2(parent, UI_FADER_EDITOR,
                                               uint16_t(peq_param_base() + 1), &chan_proc_fader);
    chan_obj_show(editor, false);
    chan_leave_fn_t leave = nullptr;
    if (mode == DYN_MODE_GATE || mode == DYN_MODE_COMP) {
        leave = dyn_editor_create(parent, channel, mode, chan_proc_fader);
    } else if (mode == CHAN_PROC_EQ) {
        peq_editor_create(parent);
        leave = peq_value_box_deselect;
    }
    chan_strip_panel_create(parent, channel);
    lv_obj_move_foreground(editor);
    chan_proc_panel_set(editor, leave);
    chan_proc_sends_create(parent, channel);
}
