#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_theme.h"

#include "ui_page_env.h"

#include <string>
#include <vector>

namespace {

constexpr lv_part_t MAIN = LV_PART_MAIN;
constexpr uint16_t CAPTION_GREY = 0xC659;           // theme of 0xB3B9C0: 0xC4C9CE
constexpr uint16_t SECTION_GREY = UI_COLOR_CARD_BG; // theme of 0x393C41: 0x1E2126

lv_coord_t width_at(const char *text, int font) {
    return font_text_width(text, font_get(font));
}

// The children of the screen that a builder added, in order.
std::vector<lv_obj_t *> added_since(lv_obj_t *parent, uint32_t before) {
    std::vector<lv_obj_t *> objs;
    for (uint32_t i = before; i < lv_obj_get_child_cnt(parent); ++i)
        objs.push_back(lv_obj_get_child(parent, static_cast<int32_t>(i)));
    return objs;
}

class UiBuildDesign : public UiPageTest {
protected:
    void TearDown() override {
        ui_section_title_font = UI_SECTION_TITLE_FIT;
        UiPageTest::TearDown();
    }
    void canvas(lv_coord_t w, lv_coord_t h) { lv_headless_resize(w, h); }
};

int clicks;
void *clicked_user;
void count_click(lv_event_t *e) {
    ++clicks;
    clicked_user = lv_event_get_user_data(e);
}

} // namespace

TEST_F(UiBuildDesign, CardAndCaptionScaleWithTheCanvas) {
    const struct {
        lv_coord_t canvas_w;
        ui_test_rect_t card, caption;
    } cases[] = {
        {1600, {800, 100, 300, 200}, {812, 108, 276, 0}},
        {900, {450, 100, 168, 200}, {456, 108, 155, 0}},
    };
    for (const auto &c : cases) {
        canvas(c.canvas_w, 1000);
        lv_obj_clean(screen);
        for (auto build : {ui_card_create, ui_card_create_2}) {
            uint32_t before = lv_obj_get_child_cnt(screen);
            lv_obj_t *card = build(screen, 800, 100, 300, 200, "GAIN");
            std::vector<lv_obj_t *> objs = added_since(screen, before);
            ASSERT_EQ(objs.size(), 2u) << "the card and its caption box";
            EXPECT_EQ(objs[0], card);
            EXPECT_EQ(ui_test_rect(card), c.card) << c.canvas_w;
            EXPECT_EQ(ui_test_bg(card), UI_COLOR_CARD_BG);
            EXPECT_EQ(lv_obj_get_style_bg_opa(card, MAIN), LV_OPA_COVER);
            EXPECT_EQ(lv_obj_get_style_radius(card, MAIN), 8);
            EXPECT_EQ(ui_test_rect(objs[1]), ui_test_line_rect(c.caption, 2)) << c.canvas_w;
            lv_obj_t *caption = lv_obj_get_child(objs[1], 0);
            EXPECT_EQ(std::string(lv_label_get_text(caption)), "GAIN");
            EXPECT_EQ(ui_test_rect(caption).x, c.caption.x) << "left";
            EXPECT_EQ(ui_test_font(caption), font_get(2));
            EXPECT_EQ(ui_test_text_color(caption), CAPTION_GREY);
        }
    }
}

