/*
 * Builds the mixer's main strip at a fixed place on the screen, 180 px wide unless a test asks
 * otherwise, and checks where its parts lie, what they show and which parameters they write.
 * SetUp() sets the level, mute and solo words of both sides to 0; a test then adjusts the model or
 * the words, calls build() and finds controls by rectangle and text. take_writes() follows a click
 * or drag, so a check sees the writes of that action. Tests that build once per case clear the
 * screen first.
 */
#include "mixer/bus_main_strip.h"
#include "ui/ui_format.h"
#include "ui/ui_meter.h"

#include "test_mixer_page_env.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Main L block 2548 and main R block 2657: level +0, mute +2, solo +12 / +13.
constexpr uint16_t kL = 2548, kR = 2657;
constexpr lv_coord_t kX = 1252, kY = 56, kH = 752;

// The strip's columns at this height: g = (8 x 752 - 512) / 100 = 55, rows from 56 + 102 + 55.
constexpr lv_coord_t kRowTop = kY + 102 + 55;

// Rectangle of the left (0) or right (1) column over the strip's full height. The meter area takes
// 40 px from a width of 170 up and 34 below; the two columns share what is left. For 180: (180 -
// 12 - 40 - 10) / 2 = 59, so the right column starts at kX + 71. For 169: (169 - 12 - 34 - 10) / 2
// = 56, rounded down.
ui_test_rect_t column(lv_coord_t w, int side) {
    const lv_coord_t m = w >= 170 ? 40 : 34, c = lv_coord_t((w - 12 - m - 10) / 2);
    return {lv_coord_t(side ? kX + 12 + c : kX + 6), kY, c, kH};
}

// Can return null: gtest's ASSERT macros need a void function, so this one only records the
// failure, and a caller must check the pointer before using it further.
lv_obj_t *button_in(ui_test_rect_t r, const char *text) {
    lv_obj_t *b = mixer_test_holder_in(r, text, lv_scr_act());
    EXPECT_NE(b, nullptr) << text;
    return b;
}

// Drops the values, for a check where just the ids and their order matter.
std::vector<uint16_t> ids_of(const std::vector<param_write> &writes) {
    std::vector<uint16_t> ids;
    for (const param_write &w : writes) ids.push_back(w.id);
    return ids;
}

// Returns the first meter that reads this source, or null. A strip left over from an earlier case
// could match first, which is one reason to clear the screen before a rebuild.
const meter_bar_t *bar_of(int32_t source) {
    for (int i = 0; i < meter_bar_count; i++)
        if (meter_bars[i]->source == source) return meter_bars[i];
    return nullptr;
}

class MixerMainStrip : public MixerPagesTest {
protected:
    void SetUp() override {
        MixerPagesTest::SetUp();
        // A level of 0 is what makes the readouts start as "-∞", and the cleared mute and solo
        // words make a first click switch on.
        for (uint16_t id : {kL, kR, uint16_t(kL + 2), uint16_t(kR + 2), uint16_t(kL + 12),
                            uint16_t(kL + 13), uint16_t(kR + 12), uint16_t(kR + 13)})
            hold(id, 0);
    }
    static void build(lv_coord_t w = 180) {
        bus_main_strip_create(lv_scr_act(), kX, kY, w, kH);
        lv_obj_update_layout(lv_scr_act());
    }
};

} // namespace

