// The PEQ editor on a page root: what it shows, node drags and their frames, value boxes,
// buttons, BYPASS and RESET, the curve's colour and its partial redraw.
#include "proto/model_desc.h"
#include "ui/ui_law.h"
#include "ui/ui_meter.h"

#include "peq_editor_env.h"

#include <gtest/gtest.h>

namespace {

using PeqEditor = PeqEditorTest;

TEST_F(PeqEditor, ShowsItsGraphColumnsAndValues) {
    build();
    for (const char *t : {"PARAMETRIC EQUALIZER",
                          "BYPASS",
                          "RESET",
                          "Hz",
                          "dB",
                          "20",
                          "1K",
                          "20K",
                          "HP",
                          "LP",
                          "LOW",
                          "L MID",
                          "MID",
                          "H MID",
                          "HIGH",
                          "80.0 Hz",
                          "OFF",
                          "24dB",
                          "BUTTER\nWORTH",
                          "+6.0 dB",
                          "-6.0 dB",
                          "1 kHz",
                          "12 kHz",
                          "Q 1.00",
                          "RTA",
                          "COLOR",
                          "IN",
                          "OUT"})
        EXPECT_NE(lv_headless_find_text(root, t), nullptr) << t;
    // Two filter boxes, then a frequency, a gain and a Q box for each of the five bands. Nodes run
    // the same way: 0 is the high-pass, 1 to 5 the bands, and the low-pass takes the number after
    // the last band.
    EXPECT_EQ(peq_box_count, 2 + 15);
    EXPECT_EQ(peq_lpf_node(), 6);
    for (int i = 0; i <= 6; i++) EXPECT_NE(peq_nodes[i], nullptr) << i;
    EXPECT_EQ(peq_nodes[7], nullptr);
    // Band 3 (1 kHz, +10 dB) sits on its point of the axis.
    const lv_point_t c = centre(peq_nodes[3]);
    // On a channel's graph 0 dB is at y = 235 and a dB is 9.1 units, so +10 dB lies at 144; a bus
    // uses 224 and 8.3.
    EXPECT_NEAR(c.x, 742.8, 1.5);
    EXPECT_NEAR(c.y, 235 - 10 * 9.1, 1.5);
    EXPECT_EQ(centre(peq_nodes[6]).y, centre(peq_nodes[0]).y) << "filters on the 0 dB line";
}

TEST_F(PeqEditor, ADraggedNodeWritesItsFrequencyAndGainAtEveryPointAndTheGraphFollows) {
    build();
    const float before = peq_channel_response_at(0, chan_peq_x_to_freq(870.0f));
    const lv_point_t from = centre(peq_nodes[3]);
    const std::vector<lv_point_t> path = {from, {820, 150}, {905, 170}, {905, 170}};
    // Pressed, moved and released step by step, because the active node and the popup can be
    // checked only while the finger is still down.
    ui_test_press(path[0].x, path[0].y);
    for (size_t i = 1; i < path.size(); i++) ui_test_move(path[i].x, path[i].y);
    EXPECT_EQ(peq_node_active, 3);
    EXPECT_FALSE(lv_obj_has_flag(peq_node_popup, LV_OBJ_FLAG_HIDDEN));
    ui_test_release();
    std::vector<param_write> expected;
    // The press writes as well as the three moves, so four points give eight writes, frequency
    // before gain, and the repeated last point counts in full.
    for (lv_point_t p : path) {
        expected.push_back({kCh0Eq + 9, drag_freq_word(p.x)});
        expected.push_back({kCh0Eq + 10, drag_gain(p.y)});
    }
    EXPECT_EQ(sent_writes(), expected) << "also an unchanged point writes again";
    EXPECT_EQ(peq_node_active, -1);
    EXPECT_TRUE(lv_obj_has_flag(peq_node_popup, LV_OBJ_FLAG_HIDDEN));
    const lv_point_t now = centre(peq_nodes[3]);
    EXPECT_NEAR(now.x, 905, 1);
    EXPECT_NEAR(now.y, 170, 1);
    // (235 - 170) / 9.1 = 7.14, stored and shown as +7.1 dB.
    EXPECT_EQ(box_text(kCh0Eq + 10), "+7.1 dB");
    EXPECT_EQ(peq_box_selected, box_of(kCh0Eq + 9)) << "the column's frequency box";
    // The curve follows: its line crosses the node's column at the block's response there.
    lv_headless_refresh();
    const float y = 235.0f - 9.1f * peq_channel_response_at(0, chan_peq_x_to_freq(870.0f));
    const uint16_t line = ui_rgb565(ui_theme_color(0x03B1E7));
    // Looks down column 870 for the first pixel in the line's colour. The node now stands at 905,
    // so it doesn't hide the line there; with no match row stays -1 and the comparison fails.
    int row = -1;
    for (int r = 124; r <= 345 && row < 0; r++)
        if (ui_test_px(870, lv_coord_t(r)) == line) row = r;
    EXPECT_NEAR(row, y, 1.5) << "left of the node";
    EXPECT_GT(peq_channel_response_at(0, chan_peq_x_to_freq(870.0f)), before + 3.0f)
        << "the peak came closer";
}

TEST_F(PeqEditor, NodesAtTheFarLeftTurnTheHighPassOffAndStopBandsAt20Hz) {
    build();
    // x = 280 is left of the 20 Hz mark at 304.6 and would read as about 16 Hz. A band stops at
    // 20.0 Hz, stored as 0x80C8 (200 tenths). Press and move write two words each, hence four
    // writes.
    ui_test_drag({centre(peq_nodes[1]), {280, 200}});
    std::vector<param_write> w = sent_writes();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2], (param_write{kCh0Eq + 1, 0x80C8}));
    EXPECT_EQ(w[3], (param_write{kCh0Eq + 2, drag_gain(200)})) << "and follows the gain";
    ui_test_drag({centre(peq_nodes[0]), {280, 100}});
    w = sent_writes();
    ASSERT_EQ(w.size(), 2u) << "a filter writes its frequency only";
    // The high-pass goes one step further than a band, to 0x80C4 or 19.6 Hz, the highest word in
    // tenths that counts as off.
    EXPECT_EQ(w[1], (param_write{kCh0Eq - 3, 0x80C4}));
    EXPECT_EQ(box_text(kCh0Eq - 3), "OFF");
    EXPECT_NEAR(centre(peq_nodes[0]).x, 302, 1) << "at 19.6 Hz";
    // 0 Hz has no logarithm, so the node has to be held at the graph's edge instead of being
    // placed by the axis.
    words.set(kCh0Eq - 3, 0);
    peq_refresh();
    EXPECT_NEAR(centre(peq_nodes[0]).x, 267, 1) << "0 Hz: at the graph's edge";
    ui_test_drag({centre(peq_nodes[6]), {280, 100}});
    // The low-pass is off at the other end, from 20 kHz up, so here it stops at 20.0 Hz and stays
    // on.
    EXPECT_EQ(sent_writes().back(), (param_write{kCh0Eq - 1, 0x80C8}));
}

