// Idle cost of the application executable in demonstration mode, with nothing on screen
// changing: CPU as a percentage of one core over 10 s (every thread's run time), the loop's
// wake-ups per second (each pass sleeps once) and the peak resident memory (VmHWM). Headless on
// SDL's dummy and offscreen video, and with a real window under Xvfb; each with the renderer SDL
// picks and with its software renderer and framebuffer, since the picked OpenGL renderer brings a
// whole GL stack into the process. Targets: at most 1 % and 48 MiB.
#include "e2e_harness.h"
#include "proc_stats.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kSettleMs = 2000;
constexpr int kMeasureMs = 10000;
constexpr double kCpuTargetPct = 1.0;
constexpr double kPeakTargetMib = 48.0;

struct variant_t {
    const char *video; // SDL_VIDEODRIVER; "x11" under Xvfb
    bool software;     // SDL's software renderer and window framebuffer
};

void BM_demo_idle(benchmark::State &state, variant_t v) {
    const bool window = std::string(v.video) == "x11";
    e2e_dir dir;
    e2e_sim sim;
    e2e_xvfb xvfb;
    if (!sim.start(dir, {}) || (window && !xvfb.start())) {
        state.SkipWithError("the simulator or Xvfb did not start");
        return;
    }
    e2e_app_config config;
    config.zm_p = sim.port();
    config.env["ZM_A"] = "demo";
    config.video = v.video;
    if (window) config.env["DISPLAY"] = xvfb.display();
    if (v.software) {
        config.env.insert_or_assign("SDL_RENDER_DRIVER", "software");
        config.env.insert_or_assign("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
    for (auto _ : state) {
        e2e_app app;
        if (!app.start(dir, config) || !app.wait_log("demo\n", 10000)) {
            state.SkipWithError(app.error().empty() ? "no demonstration mode"
                                                    : app.error().c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
        const pid_t pid = app.pid();
        const long long ns0 = proc_cpu_ns(pid);
        const long wakes0 = proc_status_field(pid, "voluntary_ctxt_switches");
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(kMeasureMs));
        const long long ns1 = proc_cpu_ns(pid);
        const long wakes1 = proc_status_field(pid, "voluntary_ctxt_switches");
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double peak_mib = double(proc_status_field(pid, "VmHWM")) / 1024.0;
        const long thread_count = proc_threads(pid);
        app.terminate();
        state.SetIterationTime(s);
        const double cpu_pct = 100.0 * double(ns1 - ns0) / 1e9 / s;
        state.counters["cpu_pct"] = cpu_pct;
        state.counters["cpu_target_pct"] = kCpuTargetPct;
        state.counters["wakeups_per_s"] = double(wakes1 - wakes0) / s;
        state.counters["peak_mib"] = peak_mib;
        state.counters["peak_target_mib"] = kPeakTargetMib;
        state.counters["threads"] = double(thread_count);
        state.counters["targets_met"] = cpu_pct <= kCpuTargetPct && peak_mib <= kPeakTargetMib;
    }
}

#define IDLE_VARIANT(name, video, software)                                                        \
    BENCHMARK_CAPTURE(BM_demo_idle, name, variant_t{video, software})                              \
        ->Iterations(1)                                                                            \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

IDLE_VARIANT(dummy, "dummy", false);
IDLE_VARIANT(offscreen, "offscreen", false);
IDLE_VARIANT(offscreen_software, "offscreen", true);
IDLE_VARIANT(xvfb_window, "x11", false);
IDLE_VARIANT(xvfb_window_software, "x11", true);

} // namespace

BENCHMARK_MAIN();
