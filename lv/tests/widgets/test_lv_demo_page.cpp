// A page of every widget on a 320 x 240 display: its object tree, and pixels whose colours follow
// from the styles and the geometry given here. Texts in the box font (letters 4 x 8 every 6 px).
#include "widget_test_support.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr uint16_t YELLOW = 0xFFE0;
constexpr uint16_t NAVY = 0x0010; // 0x000080
constexpr uint16_t GRAY = 0x8410; // 0x808080
// Each test runs in a process of its own, so the picture gets a name of its own.
const std::string picture = "lv_demo_page_picture_" + std::to_string(getpid()) + ".png";
const std::string picture_src = "A:" + picture;

void bg(lv_obj_t *obj, uint32_t colour, lv_style_selector_t selector = 0) {
    lv_obj_set_style_bg_color(obj, lv_color_hex(colour), selector);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, selector);
}

class DemoPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lv_png_init();
        lv_fs_stdio_init();
        // 2 x 2 of yellow.
        write_png(picture.c_str(), 2, 2, {0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF});
    }
    static void TearDownTestSuite() { remove(picture.c_str()); }
    void SetUp() override {
        lv_headless_init(320, 240);
        build();
        lv_headless_refresh();
    }
    void TearDown() override { lv_headless_deinit(); }

    void build() {
        lv_obj_t *scr = lv_scr_act();
        bg(scr, 0x000000);
        lv_obj_set_style_text_font(scr, &box.font, 0);

        label = lv_label_create(scr);
        lv_label_set_text(label, "Level");
        lv_obj_set_pos(label, 10, 10);
        lv_obj_set_style_text_color(label, lv_color_hex(0xFFFFFF), 0);

        img = lv_img_create(scr);
        lv_img_set_src(img, picture_src.c_str());
        lv_obj_set_pos(img, 150, 10);
        lv_img_set_zoom(img, 512);

        slider = lv_slider_create(scr);
        lv_obj_set_pos(slider, 10, 40);
        lv_obj_set_size(slider, 100, 10);
        lv_slider_set_value(slider, 25, LV_ANIM_OFF);
        bg(slider, 0x0000FF);
        bg(slider, 0xFF0000, LV_PART_INDICATOR);
        bg(slider, 0x00FF00, LV_PART_KNOB);

        arc = lv_arc_create(scr);
        lv_obj_set_pos(arc, 200, 10);
        lv_obj_set_size(arc, 60, 60);
        lv_obj_remove_style(arc, nullptr, LV_PART_KNOB);
        lv_obj_clear_flag(arc, LV_OBJ_FLAG_CLICKABLE);
        lv_arc_set_bg_angles(arc, 0, 360);
        lv_arc_set_angles(arc, 270, 330);
        for (lv_part_t part : {LV_PART_MAIN, LV_PART_INDICATOR}) {
            lv_obj_set_style_arc_width(arc, 6, part);
        }
        lv_obj_set_style_arc_color(arc, lv_color_hex(0x0000FF), LV_PART_MAIN);
        lv_obj_set_style_arc_color(arc, lv_color_hex(0xFF0000), LV_PART_INDICATOR);

        dropdown = lv_dropdown_create(scr);
        lv_obj_set_pos(dropdown, 10, 70);
        lv_obj_set_width(dropdown, 100);
        lv_dropdown_set_options(dropdown, "one\ntwo\nthree");
        lv_dropdown_set_selected(dropdown, 1);
        bg(dropdown, 0xFFFFFF);
        lv_obj_t *dd_list = lv_dropdown_get_list(dropdown);
        bg(dd_list, 0x808080);
        bg(dd_list, 0x00FF00, (lv_style_selector_t)LV_PART_SELECTED | LV_STATE_CHECKED);

        list = lv_list_create(scr);
        lv_obj_set_pos(list, 120, 70);
        lv_obj_set_size(list, 80, 60);
        bg(list, 0x0000FF);
        const uint32_t row_colours[] = {0xFF0000, 0x00FF00, 0xFFFF00};
        for (int i = 0; i < 3; i++) {
            char text[4] = {'b', (char)('0' + i), '\0'};
            lv_obj_t *btn = lv_list_add_btn(list, nullptr, text);
            bg(btn, row_colours[i]);
        }

        ta = lv_textarea_create(scr);
        lv_textarea_set_one_line(ta, true);
        lv_obj_set_pos(ta, 10, 100);
        lv_obj_set_width(ta, 100);
        bg(ta, 0xFFFFFF);
        lv_textarea_set_text(ta, "abc");

        static const lv_point_t points[] = {{0, 0}, {50, 0}};
        line = lv_line_create(scr);
        lv_line_set_points(line, points, 2);
        lv_obj_set_pos(line, 10, 130);
        lv_obj_set_style_line_width(line, 2, 0);
        lv_obj_set_style_line_color(line, lv_color_hex(0xFF0000), 0);

        sw = lv_switch_create(scr);
        lv_obj_set_pos(sw, 80, 130);
        lv_obj_set_size(sw, 40, 20);
        bg(sw, 0x808080);
        bg(sw, 0x00FF00, (lv_style_selector_t)LV_PART_INDICATOR | LV_STATE_CHECKED);
        bg(sw, 0xFFFFFF, LV_PART_KNOB);
        lv_obj_add_state(sw, LV_STATE_CHECKED);

        kb = lv_keyboard_create(scr);
        lv_obj_set_height(kb, 80);
        lv_keyboard_set_textarea(kb, ta);
        bg(kb, 0x000080);
        bg(kb, 0xFFFFFF, LV_PART_ITEMS);
        lv_obj_set_style_pad_gap(kb, 2, 0);
        lv_obj_set_style_text_font(kb, LV_FONT_DEFAULT, 0);
    }

    BoxFont box;

