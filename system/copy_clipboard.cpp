// The channel clipboard.
#include "system/copy_clipboard.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_user_data.h"

#include <algorithm>

// Copies one channel's parameter words into a single shared clipboard, then, with no processing
// mode active, switches to the channel page.
chan_clipboard_t chan_clipboard = {{}, -1, 0};

int copy_clipboard_word_count(void) {
    // The cap keeps copies inside the words array: a stride of 150 would give 128.
    return std::min<int>(model_desc->ch_stride, CHAN_CLIPBOARD_WORDS);
}

void copy_channel_to_clipboard(int channel) {
    const uint16_t b = model_channel_base(channel);
    const int n = copy_clipboard_word_count();
    for (int i = 0; i < n; i++) chan_clipboard.words[i] = param_get(uint16_t(b + i));
    chan_clipboard.source = channel;
    chan_clipboard.valid = 1;
    if (chan_proc_mode >= 0) return;
    // Set before the switch, so that the page comes back with its state.
    chan_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_CHANNEL, chan_current);
}

void copy_btn_clicked_cb(lv_event_t *e) {
    copy_channel_to_clipboard(ui_event_user_int(e));
}
