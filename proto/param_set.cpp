// param_set: one write and its repetitions on linked partners. Every repetition is a plain
// param_write_send, so a write never re-enters these rules.
#include "proto/param_store.h"

#include "proto/model_desc.h"

namespace {

const model_desc_t &m() {
    return *model_desc;
}

int bit_set(uint16_t word, int bit) {
    return bit >= 0 && bit < 16 && (word >> bit & 1);
}

// The bus link word: aux pairs, and main L/R at bit aux_pair_count.
uint16_t bus_links(void) {
    return param_get((uint16_t)(m().link_param + 1));
}

int main_linked(void) {
    if (m().single_main) return 1;
    return m().has_links && param_bus_link_bit(m().aux_pair_count);
}

// Offset of id in the block [base, base + stride), or -1.
int block_offset(uint16_t id, int base, int stride) {
    return id >= base && id < base + stride ? id - base : -1;
}

// Main L and R move together, except that each side's solo word follows the other's
// opposite word. Returns the id written, or -1 when id is in neither main block.
int main_link_write(uint16_t id, uint16_t value) {
    int stride = m().bus_stride;
    int left = model_main_base(0), right = model_main_base(1);
    int offset = block_offset(id, left, stride);
    int other = right;
    if (offset < 0) {
        offset = block_offset(id, right, stride);
        other = left;
    }
    if (offset < 0) return -1;
    if (offset == m().bus_solo_l)
        offset = m().bus_solo_r;
    else if (offset == m().bus_solo_r)
        offset = m().bus_solo_l;
    uint16_t partner = (uint16_t)(other + offset);
    param_write_send(partner, value);
    return partner;
}

// A send word `s` of a linked aux pair repeats on the partner aux: id - s + (s ^ 1).
void aux_pair_send_write(uint16_t id, int s, uint16_t links, uint16_t value) {
    if (s < 0 || s >= m().aux_count || (s ^ 1) >= m().aux_count || !bit_set(links, s / 2)) return;
    param_write_send((uint16_t)(id - s + (s ^ 1)), value);
}

// Linked aux pairs; returns 1 when id lay in a linked aux bus block (nothing else applies).
int aux_link_write(uint16_t id, uint16_t value) {
    if (!m().has_links || !m().link_param || !m().bus_stride || m().aux_count < 2) return 0;
    uint16_t links = bus_links();
    for (int i = 0; i < m().aux_count; i++) {
        int offset = block_offset(id, model_aux_base(i), m().bus_stride);
        if (offset < 0 || !bit_set(links, i / 2) || (i ^ 1) >= m().aux_count) continue;
        // Offset 5 is the bus delay, which stays independent within a pair.
        if (offset != 5) param_write_send((uint16_t)(model_aux_base(i ^ 1) + offset), value);
        return 1;
    }
    if (m().ch_stride && id >= m().ch_base) {
        int c = (id - m().ch_base) / m().ch_stride;
        int s = (id - m().ch_base) % m().ch_stride - m().ch_aux_send;
        if (c < m().input_slots) aux_pair_send_write(id, s, links, value);
    }
    if (m().fx_stride && id >= m().fx_base && id < m().fx_base + m().fx_count * m().fx_stride) {
        int s = (id - m().fx_base) % m().fx_stride - m().fx_aux_send;
        aux_pair_send_write(id, s, links, value);
    }
    return 0;
}

// Linked input channels: the partner channel's word, except the words that keep a pair apart
// (pan, phase, delay and the main sends).
void channel_link_write(uint16_t id, uint16_t value) {
    int c, o;
    if (!param_channel_link_decode(id, &c, &o)) return;
    if (o == m().ch_pan || o == m().ch_main_send_l || o == m().ch_main_send_r ||
        o == m().ch_phase || (m().ch_delay && o == m().ch_delay))
        return;
    uint16_t partner = (uint16_t)(model_channel_base(c ^ 1) + o);
    param_write_send(partner, value);
    aux_pair_send_write(partner, o - m().ch_aux_send, bus_links(), value);
}

} // namespace

void param_set(uint16_t id, uint16_t value) {
    // Subscribers may add or clear mirror entries while these loops run; the count is re-read.
    for (int i = 0; i < param_mirror_count; i++)
        if (param_mirrors[i].id == id && param_mirror_modes[i] == PARAM_MIRROR_ZERO_BEFORE)
            param_write_send(param_mirrors[i].partner, 0);

    int single_main = m().single_main && m().bus_stride;
    if (single_main && block_offset(id, model_main_base(1), m().bus_stride) >= 0 &&
        param_get(id) == value)
        return;

    param_write_send(id, value);

    int main_written = main_linked() ? main_link_write(id, value) : -1;
    if (main_written < 0 && !aux_link_write(id, value)) channel_link_write(id, value);
    // Under single main the main R word just written is not written again by a mirror.
    int main_r_written = -1;
    if (single_main && main_written >= 0 &&
        block_offset((uint16_t)main_written, model_main_base(1), m().bus_stride) >= 0)
        main_r_written = main_written;

    for (int i = 0; i < param_mirror_count; i++) {
        const param_mirror_t mirror = param_mirrors[i];
        uint8_t mode = param_mirror_modes[i];
        if (mirror.id != id || mode == PARAM_MIRROR_ZERO_BEFORE ||
            mirror.partner == PARAM_MIRROR_NONE)
            continue;
        if (mirror.partner == main_r_written) continue;
        param_write_send(mirror.partner, mode == PARAM_MIRROR_SAME_AFTER ? value : 0);
    }
}
