// Fixture of the tests that need the window: SDL's dummy video with the main window of
// 1280 x 800, the canvas and LVGL's display and pointer over it, and the fake clock. Events go
// through SDL's queue and the main loop's event step, as in the program.
#pragma once

#include "host/host_canvas.h"
#include "host/host_clock.h"
#include "host/host_display.h"
#include "host/host_loop.h"
#include "host/host_pointer.h"
#include "host/host_window_sdl.h"
#include "lv_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

// One LVGL event on an object, with the pointer's point at that moment.
struct lv_record_t {
    lv_event_code_t code;
    lv_coord_t x, y;
    bool operator==(const lv_record_t &) const = default;
};

inline void lv_record_cb(lv_event_t *e) {
    auto *out = static_cast<std::vector<lv_record_t> *>(lv_event_get_user_data(e));
    lv_point_t p{};
    if (lv_indev_t *indev = lv_indev_get_act()) lv_indev_get_point(indev, &p);
    out->push_back({lv_event_get_code(e), p.x, p.y});
}

// An object over the whole screen that records the events of the codes given.
inline lv_obj_t *lv_recorder(std::vector<lv_record_t> *out,
                             std::initializer_list<lv_event_code_t> codes) {
    lv_obj_t *obj = lv_obj_create(lv_scr_act());
    lv_obj_set_size(obj, LV_PCT(100), LV_PCT(100));
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    for (lv_event_code_t code : codes) lv_obj_add_event_cb(obj, lv_record_cb, code, out);
    // A size change alone does not wake the subset's paused refresh timer.
    lv_obj_update_layout(obj);
    return obj;
}

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host_clock_fake_set(1000);
        ASSERT_EQ(host_window_open("TQ16M", 1280, 800), 0);
        host_canvas_fixed = 0;
        ASSERT_EQ(host_display_alloc(HOST_CANVAS_W, HOST_CANVAS_H), 0);
        host_display_start();
        host_pointer_x = host_pointer_y = host_pointer_pressed = 0;
        host_pointer_replay = HOST_REPLAY_IDLE;
        host_resize_pending = 0;
        pump();
    }
    void TearDown() override {
        host_window_close();
        lv_headless_deinit();
        host_clock_real();
    }

    // Handles every queued event as the main loop does.
    static void pump(void) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) host_loop_event(&e);
    }
    static void push(const SDL_Event &e) {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static void mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.button.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // A press and release at a client point, both before the next LVGL read.
    static void click(int x, int y, Uint32 which = 0) {
        mouse_button(SDL_MOUSEBUTTONDOWN, x, y, which);
        mouse_button(SDL_MOUSEBUTTONUP, x, y, which);
        pump();
    }
    // Queued only, for a loop of its own (a modal prompt's) to take.
    static void queue_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        queue_key(sym, mod);
        pump();
    }
    // Text input as SDL delivers it: UTF-8 in chunks of at most 31 bytes. Queued only.
    static void queue_text(const std::string &text) {
        for (size_t i = 0; i < text.size();) {
            size_t n = std::min<size_t>(SDL_TEXTINPUTEVENT_TEXT_SIZE - 1, text.size() - i);
            while (n > 1 && i + n < text.size() && (uint8_t(text[i + n]) & 0xC0) == 0x80) --n;
            SDL_Event e{};
            e.text.type = SDL_TEXTINPUT;
            text.copy(e.text.text, n, i);
            push(e);
            i += n;
        }
    }
    static void type(const std::string &text) {
        queue_text(text);
        pump();
    }
};
