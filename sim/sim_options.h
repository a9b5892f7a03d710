// The command line of tq16m_sim.
#pragma once

#include "sim/sim_state.h"

#include <string>
#include <vector>

inline constexpr uint16_t SIM_PORT_DEFAULT = 8086;
inline constexpr uint8_t SIM_TYPE_CODE_DEFAULT = 0x3A;

struct sim_identity_option_t {
    in_addr addr;
    uint8_t type_code;
    std::string name;
};

struct sim_options_t {
    uint16_t port = SIM_PORT_DEFAULT;            // 0: a free port, chosen at start
    std::vector<sim_identity_option_t> consoles; // one on 127.0.0.1 when none is given
    std::string record_path;
    bool quit_on_eof = false;
    uint32_t meter_period_ms = SIM_METER_PERIOD_DEFAULT_MS;
    sim_controls_t controls;
    uint8_t dyn_caps = 0; // every console's dynamics capability byte
    bool has_secrets = false;
    secrets_set_t secrets{};
};

// False with a message for an unknown option, a bad value, an address outside 127.0.0.0/8, a
// secrets file that cannot be read, or consoles that run the handshake without one.
bool sim_options_parse(int argc, const char *const *argv, sim_options_t &options,
                       std::string &error);

extern const char sim_options_usage[];
