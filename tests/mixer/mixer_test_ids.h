// Ids of the compiled-in model that the mixer tests address.
#pragma once

#include <cstdint>

// Channel blocks: 64 + 62c. The fixed pair 24/25 (DIGI).
constexpr uint16_t ch_block(int c) {
    return uint16_t(64 + 62 * c);
}
constexpr uint16_t kDigi = ch_block(24), kDigi2 = ch_block(25);
// Offsets in a channel block.
constexpr uint16_t kMute = 10, kPan = 11, kLevel = 12, kAuxSend = 13, kMainL = 21, kMainR = 22;
constexpr uint16_t kSoloL = 23, kSoloR = 24, kFxSend = 25;

// The main sides' solo words (main L block 2548, main R block 2657, solo + 12 / + 13), and their
// link: bit aux_pair_count of the bus link word.
constexpr uint16_t kMainLL = 2560, kMainLR = 2561, kMainRL = 2669, kMainRR = 2670;
constexpr uint16_t kMainLinked = 1 << 4;
