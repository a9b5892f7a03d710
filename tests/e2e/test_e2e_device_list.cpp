// The device list of the running application against three simulated consoles, two of the model
// and one of another model type: what the list shows, and a user's clicks on a row, on Connect
// and on Demo in a real window under Xvfb, before and after the window changes size.
#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The overlay's looks in the screenshot (RGB565).
constexpr uint16_t PANEL = 0x0861, LIST = 0x0020, CHOSEN_ROW = 0x059C, PLAIN_ROW = 0x1904;
constexpr uint16_t TITLE_TEXT = 0xF7BF;
// The panel in canvas pixels, centred; the list and the buttons inside it.
constexpr int PANEL_W = 560, PANEL_H = 453;
constexpr int LIST_X = 21, LIST_Y = 104, LIST_W = 518, LIST_H = 249, LIST_PAD = 8;
constexpr int CONNECT_X = 21 + 127, DEMO_X = 285 + 127, BUTTONS_Y = 374 + 26;

constexpr char LOCAL[] = "127.0.0.1", STAGE[] = "127.0.0.2";

struct point_t {
    int x, y;
};

// The panel is centred with the remainders dropped: (520, 273) on 1600 x 1000.
point_t panel_origin(int canvas_w, int canvas_h) {
    return {(canvas_w - PANEL_W) / 2, (canvas_h - PANEL_H) / 2};
}

// A row of the list in the screenshot: its first and last line, below the panel's top.
struct band_t {
    int top, bottom;
    uint16_t color;
};

// The rows down a column near the list's right end, right of any name.
std::vector<band_t> list_rows(const e2e_bmp &shot) {
    const point_t panel = panel_origin(shot.w, shot.h);
    const int x = panel.x + LIST_X + LIST_W - LIST_PAD - 10;
    std::vector<band_t> rows;
    bool in_row = false;
    for (int y = LIST_Y + LIST_PAD; y < LIST_Y + LIST_H - LIST_PAD; y++) {
        const uint16_t c = shot.at(x, panel.y + y);
        const bool row = c == CHOSEN_ROW || c == PLAIN_ROW;
        if (row && !in_row) rows.push_back({y, y, c});
        if (row) rows.back().bottom = y;
        in_row = row;
    }
    return rows;
}

