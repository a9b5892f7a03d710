// Bar meters: their sources, ballistics, registry and shared timer, the scaled bar and the strip
// meter column.
#include "ui/ui_meter.h"

#include "host/host_clock.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

meter_bar_t *meter_bars[METER_BARS_MAX];
int meter_bar_count;
lv_timer_t *meter_bar_timer;

const int8_t meter_scale_db[METER_SCALE_POINTS] = {-60, -30, -20, -10, -7, -4, -2,
                                                   0,   2,   4,   7,   10, 14};
const char *const meter_scale_labels[METER_SCALE_SEGMENTS] = {
    "14", "10", "7", "4", "2", "0", "-2", "-4", "-7", "-10", "-20", "-30"};

namespace {

constexpr float FALL_DB_PER_S = 20.0f, DT_MAX_S = 0.5f;
constexpr uint32_t PEAK_HOLD_MS = 2000;
constexpr int CLIP_DB = 14;
constexpr uint32_t BODY_RGB = 0x050607, PEAK_RGB = 0xE0E0E0, PEAK_CLIP_RGB = 0xFF3030;
constexpr uint32_t GRAD_TOP = 0xFF453A, GRAD_MID = 0xF2B53A, GRAD_BOTTOM = 0x3DBE6B;
constexpr uint16_t SCALE_BAR_BG = UI_COLOR_PANEL_BG;

const model_desc_t &m() {
    return *model_desc;
}

lv_opa_t stop(int32_t v) {
    return static_cast<lv_opa_t>(std::clamp<int32_t>(v, 0, 255));
}

lv_obj_t *gradient_panel(lv_obj_t *body, lv_coord_t y, lv_coord_t w, lv_coord_t h, uint32_t top,
                         uint32_t bottom, int32_t main_stop, int32_t grad_stop) {
    lv_obj_t *panel = ui_panel_create(body, 0, y, w, h);
    ui_bg_gradient_set(panel, top, bottom);
    lv_obj_set_style_bg_main_stop(panel, stop(main_stop), UI_SEL_MAIN);
    lv_obj_set_style_bg_grad_stop(panel, stop(grad_stop), UI_SEL_MAIN);
    return panel;
}

struct bar_objs_t {
    lv_obj_t *body, *mask, *peak;
};

// The rounded black body, red-to-amber and amber-to-green gradients split where the amber
// begins, the mask over all of it (dark until the first update) and the hidden peak line.
bar_objs_t bar_build(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *body = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_opaque(body, BODY_RGB);
    lv_obj_set_style_radius(body, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_set_style_clip_corner(body, true, UI_SEL_MAIN);
    const int32_t amber = h * 135 / 1000;
    int32_t split = h * 5 / 12 - 11;
    if (split <= amber) split = amber + 1;
    gradient_panel(body, 0, w, static_cast<lv_coord_t>(split), GRAD_TOP, GRAD_MID,
                   (h * 52 / 1000) * 255 / split, amber * 255 / split);
    // A bar of a pixel or two has no room below the split.
    const int32_t lower = h - split;
    if (lower > 0)
        gradient_panel(body, static_cast<lv_coord_t>(split), w, static_cast<lv_coord_t>(lower),
                       GRAD_MID, GRAD_BOTTOM, 0, std::min<int32_t>(lower, 22) * 255 / lower);
    lv_obj_t *mask = ui_panel_create(body, 0, 0, w, h);
    ui_bg_color_set_opaque(mask, BODY_RGB);
    lv_obj_t *peak = ui_panel_create(body, 0, h, w, 2);
    ui_bg_color_set_opaque(peak, PEAK_RGB);
    lv_obj_add_flag(peak, LV_OBJ_FLAG_HIDDEN);
    return {body, mask, peak};
}

int bar_register(const bar_objs_t &objs, lv_coord_t h, int32_t source) {
    if (meter_bar_count >= METER_BARS_MAX) return METER_BARS_MAX;
    auto *bar = static_cast<meter_bar_t *>(lv_mem_alloc(sizeof(meter_bar_t)));
    if (!bar) return METER_BARS_MAX;
    *bar = {objs.mask,       objs.peak, h, source, -1, 0.0f, METER_NO_SIGNAL,
            METER_NO_SIGNAL, 0,         0, 0,      0,  -1};
    lv_obj_set_user_data(objs.mask, bar);
    lv_obj_add_event_cb(objs.mask, meter_record_free_cb, LV_EVENT_DELETE, bar);
    meter_bars[meter_bar_count] = bar;
    return meter_bar_count++;
}

// The bus fader level that a post-fader bridge entry adds: bridge entries end with the aux
// buses, then main L and R. -1 for the other entries.
int bridge_bus_level_id(int entry) {
    const int first = m().bridge_count - (m().aux_count + 2);
    const int k = entry - first;
    if (entry >= m().bridge_count || k < 0) return -1;
    if (k < m().aux_count) return model_aux_base(k) + m().bus_level;
    return model_main_base(k == m().aux_count ? 0 : 1) + m().bus_level;
}

int bridge_post_level(int entry) {
    const int level = meter_bridge_level_get(entry);
    const int id = bridge_bus_level_id(entry);
    if (id < 0) return level;
    const int bus = param_get(static_cast<uint16_t>(id)) & UI_LEVEL_MASK;
    if (!bus) return METER_NO_SIGNAL;
    return level + (bus - UI_LEVEL_UNITY) / 10;
}

bool timer_alive(const lv_timer_t *timer) {
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t; t = lv_timer_get_next(t))
        if (t == timer && t->timer_cb == meter_bars_timer_cb) return true;
    return false;
}

void peak_line_show(meter_bar_t *bar, long peak_px, bool visible) {
    const int32_t y = visible ? bar->height - static_cast<int32_t>(peak_px) : -1;
    if (bar->clip != bar->peak_color_state) {
        lv_obj_set_style_bg_color(
            bar->peak_line, ui_color_theme(bar->clip ? PEAK_CLIP_RGB : PEAK_RGB), UI_SEL_MAIN);
        bar->peak_color_state = bar->clip;
    }
    if (y == bar->peak_y) return;
    if (y < 0) {
        lv_obj_add_flag(bar->peak_line, LV_OBJ_FLAG_HIDDEN);
    } else {
        lv_obj_set_y(bar->peak_line, static_cast<lv_coord_t>(y));
        if (bar->peak_y < 0) lv_obj_clear_flag(bar->peak_line, LV_OBJ_FLAG_HIDDEN);
    }
    bar->peak_y = y;
}

void peak_follow(meter_bar_t *bar, float level, uint32_t now, float dt) {
    if (level >= bar->peak_db) {
        bar->peak_db = level;
        bar->peak_tick = now;
        bar->clip = level >= CLIP_DB;
        return;
    }
    if (now - bar->peak_tick < PEAK_HOLD_MS) return;
    const float fallen = bar->peak_db - FALL_DB_PER_S * dt;
    if (fallen < bar->shown_db) {
        bar->peak_db = bar->shown_db;
        bar->clip = 0;
    } else {
        bar->peak_db = fallen;
    }
}

// A bar moves by a few rows per update, but a resized object redraws all of its old and new area.
// The mask takes its new size with the display's invalidation off, and only the rows between its
// old and new bottom, the ones that change colour, are redrawn. A mask whose own size still waits
// for the layout is resized as any object. One whose parents wait to move is found at its old
// place, which their move redraws whole, as it does their new place.
void mask_height_set(lv_obj_t *mask, lv_coord_t h) {
    lv_area_t was;
    lv_obj_get_coords(mask, &was);
    const lv_coord_t was_h = lv_area_get_height(&was);
    if (lv_obj_get_style_height(mask, UI_SEL_MAIN) != was_h) {
        lv_obj_set_height(mask, h);
        return;
    }
    lv_disp_t *disp = lv_obj_get_disp(mask);
    lv_disp_enable_invalidation(disp, false);
    lv_obj_set_height(mask, h);
    lv_obj_refr_size(mask);
    lv_disp_enable_invalidation(disp, true);
    const lv_area_t rows{was.x1, lv_coord_t(was.y1 + std::min(h, was_h)), was.x2,
                         lv_coord_t(was.y1 + std::max(h, was_h) - 1)};
    lv_obj_invalidate_area(lv_obj_get_parent(mask), &rows);
}

} // namespace

