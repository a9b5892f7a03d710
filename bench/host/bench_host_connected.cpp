// CPU share of the application executable in its normal state, connected to the simulator with
// the meter stream at the simulator's default period, and in demonstration mode: headless on
// SDL's dummy video and with a 1280 x 800 window under Xvfb (those rows are skipped, with a
// message, when Xvfb does not start). Over 10 s after 3 s of settling: every thread's run time
// from /proc; then 5 s of perf samples for the share spent in the executable's own code (not
// SDL, the C library or the kernel), left out when perf is missing. Each row names its
// conditions: meter period (measured from the simulator's record), window size (from the X
// server), renderer. Targets: connected at most 5 % headless and 8 % under Xvfb, demonstration
// mode at most 1 %. Machine load disturbs the figures: run with --benchmark_repetitions=5 and
// read the medians.
#include "e2e_harness.h"
#include "perf_shares.h"
#include "proc_stats.h"
#include "x11_window_size.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;
constexpr int kSampleMs = 5000;
constexpr int kStartMs = 30000;
// Command byte of the frames that carry the meter words.
constexpr const char *kMeterCommandHex = "25";

struct row_t {
    bool connected;
    bool window; // under Xvfb, else SDL's dummy video
    double target_pct;
};

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The median gap between the meter frames that the simulator sent (each frame is a datagram per
// subscription slot, all sent at once); 0 without two frames.
double meter_period_ms(const std::vector<e2e_record_t> &record) {
    std::vector<long> sent;
    for (const e2e_record_t &r : record)
        if (r.kind == "tx" && r.hex.size() > 6 && r.hex.compare(4, 2, kMeterCommandHex) == 0)
            sent.push_back(r.ms);
    std::vector<long> gaps;
    for (size_t i = 1; i < sent.size(); i++)
        if (sent[i] != sent[i - 1]) gaps.push_back(sent[i] - sent[i - 1]);
    if (gaps.empty()) return 0;
    std::nth_element(gaps.begin(), gaps.begin() + long(gaps.size() / 2), gaps.end());
    return double(gaps[gaps.size() / 2]);
}

// What the process renders with: a GL stack once SDL has loaded one, else its software renderer,
// which the application asks for.
const char *renderer_name(pid_t pid) {
    for (const char *gl : {"libGL", "libEGL", "libGLES", "libvulkan"})
        if (proc_maps_has(pid, gl)) return "GL";
    return "software";
}

// The executable's share of the samples, -1 when perf gave none.
double own_code_pct(pid_t pid, const e2e_dir &dir) {
    const std::map<std::string, double> shares = perf_shares(pid, kSampleMs, dir.path);
    if (shares.empty()) return -1;
    double total = 0;
    for (const auto &[dso, pct] : shares) total += pct;
    const auto own = shares.find(std::filesystem::path(e2e_app_executable()).filename());
    return own == shares.end() || total <= 0 ? 0 : 100.0 * own->second / total;
}

bool app_ready(e2e_app &app, bool connected) {
    return connected ? app.wait_out("read finished!\n", kStartMs)
                     : app.wait_log("demo\n", kStartMs);
}

void BM_app_cpu(benchmark::State &state, row_t row) {
    e2e_dir dir;
    e2e_sim sim;
    e2e_xvfb xvfb;
    if (!sim.start(dir, {})) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    if (row.window && !xvfb.start()) {
        state.SkipWithError("Xvfb did not start (is it installed?): the window row is skipped");
        return;
    }
    e2e_app_config config;
    config.zm_p = sim.port();
    config.env["ZM_A"] = row.connected ? "connect" : "demo";
    config.video = row.window ? "x11" : "dummy";
    if (row.window) config.env["DISPLAY"] = xvfb.display();
    config.time_limit_ms = kStartMs + kSettleMs + kMeasureMs + kSampleMs + 10000;
    for (auto _ : state) {
        e2e_app app;
        if (!app.start(dir, config) || !app_ready(app, row.connected)) {
            state.SkipWithError(app.error().empty() ? "the application did not get ready"
                                                    : app.error().c_str());
            return;
        }
        sleep_ms(kSettleMs);
        const pid_t pid = app.pid();
        const long long ns0 = proc_cpu_ns(pid);
        const auto t0 = std::chrono::steady_clock::now();
        sleep_ms(kMeasureMs);
        const long long ns1 = proc_cpu_ns(pid);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        int w = 0, h = 0;
        if (row.window) x11_window_size(xvfb.display(), &w, &h);
        const char *renderer = renderer_name(pid);
        const double own_pct = own_code_pct(pid, dir);
        app.terminate();
        state.SetIterationTime(s);

        const double cpu_pct = 100.0 * double(ns1 - ns0) / 1e9 / s;
        const double period = row.connected ? meter_period_ms(sim.record()) : 0;
        state.counters["cpu_pct"] = cpu_pct;
        state.counters["cpu_target_pct"] = row.target_pct;
        state.counters["targets_met"] = cpu_pct <= row.target_pct;
        state.counters["own_code_pct"] = own_pct;
        state.counters["own_cpu_pct"] = own_pct < 0 ? -1 : cpu_pct * own_pct / 100.0;
        state.counters["meter_period_ms"] = period;
        std::string label = row.connected
                                ? "connected, meters every " + std::to_string(long(period)) + " ms"
                                : "demonstration";
        label += ", window ";
        label += row.window ? std::to_string(w) + "x" + std::to_string(h) : "none (dummy video)";
        label += ", renderer " + std::string(renderer);
        if (own_pct < 0) label += ", own code not measured (no perf)";
        state.SetLabel(label);
    }
}

#define CPU_ROW(name, connected, window, target)                                                   \
    BENCHMARK_CAPTURE(BM_app_cpu, name, row_t{connected, window, target})                          \
        ->Iterations(1)                                                                            \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

CPU_ROW(connected_headless, true, false, 5.0);
CPU_ROW(connected_xvfb_1280x800, true, true, 8.0);
CPU_ROW(demo_headless, false, false, 1.0);
CPU_ROW(demo_xvfb_1280x800, false, true, 1.0);

} // namespace

BENCHMARK_MAIN();
