// The application executable against the simulator on loopback: headless on SDL's dummy and
// offscreen video, and with a real window under Xvfb.
#include "app_process.h"
#include "e2e_harness.h"
#include "link/sim_process.h"
#include "temp_files.h"
#include "x11_window.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using env_t = std::map<std::string, std::optional<std::string>>;

// Waits up to ms for the file to hold text.
bool file_holds(const std::string &path, const std::string &text, int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
        if (file_text(path).find(text) != std::string::npos) return true;
        usleep(20000);
    }
    return false;
}

// The first line that xdotool prints, empty when it fails.
std::string xdotool(const std::string &display, const std::string &args) {
    std::string cmd = "DISPLAY=" + display + " timeout 10 xdotool " + args + " 2>/dev/null";
    FILE *out = popen(cmd.c_str(), "r");
    if (!out) return {};
    char line[64] = {};
    if (!std::fgets(line, sizeof line, out)) line[0] = 0;
    pclose(out);
    std::string s = line;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

class HostAppE2E : public ::testing::Test {
protected:
    sim_process sim;
    int port = 0;
    std::string log_path = temp_path("app_e2e.log");

    void SetUp() override {
        port = sim.start(SIM_EXECUTABLE,
                         {"--port", "0", "--console", "127.0.0.2,0x3a,TQ16M", "--no-handshake"});
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        sim.stop();
        unlink(log_path.c_str());
    }
    // The simulator as the only console, the log, and nothing automatic unless asked.
    env_t env(const env_t &extra) const {
        env_t e{{"ZM_B", "127.0.0.2"},    {"ZM_P", std::to_string(port)},
                {"ZM_L", log_path},       {"ZM_LT", std::nullopt},
                {"ZM_A", std::nullopt},   {"ZM_C", std::nullopt},
                {"ZM_R", std::nullopt},   {"ZM_W", std::nullopt},
                {"ZM_F", std::nullopt},   {"SDL_VIDEODRIVER", std::nullopt},
                {"DISPLAY", std::nullopt}};
        for (const auto &[name, value] : extra) e[name] = value;
        return e;
    }
};

} // namespace

TEST_F(HostAppE2E, HeadlessRunLoopsUntilTerminated) {
    for (const char *driver : {"dummy", "offscreen"}) {
        app_process app;
        ASSERT_TRUE(app.start(APP_EXECUTABLE, env({{"SDL_VIDEODRIVER", driver}})));
        ASSERT_TRUE(file_holds(log_path, "toque: janela", 20000)) << driver;
        // The probe at start reaches the simulator, and its reply comes through the loop.
        EXPECT_TRUE(file_holds(log_path, "achou TQ16M 127.0.0.2\n", 20000)) << driver;
        usleep(1000000);
        EXPECT_TRUE(app.running()) << driver;
        app.signal(SIGTERM);
        EXPECT_EQ(app.wait_exit(15000), 0) << driver;
        const std::string log = file_text(log_path);
        int entries = 0;
        EXPECT_EQ(std::sscanf(log.c_str(), "embutidos: %d arquivos\n", &entries), 1) << log;
        EXPECT_GT(entries, 0) << log;
        EXPECT_NE(log.find("toque: janela sem registro (mouse promovido)\n"), std::string::npos)
            << log;
    }
}

TEST_F(HostAppE2E, BadSettingsLeaveItRunning) {
    struct bad_case {
        const char *what;
        env_t extra;
    } cases[] = {
        {"canvas size of another form", {{"ZM_W", "large"}}},
        {"canvas size too small", {{"ZM_W", "300x200"}}},
        {"canvas size too large", {{"ZM_W", "5000x1000"}}},
        {"log in a folder that does not exist", {{"ZM_L", "/nonexistent-dir/zm.log"}}},
    };
    for (const bad_case &c : cases) {
        env_t extra = c.extra;
        extra["SDL_VIDEODRIVER"] = "dummy";
        app_process app;
        ASSERT_TRUE(app.start(APP_EXECUTABLE, env(extra)));
        // Running once its first page is up, and a while after.
        EXPECT_TRUE(c.extra.count("ZM_L") || file_holds(log_path, "toque: janela", 20000))
            << c.what;
        usleep(1000000);
        EXPECT_TRUE(app.running()) << c.what;
        app.signal(SIGTERM);
        EXPECT_EQ(app.wait_exit(15000), 0) << c.what;
    }
}

TEST_F(HostAppE2E, WindowUnderXvfbFollowsItsSizeAndClosesWithZero) {
    struct window_case {
        const char *canvas; // ZM_W
        const char *line;   // after a resize to 800 x 1200; null: none
    } cases[] = {
        {nullptr, "lona 900x1350 (janela 800x1200)"},
        {"5000x1000", "lona 900x1350 (janela 800x1200)"},
        {"1280x720", nullptr},
    };
    for (const window_case &c : cases) {
        e2e_xvfb x;
        ASSERT_TRUE(x.start());
        app_process app;
        env_t extra{{"DISPLAY", x.display()}};
        if (c.canvas) extra["ZM_W"] = c.canvas;
        ASSERT_TRUE(app.start(APP_EXECUTABLE, env(extra)));
        const std::string window = xdotool(x.display(), "search --sync --name '^TQ16M$'");
        ASSERT_FALSE(window.empty()) << "no window titled with the model's name";
        ASSERT_TRUE(file_holds(log_path, "toque: janela", 20000));
        xdotool(x.display(), "windowsize " + window + " 800 1200");
        if (c.line) {
            EXPECT_TRUE(file_holds(log_path, c.line, 20000)) << file_text(log_path);
        } else {
            usleep(1000000);
            EXPECT_EQ(file_text(log_path).find("lona"), std::string::npos) << c.canvas;
        }
        EXPECT_TRUE(app.running());
        ASSERT_TRUE(x11_window_close(x.display(), std::stoul(window)));
        EXPECT_EQ(app.wait_exit(15000), 0) << (c.canvas ? c.canvas : "default canvas");
    }
}
