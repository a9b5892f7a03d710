// The processing words every simulated console's output buses start with: phase, the aux mode
// flags, delay, the compressor and graphic EQ switches and the graphic EQ's fifteen bands, each
// bus a little different.
#pragma once

#include <cstdint>

// Offsets in a bus block.
inline constexpr uint16_t SIM_BUS_PHASE = 1, SIM_BUS_FLAGS = 3, SIM_BUS_DELAY = 5;
inline constexpr uint16_t SIM_BUS_COMP_ON = 6, SIM_BUS_GEQ_ON = 14, SIM_BUS_GEQ = 49;
inline constexpr int SIM_GEQ_BANDS = 15;
// Bit 13 of the flags: the aux bus runs as a group.
inline constexpr uint16_t SIM_BUS_FLAGS_GROUP = 0x2000;

// Whether offset is one of those words in bus b's block (aux 0..7, then main L and R); gives
// its value.
bool sim_seed_bus_word(uint16_t b, uint16_t offset, uint16_t &value);
