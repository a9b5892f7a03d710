// Child processes, their files and the readers of what they leave.
#include "e2e_harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

extern char **environ;

namespace {

int64_t now_ms(void) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleep_ms(int ms) {
    timespec ts{ms / 1000, long(ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

// This process's environment without the variables that steer the application.
std::vector<std::string> base_environment(void) {
    static const char *const dropped[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::string> vars;
    for (char **e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool drop = name.rfind("ZM_", 0) == 0;
        for (const char *d : dropped) drop = drop || name == d;
        if (!drop) vars.push_back(var);
    }
    return vars;
}

bool loopback(const std::string &ip) {
    in_addr a{};
    return inet_pton(AF_INET, ip.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

// Ends a child: SIGTERM, then SIGKILL after 5 s. Its wait status.
int child_end(pid_t pid) {
    int status = 0;
    kill(pid, SIGTERM);
    for (int waited = 0; waited < 5000; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        sleep_ms(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return status;
}

} // namespace

const char *e2e_app_executable(void) {
    return E2E_APP;
}
const char *e2e_sim_executable(void) {
    return E2E_SIM;
}
const char *e2e_secrets_path(void) {
    return E2E_SECRETS;
}

e2e_dir::e2e_dir() {
    char tmpl[] = "/tmp/zm_e2e_XXXXXX";
    if (mkdtemp(tmpl)) path = tmpl;
}

e2e_dir::~e2e_dir() {
    if (path.empty() || std::getenv("E2E_KEEP")) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string e2e_dir::file(const std::string &name) const {
    return path + "/" + name;
}

e2e_sim::~e2e_sim() {
    stop();
}

bool e2e_sim::start(const e2e_dir &dir, const std::vector<std::string> &args) {
    record_path_ = dir.file("sim_record.txt");
    const std::string err_path = dir.file("sim_err.txt");
    std::vector<std::string> argv_text{e2e_sim_executable(), "--port",     "0",
                                       "--record",           record_path_, "--quit-on-eof"};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]), close(in[1]);
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        std::vector<char *> argv;
        for (std::string &a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_stdin_ = in[1];
    from_stdout_ = out[0];
    if (pid_ < 0) return false;
    // A loaded machine can take a while to start it.
    const std::string ready = read_line(20000);
    if (ready.rfind("ready ", 0) == 0) port_ = std::atoi(ready.c_str() + 6);
    return port_ > 0;
}

void e2e_sim::send(const std::string &line) {
    const std::string text = line + "\n";
    if (to_stdin_ >= 0) (void)!write(to_stdin_, text.data(), text.size());
}

std::string e2e_sim::read_line(int ms) {
    std::string line;
    char c;
    pollfd fd{from_stdout_, POLLIN, 0};
    while (poll(&fd, 1, ms) == 1 && read(from_stdout_, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

std::vector<e2e_record_t> e2e_sim::record() const {
    std::vector<e2e_record_t> lines;
    for (const std::string &line : e2e_lines(e2e_file_text(record_path_))) {
        std::istringstream fields(line);
        e2e_record_t r{};
        if (fields >> r.ms >> r.console >> r.kind >> r.peer >> r.hex) {
            fields >> r.reason;
            lines.push_back(r);
        }
    }
    return lines;
}

int e2e_sim::stop() {
    if (pid_ <= 0) return -1;
    close(to_stdin_);
    to_stdin_ = -1;
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 5000 && !ended; waited += 10) {
        ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) sleep_ms(10);
    }
    if (!ended) status = child_end(pid_);
    close(from_stdout_);
    from_stdout_ = -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

e2e_app::~e2e_app() {
    if (pid_ > 0 && !ended_) child_end(pid_);
}

bool e2e_app::start(const e2e_dir &dir, const e2e_app_config &config) {
    // Nothing of a run may leave loopback.
    if (!loopback(config.zm_b)) error_ = "ZM_B must be a 127.x address";
    if (config.zm_p < 1 || config.zm_p > 65535) error_ = "ZM_P must be the simulator's port";
    if (config.env.count("ZM_B") || config.env.count("ZM_P")) error_ = "ZM_B and ZM_P come apart";
    if (getuid() == 0 && !std::getenv("ZM_IN_NETNS")) error_ = "as root, run in scripts/in-netns";
    if (dir.path.empty()) error_ = "no folder for the run";
    if (!error_.empty()) return false;

    log_path_ = dir.file("app_log.txt");
    out_path_ = dir.file("app_out.txt");
    err_path_ = dir.file("app_err.txt");
    std::vector<std::string> vars = base_environment();
    vars.push_back("ZM_B=" + config.zm_b);
    vars.push_back("ZM_P=" + std::to_string(config.zm_p));
    vars.push_back("ZM_L=" + log_path_);
    if (!config.video.empty()) vars.push_back("SDL_VIDEODRIVER=" + config.video);
    if (!config.script.empty()) {
        const std::string script_path = dir.file("script.txt");
        std::ofstream(script_path, std::ios::binary) << config.script;
        vars.push_back("ZM_R=" + script_path);
    }
    for (const auto &[name, value] : config.env) vars.push_back(name + "=" + value);
    std::vector<char *> envp;
    for (std::string &v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    started_ms_ = now_ms();
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null_in = open("/dev/null", O_RDONLY);
        if (out >= 0) dup2(out, STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        if (null_in >= 0) dup2(null_in, STDIN_FILENO);
        char *argv[] = {const_cast<char *>(e2e_app_executable()), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    if (pid_ < 0) error_ = "fork failed";
    return pid_ > 0;
}

bool e2e_app::running() {
    if (pid_ <= 0 || ended_) return false;
    if (waitpid(pid_, &status_, WNOHANG) != pid_) return true;
    ended_ = true;
    ended_ms_ = now_ms();
    return false;
}

// The limits are read on the clock: on a loaded machine each sleep lasts longer than asked.
bool e2e_app::wait(int ms) {
    const int64_t until = now_ms() + ms;
    while (running()) {
        if (now_ms() >= until) return false;
        sleep_ms(10);
    }
    return ended_;
}

bool e2e_app::wait_file(const std::string &path, const std::string &text, int ms) {
    const int64_t until = now_ms() + ms;
    for (;;) {
        if (e2e_file_text(path).find(text) != std::string::npos) return true;
        if (!running() || now_ms() >= until) return false;
        sleep_ms(20);
    }
}

bool e2e_app::wait_log(const std::string &text, int ms) {
    return wait_file(log_path_, text, ms);
}

bool e2e_app::wait_out(const std::string &text, int ms) {
    return wait_file(out_path_, text, ms);
}

void e2e_app::terminate() {
    if (!running()) return;
    status_ = child_end(pid_);
    ended_ = true;
    ended_ms_ = now_ms();
}

e2e_app_result e2e_app::result() const {
    e2e_app_result r;
    if (pid_ > 0 && ended_) {
        r.exit_code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        r.elapsed_ms = long(ended_ms_ - started_ms_);
    }
    r.log = log();
    r.out = out();
    r.err = e2e_file_text(err_path_);
    return r;
}

std::string e2e_app::log() const {
    return e2e_file_text(log_path_);
}

std::string e2e_app::out() const {
    return e2e_file_text(out_path_);
}

e2e_app_result e2e_app_run(const e2e_dir &dir, const e2e_app_config &config) {
    e2e_app app;
    if (!app.start(dir, config)) {
        e2e_app_result r;
        r.err = app.error();
        return r;
    }
    const bool ended = app.wait(config.time_limit_ms);
    if (!ended) app.terminate();
    e2e_app_result r = app.result();
    r.timed_out = !ended;
    return r;
}

e2e_xvfb::~e2e_xvfb() {
    if (pid_ > 0) child_end(pid_);
}

bool e2e_xvfb::start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               screen.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

bool e2e_bmp_read(const std::string &path, e2e_bmp *out) {
    const std::string bytes = e2e_file_text(path);
    auto u16 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint8_t(bytes[at + 1]) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    constexpr size_t HEADER = 66;
    if (bytes.size() < HEADER || bytes.compare(0, 2, "BM") != 0) return false;
    const int w = int32_t(u32(18)), h = -int32_t(u32(22));
    if (u32(10) != HEADER || u16(28) != 16 || u32(30) != 3 || w <= 0 || h <= 0) return false;
    const size_t row = (size_t(w) * 2 + 3) & ~size_t(3);
    if (bytes.size() < HEADER + row * size_t(h)) return false;
    out->w = w;
    out->h = h;
    out->file_size = u32(2);
    out->px.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->px[size_t(y) * size_t(w) + size_t(x)] = uint16_t(u16(HEADER + row * y + 2 * x));
    return true;
}

std::string e2e_file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool e2e_file_exists(const std::string &path) {
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> e2e_lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
