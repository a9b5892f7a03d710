// The graphic EQ panel over the bus table, on a page root: the drag that keeps the knob under the
// finger at every canvas size, the press beside the knob, encoder steps at the ends, the values'
// look, ON and RESET, the meters of one panel, and the bus card's picture.
#include "channel/geq_panel.h"
#include "ui/nav_state.h"
#include "ui/ui_focus.h"
#include "ui/ui_theme.h"

#include "chan_page_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Aux bus 1's block: GEQ on at +14, band i's words from +49 + 4i.
constexpr uint16_t kBlock = 1676, kOn = kBlock + 14;
constexpr uint16_t gain_id(int band) {
    return uint16_t(kBlock + 51 + 4 * band);
}
constexpr int32_t kAuxPanelWidth = 957 + 156;

class GeqPanel : public ChanPageTest {
protected:
    void SetUp() override {
        ChanPageTest::SetUp();
        kept_bus = bus_selected;
        bus_selected = 0;
        for (int i = 0; i < GEQ_BANDS; i++) hold(gain_id(i), 500);
        hold(kOn, 1);
    }
    void TearDown() override {
        bus_selected = kept_bus;
        ChanPageTest::TearDown();
    }
    // The panel as the bus page builds it: the table, its subscriptions, the values shown.
    void build(lv_coord_t w = 1600, lv_coord_t h = 1000) {
        if (w != 1600) lv_headless_resize(w, h);
        lv_obj_set_size(root, w, h);
        geq_panel_create(root, 0, 0, kAuxPanelWidth, &geq_bus_ops);
        for (int i = 0; i < GEQ_BANDS; i++)
            param_subscribe(gain_id(i), geq_panel_param_cb, nullptr);
        param_subscribe(kOn, geq_panel_param_cb, nullptr);
        geq_panel_refresh();
        lv_obj_update_layout(screen);
        sent_writes();
    }
    static lv_area_t knob(int band) { return ui_test_coords(geq_bands[band]->knob); }
    static lv_coord_t knob_centre_y(int band) {
        const lv_area_t k = knob(band);
        return lv_coord_t((k.y1 + k.y2 + 1) / 2);
    }
    static lv_coord_t slider_x(int band) {
        const lv_area_t a = ui_test_coords(geq_bands[band]->slider);
        return lv_coord_t((a.x1 + a.x2) / 2);
    }
    // A console change of band's gain word.
    static void console_sets(uint16_t id, uint16_t value) {
        param_set_local(id, value);
        param_notify(id, value);
    }

    int kept_bus = 0;
};

} // namespace

TEST_F(GeqPanel, ADragKeepsTheKnobUnderTheFingerAndWritesOncePerStepAtEveryCanvasSize) {
    const struct { lv_coord_t w, h; } canvases[] = {{1600, 1000}, {900, 1350}, {1280, 800}};
    for (const auto &c : canvases) {
        SCOPED_TRACE(c.w);
        lv_obj_clean(root);
        build(c.w, c.h);
        console_sets(gain_id(4), 500 + 35);
        const lv_coord_t x = slider_x(4), y0 = knob_centre_y(4);
        // The knob stands where the scale says: 156 - 1.125 x 35 rows of the screen in per mille
        // below the slider's top.
        const lv_coord_t top = ui_test_coords(geq_bands[4]->slider).y1;
        EXPECT_NEAR(y0 - top, c.h * (156 - 1.125 * 35) / 1000.0, 1.0);
        // A press on the knob's centre, held still, writes nothing.
        ui_test_press(x, y0);
        ui_test_move(x, y0);
        EXPECT_TRUE(sent_writes().empty());
        // Each move writes the value whose knob lies under the finger, once.
        const double px_per_step = c.h * 1.125 / 1000.0;
        for (int dy : {-20, -35, 15, 40}) {
            const lv_coord_t y = lv_coord_t(y0 + dy);
            ui_test_move(x, y);
            ui_test_move(x, y);
            const int expected = 35 - int(std::lround(dy / px_per_step));
            const std::vector<param_write> w = sent_writes();
            ASSERT_EQ(w.size(), 1u) << dy;
            EXPECT_EQ(w[0].id, gain_id(4));
            EXPECT_EQ(int(w[0].value) - 500, expected) << dy;
            EXPECT_NEAR(knob_centre_y(4), y, 1.5) << "the knob follows the finger";
        }
        // Past the ends: +12 and -12 dB.
        ui_test_move(x, 0);
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{gain_id(4), 620}}));
        ui_test_move(x, lv_coord_t(c.h - 1));
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{gain_id(4), 380}}));
        ui_test_release();
        ui_test_move(x, y0);
        EXPECT_TRUE(sent_writes().empty()) << "the drag has ended";
    }
}

TEST_F(GeqPanel, APressBesideTheKnobFocusesTheBandWithoutDragging) {
    build();
    const lv_coord_t x = slider_x(9), below = lv_coord_t(knob(9).y2 + 40);
    ui_test_press(x, below);
    ui_test_move(x, lv_coord_t(below + 30));
    ui_test_release();
    EXPECT_TRUE(sent_writes().empty());
    EXPECT_EQ(ui_focus_obj, geq_bands[9]->slider);
    EXPECT_EQ(ui_focus_step(+1), 1);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{gain_id(9), 501}}));
}

