// Readings of a running process from /proc: its CPU time and fields of its status.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The run time of every thread of the process so far, in ns (/proc/<pid>/task/*/schedstat,
// which counts nanoseconds where /proc/<pid>/stat counts 10 ms ticks).
inline long long proc_cpu_ns(pid_t pid) {
    long long ns = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto &task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long run = 0;
        if (in >> run) ns += run;
    }
    return ns;
}

inline long proc_threads(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    return long(std::distance(std::filesystem::directory_iterator(tasks, ec),
                              std::filesystem::directory_iterator()));
}

// A field of /proc/<pid>/status as a number (kB for the memory fields), -1 when absent.
inline long proc_status_field(pid_t pid, const std::string &name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    return -1;
}
