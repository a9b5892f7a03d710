// The automation script on the window of SDL's dummy video and the fake clock: gestures and
// their timing, mouse events posted at client points, the text-entry commands, screenshots,
// the end of the script and the lines it ignores.
#include "host/host_log.h"
#include "host/host_receive.h"
#include "host/host_script.h"
#include "link/link_state.h"
#include "temp_files.h"
#include "text_entry_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A mouse event waiting on SDL's queue, with the ms of the script's step that posted it.
struct posted_t {
    uint32_t t;
    Uint32 type;
    int x, y;
    bool held; // the left button
    bool operator==(const posted_t &) const = default;
};

std::vector<posted_t> posted_peek(uint32_t t) {
    SDL_Event events[16];
    const int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
    std::vector<posted_t> out;
    for (int i = 0; i < n; ++i) {
        const SDL_Event &e = events[i];
        if (e.type == SDL_MOUSEMOTION)
            out.push_back(
                {t, e.type, e.motion.x, e.motion.y, (e.motion.state & SDL_BUTTON_LMASK) != 0});
        else
            out.push_back({t, e.type, e.button.x, e.button.y, e.button.state == SDL_PRESSED});
    }
    return out;
}

// The pointer as the script left it after a step.
struct pointer_t {
    uint32_t t;
    int x, y, pressed;
    bool operator==(const pointer_t &) const = default;
};

// A gesture's line is read on one pass, and the gesture starts on the next.
constexpr uint32_t PASS_MS = 5;

class Script : public TextEntryTest {
protected:
    std::string log_path = temp_path("script.log");
    std::string script_path = temp_path("script.txt");
    std::string shot = temp_path("script_shot.bmp");
    uint32_t t0 = 0;

    void SetUp() override {
        TextEntryTest::SetUp();
        ASSERT_EQ(host_log_open(log_path.c_str()), 0);
        host_canvas_fixed = 1;
        link_state = LINK_STATE_DEMO;
        link_rx_count = 0;
    }
    void TearDown() override {
        host_script_close();
        host_log_close();
        link_state = LINK_STATE_DISCOVERING;
        for (const std::string &p : {log_path, script_path, shot}) unlink(p.c_str());
        TextEntryTest::TearDown();
    }

    void script(const std::string &text) {
        file_put(script_path, text);
        t0 = host_tick_ms();
        ASSERT_EQ(host_script_open(script_path.c_str(), t0), 0);
    }
    // One pass as the main loop runs it for the script: the queued events, LVGL's timers, the
    // step, then 5 ms. True when the script has ended.
    bool pass() {
        pump();
        lv_headless_run(5);
        const bool ended = host_script_step(host_tick_ms());
        host_clock_fake_advance(5);
        return ended;
    }
    // Passes until the script ends; the ms it took from its first step, -1 beyond max_ms.
    int run_to_end(int max_ms = 5000) {
        for (int t = 0; t <= max_ms; t += 5)
            if (pass()) return t;
        return -1;
    }
    // The ms of the step just run.
    uint32_t step_ms() const { return host_tick_ms() - 5 - t0; }
    // Passes until the script ends (its ms in *ended): the pointer after every step that moved,
    // pressed or released it.
    std::vector<pointer_t> pointer_steps(int *ended) {
        std::vector<pointer_t> got;
        for (int i = 0; i < 1000 && *ended < 0; ++i) {
            if (pass()) *ended = int(step_ms());
            const pointer_t p{step_ms(), host_pointer_x, host_pointer_y, host_pointer_pressed};
            const pointer_t &b = got.empty() ? p : got.back();
            if (got.empty() || b.x != p.x || b.y != p.y || b.pressed != p.pressed) got.push_back(p);
        }
        return got;
    }
    void window(int w, int h) {
        SDL_SetWindowSize(host_sdl_window, w, h);
        pump();
    }
    std::string log() const { return file_text(log_path); }
};

} // namespace

TEST_F(Script, TapAndClickHitTheSameCanvasPointWhateverTheWindow) {
    const int windows[][2] = {{1280, 800}, {800, 500}, {2000, 1250}, {800, 1200}, {1000, 1000}};
    for (const char *line : {"t 800 500", "q 800 500"}) {
        for (const auto &w : windows) {
            SCOPED_TRACE(std::string(line) + " in " + std::to_string(w[0]) + "x" +
                         std::to_string(w[1]));
            window(w[0], w[1]);
            std::vector<lv_record_t> got;
            lv_obj_t *obj =
                lv_recorder(&got, {LV_EVENT_PRESSED, LV_EVENT_RELEASED, LV_EVENT_CLICKED});
            script(std::string(line) + "\n");
            ASSERT_GE(run_to_end(), 0);
            lv_headless_run(100);
            const std::vector<lv_record_t> want{{LV_EVENT_PRESSED, 800, 500},
                                                {LV_EVENT_RELEASED, 800, 500},
                                                {LV_EVENT_CLICKED, 800, 500}};
            EXPECT_EQ(got, want);
            lv_obj_del(obj);
        }
    }
}

