// The analyser on a page root: its levels, request cadence on the fake clock, bars, source
// policy, the RTA switch and the colour dialog.
#include "proto/model_desc.h"
#include "proto/proto_handlers.h"
#include "ui/ui_button.h"

#include "chan_page_env.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// All the cases fit (raw - 9) * 100 / 71, cut to a whole number and held within 0 to 100. Raw 45
// gives 3600 / 71 = 50.7, so 50; raw 79 gives 98.6, so 98.
TEST(RtaLevels, RawBytesToPercent) {
    const struct {
        uint8_t raw;
        int percent;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {11, 2}, {45, 50}, {79, 98}, {80, 100}, {255, 100}};
    for (const auto &c : cases) EXPECT_EQ(rta_level_percent(c.raw), c.percent) << int(c.raw);
}

// Bars 829 px wide (the input editor's) over 221 rows, on channel 1 with the console on it.
class Rta : public ChanPageTest {
protected:
    // Whether the RTA button's switch shows on: its knob at the right.
    static bool switch_on() {
        // The track is the button's last child and the knob the track's first. The knob's left
        // edge sits 23 px into the track when on, so this reads what is drawn and not the
        // parameter.
        lv_obj_t *track = lv_obj_get_child(rta_btn.btn, -1);
        return ui_test_rect(lv_obj_get_child(track, 0)).x - ui_test_rect(track).x == 23;
    }
    void analyse_channel_1() {
        // The console's source word and the page's own source must both be 1, because the bars
        // hide as soon as the two differ. Setting the source locally sends no write, so tests
        // start with nothing in the write log from here.
        hold(kRtaSource, 1);
        rta_bars_create(root, 265, 124, 829, 221);
        rta_source_set_local(1);
    }
};

// Five requests have four gaps of 250 to 270 ms between them, 1000 to 1080 ms in all, which fits
// in 1100 ms. A sixth would need at least 1250 ms.
TEST_F(Rta, WithoutRepliesARequestGoesOutEvery250Ms) {
    analyse_channel_1();
    step(1100);
    ASSERT_EQ(requests.size(), 5u);
    for (size_t i = 1; i < requests.size(); i++) {
        EXPECT_GE(requests[i] - requests[i - 1], 250u);
        EXPECT_LE(requests[i] - requests[i - 1], 270u) << "the next 20 ms pass after 250 ms";
    }
}

// A reply is given only while a request is pending, at most 5 ms after it went out. Over 40 steps
// of 5 ms, 200 ms in all, a 20 ms cadence makes about ten requests; the tolerance of 5 ms is one
// step.
TEST_F(Rta, PromptRepliesAreAskedForAgainEvery20Ms) {
    analyse_channel_1();
    for (int i = 0; i < 40; i++) {
        step(5);
        if (rta_pending) reply(0, std::vector<uint8_t>(31, 40));
    }
    ASSERT_GE(requests.size(), 9u);
    EXPECT_LE(requests.size(), 11u);
    for (size_t i = 1; i < requests.size(); i++)
        EXPECT_NEAR(double(requests[i] - requests[i - 1]), 20.0, 5.0);
}

TEST_F(Rta, OnlyAnalyserPagesAsk) {
    // Choosing a source on these pages must neither ask nor leave a timer behind, even after 300
    // ms, which is longer than the 250 ms repeat.
    for (int kind : {NAV_SCREEN_MIXER, NAV_SCREEN_FX, NAV_SCREEN_DCA_GROUP}) {
        nav_screen_kind = kind;
        analyse_channel_1();
        step(300);
        EXPECT_TRUE(requests.empty()) << kind;
        EXPECT_EQ(rta_timer, nullptr) << kind;
    }
    for (int kind : {NAV_SCREEN_CHANNEL, NAV_SCREEN_BUS, NAV_SCREEN_PROCESSING}) {
        nav_screen_kind = kind;
        // The bars and the source are still there from the first loop; only the page kind has
        // changed, so starting again is enough to get a timer.
        rta_start();
        step(10);
        EXPECT_NE(rta_timer, nullptr) << kind;
    }
    const size_t asked = requests.size();
    nav_screen_kind = NAV_SCREEN_MIXER; // the editor's page is closed
    // Nothing tells the analyser that the page changed: its own timer has to notice, stop asking
    // and remove itself. 600 ms is more than two repeat periods, so a request still being repeated
    // would show up.
    step(600);
    EXPECT_EQ(requests.size(), asked);
    EXPECT_EQ(rta_timer, nullptr);
}

