// zm_fuzz_seeds DIR: writes the harnesses' seeds into DIR/<harness>/. The datagrams are the
// ones that the application and the simulator exchange in one process: discovery, the
// handshake with 127.0.0.2, the read-back, console-side changes, a write and the meter stream.
// The files, scripts and options are small texts of the forms that each parser reads.
#include "fuzz/fuzz_support.h"

#include "host/host_archive.h"
#include "host/host_clock.h"
#include "host/host_receive.h"
#include "link/link_connect.h"
#include "link/link_discovery.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "proto/param_store.h"
#include "sim/sim_console.h"
#include "sim/sim_control.h"
#include "sim/sim_meter.h"
#include "support/test_capture.h"
#include "tools/secrets/secrets.h"
#include "ui/ui_lang.h"

#include <arpa/inet.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

constexpr uint32_t START_MS = 100000;
constexpr uint32_t PASS_MS = 5;
constexpr int PASSES_MAX = 4000;
// Datagrams of one sequence seed, and seeds of the frame receiver.
constexpr size_t SEQUENCE_MAX = 48;
constexpr size_t FRAME_SEEDS_MAX = 64;
// The receive harness's senders: the console, and another address.
constexpr uint8_t FROM_CONSOLE = 0, FROM_OTHER = 2;
constexpr uint8_t RECEIVE_DISCOVERING = 0, RECEIVE_HANDSHAKE = 1;

std::string root;
std::map<std::string, int> written;

