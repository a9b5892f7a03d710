// The meter pattern, the subscription and the meter stream.
#include "sim/sim_meter.h"

#include "sim/sim_control.h"
#include "sim/sim_dynamics.h"

// Byte b (0 low, 1 high) of meter word id at frame t: a slow saw from -48 to -1 dB, shifted
// per word and byte; some bytes carry no signal.
static int8_t meter_byte(uint16_t id, int b, uint64_t frame) {
    if ((id + b) % 7 == 0) return SIM_METER_NO_SIGNAL;
    return static_cast<int8_t>(-48 + static_cast<int>((frame + 5u * id + 24u * b) % 48));
}

uint16_t sim_meter_word(uint16_t id, uint64_t frame) {
    uint8_t low = static_cast<uint8_t>(meter_byte(id, 0, frame));
    uint8_t high = static_cast<uint8_t>(meter_byte(id, 1, frame));
    return static_cast<uint16_t>(high << 8 | low);
}

void sim_meter_subscribe(sim_t &sim, int console, const sockaddr_in &from,
                         std::span<const uint8_t> payload, uint64_t now) {
    if (payload.size() < 4 || payload[0] != 0x01 || payload[1] >= SIM_METER_SLOTS) return;
    if (!sim.controls.ack_on) return;
    uint8_t slot_index = payload[1];
    bool on = payload[2] != 0;
    sim_meter_slot_t &slot = sim.consoles[console].meters[slot_index];
    slot.ids.clear();
    for (size_t i = 4; on && i + 1 < payload.size() && slot.ids.size() < SIM_METER_IDS_MAX; i += 2)
        slot.ids.push_back(static_cast<uint16_t>(payload[i] << 8 | payload[i + 1]));
    uint32_t delay =
        sim.controls.ack_delay_set ? sim.controls.ack_delay_ms : sim.controls.reply_delay_ms;
    slot.to = from;
    slot.start_ms = now + delay;
    // The application takes an acknowledgement of more than 5 bytes starting with 1.
    uint16_t count = static_cast<uint16_t>(slot.ids.size());
    const uint8_t ack[] = {0x01,
                           slot_index,
                           on ? uint8_t{1} : uint8_t{0},
                           0x00,
                           static_cast<uint8_t>(count >> 8),
                           static_cast<uint8_t>(count)};
    std::vector<uint8_t> frame;
    sim_frame_append(frame, 0xA9, ack);
    sim_reply(sim, console, from, std::move(frame), now, delay);
}

static void stream_slot(sim_t &sim, int console, const sim_meter_slot_t &slot, uint64_t now) {
    std::vector<uint8_t> payload;
    for (uint16_t id : slot.ids) {
        uint16_t value = sim_param_get(sim.consoles[console].params, id);
        payload.insert(payload.end(),
                       {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
    }
    std::vector<uint8_t> frame;
    sim_frame_append(frame, 0x25, payload);
    sim_send(sim, console, slot.to, std::move(frame), now);
}

void sim_meter_advance(sim_t &sim, uint64_t now) {
    uint64_t frame = now / sim.meter_period_ms;
    if (frame <= sim.meter_frame) return;
    sim.meter_frame = frame;
    for (size_t c = 0; c < sim.consoles.size(); c++) {
        sim_console_t &console = sim.consoles[c];
        for (uint16_t id = SIM_METER_FIRST; id <= SIM_METER_LAST; id++)
            if (!sim_dynamics_word(id))
                sim_param_set(console.params, id, sim_meter_word(id, frame));
        sim_dynamics_refresh(console, frame);
        for (const sim_meter_slot_t &slot : console.meters)
            if (!slot.ids.empty() && now >= slot.start_ms)
                stream_slot(sim, static_cast<int>(c), slot, now);
    }
}

int64_t sim_meter_wait_ms(const sim_t &sim, uint64_t now) {
    for (const sim_console_t &console : sim.consoles)
        for (const sim_meter_slot_t &slot : console.meters)
            if (!slot.ids.empty()) {
                uint64_t next = (sim.meter_frame + 1) * sim.meter_period_ms;
                return next > now ? static_cast<int64_t>(next - now) : 0;
            }
    return -1;
}
