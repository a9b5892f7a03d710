// The rows of the group grid and the group record of the mode.
#include "system/group_page.h"

#include "proto/model_names.h"
#include "proto/param_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Holds the state shared by the group pages and turns the model description into grid rows and
// parameter ids. Filling adds the mono inputs first and, in mute mode, the stereo, effects, aux
// and main rows after them; a second pass then joins linked inputs into pair rows. The mode and
// word count must be set beforehand, because the group record and the word ids depend on them.
group_state_t group_state;

namespace {

const model_desc_t &m() {
    return *model_desc;
}

// Rows beyond GROUP_ROWS_MAX are dropped silently. A single row passes its own index as partner; a
// pair passes the other channel and a member count of 2.
void row_add(const char *name, int index, int partner, int members, int kind) {
    if (group_state.row_count >= GROUP_ROWS_MAX) return;
    group_row_t &r = group_state.rows[group_state.row_count++];
    group_name_copy(r.name, sizeof r.name, name);
    r.index = static_cast<uint8_t>(index);
    r.partner = static_cast<uint8_t>(partner);
    r.members = static_cast<uint8_t>(members);
    r.kind = r.band_class = static_cast<uint8_t>(kind);
}

void mono_rows_add(void) {
    for (int i = 0; i < m().mono_inputs && i < m().input_slots; i++) {
        // Slots with a fixed stereo partner are left to stereo_rows_add(), so they do not appear
        // twice in mute mode.
        if (m().stereo_partner[i] >= 0 || !model_layers_have_input(i)) continue;
        char name[GROUP_NAME_SIZE];
        model_channel_name(i, name, sizeof name);
        row_add(name, i, i, 1, GROUP_KIND_INPUT);
    }
}

// Fixed stereo pairs by their lower slot: the built-in name, else both console names.
void stereo_rows_add(void) {
    for (int j = 0; j < m().input_slots && j < MODEL_INPUT_SLOTS_MAX; j++) {
        const int p = m().stereo_partner[j];
        // Skips slots without a partner and the upper slot of a pair: 16 with partner 17 adds a
        // row, 17 with partner 16 does not.
        if (p <= j || p >= m().input_slots) continue;
        // Both names in full; row_add cuts the row's name.
        char name[2 * GROUP_NAME_SIZE];
        if (m().builtin_names[j]) {
            group_name_copy(name, sizeof name, m().builtin_names[j]);
        } else {
            char a[GROUP_NAME_SIZE], b[GROUP_NAME_SIZE];
            model_channel_name(j, a, sizeof a);
            model_channel_name(p, b, sizeof b);
            std::snprintf(name, sizeof name, "%s/%s", a, b);
        }
        row_add(name, j, p, 2, GROUP_KIND_STEREO);
    }
}

void bus_rows_add(void) {
    char name[GROUP_NAME_SIZE];
    for (int f = 0; f < m().fx_count; f++) {
        model_fx_name(f, name, sizeof name);
        row_add(name, m().input_slots + f, m().input_slots + f, 1, GROUP_KIND_STEREO);
    }
    const int first_aux = m().input_slots + m().fx_count;
    for (int a = 0; a < m().aux_count; a++) {
        model_aux_name(a, name, sizeof name);
        row_add(name, first_aux + a, first_aux + a, 1, GROUP_KIND_AUX);
    }
    // Main comes after the reserved aux name slots, not the buses in use: 32 inputs, 8 effects and
    // 16 slots put main L at 56 even with 12 buses.
    const int main = first_aux + (m().aux_name_slots ? m().aux_name_slots : m().aux_count);
    // A single main is one row with two members, so both sides are assigned together.
    if (m().single_main) {
        model_main_name(0, name, sizeof name);
        row_add(name, main, main + 1, 2, GROUP_KIND_MAIN);
        return;
    }
    for (int side = 0; side < 2; side++) {
        model_main_name(side, name, sizeof name);
        row_add(name, main + side, main + side, 1, GROUP_KIND_MAIN);
    }
}

} // namespace

const model_group_desc_t &group_desc(void) {
    return group_state.mode == GROUP_MODE_PHANTOM ? m().phantom_groups : m().mute_groups;
}

int32_t group_columns(void) {
    const int count = group_desc().count ? group_desc().count : 4;
    return std::min(count, static_cast<int>(GROUP_COLUMNS_MAX));
}

uint16_t group_on_param(int32_t group) {
    const model_group_desc_t &d = group_desc();
    // A group's ON word comes first and its member words follow: base 100 and stride 5 put group
    // 2's ON word at 110 and its member word 1 at 112.
    return static_cast<uint16_t>(d.base + group * d.stride);
}

uint16_t group_word_param(int32_t group, int32_t word) {
    // Id 0 stands for no such word; the load and store helpers skip it.
    if (word < 0 || word >= group_state.word_count) return 0;
    return static_cast<uint16_t>(group_on_param(group) + 1 + word);
}

void group_rows_fill(void) {
    group_state.row_count = 0;
    mono_rows_add();
    // Phantom groups act on the preamp channels only.
    if (group_state.mode == GROUP_MODE_PHANTOM) return;
    if (m().group_excluded_channel)
        row_add("OTG", m().group_excluded_channel, m().group_excluded_channel, 1,
                GROUP_KIND_STEREO);
    stereo_rows_add();
    bus_rows_add();
}

void group_rows_merge_links(void) {
    group_state_t &s = group_state;
    // The bound is read again after every merge, since the list shrinks while it is walked.
    for (int r = 0; r + 1 < s.row_count; r++) {
        group_row_t &row = s.rows[r];
        const group_row_t &next = s.rows[r + 1];
        // Pairs start on an even index, so 4 and 5 can merge but 5 and 6 cannot.
        const int e = row.index;
        if (row.members != 1 || row.kind != GROUP_KIND_INPUT || e % 2 || e >= m().input_slots)
            continue;
        // The odd channel may have no row of its own, in which case the even one stays single.
        if (next.members != 1 || next.index != e + 1) continue;
        if (!param_channel_link_decode(model_channel_base(e), nullptr, nullptr)) continue;
        // Built in a separate buffer because row.name is also a source of the joined name.
        char name[GROUP_NAME_SIZE];
        group_pair_name(name, sizeof name, row.name, next.name);
        std::memcpy(row.name, name, sizeof name);
        row.partner = static_cast<uint8_t>(e + 1);
        row.members = 2;
        // Closes the gap left by the absorbed row: with 10 rows and r = 3, the five rows 5 to 9
        // move to 4 to 8. The count is 0 when the absorbed row was the last.
        std::memmove(&s.rows[r + 1], &s.rows[r + 2],
                     sizeof(group_row_t) * static_cast<size_t>(s.row_count - r - 2));
        s.row_count--;
    }
}
