// Queries of the model record: strip, slot and group-row numbers to parameter ids.
#include "proto/model_desc.h"

#include "proto/param_store.h"

#include <algorithm>
#include <cstring>

namespace {

const model_desc_t &m() {
    return *model_desc;
}

int slot_in_table(int slot) {
    return slot >= 0 && slot < m().input_slots && slot < MODEL_INPUT_SLOTS_MAX;
}

int partner_of(int slot) {
    return slot_in_table(slot) ? m().stereo_partner[slot] : -1;
}

const char *builtin_name_of(int slot) {
    return slot_in_table(slot) ? m().builtin_names[slot] : nullptr;
}

// Row count of a group record in the mask numbering, where 0 stands for 4.
int group_rows(const model_group_desc_t &g) {
    return g.count ? g.count : 4;
}

uint16_t group_mask(const model_group_desc_t &g, int group, int word) {
    if (!g.base || word >= g.words) return 0;
    return (uint16_t)(g.base + 1 + group * g.stride + word);
}

} // namespace

uint16_t model_aux_base(int bus) {
    if (m().aux_base) return (uint16_t)(m().aux_base + bus * m().bus_stride);
    return (uint16_t)(m().main_base - (m().aux_count - bus) * m().bus_stride);
}

uint16_t model_channel_base(int slot) {
    return (uint16_t)(m().ch_base + slot * m().ch_stride);
}

uint16_t model_fx_base(int fx) {
    return (uint16_t)(m().fx_base + fx * m().fx_stride);
}

uint16_t model_dca_base(int dca) {
    return (uint16_t)(m().dca_base + dca * m().dca_stride);
}

uint16_t model_main_base(int side) {
    return (uint16_t)(m().main_base + (side ? m().main_side_r : m().main_side_l) * m().bus_stride);
}

uint16_t model_bus_base(int bus) {
    if (bus >= 256) return model_main_base(bus - 256);
    return model_aux_base(bus);
}

int model_channel_is_digi(int slot) {
    const char *name = builtin_name_of(slot);
    return name && std::strcmp(name, "DIGI") == 0;
}

int model_layer_holds(const model_layer_t &layer, int strip) {
    for (int i = 0; i < layer.strip_count; i++)
        if (layer.strips[i] == strip) return 1;
    return 0;
}

uint16_t model_pair_lower_base(int slot) {
    if (slot < 0) return 0;
    int partner = partner_of(slot);
    return model_channel_base(partner >= 0 && partner < slot ? partner : slot);
}

uint16_t model_pair_upper_base(int slot) {
    if (slot < 0) return 0;
    int partner = partner_of(slot);
    return model_channel_base(partner > slot ? partner : slot);
}

uint16_t model_delay_max(void) {
    return m().delay_max ? m().delay_max : 400;
}

int model_channel_is_fixed_stereo(int slot) {
    if (m().mono_inputs <= 31 && !m().fixed_stereo_names) return 0;
    return builtin_name_of(slot) && partner_of(slot) >= 0;
}

int model_channel_is_input(int slot) {
    if (slot < 0) return 0;
    if (slot < m().mono_inputs) return 1;
    if (!slot_in_table(slot)) return 0;
    return model_channel_is_digi(slot) || model_channel_is_digi(partner_of(slot));
}

int model_layers_have_input(int strip) {
    if (strip < 0 || strip >= 256) return 0;
    for (int l = 0; l < m().layer_count; l++)
        if (model_layer_holds(m().layers[l], strip)) return 1;
    return 0;
}

int model_channel_is_listed(int slot) {
    if (!slot_in_table(slot)) return 0;
    return model_layers_have_input(slot) || partner_of(slot) >= 0;
}

uint16_t model_strip_level_param(int strip) {
    if (strip < 0) return 0;
    int index = strip & 0xFF;
    switch (strip >> 8) {
    case MODEL_STRIP_INPUT: return (uint16_t)(model_channel_base(index) + m().ch_level);
    case MODEL_STRIP_FX:
        if (!m().fx_stride) return 0;
        return (uint16_t)(m().fx_base + m().fx_level + index * m().fx_stride);
    case MODEL_STRIP_AUX: return (uint16_t)(model_aux_base(index) + m().bus_level);
    case MODEL_STRIP_DCA:
        if (!m().dca_stride) return 0;
        return (uint16_t)(m().dca_base + m().dca_level + index * m().dca_stride);
    default: return 0;
    }
}

