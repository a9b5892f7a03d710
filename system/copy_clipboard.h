// The channel clipboard of the input-channel pages: COPY keeps one channel's block, and PASTE
// writes it onto another channel.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum { CHAN_CLIPBOARD_WORDS = 128 };

// The copied block (the first ch_stride words), its channel (-1: empty) and whether the
// input-channel page still shows it waiting to be pasted.
struct chan_clipboard_t {
    uint16_t words[CHAN_CLIPBOARD_WORDS];
    int32_t source;
    int32_t valid;
};
extern chan_clipboard_t chan_clipboard;

// Keeps channel's block; away from the processing page, the input-channel page is shown again,
// with its state, to show the clipboard.
void copy_channel_to_clipboard(int channel);
// CLICKED of the strip panel's COPY (user data: the channel).
void copy_btn_clicked_cb(lv_event_t *e);
// The words of a channel block the clipboard holds: ch_stride, at most CHAN_CLIPBOARD_WORDS.
int copy_clipboard_word_count(void);
