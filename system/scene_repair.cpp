// Normalising the words of a scene file written without the maker's flag: such writers keep a
// few channel and bus words in other units and ranges than this console.
#include "system/scene_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// floor(1000 x 10^((j + 0.5) / 20)) for j = 0..41: the upper edges of the 1 dB steps j.
constexpr uint32_t DB_STEP_EDGES[] = {
    1059,  1188,  1333,  1496,  1678,  1883,  2113,  2371,   2660,   2985,  3349,
    3758,  4216,  4731,  5308,  5956,  6683,  7498,  8413,   9440,   10592, 11885,
    13335, 14962, 16788, 18836, 21134, 23713, 26607, 29853,  33496,  37583, 42169,
    47315, 53088, 59566, 66834, 74989, 84139, 94406, 105925, 118850,
};
constexpr uint16_t FACTOR_TOP = 127, FACTOR_OVER = 81;
constexpr uint16_t FLAG_BITS = 0xC000, LEVEL_BITS = 0x3FFF;

// Counts a write only when it changes the word.
struct word_writer_t {
    uint16_t *words;
    int count;
    int changed = 0;

    void put(int index, uint16_t value) {
        if (index < 0 || index >= count || words[index] == value) return;
        words[index] = value;
        changed++;
    }
    uint16_t get(int index) const { return index >= 0 && index < count ? words[index] : 0; }
};

// A linear factor as whole dB: the nearest whole number to 20 log10(a), at most 42.
uint16_t factor_to_db(uint16_t a) {
    if (a <= 1) return 0;
    if (a > FACTOR_TOP) return FACTOR_OVER;
    const uint32_t scaled = 1000u * a;
    const auto *edge = std::lower_bound(std::begin(DB_STEP_EDGES), std::end(DB_STEP_EDGES), scaled);
    return static_cast<uint16_t>(edge - std::begin(DB_STEP_EDGES));
}

// Words B (multiplier) and C (scaled) of one channel block, by the record's kind.
void channel_bc_repair(word_writer_t *w, int b, int c, uint8_t kind) {
    const uint16_t d = w->get(b), cv = w->get(c);
    const uint16_t b_kept = d <= 200 ? d : 3;
    if (kind == 2) {
        w->put(c, cv >= 500 && cv <= 50000 ? static_cast<uint16_t>((cv + 5) / 10) : 50);
        w->put(b, b_kept);
        return;
    }
    if (kind > 2) return;
    const uint32_t m = d >= 3 && d <= 200 ? d : 3;
    w->put(c, static_cast<uint16_t>(std::clamp<uint32_t>(cv * m, 5, 5000)));
    w->put(b, kind == 0 ? static_cast<uint16_t>(m) : b_kept);
}

void level_flags_keep(word_writer_t *w, int index) {
    const uint16_t v = w->get(index);
    if (v & LEVEL_BITS) w->put(index, v & FLAG_BITS);
}

void pair_repair(word_writer_t *w, int first, int second) {
    w->changed += scene_value_pair_repair(w->words, w->count, first, second);
}

} // namespace

int scene_value_pair_repair(uint16_t *words, int count, int first, int second) {
    word_writer_t w{words, count};
    const uint16_t a = w.get(first), b = w.get(second);
    // put leaves indexes outside the words alone.
    if (a < 3 || a > 10000) w.put(first, 10);
    if (b < 500 || b > 50000) w.put(second, 500);
    return w.changed;
}

int scene_values_repair(uint16_t *words, int count, const scene_repair_desc_t *record) {
    if (!record || !record->enabled) return 0;
    const scene_repair_desc_t &r = *record;
    word_writer_t w{words, count};
    for (int i = 0; i < r.channel_count; i++) {
        const int block = r.channel_base + i * r.channel_stride;
        if (block + r.channel_stride > count) break;
        channel_bc_repair(&w, block + r.b_offset, block + r.c_offset, r.kind);
        w.put(block + r.a_offset, factor_to_db(w.get(block + r.a_offset)));
        const int p = r.pair_base + r.pair_offset + i * r.pair_stride;
        if (p - 2 < count) pair_repair(&w, p - 3, p - 2);
        level_flags_keep(&w, p);
    }
    for (int j = 0; j < r.bus_count; j++) {
        const int q = r.bus_base + r.bus_offset + j * r.bus_stride;
        if (q + 6 < count) pair_repair(&w, q + 5, q + 6);
        level_flags_keep(&w, q);
    }
    return w.changed;
}
