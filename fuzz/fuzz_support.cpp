// Input reading, frame checks, the saved application state and the harnesses' simulator.
#include "fuzz/fuzz_support.h"

#include "link/link_discovery.h"
#include "link/link_handshake.h"
#include "link/link_meters.h"
#include "link/link_secrets.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "proto/proto_crc.h"
#include "proto/proto_send.h"
#include "sim/sim_console.h"

#include "support/test_capture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void fuzz_fail(const char *file, int line, const char *what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

uint8_t fuzz_reader::byte() {
    if (!size) return 0;
    size--;
    return *data++;
}

std::span<const uint8_t> fuzz_reader::chunk() {
    const size_t want = size_t(byte()) << 8 | byte();
    const size_t n = std::min(want, size);
    std::span<const uint8_t> out(data, n);
    data += n;
    size -= n;
    return out;
}

std::span<const uint8_t> fuzz_reader::rest() {
    std::span<const uint8_t> out(data, size);
    data += size;
    size = 0;
    return out;
}

std::vector<uint8_t> fuzz_sequence_encode(uint8_t setup, const std::vector<fuzz_datagram_t> &seq) {
    std::vector<uint8_t> out{setup};
    for (const fuzz_datagram_t &d : seq) {
        out.push_back(d.sender);
        out.push_back(uint8_t(d.bytes.size() >> 8));
        out.push_back(uint8_t(d.bytes.size()));
        out.insert(out.end(), d.bytes.begin(), d.bytes.end());
    }
    return out;
}

namespace {

constexpr uint8_t FRAME_START = 0x80;
constexpr size_t FRAME_MIN = 5;

// Length of the frame that starts bytes (n + 2), or 0 when none can start there.
size_t frame_at(std::span<const uint8_t> bytes) {
    if (bytes.size() < FRAME_MIN || bytes[0] != FRAME_START) return 0;
    const size_t len = size_t(bytes[1]) + 2;
    return len <= bytes.size() ? len : 0;
}

bool crc_good(std::span<const uint8_t> frame) {
    const size_t n = frame.size() - 2;
    return n >= 3 && proto_crc16(frame.data(), n) == (frame[n] << 8 | frame[n + 1]);
}

} // namespace

bool fuzz_one_frame(std::span<const uint8_t> bytes) {
    const size_t len = frame_at(bytes);
    return len && len == bytes.size() && crc_good(bytes);
}

bool fuzz_frames_only(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    while (!bytes.empty()) {
        const size_t len = frame_at(bytes);
        if (!len || !crc_good(bytes.first(len))) return false;
        bytes = bytes.subspan(len);
    }
    return true;
}

std::vector<uint8_t> fuzz_crc_broken(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    size_t pos = 0;
    while (size_t len = frame_at(std::span(out).subspan(pos))) {
        // The CRC that the frame's bytes give, with its low bit flipped (the frame's own CRC
        // may be wrong already, and flipping it could make it right). A length below the
        // header is stepped over by every receiver and left as it is.
        const size_t n = len - 2;
        if (n >= 3) {
            const uint16_t wrong = proto_crc16(&out[pos], n) ^ 0x0001;
            out[pos + n] = uint8_t(wrong >> 8);
            out[pos + n + 1] = uint8_t(wrong);
        }
        pos += len;
    }
    return out;
}

void fuzz_capture_start(void) {
    test_capture_start();
    if (link_socket < 0) link_socket = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (link_socket < 0) fuzz_fail(__FILE__, __LINE__, "no descriptor for the send path");
}

sockaddr_in fuzz_ipv4(const char *dotted, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, dotted, &a.sin_addr);
    return a;
}

const char *fuzz_file_path(void) {
    static char path[] = "/tmp/zm_fuzz_file_XXXXXX";
    static const bool made = [] {
        const int fd = mkstemp(path);
        if (fd < 0) return false;
        close(fd);
        std::atexit([] { unlink(path); });
        return true;
    }();
    if (!made) fuzz_fail(__FILE__, __LINE__, "no temporary file");
    return path;
}