TEST_F(UiBuildDesign, TitledCardWithACallbackIsAPressableRow) {
    const struct {
        lv_coord_t canvas_w;
        ui_test_rect_t card, title, inner;
    } cases[] = {
        {1600, {100, 100, 400, 300}, {116, 117, 300, 0}, {116, 154, 368, 230}},
        {900, {56, 100, 225, 300}, {65, 117, 168, 0}, {65, 154, 207, 230}},
    };
    int user = 0;
    for (const auto &c : cases) {
        canvas(c.canvas_w, 1000);
        lv_obj_clean(screen);
        clicks = 0;
        lv_obj_t *inner =
            ui_titled_card_create(screen, 100, 100, 400, 300, "INPUT", count_click, &user);
        std::vector<lv_obj_t *> objs = added_since(screen, 0);
        ASSERT_EQ(objs.size(), 3u) << "card, title, inner panel";
        EXPECT_EQ(objs[2], inner);
        lv_obj_t *card = objs[0];
        EXPECT_EQ(ui_test_rect(card), c.card) << c.canvas_w;
        EXPECT_EQ(ui_test_rect(objs[1]), ui_test_line_rect(c.title, 2)) << c.canvas_w;
        EXPECT_EQ(ui_test_rect(inner), c.inner) << c.canvas_w;
        EXPECT_EQ(std::string(lv_label_get_text(objs[1])), "INPUT");
        EXPECT_EQ(ui_test_font(objs[1]), font_get(2));
        EXPECT_EQ(ui_test_text_color(objs[1]), CAPTION_GREY);
        EXPECT_EQ(ui_test_bg(inner), UI_COLOR_PANEL_BG);
        EXPECT_EQ(lv_obj_get_style_radius(inner, MAIN), 4);
        EXPECT_TRUE(lv_obj_get_style_clip_corner(inner, MAIN));
        EXPECT_FALSE(lv_obj_has_flag(inner, LV_OBJ_FLAG_CLICKABLE));
        EXPECT_TRUE(lv_obj_has_flag(card, LV_OBJ_FLAG_CLICKABLE));

        // Pressed on the card's margin, left of the inner panel.
        const lv_coord_t px = static_cast<lv_coord_t>(c.card.x + 4), py = 300;
        lv_headless_press(px, py);
        lv_headless_run(60);
        lv_headless_refresh();
        EXPECT_EQ(ui_test_px(px, py), UI_COLOR_ROW_PRESSED) << c.canvas_w;
        EXPECT_EQ(ui_test_px(static_cast<lv_coord_t>(c.inner.x + 20), py), UI_COLOR_PANEL_BG)
            << "the inner panel keeps its colour";
        lv_headless_release();
        lv_headless_run(60);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(clicked_user, &user);
        lv_headless_refresh();
        EXPECT_EQ(ui_test_px(px, py), UI_COLOR_CARD_BG);
    }
}

TEST_F(UiBuildDesign, TitledCardWithoutACallbackIsInert) {
    ui_titled_card_create(screen, 100, 100, 400, 300, "INPUT", nullptr, nullptr);
    lv_obj_t *card = lv_obj_get_child(screen, 0);
    EXPECT_FALSE(lv_obj_has_flag(card, LV_OBJ_FLAG_CLICKABLE));
    lv_obj_add_state(card, LV_STATE_PRESSED);
    EXPECT_EQ(ui_test_bg(card), UI_COLOR_CARD_BG) << "no pressed look";
    EXPECT_EQ(lv_obj_get_style_border_width(card, MAIN), 0);
}

