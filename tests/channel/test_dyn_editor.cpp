// The dynamics editor on a page root: the controls each console offers, the knobs' drags, taps
// and wheel steps, the buttons, RESET, and the gain-reduction target of the strip.
#include "ui/ui_focus.h"

#include "dyn_test_env.h"

#include <cmath>
#include <vector>

namespace {

// Picks which page the shared case tables open, so one loop can run input compressor, gate and bus
// cases.
enum strip_t { INPUT_COMP, INPUT_GATE, BUS_COMP };

// Adds pointer gestures and a knob lookup to the page fixture. The tests set parameter words with
// hold, open a page, act on it, and compare the writes and widgets that result.
class DynEditor : public DynPageTest {
protected:
    void open(strip_t strip, uint8_t caps) {
        if (strip == INPUT_COMP) comp_open(caps);
        if (strip == INPUT_GATE) gate_open(caps);
        if (strip == BUS_COMP) bus_open(caps);
    }
    void tap(lv_obj_t *obj) {
        // A fatal assertion leaves this helper only. The calling test goes on without the tap, and
        // its later expectations then fail as well.
        ASSERT_NE(obj, nullptr);
        const lv_point_t p = centre(obj);
        ui_test_tap(p.x, p.y);
    }
    // A press on the knob box, one read at each x offset, and a release.
    void knob_drag(const char *caption, std::initializer_list<lv_coord_t> dxs) {
        lv_obj_t *b = box(caption);
        ASSERT_NE(b, nullptr) << caption;
        const lv_point_t p = centre(b);
        ui_test_press(p.x, p.y);
        // Each offset counts from the press point, not from the previous move, so {20, 125}
        // travels 105 units between its two reads.
        for (lv_coord_t dx : dxs) ui_test_move(lv_coord_t(p.x + dx), p.y);
        ui_test_release();
    }
    // The index serves dyn_knobs and dyn_knob_bars alike and is the number dyn_knob_sel holds. A
    // caption that matches no label gives -1, so pass a caption of the open page before indexing
    // with it.
    int knob_index(const char *caption) {
        for (int i = 0; i < dyn_knob_count; i++)
            if (std::string(dyn_knobs[i].label) == caption) return i;
        return -1;
    }
};

TEST_F(DynEditor, TheCapabilityByteChoosesTheControls) {
    struct Case {
        const char *name;
        strip_t strip;
        uint8_t caps;
        uint16_t sidechain;
        // Neither list is complete: each names just the controls its case is about.
        std::vector<const char *> shown, absent;
        int panel_h;
        bool gr, second_gr;
    };
    // By these cases 0x04 brings DETECTOR and 0x20 brings CEILING and LIMITER on a bus. 0x40
    // brings gain-reduction LEDs: entry 1 for the input compressor, entry 3 for the gate, both for
    // the bus. 0x64 combines all three bits. The sidechain word adds SIDECHAIN on input strips,
    // while the bus stays without it even at 0x81.
    const Case cases[] = {
        {"plain input compressor",
         INPUT_COMP,
         0,
         0,
         {"THRESHOLD", "RATIO", "ATTACK", "RELEASE", "GAIN"},
         {"DETECTOR", "CEILING", "LIMITER"},
         301,
         false,
         false},
        {"detector", INPUT_COMP, 0x04, 0, {"DETECTOR"}, {"CEILING", "LIMITER"}, 301, false, false},
        {"sidechain and gain reduction",
         INPUT_COMP,
         0x40,
         0x81,
         {"SIDECHAIN"},
         {"DETECTOR"},
         381,
         true,
         false},
        {"bus limiter",
         BUS_COMP,
         0x20,
         0x81,
         {"CEILING", "LIMITER", "GAIN"},
         {"DETECTOR", "SIDECHAIN"},
         381,
         false,
         false},
        {"bus with everything",
         BUS_COMP,
         0x64,
         0,
         {"DETECTOR", "CEILING", "LIMITER"},
         {"SIDECHAIN"},
         381,
         true,
         true},
        {"plain gate",
         INPUT_GATE,
         0,
         0,
         {"THRESHOLD", "DECAY", "HOLD"},
         {"RATIO"},
         221,
         false,
         false},
        {"gate with sidechain", INPUT_GATE, 0x01, 0xFF, {"SIDECHAIN"}, {}, 301, false, false},
        {"gate with its meter", INPUT_GATE, 0x40, 0, {}, {"SIDECHAIN"}, 221, false, true},
    };
    for (const Case &c : cases) {
        // The word has to be in place before the page opens, because the controls are chosen while
        // the page is built.
        hold(kSidechainCaps, c.sidechain);
        open(c.strip, c.caps);
        for (const char *caption : c.shown) {
            lv_obj_t *b = box(caption);
            EXPECT_TRUE(b && !lv_obj_has_flag(b, LV_OBJ_FLAG_HIDDEN)) << c.name << ": " << caption;
        }
        for (const char *caption : c.absent) {
            // An absent control may be missing altogether or exist with the hidden flag; both
            // pass. A shown one must exist and be visible.
            lv_obj_t *b = box(caption);
            EXPECT_TRUE(!b || lv_obj_has_flag(b, LV_OBJ_FLAG_HIDDEN)) << c.name << ": " << caption;
        }
        // The height follows the controls in steps of 80: 221 for the plain gate, 301 with its
        // sidechain, 381 for the compressor with one.
        EXPECT_EQ(ui_test_rect(dyn_controls.panel).h, c.panel_h) << c.name;
        EXPECT_EQ(meter_led_objs[1] != nullptr, c.gr) << c.name;
        EXPECT_EQ(meter_led_objs[3] != nullptr, c.second_gr) << c.name;
        page_clear();
    }
}

// The word stays 6 throughout. Capability bit 0x01 alone turns the text from a factor into
// milliseconds.
TEST_F(DynEditor, GateDecayIsAFixedFactorOrATimeByTheConsole) {
    hold(kGateDecay, 6);
    gate_open(0);
    EXPECT_EQ(box_text("DECAY"), "x6");
    test_captured().clear();
    // All three offsets lie past the 12-unit dead zone, so a knob that could be dragged would have
    // written here.
    knob_drag("DECAY", {30, 60, 200});
    EXPECT_TRUE(take_writes().empty()) << "a fixed knob does not drag";
    page_clear();
    gate_open(0x01);
    EXPECT_EQ(box_text("DECAY"), "6 ms");
}

TEST_F(DynEditor, KnobTextsAndBarsFollowTheirWords) {
    comp_open();
    // The word is stored first and announced second, and the box is read after the notification.
    // This checks that the page follows a change it did not make itself.
    param_set_local(kRatio, 125);
    param_notify(kRatio, 125);
    EXPECT_EQ(box_text("RATIO"), "1 : 1.25");
    // (196 - 24) x 7/39 of the travel.
    EXPECT_EQ(ui_test_rect(dyn_knob_bars[knob_index("RATIO")]).w, 31);
    // Gain counts tenths of a dB from 1200, so 1215 reads as +1.5 dB.
    param_set_local(kGain, 1215);
    param_notify(kGain, 1215);
    EXPECT_EQ(box_text("GAIN"), "+1.5 dB");
}

TEST_F(DynEditor, ASidewaysDragWritesOnlyPastTheDeadZone) {
    // Bit 15 is the threshold's minus sign and the rest counts tenths of a dB: 0x8000 | 400 is -40
    // dB. Ratios are in hundredths, so 400 is 1:4.
    hold(kThreshold, 0x8000 | 400);
    hold(kRatio, 400);
    comp_open();
    const int threshold = knob_index("THRESHOLD");
    lv_obj_t *b = box("THRESHOLD");
    const lv_point_t p = centre(b);
    ui_test_press(p.x, p.y);
    ui_test_move(lv_coord_t(p.x + 10), p.y);
    // An offset of exactly 12 still belongs to the dead zone.
    ui_test_move(lv_coord_t(p.x + 12), p.y);
    EXPECT_EQ(dyn_knob_sel, -1) << "the press neither selects";
    EXPECT_TRUE(take_writes().empty()) << "nor writes";
    // Past 12 units the drag starts from here; a quarter of the 420 units moves a quarter.
    ui_test_move(lv_coord_t(p.x + 20), p.y);
    EXPECT_EQ(dyn_knob_sel, threshold);
    EXPECT_TRUE(take_writes().empty());
    // From the start at +20 this is 105 units, a quarter of 420. The threshold spans 800 tenths,
    // so it moves by 200, from -40 dB to -20 dB.
    ui_test_move(lv_coord_t(p.x + 125), p.y);
    // A second read at the same place brings no second write, which is why one entry is expected
    // below.
    ui_test_move(lv_coord_t(p.x + 125), p.y);
    ui_test_release();
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kThreshold, 0x8000 | 200}}));
    EXPECT_EQ(editor->id, kThreshold) << "the value editor took the knob";
    // The ratio travels along its table rather than linearly: 24/39 plus a quarter is 33.75/39,
    // and the write is the entry 800.
    knob_drag("RATIO", {20, 125});
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kRatio, 800}}));
    // The 580 units to the left exceed the whole travel, so the ratio stops at its lower end, 1:1.
    knob_drag("RATIO", {-20, -600});
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kRatio, 100}}));
}

