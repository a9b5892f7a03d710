#include "ui/ui_meter.h"

#include "host/host_clock.h"
#include "proto/param_store.h"

#include "ui_write_env.h"

#include <functional>

namespace {

constexpr lv_part_t MAIN = LV_PART_MAIN;
// Meter words: channels 1..16 on 2..9, DIGI high on 14, FX1 on 41, aux 1..8 on 43..46, main on 47.
constexpr uint16_t kCh1 = 2, kDigi = 14, kAux12 = 43, kMain = 47;
// Fader levels of aux 1, main L and main R.
constexpr uint16_t kAux1Level = 1676, kMainL = 2548, kMainR = 2657;
// Bridge entries: 0..15 channels, 16 DIGI, 17 and 18 FX, 19..26 aux, 27 and 28 main.
constexpr int kEntryDigi = 16, kEntryAux1 = 19, kEntryAux2 = 20, kEntryMainL = 27, kEntryMainR = 28;

uint16_t word(int low, int high) {
    return (uint16_t)((high & 0xFF) << 8 | (low & 0xFF));
}

class UiMeter : public UiWriteTest {
protected:
    void SetUp() override {
        UiWriteTest::SetUp();
        host_clock_fake_set(10000);
        for (uint16_t id :
             {kCh1, uint16_t(3), uint16_t(15), uint16_t(16), uint16_t(28), uint16_t(29), kDigi,
              kAux12, kMain, kAux1Level, uint16_t(1676 + 109), kMainL, kMainR})
            hold(id, param_get(id));
        ui_meter_hooks = {};
    }
    void TearDown() override {
        ui_meter_hooks = {};
        UiWriteTest::TearDown();
        host_clock_real();
    }
    meter_bar_t *bar_at(int index) { return meter_bars[index]; }
};

lv_coord_t mask_h(const meter_bar_t *bar) {
    return lv_obj_get_style_height(bar->mask, MAIN);
}

// Where the peak line is drawn, -1 when hidden.
lv_coord_t peak_y(const meter_bar_t *bar) {
    if (lv_obj_has_flag(bar->peak_line, LV_OBJ_FLAG_HIDDEN)) return -1;
    return lv_obj_get_style_y(bar->peak_line, MAIN);
}

} // namespace

TEST_F(UiMeter, ScaleSpreadsTheBreakpointsOverTwelveSegments) {
    const struct {
        float db, scale;
    } cases[] = {
        {-128, 0},     {-61, 0},       {-60, 0},   {-30, 83.333f}, {-25, 125},
        {0, 583.333f}, {12, 958.333f}, {14, 1000}, {20, 1000},
    };
    for (const auto &c : cases) EXPECT_NEAR(meter_db_to_scale(c.db), c.scale, 0.01f) << c.db;
}

TEST_F(UiMeter, SourceCodesReadTheirByteAndPostFaderEntriesAddTheBusLevel) {
    param_set_local(kCh1, word(-10, 5));
    param_set_local(kDigi, word(3, -7));
    param_set_local(kAux12, word(-5, -6));
    param_set_local(kMain, word(-20, 0x80));
    const struct {
        const char *what;
        int32_t source;
        uint16_t aux1, aux2, main_l, main_r; // fader levels
        int level;
    } cases[] = {
        {"channel 1, low byte", 0, 0, 0, 0, 0, -10},
        {"channel 2, high byte", 1, 0, 0, 0, 0, 5},
        {"bridge entry DIGI before the fader", METER_SRC_BRIDGE_PRE + kEntryDigi, 0, 0, 0, 0, -7},
        {"DIGI has no bus fader", METER_SRC_BRIDGE_POST + kEntryDigi, 0, 0, 0, 0, -7},
        {"aux 1 before its fader", METER_SRC_BRIDGE_PRE + kEntryAux1, 0, 0, 0, 0, -5},
        {"aux 1 at -10 dB", METER_SRC_BRIDGE_POST + kEntryAux1, 1100, 0, 0, 0, -15},
        {"aux 1 level flags ignored", METER_SRC_BRIDGE_POST + kEntryAux1, 0x8000 | 1100, 0, 0, 0,
         -15},
        {"aux 1 off reads no signal", METER_SRC_BRIDGE_POST + kEntryAux1, 0, 1200, 0, 0, -128},
        {"aux 2 at -0.5 dB truncates to 0", METER_SRC_BRIDGE_POST + kEntryAux2, 0, 1195, 0, 0, -6},
        {"main L at +10 dB", METER_SRC_BRIDGE_POST + kEntryMainL, 0, 0, 1300, 1200, -10},
        {"main R without signal", METER_SRC_BRIDGE_POST + kEntryMainR, 0, 0, 1200, 1250, -123},
        {"explicit high byte of a word", meter_src_word(kMain, 1), 0, 0, 0, 0, -128},
        {"explicit low byte of a word", meter_src_word(kAux12, 0), 0, 0, 0, 0, -5},
        {"a code that names nothing", -1, 0, 0, 0, 0, -128},
    };
    for (const auto &c : cases) {
        param_set_local(kAux1Level, c.aux1);
        param_set_local(kAux1Level + 109, c.aux2);
        param_set_local(kMainL, c.main_l);
        param_set_local(kMainR, c.main_r);
        EXPECT_EQ(meter_source_level(c.source), c.level) << c.what;
    }
}

