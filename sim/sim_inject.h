// Frames of any command that a console sends to its peer unasked, for tests of the
// application's handlers.
#pragma once

#include "sim/sim_state.h"

#include <string_view>

// Sends [command][payload] as one frame to the console's peer (none yet: nothing is sent).
// command and payload are hexadecimal digit pairs; false when either is not, or when the payload
// exceeds the longest frame's 252 bytes.
bool sim_inject_frame(sim_t &sim, int console, std::string_view command_hex,
                      std::string_view payload_hex, uint64_t now);