TEST_F(UiBuildDesign, SectionBoxStripAndTitle) {
    const struct {
        lv_coord_t canvas_w, canvas_h;
        ui_test_rect_t box, strip, title;
    } cases[] = {
        {1600, 1000, {100, 200, 400, 300}, {101, 201, 398, 22}, {100, 201, 400, 0}},
        {900, 1000, {56, 200, 225, 300}, {56, 201, 223, 22}, {56, 201, 225, 0}},
        {1280, 800, {80, 160, 320, 240}, {80, 160, 318, 17}, {80, 160, 320, 0}},
    };
    for (const auto &c : cases) {
        canvas(c.canvas_w, c.canvas_h);
        lv_obj_clean(screen);
        lv_obj_t *box = ui_section_create(screen, 100, 200, 400, 300, "GAIN");
        std::vector<lv_obj_t *> objs = added_since(screen, 0);
        ASSERT_EQ(objs.size(), 3u) << "box, strip, title box";
        EXPECT_EQ(objs[0], box);
        EXPECT_EQ(ui_test_rect(box), c.box) << c.canvas_w;
        EXPECT_EQ(ui_test_rect(objs[1]), c.strip) << c.canvas_w;
        EXPECT_EQ(ui_test_rect(objs[2]), ui_test_line_rect(c.title, 3)) << c.canvas_w;
        EXPECT_EQ(ui_test_bg(box), SECTION_GREY);
        EXPECT_EQ(lv_obj_get_style_radius(box, MAIN), 4);
        EXPECT_EQ(ui_test_bg(objs[1]), SECTION_GREY);
        EXPECT_EQ(lv_obj_get_style_bg_opa(objs[1], MAIN), LV_OPA_COVER);
        EXPECT_EQ(lv_obj_get_style_radius(objs[1], MAIN), 0);
        lv_obj_t *title = lv_obj_get_child(objs[2], 0);
        EXPECT_EQ(ui_test_font(title), font_get(3));
        EXPECT_EQ(ui_test_text_color(title), UI_COLOR_BUTTON_TEXT) << "theme white";
        lv_area_t t = ui_test_coords(title);
        EXPECT_NEAR((t.x1 + t.x2) / 2.0, c.title.x + (c.title.w - 1) / 2.0, 1.0) << "centred";
    }
}

TEST_F(UiBuildDesign, FitSectionHeightsAndRecolourableStrip) {
    const struct {
        lv_coord_t canvas_w, canvas_h;
        ui_test_rect_t box, strip;
    } cases[] = {
        {1600, 1000, {100, 200, 400, 64}, {101, 201, 398, 22}},
        {900, 1000, {56, 200, 225, 64}, {56, 201, 223, 22}},
        {1280, 800, {80, 160, 320, 51}, {80, 160, 318, 17}},
    };
    for (const auto &c : cases) {
        canvas(c.canvas_w, c.canvas_h);
        lv_obj_clean(screen);
        lv_obj_t *box = ui_section_fit_create(screen, 100, 200, 400, "GAIN");
        std::vector<lv_obj_t *> objs = added_since(screen, 0);
        ASSERT_EQ(objs.size(), 3u) << "box, strip, title box";
        EXPECT_EQ(ui_test_rect(box), c.box) << c.canvas_w;
        EXPECT_EQ(lv_obj_get_user_data(box), objs[1]);
        EXPECT_EQ(ui_test_rect(objs[1]), c.strip) << c.canvas_w;
        EXPECT_EQ(ui_test_bg(box), SECTION_GREY);
        EXPECT_EQ(ui_test_bg(objs[1]), UI_COLOR_BUTTON_BG) << "theme of 0x52595A";
        EXPECT_EQ(lv_obj_get_style_bg_opa(objs[1], MAIN), LV_OPA_COVER);
    }
}

TEST_F(UiBuildDesign, FitSectionTitleFontFitsOrFollowsTheSetting) {
    const char *const title = "PHASE";
    // Pixel width less 2 equals the title's width at 14 px, narrower than at 16 px.
    const lv_coord_t w14 = width_at(title, 2);
    ASSERT_GT(width_at(title, 3), w14);
    const struct {
        int setting;
        int32_t w;
        int font;
    } cases[] = {
        {UI_SECTION_TITLE_FIT, 400, 3},
        {UI_SECTION_TITLE_FIT, w14 + 2, 2},
        {UI_SECTION_TITLE_FIT, 4, 0},
        {1, 400, 1},
        {3, 4, 3},
    };
    for (const auto &c : cases) {
        lv_obj_clean(screen);
        ui_section_title_font = c.setting;
        ui_section_fit_create(screen, 100, 200, c.w, title);
        lv_obj_t *title_box = lv_obj_get_child(screen, 2);
        lv_obj_t *label = lv_obj_get_child(title_box, 0);
        EXPECT_EQ(ui_test_font(label), font_get(c.font)) << c.setting << " " << c.w;
        // Smaller titles are lowered onto the middle of the 16 px line.
        EXPECT_EQ(ui_test_rect(title_box).y, 201 + (ui_test_lh(3) - ui_test_lh(c.font)) / 2)
            << c.setting;
        EXPECT_EQ(ui_test_rect(title_box).h, ui_test_lh(c.font));
    }
}

