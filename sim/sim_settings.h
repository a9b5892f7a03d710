// The console's KEY=value commands (0x3A) and its factory reset.
#pragma once

#include "sim/sim_console.h"

#include <string>
#include <string_view>

// The word that starts a factory reset when written to its id.
inline constexpr uint16_t SIM_FACTORY_RESET_ID = 56;
inline constexpr uint16_t SIM_FACTORY_RESET_WORD = 0xFAC7;

// A query key's value: DEVNAME, FW_VER, FW_BUILD, SCENEKEYLOCK (ON or OFF), CMD as asked; every
// other key empty.
std::string sim_text_value(const sim_console_t &console, std::string_view key,
                           std::string_view asked);
// 0x3A: "DEVNAME=<name>" stores the device name (cut to 63 bytes) and echoes it;
// "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON|OFF" sets the scene key lock, answered with RESULT=OK.
// Anything else is only recorded.
void sim_text_command(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> payload, uint64_t now);
// The console's seeded state again (table, names, scenes, key lock, device name); the words
// that changed go to the sender as 0x25 frames, then "CMD=RESET\nRESULT=OK" on 0x3A.
void sim_factory_reset(sim_t &sim, int console, const sockaddr_in &from, uint64_t now);