void seed_write(const std::string &harness, const std::vector<uint8_t> &bytes) {
    const std::string dir = root + "/" + harness;
    mkdir(root.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    char name[32];
    std::snprintf(name, sizeof name, "/seed%03d", written[harness]++);
    FILE *f = std::fopen((dir + name).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        fuzz_fail(__FILE__, __LINE__, "a seed cannot be written");
}

void seed_text(const std::string &harness, const std::string &text) {
    seed_write(harness, std::vector<uint8_t>(text.begin(), text.end()));
}

// The application and the simulator, joined in this process.
struct exchange_t {
    sim_t sim;
    size_t seen = 0;
    // What the consoles received from the application, and what the application received.
    std::vector<fuzz_datagram_t> to_consoles;
    std::vector<fuzz_datagram_t> to_app;
    // The datagrams that the application received while connected, and the text answers.
    std::vector<std::vector<uint8_t>> connected;
    std::vector<std::vector<uint8_t>> texts;
};

const sockaddr_in APP = fuzz_ipv4("127.0.0.9", 40000);

uint64_t sim_now(void) {
    return host_tick_ms() - START_MS;
}

int console_at(const sockaddr_in &to, const sim_t &sim) {
    for (size_t i = 0; i < sim.consoles.size(); i++)
        if (sim.consoles[i].addr.sin_addr.s_addr == to.sin_addr.s_addr) return int(i);
    return -1;
}

void text_answers(exchange_t &x, const std::vector<uint8_t> &bytes) {
    if (bytes.size() > 5 && bytes[2] == 0x39)
        x.texts.emplace_back(bytes.begin() + 3, bytes.begin() + 3 + (bytes[1] - 3));
}

// Until neither side has anything more to say.
void pump(exchange_t &x) {
    for (bool moved = true; moved;) {
        moved = false;
        const std::vector<test_datagram> &sent = test_captured();
        for (; x.seen < sent.size(); x.seen++) {
            const test_datagram d = sent[x.seen];
            const int console = console_at(d.to, x.sim);
            if (console < 0) continue;
            x.to_consoles.push_back({uint8_t(console), d.bytes});
            sim_receive(x.sim, console, APP, d.bytes, sim_now());
            moved = true;
        }
        sim_meter_advance(x.sim, sim_now());
        for (const sim_out_t &out : sim_take_due(x.sim, sim_now())) {
            const sockaddr_in from = x.sim.consoles[out.console].addr;
            const bool peer = from.sin_addr.s_addr == link_peer.sin_addr.s_addr;
            x.to_app.push_back({peer ? FROM_CONSOLE : FROM_OTHER, out.bytes});
            if (link_state == LINK_STATE_CONNECTED) x.connected.push_back(out.bytes);
            text_answers(x, out.bytes);
            host_receive_datagram(out.bytes.data(), out.bytes.size(), &from, host_tick_ms());
            moved = true;
        }
    }
}

void exchange_run(exchange_t &x) {
    fuzz_sim_setup(x.sim);
    fuzz_capture_start();
    host_clock_fake_set(START_MS);
    setenv("ZM_B", "127.0.0.1", 1);
    setenv("ZM_P", "8086", 1);
    link_state = LINK_STATE_DISCOVERING;
    link_discovery_send();
    pump(x);
    for (int i = 0; i < link_device_count; i++)
        if (link_devices[i].addr.sin_addr.s_addr == x.sim.consoles[1].addr.sin_addr.s_addr)
            link_connect(i);
    pump(x);
    for (int pass = 0; pass < PASSES_MAX && !link_read_done; pass++) {
        link_session_tick();
        pump(x);
        host_clock_fake_advance(PASS_MS);
    }
    const sim_pair_t changes[] = {{5, 1234}, {3000, 0}};
    sim_inject_values(x.sim, 1, changes, sim_now());
    sim_inject_name(x.sim, 1, 3, "Vocal", sim_now());
    param_write_send(5, 800);
    for (int pass = 0; pass < 40; pass++) {
        link_session_tick();
        pump(x);
        host_clock_fake_advance(PASS_MS);
    }
}

std::vector<fuzz_datagram_t> first(const std::vector<fuzz_datagram_t> &seq, size_t skip = 0) {
    const size_t from = std::min(skip, seq.size());
    const size_t to = std::min(seq.size(), from + SEQUENCE_MAX);
    return {seq.begin() + long(from), seq.begin() + long(to)};
}

void datagram_seeds(const exchange_t &x) {
    // The receive step: the discovery replies, then everything from the console after the
    // choice; the first two datagrams the application got are the replies to its probe.
    const size_t replies = std::min<size_t>(2, x.to_app.size());
    seed_write("receive", fuzz_sequence_encode(RECEIVE_DISCOVERING, first(x.to_app)));
    seed_write("receive", fuzz_sequence_encode(RECEIVE_HANDSHAKE, first(x.to_app, replies)));
    // The frame receiver: one datagram of each kind, read back and after the read-back.
    std::set<std::vector<uint8_t>> kinds;
    for (const std::vector<uint8_t> &d : x.connected) {
        if (d.size() < 3 || written["frames"] >= int(FRAME_SEEDS_MAX)) continue;
        const std::vector<uint8_t> kind{d[2], uint8_t(d.size() > 250)};
        if (!kinds.insert(kind).second) continue;
        for (uint8_t setup : {0, 1}) {
            std::vector<uint8_t> seed{setup, d[2]};
            seed.insert(seed.end(), d.begin(), d.end());
            seed_write("frames", seed);
        }
    }
    // The simulator: the application's datagrams, to the console it spoke to and to the
    // console without the handshake.
    std::vector<fuzz_datagram_t> plain = x.to_consoles;
    for (fuzz_datagram_t &d : plain) d.sender = 0;
    for (uint8_t setup : {0, 1})
        seed_write("sim_datagram", fuzz_sequence_encode(setup, first(x.to_consoles)));
    seed_write("sim_datagram", fuzz_sequence_encode(0, first(plain)));
    seed_write("sim_datagram", fuzz_sequence_encode(0, first(x.to_consoles, SEQUENCE_MAX)));
}

void text_value_seeds(const exchange_t &x) {
    const char *query = "DEVNAME=\nFW_VER=\nFW_BUILD=";
    std::vector<std::string> texts{query};
    for (const std::vector<uint8_t> &t : x.texts) texts.emplace_back(t.begin(), t.end());
    for (const std::string &text : texts)
        for (const char *key : {"DEVNAME", "FW_VER", "FW_BUILD"}) {
            const std::string k = key;
            seed_text("text_value", std::string(1, char(k.size())) + k + char(40) + text);
        }
}

void archive_put(std::vector<uint8_t> &out, const host_archive_entry_t &e) {
    auto le = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) out.push_back(uint8_t(v >> (8 * i)));
    };
    le(e.name_len, 2);
    out.insert(out.end(), e.name, e.name + e.name_len);
    le(e.size, 4);
    out.insert(out.end(), e.data, e.data + e.size);
}

