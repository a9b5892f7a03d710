// The console's dynamics: its capability byte and the gain-reduction stream of the strip a
// client selects. Both live in two meter words that the meter pattern leaves alone: word 52
// holds the readings (low byte the compressor, high byte the limiter or gate, 0.5 dB units,
// 0xFF = none) and word 53 the strip's tag + 1 (low byte) and the capability byte (high byte).
#pragma once

#include "sim/sim_state.h"

#include <cstdint>

inline constexpr uint16_t SIM_GR_WORD = 52;
inline constexpr uint16_t SIM_GR_TAG_WORD = 53;
// A write of this pseudo id carries the flags-word id of the strip to meter, 0 to stop.
inline constexpr uint16_t SIM_GR_TARGET_ID = 0x7F00;
inline constexpr uint8_t SIM_DYN_CAP_GR_METER = 0x40;
// Tags: input channel c is c, bus b (aux 0..7, main L, main R) is 26 + b.
inline constexpr int SIM_GR_TAG_BUS_FIRST = 26;
// The dynamics flags word of a channel block and of a bus block.
inline constexpr uint16_t SIM_CH_DYN_FLAGS = 34;
inline constexpr uint16_t SIM_BUS_DYN_FLAGS = 3;
// Word 52 while nothing is metered.
inline constexpr uint16_t SIM_GR_NONE = 0xFFFF;

// Words 52 and 53 belong to the dynamics, not to the meter pattern.
bool sim_dynamics_word(uint16_t id);
// The tag of the strip whose flags word is target, -1 for any other id.
int sim_dynamics_tag(uint16_t target);
// Word 52 for the strip tagged tag at meter frame t: two saws of 0..47 (0 .. 23.5 dB) that move
// one step a frame, shifted per strip and apart by half a period.
uint16_t sim_gr_reading(int tag, uint64_t frame);

// A write to the console; true when it was the gain-reduction select, which has no storage.
bool sim_dynamics_write(sim_console_t &console, uint16_t id, uint16_t value, uint64_t frame);
void sim_dynamics_caps_set(sim_console_t &console, uint8_t caps, uint64_t frame);
// Words 52 and 53 at meter frame t.
void sim_dynamics_refresh(sim_console_t &console, uint64_t frame);