TEST_F(UiMeter, BridgeLevelsOfEntriesAndBeyondTheBridge) {
    param_set_local(kDigi, word(0, -40));
    EXPECT_EQ(meter_bridge_level_get(kEntryDigi), -40);
    EXPECT_EQ(meter_bridge_level_get(29), 0);
    EXPECT_EQ(meter_bridge_level_get(-1), 0);
}

TEST_F(UiMeter, BarRisesAtOnceFallsTwentyDbASecondAndHoldsItsPeak) {
    // A 120 px bar: a step every 500 ms falls 10 dB.
    const int index = meter_bar_create(screen, 10, 10, 6, 120, meter_src_word(kMain, 0));
    meter_bar_t *bar = bar_at(index);
    const uint16_t red = 0xE249, grey = 0xF7BF;
    const struct {
        int level;
        lv_coord_t mask, peak_y;
        uint16_t peak_color;
    } steps[] = {
        {14, 0, -1, red},     // +14 dB: full, the peak on the bar itself
        {-20, 30, 0, red},    // 4 dB shown, the peak held at the top
        {-20, 77, 0, red},    // -6 dB
        {-20, 96, 0, red},    // -16 dB
        {-20, 100, 30, red},  // the bar stops at -20; 2 s on the peak falls to 4 dB
        {-20, 100, 77, red},  // peak -6 dB
        {-20, 100, 96, red},  // peak -16 dB
        {-20, 100, -1, grey}, // the peak meets the bar: clip ends
        {0, 50, -1, grey},    // a new rise takes the peak along
        {-20, 90, 50, grey},  // -10 dB shown, the peak held at 0 dB
    };
    int t = 0;
    for (const auto &s : steps) {
        param_set_local(kMain, word(s.level, 0));
        meter_bar_update(bar);
        EXPECT_EQ(mask_h(bar), s.mask) << "at " << t << " ms";
        EXPECT_EQ(peak_y(bar), s.peak_y) << "at " << t << " ms";
        EXPECT_EQ(lv_obj_get_style_bg_color(bar->peak_line, MAIN).full, s.peak_color)
            << "at " << t << " ms";
        host_clock_fake_advance(500);
        t += 500;
    }
}

TEST_F(UiMeter, NoSignalKeepsTheBarDarkAndLongGapsFallAtMostHalfASecond) {
    const int index = meter_bar_create(screen, 10, 10, 6, 120, meter_src_word(kMain, 0));
    meter_bar_t *bar = bar_at(index);
    param_set_local(kMain, word(-128, 0));
    meter_bar_update(bar);
    EXPECT_EQ(mask_h(bar), 120);
    param_set_local(kMain, word(14, 0));
    meter_bar_update(bar);
    param_set_local(kMain, word(-128, 0));
    host_clock_fake_advance(5000);
    meter_bar_update(bar);
    // 10 dB down, not 100.
    EXPECT_EQ(mask_h(bar), 30);
}

