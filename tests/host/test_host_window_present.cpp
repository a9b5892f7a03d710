// The window after a run of meter updates, read back from the renderer, against a full redraw
// of the same state, the linear stretch of the canvas worked out here, and SDL's own stretch.
#include "host/host_window.h"
#include "host_window_env.h"
#include "proto/param_store.h"
#include "ui/ui_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The console's meter words.
constexpr uint16_t METER_FIRST = 2, METER_LAST = 53;
// A window pixel against the linear stretch worked out in floating point: our weights are cut to
// 1/256 of a pixel on each axis, so an 8-bit channel may differ by 1 for each.
constexpr int EXACT_STRETCH_TOLERANCE = 2;
// Against SDL's own stretch, which weighs in 1/128 and truncates, at the sizes compared (its
// positions drift further on some larger windows).
constexpr int SDL_STRETCH_TOLERANCE = 2;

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

// The canvas stretched over the window by the definition of linear filtering: every window pixel
// centre mapped into the canvas, held inside its outer pixel centres, and the four nearest pixels
// weighed by their distances.
window_pixels exact_stretch(int w, int h) {
    window_pixels out{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
    auto tap = [](int i, int src, int dst, int *t0, int *t1) {
        const double pos = std::clamp((i + 0.5) * src / dst - 0.5, 0.0, double(src - 1));
        *t0 = int(pos);
        *t1 = std::min(*t0 + 1, src - 1);
        return pos - *t0;
    };
    auto channel = [](uint16_t c, int shift, int bits) {
        const int v = c >> shift & ((1 << bits) - 1);
        return double(v << (8 - bits) | v >> (2 * bits - 8));
    };
    for (int y = 0; y < h; y++) {
        int r0, r1;
        const double fy = tap(y, host_canvas_h, h, &r0, &r1);
        for (int x = 0; x < w; x++) {
            int c0, c1;
            const double fx = tap(x, host_canvas_w, w, &c0, &c1);
            const uint16_t *row0 = host_framebuffer + size_t(r0) * size_t(host_canvas_w);
            const uint16_t *row1 = host_framebuffer + size_t(r1) * size_t(host_canvas_w);
            uint32_t px = 0xFF000000;
            // Each channel: where it lies in the canvas pixel, its bits, where in the window's.
            for (const auto &[shift, bits, to] : {std::tuple{11, 5, 16}, {5, 6, 8}, {0, 5, 0}}) {
                auto at = [&](const uint16_t *row, int c) { return channel(row[c], shift, bits); };
                const double top = at(row0, c0) * (1 - fx) + at(row0, c1) * fx;
                const double bottom = at(row1, c0) * (1 - fx) + at(row1, c1) * fx;
                px |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << to;
            }
            out.px[size_t(y) * size_t(w) + size_t(x)] = px;
        }
    }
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

    // After a change of the window's size: the canvas follows after the debounce.
    void window_settle(void) {
        pump();
        host_clock_fake_advance(HOST_RESIZE_DEBOUNCE_MS);
        host_resize_step(host_tick_ms());
        lv_refr_now(nullptr);
    }

    // After a run of updates the window holds what a redraw of the whole canvas shows, which is
    // the canvas's linear stretch; at the window sizes the program had before, it is also SDL's
    // own stretch of the canvas, within the rounding of each.
    void expect_window_redrawn(const char *what, bool as_sdl) {
        meter_run(40);
        const window_pixels updated = read_window();
        ASSERT_FALSE(updated.px.empty()) << SDL_GetError();
        lv_obj_invalidate(lv_scr_act());
        lv_refr_now(nullptr);
        EXPECT_EQ(first_difference(updated, read_window(), 0), "") << what;
        EXPECT_EQ(
            first_difference(updated, exact_stretch(updated.w, updated.h), EXACT_STRETCH_TOLERANCE),
            "")
            << what;
        if (as_sdl) {
            EXPECT_EQ(first_difference(updated, sdl_stretch(), SDL_STRETCH_TOLERANCE), "") << what;
        }
    }
};

} // namespace

// The stretch treats every window pixel alone, so the pixels updated area by area are exactly
// those of a whole redraw, at the borders of the areas too.
TEST_F(HostWindowPresent, MeterUpdatesShowWhatAFullRedrawShows) {
    expect_window_redrawn("1280 x 800", true);
    SDL_SetWindowSize(host_sdl_window, 1600, 1000);
    window_settle();
    expect_window_redrawn("1600 x 1000", true);
    host_fullscreen_toggle();
    window_settle();
    ASSERT_TRUE(SDL_GetWindowFlags(host_sdl_window) & SDL_WINDOW_FULLSCREEN);
    expect_window_redrawn("full screen", true);
    host_fullscreen_toggle();
    window_settle();
    int w, h;
    host_window_client_size(&w, &h);
    ASSERT_EQ(w * 10000 + h, 1600 * 10000 + 1000);
    expect_window_redrawn("1600 x 1000 again", true);
    SDL_SetWindowSize(host_sdl_window, 1901, 1189);
    window_settle();
    expect_window_redrawn("1901 x 1189, stretched up", false);
}

// More changed areas than the window keeps apart between two presents: it shows the whole canvas
// again, so none of them is lost.
TEST_F(HostWindowPresent, MoreChangedAreasThanKeptShowEveryOne) {
    host_window_present();
    const window_pixels before = read_window();
    for (int i = 0; i < 300; i++) {
        const auto x = lv_coord_t(i * 53 % host_canvas_w), y = lv_coord_t(i * 31 % host_canvas_h);
        host_framebuffer[size_t(y) * size_t(host_canvas_w) + size_t(x)] = 0xFFFF;
        const lv_area_t area{x, y, x, y};
        host_window_invalidate(&area);
    }
    host_window_present();
    const window_pixels after = read_window();
    EXPECT_NE(first_difference(after, before, 0), "");
    EXPECT_EQ(first_difference(after, exact_stretch(after.w, after.h), EXACT_STRETCH_TOLERANCE),
              "");
}
