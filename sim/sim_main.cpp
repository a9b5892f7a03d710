// tq16m_sim: consoles on loopback addresses, driven by options and standard input.
#include "sim/sim_command.h"
#include "sim/sim_console.h"
#include "sim/sim_control.h"
#include "sim/sim_dynamics.h"
#include "sim/sim_media.h"
#include "sim/sim_meter.h"
#include "sim/sim_net.h"
#include "sim/sim_options.h"
#include "sim/sim_record.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

struct loop_t {
    sim_t sim;
    std::vector<int> fds; // one per console, same order
    bool stdin_open = true;
    bool quit_on_eof = false;
    std::string stdin_pending;
    timespec start{};
};

volatile sig_atomic_t stop_requested = 0;

} // namespace

static void on_stop_signal(int) {
    stop_requested = 1;
}

static uint64_t loop_now(const loop_t &loop) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t ns =
        (now.tv_sec - loop.start.tv_sec) * 1000000000LL + (now.tv_nsec - loop.start.tv_nsec);
    return static_cast<uint64_t>(ns / 1000000);
}

static void send_due(loop_t &loop) {
    for (const sim_out_t &out : sim_take_due(loop.sim, loop_now(loop)))
        sim_net_send(loop.fds[out.console], out.to, out.bytes);
}

static void receive_all(loop_t &loop, size_t console) {
    uint8_t buf[4096];
    sockaddr_in from{};
    long n;
    while ((n = sim_net_receive(loop.fds[console], buf, sizeof buf, from)) >= 0)
        sim_receive(loop.sim, static_cast<int>(console), from,
                    std::span<const uint8_t>(buf, static_cast<size_t>(n)), loop_now(loop));
}

// Runs every complete line; false once a line or the end of input asks to quit.
static bool read_stdin(loop_t &loop) {
    char buf[4096];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
        loop.stdin_open = false;
        return !loop.quit_on_eof;
    }
    loop.stdin_pending.append(buf, static_cast<size_t>(n));
    size_t end;
    while ((end = loop.stdin_pending.find('\n')) != std::string::npos) {
        std::string line = loop.stdin_pending.substr(0, end);
        loop.stdin_pending.erase(0, end + 1);
        std::string out;
        sim_command_result_t result = sim_command_run(loop.sim, line, loop_now(loop), out);
        fputs(out.c_str(), stdout);
        fflush(stdout);
        send_due(loop);
        if (result == SIM_COMMAND_QUIT) return false;
    }
    return true;
}

// One pass: poll the sockets and standard input until something is due; false to end.
static bool loop_pass(loop_t &loop, const sigset_t &wait_mask) {
    sim_meter_advance(loop.sim, loop_now(loop));
    sim_media_advance(loop.sim, loop_now(loop));
    send_due(loop);
    std::vector<pollfd> polled;
    for (int fd : loop.fds) polled.push_back({fd, POLLIN, 0});
    if (loop.stdin_open) polled.push_back({STDIN_FILENO, POLLIN, 0});
    int64_t wait = sim_next_wake_ms(loop.sim, loop_now(loop));
    timespec timeout{wait / 1000, (wait % 1000) * 1000000};
    int ready = ppoll(polled.data(), polled.size(), wait < 0 ? nullptr : &timeout, &wait_mask);
    if (stop_requested) return false;
    if (ready <= 0) return ready == 0 || errno == EINTR;
    for (size_t i = 0; i < loop.fds.size(); i++)
        if (polled[i].revents & POLLIN) receive_all(loop, i);
    send_due(loop);
    if (loop.stdin_open && polled.back().revents) return read_stdin(loop);
    return true;
}

static bool loop_open(loop_t &loop, const sim_options_t &options, FILE *&record) {
    std::vector<in_addr> addrs;
    for (const sim_identity_option_t &identity : options.consoles) addrs.push_back(identity.addr);
    uint16_t port = options.port;
    std::string error;
    if (!sim_net_bind(addrs, port, loop.fds, error)) {
        fprintf(stderr, "tq16m_sim: %s\n", error.c_str());
        return false;
    }
    if (!options.record_path.empty()) {
        record = fopen(options.record_path.c_str(), "w");
        if (!record) {
            fprintf(stderr, "tq16m_sim: cannot write %s\n", options.record_path.c_str());
            return false;
        }
        loop.sim.record = [record](const sim_record_entry_t &entry) {
            fprintf(record, "%s\n", sim_record_line(entry).c_str());
            fflush(record);
        };
    }
    loop.sim.controls = options.controls;
    loop.sim.secrets = options.secrets;
    loop.sim.meter_period_ms = options.meter_period_ms;
    for (const sim_identity_option_t &identity : options.consoles) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr = identity.addr;
        addr.sin_port = htons(port);
        const int console = sim_console_add(loop.sim, addr, identity.type_code, identity.name);
        sim_dynamics_caps_set(loop.sim.consoles[console], options.dyn_caps, 0);
    }
    printf("ready %u\n", port);
    fflush(stdout);
    return true;
}

int main(int argc, char **argv) {
    sim_options_t options;
    std::string error;
    if (!sim_options_parse(argc, argv, options, error)) {
        fprintf(stderr, "tq16m_sim: %s\n%s", error.c_str(), sim_options_usage);
        return 2;
    }
    // The stop signals are let through only while waiting, so none is lost between passes.
    sigset_t stop_signals, wait_mask;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    sigprocmask(SIG_BLOCK, &stop_signals, &wait_mask);
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    loop_t loop;
    loop.quit_on_eof = options.quit_on_eof;
    clock_gettime(CLOCK_MONOTONIC, &loop.start);
    FILE *record = nullptr;
    bool opened = loop_open(loop, options, record);
    while (opened && loop_pass(loop, wait_mask)) {}
    sim_net_close(loop.fds);
    if (record) fclose(record);
    return opened ? 0 : 1;
}