void fuzz_file_write(std::span<const uint8_t> bytes) {
    FILE *f = std::fopen(fuzz_file_path(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        fuzz_fail(__FILE__, __LINE__, "the file cannot be written");
}

namespace {

struct region_t {
    void *at;
    size_t size;
    const char *name;
};

#define REGION(x)                                                                                  \
    region_t {                                                                                     \
        &(x), sizeof(x), #x                                                                        \
    }

// Everything that a received datagram may change in the application below the pages.
const region_t app_regions[] = {
    REGION(param_table_a),
    REGION(param_table_b),
    REGION(param_defaults_done),
    REGION(param_readback),
    REGION(link_session_active),
    REGION(link_init_step),
    REGION(link_init_done),
    REGION(link_read_done),
    REGION(link_reread_pending),
    REGION(link_names_reload),
    REGION(proto_subscribe_state),
    REGION(proto_subscribe_lists),
    REGION(proto_subscribe_counts),
    REGION(proto_subscribe_refresh_ms),
    REGION(param_poll_ids),
    REGION(param_poll_id_count),
    REGION(param_poll_pending),
    REGION(model_names),
    REGION(scene_name_cache),
    REGION(model_name_requests),
    REGION(model_scene_name_requests),
    REGION(model_names_dirty_ms),
    REGION(link_state),
    REGION(link_peer),
    REGION(link_session_tag_on),
    REGION(link_session_key),
    REGION(proto_tx_counter),
    REGION(link_auth_challenge),
    REGION(link_session_nonce),
    REGION(link_key_wait_ms),
    REGION(link_devices),
    REGION(link_device_count),
    REGION(link_device_selected),
    REGION(link_ignored_mask),
};

#undef REGION

} // namespace

std::vector<uint8_t> fuzz_app_state_save(void) {
    std::vector<uint8_t> out;
    for (const region_t &r : app_regions) {
        const auto *p = static_cast<const uint8_t *>(r.at);
        out.insert(out.end(), p, p + r.size);
    }
    return out;
}

void fuzz_app_state_restore(const std::vector<uint8_t> &saved) {
    size_t pos = 0;
    for (const region_t &r : app_regions) {
        std::memcpy(r.at, saved.data() + pos, r.size);
        pos += r.size;
    }
}

void fuzz_app_state_check(const std::vector<uint8_t> &saved, const char *what) {
    size_t pos = 0;
    for (const region_t &r : app_regions) {
        if (std::memcmp(r.at, saved.data() + pos, r.size) != 0) {
            std::fprintf(stderr, "changed: %s\n", r.name);
            fuzz_fail(__FILE__, __LINE__, what);
        }
        pos += r.size;
    }
}

namespace {

// splitmix64 in place of the system's random source.
uint64_t random_state;

uint64_t random_next(void) {
    uint64_t z = (random_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const char *random_name(void) {
    return "fuzz";
}

uint32_t random_word(void) {
    return uint32_t(random_next());
}

void random_buf(void *buf, size_t size) {
    auto *out = static_cast<uint8_t *>(buf);
    for (size_t i = 0; i < size; i++) out[i] = uint8_t(random_next());
}

randombytes_implementation repeatable_random = {random_name, random_word, nullptr,
                                                nullptr,     random_buf,  nullptr};

} // namespace

void fuzz_random_reset(void) {
    static const bool installed = [] {
        // Only before sodium_init does libsodium take another source.
        randombytes_set_implementation(&repeatable_random);
        return sodium_init() >= 0;
    }();
    if (!installed) fuzz_fail(__FILE__, __LINE__, "libsodium does not start");
    random_state = 0;
}

void fuzz_sim_setup(sim_t &sim) {
    fuzz_random_reset();
    sim = {};
    sim.secrets = link_secrets;
    sim_console_add(sim, fuzz_ipv4("127.0.0.1", FUZZ_CONSOLE_PORT), 0x3A, "TQ16M Local");
    sim_console_add(sim, fuzz_ipv4("127.0.0.2", FUZZ_CONSOLE_PORT), 0x3A, "TQ16M Stage");
}
