// The simulator's state: the consoles it plays, its test controls and its outgoing queue.
#pragma once

#include "sim/sim_frame.h"
#include "sim/sim_media.h"
#include "sim/sim_mix.h"
#include "sim/sim_params.h"

#include <array>
#include <cstdint>
#include <functional>
#include <netinet/in.h>
#include <span>
#include <string>
#include <vector>

inline constexpr int SIM_NAME_SLOTS = 64;
inline constexpr size_t SIM_NAME_MAX = 32;
inline constexpr int SIM_SCENE_COUNT = 16;
// Local scene slots 1..12, each a stored image of the scene words.
inline constexpr int SIM_SCENE_SLOTS = 12;
inline constexpr int SIM_METER_SLOTS = 2;
inline constexpr size_t SIM_METER_IDS_MAX = 60;
inline constexpr size_t SIM_IDENTITY_NAME_MAX = 63;
inline constexpr uint32_t SIM_METER_PERIOD_DEFAULT_MS = 50;

struct sim_meter_slot_t {
    std::vector<uint16_t> ids; // empty: the slot does not stream
    sockaddr_in to{};
    uint64_t start_ms = 0; // streaming begins when the acknowledgement goes out
};

// The console's side of the connection's protection, for its one client. Consoles on
// 127.0.0.1 skip the handshake and act on every frame; the others challenge the client that
// sends the raw connect read, act on nothing before its signature is good, and, once a session
// key is in force, act only on frames whose counter rises and whose tag is good.
struct sim_link_t {
    bool handshake = false;
    sockaddr_in client{};      // the sender of the connect read that began the handshake
    bool auth_pending = false; // a 0xA1 awaits its answer
    std::array<uint8_t, 32> challenge{};
    bool authenticated = false;
    bool session_pending = false; // a 0xA7 awaits its answer
    std::array<uint8_t, 8> expected_answer{};
    sim_key_t pending_key{}; // in force once the answer is good
    bool keyed = false;
    sim_key_t key{};
    uint32_t counter = 0; // the latest accepted
    // Accepted tagged datagrams (every datagram with a trailer on a console without handshake),
    // refused datagrams, and the trailer of the latest accepted one.
    uint32_t tagged_datagrams = 0;
    uint32_t refused = 0;
    sim_trailer_t last_trailer{};
};

// The console's dynamics (sim_dynamics): its capability byte and the strip it meters.
struct sim_dynamics_t {
    uint8_t caps = 0;
    uint16_t target = 0; // flags-word id of the metered strip, 0 = none
};

struct sim_console_t {
    sockaddr_in addr{}; // the address and port its socket is bound to
    uint8_t type_code = 0;
    std::string name;
    std::string start_name; // the name it was started with, which a factory reset restores
    std::string fw_ver;
    std::string fw_build;
    sim_params_t params{};
    std::array<std::string, SIM_NAME_SLOTS> names;
    std::array<std::string, SIM_SCENE_COUNT> scene_names;      // scene s at s - 1
    std::array<std::vector<uint16_t>, SIM_SCENE_SLOTS> scenes; // slot s at s - 1
    bool scene_keylock = false;
    std::array<sim_meter_slot_t, SIM_METER_SLOTS> meters;
    sim_dynamics_t dynamics;
    // The sender of the latest datagram acted on (under the handshake only the client): where
    // console-side changes go.
    bool has_peer = false;
    sockaddr_in peer{};
    sim_link_t link;
    sim_media_t media;
};

enum sim_drop_mode_t { SIM_DROP_NONE, SIM_DROP_EVERY, SIM_DROP_FRACTION };

struct sim_controls_t {
    sim_drop_mode_t drop_mode = SIM_DROP_NONE;
    uint32_t drop_every = 0;
    double drop_fraction = 0;
    uint64_t drop_rng = 0;        // state of the seeded generator
    uint32_t replies_counted = 0; // replies since the drop rule was set
    uint32_t reply_delay_ms = 0;
    bool ack_on = true;            // off: subscription requests are ignored
    bool ack_delay_set = false;    // set: the acknowledgement waits ack_delay_ms
    uint32_t ack_delay_ms = 0;     // instead of the reply delay
    bool handshake = true;         // off: consoles added from then on skip the handshake
    bool session_challenge = true; // off: no 0xA7 after the signature is accepted
};

enum sim_direction_t { SIM_RX, SIM_TX, SIM_DROPPED, SIM_REFUSED };

struct sim_record_entry_t {
    uint64_t ms;
    int console;
    sockaddr_in console_addr;
    sim_direction_t direction;
    sockaddr_in peer; // sender of a received datagram, receiver of a sent one
    std::span<const uint8_t> bytes;
    const char *reason = nullptr; // why a datagram was refused
};

struct sim_out_t {
    int console;
    sockaddr_in to;
    std::vector<uint8_t> bytes;
    uint64_t due_ms;
};

struct sim_t {
    std::vector<sim_console_t> consoles;
    sim_controls_t controls;
    uint32_t meter_period_ms = SIM_METER_PERIOD_DEFAULT_MS;
    uint64_t meter_frame = 0; // the latest meter frame (ms since start / period)
    int selected = 0;         // the console that standard-input commands address
    std::vector<sim_out_t> queue;
    // The handshake values of the application the consoles are made for.
    secrets_set_t secrets{};
    std::function<void(const sim_record_entry_t &)> record;
};

// Seeds the table, the names, the scene names and images, the key lock and the firmware texts.
void sim_console_seed(sim_console_t &console);
// Adds a console with the seeded table, names and scene names; gives its index.
int sim_console_add(sim_t &sim, const sockaddr_in &addr, uint8_t type_code, std::string name);
