#include "ui/ui_button.h"

#include "ui/ui_font.h"
#include "ui/ui_theme.h"

#include "ui_page_env.h"

#include <string>

namespace {

constexpr lv_part_t MAIN = LV_PART_MAIN;

using UiButton = UiPageTest;

lv_coord_t knob_x(lv_obj_t *track) {
    return lv_obj_get_style_x(lv_obj_get_child(track, 0), MAIN);
}

uint16_t knob_bg(lv_obj_t *track) {
    return ui_test_bg(lv_obj_get_child(track, 0));
}

} // namespace

TEST_F(UiButton, CreatedButtonIsClickableStyledAndShowsTheTextInItsFont) {
    ui_button_t b;
    EXPECT_EQ(ui_button_create(&b, screen, 100, 50, 200, 60, "MUTE", 3), &b);
    EXPECT_TRUE(lv_obj_has_flag(b.btn, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_FALSE(lv_obj_has_flag(b.btn, LV_OBJ_FLAG_SCROLLABLE));
    EXPECT_EQ(ui_test_rect(b.btn), (ui_test_rect_t{100, 50, 200, 60}));
    EXPECT_EQ(std::string(lv_label_get_text(b.label)), "MUTE");
    EXPECT_EQ(ui_test_font(b.label), font_get(3));
    EXPECT_EQ(ui_test_text_color(b.label), 0xF7BF);
    EXPECT_EQ(lv_obj_get_style_radius(b.btn, MAIN), 6);
    lv_headless_refresh();
    EXPECT_EQ(ui_test_px(110, 80), 0x31C8);
    lv_obj_add_state(b.btn, LV_STATE_PRESSED);
    lv_headless_refresh();
    EXPECT_EQ(ui_test_px(110, 80), 0x4A8B);
}

TEST_F(UiButton, AFittedButtonTakesTheLargestFontThatLeavesItsMarginsElseCutsWithDots) {
    const char *text = "STEREO-FX-AUX8";
    // The widths at which the text just fits each size with 2 px either side.
    const lv_coord_t at16 = font_text_width(text, font_get(3)) + 4;
    const lv_coord_t at12 = font_text_width(text, font_get(1)) + 4;
    const lv_coord_t at10 = font_text_width(text, font_get(0)) + 4;
    const struct {
        lv_coord_t w;
        int cls, font;
        bool dots;
    } cases[] = {
        {at16, 3, 3, false},
        {lv_coord_t(at16 - 1), 3, 2, false},
        {at12, 3, 1, false},
        {at10, 3, 0, false},
        {lv_coord_t(at10 - 1), 3, 0, true},
        {at16, 2, 2, false},
        {lv_coord_t(at12 - 1), 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.w << " class " << c.cls);
        ui_button_t b;
        ui_button_create_fit(&b, screen, 10, 10, c.w, 30, text, c.cls);
        EXPECT_EQ(ui_test_font(b.label), font_get(c.font));
        EXPECT_EQ(lv_label_get_long_mode(b.label) == LV_LABEL_LONG_DOT, c.dots);
        const lv_area_t label = ui_test_coords(b.label), btn = ui_test_coords(b.btn);
        // Once laid out a cut text reads as shown: its start, then the dots.
        const std::string shown = lv_label_get_text(b.label);
        if (c.dots) {
            ASSERT_GT(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
            EXPECT_EQ(std::string(text).rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
        } else {
            EXPECT_EQ(shown, text);
        }
        EXPECT_GE(label.x1, btn.x1 + 2);
        EXPECT_LE(label.x2, btn.x2 - 2);
        lv_obj_del(b.btn);
    }
}

TEST_F(UiButton, ColourStatesPaintTheirBackgroundAndText) {
    // Background and text of each state, RGB888 converted without the theme.
    const struct {
        int state;
        uint16_t bg, text;
    } cases[] = {
        {UI_BTN_OFF, 0x31C8, 0xF7BF},      {UI_BTN_ACCENT, 0x059C, 0x0083},
        {UI_BTN_RED, 0xE249, 0xFFFF},      {UI_BTN_GREEN, 0x3DED, 0x00A1},
        {UI_BTN_ACCENT_2, 0x059C, 0x0083}, {UI_BTN_AMBER, 0xF5A7, 0x1880},
    };
    for (const auto &c : cases) {
        ui_button_t b;
        ui_button_create(&b, screen, 0, 0, 200, 60, "X", 3);
        // A gradient from elsewhere does not survive a state.
        lv_obj_set_style_bg_grad_dir(b.btn, LV_GRAD_DIR_VER, MAIN);
        ui_button_set_state(&b, c.state);
        lv_headless_refresh();
        EXPECT_EQ(ui_test_px(10, 30), c.bg) << "state " << c.state;
        EXPECT_EQ(ui_test_text_color(b.label), c.text) << "state " << c.state;
        EXPECT_EQ(lv_obj_get_style_bg_grad_dir(b.btn, MAIN), LV_GRAD_DIR_NONE);
        lv_obj_del(b.btn);
    }
}

TEST_F(UiButton, StateWithoutLabelOrOutOfRangeChangesOnlyWhatItMay) {
    ui_button_t b;
    ui_button_create(&b, screen, 0, 0, 200, 60, "X", 3);
    const ui_button_t bare = {b.btn, nullptr};
    ui_button_set_state(&bare, UI_BTN_RED);
    EXPECT_EQ(ui_test_bg(b.btn), 0xE249);
    EXPECT_EQ(ui_test_text_color(b.label), 0xF7BF);
    ui_button_set_state(&b, UI_BTN_STATE_COUNT);
    EXPECT_EQ(ui_test_bg(b.btn), 0xE249);
}

TEST_F(UiButton, SelectHighlightAddsAndRemovesTheAccentFrame) {
    ui_button_t b;
    ui_button_create(&b, screen, 0, 0, 100, 40, "GAIN", 3);
    ui_select_highlight(&b, true);
    EXPECT_EQ(ui_test_bg(b.btn), 0x09C9);
    EXPECT_EQ(lv_obj_get_style_border_width(b.btn, MAIN), 2);
    EXPECT_EQ(lv_obj_get_style_border_color(b.btn, MAIN).full, 0x059C);
    EXPECT_EQ(ui_test_text_color(b.label), 0xFFFF);
    ui_select_highlight(&b, false);
    EXPECT_EQ(ui_test_bg(b.btn), 0x31C8);
    EXPECT_EQ(lv_obj_get_style_border_width(b.btn, MAIN), 0);
    EXPECT_EQ(ui_test_text_color(b.label), 0xF7BF);
}

TEST_F(UiButton, SegmentPairChoosesOneOrNeitherOnABackdropBehindTheFirst) {
    const struct {
        int which;
        bool first, second;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto &c : cases) {
        lv_obj_t *parent = lv_obj_create(screen);
        lv_obj_set_size(parent, 400, 400);
        ui_button_t other, a, b;
        ui_button_create(&other, parent, 0, 0, 10, 10, "", 3);
        ui_button_create(&a, parent, 20, 30, 148, 48, "PARAMETERS", 3);
        ui_button_create(&b, parent, 20, 82, 148, 48, "FADER", 3);
        ui_segment_pair_style(&a, &b, c.which);
        // The backdrop is drawn after the other button and before the pair.
        lv_obj_t *backdrop = lv_obj_get_child(parent, 1);
        EXPECT_EQ(lv_obj_get_child(parent, 2), a.btn);
        lv_area_t p = ui_test_coords(parent);
        ui_test_rect_t r = ui_test_rect(backdrop);
        EXPECT_EQ((ui_test_rect_t{lv_coord_t(r.x - p.x1), lv_coord_t(r.y - p.y1), r.w, r.h}),
                  (ui_test_rect_t{16, 26, 156, 108}));
        EXPECT_EQ(ui_test_bg(backdrop), 0x1904);
        EXPECT_EQ(lv_obj_get_style_radius(backdrop, MAIN), 12);
        for (auto [button, chosen] : {std::pair{&a, c.first}, std::pair{&b, c.second}}) {
            EXPECT_EQ(ui_test_bg(button->btn), chosen ? 0x09C9 : 0x1904) << c.which;
            EXPECT_EQ(ui_test_text_color(button->label), chosen ? 0x059C : 0xB5D8) << c.which;
            EXPECT_EQ(lv_obj_get_style_radius(button->btn, MAIN), 9);
        }
        lv_obj_del(parent);
    }
}

TEST_F(UiButton, FlatStyleDrawsNoBackgroundEvenPressed) {
    ui_button_t b;
    ui_button_create(&b, screen, 0, 0, 200, 60, "SOLO", 3);
    ui_button_flat_style(&b);
    lv_obj_add_state(b.btn, LV_STATE_PRESSED);
    lv_headless_refresh();
    EXPECT_EQ(ui_test_px(190, 5), lv_headless_get_px(300, 300).full);
    EXPECT_EQ(ui_test_font(b.label), font_get(2));
    EXPECT_EQ(ui_test_text_color(b.label), 0xB5D8);
    EXPECT_EQ(ui_test_rect(b.label).x, 0);
}

TEST_F(UiButton, SwitchMovesItsKnobAndTakesItsOnColourLiterally) {
    lv_obj_t *track = ui_switch_create(screen, 10, 20, 0xF2B53A);
    EXPECT_EQ(ui_test_rect(track), (ui_test_rect_t{10, 20, 44, 24}));
    EXPECT_FALSE(lv_obj_has_flag(track, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(ui_test_bg(track), 0x4A6A);
    EXPECT_EQ(knob_bg(track), 0xCE7A);
    EXPECT_EQ(knob_x(track), 3);
    ui_switch_set(track, true);
    EXPECT_EQ(ui_test_bg(track), 0xF5A7);
    EXPECT_EQ(knob_bg(track), 0xFFFF);
    EXPECT_EQ(knob_x(track), 23);
    ui_switch_set(track, false);
    EXPECT_EQ(knob_x(track), 3);
    EXPECT_EQ(ui_test_bg(track), 0x4A6A);
}

TEST_F(UiButton, SwitchOnAButtonSitsLowerOnTallButtons) {
    const struct { lv_coord_t h, y; } cases[] = {{60, 33}, {61, 23}, {100, 62}};
    for (const auto &c : cases) {
        ui_button_t b;
        ui_button_create(&b, screen, 0, 0, 150, c.h, "48V", 3);
        lv_obj_t *sw = ui_button_add_switch(&b, 0x3DBE6B);
        EXPECT_TRUE(lv_obj_has_flag(b.btn, UI_FLAG_SWITCH_BUTTON));
        EXPECT_EQ(lv_obj_get_child(b.btn, -1), sw);
        EXPECT_EQ(lv_obj_get_style_x(sw, MAIN), 53);
        EXPECT_EQ(lv_obj_get_style_y(sw, MAIN), c.y) << "height " << c.h;
        EXPECT_EQ(ui_test_font(b.label), font_get(2));
        lv_obj_del(b.btn);
    }
}

TEST_F(UiButton, SwitchRowPutsTheSwitchRightOrCentredAndStartsOff) {
    for (bool show : {true, false}) {
        ui_button_t b;
        ui_button_create(&b, screen, 0, 0, 300, 50, "LOCK", 3);
        lv_obj_t *sw = ui_button_make_switch_row(&b, 0x3DBE6B, show);
        EXPECT_TRUE(lv_obj_has_flag(b.btn, UI_FLAG_FLAT_BUTTON));
        EXPECT_EQ(lv_obj_get_style_x(sw, MAIN), show ? 256 : 128);
        EXPECT_EQ(lv_obj_get_style_y(sw, MAIN), 13);
        EXPECT_EQ(lv_obj_has_flag(b.label, LV_OBJ_FLAG_HIDDEN), !show);
        EXPECT_EQ(lv_obj_get_style_bg_opa(b.btn, MAIN), LV_OPA_TRANSP);
        EXPECT_EQ(knob_x(sw), 3);
        lv_obj_del(b.btn);
    }
}

TEST_F(UiButton, IconButtonShowsTheSymbolUnderItsCaptionOrElseASwitch) {
    ui_button_t b;
    ui_button_create(&b, screen, 0, 0, 100, 60, "PLAY", 3);
    lv_obj_t *icon = ui_button_set_icon(&b, 0x3DBE6B, LV_SYMBOL_PLAY);
    EXPECT_TRUE(lv_obj_has_flag(b.btn, UI_FLAG_DARK_BUTTON));
    EXPECT_FALSE(lv_obj_has_flag(b.btn, UI_FLAG_SWITCH_BUTTON));
    EXPECT_EQ(ui_test_font(icon), &lv_font_montserrat_20);
    EXPECT_EQ(ui_test_text_color(icon), 0xF7BF);
    EXPECT_EQ(ui_test_text_color(b.label), 0xB5D8);
    EXPECT_EQ(ui_test_coords(icon).y2, 60 - 1 - 3);

    ui_button_t s;
    ui_button_create(&s, screen, 200, 0, 100, 80, "USB", 3);
    lv_obj_t *sw = ui_button_set_icon(&s, 0x3DBE6B, nullptr);
    EXPECT_TRUE(lv_obj_has_flag(s.btn, UI_FLAG_SWITCH_BUTTON));
    EXPECT_EQ(lv_obj_get_child(s.btn, -1), sw);
    // A dark switch button.
    EXPECT_EQ(ui_test_bg(s.btn), 0x31C8);
}

TEST_F(UiButton, SwitchButtonRefreshActsOnlyOnSwitchButtons) {
    ui_button_t plain;
    ui_button_create(&plain, screen, 0, 0, 100, 60, "ON", 3);
    ui_button_set_state(&plain, UI_BTN_RED);
    EXPECT_EQ(ui_switch_button_refresh(&plain, true), 0);
    EXPECT_EQ(ui_test_bg(plain.btn), 0xE249);
    EXPECT_EQ(ui_test_text_color(plain.label), 0xFFFF);

    ui_button_t b;
    ui_button_create(&b, screen, 0, 100, 100, 80, "48V", 3);
    lv_obj_t *sw = ui_button_add_switch(&b, 0x3DBE6B);
    EXPECT_EQ(ui_switch_button_refresh(&b, true), 1);
    EXPECT_EQ(ui_test_bg(b.btn), 0x1904);
    EXPECT_EQ(ui_test_text_color(b.label), 0xB5D8);
    EXPECT_EQ(ui_test_bg(sw), 0x3DED);
    EXPECT_EQ(ui_switch_button_refresh(&b, false), 1);
    EXPECT_EQ(ui_test_bg(sw), 0x4A6A);
}
