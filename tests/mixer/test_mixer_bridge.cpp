/*
 * Builds the meter bridge and plain strip frames on the test screen and reads the result back from
 * the objects they create. Labels are found as children of the screen, bars in the global
 * meter_bars list. That list may already hold bars, so the tests index it from the count taken
 * before creation. Tests that need another model edit a ScopedModel copy before building, because
 * the bridge takes its shape from model_desc when it is made.
 */
#include "mixer/mixer_meter_bridge.h"
#include "mixer/strip_frame.h"
#include "proto/model_desc.h"
#include "ui/ui_meter.h"
#include "ui/ui_theme.h"

#include "mixer_test_env.h"

#include <cstring>
#include <vector>

namespace {

// The bridge's labels in creation order, found by their texts among the parent's children.
std::vector<lv_obj_t *> labels_of(lv_obj_t *parent) {
    std::vector<lv_obj_t *> found;
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(parent); i++) {
        lv_obj_t *child = lv_obj_get_child(parent, int32_t(i));
        if (lv_obj_check_type(child, &lv_label_class)) found.push_back(child);
    }
    return found;
}

class MixerBridge : public MixerPageTest {};

} // namespace

// A label is 40 px wide and starts 14 px left of its 12 px bar, so the two share a centre: bar 0
// starts at 4 + 5 + 41 = 50 and its label at 36, both centred on 56.
TEST_F(MixerBridge, OneBarPerSourceSpreadOverTheBoxUnderItsLabel) {
    const int before = meter_bar_count;
    mixer_meter_bridge_create(screen, 4, 816, 1592, 180);
    ASSERT_EQ(meter_bar_count - before, model_desc->bridge_count);
    ASSERT_EQ(model_desc->bridge_count, 29);

    // The gap share of bar i: (i + 1) (1592 - 12 x 29 - 10) / 30.
    const struct {
        int i;
        lv_coord_t x;
        const char *label;
    } cases[] = {{0, 4 + 5 + 1234 / 30, "1"},
                 {16, 4 + 5 + 17 * 1234 / 30 + 12 * 16, "DIGI"},
                 {28, 4 + 5 + 29 * 1234 / 30 + 12 * 28, "R"}};
    std::vector<lv_obj_t *> labels = labels_of(screen);
    ASSERT_EQ(labels.size(), 29u);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        meter_bar_t *bar = meter_bars[before + c.i];
        EXPECT_EQ(bar->source, METER_SRC_BRIDGE_POST + c.i);
        EXPECT_EQ(bar->height, 180 - 23);
        EXPECT_STREQ(lv_label_get_text(labels[size_t(c.i)]), c.label);
        ui_test_rect_t l = ui_test_rect(labels[size_t(c.i)]);
        EXPECT_EQ(l.x, c.x - 14);
        EXPECT_EQ(l.y, 816);
        EXPECT_EQ(l.w, 40);
        EXPECT_EQ(ui_test_text_color(labels[size_t(c.i)]), 0xB5D8);
    }
}

// Index 28 is even but goes low as the last label, next to 27 at the same height. The lower line
// is 13 px down, and the bars give up 12 px more for it: 145 high instead of 157.
TEST_F(MixerBridge, TwoLineLabelsPutOddLabelsAndTheLastOneLower) {
    ScopedModel model;
    model->bridge_two_line_labels = 1;
    const int before = meter_bar_count;
    mixer_meter_bridge_create(screen, 4, 816, 1592, 180);

    std::vector<lv_obj_t *> labels = labels_of(screen);
    ASSERT_EQ(labels.size(), 29u);
    const struct {
        int i;
        lv_coord_t y;
    } cases[] = {{0, 816}, {1, 829}, {2, 816}, {27, 829}, {28, 829}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(ui_test_rect(labels[size_t(c.i)]).y, c.y);
    }
    EXPECT_EQ(meter_bars[before]->height, 180 - 35);
}

TEST_F(MixerBridge, AModelWithoutSourcesGetsOnlyTheBox) {
    ScopedModel model;
    model->bridge_count = 0;
    const int before = meter_bar_count;
    mixer_meter_bridge_create(screen, 4, 816, 1592, 180);
    EXPECT_EQ(meter_bar_count, before);
    EXPECT_EQ(lv_obj_get_child_cnt(screen), 1u);
}

TEST_F(MixerBridge, AFrameClickCallsBackWithItsUserOnlyWhenGivenOne) {
    static intptr_t clicked;
    // The variable is static because only a lambda without captures converts to LVGL's plain
    // callback pointer, so its value has to be reset for each run.
    clicked = -1;
    auto cb = [](lv_event_t *e) {
        clicked = reinterpret_cast<intptr_t>(lv_event_get_user_data(e));
    };
    // A user value of -1 leaves the frame unclickable even though a callback is passed.
    lv_obj_t *plain = strip_frame_create(screen, 0, 0, 100, 100, false, cb, -1);
    lv_obj_t *live = strip_frame_create(screen, 200, 0, 100, 100, true, cb, 7);
    EXPECT_FALSE(lv_obj_has_flag(plain, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(lv_obj_get_style_border_width(plain, 0), 1);
    EXPECT_EQ(lv_obj_get_style_border_width(live, 0), 2);
    EXPECT_EQ(ui_test_bg(live), 0x09C9);
    EXPECT_EQ(lv_obj_get_style_border_color(live, 0).full, 0x059C);
    ui_test_tap(50, 50);
    EXPECT_EQ(clicked, -1);
    ui_test_tap(250, 50);
    EXPECT_EQ(clicked, 7);
}
