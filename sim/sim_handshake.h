// The console's handshake and the checks of the frame tags, per console (sim_link_t).
#pragma once

#include "sim/sim_state.h"

// The 0xA4 reasons of a refused handshake.
inline constexpr uint8_t SIM_REFUSE_SIGNATURE = 1;
inline constexpr uint8_t SIM_REFUSE_ANSWER = 2;

// Consoles on 127.0.0.1 skip the handshake, as the application connects to them directly.
bool sim_link_runs_handshake(const sim_controls_t &controls, in_addr addr);

// Whether the console acts on the frames of a datagram it received; the handshake messages
// are handled here, refused datagrams are recorded as such.
bool sim_link_receive(sim_t &sim, int console, const sockaddr_in &from,
                      std::span<const uint8_t> bytes, const sim_parsed_t &parsed, uint64_t now);

// The sender is the console's client: the address and port that sent the connect read.
bool sim_link_from_client(const sim_link_t &link, const sockaddr_in &from);

// Challenges the console's client again: a new 0xA1 (a good answer is followed by 0xA3 and,
// unless session challenges are off, a new 0xA7), or a new 0xA7 with a new nonce. The key in
// force stays until the new one is answered. False when the console skips the handshake or has
// no client (for a session challenge: no authenticated client).
bool sim_link_challenge_auth(sim_t &sim, int console, uint64_t now);
bool sim_link_challenge_session(sim_t &sim, int console, uint64_t now);
