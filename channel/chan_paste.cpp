// Paste of the channel clipboard, the hardware panel's COPY and PASTE, and the channel arrows'
// step to a listed channel.
#include "channel/chan_page.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/copy_clipboard.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {

// Bit (channel & 15) of word id follows the source's bit (source & 15).
void member_bit_copy(uint16_t id, int channel, int source) {
    // The word is read, changed in one bit and written back, so the other fifteen channels keep
    // their membership. Copying source 3 to channel 5 reads bit 3 and sets or clears bit 5 (0x20).
    const uint16_t v = param_get(id);
    const uint16_t bit = uint16_t(1u << (channel & 15));
    const bool set = (v >> (source & 15)) & 1u;
    param_set(id, set ? uint16_t(v | bit) : uint16_t(v & ~bit));
}

// Does nothing when the model has no such groups or when the channel's word lies past the ones
// they have.
void group_rows_copy(const model_group_desc_t &g, int word, int channel, int source) {
    if (!g.base || g.words <= word || !g.count) return;
    for (int k = 0; k < g.count; k++)
        member_bit_copy(uint16_t(g.base + k * g.stride + word + 1), channel, source);
}

// The DCA, mute and phantom group memberships follow the source within one 16-channel word.
void memberships_copy(int channel, int source) {
    const model_desc_t &m = *model_desc;
    const int word = channel / 16;
    // The source's bit is read from the same word that is written, so channel 17 pasted from
    // channel 3 keeps its own memberships.
    if (source / 16 != word) return;
    if (m.dca_stride && m.dca_count)
        for (int g = 0; g < m.dca_count; g++)
            member_bit_copy(uint16_t(m.dca_base + 4 + word + g * m.dca_stride), channel, source);
    group_rows_copy(m.mute_groups, word, channel, source);
    group_rows_copy(m.phantom_groups, word, channel, source);
}

} // namespace

void chan_paste(int channel) {
    const chan_clipboard_t &c = chan_clipboard;
    if (c.source < 0) return;
    const uint16_t b = model_channel_base(channel);
    const int n = copy_clipboard_word_count();
    for (int i = 0; i < n; i++) param_set(uint16_t(b + i), c.words[i]);
    memberships_copy(channel, c.source);
    // The words are already written by now, even if the clipboard is no longer valid or the
    // processing page is showing; only the rebuild is left out.
    if (!c.valid || chan_proc_mode >= 0) return;
    // Cleared before the switch so that the rebuilt page omits the indicator. The source stays
    // set, so the same copy can be pasted again.
    chan_clipboard.valid = 0;
    chan_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_CHANNEL, chan_current);
}

void chan_paste_clicked_cb(lv_event_t *e) {
    chan_paste(ui_event_user_int(e));
}

void chan_panel_copy_paste(int paste) {
    if (nav_screen_kind_get() != NAV_SCREEN_CHANNEL) return;
    if (model_channel_is_fixed_stereo(chan_current)) return;
    if (paste)
        chan_paste(chan_current);
    else
        copy_channel_to_clipboard(chan_current);
}

int chan_step_to_valid(int target) {
    if (target < 0) return target;
    // The search goes on in the direction of the step: from channel 5 with target 6 unlisted, it
    // tries 7 next. A target equal to the current channel searches downwards.
    const int direction = target > chan_current ? 1 : -1;
    for (int c = target; c >= 0 && c < model_desc->input_slots; c += direction)
        if (model_layers_have_input(c)) return c;
    return direction < 0 ? -1 : -2;
}