uint16_t model_strip_level_param_checked(int strip) {
    if (strip < 0) return 0;
    int index = strip & 0xFF;
    int present = 0;
    switch (strip >> 8) {
    case MODEL_STRIP_INPUT: present = model_channel_is_input(index); break;
    case MODEL_STRIP_FX: present = index < m().fx_count; break;
    case MODEL_STRIP_AUX: present = index < m().aux_count; break;
    case MODEL_STRIP_DCA: present = index < m().dca_count; break;
    default: break;
    }
    return present ? model_strip_level_param(strip) : 0;
}

int model_strip_count(int kind) {
    if (kind != MODEL_STRIP_INPUT) return std::min<int>(m().aux_count, MODEL_STRIPS_MAX);
    int count = 0;
    for (int slot = 0; slot < m().mono_inputs && slot < m().input_slots; slot++)
        if (partner_of(slot) < 0 && model_layers_have_input(slot)) count = slot + 1;
    return std::min<int>(count, MODEL_STRIPS_MAX);
}

int model_visible_channels(int kind, int *out) {
    int n = 0;
    if (kind != MODEL_STRIP_INPUT) {
        for (int bus = 0; bus < m().aux_count && n < MODEL_STRIPS_MAX; bus++) out[n++] = bus;
        return n;
    }
    uint16_t links = m().link_param ? param_get(m().link_param) : 0;
    int count = model_strip_count(MODEL_STRIP_INPUT);
    for (int slot = 0; slot < count; slot++) {
        // The upper channel of a linked pair is shown by its lower partner's strip.
        if ((slot & 1) && slot / 2 < 16 && (links >> (slot / 2) & 1)) continue;
        out[n++] = slot;
    }
    return n;
}

uint16_t model_group_target_param(int slot, int phantom) {
    if (slot < 0 || (m().group_excluded_channel && slot == m().group_excluded_channel)) return 0;
    if (slot < m().input_slots) {
        int partner = partner_of(slot);
        int qualifies = slot < m().mono_inputs
                            ? model_layers_have_input(slot) || model_layers_have_input(partner)
                            : partner >= 0;
        if (!qualifies) return 0;
        return (uint16_t)(model_channel_base(slot) + (phantom ? m().ch_phantom : m().ch_mute));
    }
    if (phantom) return 0;
    int fx = slot - m().input_slots;
    if (fx < m().fx_count)
        return m().fx_stride ? (uint16_t)(m().fx_base + fx * m().fx_stride + m().fx_mute) : 0;
    int bus = fx - m().fx_count;
    if (bus < m().aux_count) return (uint16_t)(model_aux_base(bus) + m().bus_mute);
    int main = bus - (m().aux_name_slots ? m().aux_name_slots : m().aux_count);
    if (main == 0) return (uint16_t)(model_main_base(0) + m().bus_mute);
    if (main == 1) return (uint16_t)(model_main_base(1) + m().bus_mute);
    return 0;
}

uint16_t model_group_mask_param(int row, int word) {
    if (row < 0 || word < 0) return 0;
    int mute_rows = group_rows(m().mute_groups);
    if (row < mute_rows) return group_mask(m().mute_groups, row, word);
    row -= mute_rows;
    int phantom_rows = group_rows(m().phantom_groups);
    if (row < phantom_rows) return group_mask(m().phantom_groups, row, word);
    int dca = row - phantom_rows;
    if (dca >= m().dca_count || word + 4 >= m().dca_stride) return 0;
    return (uint16_t)(m().dca_base + 4 + word + dca * m().dca_stride);
}

uint16_t model_selected_strip_param(int channel, uint16_t bus_base, int offset, int dyn,
                                    int flags_word) {
    uint16_t block = model_channel_base(channel);
    if (flags_word) return bus_base ? (uint16_t)(bus_base + 3) : (uint16_t)(block + m().ch_peq - 8);
    if (!bus_base) return (uint16_t)(block + offset + (dyn ? m().ch_peq : 0));
    if (!dyn) return (uint16_t)(block + offset);
    // The bus compressor keeps on, ratio, attack, release and threshold at bus + 6..10 and
    // its make-up gain at bus + 11.
    return (uint16_t)(bus_base + (offset >= -13 && offset <= -9 ? offset + 19 : 11));
}

uint16_t model_selected_dyn_on_param(int channel, uint16_t bus_base, int gate_shown) {
    if (bus_base) return (uint16_t)(bus_base + 6);
    uint16_t block = model_channel_base(channel);
    return (uint16_t)(gate_shown ? block + 2 : block + m().ch_peq - 13);
}
