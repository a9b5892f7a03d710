// The console's real-time analyser.
#include "sim/sim_analyser.h"

#include "sim/sim_control.h"

#include <algorithm>

// A saw across the bands that shifts one level step per time step, offset by the source, so
// that two sources or two moments never show the same picture.
uint8_t sim_rta_level(uint16_t source, int band, uint64_t now) {
    if (source == 0) return 0;
    const uint64_t step = now / SIM_RTA_STEP_MS;
    return static_cast<uint8_t>(10 + (7 * static_cast<uint64_t>(band) + 13 * source + step) % 71);
}

void sim_rta_request(sim_t &sim, int console, const sockaddr_in &from,
                     std::span<const uint8_t> payload, uint64_t now) {
    if (payload.size() < 2) return;
    const int first = payload[0];
    const int count = std::clamp(SIM_RTA_BANDS - first, 0, static_cast<int>(payload[1]));
    const uint16_t source = sim_param_get(sim.consoles[console].params, SIM_RTA_SOURCE_ID);
    std::vector<uint8_t> reply{payload[0], static_cast<uint8_t>(count)};
    for (int i = 0; i < count; i++) reply.push_back(sim_rta_level(source, first + i, now));
    std::vector<uint8_t> frame;
    sim_frame_append(frame, SIM_RTA_COMMAND, reply);
    sim_reply(sim, console, from, std::move(frame), now, sim.controls.reply_delay_ms);
}