TEST_F(MixerMainStrip, EachSideHasItsMuteSoloFaderAndReadoutAndLSideTheMeterPair) {
    build();
    const struct {
        int side;
        uint16_t block;
    } sides[] = {{0, kL}, {1, kR}};
    for (const auto &s : sides) {
        SCOPED_TRACE(s.side);
        const ui_test_rect_t col = column(180, s.side);
        lv_obj_t *mute = button_in(col, "M");
        ASSERT_NE(mute, nullptr);
        // 8/9 of the 59 px column, centred.
        EXPECT_EQ(ui_test_rect(mute), (ui_test_rect_t{lv_coord_t(col.x + 4), kRowTop + 8, 52, 48}));
        EXPECT_NE(button_in({col.x, kY + kH - 44, col.w, 38}, "-∞"), nullptr) << "readout";
        // The mute write is taken before the drag, so that writes.front() below belongs to the
        // fader.
        lv_headless_click(mute);
        EXPECT_EQ(take_writes(), (std::vector<param_write>{{uint16_t(s.block + 2), 1}}));
        mixer_test_fader_drag(lv_coord_t(col.x + col.w / 2), kRowTop + 300, -80);
        const std::vector<param_write> writes = take_writes();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front().id, s.block);
        char shown[16];
        // The expected text is formatted from the level the drag left behind, so the test doesn't
        // depend on the fader's exact travel.
        ui_db_format(shown, sizeof shown, param_get(s.block));
        EXPECT_NE(button_in({col.x, kY + kH - 44, col.w, 38}, shown), nullptr) << "readout follows";
    }
    // The shared scale between the faders, from the R fader's marks.
    const std::vector<std::string> scale =
        mixer_test_texts_in({kX + 59 - 4, kRowTop + 100, 26, 460}, lv_scr_act());
    for (const char *t : {"-50", "-10", "0", "10"})
        EXPECT_NE(std::find(scale.begin(), scale.end(), t), scale.end()) << t;
    const meter_bar_t *l = bar_of(METER_SRC_BRIDGE_POST + 27),
                      *r = bar_of(METER_SRC_BRIDGE_POST + 28);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(r, nullptr);
    // The sum comes to kX + 164, the strip's width less 16, the same offset the 170 px case below
    // expects.
    EXPECT_EQ(ui_test_rect(lv_obj_get_parent(l->mask)).x, kX + 180 - 6 - 40 + 40 - 10);
}

TEST_F(MixerMainStrip, From170PixelsTheMetersAreWiderAndTheFontsLarger) {
    // The two widths lie on either side of the limit: one pixel less narrows the bar from 4 to 2
    // px, moves it 4 px nearer the right edge and drops both fonts by one step.
    const struct {
        lv_coord_t w;
        lv_coord_t bar_x, bar_w;
        int readout_font, scale_font;
    } cases[] = {{170, kX + 170 - 16, 4, 3, 2}, {169, kX + 169 - 12, 2, 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.w);
        lv_obj_clean(lv_scr_act());
        build(c.w);
        const meter_bar_t *bar = bar_of(METER_SRC_BRIDGE_POST + 27);
        ASSERT_NE(bar, nullptr);
        const ui_test_rect_t b = ui_test_rect(lv_obj_get_parent(bar->mask));
        EXPECT_EQ(b.x, c.bar_x);
        EXPECT_EQ(b.w, c.bar_w);
        const ui_test_rect_t left = column(c.w, 0);
        lv_obj_t *readout =
            mixer_test_holder_in({left.x, kY + kH - 44, left.w, 38}, "-∞", lv_scr_act());
        ASSERT_NE(readout, nullptr);
        EXPECT_EQ(ui_test_font(lv_obj_get_child(readout, 0)), font_get(c.readout_font));
        // The scale's labels start 4 px left of the column's width, so the search area moves with
        // it: column(170, 0) is 54 wide, which gives kX + 50.
        lv_obj_t *ten = mixer_test_label_in({lv_coord_t(kX + left.w - 4), kRowTop + 100, 26, 460},
                                            "10", lv_scr_act());
        ASSERT_NE(ten, nullptr);
        EXPECT_EQ(ui_test_font(ten), font_get(c.scale_font));
    }
}