public:
    lv_obj_t *label, *img, *slider, *arc, *dropdown, *list, *ta, *line, *sw, *kb;
};

struct node_case_t {
    lv_obj_t *DemoPageTest::*obj;
    const char *type;
    lv_area_t coords;
};

TEST_F(DemoPageTest, TreeHoldsEveryWidgetWhereItWasPut) {
    const node_case_t cases[] = {
        {&DemoPageTest::label, "lv_label", {10, 10, 39, 19}},
        {&DemoPageTest::img, "lv_img", {150, 10, 151, 11}},
        {&DemoPageTest::slider, "lv_slider", {10, 40, 109, 49}},
        {&DemoPageTest::arc, "lv_arc", {200, 10, 259, 69}},
        {&DemoPageTest::dropdown, "lv_dropdown", {10, 70, 109, 79}},
        {&DemoPageTest::list, "lv_list", {120, 70, 199, 129}},
        {&DemoPageTest::ta, "lv_textarea", {10, 100, 109, 109}},
        {&DemoPageTest::line, "lv_line", {10, 130, 61, 131}},
        {&DemoPageTest::sw, "lv_switch", {80, 130, 119, 149}},
        {&DemoPageTest::kb, "lv_keyboard", {0, 160, 319, 239}},
    };
    std::vector<lv_headless_node_t> tree = lv_headless_tree(lv_scr_act());
    for (const node_case_t &c : cases) {
        lv_obj_t *obj = this->*c.obj;
        bool found = false;
        for (const lv_headless_node_t &n : tree) {
            if (n.obj != obj) continue;
            found = true;
            EXPECT_EQ(n.depth, 1) << c.type;
            EXPECT_EQ(n.type, c.type);
            EXPECT_EQ(n.coords.x1, c.coords.x1) << c.type;
            EXPECT_EQ(n.coords.y1, c.coords.y1) << c.type;
            EXPECT_EQ(n.coords.x2, c.coords.x2) << c.type;
            EXPECT_EQ(n.coords.y2, c.coords.y2) << c.type;
        }
        EXPECT_TRUE(found) << c.type;
    }
    std::string dump = lv_headless_dump(lv_scr_act());
    for (const char *line :
         {"  lv_label 10,10 30x10 [SCROLLABLE|PRESS_LOCK] \"Level\"",
          "    lv_list_btn 120,80 80x10 [CLICKABLE|PRESS_LOCK]",
          "      lv_label 120,80 80x10 [SCROLLABLE|PRESS_LOCK] \"b1\"",
          "    lv_label 10,100 100x10 [SCROLLABLE|PRESS_LOCK] \"abc\"", "  lv_dropdown_list "}) {
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
    }
    lv_obj_t *dd_list = lv_dropdown_get_list(dropdown);
    EXPECT_TRUE(lv_obj_has_flag(dd_list, LV_OBJ_FLAG_HIDDEN));
    EXPECT_EQ(lv_obj_get_parent(dd_list), lv_scr_act());
}