TEST_F(Script, ClickIsPostedAtTheClientPointOfTheCanvasPoint) {
    struct click_case {
        int client_w, client_h;
        int x, y; // client point of canvas 800, 500
    } cases[] = {
        {800, 500, 400, 250}, {1280, 800, 640, 400}, {1600, 1000, 800, 500}, {800, 1200, 400, 600}};
    for (const click_case &c : cases) {
        window(c.client_w, c.client_h);
        script("q 800 500\n");
        pass();
        const std::vector<posted_t> want{{0, SDL_MOUSEMOTION, c.x, c.y, false},
                                         {0, SDL_MOUSEBUTTONDOWN, c.x, c.y, true},
                                         {0, SDL_MOUSEBUTTONUP, c.x, c.y, false}};
        EXPECT_EQ(posted_peek(step_ms()), want) << c.client_w << "x" << c.client_h;
        EXPECT_EQ(host_script.due, t0 + HOST_SCRIPT_AFTER_MS);
        pump();
    }
}

TEST_F(Script, FlickPostsPressFiveMovesAndReleaseAtOnce) {
    window(800, 500);
    script("f 100 100 600 350\n");
    pass();
    const std::vector<posted_t> want{
        {0, SDL_MOUSEBUTTONDOWN, 50, 50, true}, {0, SDL_MOUSEMOTION, 100, 75, true},
        {0, SDL_MOUSEMOTION, 150, 100, true},   {0, SDL_MOUSEMOTION, 200, 125, true},
        {0, SDL_MOUSEMOTION, 250, 150, true},   {0, SDL_MOUSEMOTION, 300, 175, true},
        {0, SDL_MOUSEBUTTONUP, 300, 175, false}};
    EXPECT_EQ(posted_peek(step_ms()), want);
    EXPECT_EQ(host_script.due, t0 + HOST_SCRIPT_AFTER_MS);
}

TEST_F(Script, TapPressesFor80MsThenRestsFor20) {
    script("t 300 400\n");
    int ended = -1;
    const std::vector<pointer_t> got = pointer_steps(&ended);
    const std::vector<pointer_t> want{
        {0, 0, 0, 0}, {PASS_MS, 300, 400, 1}, {PASS_MS + 80, 300, 400, 0}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(ended, int(PASS_MS) + 100);
}

TEST_F(Script, AnimatedDragRestsAtItsEndsAndStepsBetween) {
    script("a 100 200 500 600\n");
    int ended = -1;
    const std::vector<pointer_t> got = pointer_steps(&ended);
    std::vector<pointer_t> want{{0, 0, 0, 0}, {PASS_MS, 100, 200, 1}};
    for (int s = 1; s <= 20; ++s)
        want.push_back({PASS_MS + 260 + 40 * s, 100 + 20 * s, 200 + 20 * s, 1});
    want.push_back({PASS_MS + 1360, 500, 600, 0});
    EXPECT_EQ(got, want);
    EXPECT_EQ(ended, int(PASS_MS) + 1380);
}

TEST_F(Script, DragThroughEventsPostsItsStepsAtClientPoints) {
    window(800, 500);
    script("r 100 200 500 600\n");
    std::vector<posted_t> got;
    int ended = -1;
    for (int i = 0; i < 400 && ended < 0; ++i) {
        if (pass()) ended = int(step_ms());
        for (const posted_t &p : posted_peek(step_ms())) got.push_back(p);
    }
    std::vector<posted_t> want{{PASS_MS, SDL_MOUSEBUTTONDOWN, 50, 100, true}};
    for (int s = 1; s <= 20; ++s)
        want.push_back({PASS_MS + 260 + 40 * s, SDL_MOUSEMOTION, 50 + 10 * s, 100 + 10 * s, true});
    want.push_back({PASS_MS + 1360, SDL_MOUSEBUTTONUP, 250, 300, false});
    EXPECT_EQ(got, want);
    EXPECT_EQ(ended, int(PASS_MS) + 1380);
    // The events took the window's path to the pointer.
    EXPECT_EQ(host_pointer_pressed, 0);
    EXPECT_EQ(host_pointer_x, 500);
    EXPECT_EQ(host_pointer_y, 600);
}

TEST_F(Script, FieldCommandsTypeInspectCommitAndCancel) {
    done_record done;
    open(&done, "abc");
    script("s\nk ção\ns\nn\n");
    ASSERT_GE(run_to_end(), 0);
    EXPECT_EQ(log(), "roteiro: campo 'abc' selecao 0..3\n"
                     "roteiro: campo 'ção' selecao 3..3\n"
                     "roteiro: fim\nroteiro concluido; datagramas da mesa: 0\n");
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.text, "ção");

    done_record cancelled;
    open(&cancelled, "abc");
    script("x\n");
    ASSERT_GE(run_to_end(), 0);
    EXPECT_EQ(cancelled.calls, 1);
    EXPECT_FALSE(cancelled.given);
}