TEST_F(UiBuildDesign, CaptionRuleThinOrWithAnArrow) {
    const struct {
        lv_coord_t canvas_w;
        bool arrow;
        ui_test_rect_t label, rule, arrow_label;
        uint16_t rule_color;
    } cases[] = {
        {1600, false, {100, 300, 200, 0}, {300, 309, 400, 1}, {}, UI_COLOR_RULE},
        {1600, true, {100, 300, 200, 0}, {300, 309, 388, 2}, {680, 299, 20, 0}, UI_COLOR_ACCENT},
        {900, false, {56, 300, 112, 0}, {168, 309, 225, 1}, {}, UI_COLOR_RULE},
        {900, true, {56, 300, 112, 0}, {168, 309, 218, 2}, {382, 299, 11, 0}, UI_COLOR_ACCENT},
    };
    for (const auto &c : cases) {
        canvas(c.canvas_w, 1000);
        lv_obj_clean(screen);
        ui_caption_rule_create(screen, 100, 300, 300, 700, "SOURCE", c.arrow);
        std::vector<lv_obj_t *> objs = added_since(screen, 0);
        ASSERT_EQ(objs.size(), c.arrow ? 3u : 2u);
        EXPECT_EQ(ui_test_rect(objs[0]), ui_test_line_rect(c.label, 2))
            << c.canvas_w << " " << c.arrow;
        EXPECT_EQ(std::string(lv_label_get_text(objs[0])), "SOURCE");
        EXPECT_EQ(ui_test_font(objs[0]), font_get(2));
        EXPECT_EQ(ui_test_text_color(objs[0]), CAPTION_GREY);
        EXPECT_EQ(ui_test_rect(objs[1]), c.rule) << c.canvas_w << " " << c.arrow;
        EXPECT_EQ(ui_test_bg(objs[1]), c.rule_color);
        if (!c.arrow) continue;
        EXPECT_EQ(ui_test_rect(objs[2]), ui_test_line_rect(c.arrow_label, 3)) << c.canvas_w;
        EXPECT_EQ(std::string(lv_label_get_text(objs[2])), ">");
        EXPECT_EQ(lv_obj_get_style_text_align(objs[2], MAIN), LV_TEXT_ALIGN_RIGHT);
        EXPECT_EQ(ui_test_text_color(objs[2]), UI_COLOR_ACCENT);
        EXPECT_EQ(ui_test_font(objs[2]), font_get(3));
    }
    canvas(1600, 1000);
    lv_obj_clean(screen);
    ui_caption_rule_create(screen, 100, 300, 300, 700, "SOURCE", false);
    lv_headless_refresh();
    EXPECT_EQ(ui_test_px(500, 308), 0xFFFF);
    EXPECT_EQ(ui_test_px(500, 309), UI_COLOR_RULE);
    EXPECT_EQ(ui_test_px(500, 310), 0xFFFF) << "one pixel thick";
}

TEST_F(UiBuildDesign, ACaptionTooWideForItsGapTakesASmallerSizeOrPushesTheRule) {
    const char *text = "PROCESSING";
    const struct {
        int32_t x_rule;
        int font;
        bool pushed;
    } cases[] = {
        {100 + width_at(text, 2) + 4, 2, false},
        {100 + width_at(text, 1) + 4, 1, false},
        {100 + width_at(text, 0) - 10, 0, true},
    };
    for (const auto &c : cases) {
        lv_obj_clean(screen);
        ui_caption_rule_create(screen, 100, 300, c.x_rule, 900, text, true);
        std::vector<lv_obj_t *> objs = added_since(screen, 0);
        ASSERT_EQ(objs.size(), 3u);
        EXPECT_EQ(ui_test_font(objs[0]), font_get(c.font)) << c.x_rule;
        EXPECT_EQ(ui_test_rect(objs[0]).h, ui_test_lh(c.font)) << "one line";
        const ui_test_rect_t label = ui_test_rect(objs[0]), rule = ui_test_rect(objs[1]);
        EXPECT_GE(label.w, width_at(text, c.font)) << c.x_rule;
        EXPECT_EQ(rule.x, c.pushed ? label.x + label.w : c.x_rule) << c.x_rule;
        EXPECT_EQ(rule.x + rule.w, 900 - 12) << "the rule still ends before the >";
    }
}