struct px_case_t {
    const char *what;
    lv_coord_t x, y;
    uint16_t colour;
};

TEST_F(DemoPageTest, PixelsFollowTheStyles) {
    const px_case_t cases[] = {
        {"label letter", 10, 10, WHITE},
        {"label between letters", 14, 10, BLACK},
        {"image", 150, 10, YELLOW},
        {"image", 151, 11, YELLOW},
        {"beside the zoomed image", 153, 10, BLACK},
        {"slider indicator", 20, 45, RED},
        {"slider knob at 25 %", 35, 45, GREEN},
        {"slider track", 60, 45, BLUE},
        {"arc track at 0 degrees", 257, 40, BLUE},
        {"arc track at the bottom", 230, 67, BLUE},
        {"arc indicator at 300 degrees", 243, 17, RED},
        {"inside the arc", 230, 40, BLACK},
        {"dropdown text", 10, 70, BLACK},
        {"dropdown background", 40, 75, WHITE},
        {"dropdown arrow", 104, 72, BLACK},
        {"first list row", 190, 75, RED},
        {"second list row", 190, 85, GREEN},
        {"third list row", 190, 95, YELLOW},
        {"list below its rows", 190, 110, BLUE},
        {"text area text", 10, 100, BLACK},
        {"text area background", 50, 105, WHITE},
        {"line", 30, 130, RED},
        {"switch indicator", 85, 140, GREEN},
        {"switch knob at the right when checked", 110, 140, WHITE},
        {"key", 31, 161, WHITE},
        {"gap between keys", 28, 165, NAVY},
        {"gap between rows", 40, 178, NAVY},
    };
    for (const px_case_t &c : cases) EXPECT_EQ(px(c.x, c.y), c.colour) << c.what;
    // Zoomed twice about its centre, the picture reaches a pixel beyond its object (150..151)
    // on every side, blended at its edge.
    for (lv_point_t p :
         {lv_point_t{149, 10}, lv_point_t{152, 11}, lv_point_t{150, 9}, lv_point_t{151, 12}}) {
        EXPECT_NE(px(p.x, p.y), BLACK) << p.x << "," << p.y;
    }
    EXPECT_EQ(px(148, 10), BLACK);
}

TEST_F(DemoPageTest, OpenDropdownListCoversThePage) {
    lv_headless_click(dropdown);
    lv_headless_refresh();
    // Three rows under the button: 80..89, 90..99 (selected), 100..109 over the text area.
    EXPECT_EQ(px(80, 85), GRAY);
    EXPECT_EQ(px(80, 95), GREEN);
    EXPECT_EQ(px(50, 105), GRAY);
    EXPECT_EQ(px(10, 100), BLACK) << "the third option's text";
    lv_headless_tap(80, 105);
    EXPECT_EQ(lv_dropdown_get_selected(dropdown), 2);
    lv_headless_refresh();
    EXPECT_EQ(px(50, 105), WHITE) << "the text area again";
}

TEST_F(DemoPageTest, KeyboardTypesIntoThePagesTextArea) {
    tap_key(kb, "d");
    EXPECT_STREQ(lv_textarea_get_text(ta), "abcd");
    lv_headless_refresh();
    EXPECT_EQ(px(28, 100), BLACK) << "the fourth letter";
}

} // namespace
