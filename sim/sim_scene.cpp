// The console's local scenes.
#include "sim/sim_scene.h"

#include "sim/sim_control.h"
#include "sim/sim_meter.h"

#include <vector>

static constexpr uint8_t CMD_CALL = 0x01, CMD_RENAME = 0x10, CMD_SAVE = 0x11;
// Each seeded slot's channel levels lie this much below the previous slot's.
static constexpr uint16_t SCENE_LEVEL_STEP = 10;

static bool slot_of(std::span<const uint8_t> payload, int &slot) {
    if (payload.empty() || payload[0] < 1 || payload[0] > SIM_SCENE_SLOTS) return false;
    slot = payload[0];
    return true;
}

bool sim_scene_word(uint16_t id) {
    return id < SIM_SCENE_WORDS && !(id >= SIM_METER_FIRST && id <= SIM_METER_LAST) &&
           id != SIM_SCENE_PARAM;
}

uint16_t sim_scene_seed_value(int scene, uint16_t id) {
    const uint16_t seed = sim_seed_value(id);
    const bool level = id >= SIM_CH_BASE && id < SIM_CH_BASE + SIM_CH_STRIDE * SIM_CH_COUNT &&
                       (id - SIM_CH_BASE) % SIM_CH_STRIDE == SIM_CH_LEVEL;
    return level ? static_cast<uint16_t>(seed - SCENE_LEVEL_STEP * (scene - 1)) : seed;
}

void sim_scenes_seed(sim_console_t &console) {
    for (int s = 1; s <= SIM_SCENE_SLOTS; s++) {
        std::vector<uint16_t> &image = console.scenes[s - 1];
        image.assign(SIM_SCENE_WORDS, 0);
        for (uint16_t id = 0; id < SIM_SCENE_WORDS; id++)
            if (sim_scene_word(id)) image[id] = sim_scene_seed_value(s, id);
    }
}

void sim_scene_save(sim_t &sim, int console, const sockaddr_in &from,
                    std::span<const uint8_t> payload, uint64_t now) {
    int slot = 0;
    if (!slot_of(payload, slot)) return;
    sim_console_t &c = sim.consoles[console];
    std::vector<uint16_t> &image = c.scenes[slot - 1];
    for (uint16_t id = 0; id < SIM_SCENE_WORDS; id++)
        if (sim_scene_word(id)) image[id] = sim_param_get(c.params, id);
    const uint8_t answer = static_cast<uint8_t>(slot);
    sim_reply_frame(sim, console, from, CMD_SAVE, std::span(&answer, 1), now);
}

void sim_scene_call(sim_t &sim, int console, const sockaddr_in &from,
                    std::span<const uint8_t> payload, uint64_t now) {
    int slot = 0;
    if (!slot_of(payload, slot)) return;
    sim_console_t &c = sim.consoles[console];
    std::vector<sim_pair_t> changed;
    for (uint16_t id = 0; id < SIM_SCENE_WORDS; id++) {
        if (!sim_scene_word(id)) continue;
        const uint16_t value = c.scenes[slot - 1][id];
        if (sim_param_get(c.params, id) == value) continue;
        sim_param_set(c.params, id, value);
        changed.emplace_back(id, value);
    }
    sim_param_set(c.params, SIM_SCENE_PARAM, static_cast<uint16_t>(slot));
    changed.emplace_back(SIM_SCENE_PARAM, static_cast<uint16_t>(slot));
    sim_reply_changes(sim, console, from, changed, now);
    const uint8_t answer = static_cast<uint8_t>(slot);
    sim_reply_frame(sim, console, from, CMD_CALL, std::span(&answer, 1), now);
}

void sim_scene_rename(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> payload, uint64_t now) {
    if (payload.empty() || payload[0] < 1 || payload[0] > SIM_SCENE_COUNT) return;
    std::string &name = sim.consoles[console].scene_names[payload[0] - 1];
    name = sim_name_from(payload.subspan(1));
    sim_reply_frame(sim, console, from, CMD_RENAME, sim_indexed_text(payload[0], name), now);
}

bool sim_scene_name_inject(sim_t &sim, int console, int scene, std::string_view name,
                           uint64_t now) {
    if (scene < 1 || scene > SIM_SCENE_COUNT) return false;
    sim_console_t &c = sim.consoles[console];
    std::string &stored = c.scene_names[scene - 1];
    stored = sim_name_from(std::span(reinterpret_cast<const uint8_t *>(name.data()), name.size()));
    std::vector<uint8_t> frame;
    sim_frame_append(frame, CMD_RENAME, sim_indexed_text(static_cast<uint8_t>(scene), stored));
    if (c.has_peer) sim_send(sim, console, c.peer, std::move(frame), now);
    return true;
}
