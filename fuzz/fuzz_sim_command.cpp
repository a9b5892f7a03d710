// The simulator's standard-input commands, line by line as its loop runs them, on consoles
// that have a client to send console-side changes to.
//
// Input: the lines, separated by LF. Properties: every answer is whole lines, each starting
// with the word that says what it is; what the commands make the consoles send goes to a 127.x
// address and is valid frames only.
#include "fuzz/fuzz_support.h"

#include "sim/sim_command.h"
#include "sim/sim_control.h"

#include <arpa/inet.h>

#include <string>
#include <string_view>

namespace {

constexpr uint64_t LINE_MS = 10;

// The consoles as set up once, and the simulator of the current input.
sim_t fresh, sim;

// Whole lines, each a lower-case word, a blank and the rest: the form of every answer.
bool answer_lines(std::string_view out) {
    while (!out.empty()) {
        const size_t lf = out.find('\n');
        if (lf == out.npos) return false;
        const size_t word = out.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
        if (word == 0 || word >= lf || out[word] != ' ') return false;
        out.remove_prefix(lf + 1);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_sim_setup(fresh);
    for (sim_console_t &c : fresh.consoles) {
        c.has_peer = true;
        c.peer = fuzz_ipv4("127.0.0.9", 40000);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    sim = fresh;
    fuzz_random_reset();
    std::string_view text(reinterpret_cast<const char *>(data), size);
    uint64_t now = 0;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == text.npos ? text.size() : lf + 1);
        std::string out;
        const sim_command_result_t result = sim_command_run(sim, line, now += LINE_MS, out);
        FUZZ_CHECK(answer_lines(out), "an answer that is not whole lines of a known kind");
        for (const sim_out_t &o : sim_take_due(sim, now)) {
            FUZZ_CHECK(ntohl(o.to.sin_addr.s_addr) >> 24 == 127,
                       "a datagram to an address outside loopback");
            FUZZ_CHECK(fuzz_frames_only(o.bytes), "a command sends something other than frames");
        }
        if (result == SIM_COMMAND_QUIT) break;
    }
    return 0;
}
