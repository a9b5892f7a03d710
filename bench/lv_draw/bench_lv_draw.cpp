// Drawing primitives on a 1600 x 80 strip, and a dense synthetic page (48 channel strips of
// rounded bordered panels, a fader track and knob, a gradient meter, six labels and an image)
// drawn as the refresh draws it: 13 strips of 80 lines, or one fader-sized area.
#include "lvgl.h"

#include <benchmark/benchmark.h>
#include <lodepng.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int PAGE_W = 1600, PAGE_H = 1000, STRIP_H = 80;

struct Target {
    std::vector<lv_color_t> px;
    lv_area_t buf_area, clip;
    lv_draw_ctx_t ctx{};
    explicit Target(lv_area_t area)
        : px((size_t)lv_area_get_size(&area)), buf_area(area), clip(area) {
        ctx.buf = px.data();
        ctx.buf_area = &buf_area;
        ctx.clip_area = &clip;
    }
    // Points the target at another area of the page (the buffer is reused).
    void move_to(lv_area_t area) {
        buf_area = area;
        clip = area;
    }
};

struct Assets {
    std::vector<uint8_t> face;
    lv_font_t *font12 = nullptr, *font14 = nullptr;
    std::vector<uint8_t> png;
    lv_img_dsc_t icon{};

    Assets() {
        std::ifstream in(LV_BENCH_FONT_FILE, std::ios::binary);
        face.assign(std::istreambuf_iterator<char>(in), {});
        lv_freetype_init(10, 10, 262144);
        font12 = make_font(12);
        font14 = make_font(14);
        lv_png_init();
        // A 32 x 32 icon: a disc with soft edges.
        std::vector<uint8_t> rgba(32 * 32 * 4);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                uint8_t *p = &rgba[(size_t)(y * 32 + x) * 4];
                int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                p[0] = (uint8_t)(x * 8), p[1] = 200, p[2] = (uint8_t)(y * 8);
                p[3] = d2 < 196 ? 255 : d2 < 256 ? 128 : 0;
            }
        unsigned char *out = nullptr;
        size_t size = 0;
        lodepng_encode32(&out, &size, rgba.data(), 32, 32);
        png.assign(out, out + size);
        free(out);
        icon.header.cf = LV_IMG_CF_RAW_ALPHA;
        icon.header.w = 32;
        icon.header.h = 32;
        icon.data = png.data();
        icon.data_size = (uint32_t)png.size();
    }
    lv_font_t *make_font(uint16_t px) {
        lv_ft_info_t info = {"Roboto-Regular.ttf", face.data(), face.size(), nullptr, px, 0};
        return lv_ft_font_init(&info) ? info.font : (lv_font_t *)&lv_font_montserrat_14;
    }
};

Assets &assets() {
    static Assets a;
    return a;
}

void draw_fill(lv_draw_ctx_t *ctx, lv_area_t a, uint32_t rgb, lv_opa_t opa = LV_OPA_COVER) {
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_color = lv_color_hex(rgb);
    dsc.bg_opa = opa;
    lv_draw_rect(ctx, &dsc, &a);
}

void draw_panel(lv_draw_ctx_t *ctx, lv_area_t a) {
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_color = lv_color_hex(0x1C2530);
    dsc.radius = 6;
    dsc.border_width = 2;
    dsc.border_color = lv_color_hex(0x3A4654);
    lv_draw_rect(ctx, &dsc, &a);
}

void draw_meter(lv_draw_ctx_t *ctx, lv_area_t a) {
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_grad.dir = LV_GRAD_DIR_VER;
    dsc.bg_grad.stops[0].color = lv_color_hex(0xFF3020);
    dsc.bg_grad.stops[1].color = lv_color_hex(0x20E040);
    dsc.bg_grad.stops[0].frac = 40;
    dsc.bg_grad.stops[1].frac = 160;
    lv_draw_rect(ctx, &dsc, &a);
}

void draw_label(lv_draw_ctx_t *ctx, lv_area_t a, const char *text, const lv_font_t *font) {
    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    dsc.font = font;
    dsc.color = lv_color_hex(0xE8ECF0);
    dsc.align = LV_TEXT_ALIGN_CENTER;
    lv_draw_label(ctx, &dsc, &a, text, nullptr);
}

void draw_icon(lv_draw_ctx_t *ctx, lv_area_t a) {
    lv_draw_img_dsc_t dsc;
    lv_draw_img_dsc_init(&dsc);
    lv_draw_img(ctx, &dsc, &a, &assets().icon);
}

const char *const LABELS[6] = {"CH 12", "-12.5 dB", "Gain 34", "AUX 3", "MUTE", "Vocal L"};

// One channel strip of 100 x 333 at (x, y), as the refresh would draw what meets the clip area.
void draw_channel(lv_draw_ctx_t *ctx, int x, int y) {
    lv_area_t strip = {(lv_coord_t)x, (lv_coord_t)y, (lv_coord_t)(x + 97), (lv_coord_t)(y + 330)};
    if (!_lv_area_is_on(&strip, ctx->clip_area)) return;
    draw_panel(ctx, strip);
    auto at = [&](int dx, int dy, int w, int h) {
        return lv_area_t{(lv_coord_t)(x + dx), (lv_coord_t)(y + dy), (lv_coord_t)(x + dx + w - 1),
                         (lv_coord_t)(y + dy + h - 1)};
    };
    draw_fill(ctx, at(44, 60, 6, 240), 0x0A0E12); // fader track
    draw_meter(ctx, at(70, 60, 10, 240));         // meter
    lv_draw_rect_dsc_t knob;
    lv_draw_rect_dsc_init(&knob);
    knob.bg_color = lv_color_hex(0xAAB2BC);
    knob.radius = 5;
    knob.shadow_width = 0;
    lv_area_t knob_area = at(30, 150, 34, 50);
    lv_draw_rect(ctx, &knob, &knob_area);
    for (int i = 0; i < 6; i++) {
        bool top = i < 3;
        draw_label(ctx, at(4, top ? 4 + i * 17 : 250 + i * 13, 90, 16), LABELS[i],
                   top ? assets().font14 : assets().font12);
    }
    draw_icon(ctx, at(8, 300, 32, 32));
}

