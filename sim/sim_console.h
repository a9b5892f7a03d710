// What a console does with the datagrams it receives, and the changes made on its surface.
#pragma once

#include "sim/sim_state.h"

#include <string>
#include <string_view>
#include <utility>

inline constexpr size_t SIM_READ_IDS_MAX = 120;
// Pairs per read-reply frame: 62 x 4 = 248 payload bytes.
inline constexpr size_t SIM_READ_PAIRS_PER_FRAME = 62;
// 63 pairs = 252 bytes, the longest frame.
inline constexpr size_t SIM_INJECT_PAIRS_MAX = 63;

using sim_pair_t = std::pair<uint16_t, uint16_t>;

// Queues a reply frame to a request (drop and delay rules apply).
void sim_reply_frame(sim_t &sim, int console, const sockaddr_in &to, uint8_t command,
                     std::span<const uint8_t> payload, uint64_t now);
// [index][text bytes], the form of name, scene-name and rename frames.
std::vector<uint8_t> sim_indexed_text(uint8_t index, std::string_view text);
// A name as a console keeps it: at most max bytes, without trailing zero bytes.
std::string sim_name_from(std::span<const uint8_t> bytes, size_t max = SIM_NAME_MAX);
// The pairs as 0x25 frames of at most 62 pairs, each in a datagram of its own, queued as
// replies (in order with what follows them).
void sim_reply_changes(sim_t &sim, int console, const sockaddr_in &to,
                       std::span<const sim_pair_t> pairs, uint64_t now);

// One datagram that console received from the sender at now (ms since start).
void sim_receive(sim_t &sim, int console, const sockaddr_in &from, std::span<const uint8_t> bytes,
                 uint64_t now);

// A change on the console's surface: stores the pairs (1..63) and sends them to the console's
// peer as one 0x25 frame. False for a count outside 1..63.
bool sim_inject_values(sim_t &sim, int console, std::span<const sim_pair_t> pairs, uint64_t now);
// A name changed on the console: stored (cut to 32 bytes) and sent to the peer as a 0x2E reply.
// False for a slot outside 0..63.
bool sim_inject_name(sim_t &sim, int console, int slot, std::string_view name, uint64_t now);
