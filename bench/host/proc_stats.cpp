// /proc readings of the benchmarks of the application executable.
#include "proc_stats.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string proc_path(pid_t pid, const std::string &name) {
    return "/proc/" + std::to_string(pid) + "/" + name;
}

} // namespace

long long proc_cpu_ns(pid_t pid) {
    long long ns = 0;
    // A process that has just ended lists no tasks.
    std::error_code ec;
    for (const auto &task : std::filesystem::directory_iterator(proc_path(pid, "task"), ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long run = 0;
        // The first number in schedstat is the thread's time on the CPU; a thread that ended after
        // the listing fails this read and adds nothing.
        if (in >> run) ns += run;
    }
    return ns;
}

long proc_threads(pid_t pid) {
    std::error_code ec;
    // When the folder cannot be opened, the iterator equals the end iterator and the count is 0.
    return long(std::distance(std::filesystem::directory_iterator(proc_path(pid, "task"), ec),
                              std::filesystem::directory_iterator()));
}

long proc_status_field(pid_t pid, const std::string &name) {
    std::ifstream in(proc_path(pid, "status"));
    // Matching from column 0 up to the colon keeps "voluntary_ctxt_switches" off the
    // "nonvoluntary_ctxt_switches" line; atol skips the padding and stops before the unit, so
    // "VmHWM:   5120 kB" gives 5120.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

bool proc_maps_has(pid_t pid, const std::string &part) {
    std::ifstream in(proc_path(pid, "maps"));
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) return true;
    return false;
}
