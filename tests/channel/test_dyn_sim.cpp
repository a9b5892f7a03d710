// The compressor editor against a console of the simulator over loopback, on the fake clock:
// the console's capability byte, the gain-reduction target, the paced reads and the meter that
// follows the console's readings, and the stop when the page goes.
#include "link/sim_loopback.h"

#include "dyn_test_env.h"

#include "channel/dyn_caps.h"
#include "channel/dyn_editor.h"
#include "host/host_window.h"
#include "link/link_hooks.h"
#include "link/link_meters.h"
#include "proto/proto_hooks.h"
#include "proto/receive_test_env.h"
#include "sim/sim_dynamics.h"
#include "ui/nav_init.h"
#include "ui/nav_screen.h"
#include "ui/ui_law.h"
#include "ui/ui_meter.h"
#include "ui/ui_page_env.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr uint32_t kStart = 2000000;
constexpr uint16_t kW = 52, kTagWord = 53;
constexpr uint8_t kCaps = 0x64; // detector, limiter, gain reduction

// The processing page of channel 0's compressor, as far as the editor goes.
void editor_page(lv_obj_t *parent, int) {
    ui_fader_t *value_editor = nullptr;
    ui_editor_fader_place_2(parent, UI_FADER_EDITOR, 1200, &value_editor);
    dyn_editor_reset(0);
    dyn_editor_create(parent, 0, DYN_MODE_COMP, value_editor);
}

void empty_page(lv_obj_t *, int) {}

class DynSim : public UiPageTest {
protected:
    void SetUp() override {
        UiPageTest::SetUp();
        receive_state_reset();
        param_subscribers_clear();
        proto_hooks = {};
        link_hooks = {};
        link_session_tag_on = 0;
        nav_root = nullptr;
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        nav_ui_hooks_fill();
        dyn_hooks_fill();
        nav_page_register(NAV_SCREEN_MIXER, editor_page);
        nav_page_register(NAV_SCREEN_CHANNEL, empty_page);
        host_window_visible_fake_set(1);
        testing::internal::CaptureStdout();
        loop.open("127.0.0.1", kStart);
        sim_dynamics_caps_set(loop.sim.consoles[0], kCaps, 0);
        nav_screen_switch(NAV_SCREEN_MIXER, 0);
    }
    void TearDown() override {
        loop.close_all();
        const std::string out = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(out.c_str(), stderr);
        nav_root = nullptr;
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        dyn_test_state_clear();
        proto_hooks = {};
        host_window_visible_fake_set(-1);
        param_poll_channel_meters(-1);
        receive_state_reset();
        host_clock_real();
        UiPageTest::TearDown();
    }

    // One main-loop pass: the link's, then LVGL's timers over the same 5 ms.
    void pass() {
        loop.pass();
        lv_headless_run(5);
    }
    bool run_until(const std::function<bool()> &done, uint32_t limit_ms = 60000) {
        while (!done()) {
            if (loop.now_ms() >= limit_ms || HasFatalFailure()) return false;
            pass();
        }
        return true;
    }
    void run_for(uint32_t ms) {
        for (uint32_t end = loop.now_ms() + ms; loop.now_ms() < end && !HasFatalFailure();) pass();
    }
    uint16_t console_word(uint16_t id) const {
        return sim_param_get(loop.sim.consoles[0].params, id);
    }
    // The gain-reduction targets the console was told, in order.
    std::vector<uint16_t> targets() const {
        std::vector<uint16_t> out;
        for (const sim_received_t &d : loop.received) {
            const std::vector<uint8_t> &b = d.bytes;
            if (b.size() >= 9 && b[2] == 0x03 && b[3] == 0x7F && b[4] == 0x00)
                out.push_back(uint16_t(b[5] << 8 | b[6]));
        }
        return out;
    }
    // Reads of exactly the two gain-reduction words, from index first of the record on.
    int meter_reads(size_t first = 0) const {
        int n = 0;
        for (size_t i = first; i < loop.received.size(); i++) {
            const std::vector<uint8_t> &b = loop.received[i].bytes;
            n += b.size() == 9 && b[2] == 0x06 && b[3] == 0 && b[4] == kW && b[5] == 0 &&
                 b[6] == kTagWord;
        }
        return n;
    }
    static float expected_rows(int reading) {
        return std::trunc(std::min(reading / 2.0f, 30.0f) * 349 / 30 + 0.5f);
    }

    sim_loopback loop;
};

TEST_F(DynSim, TheGainReductionMeterFollowsTheConsole) {
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    ASSERT_TRUE(run_until([] { return dyn_caps_get(0) == kCaps; }));
    run_for(100);
    // The editor rebuilt for the console's capability: its meter and the target it told (at
    // each build: the read-back's end and the names' reload rebuild the page).
    ASSERT_NE(meter_led_objs[1], nullptr);
    const std::vector<uint16_t> told = targets();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(std::count(told.begin(), told.end(), 98), std::ssize(told));
    EXPECT_EQ(console_word(kTagWord), kCaps << 8 | 1);

    std::set<int> seen;
    int rising_checks = 0, previous = -1;
    for (int i = 0; i < 300 && !HasFatalFailure(); i++) {
        pass();
        const int reading = dyn_gr_meter_get(0);
        ASSERT_GE(reading, 0) << "pass " << i;
        ASSERT_LT(reading, 48);
        // The console's readings arrive within a meter frame or two.
        if (param_get(kW) == console_word(kW)) {
            EXPECT_EQ(reading, console_word(kW) & 0xFF);
        }
        seen.insert(reading);
        // While the reading rises, the meter shows it as soon as it is drawn.
        lv_headless_refresh();
        if (previous >= 0 && reading > previous) {
            EXPECT_EQ(meter_led_shown[1], expected_rows(reading)) << "reading " << reading;
            rising_checks++;
        }
        previous = reading;
    }
    EXPECT_GE(seen.size(), 20u) << "the readings move with the console's frames";
    EXPECT_GE(rising_checks, 10);
    // Paced at about 20 ms with prompt answers: well above one read per 250 ms.
    EXPECT_GE(meter_reads(), 50);
}

TEST_F(DynSim, LeavingTheEditorStopsTheStreamOnce) {
    ASSERT_TRUE(run_until([] { return link_read_done == 1 && dyn_caps_get(0) == kCaps; }));
    run_for(200);
    const size_t told = targets().size();
    ASSERT_GT(told, 0u);
    nav_screen_switch(NAV_SCREEN_CHANNEL, 0);
    run_for(100);
    const size_t after = loop.received.size();
    run_for(1000);
    std::vector<uint16_t> expected(told, 98);
    expected.push_back(0);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(meter_reads(after), 0);
    EXPECT_EQ(console_word(kW), SIM_GR_NONE);
    EXPECT_EQ(dyn_gr_meter_get(0), -1);
}

TEST_F(DynSim, AConsoleWithoutTheStreamIsNeverToldOrRead) {
    sim_dynamics_caps_set(loop.sim.consoles[0], 0x04, 0);
    ASSERT_TRUE(run_until([] { return link_read_done == 1 && dyn_caps_get(0) == 0x04; }));
    run_for(1000);
    EXPECT_TRUE(targets().empty());
    EXPECT_EQ(meter_reads(), 0);
    EXPECT_EQ(meter_led_objs[1], nullptr);
}

} // namespace
