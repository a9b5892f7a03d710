// The refresh of a dense synthetic page of objects on the headless 1600 x 1000 display: 48
// channel strips (a rounded bordered panel, a fader track and knob, a gradient meter, six labels
// and an image), redrawn whole in 13 strips of 80 lines, or only a fader's area. The same page
// drawn straight through the primitives is in bench/lv_draw, so the difference is the core's.
#include "lv_headless.h"

#include <benchmark/benchmark.h>
#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr lv_coord_t PAGE_W = 1600, PAGE_H = 1000;

// Text and images have no widgets in the core; painters draw them as those widgets would.
struct Painted {
    const char *text;
    const lv_font_t *font;
};

struct Page {
    std::vector<uint8_t> face;
    lv_font_t *font12 = nullptr;
    lv_font_t *font14 = nullptr;
    std::vector<uint8_t> png;
    lv_img_dsc_t icon{};
    std::vector<Painted> texts; // stable storage: objects point at their entry
    lv_obj_t *fader = nullptr;  // the knob's track column of one strip
    uint32_t objects = 0;
};

Page *page;

void label_draw_cb(lv_event_t *e) {
    auto *p = static_cast<const Painted *>(lv_event_get_user_data(e));
    lv_obj_t *obj = lv_event_get_target(e);
    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &dsc);
    dsc.font = p->font;
    lv_draw_label(lv_event_get_draw_ctx(e), &dsc, &obj->coords, p->text, nullptr);
}

void icon_draw_cb(lv_event_t *e) {
    lv_obj_t *obj = lv_event_get_target(e);
    lv_draw_img_dsc_t dsc;
    lv_draw_img_dsc_init(&dsc);
    lv_obj_init_draw_img_dsc(obj, LV_PART_MAIN, &dsc);
    lv_draw_img(lv_event_get_draw_ctx(e), &dsc, &obj->coords, &page->icon);
}

lv_obj_t *box(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *obj = lv_obj_create(parent);
    lv_obj_set_pos(obj, x, y);
    lv_obj_set_size(obj, w, h);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_SCROLLABLE);
    page->objects++;
    return obj;
}

lv_obj_t *filled(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                 uint32_t rgb) {
    lv_obj_t *obj = box(parent, x, y, w, h);
    lv_obj_set_style_bg_color(obj, lv_color_hex(rgb), 0);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, 0);
    return obj;
}

const char *const LABELS[6] = {"CH 12", "-12.5 dB", "Gain 34", "AUX 3", "MUTE", "Vocal L"};

// A shared style for the panels, local styles for the rest, as the pages mix them.
lv_style_t panel_style;

void build_channel(lv_obj_t *root, lv_coord_t x, lv_coord_t y, bool is_fader) {
    lv_obj_t *panel = box(root, x, y, 98, 331);
    lv_obj_add_style(panel, &panel_style, 0);
    filled(panel, 42, 58, 6, 240, 0x0A0E12); // track (inside the 2 px border)
    lv_obj_t *meter = filled(panel, 68, 58, 10, 240, 0xFF3020);
    lv_obj_set_style_bg_grad_color(meter, lv_color_hex(0x20E040), 0);
    lv_obj_set_style_bg_grad_dir(meter, LV_GRAD_DIR_VER, 0);
    lv_obj_set_style_bg_main_stop(meter, 40, 0);
    lv_obj_set_style_bg_grad_stop(meter, 160, 0);
    lv_obj_t *knob = filled(panel, 28, 148, 34, 50, 0xAAB2BC);
    lv_obj_set_style_radius(knob, 5, 0);
    if (is_fader) page->fader = knob;
    for (int i = 0; i < 6; i++) {
        bool top = i < 3;
        lv_obj_t *label = box(panel, 2, (lv_coord_t)(top ? 2 + i * 17 : 248 + i * 13), 90, 16);
        lv_obj_clear_flag(label, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_set_style_text_color(label, lv_color_hex(0xE8ECF0), 0);
        lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_CENTER, 0);
        page->texts.push_back(Painted{LABELS[i], top ? page->font14 : page->font12});
        lv_obj_add_event_cb(label, label_draw_cb, LV_EVENT_DRAW_MAIN, &page->texts.back());
    }
    lv_obj_t *icon = box(panel, 6, 298, 32, 32);
    lv_obj_add_event_cb(icon, icon_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
}

lv_font_t *make_font(uint16_t px) {
    lv_ft_info_t info = {
        "Roboto-Regular.ttf", page->face.data(), page->face.size(), nullptr, px, 0};
    return lv_ft_font_init(&info) ? info.font : const_cast<lv_font_t *>(&lv_font_montserrat_14);
}

void load_assets() {
    std::ifstream in(LV_BENCH_FONT_FILE, std::ios::binary);
    page->face.assign(std::istreambuf_iterator<char>(in), {});
    lv_freetype_init(10, 10, 262144);
    page->font12 = make_font(12);
    page->font14 = make_font(14);
    lv_png_init();
    // A 32 x 32 disc with soft edges, as PNG in memory.
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            uint8_t *p = &rgba[(size_t)(y * 32 + x) * 4];
            int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            p[0] = (uint8_t)(x * 8);
            p[1] = 200;
            p[2] = (uint8_t)(y * 8);
            p[3] = d2 < 196 ? 255 : d2 < 256 ? 128 : 0;
        }
    }
    unsigned char *out = nullptr;
    size_t size = 0;
    lodepng_encode32(&out, &size, rgba.data(), 32, 32);
    page->png.assign(out, out + size);
    std::free(out);
    page->icon.header.cf = LV_IMG_CF_RAW_ALPHA;
    page->icon.header.w = 32;
    page->icon.header.h = 32;
    page->icon.data = page->png.data();
    page->icon.data_size = (uint32_t)page->png.size();
}

