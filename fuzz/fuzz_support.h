// What the harnesses share: the reading of their inputs, the checks of the frames that come
// out, the application's link state saved, restored and compared, and the simulator set up
// alike in the harnesses and the seed generator.
#pragma once

#include "sim/sim_state.h"

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <span>
#include <string>
#include <vector>

// A broken property: the message on standard error, then abort(), which libFuzzer reports as
// a crash with the input that caused it.
#define FUZZ_CHECK(cond, what)                                                                     \
    do {                                                                                           \
        if (!(cond)) fuzz_fail(__FILE__, __LINE__, what);                                          \
    } while (0)
[[noreturn]] void fuzz_fail(const char *file, int line, const char *what);

// Takes bytes from the front of an input; past its end every read gives zeros.
struct fuzz_reader {
    const uint8_t *data;
    size_t size;

    bool empty() const { return size == 0; }
    uint8_t byte();
    // A chunk of a sequence: a two-byte length (high first), then up to that many bytes.
    std::span<const uint8_t> chunk();
    std::span<const uint8_t> rest();
};

// The sequence form of the datagram harnesses: one setup byte, then for each datagram a byte
// that picks its sender and a chunk.
struct fuzz_datagram_t {
    uint8_t sender;
    std::vector<uint8_t> bytes;
};
std::vector<uint8_t> fuzz_sequence_encode(uint8_t setup, const std::vector<fuzz_datagram_t> &seq);

// 1 when bytes are exactly one frame with a good CRC.
bool fuzz_one_frame(std::span<const uint8_t> bytes);
// 1 when bytes are frames with good CRCs, back to back, and nothing else.
bool fuzz_frames_only(std::span<const uint8_t> bytes);
// A copy in which the CRC of every frame that a receiver walks to is wrong; the frames' lengths
// are kept, so a receiver walks the copy the same way.
std::vector<uint8_t> fuzz_crc_broken(std::span<const uint8_t> bytes);

sockaddr_in fuzz_ipv4(const char *dotted, uint16_t port);

// The file that a harness hands to a parser that reads a path: made empty in /tmp at the first
// call, removed at exit; fuzz_file_write replaces its bytes.
const char *fuzz_file_path(void);
void fuzz_file_write(std::span<const uint8_t> bytes);

// The application's datagrams are captured with the tests' transport (support/test_capture.h)
// in place of the socket. The send path sends only while link_socket is open: this gives it a
// descriptor of /dev/null, which is no socket, so nothing can leave the process.
void fuzz_capture_start(void);

// The application's link, session, name and parameter state, as bytes.
std::vector<uint8_t> fuzz_app_state_save(void);
void fuzz_app_state_restore(const std::vector<uint8_t> &saved);
// Fails with what, naming the first part of the state that differs from saved.
void fuzz_app_state_check(const std::vector<uint8_t> &saved, const char *what);

// Consoles of the simulator as the harnesses play them: 127.0.0.1 without the handshake and
// 127.0.0.2 with it, on port 8086, with this build's secrets; the simulator's random bytes come
// from a generator that fuzz_random_reset starts anew, so a run repeats exactly.
inline constexpr uint16_t FUZZ_CONSOLE_PORT = 8086;
void fuzz_sim_setup(sim_t &sim);
void fuzz_random_reset(void);
