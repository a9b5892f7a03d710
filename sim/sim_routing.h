// The console's routing words: the input and output patches and the recorder's two maps, which a
// console holds as the identity until a client changes them.
#pragma once

#include <cstdint>

inline constexpr uint16_t SIM_INPUT_MAP_BASE = 2863;
inline constexpr uint16_t SIM_INPUT_MAP_COUNT = 26;
inline constexpr uint16_t SIM_OUTPUT_MAP_BASE = 2889;
inline constexpr uint16_t SIM_OUTPUT_MAP_COUNT = 10;
inline constexpr uint16_t SIM_REC_IN_BASE = 2783;
inline constexpr uint16_t SIM_REC_OUT_BASE = 2799;
inline constexpr uint16_t SIM_REC_TRACKS = 16;

// The value a routing word starts with: entry n of a patch or map holds n + 1. False for an id
// that is no routing word.
bool sim_routing_seed(uint16_t id, uint16_t *value);
