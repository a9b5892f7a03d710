// The window after a run of meter updates, read back from the renderer, against a full redraw
// of the same state and against SDL's own linear stretch of the canvas.
#include "host/host_window.h"
#include "host_window_env.h"
#include "proto/param_store.h"
#include "ui/ui_meter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The console's meter words.
constexpr uint16_t METER_FIRST = 2, METER_LAST = 53;
// SDL's stretch weighs in 1/128 of a pixel and truncates, ours weighs in 1/256 and rounds: an
// 8-bit channel may differ by up to 2 when the window is smaller than the canvas, and by up to 5
// when it is larger, where the weights take every value.
constexpr int SDL_SHRINK_TOLERANCE = 2, SDL_GROW_TOLERANCE = 5;

struct window_pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px; // ARGB8888
};

window_pixels read_window(void) {
    window_pixels out;
    SDL_GetRendererOutputSize(host_sdl_renderer, &out.w, &out.h);
    out.px.resize(size_t(out.w) * size_t(out.h));
    if (SDL_RenderReadPixels(host_sdl_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.px.data(),
                             out.w * 4) != 0)
        out.px.clear();
    return out;
}

// The first pixel that differs by more than tolerance in a channel; empty when none does.
std::string first_difference(const window_pixels &a, const window_pixels &b, int tolerance) {
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size())
        return "sizes " + std::to_string(a.w) + "x" + std::to_string(a.h) + " and " +
               std::to_string(b.w) + "x" + std::to_string(b.h);
    for (size_t i = 0; i < a.px.size(); i++) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int ca = int(a.px[i] >> shift & 0xFF), cb = int(b.px[i] >> shift & 0xFF);
            if (std::abs(ca - cb) <= tolerance) continue;
            char text[96];
            std::snprintf(text, sizeof text, "at %zu,%zu: %06X and %06X", i % size_t(a.w),
                          i / size_t(a.w), a.px[i] & 0xFFFFFF, b.px[i] & 0xFFFFFF);
            return text;
        }
    }
    return "";
}

// The canvas as SDL's renderer stretches it over the window with linear filtering.
window_pixels sdl_stretch(void) {
    SDL_Texture *t = SDL_CreateTexture(host_sdl_renderer, SDL_PIXELFORMAT_RGB565,
                                       SDL_TEXTUREACCESS_STREAMING, host_canvas_w, host_canvas_h);
    if (!t) return {};
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_UpdateTexture(t, nullptr, host_framebuffer, host_canvas_w * 2);
    SDL_RenderCopy(host_sdl_renderer, t, nullptr, nullptr);
    window_pixels out = read_window();
    SDL_DestroyTexture(t);
    // The window shows the application's frame again.
    host_window_present();
    return out;
}

// A meter word at step t: both bytes rise and fall at their own speeds, now and then silent.
uint16_t meter_word_at(uint16_t id, int t) {
    auto level = [&](int k) {
        const int phase = (t * (2 + (id + k) % 5) + id * 11 + k * 23) % 140;
        if ((id + k + t / 9) % 13 == 0) return 0x80;
        return (-60 + (phase < 70 ? phase : 140 - phase)) & 0xFF;
    };
    return uint16_t(level(1) << 8 | level(0));
}

class HostWindowPresent : public HostWindowTest {
protected:
    std::array<uint16_t, METER_LAST + 1> saved{};
    int step = 0;

    void SetUp() override {
        HostWindowTest::SetUp();
        for (uint16_t id = METER_FIRST; id <= METER_LAST; id++) saved[id] = param_get(id);
        build_page();
    }
    void TearDown() override {
        for (uint16_t id = METER_FIRST; id <= METER_LAST; id++) *param_word(id) = saved[id];
        HostWindowTest::TearDown();
    }

    // Bars of many widths and heights at places that do not line up with the stretch, over a
    // dark page, each on a byte of its own.
    static void build_page(void) {
        lv_obj_t *scr = lv_scr_act();
        lv_obj_set_style_bg_color(scr, lv_color_hex(0x20242A), 0);
        lv_obj_set_style_bg_opa(scr, LV_OPA_COVER, 0);
        for (int i = 0; i < 60; i++) {
            const int row = i / 20, col = i % 20;
            const auto x = lv_coord_t(13 + col * 79 + row * 7), y = lv_coord_t(21 + row * 327);
            const auto w = lv_coord_t(2 + i % 5), h = lv_coord_t(190 + (i * 37) % 111);
            const uint16_t id = uint16_t(METER_FIRST + i % (METER_LAST - METER_FIRST + 1));
            meter_bar_create(scr, x, y, w, h, meter_src_word(id, i / 52));
        }
        meter_bars_start();
        lv_refr_now(nullptr);
    }

    // Steps of the meter stream and the bars' timer, each followed by a refresh.
    void meter_run(int steps) {
        for (int i = 0; i < steps; i++, step++) {
            for (uint16_t id = METER_FIRST; id <= METER_LAST; id++)
                param_set_local(id, meter_word_at(id, step));
            host_clock_fake_advance(METER_PERIOD_MS);
            meter_bars_timer_cb(meter_bar_timer);
            lv_refr_now(nullptr);
        }
    }

    // The window size becomes w x h, and the canvas follows after the debounce.
    void window_settle(void) {
        pump();
        host_clock_fake_advance(HOST_RESIZE_DEBOUNCE_MS);
        host_resize_step(host_tick_ms());
        lv_refr_now(nullptr);
    }

    // After a run of updates the window holds what a redraw of the whole canvas shows, and that
    // is SDL's own stretch of the canvas within its rounding.
    void expect_window_redrawn(const char *what) {
        meter_run(40);
        const window_pixels updated = read_window();
        ASSERT_FALSE(updated.px.empty()) << SDL_GetError();
        lv_obj_invalidate(lv_scr_act());
        lv_refr_now(nullptr);
        const window_pixels redrawn = read_window();
        EXPECT_EQ(first_difference(updated, redrawn, 0), "") << what;
        const int tolerance = updated.w > host_canvas_w ? SDL_GROW_TOLERANCE : SDL_SHRINK_TOLERANCE;
        EXPECT_EQ(first_difference(updated, sdl_stretch(), tolerance), "") << what;
    }
};

} // namespace

// The stretch treats every window pixel alone, so the pixels updated area by area are exactly
// those of a whole redraw, at the borders of the areas too.
TEST_F(HostWindowPresent, MeterUpdatesShowWhatAFullRedrawShows) {
    expect_window_redrawn("1280 x 800");
    SDL_SetWindowSize(host_sdl_window, 1600, 1000);
    window_settle();
    expect_window_redrawn("1600 x 1000");
    host_fullscreen_toggle();
    window_settle();
    ASSERT_TRUE(SDL_GetWindowFlags(host_sdl_window) & SDL_WINDOW_FULLSCREEN);
    expect_window_redrawn("full screen");
    host_fullscreen_toggle();
    window_settle();
    int w, h;
    host_window_client_size(&w, &h);
    ASSERT_EQ(w * 10000 + h, 1600 * 10000 + 1000);
    expect_window_redrawn("1600 x 1000 again");
    SDL_SetWindowSize(host_sdl_window, 1901, 1189);
    window_settle();
    expect_window_redrawn("1901 x 1189, stretched up");
}
