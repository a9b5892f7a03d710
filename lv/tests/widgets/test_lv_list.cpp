// The list: a flex column of full-width buttons sized to their labels, scrolling by drag with the
// scroll limit and momentum, and clicks on its buttons. Rows of 10 px (box font) padded by 5.
#include "widget_test_support.h"

namespace {

// A list of 100 x 100 at (0, 0) with eight buttons of 20 px: 160 px of content.
class ListTest : public LvTest {
protected:
    void SetUp() override {
        LvTest::SetUp();
        list = lv_list_create(lv_scr_act());
        lv_obj_set_size(list, 100, 100);
        lv_obj_set_style_text_font(list, &box.font, 0);
        for (int i = 0; i < 8; i++) {
            char text[4] = {'b', (char)('0' + i), '\0'};
            btns[i] = lv_list_add_btn(list, nullptr, text);
            lv_obj_set_style_pad_all(btns[i], 5, 0);
        }
        log.watch(btns[1], "b1");
        log.watch(list, "list");
        lv_obj_update_layout(list);
    }
    BoxFont box;
    lv_obj_t *list = nullptr;
    lv_obj_t *btns[8] = {};
};

TEST_F(ListTest, ButtonsStackAtFullWidthAndTheirLabelsFillThem) {
    for (int i = 0; i < 8; i++) {
        lv_area_t a;
        lv_obj_get_coords(btns[i], &a);
        EXPECT_EQ(a.x1, 0) << i;
        EXPECT_EQ(a.y1, 20 * i) << i;
        EXPECT_EQ(lv_area_get_width(&a), 100) << i;
        EXPECT_EQ(lv_area_get_height(&a), 20) << i;
        lv_obj_t *label = lv_obj_get_child(btns[i], 0);
        lv_obj_get_coords(label, &a);
        EXPECT_EQ(a.x1, 5) << i;
        EXPECT_EQ(a.y1, 20 * i + 5) << i;
        EXPECT_EQ(lv_area_get_width(&a), 90) << "grown over the row";
        EXPECT_EQ(lv_label_get_long_mode(label), LV_LABEL_LONG_SCROLL_CIRCULAR);
    }
    EXPECT_STREQ(lv_list_get_btn_text(list, btns[3]), "b3");
    EXPECT_EQ(lv_obj_get_scroll_bottom(list), 60);
    EXPECT_FALSE(lv_obj_has_flag(btns[0], LV_OBJ_FLAG_SCROLLABLE));
}

TEST_F(ListTest, MoreRowsMoveTheLaterOnesAndATextWidensItsRow) {
    lv_obj_set_style_pad_row(list, 3, 0);
    lv_obj_t *icon_less = lv_list_add_btn(list, nullptr, nullptr);
    lv_obj_update_layout(list);
    EXPECT_EQ(lv_obj_get_y(btns[2]), 46);
    EXPECT_EQ(lv_obj_get_y(icon_less), 8 * 23);
    EXPECT_EQ(lv_obj_get_height(icon_less), 0) << "no label, no padding: empty";
}

struct drag_case_t {
    const char *name;
    lv_coord_t dy; // upwards, over two reads
    bool clicked;
};

// The press starts on the second button; a drag of 10 px scrolls the list, and the button's
// press ends in RELEASED without a click.
TEST_F(ListTest, ScrollingPastTheLimitSuppressesClicked) {
    const drag_case_t cases[] = {
        {"9 px", 9, true},
        {"10 px", 10, false},
        {"40 px", 40, false},
    };
    for (const drag_case_t &c : cases) {
        lv_obj_scroll_to_y(list, 0, LV_ANIM_OFF);
        log.clear();
        play({{act::press, 50, 30, 30},
              {act::move, 50, (lv_coord_t)(30 - c.dy / 2), 30},
              {act::move, 50, (lv_coord_t)(30 - c.dy), 30},
              {act::release, 50, (lv_coord_t)(30 - c.dy), 600}});
        EXPECT_EQ(log.text().find("b1:CLICKED") != std::string::npos, c.clicked) << c.name;
        EXPECT_EQ(log.text().find("b1:PRESS_LOST"), std::string::npos) << c.name;
        EXPECT_NE(log.text().find("b1:RELEASED"), std::string::npos) << c.name;
        EXPECT_EQ(lv_obj_get_scroll_y(list) > 0, !c.clicked) << c.name;
    }
}

TEST_F(ListTest, AFlickedListKeepsMoving) {
    play({{act::press, 50, 90, 30}, {act::move, 50, 70, 30}, {act::release, 50, 70, 30}});
    lv_coord_t at_release = lv_obj_get_scroll_y(list);
    lv_headless_run(600);
    EXPECT_GT(lv_obj_get_scroll_y(list), at_release);
    EXPECT_LE(lv_obj_get_scroll_y(list), 60);
    EXPECT_EQ(log.text().find("list:SCROLL_END") != std::string::npos, true);
}

} // namespace