TEST_F(Script, PasswordTextNeverReachesTheLog) {
    done_record done;
    open(&done, "", 0, 1);
    script("k geheim\ns\nn\n");
    ASSERT_GE(run_to_end(), 0);
    EXPECT_EQ(done.text, "geheim");
    const std::string text = log();
    EXPECT_NE(text.find("roteiro: campo '' selecao 6..6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("geheim"), std::string::npos) << text;
}

TEST_F(Script, FieldCommandsDoNothingWithoutAnOpenEntry) {
    done_record done;
    open(&done, "abc");
    host_text_entry_commit();
    script("s\nk abc\nn\nx\n");
    ASSERT_GE(run_to_end(), 0);
    EXPECT_EQ(log(), "roteiro: fim\nroteiro concluido; datagramas da mesa: 0\n");
    EXPECT_EQ(done.calls, 1) << "only the commit";
}

TEST_F(Script, ScreenshotRefreshesFirstAndTakesTheRestOfTheLineAsItsPath) {
    lv_obj_t *box = lv_obj_create(lv_scr_act());
    lv_obj_set_pos(box, 10, 20);
    lv_obj_set_size(box, 30, 30);
    lv_obj_set_style_bg_color(box, lv_color_hex(0xFF0000), 0);
    lv_obj_set_style_bg_opa(box, LV_OPA_COVER, 0);
    const std::string spaced = shot + " x";
    // CR LF line ends, and a last line without one.
    script("c " + spaced + "\r\nc " + shot);
    link_rx_count = 7;
    // The box is not drawn yet: the screenshot's own refresh draws it.
    ASSERT_EQ(host_script_step(host_tick_ms()), 0);
    const std::string bytes = file_text(spaced);
    ASSERT_EQ(bytes.size(), 66u + 1600 * 1000 * 2);
    const size_t at = 66 + (25 * 1600 + 15) * 2;
    EXPECT_EQ(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8, 0xF800);
    ASSERT_GE(run_to_end(), 0);
    EXPECT_EQ(log(), "roteiro: captura " + spaced + "\nroteiro: captura " + shot +
                         "\nroteiro: fim\nroteiro concluido; datagramas da mesa: 7\n");
    EXPECT_EQ(host_script.file, nullptr);
    EXPECT_EQ(host_script_step(host_tick_ms()), 0) << "ended once";
    unlink(spaced.c_str());
}

TEST_F(Script, RunsOnlyWhileConnectedOrInDemonstration) {
    script("c " + shot + "\n");
    for (int state : {LINK_STATE_DISCOVERING, LINK_STATE_HANDSHAKE, LINK_STATE_KEY_WAIT}) {
        link_state = state;
        for (int i = 0; i < 10; ++i) pass();
        EXPECT_EQ(file_text(shot), "") << state;
    }
    link_state = LINK_STATE_CONNECTED;
    pass();
    EXPECT_EQ(log(), "roteiro: captura " + shot + "\n");
}

TEST_F(Script, MalformedLinesAreIgnoredAndTheNextLineFollows) {
    const char *lines[] = {
        "",      "   ",   "e",       "e abc",   "e 5x",    "e 99999999999", "e 1 2",
        "E 5",   "ee 5",  "t 5",     "t 1 2 3", "f 1 2 3", "r 1 2",         "a 1 2 3 x",
        "q a b", "j 800", "cat.bmp", "c",       "c   ",    "s x",           "n 1",
        "x 1",   "k",     "kabc",    "zz",
    };
    done_record done;
    open(&done, "abc");
    for (const char *line : lines) {
        SCOPED_TRACE(std::string("'") + line + "'");
        script(std::string(line) + "\ne 1000\n");
        pass();
        EXPECT_EQ(host_script.mode, HOST_SCRIPT_IDLE);
        EXPECT_EQ(host_pointer_pressed, 0);
        EXPECT_TRUE(posted_peek(0).empty());
        pass();
        EXPECT_EQ(host_script.due, t0 + 5 + 1000) << "the next line ran on the next pass";
    }
    EXPECT_EQ(log(), "");
    EXPECT_EQ(host_edit.text, "abc");
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(file_text("at.bmp"), "") << "no screenshot beside the test";
    int w, h;
    host_window_client_size(&w, &h);
    EXPECT_EQ(w, 1280);
}

TEST_F(Script, LongLineIsCutAndItsTailSkipped) {
    const std::string path_line = "c " + shot;
    const std::string long_line = "e 1" + std::string(HOST_SCRIPT_LINE_MAX - 3, ' ') + path_line;
    script(long_line + "\ne 1000\n");
    pass();
    EXPECT_EQ(host_script.due, t0 + 1) << "the line's first 600 bytes";
    pass();
    EXPECT_EQ(host_script.due, t0 + 5 + 1000) << "then the next line";
    EXPECT_EQ(file_text(shot), "");
    // A screenshot path the line cannot hold is no path.
    script("c " + std::string(HOST_SCRIPT_PATH_MAX + 1, 'p') + "\n");
    pass();
    EXPECT_EQ(log(), "");
}