TEST_F(PeqEditor, ThePopupShowsTheNodesValues) {
    words.set(kCh0Eq + 11, 0x82C3); // Q 0.707 in thousandths
    build();
    // The top bit marks thousandths: 0x82C3 is 707, or 0.707. Taken as plain hundredths the same
    // word would be 33475 / 100.
    EXPECT_EQ(box_text(kCh0Eq + 11), "Q 0.71") << "not Q 334.75";
    words.set(kCh0Eq + 4 + 3, 150);
    words.set(kCh0Eq + 4 + 2, 500);
    // The popup is terser than the boxes: no units, and a Q without trailing zeros, so 150 reads
    // 1.5 and 100 reads 1. The filter nodes 0 and 6 show a frequency alone.
    const struct {
        int node;
        const char *text;
    } cases[] = {
        {3, "F:1.0k\nG:+10.0\nQ:0.71"},
        {1, "F:80.0\nG:+6.0\nQ:1"},
        {2, "F:250\nG:0.0\nQ:1.5"},
        {0, "F:80.0"},
        {6, "F:OFF"},
    };
    for (const auto &c : cases) {
        char text[64];
        peq_node_text(c.node, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.node;
    }
}

TEST_F(PeqEditor, ValueTextsOfEveryKind) {
    // What a word means depends on the kind of box. 0x80C4 (19.6 Hz) is OFF for a high-pass while
    // 19.7 Hz is a real value; 20000 is OFF for a low-pass. Gains count tenths of a dB from 500,
    // so 515 is +1.5 and 380 is -12.0.
    const struct {
        int kind;
        uint16_t value;
        const char *text;
    } cases[] = {
        {PEQ_BOX_FREQ, 0x8320, "80.0 Hz"},
        {PEQ_BOX_FREQ, 1500, "1.5 kHz"},
        {PEQ_BOX_FREQ, 999, "999 Hz"},
        {PEQ_BOX_HPF_FREQ, 0x80C4, "OFF"},
        {PEQ_BOX_HPF_FREQ, 0x8000 | 197, "19.7 Hz"},
        {PEQ_BOX_HPF_FREQ, 19, "OFF"},
        {PEQ_BOX_LPF_FREQ, 20000, "OFF"},
        {PEQ_BOX_LPF_FREQ, 0x80C8, "20.0 Hz"},
        {PEQ_BOX_GAIN, 500, "0.0 dB"},
        {PEQ_BOX_GAIN, 515, "+1.5 dB"},
        {PEQ_BOX_GAIN, 380, "-12.0 dB"},
        {PEQ_BOX_Q, 70, "Q 0.70"},
        {PEQ_BOX_Q, 0x8000 | 707, "Q 0.71"},
        {PEQ_BOX_Q, 2808, "Q 28.08"},
    };
    for (const auto &c : cases) {
        char text[32];
        peq_value_text(c.kind, c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.kind << " " << c.value;
    }
}

TEST_F(PeqEditor, AValueBoxDragsFrom12UnitsOnAndTheReleaseIsNoClick) {
    build();
    const int gain = box_of(kCh0Eq + 2);
    const lv_point_t c = centre(peq_boxes[gain].button.btn);
    ui_test_drag({c, {lv_coord_t(c.x + 11), c.y}});
    EXPECT_TRUE(sent_writes().empty()) << "inside the dead zone";
    EXPECT_EQ(peq_box_selected, gain) << "a short move is a click, which selects";
    host_clock_fake_advance(1000);
    // From +6 dB (position 0.75): 12 units start the drag, 42 more are a tenth of the travel.
    ui_test_drag({c, {lv_coord_t(c.x + 12), c.y}, {lv_coord_t(c.x + 54), c.y}});
    // Gain travels from 380 to 620 over 420 units. +6 dB is (560 - 380) / 240 = 0.75; a tenth more
    // is 0.85, and 380 + 0.85 * 240 = 584. The move that starts the drag writes nothing itself.
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kCh0Eq + 2, 584}}));
    host_clock_fake_advance(100);
    // The release of a drag also ends a press on the box. Were it counted as a click, this tap 100
    // ms later would complete a double click and reset the gain.
    ui_test_tap(c.x, c.y);
    EXPECT_TRUE(sent_writes().empty()) << "the click that ended the drag was no first click";
    host_clock_fake_advance(399);
    ui_test_tap(c.x, c.y);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kCh0Eq + 2, 500}})) << "a double click";
}

