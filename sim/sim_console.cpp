// The console's answers to discovery, reads, writes, names, scene names and text queries.
#include "sim/sim_console.h"

#include "sim/sim_analyser.h"
#include "sim/sim_control.h"
#include "sim/sim_dynamics.h"
#include "sim/sim_handshake.h"
#include "sim/sim_media.h"
#include "sim/sim_meter.h"
#include "sim/sim_scene.h"
#include "sim/sim_settings.h"

#include <algorithm>

using sim_handler_t = void (*)(sim_t &sim, int console, const sockaddr_in &from,
                               std::span<const uint8_t> payload, uint64_t now);

static uint16_t be16_at(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

static void be16_put(std::vector<uint8_t> &out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void sim_reply_frame(sim_t &sim, int console, const sockaddr_in &to, uint8_t command,
                     std::span<const uint8_t> payload, uint64_t now) {
    std::vector<uint8_t> frame;
    sim_frame_append(frame, command, payload);
    sim_reply(sim, console, to, std::move(frame), now, sim.controls.reply_delay_ms);
}

std::vector<uint8_t> sim_indexed_text(uint8_t index, std::string_view text) {
    std::vector<uint8_t> payload(1 + text.size());
    payload[0] = index;
    std::copy(text.begin(), text.end(), payload.begin() + 1);
    return payload;
}

std::string sim_name_from(std::span<const uint8_t> bytes, size_t max) {
    std::string name(bytes.begin(), bytes.begin() + std::min(bytes.size(), max));
    while (!name.empty() && name.back() == '\0') name.pop_back();
    return name;
}

void sim_reply_changes(sim_t &sim, int console, const sockaddr_in &to,
                       std::span<const sim_pair_t> pairs, uint64_t now) {
    for (size_t first = 0; first < pairs.size(); first += SIM_READ_PAIRS_PER_FRAME) {
        std::vector<uint8_t> payload;
        const size_t end = std::min(pairs.size(), first + SIM_READ_PAIRS_PER_FRAME);
        for (size_t i = first; i < end; i++) {
            be16_put(payload, pairs[i].first);
            be16_put(payload, pairs[i].second);
        }
        sim_reply_frame(sim, console, to, 0x25, payload, now);
    }
}

// A probe reaches every console, as a broadcast on a LAN would, and each answers from its own
// socket. The application reads the type code at datagram byte 6 and the name from byte 8.
static void on_probe(sim_t &sim, int, const sockaddr_in &from, std::span<const uint8_t> payload,
                     uint64_t now) {
    if (payload.size() != 1 || payload[0] != 0x00) return;
    for (size_t i = 0; i < sim.consoles.size(); i++) {
        const sim_console_t &c = sim.consoles[i];
        std::vector<uint8_t> reply{0x00, 0x00, 0x00, c.type_code, 0x00};
        reply.insert(reply.end(), c.name.begin(), c.name.end());
        sim_reply_frame(sim, static_cast<int>(i), from, 0x00, reply, now);
    }
}

// Writes are stored and never acknowledged; the confirmation word on the factory-reset id
// resets the console.
static void on_write(sim_t &sim, int console, const sockaddr_in &from,
                     std::span<const uint8_t> payload, uint64_t now) {
    sim_console_t &c = sim.consoles[console];
    bool reset = false;
    for (size_t at = 0; at + 4 <= payload.size(); at += 4) {
        const uint16_t id = be16_at(payload, at), value = be16_at(payload, at + 2);
        if (!sim_dynamics_write(c, id, value, sim.meter_frame)) sim_param_set(c.params, id, value);
        reset |= id == SIM_FACTORY_RESET_ID && value == SIM_FACTORY_RESET_WORD;
    }
    if (reset) sim_factory_reset(sim, console, from, now);
}

// The answer to a read fills as many 62-pair frames as it needs, all in one datagram. Ids
// without storage read 0, so the pairs follow the request one for one.
static void on_read(sim_t &sim, int console, const sockaddr_in &from,
                    std::span<const uint8_t> payload, uint64_t now) {
    size_t count = std::min(payload.size() / 2, SIM_READ_IDS_MAX);
    std::vector<uint8_t> datagram, pairs;
    for (size_t i = 0; i < count; i++) {
        uint16_t id = be16_at(payload, 2 * i);
        be16_put(pairs, id);
        be16_put(pairs, sim_param_get(sim.consoles[console].params, id));
        if (pairs.size() == 4 * SIM_READ_PAIRS_PER_FRAME || i + 1 == count) {
            sim_frame_append(datagram, 0x06, pairs);
            pairs.clear();
        }
    }
    if (!datagram.empty())
        sim_reply(sim, console, from, std::move(datagram), now, sim.controls.reply_delay_ms);
}

static void on_scene_name(sim_t &sim, int console, const sockaddr_in &from,
                          std::span<const uint8_t> payload, uint64_t now) {
    if (payload.empty() || payload[0] < 1 || payload[0] > SIM_SCENE_COUNT) return;
    const std::string &name = sim.consoles[console].scene_names[payload[0] - 1];
    sim_reply_frame(sim, console, from, 0x04, sim_indexed_text(payload[0], name), now);
}

static void on_name_request(sim_t &sim, int console, const sockaddr_in &from,
                            std::span<const uint8_t> payload, uint64_t now) {
    if (payload.empty() || payload[0] >= SIM_NAME_SLOTS) return;
    const std::string &name = sim.consoles[console].names[payload[0]];
    sim_reply_frame(sim, console, from, 0x2E, sim_indexed_text(payload[0], name), now);
}

// The console confirms a new name with the name reply, as it tells every client of a change.
static void on_name_set(sim_t &sim, int console, const sockaddr_in &from,
                        std::span<const uint8_t> payload, uint64_t now) {
    if (payload.empty() || payload[0] >= SIM_NAME_SLOTS) return;
    std::string &name = sim.consoles[console].names[payload[0]];
    name = sim_name_from(payload.subspan(1));
    sim_reply_frame(sim, console, from, 0x2E, sim_indexed_text(payload[0], name), now);
}

// A query lists KEY= lines; the answer gives KEY=value for each, in the same order, as many
// as fit one frame. Unknown keys get an empty value.
static void on_text_query(sim_t &sim, int console, const sockaddr_in &from,
                          std::span<const uint8_t> payload, uint64_t now) {
    std::string_view text(reinterpret_cast<const char *>(payload.data()), payload.size());
    std::string answer;
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty()) continue;
        const size_t eq = std::min(line.find('='), line.size());
        std::string_view key = line.substr(0, eq);
        std::string_view asked = line.substr(std::min(eq + 1, line.size()));
        std::string entry =
            std::string(key) + "=" + sim_text_value(sim.consoles[console], key, asked);
        if (answer.size() + !answer.empty() + entry.size() > SIM_FRAME_PAYLOAD_MAX) break;
        if (!answer.empty()) answer += '\n';
        answer += entry;
    }
    if (answer.empty()) return;
    sim_reply_frame(sim, console, from, 0x39,
                    std::span(reinterpret_cast<const uint8_t *>(answer.data()), answer.size()),
                    now);
}

