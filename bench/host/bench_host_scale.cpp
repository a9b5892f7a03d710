// The canvas's linear stretch to the window: the whole 1600 x 1000 canvas shrunk to the start-up
// window of 1280 x 800 and grown to 1920 x 1200 (a page switch, a resize), and the window pixels
// of one strip meter's column of 6 x 300 canvas pixels (a meter update): the time and the window
// pixels per second.
#include "host/host_scale.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int CANVAS_W = 1600, CANVAS_H = 1000;

void stretch(benchmark::State &state, int dst_w, int dst_h, lv_area_t changed) {
    std::vector<uint16_t> canvas(size_t(CANVAS_W) * CANVAS_H);
    for (size_t i = 0; i < canvas.size(); i++) canvas[i] = uint16_t(i * 2654435761u >> 7);
    host_scale_t s;
    host_scale_setup(&s, CANVAS_W, CANVAS_H, dst_w, dst_h);
    std::vector<uint32_t> window(size_t(dst_w) * size_t(dst_h));
    lv_area_t dst;
    host_scale_dst_area(&s, &changed, &dst);
    uint32_t *first = window.data() + size_t(dst.y1) * size_t(dst_w) + size_t(dst.x1);
    for (auto _ : state) {
        host_scale_area(&s, canvas.data(), &dst, first, dst_w * 4);
        benchmark::ClobberMemory();
    }
    const double px = double(lv_area_get_width(&dst)) * lv_area_get_height(&dst);
    state.counters["window_px"] = px;
    state.counters["window_px/s"] =
        benchmark::Counter(px * double(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr lv_area_t WHOLE{0, 0, CANVAS_W - 1, CANVAS_H - 1};
constexpr lv_area_t METER_COLUMN{83, 67, 88, 366};

void BM_stretch_whole_to_1280x800(benchmark::State &state) {
    stretch(state, 1280, 800, WHOLE);
}
void BM_stretch_whole_to_1920x1200(benchmark::State &state) {
    stretch(state, 1920, 1200, WHOLE);
}
void BM_stretch_meter_column_to_1280x800(benchmark::State &state) {
    stretch(state, 1280, 800, METER_COLUMN);
}

BENCHMARK(BM_stretch_whole_to_1280x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_stretch_whole_to_1920x1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_stretch_meter_column_to_1280x800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
