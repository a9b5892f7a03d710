// The values, names, scene names and scenes every simulated console starts with.
#include "sim/sim_dynamics.h"
#include "sim/sim_meter.h"
#include "sim/sim_params.h"
#include "sim/sim_routing.h"
#include "sim/sim_scene.h"
#include "sim/sim_seed_bus.h"
#include "sim/sim_seed_eq.h"
#include "sim/sim_state.h"

#include <utility>

// Around the centre: 95, 105, 90, 110, 85, 115, 80, 120, then again; never 100.
static uint16_t pan_of(uint16_t i) {
    uint16_t step = static_cast<uint16_t>(5 * (i / 2 % 4 + 1));
    return i % 2 ? 100 + step : 100 - step;
}

static uint16_t channel_word(uint16_t c, uint16_t offset) {
    uint16_t eq = 0;
    if (sim_seed_eq_word(c, offset, SIM_CH_EQ, SIM_CH_EQ_BANDS, eq)) return eq;
    if (offset == SIM_CH_LEVEL) return static_cast<uint16_t>(1215 - 30 * (5 * c % 11));
    if (offset == SIM_CH_PAN) return pan_of(c);
    if (offset == SIM_CH_MUTE) return c % 6 == 5 ? 0 : 1; // an "on" word: 0 = muted
    if (offset == SIM_CH_GAIN) return static_cast<uint16_t>(10 + 7 * c % 40);
    if (offset == SIM_CH_PHANTOM) return c == 2 || c == 3;
    if (offset == SIM_CH_PHASE) return c % 9 == 8;
    if (offset >= SIM_CH_AUX_SEND && offset < SIM_CH_AUX_SEND + SIM_AUX_COUNT) {
        uint16_t a = offset - SIM_CH_AUX_SEND;
        uint16_t pre = a < 2 ? 0x8000 : 0; // the monitor sends are pre-fader
        return static_cast<uint16_t>(pre | (800 + 50 * ((c + a) % 8)));
    }
    if (offset == SIM_CH_MAIN_SEND_L || offset == SIM_CH_MAIN_SEND_R) return 1;
    if (offset >= SIM_CH_FX_SEND && offset < SIM_CH_FX_SEND + SIM_FX_COUNT)
        return static_cast<uint16_t>(700 + 40 * ((c + 3 * (offset - SIM_CH_FX_SEND)) % 10));
    return 0;
}

static uint16_t bus_word(uint16_t b, uint16_t offset) {
    uint16_t eq = 0;
    if (sim_seed_eq_word(SIM_EQ_BUS_STRIP + b, offset, SIM_BUS_EQ, SIM_BUS_EQ_BANDS, eq)) return eq;
    if (sim_seed_bus_word(b, offset, eq)) return eq;
    bool main = b >= SIM_AUX_COUNT;
    if (offset == SIM_BUS_LEVEL) return main ? 1190 : static_cast<uint16_t>(1150 - 25 * b);
    if (offset == SIM_BUS_MUTE) return b == 6 ? 0 : 1;
    if (main && offset == (b == SIM_AUX_COUNT ? SIM_BUS_SOLO_L : SIM_BUS_SOLO_R)) return 1200;
    return 0;
}

static uint16_t fx_word(uint16_t f, uint16_t offset) {
    uint16_t eq = 0;
    if (sim_seed_eq_word(SIM_EQ_FX_STRIP + f, offset, SIM_FX_EQ, SIM_FX_EQ_BANDS, eq)) return eq;
    if (offset == SIM_FX_LEVEL) return static_cast<uint16_t>(1150 - 100 * f);
    if (offset == SIM_FX_MUTE || offset == SIM_FX_MAIN_SEND_L || offset == SIM_FX_MAIN_SEND_R)
        return 1;
    return 0;
}

static uint16_t dca_word(uint16_t d, uint16_t offset) {
    if (offset == SIM_DCA_ON) return 1;
    if (offset == SIM_DCA_LEVEL) return static_cast<uint16_t>(1170 - 30 * d);
    if (offset == SIM_DCA_MASK) return static_cast<uint16_t>(0x000F << (4 * d));
    return 0;
}

// Whether id lies in one of count blocks of stride words from base; gives block and offset.
static bool in_blocks(uint16_t id, uint16_t base, uint16_t stride, uint16_t count, uint16_t &block,
                      uint16_t &offset) {
    if (id < base || id >= base + stride * count) return false;
    block = static_cast<uint16_t>((id - base) / stride);
    offset = static_cast<uint16_t>((id - base) % stride);
    return true;
}

uint16_t sim_seed_value(uint16_t id) {
    uint16_t block = 0, offset = 0;
    if (id == SIM_GR_WORD) return SIM_GR_NONE;
    if (id == SIM_GR_TAG_WORD) return 0;
    if (id >= SIM_METER_FIRST && id <= SIM_METER_LAST) return sim_meter_word(id, 0);
    if (in_blocks(id, SIM_CH_BASE, SIM_CH_STRIDE, SIM_CH_COUNT, block, offset))
        return channel_word(block, offset);
    if (in_blocks(id, SIM_BUS_BASE, SIM_BUS_STRIDE, SIM_BUS_COUNT, block, offset))
        return bus_word(block, offset);
    if (in_blocks(id, SIM_FX_BASE, SIM_FX_STRIDE, SIM_FX_COUNT, block, offset))
        return fx_word(block, offset);
    if (in_blocks(id, SIM_DCA_BASE, SIM_DCA_STRIDE, SIM_DCA_COUNT, block, offset))
        return dca_word(block, offset);
    if (id >= SIM_SEND_PAN_BASE && id < SIM_SEND_PAN_BASE + SIM_SEND_PAN_COUNT)
        return pan_of(id - SIM_SEND_PAN_BASE);
    if (id >= SIM_BUS_PAN_BASE && id < SIM_BUS_PAN_BASE + SIM_BUS_PAN_COUNT)
        return pan_of(id - SIM_BUS_PAN_BASE);
    uint16_t routing = 0;
    if (sim_routing_seed(id, &routing)) return routing;
    if (id == SIM_PHONES_LEVEL) return 1000;
    if (id == SIM_SCENE_PARAM) return 1;
    return 0;
}

static constexpr std::pair<int, const char *> seed_names[] = {
    {0, "Kick"},   {1, "Snare"},  {2, "HiHat"},  {3, "Tom"},    {4, "Bass"},
    {5, "Guitar"}, {6, "Keys"},   {7, "Vox"},    {8, "Vox 2"},  {26, "Reverb"},
    {27, "Delay"}, {28, "Mon 1"}, {29, "Mon 2"}, {38, "Drums"}, {39, "Vocals"},
};

static constexpr std::pair<int, const char *> seed_scene_names[] = {
    {1, "Soundcheck"},
    {2, "Show"},
    {3, "Encore"},
};

void sim_console_seed(sim_console_t &console) {
    sim_params_seed(console.params);
    console.names = {};
    for (auto [slot, name] : seed_names) console.names[slot] = name;
    console.scene_names = {};
    for (auto [scene, name] : seed_scene_names) console.scene_names[scene - 1] = name;
    sim_scenes_seed(console);
    console.scene_keylock = false;
    console.fw_ver = "1.6.2";
    console.fw_build = "2403";
}