static constexpr struct {
    uint8_t command;
    sim_handler_t handler;
} console_handlers[] = {
    {0x00, on_probe},          {0x01, sim_scene_call},
    {0x03, on_write},          {0x04, on_scene_name},
    {0x06, on_read},           {0x10, sim_scene_rename},
    {0x11, sim_scene_save},    {0x2E, on_name_request},
    {0x2F, on_name_set},       {0x39, on_text_query},
    {0x3A, sim_text_command},  {0xA9, sim_meter_subscribe},
    {0x72, sim_media_request}, {SIM_RTA_COMMAND, sim_rta_request},
};

int sim_console_add(sim_t &sim, const sockaddr_in &addr, uint8_t type_code, std::string name) {
    sim_console_t &console = sim.consoles.emplace_back();
    console.addr = addr;
    console.type_code = type_code;
    name.resize(std::min(name.size(), SIM_IDENTITY_NAME_MAX));
    console.name = std::move(name);
    console.start_name = console.name;
    console.link.handshake = sim_link_runs_handshake(sim.controls, addr.sin_addr);
    sim_console_seed(console);
    return static_cast<int>(sim.consoles.size() - 1);
}

// Every command-0x25 frame the application sends back is its acknowledgement of a change;
// like any other command without a handler it is only recorded.
void sim_receive(sim_t &sim, int console, const sockaddr_in &from, std::span<const uint8_t> bytes,
                 uint64_t now) {
    sim_meter_advance(sim, now);
    sim_record(sim, now, console, SIM_RX, from, bytes);
    sim_console_t &c = sim.consoles[console];
    sim_parsed_t parsed = sim_datagram_parse(bytes);
    if (!sim_link_receive(sim, console, from, bytes, parsed, now)) return;
    // Surface changes go to the sender of what the console acted on; under the handshake only
    // to its client (a probe is answered from anyone, but makes nobody the peer).
    if (!c.link.handshake || sim_link_from_client(c.link, from)) {
        c.has_peer = true;
        c.peer = from;
    }
    for (const sim_frame_t &frame : parsed.frames)
        for (const auto &entry : console_handlers)
            if (entry.command == frame.command)
                entry.handler(sim, console, from, frame.payload, now);
}

bool sim_inject_values(sim_t &sim, int console, std::span<const sim_pair_t> pairs, uint64_t now) {
    if (pairs.empty() || pairs.size() > SIM_INJECT_PAIRS_MAX) return false;
    sim_console_t &c = sim.consoles[console];
    std::vector<uint8_t> payload;
    for (auto [id, value] : pairs) {
        sim_param_set(c.params, id, value);
        be16_put(payload, id);
        be16_put(payload, value);
    }
    std::vector<uint8_t> frame;
    sim_frame_append(frame, 0x25, payload);
    if (c.has_peer) sim_send(sim, console, c.peer, std::move(frame), now);
    return true;
}

bool sim_inject_name(sim_t &sim, int console, int slot, std::string_view name, uint64_t now) {
    if (slot < 0 || slot >= SIM_NAME_SLOTS) return false;
    sim_console_t &c = sim.consoles[console];
    c.names[slot] =
        sim_name_from(std::span(reinterpret_cast<const uint8_t *>(name.data()), name.size()));
    std::vector<uint8_t> frame;
    sim_frame_append(frame, 0x2E, sim_indexed_text(static_cast<uint8_t>(slot), c.names[slot]));
    if (c.has_peer) sim_send(sim, console, c.peer, std::move(frame), now);
    return true;
}