// The lines of the text that begin with prefix, in order.
std::vector<std::string> lines_from(const std::string &text, const std::string &prefix) {
    std::vector<std::string> out;
    for (const std::string &line : e2e_lines(text))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// The overlay's panel, its empty list and a selected row, each in its own colour.
bool overlay_shown(const e2e_bmp &shot) {
    const point_t panel = panel_origin(shot.w, shot.h);
    const std::vector<band_t> rows = list_rows(shot);
    return shot.at(panel.x + 10, panel.y + 200) == PANEL &&
           shot.at(panel.x + LIST_X + 40, panel.y + LIST_Y + LIST_H - 20) == LIST &&
           !rows.empty() && rows[0].color == CHOSEN_ROW;
}

bool has_line(const std::string &text, const std::string &line) {
    const std::vector<std::string> lines = e2e_lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// xdotool on the display (ended after 10 s); its first line of output.
std::string xdotool(const std::string &display, const std::vector<std::string> &args) {
    std::vector<std::string> argv{"timeout", "10", "xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> cargv;
    for (std::string &a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string display_var = "DISPLAY=" + display;
    std::vector<char *> envp{const_cast<char *>(display_var.c_str())};
    for (char **e = environ; *e; e++)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "timeout", &actions, nullptr, cargv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    return text.substr(0, text.find('\n'));
}

class DeviceListE2E : public ::testing::Test {
protected:
    e2e_dir dir;
    e2e_sim sim;

    // The README's consoles: two of the model (one with the handshake) and another model.
    void SetUp() override {
        ASSERT_TRUE(
            sim.start(dir, {"--secrets", e2e_secrets_path(), "--console",
                            "127.0.0.1,0x3a,TQ16M Local", "--console", "127.0.0.2,0x3a,TQ16M Stage",
                            "--console", "127.0.0.3,0x2b,Other model"}));
    }
    e2e_app_config config() const {
        e2e_app_config c;
        c.zm_b = LOCAL;
        c.zm_p = sim.port();
        return c;
    }
    // The overlay as a timed screenshot shows it once the consoles have answered.
    e2e_app_result overlay_shot(e2e_bmp *shot) {
        e2e_app_config c = config();
        c.env["ZM_C"] = dir.file("overlay.bmp");
        c.env["ZM_CS"] = "1";
        const e2e_app_result r = e2e_app_run(dir, c);
        EXPECT_TRUE(e2e_bmp_read(dir.file("overlay.bmp"), shot));
        return r;
    }
};

// A user at a window under Xvfb: the window, its size, and clicks at canvas points.
struct window_user {
    e2e_xvfb x;
    std::string window;
    int client_w = 1280, client_h = 800, canvas_w = 1600, canvas_h = 1000;

    bool find() {
        window = xdotool(x.display(), {"search", "--sync", "--name", "^TQ16M$"});
        return !window.empty();
    }
    void resize(int w, int h) {
        xdotool(x.display(), {"windowsize", window, std::to_string(w), std::to_string(h)});
        client_w = w;
        client_h = h;
    }
    // The canvas point through the window's stretch.
    void click(point_t canvas) {
        const int cx = canvas.x * client_w / canvas_w, cy = canvas.y * client_h / canvas_h;
        xdotool(x.display(), {"mousemove", "--window", window, std::to_string(cx),
                              std::to_string(cy), "click", "1"});
        usleep(300000);
    }
    point_t in_panel(int x_off, int y_off) const {
        const point_t p = panel_origin(canvas_w, canvas_h);
        return {p.x + x_off, p.y + y_off};
    }
};

} // namespace

TEST_F(DeviceListE2E, ListsTheTwoConsolesOfTheModelAndNotTheOther) {
    e2e_bmp shot;
    const e2e_app_result r = overlay_shot(&shot);
    EXPECT_EQ(r.exit_code, 0) << r.log;
    const std::vector<std::string> found = lines_from(r.log, "achou ");
    EXPECT_EQ(found.size(), 2u) << r.log;
    EXPECT_TRUE(has_line(r.log, "achou TQ16M Local 127.0.0.1")) << r.log;
    EXPECT_TRUE(has_line(r.log, "achou TQ16M Stage 127.0.0.2")) << r.log;
    EXPECT_TRUE(has_line(r.log, "ignorada 127.0.0.3 (maquina 0x2b, outro modelo)")) << r.log;
    EXPECT_FALSE(has_line(r.log, "conectando em 127.0.0.1")) << "nothing is chosen unasked";

    ASSERT_EQ(shot.w, 1600);
    ASSERT_EQ(shot.h, 1000);
    EXPECT_TRUE(overlay_shown(shot));
    const point_t panel = panel_origin(shot.w, shot.h);
    // Two rows, the first found selected, and the empty list below them.
    const std::vector<band_t> rows = list_rows(shot);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].color, CHOSEN_ROW);
    EXPECT_EQ(rows[1].color, PLAIN_ROW);
    EXPECT_EQ(rows[1].top - rows[0].bottom - 1, 6) << "the gap between rows";
    EXPECT_EQ(rows[0].bottom - rows[0].top, rows[1].bottom - rows[1].top);
    int title_px = 0;
    for (int y = 42; y < 42 + 30; y++)
        for (int x = 30; x < 30 + 200; x++)
            title_px += shot.at(panel.x + x, panel.y + y) == TITLE_TEXT;
    EXPECT_GT(title_px, 50) << "the title's text";
    // The canvas around the panel is dimmed, well darker than the panel's light text.
    EXPECT_LT(shot.at(5, 5) >> 11, 10);
}

TEST_F(DeviceListE2E, ClickedRowAndConnectReachTheConsole) {
    e2e_bmp shot;
    overlay_shot(&shot);
    const std::vector<band_t> rows = list_rows(shot);
    ASSERT_EQ(rows.size(), 2u) << "the rows' places come from the list as drawn";

    struct click_case {
        const char *address;
        int window_w, window_h; // 0: the window as it opens
        bool handshake;
    } cases[] = {
        {STAGE, 0, 0, true},
        {LOCAL, 0, 0, false},
        // Taller than wide: the canvas becomes 900 x 1350 and the panel is centred on it.
        {STAGE, 800, 1200, true},
    };
    for (const click_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.address << " window " << c.window_w);
        window_user user;
        ASSERT_TRUE(user.x.start());
        e2e_app_config cfg = config();
        cfg.video = "x11";
        cfg.env["DISPLAY"] = user.x.display();
        e2e_app app;
        ASSERT_TRUE(app.start(dir, cfg)) << app.error();
        ASSERT_TRUE(user.find()) << "no window titled with the model's name";
        ASSERT_TRUE(app.wait_log("achou TQ16M Stage", 20000) &&
                    app.wait_log("achou TQ16M Local", 20000))
            << app.log();
        if (c.window_w) {
            user.resize(c.window_w, c.window_h);
            ASSERT_TRUE(app.wait_log("lona 900x1350 (janela 800x1200)", 20000)) << app.log();
            user.canvas_w = 900;
            user.canvas_h = 1350;
        }
        // The rows stand in the order the consoles answered in this run.
        const std::vector<std::string> found = lines_from(app.log(), "achou ");
        ASSERT_EQ(found.size(), 2u);
        const int row = found[0].ends_with(std::string(" ") + c.address) ? 0 : 1;
        user.click(user.in_panel(LIST_X + LIST_W / 2, (rows[row].top + rows[row].bottom) / 2));
        user.click(user.in_panel(CONNECT_X, BUTTONS_Y));
        EXPECT_TRUE(app.wait_out("read finished!\n", 30000)) << app.log();
        app.terminate();
        const e2e_app_result r = app.result();
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_TRUE(has_line(r.log, std::string("conectando em ") + c.address)) << r.log;
        EXPECT_EQ(lines_from(r.log, "conectando em ").size(), 1u) << r.log;
        EXPECT_EQ(has_line(r.log, "@k1"), c.handshake) << r.log;
    }
}

TEST_F(DeviceListE2E, ClickOnDemoEntersDemonstrationModeAndTheOverlayGoes) {
    window_user user;
    ASSERT_TRUE(user.x.start());
    e2e_app_config cfg = config();
    cfg.video = "x11";
    cfg.env["DISPLAY"] = user.x.display();
    // The script runs once demonstration mode has begun: a screenshot, then the end.
    const std::string after = dir.file("after_demo.bmp");
    cfg.script = "e 300\nc " + after + "\n";
    e2e_app app;
    ASSERT_TRUE(app.start(dir, cfg)) << app.error();
    ASSERT_TRUE(user.find());
    ASSERT_TRUE(app.wait_log("achou TQ16M Stage", 20000)) << app.log();
    user.click(user.in_panel(DEMO_X, BUTTONS_Y));
    EXPECT_TRUE(app.wait(20000)) << "the script's end ends the program: " << app.log();
    const e2e_app_result r = app.result();
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(has_line(r.log, "demo")) << r.log;
    EXPECT_TRUE(lines_from(r.log, "conectando").empty()) << r.log;
    e2e_bmp shot;
    ASSERT_TRUE(e2e_bmp_read(after, &shot));
    EXPECT_FALSE(overlay_shown(shot));
}