int meter_bar_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                     int32_t source) {
    return bar_register(bar_build(parent, x, y, w, h), h, source);
}

void meter_record_free_cb(lv_event_t *e) {
    void *record = lv_event_get_user_data(e);
    for (int i = 0; i < meter_bar_count; i++) {
        if (meter_bars[i] != record) continue;
        meter_bars[i] = meter_bars[--meter_bar_count];
        meter_bars[meter_bar_count] = nullptr;
        break;
    }
    lv_mem_free(record);
}

void meter_bars_start(void) {
    if (!timer_alive(meter_bar_timer))
        meter_bar_timer = lv_timer_create(meter_bars_timer_cb, METER_PERIOD_MS, nullptr);
    meter_bars_timer_cb(meter_bar_timer);
}

void meter_bars_timer_cb(lv_timer_t *) {
    for (int i = 0; i < meter_bar_count; i++) meter_bar_update(meter_bars[i]);
}

void meter_bar_update(meter_bar_t *bar) {
    const uint32_t now = host_tick_ms();
    const float level = static_cast<float>(meter_source_level(bar->source));
    const bool first = bar->first_draw < 0;
    const float dt = first ? 0.0f : std::min((now - bar->last_tick) / 1000.0f, DT_MAX_S);
    if (level >= bar->shown_db)
        bar->shown_db = level;
    else if (!first)
        bar->shown_db = std::max(level, bar->shown_db - FALL_DB_PER_S * dt);
    bar->last_tick = now;
    peak_follow(bar, level, now, dt);

    const long was_px = std::lround(bar->shown_px);
    bar->shown_px = meter_db_to_scale(bar->shown_db) * static_cast<float>(bar->height) / 1000.0f;
    const long shown_px = std::lround(bar->shown_px);
    const long peak_px =
        std::lround(meter_db_to_scale(bar->peak_db) * static_cast<float>(bar->height) / 1000.0f);
    peak_line_show(bar, peak_px, peak_px > 1 && shown_px + 1 < peak_px);
    const auto mask_h = static_cast<lv_coord_t>(bar->height - shown_px);
    if (first)
        lv_obj_set_height(bar->mask, mask_h);
    else if (shown_px != was_px)
        mask_height_set(bar->mask, mask_h);
    bar->first_draw = 0;
}

