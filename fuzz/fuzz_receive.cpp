// The receive step: datagrams into discovery, into the handshake in each of its states, and
// into the frame receiver once connected, with the key wait's time-out between them.
//
// Input: the sequence form of fuzz_support.h. Setup: the link state (discovering, handshake,
// key wait, connected untagged, connected tagged, demonstration) and, in bit 3, whether the
// read-back has finished. A datagram's sender byte: bits 0-1 the sender (0 the console,
// 1 the console's address from another port, 2 and 3 other addresses), the rest the time
// since the previous datagram in steps of 50 ms.
// Properties: a datagram with every CRC broken, and while a console is chosen one from another
// address or port, changes nothing and is not answered; everything sent goes to
// the console and is one valid frame (with counter and tag once tagging is on).
#include "fuzz/fuzz_support.h"

#include "host/host_clock.h"
#include "host/host_log.h"
#include "host/host_receive.h"
#include "link/link_discovery.h"
#include "link/link_handshake.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "proto/param_store.h"
#include "support/test_capture.h"

#include <cstdio>

namespace {

constexpr uint32_t START_MS = 100000;
constexpr uint32_t STEP_MS = 50;
constexpr size_t TRAILER = 12;

struct setup_t {
    int state;
    int tagged;
};

constexpr setup_t SETUPS[] = {
    {LINK_STATE_DISCOVERING, 0}, {LINK_STATE_HANDSHAKE, 0}, {LINK_STATE_KEY_WAIT, 0},
    {LINK_STATE_CONNECTED, 0},   {LINK_STATE_CONNECTED, 1}, {LINK_STATE_DEMO, 0},
};
constexpr int SETUP_COUNT = int(sizeof SETUPS / sizeof SETUPS[0]);

std::vector<uint8_t> fresh;
sockaddr_in senders[4];

bool sent_is_frame(std::span<const uint8_t> bytes) {
    if (fuzz_one_frame(bytes)) return true;
    return link_session_tag_on && bytes.size() > TRAILER &&
           fuzz_one_frame(bytes.first(bytes.size() - TRAILER));
}

void sent_check(void) {
    for (const test_datagram &d : test_captured()) {
        FUZZ_CHECK(d.to.sin_addr.s_addr == link_peer.sin_addr.s_addr &&
                       d.to.sin_port == link_peer.sin_port,
                   "a datagram goes elsewhere than to the console");
        FUZZ_CHECK(sent_is_frame(d.bytes), "something sent is not one valid frame");
    }
}

// A datagram that must change nothing: delivered, then the state compared.
void unchanged_receive(std::span<const uint8_t> bytes, const sockaddr_in &from, uint32_t now,
                       const char *what) {
    const std::vector<uint8_t> before = fuzz_app_state_save();
    test_captured().clear();
    host_receive_datagram(bytes.data(), bytes.size(), &from, now);
    fuzz_app_state_check(before, what);
    FUZZ_CHECK(test_captured().empty(), what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_capture_start();
    host_clock_fake_set(START_MS);
    // Logged and traced, so that the lines are written, into nowhere.
    host_log_file = std::fopen("/dev/null", "w");
    host_log_traffic = 1;
    senders[0] = fuzz_ipv4("127.0.0.2", FUZZ_CONSOLE_PORT);
    senders[1] = fuzz_ipv4("127.0.0.2", 40001);
    senders[2] = fuzz_ipv4("127.0.0.3", FUZZ_CONSOLE_PORT);
    senders[3] = fuzz_ipv4("127.0.0.4", 40001);
    // The store fills its defaults on first use: once, before the state is kept.
    param_defaults_init();
    // The store fills its defaults on first use: once, before the state is kept.
    param_defaults_init();
    fresh = fuzz_app_state_save();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_reader in{data, size};
    const uint8_t setup_byte = in.byte();
    const setup_t &setup = SETUPS[(setup_byte & 7) % SETUP_COUNT];
    fuzz_app_state_restore(fresh);
    link_state = setup.state;
    link_read_done = (setup_byte >> 3) & 1;
    if (setup.state != LINK_STATE_DISCOVERING) link_peer = senders[0];
    if (setup.tagged) {
        link_session_tag_on = 1;
        link_session_key[0] = 0x0123456789ABCDEFull;
        link_session_key[1] = 0xFEDCBA9876543210ull;
    }
    uint32_t now = START_MS;
    host_clock_fake_set(now);
    while (!in.empty()) {
        const uint8_t sender = in.byte();
        const std::span<const uint8_t> bytes = in.chunk();
        const sockaddr_in &from = senders[sender & 3];
        now += (sender >> 2) * STEP_MS;
        host_clock_fake_set(now);
        link_key_wait_check(now);
        // Once a console is chosen only its address and port count.
        if (link_state != LINK_STATE_DISCOVERING &&
            (from.sin_addr.s_addr != link_peer.sin_addr.s_addr ||
             from.sin_port != link_peer.sin_port)) {
            unchanged_receive(bytes, from, now, "a datagram from another sender counted");
            continue;
        }
        unchanged_receive(fuzz_crc_broken(bytes), from, now, "a datagram with bad CRCs counted");
        test_captured().clear();
        host_receive_datagram(bytes.data(), bytes.size(), &from, now);
        sent_check();
    }
    return 0;
}
