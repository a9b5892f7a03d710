// The frame receiver with its command handlers, the page's frame handlers and the parameter
// store, on a connected link in the middle of its read-back (with writes made since some of its
// requests went out) or after it.
//
// Input: [setup][handler command][datagram]. Setup bit 0: the read-back has finished; bit 1:
// frames are tagged. Properties: the datagram with every CRC broken changes nothing, sends
// nothing and reaches no handler or hook; whatever the receiver sends back (echoed changes) is
// one valid frame, with a rising counter and its tag when tagging is on; every payload that a
// handler or a hook is given lies inside the datagram.
#include "fuzz/fuzz_support.h"

#include "host/host_clock.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "proto/param_store.h"
#include "proto/proto_handlers.h"
#include "proto/proto_hooks.h"
#include "proto/proto_receive.h"
#include "proto/proto_send.h"
#include "support/test_capture.h"

#include <arpa/inet.h>

namespace {

constexpr uint32_t START_MS = 100000;
// Passes of the session driver before the state is kept: the start sequence and a window of
// read-back requests in flight.
constexpr int SESSION_PASSES = 8;
constexpr size_t TRAILER = 12;

std::vector<uint8_t> setups[4];
std::span<const uint8_t> datagram;
int handler_calls;

void inside_check(const uint8_t *bytes, int len) {
    FUZZ_CHECK(len >= 0, "a negative length");
    FUZZ_CHECK(bytes >= datagram.data() && bytes + len <= datagram.data() + datagram.size(),
               "bytes handed on lie outside the datagram");
}

void handler(uint8_t, const uint8_t *payload, int len) {
    handler_calls++;
    inside_check(payload, len);
}

// The upper modules' hooks, as the pages fill them: they see the frames that they take.
void hooks_fill(void) {
    proto_hooks.media_status_frame = [](const uint8_t *payload, int len) {
        handler_calls++;
        inside_check(payload, len);
    };
    proto_hooks.panel_frame = [](const uint8_t *frame, int len) {
        handler_calls++;
        inside_check(frame, len);
    };
    proto_hooks.dyn_caps_param_in = [](uint16_t, uint16_t) { handler_calls++; };
    proto_hooks.lock_state_apply = [](uint16_t) { handler_calls++; };
    proto_hooks.panel_motor_param = [](uint16_t, uint16_t) { handler_calls++; };
}

void setups_make(void) {
    fuzz_capture_start();
    host_clock_fake_set(START_MS);
    link_peer = fuzz_ipv4("127.0.0.2", FUZZ_CONSOLE_PORT);
    link_state = LINK_STATE_CONNECTED;
    for (int i = 0; i < SESSION_PASSES; i++) {
        link_session_tick();
        host_clock_fake_advance(5);
    }
    // Writes made after requests went out: the replies' values of those ids are stale.
    for (int i = 0; i < param_readback.count; i++)
        param_write_send(uint16_t(param_readback.requests[i].first + i), uint16_t(i));
    for (int s = 0; s < 4; s++) {
        link_read_done = s & 1;
        link_session_tag_on = (s & 2) >> 1;
        link_session_key[0] = 0x0123456789ABCDEFull;
        link_session_key[1] = 0xFEDCBA9876543210ull;
        setups[s] = fuzz_app_state_save();
    }
}

uint32_t be32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void sent_check(void) {
    uint32_t counter = proto_tx_counter - uint32_t(test_captured().size());
    for (const test_datagram &d : test_captured()) {
        FUZZ_CHECK(d.to.sin_addr.s_addr == link_peer.sin_addr.s_addr &&
                       d.to.sin_port == link_peer.sin_port,
                   "a frame goes elsewhere than to the console");
        std::span<const uint8_t> bytes(d.bytes);
        if (link_session_tag_on) {
            FUZZ_CHECK(bytes.size() > TRAILER, "a tagged datagram without its trailer");
            FUZZ_CHECK(be32(&bytes[bytes.size() - TRAILER]) == ++counter,
                       "the frame counter does not rise by one");
            bytes = bytes.first(bytes.size() - TRAILER);
        }
        FUZZ_CHECK(fuzz_one_frame(bytes), "the receiver sends something that is not one frame");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    setups_make();
    hooks_fill();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_reader in{data, size};
    const std::vector<uint8_t> &setup = setups[in.byte() & 3];
    const uint8_t command = in.byte();
    datagram = in.rest();
    fuzz_app_state_restore(setup);
    proto_handlers_clear();
    proto_handler_register(command, handler);
    test_captured().clear();
    handler_calls = 0;

    const std::vector<uint8_t> broken = fuzz_crc_broken(datagram);
    const std::span<const uint8_t> kept = datagram;
    datagram = broken;
    proto_frames_receive(broken.data(), broken.size());
    fuzz_app_state_check(setup, "a datagram with bad CRCs changed the state");
    FUZZ_CHECK(test_captured().empty(), "a datagram with bad CRCs was answered");
    FUZZ_CHECK(handler_calls == 0, "a frame with a bad CRC reached a handler or a hook");

    datagram = kept;
    proto_frames_receive(datagram.data(), datagram.size());
    sent_check();
    return 0;
}
