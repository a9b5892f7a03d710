// The analyser's bars, its timer and the choice of its source.
#include "channel/rta.h"

#include "host/host_clock.h"
#include "host/host_platform.h"
#include "host/host_window.h"
#include "link/link_pace.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "proto/proto_handlers.h"
#include "proto/proto_send.h"
#include "ui/nav_screen.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

// Asks the console for band levels at a steady pace, lets the shown levels fall between replies
// and draws them as 31 panels. A new source or a changed analyser word leads to rta_start, which
// creates the timer if one is needed, and then to rta_bars_update. The timer deletes itself once
// page, source or switch no longer call for it. The reply handler stores levels and calls
// rta_bars_update directly, so bars can rise between timer passes. rta_drawn records what the
// objects show, so that unchanged bars are left alone.
lv_timer_t *rta_timer = nullptr;
lv_obj_t *rta_bars_box = nullptr;

namespace {

// Left edges of the bars at two reference widths: the narrow and the wide graph.
constexpr int16_t EDGES_905[RTA_BANDS] = {30,  60,  89,  118, 145, 173, 202, 231, 258, 286, 316,
                                          343, 370, 399, 428, 455, 484, 513, 540, 569, 598, 625,
                                          653, 681, 709, 738, 766, 794, 822, 850, 878};
constexpr int16_t EDGES_1043[RTA_BANDS] = {35,  69,  102, 136, 167, 199, 232, 265, 297, 330, 364,
                                           395, 426, 460, 493, 524, 558, 590, 621, 655, 688, 719,
                                           752, 784, 817, 849, 882, 915, 946, 979, 1012};
constexpr int32_t WIDE_DESIGN_W = 950;
constexpr lv_opa_t BAR_OPA = 76;
constexpr lv_coord_t BAR_GAP = 5;
// The console is asked every 20 ms (50 ms with a hardware panel on the link as well).
constexpr uint32_t PACE_MS = 20, PACE_TOLERANCE_MS = 10;
constexpr uint32_t PANEL_PACE_MS = 50, PANEL_PACE_TOLERANCE_MS = 25;
// Caps the fall after a stall: 0.2 s is 6 raw steps, about 8.5 percent.
constexpr float DT_MAX_S = 0.2f;

// Valid only while rta_bars_box is set; the box's delete event clears both.
lv_obj_t *bars[RTA_BANDS];
lv_coord_t bars_h;
link_pace_t pace;
uint32_t prev_tick;     // of the timer's previous pass
uint32_t prev_due_tick; // of its previous due pass
bool had_due;

const model_desc_t &m() {
    return *model_desc;
}

// A parameter id of 0 means that the model lacks the word; only the value 1 counts as on.
bool analyser_on(void) {
    return m().rta_on_param && param_get(m().rta_on_param) == 1;
}

bool analyser_page(int kind) {
    return kind == NAV_SCREEN_CHANNEL || kind == NAV_SCREEN_PROCESSING || kind == NAV_SCREEN_BUS;
}

void bars_deleted_cb(lv_event_t *) {
    rta_bars_box = nullptr;
    for (lv_obj_t *&b : bars) b = nullptr;
}

// The analyser's words changed, on the console or here: the bars and the timer follow.
void rta_param_cb(uint16_t, uint16_t, void *) {
    rta_start();
    rta_bars_update();
}

// The bottom edge stays put while the top moves. Level 0 still gives one pixel and 100 the full
// height: with bars_h 201, level 50 gives height 101 at y 100.
void bar_level_show(int i, uint8_t level) {
    const lv_coord_t h = lv_coord_t(level * (bars_h - 1) / 100 + 1);
    lv_obj_set_height(bars[i], h);
    lv_obj_set_y(bars[i], lv_coord_t(bars_h - h));
}

void bars_hide(void) {
    if (!rta_drawn.visible) return;
    for (lv_obj_t *b : bars) lv_obj_add_flag(b, LV_OBJ_FLAG_HIDDEN);
    rta_drawn.visible = 0;
}

void request_send(uint32_t now) {
    rta_pending = 1;
    rta_last_request = now;
    const uint8_t payload[2] = {0x00, RTA_BANDS};
    proto_send(RTA_CMD_LEVELS, payload, sizeof payload);
}

void timer_stop(void) {
    lv_timer_del(rta_timer);
    rta_timer = nullptr;
    rta_bars_update();
}

} // namespace

void rta_bars_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    if (!m().rta_on_param) return;
    rta_bars_box = ui_panel_create(parent, x, y, w, h);
    lv_obj_add_event_cb(rta_bars_box, bars_deleted_cb, LV_EVENT_DELETE, nullptr);
    // rta_shown keeps its values, so the next due pass finds the rounded levels different and
    // brings them back on the new bars.
    std::fill(std::begin(rta_levels), std::end(rta_levels), 0);
    rta_drawn = {};
    bars_h = h;
    // The table is chosen by the width in design pixels, so the choice does not depend on the
    // display's resolution.
    const int32_t design_w = w * UI_DESIGN_W / lv_disp_get_hor_res(nullptr);
    const bool wide = design_w > WIDE_DESIGN_W;
    const int16_t *edges = wide ? EDGES_1043 : EDGES_905;
    const int32_t ref = wide ? 1043 : 905;
    auto scaled = [&](int32_t e) { return lv_coord_t(w == ref ? e : w * e / ref); };
    for (int i = 0; i < RTA_BANDS; i++) {
        const lv_coord_t left = scaled(edges[i]);
        // A bar ends 5 pixels before the next one's left edge; the last has no neighbour and ends
        // 2 before the box's. At width 905 the first runs from 30 to 55 and the last from 878 to
        // 903.
        const lv_coord_t right =
            i + 1 < RTA_BANDS ? lv_coord_t(scaled(edges[i + 1]) - BAR_GAP) : lv_coord_t(w - 2);
        bars[i] = ui_panel_create(rta_bars_box, left, lv_coord_t(h - 1),
                                  lv_coord_t(std::max(1, right - left)), 1);
        lv_obj_set_style_bg_opa(bars[i], BAR_OPA, 0);
        lv_obj_add_flag(bars[i], LV_OBJ_FLAG_HIDDEN);
    }
    for (uint16_t id : {m().rta_on_param, m().rta_color_param, m().rta_source_param})
        if (id) ui_obj_param_subscribe(rta_bars_box, id, rta_param_cb, nullptr);
    rta_start();
}

