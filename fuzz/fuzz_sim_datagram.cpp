// The simulator's datagrams: discovery, the handshake, tagged frames and every request that a
// console answers, to a console without the handshake (127.0.0.1) and to one with it
// (127.0.0.2).
//
// Input: the sequence form of fuzz_support.h. Setup bit 0: no session challenge; bit 1: replies
// wait 300 ms; bit 2: subscriptions are not acknowledged. A datagram's sender byte: bit 0 the
// console, bits 1-2 the sender (the application, its address from another port, two other
// addresses), the rest the time since the previous datagram in steps of 50 ms.
// Properties: a datagram with every CRC broken, and once a client is let in a datagram from
// anyone else (other than a probe or a connect read), changes nothing of what the console holds
// or answers; everything that the consoles send goes to a 127.x address and is valid frames only.
#include "fuzz/fuzz_support.h"

#include "sim/sim_console.h"
#include "sim/sim_control.h"
#include "sim/sim_meter.h"
#include "sim/sim_record.h"

#include <arpa/inet.h>

#include <algorithm>

namespace {

constexpr uint64_t STEP_MS = 50;
constexpr uint32_t SLOW_REPLY_MS = 300;
// The application's raw read of parameter 0 when it connects.
constexpr uint8_t CONNECT_READ[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};

// The consoles as set up once, and the simulator of the current input.
sim_t fresh, sim;
sockaddr_in senders[4];

// What a console holds: its table, names and subscriptions, and its side of the handshake.
// The counts of refused and tagged datagrams, and the peer that console-side changes go to,
// are left out.
bool same_addr(const sockaddr_in &x, const sockaddr_in &y) {
    return x.sin_addr.s_addr == y.sin_addr.s_addr && x.sin_port == y.sin_port;
}

bool console_same(const sim_console_t &a, const sim_console_t &b) {
    for (size_t i = 0; i < a.meters.size(); i++)
        if (a.meters[i].ids != b.meters[i].ids || !same_addr(a.meters[i].to, b.meters[i].to) ||
            a.meters[i].start_ms != b.meters[i].start_ms)
            return false;
    const sim_link_t &x = a.link, &y = b.link;
    return a.params.words == b.params.words && a.names == b.names &&
           a.scene_names == b.scene_names && same_addr(x.client, y.client) &&
           x.auth_pending == y.auth_pending && x.challenge == y.challenge &&
           x.authenticated == y.authenticated && x.session_pending == y.session_pending &&
           x.expected_answer == y.expected_answer && x.pending_key == y.pending_key &&
           x.keyed == y.keyed && x.key == y.key && x.counter == y.counter;
}

// Once a client is let in, a console under the handshake hears nobody else, except a probe
// (discovery is open to anyone) and the connect read (a new client's handshake).
bool stranger(const sim_console_t &c, const sockaddr_in &from, std::span<const uint8_t> bytes) {
    const sim_link_t &link = c.link;
    if (!link.handshake || !link.authenticated || same_addr(from, link.client)) return false;
    const bool probe = fuzz_one_frame(bytes) && bytes[2] == 0x00;
    return !probe && !std::ranges::equal(bytes, CONNECT_READ);
}

void sent_check(uint64_t now) {
    for (const sim_out_t &out : sim_take_due(sim, now)) {
        FUZZ_CHECK(out.console >= 0 && size_t(out.console) < sim.consoles.size(),
                   "a datagram of no console");
        FUZZ_CHECK(ntohl(out.to.sin_addr.s_addr) >> 24 == 127,
                   "a datagram to an address outside loopback");
        FUZZ_CHECK(fuzz_frames_only(out.bytes), "a console sends something other than frames");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    senders[0] = fuzz_ipv4("127.0.0.9", 40000);
    senders[1] = fuzz_ipv4("127.0.0.9", 40001);
    senders[2] = fuzz_ipv4("127.0.0.10", 40000);
    senders[3] = fuzz_ipv4("127.0.0.11", 5000);
    fuzz_sim_setup(fresh);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_reader in{data, size};
    const uint8_t setup = in.byte();
    sim = fresh;
    fuzz_random_reset();
    sim.controls.session_challenge = !(setup & 1);
    sim.controls.reply_delay_ms = setup & 2 ? SLOW_REPLY_MS : 0;
    sim.controls.ack_on = !(setup & 4);
    // The record lines are written for every datagram, as the simulator writes them.
    size_t record_bytes = 0;
    sim.record = [&record_bytes](const sim_record_entry_t &e) {
        record_bytes += sim_record_line(e).size();
    };
    uint64_t now = 0;
    while (!in.empty()) {
        const uint8_t pick = in.byte();
        const std::span<const uint8_t> bytes = in.chunk();
        const int console = pick & 1;
        const sockaddr_in &from = senders[(pick >> 1) & 3];
        now += (pick >> 3) * STEP_MS;
        // Meter frames due now are queued before the datagram, so only its own effect shows.
        sim_meter_advance(sim, now);
        sent_check(now);

        const sim_console_t before = sim.consoles[console];
        const size_t queued = sim.queue.size();
        const std::vector<uint8_t> broken = fuzz_crc_broken(bytes);
        sim_receive(sim, console, from, broken, now);
        FUZZ_CHECK(console_same(before, sim.consoles[console]), "bad CRCs changed the console");
        FUZZ_CHECK(sim.queue.size() == queued, "a datagram with bad CRCs was answered");

        const bool from_stranger = stranger(before, from, bytes);
        sim_receive(sim, console, from, bytes, now);
        if (from_stranger) {
            const sim_console_t &after = sim.consoles[console];
            FUZZ_CHECK(console_same(before, after) && after.has_peer == before.has_peer &&
                           same_addr(after.peer, before.peer),
                       "a stranger changed the console");
            FUZZ_CHECK(sim.queue.size() == queued, "a stranger was answered");
        }
        sent_check(now);
    }
    // Whatever is still delayed is sent too.
    sent_check(now + SLOW_REPLY_MS);
    return 0;
}
