#include "ui/ui_binding.h"

#include "ui/ui_grid.h"
#include "ui/ui_theme.h"

#include "ui_write_env.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr lv_part_t MAIN = LV_PART_MAIN;
// Writable ids without link rules: channel 1's mute (its pair is unlinked) and a mute group mask.
constexpr uint16_t kMute = 64 + 62 + 10;
constexpr uint16_t kMask = 3058;

std::string hex(uint16_t v) {
    char s[8];
    std::snprintf(s, sizeof s, "%04X", v);
    return s;
}

// What a bound control shows, and the object a user taps.
struct bound_t {
    lv_obj_t *tap;
    std::function<std::string()> shown;
};

ui_button_t make_button(lv_obj_t *parent, const char *text = "MUTE") {
    ui_button_t b;
    ui_button_create(&b, parent, 100, 100, 160, 60, text, 3);
    return b;
}

bound_t button_look(const ui_button_t &b) {
    return {b.btn, [b] { return hex(ui_test_bg(b.btn)); }};
}

using maker_t = std::function<bound_t(lv_obj_t *, uint16_t)>;

maker_t toggle(int on_state, int invert) {
    return [=](lv_obj_t *scr, uint16_t id) {
        ui_button_t b = make_button(scr);
        ui_button_bind_param(&b, id, on_state, invert);
        return button_look(b);
    };
}

maker_t bit_button(int bit) {
    return [=](lv_obj_t *scr, uint16_t id) {
        ui_bit_button_t *b = ui_bit_button_create(scr, 100, 100, 160, "G", id, bit);
        return button_look({b->btn, b->label});
    };
}

class UiBinding : public UiWriteTest {
protected:
    void SetUp() override {
        UiWriteTest::SetUp();
        hold(kInputLinks, 0);
    }
    ui_button_t button(const char *text = "MUTE") { return make_button(screen, text); }
};

} // namespace

TEST_F(UiBinding, ControlsShowTheStoredValueAndAClickWritesTheirRule) {
    const struct {
        const char *what;
        uint16_t id, stored;
        maker_t make;
        std::string before;
        uint16_t written;
        std::string after;
    } cases[] = {
        {"MUTE lit red while the on switch is 0", kMute, 0, toggle(UI_BTN_RED, 1), "E249", 1,
         "31C8"},
        {"a toggle of 5 writes 0", kMute, 5, toggle(UI_BTN_RED, 1), "31C8", 0, "E249"},
        {"a plain toggle lit while non-zero", kMute, 0, toggle(UI_BTN_GREEN, 0), "31C8", 1, "3DED"},
        {"bit 17 flips bit 1", kMask, 0x0004, bit_button(17), "31C8", 0x0006, "059C"},
        {"a set bit is cleared", kMask, 0x0005, bit_button(2), "059C", 0x0001, "31C8"},
        {"ON/OFF button turns green", kMute, 0,
         [](lv_obj_t *scr, uint16_t id) {
             ui_button_t b = make_button(scr, "ON");
             ui_onoff_button_bind(&b, id);
             return bound_t{b.btn, [b] {
                                return hex(ui_test_bg(b.btn)) + " border " +
                                       std::to_string(lv_obj_get_style_border_width(b.btn, MAIN));
                            }};
         },
         "31C8 border 0", 1, hex(ui_rgb565(ui_theme_color(0x189D29))) + " border 1"},
        {"ON/OFF switch button moves its switch", kMute, 7,
         [](lv_obj_t *scr, uint16_t id) {
             ui_button_t b = make_button(scr, "ON");
             lv_obj_t *sw = ui_button_add_switch(&b, 0x3DBE6B);
             ui_onoff_button_bind(&b, id);
             return bound_t{b.btn, [sw] { return hex(ui_test_bg(sw)); }};
         },
         "3DED", 0, "4A6A"},
        {"bound switch dims its label while off", kMute, 0,
         [](lv_obj_t *scr, uint16_t id) {
             lv_obj_t *label = lv_label_create(scr);
             lv_obj_t *sw = ui_switch_bind_create(scr, 400, 300, id, label);
             return bound_t{sw, [sw, label] {
                                return hex(ui_test_bg(sw)) + " opa " +
                                       std::to_string(lv_obj_get_style_opa(label, MAIN));
                            }};
         },
         "4A6A opa 90", 1, "3DED opa 255"},
        {"PHASE card swaps its icon", kMute, 1,
         [](lv_obj_t *scr, uint16_t id) {
             lv_obj_t *card = ui_phase_button_create(scr, 583, 136, 300, 86, id);
             lv_obj_t *icon = lv_obj_get_child(scr, -1);
             return bound_t{card, [icon] {
                                return std::string(static_cast<const char *>(lv_img_get_src(icon)));
                            }};
         },
         "A:res/common/img_phase_positive.png", 0, "A:res/common/img_phase_negative.png"},
    };
    for (const auto &c : cases) {
        hold(c.id, c.stored);
        bound_t bound = c.make(screen, c.id);
        EXPECT_EQ(bound.shown(), c.before) << c.what;
        EXPECT_TRUE(captured_writes().empty()) << c.what << ": written before any click";
        lv_headless_click(bound.tap);
        EXPECT_EQ(captured_writes(), (std::vector<param_write>{{c.id, c.written}})) << c.what;
        EXPECT_EQ(param_get(c.id), c.written) << c.what;
        EXPECT_EQ(bound.shown(), c.after) << c.what;
        lv_obj_clean(screen);
        param_subscribers_clear();
        test_captured().clear();
    }
}