TEST_F(PeqEditor, ADoubleClickTakesAtMost399Ms) {
    build();
    const lv_point_t c = centre(peq_boxes[box_of(kCh0Eq + 6)].button.btn);
    ui_test_tap(c.x, c.y);
    // One millisecond past the limit, so the second tap is a new first click and nothing is reset.
    host_clock_fake_advance(400);
    ui_test_tap(c.x, c.y);
    EXPECT_TRUE(sent_writes().empty());
    const lv_point_t f = centre(peq_boxes[box_of(kCh0Eq + 5)].button.btn);
    // The clock isn't advanced between these two taps, so they're well inside the limit and the
    // box's kind alone decides.
    ui_test_tap(f.x, f.y);
    ui_test_tap(f.x, f.y);
    EXPECT_TRUE(sent_writes().empty()) << "only gain boxes reset on a double click";
}

TEST_F(PeqEditor, DragsOnBoxesAndNodesNeverScrollThePage) {
    // A page wider than the screen, which a drag elsewhere would scroll.
    lv_obj_add_flag(root, LV_OBJ_FLAG_SCROLLABLE);
    ui_panel_create(root, 3000, 10, 10, 10);
    build();
    const lv_point_t c = centre(peq_boxes[box_of(kCh0Eq + 2)].button.btn);
    ui_test_drag({c, {lv_coord_t(c.x - 30), c.y}, {lv_coord_t(c.x - 90), c.y}});
    const lv_point_t n = centre(peq_nodes[2]);
    ui_test_drag({n, {lv_coord_t(n.x - 40), n.y}, {lv_coord_t(n.x - 80), lv_coord_t(n.y + 20)}});
    EXPECT_EQ(lv_obj_get_scroll_x(root), 0);
    EXPECT_EQ(lv_obj_get_scroll_y(root), 0);
    // Both drags share one log: the box's writes come first and the node's last, and band 2's gain
    // word ends the list because a node writes its gain after its frequency.
    const std::vector<param_write> w = sent_writes();
    ASSERT_FALSE(w.empty());
    // The drag begins 30 units out; 60 more are a seventh of its travel: 0.75 - 1 / 7.
    EXPECT_EQ(w.front(), (param_write{kCh0Eq + 2, 526})) << "the box took the drag";
    EXPECT_EQ(w.back().id, kCh0Eq + 6) << "the node took the drag";
    // Both drags ended: a tap is a first click again, a second one within 399 ms a double.
    host_clock_fake_advance(1000);
    ui_test_tap(c.x, c.y);
    host_clock_fake_advance(100);
    ui_test_tap(c.x, c.y);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kCh0Eq + 2, 500}}));
    EXPECT_EQ(peq_node_active, -1);
}

