// Soak run: the application connected to the simulator's console on 127.0.0.1, its meter stream
// on, for a given number of minutes on the mixer page. Prints the resident memory (VmRSS) once
// the read-back has finished, the highest reading of the run (sampled every second, and VmHWM)
// and the last, and the CPU share of the run as a percentage of one core. Not part of CI.
//
//   scripts/in-netns build/release/bench/host/bench_host_soak [minutes] [meter period ms]
//
// Defaults: 5 minutes, the simulator's 50 ms meter frames.
#include "e2e_harness.h"
#include "proc_stats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kDefaultMinutes = 5;
constexpr int kSampleMs = 1000;
constexpr int kReadLimitMs = 60000;

// Datagrams the console received, from its record read through a stream opened at the start:
// the count holds even when something clears the run's folder under /tmp meanwhile.
size_t received(std::ifstream &record) {
    size_t n = 0;
    for (std::string line; std::getline(record, line);) n += line.find(" rx ") != std::string::npos;
    return n;
}

double mib(long kb) {
    return double(kb) / 1024.0;
}

int arg_or(int argc, char **argv, int i, int fallback) {
    return argc > i && std::atoi(argv[i]) > 0 ? std::atoi(argv[i]) : fallback;
}

} // namespace

int main(int argc, char **argv) {
    const int minutes = arg_or(argc, argv, 1, kDefaultMinutes);
    const int meter_ms = arg_or(argc, argv, 2, 50);
    e2e_dir dir;
    e2e_sim sim;
    if (!sim.start(dir, {"--meter-ms", std::to_string(meter_ms)})) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    std::ifstream record(dir.file("sim_record.txt"));
    e2e_app_config config;
    config.zm_p = sim.port();
    config.env["ZM_A"] = "connect";
    e2e_app app;
    if (!app.start(dir, config) || !app.wait_out("read finished!\n", kReadLimitMs)) {
        std::fprintf(stderr, "no read-back: %s\n%s", app.error().c_str(), app.log().c_str());
        return 1;
    }
    const pid_t pid = app.pid();
    const long rss_start = proc_status_field(pid, "VmRSS");
    long rss_max = rss_start, rss_end = rss_start;
    const long long ns0 = proc_cpu_ns(pid);
    const auto t0 = std::chrono::steady_clock::now();
    const auto until = t0 + std::chrono::minutes(minutes);
    while (std::chrono::steady_clock::now() < until && app.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSampleMs));
        const long rss = proc_status_field(pid, "VmRSS");
        if (rss < 0) break;
        rss_end = rss;
        if (rss > rss_max) rss_max = rss;
    }
    const long long ns1 = proc_cpu_ns(pid);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long hwm = proc_status_field(pid, "VmHWM");
    const bool alive = app.running();
    app.terminate();
    const size_t records = received(record);

    std::printf("soak: %d min asked, %.0f s run, meter frames every %d ms, %s\n", minutes, s,
                meter_ms, alive ? "still running at the end" : "ENDED EARLY");
    std::printf("resident memory: start %.1f MiB, max %.1f MiB (VmHWM %.1f MiB), end %.1f MiB, "
                "growth %+.1f MiB\n",
                mib(rss_start), mib(rss_max), mib(hwm), mib(rss_end), mib(rss_end - rss_start));
    std::printf("cpu: %.2f %% of one core\n", 100.0 * double(ns1 - ns0) / 1e9 / s);
    std::printf("datagrams the console received: %zu (%.1f per s)\n", records, double(records) / s);
    std::printf("exit code: %d\n", app.result().exit_code);
    return alive ? 0 : 1;
}