TEST_F(UiBinding, ConsoleChangesRestyleWithoutWriting) {
    hold(kMute, 1);
    ui_button_t b = button();
    ui_button_bind_param(&b, kMute, UI_BTN_RED, 1);
    for (uint16_t v : {0, 3, 0}) {
        param_set_local(kMute, v);
        EXPECT_EQ(ui_test_bg(b.btn), v ? 0x31C8 : 0xE249) << v;
    }
    EXPECT_TRUE(captured_writes().empty());
}

TEST_F(UiBinding, BitButtonWithoutIdNeitherReadsNorWrites) {
    ui_bit_button_t *b = ui_bit_button_create(screen, 100, 100, 160, "G1", 0, 3);
    EXPECT_EQ(b->mask, 1 << 3);
    const uint16_t before = ui_test_bg(b->btn);
    lv_headless_click(b->btn);
    param_set_local(0, 0xFFFF);
    param_set_local(0, 0);
    EXPECT_TRUE(captured_writes().empty());
    EXPECT_EQ(ui_test_bg(b->btn), before);
}

TEST_F(UiBinding, BitButtonTakesItsPlaceOnTheDesignGrid) {
    lv_headless_resize(800, 500);
    ui_bit_button_t *b = ui_bit_button_create(screen, 1444, 240, 72, "G1", kMask, 0);
    EXPECT_EQ(ui_test_rect(b->btn), (ui_test_rect_t{722, 120, 36, 24}));
    EXPECT_EQ(ui_test_font(b->label), font_get(3));
}

TEST_F(UiBinding, SwitchTouchAreaIsLargerThanTheSwitch) {
    hold(kMute, 0);
    lv_obj_t *sw = ui_switch_bind_create(screen, 400, 300, kMute, nullptr);
    ui_test_rect_t r = ui_test_rect(sw);
    // Just outside the track, inside the touch area.
    lv_headless_tap(lv_coord_t(r.x - 10), lv_coord_t(r.y - 4));
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{kMute, 1}}));
}

TEST_F(UiBinding, DeletedControlIsNeverCalledAgain) {
    // A bound control deleted without a page switch keeps its subscription until the next one.
    hold(kMute, 0);
    int calls = 0;
    auto counter = [](uint16_t, uint16_t, void *n) { ++*static_cast<int *>(n); };
    lv_obj_t *owner = lv_obj_create(screen);
    ASSERT_NE(ui_obj_param_subscribe(owner, kMute, counter, &calls), nullptr);
    ui_button_t b = button();
    ui_button_bind_param(&b, kMute, UI_BTN_RED, 1);
    ui_bit_button_create(screen, 0, 0, 100, "G", kMute, 0);
    ui_onoff_button_bind(&b, kMute);
    ui_switch_bind_create(screen, 0, 200, kMute, nullptr);
    param_set_local(kMute, 1);
    EXPECT_EQ(calls, 1);

    lv_obj_del(owner);
    lv_obj_clean(screen);
    // Slots freed by the deletions are taken again by new bindings: the old subscriptions
    // must not reach them.
    int other = 0;
    lv_obj_t *next = lv_obj_create(screen);
    ui_obj_param_subscribe(next, kMask, counter, &other);
    param_set_local(kMute, 0);
    param_set(kMute, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{kMute, 1}}));
    param_set_local(kMask, 9);
    EXPECT_EQ(other, 1);
}