TEST_F(MixerMainStrip, MainRSolosThroughTheLinkRuleOnlyOnALinkableModel) {
    // With a link word, main R's solo sets its right word (+13) and clears the left (+12); without
    // one it is the other way round. The order of the two writes is checked too.
    const struct {
        const char *what;
        uint16_t link_param;
        std::vector<param_write> writes;
    } cases[] = {
        {"linkable: main R's right word on, its left word cleared",
         3055,
         {{kR + 13, 1200}, {kR + 12, 0}}},
        {"no link word: the own-side solo", 0, {{kR + 12, 1200}, {kR + 13, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedModel model;
        model->link_param = c.link_param;
        lv_obj_clean(lv_scr_act());
        build();
        lv_headless_click(button_in(column(180, 1), "S"));
        EXPECT_EQ(take_writes(), c.writes);
        // Both words go back to 0, or the next case's click would meet a solo that is already on.
        param_set_local(kR + 12, 0);
        param_set_local(kR + 13, 0);
    }
}

TEST_F(MixerMainStrip, LinkLRShowsTheLinkAndActsOnlyOnAModelWithALinkWord) {
    const struct {
        const char *what;
        uint16_t link_param, links;
        uint16_t bg;
        uint16_t links_after; // the last write, to the bus link word
    } cases[] = {
        {"linked", 3055, kMainLinked, ui_rgb565(0x03B1E7), 0},
        {"unlinked", 3055, 0, kButtonOff, kMainLinked},
        {"no link word", 0, kMainLinked, 0x31C8, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedModel model;
        model->link_param = c.link_param;
        // A model without a link word has nowhere to hold the link state, so the third case's
        // links value is not stored; its button shows the off look and a click writes nothing.
        if (c.link_param) hold(uint16_t(c.link_param + 1), c.links);
        // Main R without solo: an unlink writes nothing after the link word.
        hold(uint16_t(kR + 12), 0);
        lv_obj_clean(lv_scr_act());
        build();
        lv_obj_t *link = button_in({kX, kY + 102, 180, 55}, "LINK L&R");
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(ui_test_rect(link), (ui_test_rect_t{kX + 6, kY + 102, 168, 55}));
        EXPECT_EQ(ui_test_bg(link), c.bg);
        lv_headless_click(link);
        const std::vector<param_write> w = take_writes();
        if (!c.link_param) {
            EXPECT_TRUE(w.empty());
            continue;
        }
        // Linking may write other parameters first, so only the last write is compared: the word
        // after link_param, 3056 here, which must change last.
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(w.back().id, c.link_param + 1);
        EXPECT_EQ(w.back().value, c.links_after);
    }
}

TEST_F(MixerMainStrip, LinkedMainRSoloLightsOnEitherOfItsWords) {
    // Unlinked, only the right word (+13) lights the button, so 1200 in the left word alone leaves
    // it off. Linked, either word is enough.
    const struct {
        uint16_t links, left, right;
        bool lit;
    } cases[] = {{kMainLinked, 1200, 0, true},
                 {kMainLinked, 0, 1200, true},
                 {0, 1200, 0, false},
                 {0, 0, 1200, true},
                 {kMainLinked, 0, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.links << " " << c.left << " " << c.right);
        hold(kBusLinks, c.links);
        param_set_local(kR + 12, c.left);
        param_set_local(kR + 13, c.right);
        lv_obj_clean(lv_scr_act());
        build();
        lv_obj_t *solo = button_in(column(180, 1), "S");
        ASSERT_NE(solo, nullptr);
        EXPECT_EQ(ui_test_bg(solo), c.lit ? kButtonLit : kButtonOff);
    }
}

TEST_F(MixerMainStrip, TheMainTitleOpensTheMainBusPage) {
    build();
    ui_test_tap(kX + 90, kY + 58 + 18);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
    EXPECT_EQ(nav_row, 256);
}

TEST_F(MixerMainStrip, ASingleMainModelShowsOneFaderThatMovesBothSides) {
    ScopedModel model;
    model->single_main = 1;
    build();
    // One column spans the strip less 6 px on each side: 180 - 12 = 168.
    const ui_test_rect_t inner = {kX + 6, kY, 168, kH};
    lv_obj_t *mute = button_in(inner, "MUTE");
    ASSERT_NE(mute, nullptr);
    // 8/9 of 168 is 149; of the 19 px left over, 10 go to the left. The button stands at the
    // height where a two-sided strip has LINK L&R.
    EXPECT_EQ(ui_test_rect(mute), (ui_test_rect_t{kX + 6 + 10, kY + 103, 149, 48}));
    EXPECT_EQ(mixer_test_holder_in(inner, "M", lv_scr_act()), nullptr);
    lv_headless_click(mute);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kL + 2, 1}, {kR + 2, 1}}));
    lv_headless_click(button_in(inner, "SOLO"));
    // One click reaches both solo words of both sides, main L before main R.
    EXPECT_EQ(ids_of(take_writes()), (std::vector<uint16_t>{kL + 12, kL + 13, kR + 12, kR + 13}));
    // The fader: x + 6, 168 - 40 - 4 wide, from y + 215.
    mixer_test_fader_drag(kX + 6 + 62, kY + 215 + 300, -80);
    const std::vector<param_write> writes = take_writes();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[0].id, kL);
    // Main R must get the very value main L got in the same step, or the two sides would drift
    // apart behind the one fader.
    EXPECT_EQ(writes[1], (param_write{kR, writes[0].value}));
    EXPECT_EQ(writes.size() % 2, 0u) << "main R written once per step";
}