float meter_db_to_scale(float db) {
    if (db <= meter_scale_db[0]) return 0.0f;
    if (db >= meter_scale_db[METER_SCALE_POINTS - 1]) return 1000.0f;
    int i = 0;
    while (db >= meter_scale_db[i + 1]) i++;
    const float lower = meter_scale_db[i], upper = meter_scale_db[i + 1];
    return ((db - lower) / (upper - lower) + static_cast<float>(i)) * 1000.0f /
           float(METER_SCALE_SEGMENTS);
}

int meter_byte_get(uint16_t id, int high) {
    const uint16_t word = param_get(id);
    return static_cast<int8_t>(high ? word >> 8 : word & 0xFF);
}

int meter_source_level(int32_t source) {
    if (source >= METER_SRC_WORD)
        return meter_byte_get(static_cast<uint16_t>((source - METER_SRC_WORD) >> 1), source & 1);
    if (source >= METER_SRC_BRIDGE_PRE && source < METER_SRC_BRIDGE_PRE + 1000)
        return meter_bridge_level_get(source - METER_SRC_BRIDGE_PRE);
    if (source >= METER_SRC_BRIDGE_POST && source < METER_SRC_BRIDGE_PRE)
        return bridge_post_level(source - METER_SRC_BRIDGE_POST);
    if (source >= 0 && source < METER_SRC_BRIDGE_POST) {
        if (!m().meter_base) return meter_bridge_level_get(source);
        return meter_byte_get(static_cast<uint16_t>(m().meter_base + source / 2), source & 1);
    }
    return METER_NO_SIGNAL;
}

int meter_kind_stride(void) {
    return m().wide_meters ? 17 : 13;
}

uint16_t meter_kind_word(int kind, int channel) {
    if (kind < 0 || kind > 2 || channel < 0) return 0;
    if (m().meter_base)
        return static_cast<uint16_t>(m().meter_base + meter_kind_stride() * kind + channel / 2);
    if (m().meter_list1_count > 2)
        return static_cast<uint16_t>(m().meter_list1[kind] + channel / 2);
    return 0;
}

int meter_level_get(int kind) {
    const int channel = ui_meter_hooks.dyn_channel ? ui_meter_hooks.dyn_channel() : 0;
    const uint16_t word = meter_kind_word(kind, channel);
    return word ? meter_byte_get(word, channel & 1) : METER_NO_SIGNAL;
}

