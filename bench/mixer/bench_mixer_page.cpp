// The mixer page of layer 0 on the 1600 x 1000 canvas: the full redraw of the page, and the path
// from a console datagram with channel 1's meter word to the flushed pixels of its bar (receive,
// the bars' timer, the refresh).
#include "host/host_clock.h"
#include "link/link_session.h"
#include "mixer/mixer_pages.h"
#include "proto/param_store.h"
#include "proto/proto_commands.h"
#include "proto/proto_crc.h"
#include "proto/proto_receive.h"
#include "ui/nav_init.h"
#include "ui/nav_screen.h"
#include "ui/ui_meter.h"

#include "bench/bench_canvas.h"
#include "lv_headless.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int CANVAS_W = 1600, CANVAS_H = 1000;

// A values frame with the one word at id.
std::vector<uint8_t> word_datagram(uint16_t id, uint16_t value) {
    std::vector<uint8_t> f = {
        0x80,          7, PROTO_CMD_CHANGES, uint8_t(id >> 8), uint8_t(id), uint8_t(value >> 8),
        uint8_t(value)};
    const uint16_t crc = proto_crc16(f.data(), f.size());
    f.push_back(uint8_t(crc >> 8));
    f.push_back(uint8_t(crc));
    return f;
}

bool overlaps(const lv_area_t &a, const lv_area_t &b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

struct MixerPage {
    MixerPage() {
        bench_canvas_open(CANVAS_W, CANVAS_H);
        link_read_done = 1; // console values reach the controls
        nav_ui_hooks_fill();
        nav_root = nullptr; // a previous run's root died with its display
        mixer_pages_register();
        nav_screen_switch(NAV_SCREEN_MIXER, 0);
        lv_headless_refresh();
        lv_headless_take_flushes();
        for (int i = 0; i < meter_bar_count; i++)
            if (meter_bars[i]->source == 0)
                lv_obj_get_coords(lv_obj_get_parent(meter_bars[i]->mask), &bar_area);
    }
    ~MixerPage() {
        param_subscribers_clear();
        link_read_done = 0;
        lv_headless_deinit();
        host_clock_real();
    }
    lv_area_t bar_area{};
};

void BM_mixer_page_full_redraw(benchmark::State &state) {
    MixerPage page;
    for (auto _ : state) {
        lv_obj_invalidate(lv_scr_act());
        lv_headless_refresh();
        lv_headless_take_flushes();
    }
    state.counters["bars"] = meter_bar_count;
}
BENCHMARK(BM_mixer_page_full_redraw)->Unit(benchmark::kMillisecond);

// Each datagram moves the channel's meter by 6 dB in turn up and down, so that every update has
// pixels to flush; the time counts until the bar's pixels are flushed.
void BM_meter_datagram_to_pixels(benchmark::State &state) {
    MixerPage page;
    const uint16_t id = meter_kind_word(0, 0);
    const std::vector<uint8_t> frames[2] = {word_datagram(id, 0xE8E8), word_datagram(id, 0xEEEE)};
    int64_t step = 0, missed = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> &d = frames[step++ % 2];
        proto_frames_receive(d.data(), d.size());
        // The bars' timer runs at once: waiting for its period is not processing time.
        host_clock_fake_advance(METER_PERIOD_MS);
        meter_bars_timer_cb(meter_bar_timer);
        lv_headless_refresh();
        bool flushed = false;
        for (const lv_area_t &a : lv_headless_take_flushes()) flushed |= overlaps(a, page.bar_area);
        missed += !flushed;
    }
    state.counters["missed"] = double(missed);
}
BENCHMARK(BM_meter_datagram_to_pixels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