TEST_F(Rta, AMinimisedWindowAsksNothingButTheBarsKeepFalling) {
    analyse_channel_1();
    // Both replies arrive before any time passes, so the shown level stands at 100 while the
    // latest one is already 0, and no request has gone out yet.
    reply(0, std::vector<uint8_t>(31, 80));
    reply(0, std::vector<uint8_t>(31, 0));
    host_window_visible_fake_set(0);
    step(1000);
    EXPECT_TRUE(requests.empty());
    // The fall is 3000 / 71 = 42.25 % a second, which is 30 raw steps on the 71-step scale.
    EXPECT_NEAR(rta_shown[0], 100.0f - 42.2535f, 1.0f);
}

TEST_F(Rta, AFullBandFallsToNothingInAbout2Point37Seconds) {
    analyse_channel_1();
    host_window_visible_fake_set(0); // no requests in the way
    reply(0, std::vector<uint8_t>(31, 80));
    step(20); // the first due pass only starts the fall
    reply(0, std::vector<uint8_t>(31, 0));
    EXPECT_EQ(rta_levels[7], 100) << "a lower level does not cut the bar at once";
    step(1000);
    // At 42.25 % a second, 100 falls to 57.7 after 1000 ms and to 2.8 after 2300 ms. It would pass
    // zero at 2367 ms, so by 2420 ms the level must be held at exactly 0 and not go negative.
    EXPECT_NEAR(rta_levels[7], 58, 1);
    step(1300);
    EXPECT_GT(rta_levels[7], 0);
    step(120);
    EXPECT_EQ(rta_levels[7], 0);
    EXPECT_EQ(rta_shown[7], 0.0f);
}

TEST_F(Rta, RepliesRiseAtOnceAndOnlyForTheBandsTheyCarry) {
    analyse_channel_1();
    reply(0, std::vector<uint8_t>(31, 45));
    // The first argument of reply is the first band and the optional third is the count the frame
    // claims. The smaller of the claimed and the carried count holds: bands 3 and 4 rise, while
    // band 5 and band 10 keep their 50.
    reply(29, {80, 80, 80, 80}); // bands 31 and 32 do not exist
    reply(3, {80, 80}, 5);       // says 5, carries 2
    reply(10, {80}, 0);          // carries 1, says none
    const uint8_t one[] = {5};
    // A payload of one byte and an empty one with a null pointer go straight to the handler, which
    // must leave every band as it was.
    rta_levels_frame_cb(RTA_CMD_LEVELS, one, 1);
    rta_levels_frame_cb(RTA_CMD_LEVELS, nullptr, 0);
    for (int b = 0; b < 31; b++) {
        const bool full = b == 3 || b == 4 || b == 29 || b == 30;
        EXPECT_EQ(rta_levels[b], full ? 100 : 50) << b;
        EXPECT_EQ(rta_latest[b], full ? 100.0f : 50.0f) << b;
    }
    // No time has passed, so no request is out; replies that nobody asked for must not leave one
    // marked as pending.
    EXPECT_EQ(rta_pending, 0);
}