int meter_bridge_level_get(int i) {
    if (i < 0 || i >= m().bridge_count) return 0;
    const model_bridge_source_t &entry = m().bridge_sources[i];
    return entry.meter_id ? meter_byte_get(entry.meter_id, entry.high) : METER_NO_SIGNAL;
}

// A label in a box w wide at x, widened (about its right end, or its centre) to its text where
// a narrow canvas makes the box too small for it, so that no text wraps.
lv_obj_t *meter_scale_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   const char *text, int font, uint32_t rgb,
                                   lv_text_align_t align) {
    const lv_coord_t need = font_text_width(ui_text_translate(text), font_get(font));
    if (need > w) {
        x = static_cast<lv_coord_t>(align == LV_TEXT_ALIGN_RIGHT ? x + w - need
                                                                 : x + (w - need) / 2);
        w = need;
    }
    return ui_label_create(parent, x, y, w, text, font, rgb, align);
}

lv_obj_t *meter_bar_scale_create(lv_obj_t *parent, lv_coord_t dx, lv_coord_t dy, int32_t x,
                                 int32_t y, int32_t h, int32_t source, const char *name) {
    auto px_x = [dx](int32_t v) { return static_cast<lv_coord_t>(ui_du_x(v) - dx); };
    auto px_y = [dy](int32_t v) { return static_cast<lv_coord_t>(ui_du_y(v) - dy); };
    const lv_coord_t bar_h = ui_du_y(h);
    const bar_objs_t objs = bar_build(parent, px_x(x), px_y(y), ui_du_x(12), bar_h);
    ui_bg_color_set_565(objs.body, SCALE_BAR_BG);
    ui_bg_color_set_565(objs.mask, SCALE_BAR_BG);
    bar_register(objs, bar_h, source);
    for (int i = 0; i < METER_SCALE_SEGMENTS; i++)
        meter_scale_label_create(parent, px_x(x - 19), px_y(y + i * h / METER_SCALE_SEGMENTS),
                                 ui_du_x(17), meter_scale_labels[i], 5, 0xC6C3C6,
                                 LV_TEXT_ALIGN_RIGHT);
    return meter_scale_label_create(parent, px_x(x - 12), px_y(y + h + 4), ui_du_x(36), name, 1,
                                    0xB3B9C0, LV_TEXT_ALIGN_CENTER);
}

lv_coord_t ui_strip_meters_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, int32_t source_l, int32_t source_r, bool wide) {
    const int right = x + w, top = y + 4, meter_h = h - 14, bottom = top + meter_h;
    const bool stereo = source_r != -1;
    auto bar = [&](int left, int width, int32_t source) {
        meter_bar_create(parent, static_cast<lv_coord_t>(left), static_cast<lv_coord_t>(top),
                         static_cast<lv_coord_t>(width), static_cast<lv_coord_t>(meter_h), source);
    };
    if (!stereo) {
        bar(right - (wide ? 7 : 6), wide ? 6 : 5, source_l);
    } else {
        bar(right - (wide ? 10 : 6), wide ? 4 : 2, source_l);
        bar(right - (wide ? 5 : 3), wide ? 4 : 2, source_r);
    }
    const int tick_x = right - (!wide ? 10 : stereo ? 16 : 13), tick_w = wide ? 4 : 3;
    const int label_w = wide ? 28 : 20, label_above = wide ? 7 : 6;
    const int label_x = tick_x - label_w;
    // The scale's texts stand for the tops of its segments, breakpoints 1..12.
    for (int i = 1; i < METER_SCALE_POINTS; i++) {
        const long rise = std::lround(meter_db_to_scale(meter_scale_db[i]) * meter_h / 1000.0f);
        const int tick_y = rise ? bottom - static_cast<int>(rise) : bottom - 1;
        lv_obj_t *tick =
            ui_panel_create(parent, static_cast<lv_coord_t>(tick_x),
                            static_cast<lv_coord_t>(tick_y), static_cast<lv_coord_t>(tick_w), 1);
        ui_bg_color_set_opaque(tick, 0xB3B9C0);
        ui_label_create(
            parent, static_cast<lv_coord_t>(label_x), static_cast<lv_coord_t>(tick_y - label_above),
            static_cast<lv_coord_t>(label_w), meter_scale_labels[METER_SCALE_POINTS - 1 - i],
            wide ? 1 : 0, 0xF5F7F9, LV_TEXT_ALIGN_RIGHT);
    }
    return static_cast<lv_coord_t>(label_x);
}
