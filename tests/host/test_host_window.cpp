#include "host/host_log.h"
#include "host/host_window.h"
#include "host_window_env.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::string last_line(const std::string &text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

using pointer_log = std::vector<lv_record_t>;

// An object over the whole screen that records where its pointer events came.
lv_obj_t *recorder(pointer_log *log) {
    return lv_recorder(log,
                       {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_CLICKED});
}

bool seen(const pointer_log &log, lv_event_code_t code, lv_coord_t x, lv_coord_t y) {
    for (const lv_record_t &r : log)
        if (r.code == code && r.x == x && r.y == y) return true;
    return false;
}

int count(const pointer_log &log, lv_event_code_t code) {
    int n = 0;
    for (const lv_record_t &r : log) n += r.code == code;
    return n;
}

// An opaque red (0xF800) object on the screen.
void red_box(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *obj = lv_obj_create(lv_scr_act());
    lv_obj_set_pos(obj, x, y);
    lv_obj_set_size(obj, w, h);
    lv_obj_set_style_bg_color(obj, lv_color_hex(0xFF0000), 0);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, 0);
}

class HostWindow : public HostWindowTest {
protected:
    std::string log_path = temp_path("window.log");
    void SetUp() override {
        HostWindowTest::SetUp();
        ASSERT_EQ(host_log_open(log_path.c_str()), 0);
    }
    void TearDown() override {
        host_log_close();
        unlink(log_path.c_str());
        HostWindowTest::TearDown();
    }
    // The window's client area becomes w x h; the canvas follows after the debounce.
    void resize_window(int w, int h) {
        SDL_SetWindowSize(host_sdl_window, w, h);
        pump();
    }
};

} // namespace

TEST_F(HostWindow, FlushedRowsLandInTheCanvas) {
    red_box(100, 900, 20, 100);
    lv_refr_now(nullptr);
    EXPECT_EQ(host_framebuffer[900 * HOST_CANVAS_W + 100], 0xF800);
    EXPECT_EQ(host_framebuffer[999 * HOST_CANVAS_W + 119], 0xF800);
    EXPECT_NE(host_framebuffer[999 * HOST_CANVAS_W + 120], 0xF800);
}

TEST_F(HostWindow, CanvasFollowsTheWindowAfterTheDebounce) {
    struct resize_case {
        int client_w, client_h;
        int w, h;
        const char *line;
    } cases[] = {
        {800, 1200, 900, 1350, "lona 900x1350 (janela 800x1200)"},
        {1000, 500, 1600, 800, "lona 1600x800 (janela 1000x500)"},
        {100, 1000, 900, 4096, "lona 900x4096 (janela 100x1000)"},
        {1280, 40, 1600, 240, "lona 1600x240 (janela 1280x40)"},
    };
    for (const resize_case &c : cases) {
        resize_window(c.client_w, c.client_h);
        host_clock_fake_advance(HOST_RESIZE_DEBOUNCE_MS - 1);
        host_resize_step(host_tick_ms());
        EXPECT_NE(host_canvas_w * 10000 + host_canvas_h, c.w * 10000 + c.h) << "before 150 ms";
        host_clock_fake_advance(1);
        host_resize_step(host_tick_ms());
        EXPECT_EQ(host_canvas_w, c.w);
        EXPECT_EQ(host_canvas_h, c.h);
        EXPECT_EQ(lv_disp_get_hor_res(nullptr), c.w);
        EXPECT_EQ(lv_disp_get_ver_res(nullptr), c.h);
        EXPECT_EQ(last_line(file_text(log_path)), c.line);
    }
    // LVGL draws into the new canvas to its last pixel.
    red_box(1590, 230, 10, 10);
    lv_refr_now(nullptr);
    EXPECT_EQ(host_framebuffer[239 * 1600 + 1599], 0xF800);
}

TEST_F(HostWindow, DebounceHoldsAcrossTheClockWrap) {
    host_clock_fake_set(0xFFFFFFF0u);
    resize_window(800, 1200);
    host_clock_fake_advance(HOST_RESIZE_DEBOUNCE_MS - 1);
    host_resize_step(host_tick_ms());
    EXPECT_EQ(host_canvas_w, HOST_CANVAS_W);
    host_clock_fake_advance(1);
    host_resize_step(host_tick_ms());
    EXPECT_EQ(host_canvas_w, 900);
}