TEST_F(Rta, BarsStandOnTheBottomRowInThePaletteColour) {
    hold(kRtaColor, 5);
    analyse_channel_1();
    reply(0, {80, 45, 10, 9});
    lv_obj_update_layout(screen);
    // Edges of the narrow table scaled to 829 px: 30, 60, 89, 118, 145 -> 27, 54, 81, 108, 132.
    EXPECT_EQ(ui_test_rect(bar(0)), (ui_test_rect_t{265 + 27, 124, 54 - 5 - 27, 221}));
    // The height is level * (rows - 1) / 100 + 1. Raw 45 is 50 %, so 50 * 220 / 100 + 1 = 111
    // rows; raw 10 is 1 %, so 2 + 1 = 3; raw 9 is 0 % and still leaves one row. The width runs to
    // 5 px before the next bar's edge.
    EXPECT_EQ(ui_test_rect(bar(1)), (ui_test_rect_t{265 + 54, 124 + 221 - 111, 81 - 5 - 54, 111}));
    EXPECT_EQ(ui_test_rect(bar(2)), (ui_test_rect_t{265 + 81, 124 + 221 - 3, 108 - 5 - 81, 3}));
    EXPECT_EQ(ui_test_rect(bar(3)), (ui_test_rect_t{265 + 108, 124 + 220, 132 - 5 - 108, 1}));
    // The last bar runs to 2 px before the right edge: 829 x 878 / 905 = 804.
    EXPECT_EQ(ui_test_rect(bar(30)).x, 265 + 804);
    EXPECT_EQ(ui_test_rect(bar(30)).w, 829 - 2 - 804);
    // The reply carried only four bands, yet all 31 bars show: whether a bar is hidden depends on
    // the source and the switch, not on its level.
    for (int b = 0; b < 31; b++) {
        EXPECT_FALSE(bar_hidden(b)) << b;
        EXPECT_EQ(ui_test_bg(bar(b)), lv_palette_main(LV_PALETTE_BLUE).full) << b;
    }
    EXPECT_EQ(lv_obj_get_style_bg_opa(bar(0), LV_PART_MAIN), 76);
    // LVGL's palette does have an entry 18, but only 0 to 17 count as bar colours here. The change
    // must reach bars that already exist.
    param_set_local(kRtaColor, 18);
    EXPECT_EQ(ui_test_bg(bar(0)), lv_palette_main(LV_PALETTE_RED).full) << "18 and above: 0";
}

TEST_F(Rta, WideBarsUseTheWideTable) {
    hold(kRtaSource, 1);
    rta_bars_create(root, 265, 124, 967, 201);
    rta_source_set_local(1);
    reply(0, std::vector<uint8_t>(31, 80));
    lv_obj_update_layout(screen);
    EXPECT_EQ(ui_test_rect(bar(1)).x, 265 + 967 * 69 / 1043);
    // Each edge is scaled and cut to whole pixels before the subtraction: 63 - 5 - 32 = 26 px.
    // Scaling the difference of the table entries instead could be a pixel off.
    EXPECT_EQ(ui_test_rect(bar(0)).w, 967 * 69 / 1043 - 5 - 967 * 35 / 1043);
}

TEST_F(Rta, BarsShowOnlyTheSourceTheConsoleAnalyses) {
    analyse_channel_1();
    reply(0, std::vector<uint8_t>(31, 60));
    EXPECT_FALSE(bar_hidden(0));
    param_set_local(kRtaSource, 5); // another client picked channel 5
    for (int b = 0; b < 31; b++) EXPECT_TRUE(bar_hidden(b)) << b;
    // The bars return without a new reply, as soon as the console's source matches the page's
    // again.
    param_set_local(kRtaSource, 1);
    EXPECT_FALSE(bar_hidden(12));
}

TEST_F(Rta, SwitchedOffOnTheConsoleTheBarsAndTheSwitchFollow) {
    analyse_channel_1();
    rta_buttons_create(root, 1165, 112, 144, 72, 80);
    reply(0, std::vector<uint8_t>(31, 60));
    EXPECT_TRUE(switch_on()) << "on";
    param_set_local(kRtaOn, 0);
    for (int b = 0; b < 31; b++) EXPECT_TRUE(bar_hidden(b)) << b;
    EXPECT_FALSE(switch_on()) << "off";
    // The timer need not be gone at the moment of the switch; 100 ms leaves it several passes to
    // remove itself. Switching on again must start it at once, with no step in between.
    step(100);
    EXPECT_EQ(rta_timer, nullptr);
    const size_t asked = requests.size();
    param_set_local(kRtaOn, 1); // and on again
    EXPECT_NE(rta_timer, nullptr);
    step(300);
    EXPECT_GT(requests.size(), asked);
    EXPECT_TRUE(switch_on());
}

