// The console's real-time analyser: a 31-band spectrum of its own that moves with time and
// depends on the source word, reported on request (command 0x46).
#pragma once

#include "sim/sim_state.h"

#include <span>

inline constexpr uint8_t SIM_RTA_COMMAND = 0x46;
inline constexpr int SIM_RTA_BANDS = 31;
// The word that names the signal analysed.
inline constexpr uint16_t SIM_RTA_SOURCE_ID = 58;
// The spectrum moves on every this many ms.
inline constexpr uint64_t SIM_RTA_STEP_MS = 100;

// The raw level byte of a band: 0 for source 0 (nothing analysed), else 10..80.
uint8_t sim_rta_level(uint16_t source, int band, uint64_t now);
// A request [first band][count]: answered with [first][n][n levels], n the bands of the request
// that exist; a request shorter than two bytes gets no answer.
void sim_rta_request(sim_t &sim, int console, const sockaddr_in &from,
                     std::span<const uint8_t> payload, uint64_t now);
