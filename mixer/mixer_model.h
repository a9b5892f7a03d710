// What the mixer pages read from the model record beyond proto's queries: the first ids of the
// channel, FX return, DCA group and main side blocks, the bits of the bus link word, the DIGI
// input and the strips of a layer.
#pragma once

#include "proto/model_desc.h"
#include "proto/param_store.h"

#include <cstdint>
#include <cstring>

inline uint16_t mixer_channel_block(int channel) {
    return uint16_t(model_desc->ch_base + channel * model_desc->ch_stride);
}

inline uint16_t mixer_fx_block(int fx) {
    return uint16_t(model_desc->fx_base + fx * model_desc->fx_stride);
}

inline uint16_t mixer_dca_block(int dca) {
    return uint16_t(model_desc->dca_base + dca * model_desc->dca_stride);
}

// Side 0 main L, 1 main R.
inline uint16_t mixer_main_block(int side) {
    const model_desc_t &m = *model_desc;
    return uint16_t(m.main_base + (side ? m.main_side_r : m.main_side_l) * m.bus_stride);
}

// Bit (& 15) of the bus link word: aux pair k at bit k, main L/R at bit aux_pair_count. 0 on a
// model without link word.
inline bool mixer_bus_link_bit(int bit) {
    const uint16_t link = model_desc->link_param;
    return link && (param_get(uint16_t(link + 1)) >> (bit & 15)) & 1;
}

// An input slot whose built-in name is "DIGI".
inline bool mixer_channel_is_digi(int channel) {
    const model_desc_t &m = *model_desc;
    if (channel < 0 || channel >= m.input_slots || channel >= MODEL_INPUT_SLOTS_MAX) return false;
    const char *name = m.builtin_names[channel];
    return name && std::strcmp(name, "DIGI") == 0;
}

inline bool mixer_layer_holds(const model_layer_t &layer, int strip) {
    for (int i = 0; i < layer.strip_count; i++)
        if (layer.strips[i] == strip) return true;
    return false;
}
