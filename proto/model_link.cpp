// Linking and unlinking a pair of mono input channels.
#include "proto/model_desc.h"

#include "proto/param_store.h"

namespace {

constexpr uint16_t PAN_LEFT = 0;
constexpr uint16_t PAN_CENTRE = 100;
constexpr uint16_t PAN_RIGHT = 200;

const model_desc_t &m() {
    return *model_desc;
}

uint16_t channel_word(int channel, int offset) {
    return (uint16_t)(model_channel_base(channel) + offset);
}

// Gives the partner's bit of a mask word the state of the channel's bit.
void mask_bit_copy(uint16_t id, int channel, int partner) {
    uint16_t word = param_get(id);
    uint16_t bit = (uint16_t)(1u << (partner & 15));
    param_set(id, (word >> (channel & 15) & 1) ? (uint16_t)(word | bit) : (uint16_t)(word & ~bit));
}

void group_masks_copy(const model_group_desc_t &groups, int channel, int partner) {
    int word = channel / 16;
    if (!groups.base || groups.words <= word) return;
    for (int g = 0; g < groups.count; g++)
        mask_bit_copy((uint16_t)(groups.base + 1 + g * groups.stride + word), channel, partner);
}

void link(int channel, int partner) {
    // The pair spreads left and right; every other word of the channel moves to its partner.
    int even = (channel & 1) == 0;
    param_set(channel_word(channel, m().ch_pan), even ? PAN_LEFT : PAN_RIGHT);
    for (int i = 0; i < m().ch_stride; i++) {
        uint16_t value =
            i == m().ch_pan ? (even ? PAN_RIGHT : PAN_LEFT) : param_get(channel_word(channel, i));
        param_set(channel_word(partner, i), value);
    }
    int word = channel / 16;
    if (m().dca_stride && word == partner / 16 && word + 4 < m().dca_stride)
        for (int d = 0; d < m().dca_count; d++)
            mask_bit_copy((uint16_t)(m().dca_base + 4 + word + d * m().dca_stride), channel,
                          partner);
    group_masks_copy(m().mute_groups, channel, partner);
    group_masks_copy(m().phantom_groups, channel, partner);
}

} // namespace

void model_link_channel_toggle(int channel) {
    int partner = channel ^ 1;
    // The link word has one bit per pair of the first 32 channels.
    if (channel < 0 || channel >= 32 || partner >= m().mono_inputs || !m().link_param) return;
    uint16_t bit = (uint16_t)(1u << (channel / 2));
    if (param_get(m().link_param) & bit) {
        param_set(channel_word(channel, m().ch_pan), PAN_CENTRE);
        param_set(channel_word(partner, m().ch_pan), PAN_CENTRE);
        param_set(m().link_param, (uint16_t)(param_get(m().link_param) & ~bit));
        return;
    }
    link(channel, partner);
    param_set(m().link_param, (uint16_t)(param_get(m().link_param) | bit));
}