TEST_F(UiMeter, SteadyLevelsTouchNoObject) {
    meter_bar_create(screen, 10, 10, 6, 120, meter_src_word(kMain, 0));
    param_set_local(kMain, word(-3, 0));
    meter_bars_start();
    lv_headless_refresh();
    lv_headless_take_flushes();
    for (int i = 0; i < 5; i++) {
        host_clock_fake_advance(METER_PERIOD_MS);
        meter_bars_timer_cb(nullptr);
    }
    lv_headless_refresh();
    EXPECT_TRUE(lv_headless_take_flushes().empty());
}

TEST_F(UiMeter, RisingBarRedrawsOnlyTheRowsThatLightUp) {
    // A bar of 120 rows from y 10: -30 dB lights 10 rows, -20 dB 20, -10 dB 30, 0 dB 70.
    const struct {
        int from, to;
        lv_coord_t y1, y2;
    } cases[] = {
        {-30, -20, 110, 119},
        {-10, 0, 60, 99},
        {0, 14, 10, 59},
        {-128, -30, 120, 129},
    };
    for (const auto &c : cases) {
        const int index = meter_bar_create(screen, 10, 10, 6, 120, meter_src_word(kMain, 0));
        param_set_local(kMain, word(c.from, 0));
        meter_bars_start();
        lv_headless_refresh();
        lv_headless_take_flushes();
        param_set_local(kMain, word(c.to, 0));
        host_clock_fake_advance(METER_PERIOD_MS);
        meter_bars_timer_cb(nullptr);
        lv_headless_refresh();
        const std::vector<lv_area_t> flushes = lv_headless_take_flushes();
        ASSERT_EQ(flushes.size(), 1u) << c.from << " to " << c.to;
        EXPECT_EQ(flushes[0].x1, 10);
        EXPECT_EQ(flushes[0].x2, 15);
        EXPECT_EQ(flushes[0].y1, c.y1) << c.from << " to " << c.to;
        EXPECT_EQ(flushes[0].y2, c.y2) << c.from << " to " << c.to;
        lv_obj_del(lv_obj_get_parent(bar_at(index)->mask));
        lv_headless_refresh();
    }
}

TEST_F(UiMeter, BarsRedrawnRowByRowShowWhatAFullRedrawShows) {
    // Bars of several sizes on both bytes of two words; the levels rise, clip, hold and fall.
    for (int i = 0; i < 8; i++)
        meter_bar_create(screen, lv_coord_t(20 + i * 31), lv_coord_t(15 + i * 7),
                         lv_coord_t(2 + i % 4), lv_coord_t(60 + i * 23),
                         meter_src_word(i < 4 ? kMain : kCh1, i & 1));
    // Redraws come less often than updates, and not before the second one.
    meter_bars_start();
    for (int t = 0; t < 200; t++) {
        auto level = [t](int k) { return t % 70 < 10 ? 14 - k * 9 : (t * (3 + k)) % 67 - 60; };
        param_set_local(kMain, word(level(0), level(1)));
        param_set_local(kCh1, word(level(2), t % 50 < 25 ? -128 : level(3)));
        host_clock_fake_advance(METER_PERIOD_MS);
        meter_bars_timer_cb(nullptr);
        if (t % 3) lv_headless_refresh();
    }
    lv_headless_refresh();
    const lv_color_t *fb = lv_headless_framebuffer();
    const std::vector<lv_color_t> updated(fb, fb + 1600 * 1000);
    lv_obj_invalidate(screen);
    lv_headless_refresh();
    for (int i = 0; i < 1600 * 1000; i++)
        ASSERT_EQ(fb[i].full, updated[size_t(i)].full) << "at " << i % 1600 << ", " << i / 1600;
}

TEST_F(UiMeter, SharedTimerMovesTheBarsOfThePage) {
    const int index = meter_bar_create(screen, 10, 10, 6, 120, meter_src_word(kMain, 0));
    param_set_local(kMain, word(-128, 0));
    meter_bars_start();
    EXPECT_EQ(mask_h(bar_at(index)), 120);
    param_set_local(kMain, word(14, 0));
    lv_headless_run(METER_PERIOD_MS + 1);
    EXPECT_EQ(mask_h(bar_at(index)), 0);
}

