// perf record on the process, then perf report by object file, each run without a shell.
#include "perf_shares.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

extern char **environ;

namespace {

// Runs argv[0] from the PATH with its standard output into out_path (standard error dropped);
// true when it ends with exit code 0.
bool run(const std::vector<std::string> &args, const std::string &out_path) {
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::map<std::string, double> perf_shares(pid_t pid, int ms, const std::string &folder) {
    const std::string data = folder + "/perf.data", report = folder + "/perf_report.txt";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", ms / 1000.0);
    std::map<std::string, double> shares;
    if (!run({"perf", "record", "-q", "-F", "999", "-p", std::to_string(pid), "-o", data, "--",
              "sleep", seconds},
             folder + "/perf_record.txt"))
        return shares;
    if (!run({"perf", "report", "-i", data, "--stdio", "-q", "--sort", "dso", "-g", "none"},
             report))
        return shares;
    // Lines of "<percent>%  <object file>".
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double pct = 0;
        char percent = 0;
        std::string dso;
        if (fields >> pct >> percent >> dso && percent == '%') shares[dso] += pct;
    }
    return shares;
}
