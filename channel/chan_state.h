// State of the input-channel pages that the EQ and dynamics editors share.
#pragma once

struct ui_fader_t;

// The input channel of the processing page; also the EQ and dynamics target.
extern int chan_proc_channel;
// The processing page's shared value editor, null while the page has none.
extern ui_fader_t *chan_proc_fader;

// Hides the processing page's send editor: an editor's value box takes its place.
void chan_send_editor_hide(void);