TEST_F(DynEditor, ATapHandsTheValueEditorTheKnobsWordAndLaw) {
    hold(kThreshold, 0x8000 | 400);
    hold(kRatio, 400);
    comp_open();
    tap(box("RATIO"));
    EXPECT_EQ(editor->id, kRatio);
    // The editor must use the table's law: 1:4 lies 24 steps along a scale of 39.
    EXPECT_NEAR(ui_fader_value_pos(editor, 400), 24.0f / 39.0f, 1e-5f);
    // A wheel step moves the editor to the ratio table's next entry.
    ASSERT_EQ(ui_focus_step(1), 1);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kRatio, 430}}));
    ASSERT_EQ(ui_focus_step(-1), 1);
    ASSERT_EQ(ui_focus_step(-1), 1);
    // Each take_writes returns what was written since the previous call, so the earlier 430 is not
    // in this list.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kRatio, 400}, {kRatio, 370}}));
    tap(box("THRESHOLD"));
    ASSERT_EQ(ui_focus_step(1), 1);
    // One step up is half a dB, from -40 to -39.5, and the sign bit stays set.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kThreshold, 0x8000 | 395}}));
    // Only one knob looks selected.
    EXPECT_EQ(lv_obj_get_style_border_width(box("RATIO"), LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_border_width(box("THRESHOLD"), LV_PART_MAIN), 2);
    dyn_knob_deselect();
    EXPECT_EQ(dyn_knob_sel, -1);
    EXPECT_EQ(lv_obj_get_style_border_width(box("THRESHOLD"), LV_PART_MAIN), 0);
}