TEST_F(Rta, TheReplyHandlerIsRegisteredOnceHoweverOftenThePageAsks) {
    analyse_channel_1();
    // The source changes on every call, 1, 2, 3 and round again, and the clicks below turn the
    // analyser off and on. None of these starts may add a second entry to the handler table.
    for (int i = 0; i < 40; i++) rta_source_select(1 + i % 3);
    rta_buttons_create(root, 1165, 112, 144, 72, 80);
    for (int i = 0; i < 5; i++) lv_headless_click(rta_btn.btn);
    int count = 0;
    for (int i = 0; i < proto_handler_count; i++)
        count += proto_handlers[i].command == RTA_CMD_LEVELS;
    EXPECT_EQ(count, 1);
}

TEST_F(Rta, TheSourceIsWrittenAsThePolicySays) {
    rta_bars_create(root, 265, 124, 829, 221);
    // Policy 1: always, except the same channel again on the processing page.
    rta_source_select(3);
    // Each call of sent_writes covers only the writes since the call before it, so every check
    // here stands for the one source change above it.
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 3}}));
    rta_source_select(3);
    EXPECT_TRUE(sent_writes().empty()) << "the same channel on the processing page";
    nav_screen_kind = NAV_SCREEN_CHANNEL;
    rta_source_select(3);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 3}}));
    rta_source_set_quiet(4);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 4}}));
    rta_source_set_local(5);
    EXPECT_TRUE(sent_writes().empty());
    EXPECT_EQ(rta_source, 5);
    rta_source_select(0);
    EXPECT_TRUE(sent_writes().empty()) << "no source is never written";

    ScopedModel model;
    // Under policy 2 the quiet setter keeps the source to the page, while an explicit selection is
    // still written.
    model->rta_source_policy = 2;
    rta_source_set_quiet(6);
    EXPECT_TRUE(sent_writes().empty());
    rta_source_select(6);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 6}}));
    model->rta_source_policy = 0;
    // A model with a second source parameter gets the same source in both words, the main one
    // first.
    model->rta_source_param_2 = 59;
    rta_source_select(7);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 7}, {59, 7}}));
    param_set_local(kRtaOn, 0);
    rta_source_select(8);
    EXPECT_TRUE(sent_writes().empty()) << "policy 0 while the analyser is off";
    param_set_local(59, 0);
}

TEST_F(Rta, AModelWithoutAnAnalyserBuildsNothing) {
    ScopedModel model;
    // An on/off parameter of 0 means the model has no analyser, so the create calls must leave
    // their globals null and selecting a source must send nothing.
    model->rta_on_param = 0;
    rta_bars_create(root, 265, 124, 829, 221);
    rta_buttons_create(root, 1165, 112, 144, 72, 80);
    rta_source_select(2);
    EXPECT_EQ(rta_bars_box, nullptr);
    EXPECT_EQ(rta_btn.btn, nullptr);
    EXPECT_EQ(lv_obj_get_child_cnt(root), 0u);
    EXPECT_TRUE(sent_writes().empty());
}

TEST_F(Rta, TheRtaButtonWritesTheSourceThenSwitchesOn) {
    hold(kRtaOn, 0);
    rta_bars_create(root, 265, 124, 829, 221);
    rta_buttons_create(root, 1165, 112, 144, 72, 80);
    rta_source_set_local(4);
    lv_headless_click(rta_btn.btn);
    // The order matters: the source goes out before the switch, so the console already has this
    // page's channel when its analyser starts. Switching off sends the switch alone.
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaSource, 4}, {kRtaOn, 1}}));
    EXPECT_NE(rta_timer, nullptr);
    lv_headless_click(rta_btn.btn);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaOn, 0}}));
}

// The dialog's swatches, in order.
std::vector<lv_obj_t *> swatches() {
    std::vector<lv_obj_t *> out;
    if (!rta_color_dialog) return out;
    lv_obj_t *box = lv_obj_get_child(rta_color_dialog, 0);
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(box); i++) {
        lv_obj_t *c = lv_obj_get_child(box, int32_t(i));
        // The box also holds the title and the buttons; a width of 56 px is what tells a swatch
        // from them. Changing the swatch size in the dialog means changing it here too.
        if (lv_obj_get_width(c) == 56) out.push_back(c);
    }
    return out;
}

bool marked(lv_obj_t *swatch) {
    // Both signs must agree, the visible child and the 3 px outline, so a swatch with only one of
    // them counts as not marked.
    return !lv_obj_has_flag(lv_obj_get_child(swatch, 0), LV_OBJ_FLAG_HIDDEN) &&
           lv_obj_get_style_outline_width(swatch, LV_PART_MAIN) == 3;
}

