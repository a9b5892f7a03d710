// The outgoing queue, drops and delays.
#include "sim/sim_control.h"

#include "sim/sim_media.h"
#include "sim/sim_meter.h"

#include <algorithm>

// splitmix64: a small generator whose sequence depends only on its seed.
static uint64_t rng_next(uint64_t &state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static bool reply_dropped(sim_controls_t &controls) {
    controls.replies_counted++;
    switch (controls.drop_mode) {
    case SIM_DROP_EVERY: return controls.replies_counted % controls.drop_every == 0;
    case SIM_DROP_FRACTION:
        return static_cast<double>(rng_next(controls.drop_rng) >> 11) * 0x1.0p-53 <
               controls.drop_fraction;
    case SIM_DROP_NONE: break;
    }
    return false;
}

void sim_record(sim_t &sim, uint64_t now, int console, sim_direction_t direction,
                const sockaddr_in &peer, std::span<const uint8_t> bytes) {
    if (!sim.record) return;
    sim.record({now, console, sim.consoles[console].addr, direction, peer, bytes});
}

void sim_record_refused(sim_t &sim, uint64_t now, int console, const sockaddr_in &peer,
                        std::span<const uint8_t> bytes, const char *reason) {
    if (!sim.record) return;
    sim.record({now, console, sim.consoles[console].addr, SIM_REFUSED, peer, bytes, reason});
}

void sim_reply(sim_t &sim, int console, const sockaddr_in &to, std::vector<uint8_t> bytes,
               uint64_t now, uint32_t delay_ms) {
    if (reply_dropped(sim.controls)) {
        sim_record(sim, now, console, SIM_DROPPED, to, bytes);
        return;
    }
    sim.queue.push_back({console, to, std::move(bytes), now + delay_ms});
}

void sim_send(sim_t &sim, int console, const sockaddr_in &to, std::vector<uint8_t> bytes,
              uint64_t now) {
    sim.queue.push_back({console, to, std::move(bytes), now});
}

std::vector<sim_out_t> sim_take_due(sim_t &sim, uint64_t now) {
    std::vector<sim_out_t> due;
    auto waiting = std::stable_partition(sim.queue.begin(), sim.queue.end(),
                                         [now](const sim_out_t &out) { return out.due_ms <= now; });
    std::move(sim.queue.begin(), waiting, std::back_inserter(due));
    sim.queue.erase(sim.queue.begin(), waiting);
    for (const sim_out_t &out : due) sim_record(sim, now, out.console, SIM_TX, out.to, out.bytes);
    return due;
}

int64_t sim_next_wake_ms(const sim_t &sim, uint64_t now) {
    int64_t wait = sim_meter_wait_ms(sim, now);
    const int64_t media = sim_media_wait_ms(sim, now);
    if (wait < 0 || (media >= 0 && media < wait)) wait = media;
    for (const sim_out_t &out : sim.queue) {
        int64_t d = out.due_ms > now ? static_cast<int64_t>(out.due_ms - now) : 0;
        if (wait < 0 || d < wait) wait = d;
    }
    return wait;
}

void sim_drop_none(sim_controls_t &controls) {
    controls.drop_mode = SIM_DROP_NONE;
    controls.replies_counted = 0;
}

void sim_drop_every(sim_controls_t &controls, uint32_t n) {
    controls.drop_mode = n ? SIM_DROP_EVERY : SIM_DROP_NONE;
    controls.drop_every = n;
    controls.replies_counted = 0;
}

void sim_drop_fraction(sim_controls_t &controls, double fraction, uint64_t seed) {
    controls.drop_mode = SIM_DROP_FRACTION;
    controls.drop_fraction = fraction;
    controls.drop_rng = seed;
    controls.replies_counted = 0;
}