// The limit is exclusive: clicks 399 ms apart count as a double tap, clicks 400 ms apart as two
// single ones.
TEST_F(DynEditor, ADoubleTapOnGainWithin399MsResetsItTo0Db) {
    struct Case {
        const char *knob;
        uint32_t gap_ms;
        std::vector<param_write> writes;
    };
    const Case cases[] = {
        {"GAIN", 399, {{kGain, 1200}}},
        {"GAIN", 400, {}},
        {"RATIO", 100, {}}, // only GAIN has the double tap
    };
    for (const Case &c : cases) {
        // Starting at +5 dB makes the reset to 1200 a real change that shows up as a write.
        hold(kGain, 1250);
        comp_open();
        // Clicks at exact moments: the pointer's reads come every 30 ms.
        lv_event_send(box(c.knob), LV_EVENT_CLICKED, nullptr);
        lv_headless_run(c.gap_ms);
        lv_event_send(box(c.knob), LV_EVENT_CLICKED, nullptr);
        EXPECT_EQ(take_writes(), c.writes) << c.knob << " " << c.gap_ms << " ms apart";
        // The clicks select the knob whether or not they count as a double tap.
        EXPECT_EQ(dyn_knob_sel, knob_index(c.knob));
        page_clear();
    }
}

TEST_F(DynEditor, TheDetectorAndLimiterToggleTheirFlagOnly) {
    // Bit 6 set reads as RMS. The tap clears it and the upper two bits are masked off: 0xC0C0
    // becomes 0x0080, with the limiter's bit 7 kept.
    hold(kFlags, 0xC0C0);
    comp_open(0x04);
    EXPECT_EQ(box_text("DETECTOR"), "RMS");
    tap(box("DETECTOR"));
    // Bits 14 and 15 are never written.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kFlags, 0x0080}}));
    EXPECT_EQ(box_text("DETECTOR"), "PEAK");
    page_clear();
    hold(kBusFlags, 0x0500);
    bus_open(0x20);
    EXPECT_EQ(box_text("LIMITER"), "OFF");
    tap(box("LIMITER"));
    // Bit 7 switches the limiter on. The ceiling in the upper byte, 0x05, must survive the toggle.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kBusFlags, 0x0580}}));
    lv_obj_t *on = lv_obj_get_child(box("LIMITER"), 0);
    EXPECT_STREQ(lv_label_get_text(on), "ON");
    EXPECT_EQ(ui_test_text_color(on), 0x3DED);
}