TEST_F(PeqEditor, SelectingABoxHandsTheValueEditorItsLaw) {
    build();
    lv_headless_click(peq_boxes[box_of(kCh0Eq + 3)].button.btn); // band 1 Q, a low shelf
    EXPECT_EQ(chan_proc_fader->id, kCh0Eq + 3);
    EXPECT_EQ(peq_box_kind, PEQ_BOX_Q);
    // Stops the test here if no law was handed over, since the next line calls through the
    // pointer.
    ASSERT_NE(chan_proc_fader->pos_to_value, nullptr);
    // The law changes with the band's type as well as the box's kind: at the top of its travel a
    // shelf's Q is 200 (2.00) and a bell's is 2808 (28.08).
    EXPECT_EQ(chan_proc_fader->pos_to_value(1.0f), 200) << "the shelf's Q range";
    lv_headless_click(peq_boxes[box_of(kCh0Eq + 7)].button.btn); // band 2 Q, a bell
    EXPECT_EQ(chan_proc_fader->pos_to_value(1.0f), 2808);
    EXPECT_FLOAT_EQ(chan_proc_fader->value_to_pos(2808), 1.0f);
    EXPECT_EQ(lv_obj_get_style_border_color(peq_band_tabs[2], LV_PART_MAIN).full, 0x059C);
    EXPECT_EQ(lv_obj_get_style_border_color(peq_band_tabs[1], LV_PART_MAIN).full, 0x1904);
    EXPECT_TRUE(lv_obj_has_state(peq_nodes[2], LV_STATE_CHECKED));
    EXPECT_FALSE(lv_obj_has_state(peq_nodes[1], LV_STATE_CHECKED));
    peq_value_box_deselect();
    EXPECT_EQ(peq_box_selected, -1);
}

int after_selects = 0;
void count_after_select() {
    after_selects++;
}