TEST_F(UiMeter, FullRegistryLeavesFurtherBarsDarkAndDeletionFreesPlaces) {
    param_set_local(kMain, word(0, 0));
    lv_obj_t *page = lv_obj_create(screen);
    lv_obj_t *first = nullptr;
    for (int i = 0; i < METER_BARS_MAX; i++) {
        EXPECT_EQ(
            meter_bar_create(page, lv_coord_t(i * 8 % 1600), 10, 6, 100, meter_src_word(kMain, 0)),
            i);
        if (!first) first = lv_obj_get_child(page, 0);
    }
    EXPECT_EQ(meter_bar_create(screen, 10, 500, 6, 100, meter_src_word(kMain, 0)), METER_BARS_MAX);
    lv_obj_t *extra = lv_obj_get_child(screen, -1);
    meter_bars_start();
    EXPECT_EQ(lv_obj_get_style_height(lv_obj_get_child(extra, 2), MAIN), 100) << "stays dark";
    EXPECT_EQ(meter_bar_count, METER_BARS_MAX);

    lv_obj_del(first);
    EXPECT_EQ(meter_bar_count, METER_BARS_MAX - 1);
    EXPECT_EQ(meter_bar_create(screen, 10, 600, 6, 100, 0), METER_BARS_MAX - 1);
    lv_obj_del(page);
    EXPECT_EQ(meter_bar_count, 1);
    meter_bars_timer_cb(nullptr);
}

TEST_F(UiMeter, TinyBarsAreBuilt) {
    for (lv_coord_t h : {0, 1, 2, 3}) {
        const int index = meter_bar_create(screen, 0, 0, 4, h, meter_src_word(kMain, 0));
        param_set_local(kMain, word(14, 0));
        meter_bar_update(bar_at(index));
        EXPECT_EQ(mask_h(bar_at(index)), 0) << h;
    }
    lv_headless_refresh();
}

TEST_F(UiMeter, StripColumnPlacesBarsTicksAndTexts) {
    const struct {
        bool wide, stereo;
        lv_coord_t bar_x[2], bar_w, label_x;
    } cases[] = {
        {false, false, {94, 0}, 5, 70},
        {false, true, {94, 97}, 2, 70},
        {true, false, {93, 0}, 6, 59},
        {true, true, {90, 95}, 4, 56},
    };
    for (const auto &c : cases) {
        lv_obj_t *strip = lv_obj_create(screen);
        lv_obj_set_size(strip, 1600, 1000);
        const int first = meter_bar_count;
        // A strip area of 100 x 214 at the screen's corner: bars of 200 from y 4.
        EXPECT_EQ(ui_strip_meters_create(strip, 0, 0, 100, 214, 0, c.stereo ? 1 : -1, c.wide),
                  c.label_x);
        EXPECT_EQ(meter_bar_count - first, c.stereo ? 2 : 1);
        for (int i = 0; i < (c.stereo ? 2 : 1); i++) {
            lv_obj_t *body = lv_obj_get_child(strip, i);
            EXPECT_EQ(ui_test_rect(body), (ui_test_rect_t{c.bar_x[i], 4, c.bar_w, 200}));
        }
        // The tick of +14 dB at the bar's top, of -30 dB 17 px above its bottom, and "0" 117 px
        // up, with their texts just above them.
        lv_obj_t *top = lv_headless_find_text(strip, "14");
        lv_obj_t *zero = lv_headless_find_text(strip, "0");
        lv_obj_t *low = lv_headless_find_text(strip, "-30");
        EXPECT_EQ(ui_test_rect(top).x, c.label_x);
        EXPECT_EQ(ui_test_rect(top).y, 4 - (c.wide ? 7 : 6));
        EXPECT_EQ(ui_test_rect(zero).y, 204 - 117 - (c.wide ? 7 : 6));
        EXPECT_EQ(ui_test_rect(low).y, 204 - 17 - (c.wide ? 7 : 6));
        EXPECT_EQ(ui_test_rect(low).w, c.wide ? 28 : 20);
        lv_obj_del(strip);
    }
}