void draw_page(lv_draw_ctx_t *ctx) {
    draw_fill(ctx, *ctx->clip_area, 0x10414A); // the page background under this area
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 16; col++) draw_channel(ctx, col * 100, row * 333);
}

const lv_area_t STRIP = {0, 0, PAGE_W - 1, STRIP_H - 1};

void BM_PlainRect(benchmark::State &state) {
    Target t(STRIP);
    for (auto _ : state) {
        draw_fill(&t.ctx, {100, 10, 199, 69}, 0x3050A0);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = 100 * 60;
}

// The application's painters draw many 1 x 1 and 1-px-wide rectangles.
void BM_PixelRect(benchmark::State &state) {
    Target t(STRIP);
    lv_coord_t x = 0;
    for (auto _ : state) {
        draw_fill(&t.ctx, {x, 40, x, 40}, 0xFFFFFF);
        x = (lv_coord_t)((x + 7) % PAGE_W);
    }
}

void BM_Arc(benchmark::State &state) {
    Target t(STRIP);
    lv_draw_arc_dsc_t dsc;
    lv_draw_arc_dsc_init(&dsc);
    dsc.width = 6;
    dsc.rounded = 1;
    dsc.color = lv_color_hex(0x40A0FF);
    lv_point_t center = {200, 40};
    for (auto _ : state) {
        lv_draw_arc(&t.ctx, &dsc, &center, 36, 135, 45);
        benchmark::ClobberMemory();
    }
}

void BM_StripBackground(benchmark::State &state) {
    Target t(STRIP);
    for (auto _ : state) {
        draw_fill(&t.ctx, STRIP, 0x10414A);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = PAGE_W * STRIP_H;
}

void BM_TranslucentRect(benchmark::State &state) {
    Target t(STRIP);
    for (auto _ : state) {
        draw_fill(&t.ctx, {100, 10, 199, 69}, 0x3050A0, 120);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = 100 * 60;
}

void BM_RoundedBorderedRect(benchmark::State &state) {
    Target t(STRIP);
    for (auto _ : state) {
        draw_panel(&t.ctx, {100, 0, 197, 330}); // its top corners lie in the strip
        benchmark::ClobberMemory();
    }
}

void BM_GradientBar(benchmark::State &state) {
    Target t(STRIP);
    for (auto _ : state) {
        draw_meter(&t.ctx, {100, -20, 109, 219});
        benchmark::ClobberMemory();
    }
}

void BM_LabelLine(benchmark::State &state) {
    Target t(STRIP);
    assets();
    for (auto _ : state) {
        for (int i = 0; i < 6; i++)
            draw_label(&t.ctx, {(lv_coord_t)(i * 100), 30, (lv_coord_t)(i * 100 + 89), 46},
                       LABELS[i], assets().font14);
        benchmark::ClobberMemory();
    }
    state.counters["labels"] = 6;
}

void BM_Image(benchmark::State &state) {
    Target t(STRIP);
    assets();
    for (auto _ : state) {
        draw_icon(&t.ctx, {100, 20, 131, 51});
        benchmark::ClobberMemory();
    }
}

void BM_FullPage(benchmark::State &state) {
    Target t({0, 0, PAGE_W - 1, STRIP_H - 1});
    assets();
    for (auto _ : state) {
        for (int y = 0; y < PAGE_H; y += STRIP_H) {
            t.move_to(
                {0, (lv_coord_t)y, PAGE_W - 1, (lv_coord_t)std::min(PAGE_H - 1, y + STRIP_H - 1)});
            draw_page(&t.ctx);
        }
        benchmark::ClobberMemory();
    }
    state.counters["strips"] = (PAGE_H + STRIP_H - 1) / STRIP_H;
    state.counters["channels"] = 48;
}

// A fader's area (its track, knob and labels) redrawn in one pass, as after a value change.
void BM_FaderArea(benchmark::State &state) {
    lv_area_t fader = {530, 333 + 40, 589, 333 + 329};
    Target t(fader);
    assets();
    for (auto _ : state) {
        t.move_to(fader);
        draw_page(&t.ctx);
        benchmark::ClobberMemory();
    }
    state.counters["px"] = lv_area_get_size(&fader);
}

BENCHMARK(BM_PlainRect);
BENCHMARK(BM_PixelRect);
BENCHMARK(BM_StripBackground);
BENCHMARK(BM_TranslucentRect);
BENCHMARK(BM_RoundedBorderedRect);
BENCHMARK(BM_GradientBar);
BENCHMARK(BM_LabelLine);
BENCHMARK(BM_Image);
BENCHMARK(BM_Arc);
BENCHMARK(BM_FullPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FaderArea)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
