// Frames sent unasked to the console's peer.
#include "sim/sim_inject.h"

#include "sim/sim_control.h"

#include <optional>
#include <vector>

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::vector<uint8_t>> hex_bytes(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hex_digit(hex[i]), lo = hex_digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}

} // namespace

bool sim_inject_frame(sim_t &sim, int console, std::string_view command_hex,
                      std::string_view payload_hex, uint64_t now) {
    const auto command = hex_bytes(command_hex);
    const auto payload = hex_bytes(payload_hex);
    if (!command || command->size() != 1 || !payload) return false;
    std::vector<uint8_t> frame;
    if (!sim_frame_append(frame, (*command)[0], *payload)) return false;
    sim_console_t &c = sim.consoles[console];
    if (c.has_peer) sim_send(sim, console, c.peer, std::move(frame), now);
    return true;
}