TEST_F(UiMeter, ScaledBarTakesThePanelColourAndItsLabels) {
    lv_headless_resize(800, 500);
    lv_obj_t *name = meter_bar_scale_create(screen, 10, 20, 600, 197, 349, 0, "IN");
    lv_obj_t *body = lv_obj_get_child(screen, 0);
    EXPECT_EQ(ui_test_rect(body), (ui_test_rect_t{290, 78, 6, 174}));
    EXPECT_EQ(ui_test_bg(body), 0x10A2);
    EXPECT_EQ(ui_test_bg(lv_obj_get_child(body, 2)), 0x10A2);
    EXPECT_EQ(ui_test_rect(name).x, 600 / 2 - 6 - 10);
    EXPECT_EQ(ui_test_rect(name).y, (197 + 349 + 4) / 2 - 20);
    EXPECT_EQ(ui_test_rect(lv_headless_find_text(screen, "-30")).y, (197 + 11 * 349 / 12) / 2 - 20);
}

TEST_F(UiMeter, BankBarShowsTheFaderLevelOrOnlyTheMarkerWhenOff) {
    const uint16_t ids[] = {kMainL, kMainR, 0};
    int clicks = 0;
    param_set_local(kMainL, 0);
    param_set_local(kMainR, 1300);
    lv_obj_t *header = ui_meter_bank_create(
        screen, 100, 200, "MAIN", ids, 3, false,
        [](lv_event_t *e) { ++*static_cast<int *>(lv_event_get_user_data(e)); }, &clicks);
    EXPECT_TRUE(lv_headless_find_text(screen, "MAIN"));
    // Per bar: background, level, marker, in creation order after the header and the title.
    auto part = [this](int bar, int which) {
        return lv_obj_get_child(screen, 2 + bar * 3 + which);
    };
    auto hidden = [](lv_obj_t *o) { return lv_obj_has_flag(o, LV_OBJ_FLAG_HIDDEN); };
    const struct {
        int bar;
        bool level_shown, marker_shown;
        lv_coord_t y, h;
    } cases[] = {
        {0, false, true, 0, 0},   // off: the marker alone
        {1, true, false, 32, 27}, // +10 dB: the whole bar
        {2, true, false, 35, 24}, // no id: 0 dB
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(hidden(part(c.bar, 0))) << c.bar;
        EXPECT_EQ(!hidden(part(c.bar, 1)), c.level_shown) << c.bar;
        EXPECT_EQ(!hidden(part(c.bar, 2)), c.marker_shown) << c.bar;
        if (!c.level_shown) continue;
        const ui_test_rect_t level = ui_test_rect(part(c.bar, 1));
        EXPECT_EQ(level, (ui_test_rect_t{level.x, c.y, 4, c.h})) << c.bar;
    }
    param_set_local(kMainL, 0xC000 | 650);
    EXPECT_EQ(ui_test_rect(part(0, 1)).h, 13);
    EXPECT_TRUE(hidden(part(0, 2)));
    // Left of the bars.
    lv_headless_tap(ui_test_rect(header).x + 4, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(captured_writes().empty());
}

namespace {

int gr_reading = -1;
int dyn_channel_now = 0;
uint16_t bus_now = 0;
constexpr uint16_t kGainId = 64 + 42 + 5;

class UiMeterLed : public UiMeter {
protected:
    void SetUp() override {
        UiMeter::SetUp();
        gr_reading = -1;
        dyn_channel_now = 0;
        bus_now = 0;
        hold(kGainId, 1200);
        // The segmented meters count a tick of 0 as no draw yet.
        lv_headless_run(100);
        ui_meter_hooks.dyn_gr_meter_get = [](int) { return gr_reading; };
        ui_meter_hooks.dyn_channel = [] { return dyn_channel_now; };
        ui_meter_hooks.dyn_bus_base = [] { return bus_now; };
        ui_meter_hooks.dyn_comp_gain_id = [] { return kGainId; };
    }
    void TearDown() override {
        lv_obj_clean(screen);
        UiMeter::TearDown();
    }
    // Draws the meters now.
    static void draw(void) {
        meter_led_param_cb(0, 0, nullptr);
        lv_headless_refresh();
    }
};

} // namespace

TEST_F(UiMeterLed, FullReadingFillsEveryRowAndFallsTwentyDbASecond) {
    lv_obj_t *meter = meter_gr_create(screen, 700, 1, "GR");
    EXPECT_EQ(ui_test_rect(meter), (ui_test_rect_t{700, 197, 12, 349}));
    EXPECT_TRUE(lv_headless_find_text(screen, "-30"));
    gr_reading = 80;
    draw();
    EXPECT_FLOAT_EQ(meter_led_shown[1], 349);
    EXPECT_EQ(ui_test_px(706, 300), 0xFA27);
    EXPECT_EQ(ui_test_px(706, 540), 0xFA27);
    gr_reading = 0;
    lv_headless_run(500);
    draw();
    EXPECT_NEAR(meter_led_shown[1], 349 - 232.667f * 0.5f, 2.0f);
    EXPECT_EQ(ui_test_px(706, 540), 0x10A2);
    lv_headless_run(2000);
    draw();
    EXPECT_FLOAT_EQ(meter_led_shown[1], 0);
    EXPECT_EQ(ui_test_px(706, 200), 0x10A2);
}

TEST_F(UiMeterLed, WithoutAReadingTheCompressorMeterComesFromTheLevels) {
    // Channel 0: dynamics input on word 15, output on word 28, low bytes.
    const struct {
        const char *what;
        int slot, in, out;
        uint16_t gain, bus;
        float rows;
    } cases[] = {
        {"6 dB down and 2 dB of gain", 1, -10, -16, 1220, 0, 93},
        {"more out than in", 1, -10, -5, 1200, 0, 0},
        {"no input signal", 1, -100, -128, 1200, 0, 0},
        {"a bus", 1, -10, -16, 1220, 2548, 0},
        {"the gate meter", 3, -10, -16, 1220, 0, 0},
        {"capped at 30 dB", 1, 0, -60, 1200, 0, 349},
    };
    for (const auto &c : cases) {
        lv_obj_t *meter = meter_led_create(screen, 700, c.slot);
        param_set_local(15, word(c.in, 0));
        param_set_local(28, word(c.out, 0));
        param_set_local(kGainId, c.gain);
        bus_now = c.bus;
        draw();
        EXPECT_FLOAT_EQ(meter_led_shown[c.slot], c.rows) << c.what;
        lv_obj_del(meter);
    }
}

TEST_F(UiMeterLed, DeletedMeterLeavesItsSlotAndTimer) {
    lv_obj_t *first = meter_led_create(screen, 700, 1);
    lv_obj_t *second = meter_led_create(screen, 800, 3);
    EXPECT_NE(meter_led_timer, nullptr);
    lv_obj_del(second);
    EXPECT_EQ(meter_led_objs[3], nullptr);
    EXPECT_NE(meter_led_objs[1], nullptr);
    meter_led_param_cb(0, 0, nullptr);
    lv_obj_del(first);
    EXPECT_EQ(meter_led_objs[1], nullptr);
    EXPECT_EQ(meter_led_timer, nullptr);
    meter_led_param_cb(0, 0, nullptr);
    lv_headless_run(100);
}

TEST_F(UiMeterLed, DynamicsMetersFollowTheEditedChannel) {
    dyn_channel_now = 3;
    meter_dyn_create(screen, 300, 900, 3);
    ASSERT_EQ(meter_bar_count, 2);
    // Channel 3: the high bytes of words 2 + 13 + 1 and 2 + 26 + 1.
    EXPECT_EQ(meter_bars[0]->source, meter_src_word(16, 1));
    EXPECT_EQ(meter_bars[1]->source, meter_src_word(29, 1));
    EXPECT_TRUE(lv_headless_find_text(screen, "IN"));
    EXPECT_TRUE(lv_headless_find_text(screen, "OUT"));
    EXPECT_TRUE(lv_headless_find_text(screen, "GR"));
    EXPECT_NE(meter_led_objs[3], nullptr);
    param_set_local(16, word(0, -20));
    EXPECT_EQ(meter_level_get(1), -20);
    // A new input level redraws the meters.
    lv_headless_refresh();
    lv_headless_take_flushes();
    param_set_local(29, word(0, -30));
    lv_headless_refresh();
    EXPECT_FALSE(lv_headless_take_flushes().empty());
}