TEST_F(GeqPanel, EncoderStepsStopAtTheEnds) {
    build();
    const struct {
        uint16_t word;
        int steps, taken;
        std::vector<param_write> writes;
    } cases[] = {{620, +1, 0, {}},
                 {620, -1, 1, {{gain_id(2), 619}}},
                 {380, -3, 0, {}},
                 {385, -9, 1, {{gain_id(2), 380}}},
                 {900, +1, 1, {{gain_id(2), 620}}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << " " << c.steps);
        console_sets(gain_id(2), c.word);
        sent_writes();
        EXPECT_EQ(geq_band_encoder_cb(geq_bands[2], c.steps), c.taken);
        EXPECT_EQ(sent_writes(), c.writes);
    }
}

TEST_F(GeqPanel, ValuesShowClampedInTheirColours) {
    build();
    const lv_coord_t top = ui_test_coords(geq_bands[0]->slider).y1;
    const struct {
        uint16_t word;
        const char *text;
        uint32_t text_rgb, box_rgb;
        int shown; // the value the knob stands at
    } cases[] = {{535, "+3.5", 0x52FF7B, 0x0E341A, 35},
                 {480, "-2.0", 0xFFD63C, 0x3C320A, -20},
                 {500, "0.0", 0x969696, 0, 0},
                 {800, "+12.0", 0x52FF7B, 0x0E341A, 120},
                 {100, "-12.0", 0xFFD63C, 0x3C320A, -120}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        console_sets(gain_id(0), c.word);
        const geq_band_t &b = *geq_bands[0];
        EXPECT_EQ(std::string(lv_label_get_text(b.value_label)), c.text);
        EXPECT_EQ(ui_test_text_color(b.value_label), ui_color_theme(c.text_rgb).full);
        EXPECT_EQ(ui_test_bg(b.value_box),
                  c.box_rgb ? ui_color_theme(c.box_rgb).full : ui_rgb565(0x000000));
        EXPECT_NEAR(knob_centre_y(0) - top, 156 - 1.125 * c.shown, 1.0);
        // The fill runs from the 0 dB row to the knob.
        const lv_area_t fill = ui_test_coords(b.fill);
        EXPECT_EQ(lv_area_get_height(&fill),
                  c.shown ? lv_coord_t(std::abs(1.125 * c.shown) + 0.5) : 0);
    }
}

TEST_F(GeqPanel, OnTogglesTheBusGeqAndFollowsTheConsole) {
    build();
    lv_headless_click(geq_on_btn.btn);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kOn, 0}}));
    lv_headless_click(geq_on_btn.btn);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kOn, 1}}));
    // The switch shows the console's word.
    lv_obj_t *track = lv_obj_get_child(geq_on_btn.btn, -1);
    ASSERT_NE(track, nullptr);
    const uint16_t on = ui_test_bg(track);
    console_sets(kOn, 0);
    EXPECT_NE(ui_test_bg(track), on);
    console_sets(kOn, 1);
    EXPECT_EQ(ui_test_bg(track), on);
}

TEST_F(GeqPanel, ResetWrites61WordsInBandOrder) {
    build();
    lv_obj_t *reset = lv_obj_get_parent(lv_headless_find_text(root, "RESET"));
    lv_headless_click(reset);
    const uint16_t freqs[GEQ_BANDS] = {0x80FA, 0x8190, 0x8276, 100,  163,  250,   400,  630,
                                       1000,   1600,   2500,   4000, 6300, 10000, 12000};
    std::vector<param_write> expected = {{kOn, 1}};
    for (int i = 0; i < GEQ_BANDS; i++) {
        const uint16_t b = uint16_t(kBlock + 49 + 4 * i);
        expected.push_back({b, 7});
        expected.push_back({uint16_t(b + 1), freqs[i]});
        expected.push_back({uint16_t(b + 2), 500});
        expected.push_back({uint16_t(b + 3), 100});
    }
    EXPECT_EQ(sent_writes(), expected);
}

TEST_F(GeqPanel, MetersAreForTheNextPanelOnly) {
    geq_panel_meters_set(2003, 2019);
    build();
    EXPECT_NE(lv_headless_find_text(root, "IN"), nullptr);
    EXPECT_NE(lv_headless_find_text(root, "OUT"), nullptr);
    EXPECT_EQ(geq_meter_ids.in, -1);
    EXPECT_EQ(geq_meter_ids.out, -1);
    lv_obj_clean(root);
    build();
    EXPECT_EQ(lv_headless_find_text(root, "OUT"), nullptr);
    EXPECT_EQ(lv_headless_find_text(root, "IN"), nullptr);
}

TEST_F(GeqPanel, TheBusCardDrawsABarPerBandFromItsCentreLine) {
    ui_test_backdrop(root, 0x0000);
    lv_obj_t *card = ui_panel_create(root, 100, 100, 300, 104);
    lv_obj_add_event_cb(card, geq_bus_mini_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    param_set_local(gain_id(0), 620);  // +12 dB: 48 rows up
    param_set_local(gain_id(14), 440); // -6 dB: 24 rows down
    lv_obj_invalidate(card);
    lv_headless_refresh();
    // Slots 20 wide, bars 12 wide in the middle of each, from the centre row 152 (a row of the
    // 4 x 4 grid, whose lines lie at x 175, 250, 325 and y 126, 152, 178); full scale 48 rows.
    auto lit = [](lv_coord_t x, lv_coord_t y) { return ui_test_px(x, y) != 0x0000; };
    EXPECT_TRUE(lit(110, 152 - 48)) << "band 1 up to its top";
    EXPECT_FALSE(lit(110, 152 - 50));
    EXPECT_TRUE(lit(230, 152)) << "a flat band is a line";
    EXPECT_FALSE(lit(230, 150));
    EXPECT_TRUE(lit(390, 152 + 23)) << "band 15 down";
    EXPECT_FALSE(lit(390, 152 + 25));
    EXPECT_FALSE(lit(103, 140)) << "between bars";
}
