// The capability byte and the gain-reduction stream.
#include "sim/sim_dynamics.h"

#include "sim/sim_params.h"

namespace {

constexpr uint64_t SAW_PERIOD = 48;
constexpr uint64_t TAG_SHIFT = 3;

} // namespace

bool sim_dynamics_word(uint16_t id) {
    return id == SIM_GR_WORD || id == SIM_GR_TAG_WORD;
}

int sim_dynamics_tag(uint16_t target) {
    for (int c = 0; c < SIM_CH_COUNT; c++)
        if (target == SIM_CH_BASE + SIM_CH_STRIDE * c + SIM_CH_DYN_FLAGS) return c;
    for (int b = 0; b < SIM_BUS_COUNT; b++)
        if (target == SIM_BUS_BASE + SIM_BUS_STRIDE * b + SIM_BUS_DYN_FLAGS)
            return SIM_GR_TAG_BUS_FIRST + b;
    return -1;
}

uint16_t sim_gr_reading(int tag, uint64_t frame) {
    const uint64_t shifted = frame + TAG_SHIFT * static_cast<uint64_t>(tag);
    const auto low = static_cast<uint8_t>(shifted % SAW_PERIOD);
    const auto high = static_cast<uint8_t>((shifted + SAW_PERIOD / 2) % SAW_PERIOD);
    return static_cast<uint16_t>(high << 8 | low);
}

bool sim_dynamics_write(sim_console_t &console, uint16_t id, uint16_t value, uint64_t frame) {
    if (id != SIM_GR_TARGET_ID) return false;
    console.dynamics.target = value;
    sim_dynamics_refresh(console, frame);
    return true;
}

void sim_dynamics_caps_set(sim_console_t &console, uint8_t caps, uint64_t frame) {
    console.dynamics.caps = caps;
    sim_dynamics_refresh(console, frame);
}

void sim_dynamics_refresh(sim_console_t &console, uint64_t frame) {
    const sim_dynamics_t &d = console.dynamics;
    // Only a console that streams gain reduction follows a target.
    const int tag = d.caps & SIM_DYN_CAP_GR_METER ? sim_dynamics_tag(d.target) : -1;
    sim_param_set(console.params, SIM_GR_WORD, tag < 0 ? SIM_GR_NONE : sim_gr_reading(tag, frame));
    sim_param_set(console.params, SIM_GR_TAG_WORD,
                  static_cast<uint16_t>(d.caps << 8 | (tag < 0 ? 0 : tag + 1)));
}