void build_page() {
    if (page != nullptr) return;
    page = new Page;
    lv_headless_init(PAGE_W, PAGE_H);
    load_assets();
    page->texts.reserve(48 * 6);
    lv_style_init(&panel_style);
    lv_style_set_bg_color(&panel_style, lv_color_hex(0x1C2530));
    lv_style_set_bg_opa(&panel_style, LV_OPA_COVER);
    lv_style_set_radius(&panel_style, 6);
    lv_style_set_border_width(&panel_style, 2);
    lv_style_set_border_color(&panel_style, lv_color_hex(0x3A4654));

    lv_obj_t *root = filled(lv_scr_act(), 0, 0, PAGE_W, PAGE_H, 0x10414A);
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 16; col++) {
            build_channel(root, (lv_coord_t)(col * 100), (lv_coord_t)(row * 333),
                          row == 1 && col == 5);
        }
    }
    lv_headless_refresh();
    lv_headless_take_flushes();
}

// Peak resident memory of the process, in KiB.
long peak_rss_kib() {
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof(line), f) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(f);
    return kib;
}

void BM_FullRedraw(benchmark::State &state) {
    build_page();
    size_t flushes = 0;
    for (auto _ : state) {
        lv_obj_invalidate(lv_scr_act());
        lv_headless_refresh();
        flushes = lv_headless_take_flushes().size();
    }
    state.counters["objects"] = page->objects;
    state.counters["flushes"] = (double)flushes;
    state.counters["px"] = PAGE_W * PAGE_H;
    state.counters["peak_rss_kib"] = (double)peak_rss_kib();
}

// One fader's area (its track, knob and lower labels), the same area as in bench/lv_draw.
void BM_FaderArea(benchmark::State &state) {
    build_page();
    const lv_area_t area = {530, 373, 589, 662};
    size_t flushes = 0;
    for (auto _ : state) {
        lv_obj_invalidate_area(lv_scr_act(), &area);
        lv_headless_refresh();
        flushes = lv_headless_take_flushes().size();
    }
    state.counters["px"] = lv_area_get_size(&area);
    state.counters["flushes"] = (double)flushes;
}

// A fader knob moved by code: layout, invalidation of the old and new place, redraw.
void BM_FaderMove(benchmark::State &state) {
    build_page();
    lv_coord_t y = lv_obj_get_y(page->fader);
    size_t flushes = 0;
    for (auto _ : state) {
        y = (lv_coord_t)(y == 148 ? 100 : 148);
        lv_obj_set_y(page->fader, y);
        lv_headless_refresh();
        flushes = lv_headless_take_flushes().size();
    }
    state.counters["flushes"] = (double)flushes;
}

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FaderArea)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FaderMove)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