class RtaColor : public Rta {
protected:
    void SetUp() override {
        Rta::SetUp();
        hold(kRtaColor, 19); // above 17: shown as colour 0
        analyse_channel_1();
        rta_buttons_create(root, 1165, 112, 144, 72, 80);
        reply(0, std::vector<uint8_t>(31, 60));
        // The label is looked up before any dialog is open, and its parent is the button to click.
        // It is null when the text is not found, which the first test asserts against.
        color = mixer_holder("COLOR");
    }
    static lv_obj_t *mixer_holder(const char *text) {
        lv_obj_t *label = lv_headless_find_text(nullptr, text);
        return label ? lv_obj_get_parent(label) : nullptr;
    }
    lv_obj_t *color = nullptr;
};

TEST_F(RtaColor, TheDialogShowsEighteenColoursWithTheCurrentOneMarked) {
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(ui_test_bg(rta_swatch), lv_palette_main(LV_PALETTE_RED).full);
    lv_headless_click(color);
    ASSERT_NE(rta_color_dialog, nullptr);
    EXPECT_EQ(lv_obj_get_parent(rta_color_dialog), root) << "on the page";
    const std::vector<lv_obj_t *> s = swatches();
    ASSERT_EQ(s.size(), 18u);
    for (int i = 0; i < 18; i++) {
        EXPECT_EQ(ui_test_bg(s[i]), lv_palette_main(lv_palette_t(i)).full) << i;
        EXPECT_EQ(marked(s[i]), i == 0) << i;
    }
    // Swatch 7 lies one column right of and one row below swatch 0, so there are six to a row and
    // three rows, at a pitch of 56 px plus a 20 px gap.
    EXPECT_EQ(ui_test_rect(s[7]).x - ui_test_rect(s[0]).x, 76);
    EXPECT_EQ(ui_test_rect(s[7]).y - ui_test_rect(s[0]).y, 76);
    EXPECT_NE(lv_headless_find_text(rta_color_dialog, "RTA COLOR"), nullptr);
}

TEST_F(RtaColor, ApplyWritesTheChosenColourAndRecoloursTheBars) {
    lv_headless_click(color);
    lv_headless_click(swatches()[8]);
    EXPECT_TRUE(marked(swatches()[8]));
    EXPECT_FALSE(marked(swatches()[0]));
    // Picking a swatch only moves the mark; the parameter is written by APPLY alone.
    EXPECT_TRUE(sent_writes().empty());
    lv_headless_click(mixer_holder("APPLY"));
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kRtaColor, 8}}));
    EXPECT_EQ(rta_color_dialog, nullptr);
    EXPECT_EQ(ui_test_bg(bar(4)), lv_palette_main(LV_PALETTE_TEAL).full);
    EXPECT_EQ(ui_test_bg(rta_swatch), lv_palette_main(LV_PALETTE_TEAL).full);
}

TEST_F(RtaColor, CancelAndTheBackdropCloseWithoutWriting) {
    lv_headless_click(color);
    lv_headless_click(swatches()[3]);
    lv_headless_click(mixer_holder("CANCEL"));
    EXPECT_EQ(rta_color_dialog, nullptr);
    // Opening it again after CANCEL also shows that closing cleared the dialog pointer and left
    // the button usable.
    lv_headless_click(color);
    lv_headless_tap(20, 20); // the backdrop, outside the box
    EXPECT_EQ(rta_color_dialog, nullptr);
    EXPECT_TRUE(sent_writes().empty());
    EXPECT_EQ(lv_obj_get_child_cnt(root), 3u) << "the bars and two buttons, no dialog left";
}

TEST_F(RtaColor, WithoutAColourWordApplyWritesNothing) {
    ScopedModel model;
    model->rta_color_param = 0;
    lv_headless_click(color);
    lv_headless_click(swatches()[4]);
    lv_headless_click(mixer_holder("APPLY"));
    // The dialog must still close, but writing the colour to number 0 would address a parameter
    // that is not the colour.
    EXPECT_TRUE(sent_writes().empty()) << "parameter 0 is not the colour";
    EXPECT_EQ(rta_color_dialog, nullptr);
}

} // namespace
