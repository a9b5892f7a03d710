// The dropdown: opening, scrolling, choosing and closing the list with their events, where the
// list opens, and the button, selected, pressed and scrollbar pixels. Rows are 10 px (box font).
#include "widget_test_support.h"

#include <string>

namespace {

std::string options(int n) {
    std::string s;
    for (int i = 0; i < n; i++) {
        if (i > 0) s += '\n';
        s += 'o';
        s += (char)('0' + i % 10);
    }
    return s;
}

// A dropdown over x 10..109, y 10..19 with 20 options; its list at most 50 px high.
class DropdownTest : public LvTest {
protected:
    void SetUp() override {
        LvTest::SetUp();
        dd = lv_dropdown_create(lv_scr_act());
        lv_obj_set_pos(dd, 10, 10);
        lv_obj_set_width(dd, 100);
        lv_obj_set_style_text_font(dd, &box.font, 0);
        lv_dropdown_set_options(dd, options(20).c_str());
        list = lv_dropdown_get_list(dd);
        lv_obj_set_style_text_font(list, &box.font, 0);
        lv_obj_set_style_max_height(list, 50, 0);
        log.watch(dd, "dd");
        lv_obj_add_event_cb(
            dd,
            [](lv_event_t *e) {
                auto *ids = static_cast<std::vector<uint32_t> *>(lv_event_get_user_data(e));
                ids->push_back(*static_cast<uint32_t *>(lv_event_get_param(e)));
            },
            LV_EVENT_VALUE_CHANGED, &chosen);
        lv_obj_update_layout(dd);
    }
    void open() {
        lv_headless_tap(60, 15);
        log.clear();
    }
    BoxFont box;
    lv_obj_t *dd = nullptr;
    lv_obj_t *list = nullptr;
    std::vector<uint32_t> chosen; // the ids of VALUE_CHANGED
};

TEST_F(DropdownTest, ClickOpensTheListBelowOnTheScreen) {
    EXPECT_TRUE(lv_obj_has_flag(list, LV_OBJ_FLAG_HIDDEN));
    lv_headless_tap(60, 15);
    EXPECT_EQ(log.text(),
              "dd:PRESSED dd:PRESSING dd:READY dd:RELEASED dd:SHORT_CLICKED dd:CLICKED");
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    EXPECT_TRUE(lv_obj_has_state(dd, LV_STATE_CHECKED));
    EXPECT_EQ(lv_obj_get_parent(list), lv_scr_act());
    lv_area_t a;
    lv_obj_get_coords(list, &a);
    EXPECT_EQ(a.x1, 10);
    EXPECT_EQ(a.y1, 20);
    EXPECT_EQ(lv_area_get_width(&a), 100) << "as wide as the button";
    EXPECT_EQ(lv_area_get_height(&a), 50) << "200 px of rows, cut by max_height";
}

TEST_F(DropdownTest, ChoosingAnOptionClosesWithItsId) {
    open();
    lv_headless_tap(50, 45); // the third row, 40..49
    EXPECT_EQ(log.text(), "dd:CANCEL dd:VALUE_CHANGED");
    EXPECT_EQ(chosen, (std::vector<uint32_t>{2}));
    EXPECT_EQ(lv_dropdown_get_selected(dd), 2);
    EXPECT_FALSE(lv_dropdown_is_open(dd));
    EXPECT_FALSE(lv_obj_has_state(dd, LV_STATE_CHECKED));
    char buf[8];
    lv_dropdown_get_selected_str(dd, buf, sizeof(buf));
    EXPECT_STREQ(buf, "o2");
}

TEST_F(DropdownTest, ClosingWithoutAChoiceSendsOnlyCancel) {
    struct close_case_t {
        const char *name;
        lv_coord_t x, y;
    };
    for (const close_case_t c : {close_case_t{"the button again", 60, 15},
                                 close_case_t{"elsewhere on the screen", 150, 150}}) {
        open();
        lv_headless_tap(c.x, c.y);
        EXPECT_FALSE(lv_dropdown_is_open(dd)) << c.name;
        EXPECT_EQ(log.text().find("dd:CANCEL") != std::string::npos, true) << c.name;
        EXPECT_EQ(log.text().find("VALUE_CHANGED"), std::string::npos) << c.name;
    }
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DropdownTest, SelectingByCodeSendsNothing) {
    lv_dropdown_set_selected(dd, 7);
    lv_dropdown_set_selected(dd, 99);
    EXPECT_EQ(lv_dropdown_get_selected(dd), 19) << "beyond the end: the last";
    EXPECT_EQ(log.text(), "");
    lv_dropdown_set_options(dd, "a\nb");
    EXPECT_EQ(lv_dropdown_get_selected(dd), 0);
    EXPECT_EQ(lv_dropdown_get_option_cnt(dd), 2);
}

TEST_F(DropdownTest, DraggingTheListScrollsItWithoutChoosing) {
    open();
    play({{act::press, 50, 60, 30},
          {act::move, 50, 50, 30},
          {act::move, 50, 40, 30},
          {act::move, 50, 30, 30},
          {act::release, 50, 30, 600}});
    EXPECT_TRUE(lv_dropdown_is_open(dd));
    EXPECT_TRUE(chosen.empty());
    lv_coord_t sy = lv_obj_get_scroll_y(list);
    EXPECT_GT(sy, 30) << "the list went on after the release";
    lv_headless_tap(50, 25);
    EXPECT_EQ(chosen, (std::vector<uint32_t>{(uint32_t)((25 - 20 + sy) / 10)}));
}

TEST_F(DropdownTest, OpensAboveWhenThereIsMoreRoomThere) {
    lv_obj_set_y(dd, 185);
    lv_obj_update_layout(dd);
    lv_headless_tap(60, 190);
    lv_area_t a;
    lv_obj_get_coords(list, &a);
    EXPECT_EQ(a.y1, 135);
    EXPECT_EQ(a.y2, 184);
}

TEST_F(DropdownTest, ListFitsShortOptionsAndWidensForLongOnes) {
    lv_dropdown_set_options(dd, "aaaaaaaaaaaaaaaaaaaa\nb\nc"); // 120 px
    lv_obj_remove_local_style_prop(list, LV_STYLE_MAX_HEIGHT, 0);
    open();
    EXPECT_EQ(lv_obj_get_width(list), 120);
    EXPECT_EQ(lv_obj_get_height(list), 30);
}

TEST_F(DropdownTest, SelectedCutsOnWholeCharacters) {
    lv_dropdown_set_options(dd, "\xc3\xa9\xe2\x82\xac"
                                "x\nb");
    char buf[4];
    lv_dropdown_get_selected_str(dd, buf, sizeof(buf));
    EXPECT_STREQ(buf, "\xc3\xa9");
}

// The list blue, the checked row green with red text, the pressed row yellow, the scrollbar
// 4 px of red at the right.
TEST_F(DropdownTest, ButtonSelectedPressedAndScrollbarPixels) {
    lv_obj_set_style_bg_color(list, lv_color_hex(0x0000FF), 0);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(list, lv_color_hex(0x00FF00),
                              (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_CHECKED);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER,
                            (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_CHECKED);
    lv_obj_set_style_text_color(list, lv_color_hex(0xFF0000),
                                (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_CHECKED);
    lv_obj_set_style_bg_color(list, lv_color_hex(0xFFFF00),
                              (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_PRESSED);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER,
                            (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_PRESSED);
    lv_obj_set_style_bg_color(list, lv_color_hex(0xFF0000), LV_PART_SCROLLBAR);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER, LV_PART_SCROLLBAR);
    lv_obj_set_style_width(list, 4, LV_PART_SCROLLBAR);
    lv_dropdown_set_selected(dd, 2);
    lv_headless_refresh();
    // The button: "o2" at the left, the down arrow's glyph 6 px from the right end.
    EXPECT_EQ(px(11, 12), BLACK);
    EXPECT_EQ(px(17, 12), BLACK);
    EXPECT_EQ(px(30, 12), WHITE);
    EXPECT_EQ(px(104, 12), BLACK);

    open();
    lv_headless_refresh();
    EXPECT_EQ(lv_obj_get_scroll_y(list), 20) << "the selected row comes to the top";
    struct px_case_t {
        lv_coord_t x, y;
        uint16_t colour;
    };
    // Rows 2 and 3 show at 20..29 and 30..39. The scrollbar: 12 of 50 px for 50 of 200 px,
    // 20 of 150 px down: from 20 + 38 - 38 * 130 / 150.
    const px_case_t open_cases[] = {
        {80, 25, GREEN}, {11, 21, RED},  {80, 35, BLUE},  {11, 31, BLACK},  {107, 25, GREEN},
        {107, 26, RED},  {109, 37, RED}, {107, 38, BLUE}, {105, 28, GREEN}, {110, 30, WHITE},
    };
    for (const px_case_t &c : open_cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.x << "," << c.y;

    play({{act::press, 80, 45, 30}});
    lv_headless_refresh();
    EXPECT_EQ(px(80, 45), 0xFFE0) << "the pressed row";
    EXPECT_EQ(px(80, 25), GREEN) << "the selected row stays";
    play({{act::release, 80, 45, 30}});
    EXPECT_EQ(chosen, (std::vector<uint32_t>{4}));
    lv_headless_refresh();
    EXPECT_EQ(px(80, 25), WHITE) << "the list is gone";
}

TEST_F(DropdownTest, DeletingTheDropdownDeletesItsList) {
    open();
    uint32_t before = lv_obj_get_child_cnt(lv_scr_act());
    lv_obj_del(dd);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), before - 2);
    // A deleted list leaves the dropdown without one.
    lv_obj_t *other = lv_dropdown_create(lv_scr_act());
    lv_obj_del(lv_dropdown_get_list(other));
    EXPECT_EQ(lv_dropdown_get_list(other), nullptr);
    lv_headless_click(other);
    EXPECT_FALSE(lv_dropdown_is_open(other));
}

} // namespace