TEST_F(PeqEditor, TheAfterSelectHookRunsOnEffectsReturnsOnly) {
    after_selects = 0;
    // Set by hand before the build, so the hook is in place and the zero below shows that an input
    // channel's boxes don't call it.
    peq_after_select_cb = count_after_select;
    build();
    lv_headless_click(peq_boxes[0].button.btn);
    EXPECT_EQ(after_selects, 0) << "an input channel's editor";
    words.block(kFx0Eq + 45, kChannelEq, 5);
    lv_obj_clean(root);
    // The old page's widgets are gone after the clean, so the pointer to its fader is dropped
    // before the next editor is built.
    chan_proc_fader = nullptr;
    peq_fx_editor_create(root, 1, nullptr, count_after_select);
    lv_obj_update_layout(screen);
    EXPECT_EQ(lv_headless_find_text(root, "RTA"), nullptr) << "no analyser for a return";
    lv_headless_click(peq_boxes[2].button.btn);
    EXPECT_EQ(after_selects, 1);
    // Boxes 0 and 1 belong to the filters, so box 2 is band 1's frequency. The second return's
    // bands start 45 words after the first's.
    EXPECT_EQ(peq_boxes[2].id, kFx0Eq + 45 + 1);
    peq_target_clear();
    EXPECT_EQ(peq_fx_index, -1);
    EXPECT_EQ(peq_after_select_cb, nullptr);
}

TEST_F(PeqEditor, BandTypeButtonsAndTheirQLimit) {
    // Band 1 switches between bell (7) and low shelf (6), band 5 between bell and high shelf (5);
    // another type, such as 3, becomes a bell. A change to a shelf writes the type first and then
    // cuts a Q above 2.00 to 200, whichever unit it was stored in: 400 is 4.00 and 0x8000 | 2500
    // is 2.500. A Q already in range isn't written.
    const struct {
        uint16_t band_base, type, q;
        std::vector<param_write> writes;
    } cases[] = {
        {kCh0Eq, 7, 70, {{kCh0Eq, 6}}},
        {kCh0Eq, 7, 400, {{kCh0Eq, 6}, {kCh0Eq + 3, 200}}},
        {kCh0Eq, 7, 0x8000 | 2500, {{kCh0Eq, 6}, {kCh0Eq + 3, 200}}},
        {kCh0Eq, 6, 150, {{kCh0Eq, 7}}},
        {kCh0Eq + 16, 7, 100, {{kCh0Eq + 16, 5}}},
        {kCh0Eq + 16, 3, 100, {{kCh0Eq + 16, 7}}},
    };
    build();
    for (const auto &c : cases) {
        param_set_local(c.band_base, c.type);
        param_set_local(uint16_t(c.band_base + 3), c.q);
        sent_writes();
        // The type button sits at the header's right end.
        const lv_area_t tab = ui_test_coords(peq_band_tabs[c.band_base == kCh0Eq ? 1 : 5]);
        ui_test_tap(lv_coord_t(tab.x2 - 30), lv_coord_t(tab.y1 + 20));
        EXPECT_EQ(sent_writes(), c.writes) << c.band_base << " type " << c.type;
    }
}

TEST_F(PeqEditor, SlopeAndCharacteristicButtons) {
    build();
    // Buttons 0 and 1 are the high-pass's slope and characteristic, 2 and 3 the low-pass's; each
    // pair shares one code word. Slope moves a code by 12, as in 22 to 10. Characteristic steps by
    // 2 through Butterworth, Bessel and Linkwitz-Riley and wraps, so 24 goes to 20. Code 30 counts
    // as Butterworth 24, so its next step is 22.
    const struct {
        int button;
        uint16_t code, written;
    } cases[] = {
        {0, 22, 10}, {0, 10, 22}, {1, 24, 20}, {1, 8, 10},  {1, 12, 8},
        {2, 21, 9},  {3, 21, 23}, {3, 25, 21}, {1, 30, 22},
    };
    for (const auto &c : cases) {
        const peq_slope_btn_t &b = peq_slope_btns[c.button];
        param_set_local(uint16_t(b.type_id), c.code);
        sent_writes();
        lv_headless_click(b.button.btn);
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{uint16_t(b.type_id), c.written}}))
            << c.button << " on " << c.code;
    }
    param_set_local(kCh0Eq - 4, 12);
    EXPECT_STREQ(lv_label_get_text(peq_slope_btns[0].button.label), "12dB");
    EXPECT_STREQ(lv_label_get_text(peq_slope_btns[1].button.label), "LINKWITZ\n-RILEY");
    param_set_local(kCh0Eq - 2, 23);
    EXPECT_STREQ(lv_label_get_text(peq_slope_btns[2].button.label), "24dB");
    EXPECT_STREQ(lv_label_get_text(peq_slope_btns[3].button.label), "BESSEL");
}

