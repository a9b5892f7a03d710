// Member bits, the channels that change together, the working copy and row names of the group
// pages.
#include "system/group_words.h"

#include "host/host_utf8.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Maps unified channel indexes to bits in 16-bit member words and finds which channels change
// together. An edit loads the words into a working copy, changes the bits of a unit's members
// there, and stores back the words that differ. Word ids come from a callback, so the same helpers
// serve different group records; an id of 0 reads as an empty word and is not written. The name
// helpers cut on character boundaries before joining.
const model_desc_t &m() {
    return *model_desc;
}

int first_aux(void) {
    return m().input_slots + m().fx_count;
}

// Main L's index: the aux name slots, or the aux buses when the model names none.
int main_left(void) {
    return first_aux() + (m().aux_name_slots ? m().aux_name_slots : m().aux_count);
}

bool member_known(const int *out, int n, int u) {
    return std::find(out, out + n, u) != out + n;
}

} // namespace

int group_aux_number(int u) {
    const int a = u - first_aux();
    return a >= 0 && a < m().aux_count ? a : -1;
}

int group_main_side(int u) {
    const int s = u - main_left();
    return s == 0 || s == 1 ? s : -1;
}

// Pair rows stop after their two members. Single rows go on to the bus links, where one flag
// serves two buses: aux 5 tests bit 2 and adds aux 4.
int group_unit_members(int index, int partner, int members, bool main_links,
                       int out[GROUP_UNIT_MAX]) {
    int n = 0;
    out[n++] = index;
    if (members == 2 && partner != index) out[n++] = partner;
    if (members != 1 || !m().link_param) return n;
    const int a = group_aux_number(index);
    // The last bus may lack a partner: with 7 buses, number 6 would pair with 7, which does not
    // exist.
    if (a >= 0 && param_bus_link_bit(a / 2) && (a ^ 1) < m().aux_count)
        out[n++] = first_aux() + (a ^ 1);
    const int side = group_main_side(index);
    // The link flag of the mains follows those of the aux pairs, hence the pair count as its bit
    // number.
    if (main_links && side >= 0 && !m().single_main && param_bus_link_bit(m().aux_pair_count)) {
        const int other = main_left() + (side ^ 1);
        if (!member_known(out, n, other)) out[n++] = other;
    }
    return n;
}

int group_member_bit(group_word_id_t id, int32_t group, int u, int word_count) {
    // Channel 37 is bit 5 of word 2, so it needs a word_count of at least 3.
    if (u < 0 || u / 16 >= word_count) return 0;
    const uint16_t word_id = id(group, u / 16);
    return word_id && (param_get(word_id) >> (u & 15) & 1);
}

void group_words_edit(uint16_t *words, int word_count, const int *members, int n, int32_t value) {
    for (int i = 0; i < n; i++) {
        const int u = members[i];
        if (u < 0 || u / 16 >= word_count) continue;
        const auto bit = static_cast<uint16_t>(1u << (u & 15));
        words[u / 16] = static_cast<uint16_t>(value ? words[u / 16] | bit : words[u / 16] & ~bit);
    }
}

void group_words_load(uint16_t words[][GROUP_WORDS_MAX], int columns, int word_count,
                      group_word_id_t id) {
    for (int g = 0; g < columns; g++)
        for (int w = 0; w < word_count; w++) {
            const uint16_t word_id = id(g, w);
            words[g][w] = word_id ? param_get(word_id) : 0;
        }
}

void group_words_store(const uint16_t words[][GROUP_WORDS_MAX], int columns, int word_count,
                       group_word_id_t id) {
    for (int g = 0; g < columns; g++)
        for (int w = 0; w < word_count; w++) {
            const uint16_t word_id = id(g, w);
            // Compared with the store at writing time, so unchanged words cause no parameter
            // write.
            if (word_id && words[g][w] != param_get(word_id)) param_set(word_id, words[g][w]);
        }
}

void group_name_copy(char *dst, size_t size, const char *src) {
    if (!size) return;
    // One byte is kept back for the terminator, which the cut itself does not add.
    const size_t n = host_utf8_cut(src, std::strlen(src), size - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

void group_pair_name(char *dst, size_t size, const char *first, const char *second) {
    // Two halves of 15 bytes, the slash and the terminator need 32 bytes, which fits a
    // GROUP_NAME_SIZE buffer.
    char a[GROUP_PAIR_HALF + 1], b[GROUP_PAIR_HALF + 1];
    group_name_copy(a, sizeof a, first);
    group_name_copy(b, sizeof b, second);
    std::snprintf(dst, size, "%s/%s", a, b);
}

void group_input_pair_name(char *dst, size_t size, int slot) {
    char first[MODEL_NAME_LEN_MAX + 1], second[MODEL_NAME_LEN_MAX + 1];
    model_channel_name(slot, first, sizeof first);
    model_channel_name(slot + 1, second, sizeof second);
    group_pair_name(dst, size, first, second);
}
