// The EQ editor's analyser against a console of the simulator in the same process, over
// loopback sockets on the fake clock: with the processing page on screen it asks, receives and
// draws the console's spectrum of the channel, and follows it as it moves.
#include "channel/chan_state.h"
#include "channel/peq_editor.h"
#include "channel/peq_thumb.h"
#include "channel/rta.h"
#include "host/host_window.h"
#include "link/sim_loopback.h"
#include "proto/proto_handlers.h"
#include "sim/sim_analyser.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"

#include "ui/ui_page_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint32_t kStart = 2000000;

class PeqSim : public UiPageTest {
protected:
    void SetUp() override {
        UiPageTest::SetUp();
        param_subscribers_clear();
        nav_screen_kind = NAV_SCREEN_PROCESSING;
        rta_timer = nullptr;
        rta_source = 0;
        rta_pending = 0;
        peq_hooks_fill();
        loop.open("127.0.0.1", kStart);
        host_window_visible_fake_set(1);
        chan_proc_channel = 0;
        root = ui_panel_create(screen, 0, 0, 1600, 1000);
    }
    void TearDown() override {
        param_subscribers_clear();
        loop.close_all();
        host_window_visible_fake_set(-1);
        host_clock_real();
        nav_screen_kind = 0;
        UiPageTest::TearDown();
        rta_timer = nullptr;
    }
    // ms of the main loop in 5 ms passes without the session driver: LVGL's timers, the
    // console's turn, the application's receive.
    void run(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 5) {
            host_clock_fake_advance(5);
            lv_headless_run(5);
            loop.console_turn();
            loop.app_receive();
        }
    }
    // When the console last received an analyser request, -1 for never.
    long last_request_ms() const {
        long at = -1;
        for (const sim_received_t &r : loop.received)
            if (r.bytes.size() == 7 && r.bytes[2] == SIM_RTA_COMMAND) at = long(r.ms);
        return at;
    }
    int requests() const {
        int n = 0;
        for (const sim_received_t &r : loop.received)
            n += r.bytes.size() == 7 && r.bytes[2] == SIM_RTA_COMMAND;
        return n;
    }

    sim_loopback loop;
    lv_obj_t *root = nullptr;
};

TEST_F(PeqSim, TheProcessingPageDrawsTheConsolesSpectrumOfItsChannel) {
    param_set_local(3287, 0);
    peq_editor_create(root);
    rta_source_select(1); // channel 0, as the processing page selects it
    run(100);
    EXPECT_EQ(requests(), 0) << "the analyser is off";
    lv_headless_click(rta_btn.btn);
    run(200);
    ASSERT_GT(requests(), 5) << "a reply comes back at once: asked again every 20 ms";
    EXPECT_EQ(sim_param_get(loop.sim.consoles[0].params, SIM_RTA_SOURCE_ID), 1)
        << "the console analyses channel 0";
    EXPECT_EQ(sim_param_get(loop.sim.consoles[0].params, 3287), 1);

    // The levels are the console's latest answer; the bars show them.
    const long asked = last_request_ms();
    for (int b = 0; b < RTA_BANDS; b++)
        EXPECT_EQ(rta_latest[b], float(rta_level_percent(sim_rta_level(1, b, uint64_t(asked)))))
            << b;
    lv_obj_update_layout(screen);
    const lv_coord_t h = lv_obj_get_height(rta_bars_box);
    for (int b = 0; b < RTA_BANDS; b++) {
        lv_obj_t *bar = lv_obj_get_child(rta_bars_box, b);
        EXPECT_FALSE(lv_obj_has_flag(bar, LV_OBJ_FLAG_HIDDEN)) << b;
        EXPECT_EQ(lv_obj_get_height(bar), rta_levels[b] * (h - 1) / 100 + 1) << b;
    }
    // Drawn: a bar's colour over the graph where the bar stands.
    lv_obj_t *bar = lv_obj_get_child(rta_bars_box, 12);
    const lv_area_t a = ui_test_coords(bar);
    const lv_coord_t x = lv_coord_t((a.x1 + a.x2) / 2), y = lv_coord_t(a.y2 - 1);
    lv_headless_refresh();
    const uint16_t with_bar = ui_test_px(x, y);
    lv_obj_add_flag(bar, LV_OBJ_FLAG_HIDDEN);
    lv_headless_refresh();
    EXPECT_NE(ui_test_px(x, y), with_bar);
    lv_obj_clear_flag(bar, LV_OBJ_FLAG_HIDDEN);

    // 300 ms on, the console's picture has moved and so have the bars.
    std::vector<uint8_t> then(std::begin(rta_levels), std::end(rta_levels));
    run(300);
    const long now_asked = last_request_ms();
    EXPECT_GE(now_asked, asked + 280);
    int risen = 0;
    for (int b = 0; b < RTA_BANDS; b++) {
        const int fresh = rta_level_percent(sim_rta_level(1, b, uint64_t(now_asked)));
        EXPECT_EQ(rta_latest[b], float(fresh)) << b;
        risen += fresh > then[b];
    }
    EXPECT_GT(risen, 0) << "a fresh picture, not the first one";
}

TEST_F(PeqSim, NoRequestsWhileTheEditorsPageIsNotShown) {
    param_set_local(3287, 1);
    peq_editor_create(root);
    rta_source_select(1);
    run(100);
    const int asked = requests();
    ASSERT_GT(asked, 0);
    nav_screen_kind = NAV_SCREEN_MIXER;
    run(500);
    EXPECT_EQ(requests(), asked);
}

} // namespace