void rta_bars_update(void) {
    if (!rta_bars_box) return;
    const bool shown = analyser_on() && rta_source && m().rta_source_param &&
                       param_get(m().rta_source_param) == rta_source;
    if (!shown) {
        bars_hide();
        return;
    }
    // Coming out of hiding, every bar is written whatever rta_drawn says: after creation it holds
    // colour 0 and level 0, though no colour has been set on the objects yet.
    const bool was_hidden = !rta_drawn.visible;
    for (int i = 0; i < RTA_BANDS; i++) {
        if (!was_hidden && rta_levels[i] == rta_drawn.level[i]) continue;
        bar_level_show(i, rta_levels[i]);
        rta_drawn.level[i] = rta_levels[i];
        if (was_hidden) lv_obj_clear_flag(bars[i], LV_OBJ_FLAG_HIDDEN);
    }
    const int color = rta_color_index();
    if (was_hidden || color != rta_drawn.color) {
        const lv_color_t c = lv_palette_main(lv_palette_t(color));
        for (lv_obj_t *b : bars) lv_obj_set_style_bg_color(b, c, 0);
        rta_drawn.color = uint8_t(color);
    }
    rta_drawn.visible = 1;
}

void rta_start(void) {
    // Done before the early return, so the handler is in place even while the analyser is off.
    if (!proto_handler_registered(RTA_CMD_LEVELS, rta_levels_frame_cb))
        proto_handler_register(RTA_CMD_LEVELS, rta_levels_frame_cb);
    // A running timer is left alone; restarting it would reset the time base of the fall.
    if (rta_timer || !analyser_on() || !rta_source) return;
    prev_tick = host_tick_ms();
    had_due = false;
    rta_timer = lv_timer_create(rta_timer_cb, RTA_TIMER_MS, nullptr);
}

void rta_timer_cb(lv_timer_t *) {
    // Switching off needs no call to stop the timer: the next pass ends it here, and rta_start can
    // create a new one.
    if (!analyser_page(nav_screen_kind_get()) || !rta_source || !analyser_on()) {
        timer_stop();
        return;
    }
    const uint32_t now = host_tick_ms();
    const bool panel = host_has_panel();
    // Half the time since the previous pass, up to the cap: passes 5 ms apart give 2 ms, a pass
    // after 30 ms gives 10 without a panel and 15 with one.
    const uint32_t tolerance =
        std::min(panel ? PANEL_PACE_TOLERANCE_MS : PACE_TOLERANCE_MS, (now - prev_tick) / 2);
    prev_tick = now;
    if (!link_pace_due(&pace, now, panel ? PANEL_PACE_MS : PACE_MS, tolerance)) return;
    // The first due pass after a start has no earlier one to measure from, so nothing falls.
    // Later, 20 ms between passes lowers a level by about 0.85 percent.
    const float dt = had_due ? std::min(float(now - prev_due_tick) / 1000.0f, DT_MAX_S) : 0.0f;
    had_due = true;
    prev_due_tick = now;
    if (rta_levels_decay(dt)) rta_bars_update();
    // One request is in flight at a time, and a lost reply delays the next only until RTA_POLL_MS
    // has passed. With the window hidden the levels still fall, but nothing is asked.
    if (host_window_visible() && (!rta_pending || now - rta_last_request >= RTA_POLL_MS))
        request_send(now);
}

namespace {

void source_set(int32_t code, bool quiet) {
    if (!m().rta_on_param) return;
    bool write;
    switch (m().rta_source_policy) {
    case 1: write = true; break;
    case 2: write = !quiet; break;
    default: write = analyser_on(); break;
    }
    // Kept for the comparison below; rta_source must then be set before rta_source_send, which
    // reads it.
    const int32_t previous = rta_source;
    rta_source = code;
    // The processing page is rebuilt for many reasons; its channel's source is written once.
    const bool same_page = nav_screen_kind_get() == NAV_SCREEN_PROCESSING && code == previous;
    if (code && !same_page && write) rta_source_send();
    rta_start();
    rta_bars_update();
}

} // namespace

void rta_source_select(int32_t code) {
    source_set(code, false);
}

void rta_source_set_quiet(int32_t code) {
    source_set(code, true);
}

// Without a write, the bars appear only if the console's source word already equals this code.
void rta_source_set_local(int32_t code) {
    if (!m().rta_on_param) return;
    rta_source = code;
    rta_start();
    rta_bars_update();
}

void rta_source_send(void) {
    if (!rta_source || !m().rta_source_param) return;
    param_set(m().rta_source_param, uint16_t(rta_source));
    if (m().rta_source_param_2) param_set(m().rta_source_param_2, uint16_t(rta_source));
}