TEST_F(PeqEditor, ResetWritesTheWholeBlockInOrder) {
    build();
    lv_headless_click(lv_obj_get_parent(lv_headless_find_text(root, "RESET")));
    std::vector<param_write> expected = {{100, 1},      {101, 1},  {102, 20},
                                         {103, 0x80C4}, {104, 21}, {105, 20600}};
    // RESET leaves the EQ on, both filters Butterworth 24 but switched off by frequency (19.6 Hz
    // and 20600 Hz), and the bands as bells at 0 dB with Q 1.00. That makes 6 + 5 * 4 = 26 writes.
    const uint16_t freqs[] = {0x8320, 250, 1000, 4000, 12000};
    for (int i = 0; i < 5; i++)
        for (param_write w : std::vector<param_write>{{uint16_t(106 + 4 * i), 7},
                                                      {uint16_t(107 + 4 * i), freqs[i]},
                                                      {uint16_t(108 + 4 * i), 500},
                                                      {uint16_t(109 + 4 * i), 100}})
            expected.push_back(w);
    EXPECT_EQ(sent_writes(), expected);
}

TEST_F(PeqEditor, BypassTogglesTheEqAndFollowsTheConsole) {
    build();
    lv_headless_click(peq_bypass_btn);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{100, 0}}));
    lv_obj_t *knob = lv_obj_get_child(lv_obj_get_child(peq_bypass_btn, -1), 0);
    EXPECT_EQ(ui_test_rect(knob).x - ui_test_rect(lv_obj_get_parent(knob)).x, 3) << "off";
    // Set as if it came from the console: the switch follows without a click, and the final list
    // shows that this change sent nothing.
    param_set_local(100, 1);
    EXPECT_EQ(ui_test_rect(knob).x - ui_test_rect(lv_obj_get_parent(knob)).x, 23) << "on";
    lv_headless_click(peq_bypass_btn);
    lv_headless_click(peq_bypass_btn);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{100, 0}, {100, 1}}));
}

// The colour of the curve's line in column x: the first pixel from the top that is the line's
// colour in blue or grey, 0 when there is none.
uint16_t line_colour_in(int x) {
    const uint16_t blue = ui_rgb565(ui_theme_color(0x03B1E7));
    const uint16_t grey = ui_rgb565(ui_theme_color(0x7A8088));
    for (int y = 124; y <= 345; y++) {
        const uint16_t p = ui_test_px(lv_coord_t(x), lv_coord_t(y));
        if (p == blue || p == grey) return p;
    }
    return 0;
}

TEST_F(PeqEditor, TheCurveIsGreyWhileTheEqIsOff) {
    build();
    EXPECT_EQ(line_colour_in(600), ui_rgb565(ui_theme_color(0x03B1E7)));
    // Switching the EQ off leaves the response as it was and changes just the colour. A redraw
    // limited to columns whose response moved would miss it, so two columns far apart are checked.
    param_set_local(100, 0);
    lv_headless_refresh();
    EXPECT_EQ(line_colour_in(600), ui_rgb565(ui_theme_color(0x7A8088)));
    EXPECT_EQ(line_colour_in(1000), ui_rgb565(ui_theme_color(0x7A8088)));
}

