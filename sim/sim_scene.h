// The console's local scenes: a stored image of the scene words per slot 1..12, SAVE, CALL and
// the scene names.
#pragma once

#include "sim/sim_console.h"

// The scene words: ids 0..3629, without the live meter words and the current-scene word.
inline constexpr uint16_t SIM_SCENE_WORDS = 3630;

bool sim_scene_word(uint16_t id);
// Slot s's image as a console starts with it: the seeded table, with the input channels'
// levels lowered by 10 x (s - 1), so that each slot differs from the others.
uint16_t sim_scene_seed_value(int scene, uint16_t id);
void sim_scenes_seed(sim_console_t &console);

// 0x11 [s]: the current words into slot s, answered 0x11 [s].
void sim_scene_save(sim_t &sim, int console, const sockaddr_in &from,
                    std::span<const uint8_t> payload, uint64_t now);
// 0x01 [s]: slot s's words become the current ones and the current scene is s; the changed
// words go to the caller as 0x25 frames, then 0x01 [s].
void sim_scene_call(sim_t &sim, int console, const sockaddr_in &from,
                    std::span<const uint8_t> payload, uint64_t now);
// 0x10 [s][name]: stored (cut to 32 bytes) and echoed.
void sim_scene_rename(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> payload, uint64_t now);
// A scene renamed on the console: stored and sent to the peer as 0x10 [s][name]. False for a
// scene outside 1..16.
bool sim_scene_name_inject(sim_t &sim, int console, int scene, std::string_view name, uint64_t now);