TEST_F(UiBuildDesign, PageTitlePlacesTheIconAndFitsTheTitle) {
    const struct {
        lv_coord_t canvas_w;
        const char *title;
        int font;
        ui_test_rect_t icon;
        uint16_t zoom;
        lv_coord_t x, w;
    } cases[] = {
        // 1600 wide: labels 77 px wide at x 106; the icon keeps its size at (71, 20).
        {1600, "NETWORK", 3, {71, 20, 32, 32}, 256, 106, 77},
        {1600, "DCA GROUP", 2, {71, 20, 32, 32}, 256, 106, 77},
        {1600, "PARAMETERS", 0, {71, 20, 32, 32}, 256, 106, 77},
        // 900 wide: 18 px of room from x 40, so zoom 144 about the centre of a box at 33.
        {900, "AUX 1", 3, {33, 20, 32, 32}, 144, 59, 43},
        {900, "INPUT", 2, {33, 20, 32, 32}, 144, 59, 43},
        {900, "OUTPUT", 0, {33, 20, 32, 32}, 144, 59, 43},
    };
    for (const auto &c : cases) {
        canvas(c.canvas_w, 1000);
        lv_obj_clean(screen);
        // The font the title should get, by its measured widths: the largest of 3 .. 0 that fits,
        // 0 when none does.
        for (int f = 3; f > c.font; f--) ASSERT_GT(width_at(c.title, f), c.w) << c.title << f;
        if (c.font > 0) {
            ASSERT_LE(width_at(c.title, c.font), c.w) << c.title;
        }
        lv_obj_t *icon = lv_img_create(screen);
        lv_obj_set_size(icon, 32, 32);
        lv_obj_t *value = ui_page_title_create(screen, icon, c.title, "CH1");
        EXPECT_EQ(ui_test_rect(icon), c.icon) << c.title;
        EXPECT_EQ(lv_img_get_zoom(icon), c.zoom) << c.title;
        std::vector<lv_obj_t *> objs = added_since(screen, 1);
        ASSERT_EQ(objs.size(), 2u) << "title box and value box";
        lv_obj_t *title = lv_obj_get_child(objs[0], 0);
        EXPECT_EQ(lv_obj_get_parent(value), objs[1]);
        const lv_coord_t base = static_cast<lv_coord_t>(12 + ui_test_lh(3));
        const lv_coord_t title_y = static_cast<lv_coord_t>(base - ui_test_lh(c.font));
        EXPECT_EQ(ui_test_rect(objs[0]), ui_test_line_rect({c.x, title_y, c.w, 0}, c.font))
            << c.title;
        EXPECT_EQ(ui_test_rect(objs[1]), ui_test_line_rect({c.x, base, c.w, 0}, c.font)) << c.title;
        for (lv_obj_t *label : {title, value}) {
            EXPECT_EQ(ui_test_font(label), font_get(c.font)) << c.title;
            EXPECT_EQ(ui_test_text_color(label), UI_COLOR_BUTTON_TEXT);
        }
        EXPECT_EQ(std::string(lv_label_get_text(value)), "CH1");
        lv_area_t t = ui_test_coords(title);
        if (width_at(c.title, c.font) > c.w)
            EXPECT_EQ(t.x1, c.x) << c.title << ": cut, its start showing";
        else
            EXPECT_NEAR((t.x1 + t.x2) / 2.0, c.x + (c.w - 1) / 2.0, 1.0) << c.title;
    }
}