TEST_F(DynEditor, ResetWritesTheDefaultsOfEachKind) {
    struct Case {
        const char *name;
        strip_t strip;
        uint8_t caps;
        uint16_t flags, sidechain;
        std::vector<param_write> writes;
    };
    // Word 98 holds the flags. The compressor's reset writes it as 0, while the gate's clears just
    // bits 7 to 12 and writes only if one of them was set: 0xDFFF gives 0x007F, 0x203F gives no
    // write. Capability 0x01 also changes the gate's defaults for words 68 and 70. A source is
    // reset where the sidechain word offers one, never on the bus.
    const Case cases[] = {
        {"input compressor",
         INPUT_COMP,
         0,
         0x00C0,
         0,
         {{93, 1}, {94, 100}, {95, 100}, {96, 5000}, {97, 0}, {98, 0}, {99, 1200}}},
        {"input compressor with a sidechain",
         INPUT_COMP,
         0,
         0,
         0x81,
         {{93, 1},
          {94, 100},
          {95, 100},
          {96, 5000},
          {97, 0},
          {98, 0},
          {99, 1200},
          {kCompSource, 0}}},
        {"gate, flags with limiter bits",
         INPUT_GATE,
         0,
         0xDFFF,
         0,
         {{66, 1}, {67, 80}, {68, 128}, {69, 3}, {70, 2}, {71, 0}, {98, 0x007F}}},
        {"gate on an extended console",
         INPUT_GATE,
         0x01,
         0x203F,
         0xFF,
         {{66, 1}, {67, 80}, {68, 42}, {69, 3}, {70, 6}, {71, 0}, {kGateSource, 0}}},
        {"bus compressor",
         BUS_COMP,
         0x20,
         0x0580,
         0xFF,
         {{1682, 1}, {1683, 100}, {1684, 100}, {1685, 5000}, {1686, 0}, {1687, 1200}}},
    };
    for (const Case &c : cases) {
        hold(c.strip == BUS_COMP ? kBusFlags : kFlags, c.flags);
        hold(kSidechainCaps, c.sidechain);
        // The sources read other than SELF, so that the reset's write shows.
        hold(kCompSource, 4);
        hold(kGateSource, 4);
        open(c.strip, c.caps);
        // The search returns the label, and its parent is the button that takes the tap.
        tap(lv_obj_get_parent(lv_headless_find_text(root, "RESET")));
        EXPECT_EQ(take_writes(), c.writes) << c.name;
        page_clear();
    }
}

