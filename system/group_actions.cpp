// What the group page does: the grid's cells over the member words, switching a group on and
// off, and the guarded RESET.
#include "system/group_page.h"

#include "proto/param_store.h"
#include "ui/ui_matrix.h"
#include "ui/ui_user_data.h"

#include <cstdio>

// Turns input on the group page into parameter writes. Grid edits collect in group_edit_words: the
// first changed cell loads the stored words, later cells change the copy, and group_changes_apply
// stores it and redraws the page. The ON switch and RESET bypass that copy: they write the
// parameters at once and carry the change over to the mute or phantom words of the members. The
// page's mode decides which of the two kinds of target word is switched and which value counts as
// grouped.
int32_t group_selected[2];
uint16_t group_edit_words[GROUP_COLUMNS_MAX][GROUP_WORDS_MAX];
int32_t group_edit_pending;
ui_confirm_reset_t group_reset;

namespace {

int group_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

bool phantom(void) {
    return group_state.mode == GROUP_MODE_PHANTOM;
}

// A mute word is an "on" word: 0 mutes. A phantom word switches 48 V on with 1.
uint16_t grouped_value(void) {
    return phantom() ? 1 : 0;
}
bool in_grouped_state(uint16_t target) {
    return phantom() ? param_get(target) != 0 : param_get(target) == 0;
}

// Whether another group that is on holds u in its grouped state.
bool held_elsewhere(int group, int u, uint16_t target) {
    // Groups can share members, so switching one off must not release a channel that another
    // active group still holds. Groups that are off do not count, even if they list the channel.
    for (int k = 0; k < group_columns(); k++) {
        if (k == group || !param_get(group_on_param(k))) continue;
        if (group_member_bit(group_word_param, k, u, group_state.word_count) &&
            in_grouped_state(target))
            return true;
    }
    return false;
}

// Every member of group whose target word exists: grouped when on, else released unless another
// group that is on still holds it.
void members_switch(int group, bool on) {
    // Each member word carries 16 channels as bits, so 4 words cover u = 0 to 63.
    for (int u = 0; u < group_state.word_count * 16; u++) {
        if (!group_member_bit(group_word_param, group, u, group_state.word_count)) continue;
        const uint16_t target = model_group_target_param(u, phantom());
        // Parameter id 0 means that this channel has no such target word.
        if (!target) continue;
        if (on) {
            param_set(target, grouped_value());
        } else if (!held_elsewhere(group, u, target)) {
            // Flipping the lowest bit gives the released value: 1 for a mute word, 0 for a phantom
            // word.
            param_set(target, static_cast<uint16_t>(grouped_value() ^ 1));
        }
    }
}

// Groups go off one after the other, so a member shared by groups 0 and 1 stays held while 0 is
// released and is let go with 1. The member words are cleared only in a second pass, because
// members_switch and held_elsewhere still read them during the first.
void reset_act(void) {
    const int columns = group_columns();
    for (int g = 0; g < columns; g++) {
        if (!param_get(group_on_param(g))) continue;
        param_set(group_on_param(g), 0);
        members_switch(g, false);
    }
    for (int g = 0; g < columns; g++)
        for (int w = 0; w < group_state.word_count; w++)
            if (param_get(group_word_param(g, w))) param_set(group_word_param(g, w), 0);
}

} // namespace

// Reads the stored parameters, not group_edit_words, so an edit shows here only once it has been
// written.
int group_cell_get_cb(int32_t row, int32_t group) {
    if (row < 0 || row >= group_state.row_count) return 0;
    return group_member_bit(group_word_param, group, group_state.rows[row].index,
                            group_state.word_count);
}

void group_cell_set_cb(int32_t row, int32_t group, int32_t value) {
    if (row < 0 || row >= group_state.row_count || group < 0 || group >= group_columns()) return;
    // Loaded once per batch of edits; loading again for the next cell would discard the changes
    // already collected.
    if (!group_edit_pending) {
        group_words_load(group_edit_words, group_columns(), group_state.word_count,
                         group_word_param);
        group_edit_pending = 1;
    }
    const group_row_t &r = group_state.rows[row];
    int members[GROUP_UNIT_MAX];
    const int n = group_unit_members(r.index, r.partner, r.members, true, members);
    group_words_edit(group_edit_words[group], group_state.word_count, members, n, value);
}

void group_words_write(void) {
    group_words_store(group_edit_words, group_columns(), group_state.word_count, group_word_param);
}

void group_changes_apply(void) {
    if (!group_edit_pending) return;
    group_words_write();
    group_edit_pending = 0;
    group_page_refresh();
}

void group_row_label_cb(int32_t row, char *text, int32_t size) {
    if (row >= 0 && row < group_state.row_count)
        std::snprintf(text, static_cast<size_t>(size), "%s", group_state.rows[row].name);
}

void group_number_label_cb(int32_t group, char *text, int32_t size, int32_t *) {
    std::snprintf(text, static_cast<size_t>(size), "%d", group + 1);
}

uint32_t group_row_color_cb(int32_t row, int32_t) {
    static constexpr uint32_t KIND_RGB[] = {0x03B1E7, 0xC89AF2, 0x3DBE6B, 0xF2B53A};
    if (row < 0 || row >= group_state.row_count) return KIND_RGB[0];
    // The mask keeps the index within the four colours.
    return KIND_RGB[group_state.rows[row].kind & 3];
}

void group_page_select_cb(int32_t group) {
    // Each mode remembers its own selected group.
    group_selected[group_state.mode & 1] = group;
    group_page_refresh();
}

void group_number_clicked_cb(lv_event_t *e) {
    group_page_select_cb(group_of(e));
}

void group_on_clicked_cb(lv_event_t *e) {
    const int group = group_of(e);
    // Any nonzero word counts as on, so the press toggles between 0 and 1.
    const bool on = param_get(group_on_param(group)) == 0;
    param_set(group_on_param(group), on ? 1 : 0);
    members_switch(group, on);
    group_page_refresh();
}

void group_reset_clicked_cb(lv_event_t *) {
    // The first press only arms the button; a press while it is armed carries out the reset and
    // disarms it.
    if (!group_reset.armed) {
        ui_confirm_reset_arm(&group_reset);
        return;
    }
    reset_act();
    ui_confirm_reset_disarm(&group_reset);
    group_page_refresh();
}