// Archives of the application's own images: one each, and all of them together.
void archive_seeds(void) {
    size_t size = 0;
    const uint8_t *embedded = host_archive_embedded(&size);
    host_archive_load(embedded, size);
    std::vector<uint8_t> all;
    int images = 0;
    for (int i = 0; i < host_archive_count; i++) {
        const host_archive_entry_t &e = host_archive[i];
        const std::string name(e.name, e.name_len);
        if (!name.ends_with(".png")) continue;
        std::vector<uint8_t> one{'A', 'R', 'C', '1', 1, 0, 0, 0};
        archive_put(one, e);
        seed_write("archive", one);
        archive_put(all, e);
        images++;
    }
    std::vector<uint8_t> whole{'A', 'R', 'C', '1', uint8_t(images), 0, 0, 0};
    whole.insert(whole.end(), all.begin(), all.end());
    seed_write("archive", whole);
}

void secrets_seeds(void) {
    // A fresh set of the generator's own, never the build's.
    secrets_set_t set{};
    if (secrets_set_generate(&set) != 0) fuzz_fail(__FILE__, __LINE__, "no secrets set");
    std::string text = secrets_file_format(set);
    seed_text("secrets", text);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    seed_text("secrets", crlf);
    secrets_wipe(&text);
}

void small_text_seeds(void) {
    for (int i = 0; i < lang_count(); i++) {
        seed_text("lang", std::string(lang_code_get(i)) + "\n");
        seed_text("lang", std::string(lang_code_get(i)) + " \r\n");
    }
    // [setup][script]: the edit field hidden, shown, and shown with a password.
    const std::string script = "e 100\nt 100 200\na 10 20 300 400\nr 5 5 50 50\nf 1 2 3 4\n"
                               "q 7 8\nj 900 1350\nk typed text\ns\nn\nx\nc shot.bmp\n";
    for (char setup : {0, 1, 3}) seed_text("script", std::string(1, setup) + script);
    using namespace std::string_literals;
    seed_text("options", "900x1350\0"s
                         "3\0"s
                         "8086\0"s
                         "127.0.0.1\0"s
                         "demo\0"s
                         "c.bmp\0"s
                         "r.txt"s);
    seed_text("options", "1600x1000\0"s
                         "10\0"s
                         "40000\0"s
                         "127.0.0.2\0"s
                         "connect"s);
    seed_text("sim_command", "use 127.0.0.2\nset 5 100 6 200\nget 5\nname 3 Vocal\ngetname 3\n"
                             "drop every 3\ndrop fraction 0.25 7\ndrop none\ndelay 300\n"
                             "ack off\nack delay 200\nack on\nchallenge auth\n"
                             "challenge session\nquit\n");
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zm_fuzz_seeds DIR\n");
        return 2;
    }
    root = argv[1];
    exchange_t x;
    exchange_run(x);
    datagram_seeds(x);
    text_value_seeds(x);
    archive_seeds();
    secrets_seeds();
    small_text_seeds();
    for (const auto &[harness, count] : written)
        std::printf("%s: %d seeds\n", harness.c_str(), count);
    return 0;
}
