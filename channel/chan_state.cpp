// State of the input-channel pages that the EQ and dynamics editors share.
#include "channel/chan_state.h"

int chan_proc_channel = 0;
ui_fader_t *chan_proc_fader = nullptr;

void chan_send_editor_hide(void) {
    // The processing page with its send editor is not built yet: nothing to hide.
}
