#include "mixer/mixer_page.h"

#include "test_mixer_page_env.h"

#include <string>
#include <vector>

namespace {

// The side panel's rows: X = 1244 + 180 + 8, sliders at X + 15 from y 98 every 26 px, their
// labels at X + 116, 8 px higher; the title over the top at X + 4.
constexpr lv_coord_t kX = 1432;

ui_test_rect_t slider_rect(int row) {
    return {kX + 15, lv_coord_t(98 + 26 * row), 95, 6};
}

// The row-th slider of the side panel; the MAIN strip's headphone slider lies left of it.
lv_obj_t *slider(int row) {
    for (uint32_t i = 0;; i++) {
        lv_obj_t *s = lv_headless_find_class(nav_root, &lv_slider_class, i);
        if (!s || (ui_test_rect(s).x >= kX && row-- == 0)) return s;
    }
}

int slider_count(void) {
    int n = 0;
    while (slider(n)) n++;
    return n;
}

std::vector<std::string> title_texts(void) {
    return mixer_test_texts_in(ui_test_line_rect({kX + 4, 56, 160, 0}, 4));
}

std::vector<std::string> row_label(int row) {
    return mixer_test_texts_in(ui_test_line_rect({kX + 116, lv_coord_t(90 + 26 * row), 46, 0}, 2));
}

// A drag along a slider from its left end to its right end.
void slide(int row) {
    const ui_test_rect_t r = slider_rect(row);
    const lv_coord_t y = lv_coord_t(r.y + r.h / 2);
    ui_test_drag({{r.x, y}, {lv_coord_t(r.x + r.w / 2), y}, {lv_coord_t(r.x + r.w - 1), y}});
}

class MixerSidePanel : public MixerPagesTest {
protected:
    // Every send of the channels a test moves, at 0.
    void sends_hold(int channel) {
        const uint16_t b = ch_block(channel);
        for (int k = 0; k < 8; k++) hold(uint16_t(b + kAuxSend + k), 0);
        for (int k = 0; k < 2; k++) hold(uint16_t(b + kFxSend + k), 0);
        hold(uint16_t(b + kMainL), 0);
        hold(uint16_t(b + kMainR), 0);
    }
};

} // namespace

TEST_F(MixerSidePanel, AFixedPairsSendsMoveThePartnerAndEachMainIsFedByOneChannel) {
    sends_hold(24);
    sends_hold(25);
    nav_selected_strip = 24;
    show(NAV_SCREEN_MIXER, 2);
    ASSERT_EQ(slider_count(), 12);
    EXPECT_EQ(title_texts(), std::vector<std::string>{"DIGI"});

    // Row, label, and the writes of one move with v the level the row wrote: the partner's same
    // send once (the DIGI strip on the page mirrors the same sends), main L of the lower channel
    // with the upper's cleared after, main R of the upper with the lower's cleared before.
    constexpr int V = -1;
    const struct {
        int row;
        const char *label;
        std::vector<std::pair<uint16_t, int>> writes;
    } cases[] = {
        {0, "AUX1", {{kDigi + kAuxSend, V}, {kDigi2 + kAuxSend, V}}},
        {7, "AUX8", {{kDigi + kAuxSend + 7, V}, {kDigi2 + kAuxSend + 7, V}}},
        {8, "FX1", {{kDigi + kFxSend, V}, {kDigi2 + kFxSend, V}}},
        {9, "FX2", {{kDigi + kFxSend + 1, V}, {kDigi2 + kFxSend + 1, V}}},
        {10, "LEFT", {{kDigi + kMainL, V}, {kDigi2 + kMainL, 0}}},
        {11, "RIGHT", {{kDigi + kMainR, 0}, {kDigi2 + kMainR, V}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ui_test_rect(slider(c.row)), slider_rect(c.row));
        EXPECT_EQ(row_label(c.row), std::vector<std::string>{c.label});
        slide(c.row);
        const std::vector<param_write> writes = take_writes();
        // Each step of the drag writes the whole pattern, the partner's write once.
        const size_t n = c.writes.size();
        ASSERT_FALSE(writes.empty());
        ASSERT_EQ(writes.size() % n, 0u) << "a partner write is doubled";
        for (size_t g = 0; g < writes.size(); g += n) {
            const uint16_t v = writes[g + (c.writes[0].second == V ? 0 : 1)].value;
            EXPECT_NE(v, 0) << "the step wrote no level";
            for (size_t i = 0; i < n; i++)
                EXPECT_EQ(writes[g + i], (param_write{c.writes[i].first,
                                                      c.writes[i].second == V ? v : uint16_t(0)}));
        }
    }
}

TEST_F(MixerSidePanel, ALinkedPairShowsBothNamesAndAddressesItsEvenChannel) {
    hold(kInputLinks, 1 << 1); // channels 3 and 4 (2 and 3 from 0)
    sends_hold(2);
    sends_hold(3);
    nav_selected_strip = 3;
    show(NAV_SCREEN_MIXER, 0);
    EXPECT_EQ(title_texts(), std::vector<std::string>{"CH3/CH4"});
    slide(0);
    std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().id, ch_block(2) + kAuxSend);
    slide(10);
    writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().id, ch_block(2) + kMainL);
    for (const param_write &w : writes) EXPECT_NE(w.value, 0) << "no clearing outside a fixed pair";
}

TEST_F(MixerSidePanel, AnEffectsReturnShowsItsAuxAndMainSends) {
    constexpr uint16_t kFx2 = 2899 + 45;
    hold(kFx2 + 2, 0);
    hold(kFx2 + 10, 0);
    nav_selected_strip = 24;
    show(NAV_SCREEN_MIXER, 2);
    ui_test_tap(315 + 3, 433 + 180);
    ASSERT_EQ(mixer_fx_selected_get(), 1);
    lv_obj_update_layout(lv_scr_act());
    take_writes();
    EXPECT_EQ(title_texts(), std::vector<std::string>{"FX2"});
    ASSERT_EQ(slider_count(), 10);
    EXPECT_EQ(row_label(8), std::vector<std::string>{"LEFT"});
    slide(0);
    EXPECT_EQ(take_writes().front().id, kFx2 + 2);
    slide(8);
    EXPECT_EQ(take_writes().front().id, kFx2 + 10);
}

TEST_F(MixerSidePanel, NothingSelectedLeavesThePanelEmpty) {
    nav_selected_strip = -1;
    show(NAV_SCREEN_MIXER, 0);
    EXPECT_EQ(slider_count(), 0);
    EXPECT_TRUE(title_texts().empty());
}

TEST_F(MixerSidePanel, TheSendSliderWritesItsLevelKeepingTheFlagsAndShowsPreFaderInGreen) {
    constexpr uint16_t kSend = ch_block(0) + kAuxSend;
    hold(kSend, 0x8000);
    nav_selected_strip = 0;
    show(NAV_SCREEN_MIXER, 0);
    lv_obj_t *s = slider(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(lv_slider_get_value(s), 0);
    EXPECT_EQ(lv_obj_get_style_bg_color(s, LV_PART_INDICATOR).full, ui_color_theme(0x52DE41).full);
    EXPECT_EQ(lv_obj_get_style_pad_top(s, LV_PART_KNOB), 3);
    slide(0);
    const std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().id, kSend);
    EXPECT_EQ(writes.back().value & 0xC000, 0x8000);
    EXPECT_NE(writes.back().value & 0x3FFF, 0);
    param_set_local(kSend, 1200);
    EXPECT_EQ(lv_obj_get_style_bg_color(s, LV_PART_INDICATOR).full, ui_color_theme(0xFF9A00).full);
}
