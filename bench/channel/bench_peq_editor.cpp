// The PEQ editor of channel 1 on the 1600 x 1000 canvas with the analyser on: the full redraw of
// the page and of its graph, one curve update after a node drag (the drag's two writes, the
// editor's refresh and the redraw of what moved), and the analyser's bars after one reply.
#include "channel/chan_state.h"
#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "channel/peq_thumb.h"
#include "channel/rta.h"
#include "host/host_clock.h"
#include "host/host_window.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"

#include "bench/bench_canvas.h"
#include "lv_headless.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int CANVAS_W = 1600, CANVAS_H = 1000;
// Channel 1's EQ: band 3's frequency and gain words.
constexpr uint16_t BAND3_FREQ = 106 + 9, BAND3_GAIN = 106 + 10;
constexpr uint16_t RTA_ON = 3287, RTA_SOURCE = 58;

int64_t flushed_px() {
    int64_t n = 0;
    for (const lv_area_t &a : lv_headless_take_flushes()) n += int64_t(lv_area_get_size(&a));
    return n;
}

struct EditorPage {
    EditorPage() {
        bench_canvas_open(CANVAS_W, CANVAS_H);
        host_window_visible_fake_set(1);
        nav_screen_kind = NAV_SCREEN_PROCESSING;
        rta_timer = nullptr;
        peq_hooks_fill();
        chan_proc_channel = 0;
        param_set_local(RTA_ON, 1);
        param_set_local(RTA_SOURCE, 1);
        const uint16_t gains[5] = {560, 440, 600, 470, 530};
        for (int i = 0; i < 5; i++) param_set_local(uint16_t(106 + 4 * i + 2), gains[i]);
        lv_obj_t *root = ui_panel_create(lv_scr_act(), 0, 0, CANVAS_W, CANVAS_H);
        rta_source_set_local(1);
        peq_editor_create(root);
        lv_headless_refresh();
        lv_headless_take_flushes();
    }
    ~EditorPage() {
        param_subscribers_clear();
        lv_headless_deinit();
        rta_timer = nullptr;
        host_window_visible_fake_set(-1);
        host_clock_real();
    }
};

// The whole page (0), or its graph alone (1).
void BM_editor_full_redraw(benchmark::State &state) {
    EditorPage page;
    lv_obj_t *obj = state.range(0) ? peq_graph_obj : lv_scr_act();
    int64_t px = 0;
    for (auto _ : state) {
        lv_obj_invalidate(obj);
        lv_headless_refresh();
        px = flushed_px();
    }
    state.SetLabel(state.range(0) ? "graph" : "page");
    state.counters["px"] = double(px);
}
BENCHMARK(BM_editor_full_redraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One PRESSING of a node drag moving band 3 back and forth between 1 and 1.2 kHz: its two
// writes, the subscribers (value boxes, node placement, the partial curve redraw) and the
// refresh of what they invalidated.
void BM_curve_update_after_node_drag(benchmark::State &state) {
    EditorPage page;
    int step = 0;
    int64_t px = 0, updates = 0;
    for (auto _ : state) {
        step ^= 1;
        param_set(BAND3_FREQ, step ? 1200 : 1000);
        param_set(BAND3_GAIN, step ? 610 : 600);
        lv_headless_refresh();
        px += flushed_px();
        updates++;
    }
    state.counters["px/update"] = double(px) / double(updates);
    state.counters["graph px"] = double(lv_area_get_size(&peq_graph_obj->coords));
}
BENCHMARK(BM_curve_update_after_node_drag)->Unit(benchmark::kMillisecond);

// One 0x46 reply of 31 levels that all change, and the refresh that draws the bars.
void BM_rta_bars_per_reply(benchmark::State &state) {
    EditorPage page;
    std::vector<uint8_t> reply(2 + RTA_BANDS);
    reply[1] = RTA_BANDS;
    uint8_t base = 10;
    int64_t px = 0, replies = 0;
    for (auto _ : state) {
        base = uint8_t(base == 10 ? 60 : 10);
        for (int b = 0; b < RTA_BANDS; b++) reply[2 + b] = uint8_t(base + (b * 3) % 20);
        // Every band falls back under the next reply's levels at once.
        for (float &s : rta_shown) s = 0.0f;
        rta_levels_frame_cb(RTA_CMD_LEVELS, reply.data(), int(reply.size()));
        lv_headless_refresh();
        px += flushed_px();
        replies++;
    }
    state.counters["px/reply"] = double(px) / double(replies);
}
BENCHMARK(BM_rta_bars_per_reply)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