TEST_F(DynEditor, TheOnSwitchTogglesTheBlock) {
    hold(kCompOn, 1);
    comp_open();
    lv_obj_t *track = dyn_controls.on_switch;
    // The colour of the switched-on track is remembered rather than spelled out, so the test holds
    // for whatever colour the theme gives.
    const uint16_t lit = ui_test_bg(track);
    tap(lv_obj_get_parent(track));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kCompOn, 0}}));
    EXPECT_NE(ui_test_bg(track), lit);
    tap(lv_obj_get_parent(track));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kCompOn, 1}}));
    EXPECT_EQ(ui_test_bg(track), lit);
}

TEST_F(DynEditor, TheEditedStripIsTheGainReductionTargetWhileTheEditorLives) {
    struct Case {
        const char *name;
        uint16_t bus;
        int mode;
        uint16_t target;
        int tag;
    };
    // The bus target is the strip's base plus 3. Strips lie 109 words apart: 2548 is 1676 + 8 x
    // 109, and the tags fit 26 plus that index, giving 27 and 34. Gate and compressor of a channel
    // share word 98.
    const Case cases[] = {
        {"channel 0 compressor", 0, DYN_MODE_COMP, 98, 0},
        {"channel 0 gate", 0, DYN_MODE_GATE, 98, 0},
        {"aux 1", 1676 + 109, DYN_MODE_COMP, 1676 + 109 + 3, 27},
        {"main L", 2548, DYN_MODE_COMP, 2551, 34},
    };
    for (const Case &c : cases) {
        if (c.bus)
            dyn_bus_editor_create(root, c.bus, 0, editor, nullptr);
        else
            dyn_editor_create(root, 0, c.mode, editor);
        EXPECT_EQ(dyn_gr_target.target, c.target) << c.name;
        EXPECT_EQ(dyn_gr_target.bus, c.bus ? 1 : 0) << c.name;
        EXPECT_EQ(dyn_gr_target.tag, c.tag) << c.name;
        page_clear();
        // Clearing the page must release the target. The empty tag is -1 because 0 already belongs
        // to channel 0.
        EXPECT_EQ(dyn_gr_target.target, 0) << c.name;
        EXPECT_EQ(dyn_gr_target.tag, -1) << c.name;
    }
}

// Lives at namespace scope because the hook passed below is a lambda without captures, which can
// reach it only there.
int hook_calls = 0;

TEST_F(DynEditor, TheBusPagesHookRunsWhenAKnobIsSelected) {
    hook_calls = 0;
    // This test calls the create function directly, so it sets the bus capabilities itself instead
    // of going through bus_open.
    dyn_caps[1] = 0;
    const dyn_hook_t leave = dyn_bus_editor_create(root, kAux0, 0, editor, [] { hook_calls++; });
    // The create function hands back what the caller runs on leaving the page: here, dropping the
    // knob selection.
    EXPECT_EQ(leave, dyn_knob_deselect);
    tap(box("GAIN"));
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(editor->id, kBusGain);
    // The editor must receive both directions of the dynamics law, or its position and its value
    // would disagree.
    EXPECT_EQ(editor->pos_to_value, ui_dyn_pos_to_value);
    EXPECT_EQ(editor->value_to_pos, ui_dyn_value_to_pos_cb);
}

TEST_F(DynEditor, TheBusOutMeterTakesTheSourceItWasGiven) {
    // The source is set ahead of the build, which takes it and puts the variable back to -1, so a
    // later page does not inherit it.
    dyn_out_meter_row_set(2019);
    bus_open(0);
    EXPECT_EQ(dyn_out_meter_row, -1) << "one build only";
    bool found = false;
    for (int i = 0; i < meter_bar_count; i++) found |= meter_bars[i]->source == 2019;
    EXPECT_TRUE(found);
}

} // namespace