TEST_F(HostWindow, FixedCanvasStaysWhateverTheWindow) {
    ASSERT_EQ(host_display_resize(1280, 720), 0);
    host_canvas_fixed = 1;
    resize_window(800, 1200);
    host_clock_fake_advance(1000);
    host_resize_step(host_tick_ms());
    EXPECT_EQ(host_canvas_w, 1280);
    EXPECT_EQ(host_canvas_h, 720);
    EXPECT_EQ(file_text(log_path), "");
}

TEST_F(HostWindow, QuickTapBetweenTwoReadsIsAFullClick) {
    pointer_log log;
    recorder(&log);
    lv_headless_run(100);
    click(640, 400);
    lv_headless_run(100);
    EXPECT_TRUE(seen(log, LV_EVENT_PRESSED, 800, 500));
    EXPECT_TRUE(seen(log, LV_EVENT_RELEASED, 800, 500));
    EXPECT_EQ(count(log, LV_EVENT_CLICKED), 1);
}

TEST_F(HostWindow, QuickSwipeBetweenTwoReadsIsPressMoveRelease) {
    pointer_log log;
    recorder(&log);
    lv_headless_run(100);
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100);
    SDL_Event move{};
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 120;
    push(move);
    mouse_button(SDL_MOUSEBUTTONUP, 400, 120);
    pump();
    lv_headless_run(200);
    EXPECT_TRUE(seen(log, LV_EVENT_PRESSED, 125, 125));
    EXPECT_TRUE(seen(log, LV_EVENT_PRESSING, 500, 150));
    EXPECT_TRUE(seen(log, LV_EVENT_RELEASED, 500, 150));
}

TEST_F(HostWindow, TouchDrivesThePointerInPlaceOfItsMouseEvents) {
    struct touch_case {
        int touch_on;
        bool mouse_from_touch_counts;
        bool finger_counts;
    } cases[] = {{1, false, true}, {0, true, false}};
    for (const touch_case &c : cases) {
        host_touch_on = c.touch_on;
        host_pointer_pressed = 0;
        mouse_button(SDL_MOUSEBUTTONDOWN, 640, 400, SDL_TOUCH_MOUSEID);
        pump();
        EXPECT_EQ(host_pointer_pressed == 1, c.mouse_from_touch_counts) << c.touch_on;
        mouse_button(SDL_MOUSEBUTTONUP, 640, 400, SDL_TOUCH_MOUSEID);
        pump();

        SDL_Event finger{};
        finger.tfinger.type = SDL_FINGERDOWN;
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = 0.25f;
        finger.tfinger.y = 0.5f;
        push(finger);
        pump();
        EXPECT_EQ(host_pointer_pressed == 1, c.finger_counts) << c.touch_on;
        if (c.finger_counts) {
            EXPECT_EQ(host_pointer_x, 400);
            EXPECT_EQ(host_pointer_y, 500);
        }
        // A second finger does not move the pointer; the first one's release ends the press.
        finger.tfinger.fingerId = 8;
        finger.tfinger.x = 0.9f;
        push(finger);
        finger.tfinger.type = SDL_FINGERUP;
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = 0.25f;
        push(finger);
        pump();
        EXPECT_EQ(host_pointer_pressed, 0);
        if (c.finger_counts) {
            EXPECT_EQ(host_pointer_x, 400);
        }
    }
    host_touch_on = 0;
}

TEST_F(HostWindow, FullScreenTogglesBackToTheEarlierSize) {
    SDL_SetWindowSize(host_sdl_window, 1000, 700);
    host_fullscreen_toggle();
    EXPECT_TRUE(SDL_GetWindowFlags(host_sdl_window) & SDL_WINDOW_FULLSCREEN);
    host_fullscreen_toggle();
    EXPECT_FALSE(SDL_GetWindowFlags(host_sdl_window) & SDL_WINDOW_FULLSCREEN);
    int w, h;
    host_window_client_size(&w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 700);
}

TEST_F(HostWindow, HeadlessWindowCountsAsVisible) {
    EXPECT_EQ(host_window_visible(), 1);
    host_window_close();
    EXPECT_EQ(host_window_visible(), 1);
    ASSERT_EQ(host_window_open("TQ16M", 1280, 800), 0);
}

TEST_F(HostWindow, FakeVisibilityStandsInForTheWindowUntilCleared) {
    host_window_visible_fake_set(0);
    EXPECT_EQ(host_window_visible(), 0);
    host_window_visible_fake_set(1);
    EXPECT_EQ(host_window_visible(), 1);
    host_window_visible_fake_set(0);
    host_window_visible_fake_set(-1);
    EXPECT_EQ(host_window_visible(), 1);
}
