// The label: the extent its long modes draw, the circular scroll, text setters, selection and
// character positions. Drawn in the box font: a letter is a 4 x 8 box every 6 px.
#include "widget_test_support.h"

#include <cstring>

namespace {

class LabelTest : public LvTest {
protected:
    lv_obj_t *label_at(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                       lv_label_long_mode_t mode, const char *text) {
        lv_obj_t *label = lv_label_create(lv_scr_act());
        lv_obj_set_style_text_font(label, &box.font, 0);
        lv_label_set_long_mode(label, mode);
        lv_label_set_text(label, text);
        lv_obj_set_pos(label, x, y);
        lv_obj_set_size(label, w, h);
        lv_obj_update_layout(label);
        return label;
    }
    BoxFont box;
};

struct extent_case_t {
    const char *name;
    lv_label_long_mode_t mode;
    lv_coord_t w, h;
    const char *text;
    lv_coord_t obj_h;
    lv_area_t drawn; // relative to the label
};

TEST_F(LabelTest, LongModesDrawTheirExtent) {
    const extent_case_t cases[] = {
        // Words of 4 letters (24 px) and a space (4 px): two do not fit 40 px.
        {"wrap breaks at words, the height follows",
         LV_LABEL_LONG_WRAP,
         40,
         LV_SIZE_CONTENT,
         "aaaa aaaa aaaa",
         30,
         {0, 0, 21, 27}},
        {"wrap breaks a long word at the width",
         LV_LABEL_LONG_WRAP,
         40,
         LV_SIZE_CONTENT,
         "aaaaaaaaaa",
         20,
         {0, 0, 33, 17}},
        {"wrap in a fixed height cuts the lines below",
         LV_LABEL_LONG_WRAP,
         40,
         15,
         "aaaa aaaa aaaa",
         15,
         {0, 0, 21, 14}},
        // Seven letters reach x 39, the eighth would start at 42.
        {"clip keeps one line cut at the edge",
         LV_LABEL_LONG_CLIP,
         40,
         LV_SIZE_CONTENT,
         "aaaaaaaaaa",
         10,
         {0, 0, 39, 7}},
        // Three dots of 2 px leave 34 px: five letters, the dots at 30, 32 and 34.
        {"dot ends the last line in dots",
         LV_LABEL_LONG_DOT,
         40,
         10,
         "aaaaaaaaaaaaaaa",
         10,
         {0, 0, 34, 7}},
        {"dot without overflow shows the text",
         LV_LABEL_LONG_DOT,
         40,
         10,
         "aaaa",
         10,
         {0, 0, 21, 7}},
        {"circular scroll of a short text stands still",
         LV_LABEL_LONG_SCROLL_CIRCULAR,
         40,
         LV_SIZE_CONTENT,
         "aaaa",
         10,
         {0, 0, 21, 7}},
    };
    for (const extent_case_t &c : cases) {
        lv_obj_t *label = label_at(20, 30, c.w, c.h, c.mode, c.text);
        lv_headless_refresh();
        EXPECT_EQ(lv_obj_get_width(label), c.w) << c.name;
        EXPECT_EQ(lv_obj_get_height(label), c.obj_h) << c.name;
        lv_area_t drawn = drawn_extent({0, 0, 199, 199}, WHITE);
        lv_area_move(&drawn, -20, -30);
        EXPECT_EQ(drawn.x1, c.drawn.x1) << c.name;
        EXPECT_EQ(drawn.y1, c.drawn.y1) << c.name;
        EXPECT_EQ(drawn.x2, c.drawn.x2) << c.name;
        EXPECT_EQ(drawn.y2, c.drawn.y2) << c.name;
        if (c.mode == LV_LABEL_LONG_DOT && strlen(c.text) > 6) {
            EXPECT_EQ(px(20 + 30, 30), WHITE) << "a dot, not a letter, at x 30";
            EXPECT_EQ(px(20 + 30, 30 + 7), BLACK);
        }
        bool cut = c.mode == LV_LABEL_LONG_DOT && strlen(c.text) > 6;
        EXPECT_STREQ(lv_label_get_text(label), cut ? "aaaaa..." : c.text) << c.name;
        lv_obj_del(label);
    }
}

// While LV_LABEL_LONG_DOT cuts the text, the label's text is what it shows, dots included, as in
// LVGL 8.3; once the text fits again it is whole.
TEST_F(LabelTest, DotModeTextReadsWithItsDotsWhileCut) {
    const char *long_text = "aaaaaaaaaaaaaaa"; // 15 letters, 90 px
    lv_obj_t *label = label_at(20, 30, 40, 10, LV_LABEL_LONG_DOT, long_text);
    EXPECT_STREQ(lv_label_get_text(label), "aaaaa...");
    EXPECT_EQ(lv_headless_find_text(lv_scr_act(), "aaaaa..."), label) << "the tree shows it too";
    lv_obj_set_height(label, 20);
    lv_obj_update_layout(label);
    EXPECT_STREQ(lv_label_get_text(label), "aaaaaaaaaaa...") << "six on the first line";
    lv_obj_set_width(label, 100);
    lv_obj_update_layout(label);
    EXPECT_STREQ(lv_label_get_text(label), long_text) << "it fits";
    lv_obj_set_width(label, 40);
    lv_obj_set_height(label, 10);
    lv_obj_update_layout(label);
    lv_label_set_text(label, "aaaa");
    EXPECT_STREQ(lv_label_get_text(label), "aaaa");
    static const char fixed[] = "aaaaaaaaaaaaaaa";
    lv_label_set_text_static(label, fixed);
    EXPECT_STREQ(lv_label_get_text(label), "aaaaa...");
    EXPECT_STREQ(fixed, long_text) << "a static text stays as it is";
    lv_label_set_long_mode(label, LV_LABEL_LONG_WRAP);
    EXPECT_STREQ(lv_label_get_text(label), long_text);
}

TEST_F(LabelTest, ContentSizeFollowsTheText) {
    lv_obj_t *label = lv_label_create(lv_scr_act());
    lv_obj_set_style_text_font(label, &box.font, 0);
    lv_label_set_text(label, "aa\naaa");
    lv_obj_update_layout(label);
    EXPECT_EQ(lv_obj_get_width(label), 18);
    EXPECT_EQ(lv_obj_get_height(label), 20);
    lv_label_set_text(label, "a");
    lv_obj_update_layout(label);
    EXPECT_EQ(lv_obj_get_width(label), 6);
    EXPECT_EQ(lv_obj_get_height(label), 10);
}

// Ten letters (60 px) in 40 px: the text runs left by 60 + 3 spaces (72 px) a round, at 72 px
// per second, and follows itself 72 px later.
TEST_F(LabelTest, CircularScrollMovesTheTextRound) {
    lv_obj_t *label =
        label_at(20, 30, 40, LV_SIZE_CONTENT, LV_LABEL_LONG_SCROLL_CIRCULAR, "aaaaaaaaaa");
    lv_obj_set_style_anim_speed(label, 72, 0);
    lv_label_set_text(label, "aaaaaaaaaa"); // restarts with the speed
    lv_headless_run(500);
    lv_headless_refresh();
    // The first copy ends where the 2 px gaps between letters give way to the 14 px before the
    // second copy (2 px and three spaces).
    lv_coord_t end = -1;
    for (lv_coord_t x = 20; x < 56 && end < 0; x++) {
        if (px(x, 30) == BLACK && px((lv_coord_t)(x + 1), 30) == WHITE &&
            px((lv_coord_t)(x + 3), 30) == WHITE) {
            end = x;
        }
    }
    ASSERT_GE(end, 20);
    lv_coord_t offset = (lv_coord_t)(end - 20 - 57);
    EXPECT_GE(offset, -37);
    EXPECT_LE(offset, -33);
    EXPECT_EQ(px((lv_coord_t)(end + 14), 30), WHITE);
    EXPECT_EQ(px((lv_coord_t)(end + 15), 30), BLACK) << "the second copy";
    EXPECT_EQ(drawn_extent({0, 0, 199, 199}, WHITE).x2, 59) << "cut at the label's edge";

    // A text that fits stops the scroll at its start.
    lv_label_set_text(label, "aa");
    lv_headless_run(300);
    lv_headless_refresh();
    EXPECT_EQ(px(20, 30), BLACK);
    EXPECT_EQ(drawn_extent({0, 0, 199, 199}, WHITE).x2, 20 + 9);
}

TEST_F(LabelTest, StaticAndFormattedTexts) {
    lv_obj_t *label = lv_label_create(lv_scr_act());
    char text[8] = "one";
    lv_label_set_text_static(label, text);
    EXPECT_EQ(lv_label_get_text(label), text) << "only the pointer is kept";
    strcpy(text, "two");
    lv_label_set_text(label, nullptr);
    EXPECT_NE(lv_headless_find_text(nullptr, "two"), nullptr);
    lv_label_set_text_fmt(label, "%d dB %s", -12, "x");
    EXPECT_STREQ(lv_label_get_text(label), "-12 dB x");
    EXPECT_NE(lv_label_get_text(label), text);
    // Its own text as the source is no problem.
    lv_label_set_text(label, lv_label_get_text(label) + 4);
    EXPECT_STREQ(lv_label_get_text(label), "dB x");
}

TEST_F(LabelTest, SelectionUsesTheSelectedPart) {
    lv_obj_t *label = label_at(0, 0, LV_SIZE_CONTENT, LV_SIZE_CONTENT, LV_LABEL_LONG_WRAP, "aaaa");
    lv_obj_set_style_bg_color(label, lv_color_hex(0x0000FF), LV_PART_SELECTED);
    lv_obj_set_style_text_color(label, lv_color_hex(0xFF0000), LV_PART_SELECTED);
    lv_label_set_text_sel_start(label, 1);
    lv_label_set_text_sel_end(label, 3);
    lv_headless_refresh();
    EXPECT_EQ(px(0, 0), BLACK);
    EXPECT_EQ(px(6, 0), RED) << "a selected letter";
    EXPECT_EQ(px(10, 0), BLUE) << "between selected letters";
    EXPECT_EQ(px(17, 9), BLUE) << "the selection covers the line's height";
    EXPECT_EQ(px(18, 0), BLACK);
    EXPECT_EQ(px(22, 0), WHITE);
}

struct letter_case_t {
    uint32_t char_id;
    lv_point_t pos;
};

// "aaaa " on each of two lines and "aaaa" on the third, 40 px wide.
TEST_F(LabelTest, LetterPositionsAndTheLetterAtAPoint) {
    lv_obj_t *label = label_at(0, 0, 40, LV_SIZE_CONTENT, LV_LABEL_LONG_WRAP, "aaaa aaaa aaaa");
    const letter_case_t cases[] = {
        {0, {0, 0}}, {3, {18, 0}}, {4, {24, 0}}, {5, {0, 10}}, {14, {24, 20}},
    };
    for (const letter_case_t &c : cases) {
        lv_point_t pos;
        lv_label_get_letter_pos(label, c.char_id, &pos);
        EXPECT_EQ(pos.x, c.pos.x) << c.char_id;
        EXPECT_EQ(pos.y, c.pos.y) << c.char_id;
    }
    const letter_case_t points[] = {
        {1, {7, 3}},    // on the second letter
        {4, {39, 3}},   // beyond a wrapped line's end: its closing space
        {9, {25, 12}},  // the second line's space
        {14, {39, 25}}, // beyond the text's end: after the last letter
        {14, {5, 60}},  // below the text
    };
    for (const letter_case_t &c : points) {
        lv_point_t p = c.pos;
        EXPECT_EQ(lv_label_get_letter_on(label, &p), c.char_id) << c.pos.x << "," << c.pos.y;
    }
}

} // namespace