TEST_F(UiBinding, ASubscriberMayDeleteItsOwnControl) {
    hold(kMute, 0);
    lv_obj_t *owner = lv_obj_create(screen);
    auto remove = [](uint16_t, uint16_t, void *obj) { lv_obj_del(static_cast<lv_obj_t *>(obj)); };
    ui_obj_param_subscribe(owner, kMute, remove, owner);
    int later = 0;
    ui_obj_param_subscribe(
        owner, kMute, [](uint16_t, uint16_t, void *n) { ++*static_cast<int *>(n); }, &later);
    param_set_local(kMute, 1);
    param_set_local(kMute, 0);
    // The newer subscriber ran first; after the deletion neither runs again.
    EXPECT_EQ(later, 1);
}

TEST_F(UiBinding, BoundLabelsShowLevelsAsText) {
    const struct {
        param_cb_t cb;
        uint16_t value;
        const char *text;
    } cases[] = {
        {ui_db_label_param_cb_3, 1075, "-12.5dB"},
        {ui_db_label_param_cb_5, 0, "-\u221E"},
        {ui_db_label_nounit_param_cb, 1075, "-12.5"},
        {ui_db_label_nounit_param_cb, 1200, "0.0"},
        {ui_db_label_nounit_param_cb, 0, "-\u221E"},
        {ui_db_short_param_cb, 0x8000 | 1200, "0.0"},
        {ui_db_short_param_cb, 0x4000, "-\u221E"},
        {ui_db_short_param_cb_2, 1075, "-12.5"},
        {ui_db_short_param_cb, 1195, "-0.5"},
        {ui_db_short_param_cb_4, 0xC000 | 1300, "10.0"},
        {ui_db_short_param_cb, 1, "-119.9"},
    };
    lv_obj_t *label = lv_label_create(screen);
    for (const auto &c : cases) {
        c.cb(0, c.value, label);
        EXPECT_EQ(std::string(lv_label_get_text(label)), c.text) << c.value;
    }
}

TEST_F(UiBinding, OnOffLabelTurnsGreenWithItsTranslatedText) {
    ui_button_t b = button("");
    ui_onoff_label_param_cb(0, 2, &b);
    EXPECT_EQ(std::string(lv_label_get_text(b.label)), "ON");
    EXPECT_EQ(ui_test_bg(b.btn), 0x3DED);
    ui_onoff_label_param_cb(0, 0, &b);
    EXPECT_EQ(std::string(lv_label_get_text(b.label)), "OFF");
    EXPECT_EQ(ui_test_bg(b.btn), 0x31C8);
}

TEST_F(UiBinding, ColourTagShowsTheChannelColourAsBarOrFill) {
    const struct {
        int32_t mode;
        uint16_t value;
        uint16_t bg;
        lv_coord_t border; // top border width, 0 none
        uint16_t border_color;
    } cases[] = {
        {UI_COLOR_TAG_BAR_4, 1, 0x31C8, 4, 0x43B8}, {UI_COLOR_TAG_BAR_6, 12, 0x31C8, 6, 0xC305},
        {UI_COLOR_TAG_BAR_6, 13, 0x31C8, 0, 0},     {UI_COLOR_TAG_BAR_6, 0, 0x31C8, 0, 0},
        {UI_COLOR_TAG_FILLED, 1, 0x43B8, 0, 0},     {UI_COLOR_TAG_FILLED, 13, 0x4A6A, 0, 0},
    };
    for (const auto &c : cases) {
        lv_obj_t *obj = lv_obj_create(screen);
        ui_color_tag_t tag = {obj, c.mode};
        // A border from an earlier value.
        lv_obj_set_style_border_width(obj, 3, MAIN);
        ui_color_tag_param_cb(0, c.value, &tag);
        EXPECT_EQ(ui_test_bg(obj), c.bg) << c.mode << " " << c.value;
        EXPECT_EQ(lv_obj_get_style_bg_opa(obj, MAIN), LV_OPA_COVER);
        if (c.mode == UI_COLOR_TAG_FILLED) continue;
        EXPECT_EQ(lv_obj_get_style_border_width(obj, MAIN), c.border) << c.mode << " " << c.value;
        if (!c.border) continue;
        EXPECT_EQ(lv_obj_get_style_border_side(obj, MAIN), LV_BORDER_SIDE_TOP);
        EXPECT_EQ(lv_obj_get_style_border_color(obj, MAIN).full, c.border_color);
    }
}
