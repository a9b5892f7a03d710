// From connection to "read finished!" against the simulator executable on loopback: the main
// loop's passes (session driver, receive, 5 ms sleep) on the real clock. Reports the time in
// milliseconds and the passes of link_session_tick, with the console's meter subscription
// acknowledged (read-back window 16 once acknowledged) and without (window 5).
#include "tests/link/sim_process.h"

#include "host/host_clock.h"
#include "host/host_receive.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "link/link_udp.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>

#include <cstdio>

namespace {

constexpr useconds_t kLoopSleepUs = 5000;
constexpr uint32_t kGiveUpMs = 30000;

// One connection: passes until the read-back has finished; the passes, or -1 on time-out.
int connect_and_read(int port, double &ms) {
    link_state = LINK_STATE_DISCOVERING;
    link_session_tick();
    if (link_udp_open() != 0) return -1;
    link_peer = {};
    link_peer.sin_family = AF_INET;
    link_peer.sin_port = htons((uint16_t)port);
    inet_pton(AF_INET, "127.0.0.1", &link_peer.sin_addr);
    link_state = LINK_STATE_CONNECTED;
    const uint32_t start = host_tick_ms();
    int passes = 0;
    while (!link_read_done && host_tick_ms() - start < kGiveUpMs) {
        link_session_tick();
        passes++;
        if (link_read_done) break;
        host_receive_step(host_tick_ms());
        usleep(kLoopSleepUs);
    }
    ms = host_tick_ms() - start;
    const bool done = link_read_done;
    link_state = LINK_STATE_DISCOVERING;
    link_session_tick();
    link_udp_close();
    return done ? passes : -1;
}

void BM_connect_to_read_finished(benchmark::State &state, bool ack) {
    sim_process sim;
    std::vector<std::string> args = {"--port", "0", "--console", "127.0.0.1,0x3a,TQ16M"};
    if (!ack) args.push_back("--no-ack");
    const int port = sim.start(SIM_EXECUTABLE, args);
    if (port <= 0) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    // "read finished!" goes to standard output; keep the report readable.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDOUT_FILENO);
    double total_passes = 0, total_ms = 0;
    for (auto _ : state) {
        double ms = 0;
        const int passes = connect_and_read(port, ms);
        if (passes < 0) {
            state.SkipWithError("no read finished");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total_passes += passes;
        total_ms += ms;
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(null_fd);
    sim.stop();
    const double runs = (double)state.iterations();
    state.counters["ms"] = total_ms / runs;
    state.counters["passes"] = total_passes / runs;
}

} // namespace

BENCHMARK_CAPTURE(BM_connect_to_read_finished, subscription_acknowledged, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_connect_to_read_finished, no_acknowledgement, false)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
