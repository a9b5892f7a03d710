// Page tests of the processing page's editors: a page root on the headless display of a
// connected link on the fake clock, screen kind 7, the analyser's state emptied and its words
// held for the test, and the 0x46 requests and parameter writes read back from what was sent.
#pragma once

#include "channel/rta.h"
#include "host/host_clock.h"
#include "host/host_window.h"
#include "support/scoped_model.h"
#include "ui/nav_screen.h"
#include "ui/ui_write_env.h"

#include <algorithm>
#include <vector>

// The analyser's words: on, colour and source.
constexpr uint16_t kRtaOn = 3287, kRtaColor = 3288, kRtaSource = 58;

class ChanPageTest : public UiWriteTest {
protected:
    void SetUp() override {
        UiWriteTest::SetUp();
        host_clock_fake_set(100000);
        host_window_visible_fake_set(1);
        nav_screen_kind = NAV_SCREEN_PROCESSING;
        rta_reset();
        hold(kRtaOn, 1);
        hold(kRtaColor, 0);
        hold(kRtaSource, 0);
        root = ui_panel_create(screen, 0, 0, 1600, 1000);
        test_captured().clear();
    }
    void TearDown() override {
        UiWriteTest::TearDown();
        rta_reset();
        host_window_visible_fake_set(-1);
        host_clock_real();
        nav_screen_kind = 0;
    }
    // What a previous test's display left behind is gone with it.
    static void rta_reset() {
        rta_timer = nullptr;
        rta_source = 0;
        rta_pending = 0;
        rta_last_request = 0;
        std::fill(std::begin(rta_latest), std::end(rta_latest), 0.0f);
        std::fill(std::begin(rta_shown), std::end(rta_shown), 0.0f);
        std::fill(std::begin(rta_levels), std::end(rta_levels), 0);
        rta_drawn = {};
    }

    // ms of the fake clock in 5 ms steps, LVGL's timers running at each; the time of every
    // request sent is noted.
    void step(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 5) {
            host_clock_fake_advance(5);
            lv_headless_run(5);
            scan();
        }
    }
    void scan() {
        const std::vector<test_datagram> &sent = test_captured();
        for (; seen < sent.size(); seen++) {
            const std::vector<uint8_t> &b = sent[seen].bytes;
            if (b.size() == 7 && b[0] == 0x80 && b[1] == 5 && b[2] == 0x46 && b[3] == 0 &&
                b[4] == 31)
                requests.push_back(host_tick_ms());
            else if (b.size() == 9 && b[2] == 3)
                writes.push_back({uint16_t(b[3] << 8 | b[4]), uint16_t(b[5] << 8 | b[6])});
        }
    }
    // The writes since the last call.
    std::vector<param_write> sent_writes() {
        scan();
        std::vector<param_write> w;
        w.swap(writes);
        return w;
    }
    // A reply of count raw levels from band first, as the console sends it.
    static void reply(uint8_t first, std::vector<uint8_t> levels, int count = -1) {
        std::vector<uint8_t> p = {first, uint8_t(count < 0 ? levels.size() : size_t(count))};
        p.insert(p.end(), levels.begin(), levels.end());
        rta_levels_frame_cb(RTA_CMD_LEVELS, p.data(), int(p.size()));
    }
    static lv_obj_t *bar(int i) { return lv_obj_get_child(rta_bars_box, i); }
    static bool bar_hidden(int i) { return lv_obj_has_flag(bar(i), LV_OBJ_FLAG_HIDDEN); }

    lv_obj_t *root = nullptr;
    std::vector<uint32_t> requests; // fake-clock times
    std::vector<param_write> writes;
    size_t seen = 0;
};