TEST_F(PeqEditor, AChangedBandRedrawsOnlyTheColumnsItMoves) {
    build();
    lv_headless_take_flushes();
    param_set_local(kCh0Eq - 1, 16000); // the low-pass comes in at 16 kHz
    lv_headless_refresh();
    const std::vector<lv_area_t> flushed = lv_headless_take_flushes();
    ASSERT_FALSE(flushed.empty());
    // Joins the flushed areas into one span of columns, starting from an empty span whose ends are
    // the wrong way round.
    int32_t x1 = INT32_MAX, x2 = INT32_MIN;
    for (const lv_area_t &a : flushed) {
        if (a.y1 > 345) continue; // the low-pass box below the graph
        x1 = std::min<int32_t>(x1, a.x1);
        x2 = std::max<int32_t>(x2, a.x2);
    }
    EXPECT_GT(x1, 800) << "nothing below 3 kHz moves";
    EXPECT_LE(x2, 1100);
    // Redrawn in part, the graph looks as drawn whole.
    std::vector<uint16_t> part;
    for (int y = 124; y <= 345; y++)
        for (int x = 264; x <= 1099; x++) part.push_back(ui_test_px(lv_coord_t(x), lv_coord_t(y)));
    lv_obj_invalidate(peq_graph_obj);
    lv_headless_refresh();
    // One running index serves both loops, so they have to visit the pixels in the order they were
    // stored, row by row. The assert stops at the first difference rather than reporting up to
    // 185,592 of them.
    size_t i = 0;
    for (int y = 124; y <= 345; y++)
        for (int x = 264; x <= 1099; x++)
            ASSERT_EQ(ui_test_px(lv_coord_t(x), lv_coord_t(y)), part[i++]) << x << ", " << y;
}

TEST_F(PeqEditor, AGraphWiderThanTheCacheRedrawsWhole) {
    // Twice the usual 1600 by 1000 screen doubles the graph's 836 columns to 1672, more than the
    // 1536 the cache holds. The editor then has to draw without it.
    lv_headless_resize(3200, 2000);
    lv_obj_set_size(root, 3200, 2000);
    build();
    EXPECT_FALSE(chan_peq_caches[0].valid) << "1672 columns";
    lv_headless_take_flushes();
    param_set_local(kCh0Eq + 2, 620);
    lv_headless_refresh();
    const lv_area_t graph = ui_test_coords(peq_graph_obj);
    int32_t x1 = INT32_MAX, x2 = INT32_MIN;
    for (const lv_area_t &a : lv_headless_take_flushes()) {
        x1 = std::min<int32_t>(x1, a.x1);
        x2 = std::max<int32_t>(x2, a.x2);
    }
    EXPECT_LE(x1, graph.x1);
    EXPECT_GE(x2, graph.x2);
    // Drawn from the response itself: the line crosses 1 kHz's column at +12 dB.
    const uint16_t line = ui_rgb565(ui_theme_color(0x03B1E7));
    int row = -1;
    // Pixels are twice the layout units here, so rows, column and expected height are doubled, and
    // the tolerance of 3 pixels is still 1.5 units.
    for (int r = 2 * 124; r <= 2 * 345 && row < 0; r++)
        if (ui_test_px(2 * 760, lv_coord_t(r)) == line) row = r;
    const float y = 2.0f * (235.0f - 9.1f * peq_channel_response_at(0, chan_peq_x_to_freq(760.0f)));
    EXPECT_NEAR(row, y, 3.0);
}

TEST_F(PeqEditor, MeterSourcesOfEachTarget) {
    const int s = meter_kind_stride();
    chan_proc_channel = 3;
    EXPECT_EQ(peq_meter_ids_get().in, METER_SRC_WORD + 2 * (2 + s) + 3);
    EXPECT_EQ(peq_meter_ids_get().out, METER_SRC_WORD + 2 * (2 + 2 * s) + 3);
    chan_proc_channel = 2 * s;
    // Channels count from 0, so 2 * s is the first one past two strides of meter words; it gets
    // -1, meaning no meter, rather than another source's word.
    EXPECT_EQ(peq_meter_ids_get().in, -1) << "beyond the meter words";
    peq_fx_index = 1;
    EXPECT_EQ(peq_meter_ids_get().in, -1);
    EXPECT_EQ(peq_meter_ids_get().out, 2018);
    // The effects return is still selected here, yet the bus's meter is given: a bus target wins
    // over a return, and a return over the channel.
    peq_bus_base = kAux0Block;
    peq_bus_out_meter = 2019;
    EXPECT_EQ(peq_meter_ids_get().out, 2019);
    // A global, put back to "no meter" for the tests that follow.
    peq_bus_out_meter = -1;
}

} // namespace
