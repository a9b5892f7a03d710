#include "ui/ui_graph.h"
#include "ui/ui_theme.h"

#include "lv_headless.h"
#include "support/draw_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kAccent = 0x059C;

// A 160 x 100 display: ten design units to a pixel both ways.
class UiGraph : public ::testing::Test {
protected:
    void SetUp() override {
        lv_headless_init(160, 100);
        ui_graph_alpha = 255;
        ui_graph_last_x = UI_GRAPH_NO_COLUMN;
        ui_graph_direct = 0;
    }
    void TearDown() override {
        ui_graph_alpha = 255;
        ui_graph_direct = 0;
        lv_headless_deinit();
    }
    // A graph context whose design origin (ox, oy) lies at the canvas's corner.
    static ui_graph_ctx_t graph(Canvas &c, int32_t ox = 0, int32_t oy = 0, uint8_t direct = 1) {
        return ui_graph_ctx_t{ox, oy, Canvas::X0, Canvas::Y0, &c.ctx, direct};
    }
};

TEST_F(UiGraph, LineColourTakesTheAccentWithoutTheLiteralFlag) {
    struct Case {
        uint32_t colour;
        uint16_t c565;
    };
    const Case cases[] = {
        {0x123456, kAccent},
        {0x00FF00, kAccent},
        {0, kAccent},
        {0x2FFFFFF, kAccent}, // bit 25 is not the flag
        {UI_COLOR_LITERAL | 0xFF0000, kRed},
        {UI_COLOR_LITERAL | 0x123456, 0x11AA},
        {UI_COLOR_LITERAL, kBlack},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_line_color565(c.colour), c.c565) << std::hex << c.colour;
}

TEST_F(UiGraph, GraphLineMapsDesignUnitsAndDrawsInTheAccent) {
    Canvas c;
    ui_graph_ctx_t g = graph(c, 100, 200);
    // Design (120, 250) .. (220, 250) is pixel row 25, columns 12..22 (clipped at 25).
    ui_graph_line_draw(&g, 120, 250, 220, 250, 0x00FF00, 1);
    EXPECT_EQ(c.at(12, 25), kAccent);
    EXPECT_EQ(c.at(22, 25), kAccent);
    EXPECT_EQ(c.at(11, 25), kBlack);
    EXPECT_EQ(c.at(23, 25), kBlack);
    EXPECT_EQ(c.count_not(kBlack), 11);

    Canvas literal;
    ui_graph_ctx_t lg = graph(literal, 100, 200);
    ui_graph_line_draw(&lg, 120, 250, 220, 250, UI_COLOR_LITERAL | 0x00FF00, 1);
    EXPECT_EQ(literal.at(15, 25), 0x07E0);
}

TEST_F(UiGraph, HorizontalLineOnAWholePixelCoversOneRow) {
    Canvas c;
    ui_aa_line_draw(&c.ctx, 12, 25, 20, 25, kWhite, 1, 255);
    for (int x = 12; x <= 20; x++) EXPECT_EQ(c.at(x, 25), kWhite) << x;
    EXPECT_EQ(c.count_not(kBlack), 9);
}

TEST_F(UiGraph, HorizontalLineOnAHalfPixelCoversTwoRowsAtHalfOpacity) {
    Canvas c;
    ui_aa_line_draw(&c.ctx, 12, 25.5f, 20, 25.5f, kWhite, 1, 255);
    for (int x = 12; x <= 20; x++) {
        EXPECT_EQ(c.at(x, 25), drawn(kWhite, kBlack, 127)) << x;
        EXPECT_EQ(c.at(x, 26), drawn(kWhite, kBlack, 127)) << x;
    }
    EXPECT_EQ(c.count_not(kBlack), 18);
}

TEST_F(UiGraph, ThickLineFillsItsInnerRowsAsOneRun) {
    Canvas c;
    ui_aa_line_draw(&c.ctx, 12, 25, 20, 25, kWhite, 3, 255);
    for (int x = 12; x <= 20; x++)
        for (int y = 24; y <= 26; y++) EXPECT_EQ(c.at(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(c.count_not(kBlack), 27);
}

TEST_F(UiGraph, SteepLineRunsDownItsColumn) {
    Canvas c;
    ui_aa_line_draw(&c.ctx, 15, 29, 15, 21, kWhite, 1, 200);
    for (int y = 21; y <= 29; y++) EXPECT_EQ(c.at(15, y), drawn(kWhite, kBlack, 200)) << y;
    EXPECT_EQ(c.count_not(kBlack), 9);
}

TEST_F(UiGraph, DiagonalLineHasSoftEdges) {
    // Across a 45 degree line of width 1 the line is 1.414 pixels tall: a full pixel and
    // 0.207 of a pixel above and below it.
    Canvas c;
    ui_aa_line_draw(&c.ctx, 12, 22, 16, 26, kWhite, 1, 255);
    for (int k = 0; k <= 4; k++) {
        EXPECT_EQ(c.at(12 + k, 21 + k), drawn(kWhite, kBlack, 52)) << k;
        EXPECT_EQ(c.at(12 + k, 22 + k), kWhite) << k;
        EXPECT_EQ(c.at(12 + k, 23 + k), drawn(kWhite, kBlack, 52)) << k;
    }
    EXPECT_EQ(c.count_not(kBlack), 15);
}

TEST_F(UiGraph, LinesStayInsideTheClipArea) {
    Canvas c;
    c.clip = {12, 22, 19, 27};
    ui_aa_line_draw(&c.ctx, -500, 25, 900, 25, kWhite, 1, 255);
    ui_aa_line_draw(&c.ctx, 15, -300, 15, 700, kWhite, 1, 255);
    for (int x = 12; x <= 19; x++) EXPECT_EQ(c.at(x, 25), kWhite) << x;
    for (int y = 22; y <= 27; y++) EXPECT_EQ(c.at(15, y), kWhite) << y;
    EXPECT_EQ(c.count_not(kBlack), 8 + 6 - 1);
}

TEST_F(UiGraph, AreaGridWithOneCellDrawsNothing) {
    Canvas c;
    ui_area_grid_draw(&c.ctx, &c.buf_area, 1, 1);
    ui_area_grid_draw(&c.ctx, &c.buf_area, 0, -3);
    EXPECT_EQ(c.count_not(kBlack), 0);
}

TEST_F(UiGraph, AreaGridDividesTheArea) {
    Canvas c;
    const lv_area_t area = {10, 20, 25, 29}; // 16 x 10
    ui_area_grid_draw(&c.ctx, &area, 4, 2);
    const std::vector<std::string> want = {
        "....g...g...g...", "....g...g...g...", "....g...g...g...", "....g...g...g...",
        "....g...g...g...", "gggggggggggggggg", "....g...g...g...", "....g...g...g...",
        "....g...g...g...", "....g...g...g...", "................", "................",
    };
    EXPECT_EQ(c.map(kBlack, {{0x2146, 'g'}}), want);
}

TEST_F(UiGraph, SquareGridTruncatesOrRoundsItsLineOffsets) {
    // Size 100 in 4 divisions: lines 0, 24.75, 49.5, 74.25 and 99 units in, that is pixels
    // 0, 2, 4 (5 when rounded), 7 and 9. The frame is drawn over the inner lines.
    const std::vector<std::string> truncated = {
        "oooooooooo......", "o.i.i..i.o......", "oiiiiiiiio......", "o.i.i..i.o......",
        "oiiiiiiiio......", "o.i.i..i.o......", "o.i.i..i.o......", "oiiiiiiiio......",
        "o.i.i..i.o......", "oooooooooo......", "................", "................",
    };
    const std::vector<std::string> rounded = {
        "oooooooooo......", "o.i..i.i.o......", "oiiiiiiiio......", "o.i..i.i.o......",
        "o.i..i.i.o......", "oiiiiiiiio......", "o.i..i.i.o......", "oiiiiiiiio......",
        "o.i..i.i.o......", "oooooooooo......", "................", "................",
    };
    const std::vector<std::pair<uint16_t, char>> keys = {{0x2986, 'o'}, {0x1904, 'i'}};
    Canvas t;
    ui_graph_ctx_t gt = graph(t, 50, 100);
    ui_graph_grid_draw(&gt, 50, 100, 100, 4, 0);
    EXPECT_EQ(t.map(kBlack, keys), truncated);
    Canvas r;
    ui_graph_ctx_t gr = graph(r, 50, 100);
    ui_graph_grid_draw(&gr, 50, 100, 100, 4, 1);
    EXPECT_EQ(r.map(kBlack, keys), rounded);
}

TEST_F(UiGraph, TranslucentSpansBlendEachColumnOnce) {
    Canvas c;
    ui_graph_ctx_t g = graph(c);
    ui_graph_alpha = 128;
    ui_graph_vline_draw(&g, 50, 30, 60, 0xFFFFFF);
    ui_graph_vline_draw(&g, 51, 0, 110, 0xFF0000); // the same pixel column: skipped
    ui_graph_vline_draw(&g, 60, 60, 30, 0xFFFFFF);
    // White over black at 128 by the 5-bit blend of the buffer.
    for (int y = 23; y <= 26; y++) {
        EXPECT_EQ(c.at(15, y), 0x7BEF) << y;
        EXPECT_EQ(c.at(16, y), 0x7BEF) << y;
    }
    EXPECT_EQ(c.count_not(kBlack), 8);
    EXPECT_EQ(ui_graph_last_x, 16);
}

TEST_F(UiGraph, OpaqueSpansAreAllDrawn) {
    Canvas c;
    ui_graph_ctx_t g = graph(c);
    ui_graph_vline_draw(&g, 50, 30, 60, 0xFFFFFF);
    ui_graph_vline_draw(&g, 51, 30, 60, 0xFF0000);
    for (int y = 23; y <= 26; y++) EXPECT_EQ(c.at(15, y), kRed) << y;
    EXPECT_EQ(ui_graph_last_x, UI_GRAPH_NO_COLUMN);
}

TEST_F(UiGraph, SpansWithoutDirectAccessGoThroughLvgl) {
    Canvas c;
    ui_graph_ctx_t g = graph(c, 0, 0, 0);
    ui_graph_alpha = 128;
    ui_graph_vline_draw(&g, 50, 30, 60, 0xFFFFFF);
    for (int y = 23; y <= 26; y++) EXPECT_EQ(c.at(15, y), drawn(kWhite, kBlack, 128)) << y;
    EXPECT_EQ(c.count_not(kBlack), 4);
}

TEST_F(UiGraph, DirectSpansAreClippedToTheClipArea) {
    Canvas c;
    c.clip = {12, 22, 19, 27};
    ui_graph_ctx_t g = graph(c);
    ui_graph_vline_draw(&g, 50, 2000, -500, 0xFFFFFF);
    for (int y = 22; y <= 27; y++) EXPECT_EQ(c.at(15, y), kWhite) << y;
    EXPECT_EQ(c.count_not(kBlack), 6);
}

TEST_F(UiGraph, SpanMappingTruncatesEachTerm) {
    // 131 * 160 / 1600 = 13 and 109 * 160 / 1600 = 10: column 13, where (131 - 109) / 10 would
    // give 12.
    Canvas c;
    ui_graph_ctx_t g = graph(c, 109, 0);
    ui_graph_vline_draw(&g, 131, 0, 0, 0xFFFFFF);
    EXPECT_EQ(c.at(13, 20), kWhite);
    EXPECT_EQ(c.count_not(kBlack), 1);
}

TEST_F(UiGraph, FillAtOpacityTwoDrawsNothing) {
    for (uint8_t direct : {0, 1}) {
        Canvas c;
        ui_graph_direct = direct;
        ui_fill_rect_blend(&c.ctx, 10, 20, 25, 31, 0xFFFFFF, 2);
        EXPECT_EQ(c.count_not(kBlack), 0) << (int)direct;
    }
}

TEST_F(UiGraph, DirectFillWritesTheColourInsideTheClipArea) {
    Canvas c;
    c.clip = {12, 22, 19, 27};
    ui_graph_direct = 1;
    ui_fill_rect_blend(&c.ctx, 14, 24, 40, 40, 0x03B1E7, 255);
    for (int y = 24; y <= 27; y++)
        for (int x = 14; x <= 19; x++) EXPECT_EQ(c.at(x, y), kAccent) << x << "," << y;
    EXPECT_EQ(c.count_not(kBlack), 6 * 4);
}

TEST_F(UiGraph, DirectFillBlendsInFiveBitSteps) {
    struct Case {
        lv_opa_t opa;
        uint16_t bg, colour, result;
    };
    const Case cases[] = {
        {3, kRed, kWhite, kRed},     // a5 = 0: the background exactly
        {252, kRed, kWhite, kWhite}, // a5 = 32: the colour exactly
        {128, kBlack, kWhite, 0x7BEF},
        {128, kRed, kBlue, 0x780F}, // channels that fall borrow across the spread word
    };
    for (const Case &k : cases) {
        Canvas c(k.bg);
        ui_graph_direct = 1;
        ui_fill_rect_565(&c.ctx, 12, 22, 13, 22, k.colour, k.opa);
        EXPECT_EQ(c.at(12, 22), k.result) << (int)k.opa;
        EXPECT_EQ(c.at(13, 22), k.result) << (int)k.opa;
        EXPECT_EQ(c.count_not(k.bg), k.result == k.bg ? 0 : 2) << (int)k.opa;
    }
}

TEST_F(UiGraph, FillWithoutDirectAccessGoesThroughLvgl) {
    Canvas c(kRed);
    ui_fill_rect_565(&c.ctx, 12, 22, 13, 22, kBlue, 128);
    EXPECT_EQ(c.at(12, 22), drawn(kBlue, kRed, 128));
    EXPECT_EQ(c.count_not(kRed), 2);
}

TEST_F(UiGraph, FillTakesTheThemeColourOfItsDesignColour) {
    // Saturated blue folds onto the accent family, white onto the lightest grey.
    const struct {
        uint32_t rgb;
        uint16_t c565;
    } cases[] = {{0x0000FF, kAccent}, {0xFFFFFF, 0xF7BF}};
    for (uint8_t direct : {0, 1}) {
        for (const auto &k : cases) {
            Canvas c;
            ui_graph_direct = direct;
            ui_fill_rect_blend(&c.ctx, 12, 22, 12, 22, k.rgb, 255);
            EXPECT_EQ(c.at(12, 22), k.c565) << std::hex << k.rgb << " direct " << (int)direct;
        }
    }
}

TEST_F(UiGraph, FillOutsideTheClipAreaDrawsNothing) {
    Canvas c;
    c.clip = {12, 22, 19, 27};
    ui_graph_direct = 1;
    ui_fill_rect_blend(&c.ctx, 20, 22, 25, 31, 0xFFFFFF, 255);
    EXPECT_EQ(c.count_not(kBlack), 0);
}

TEST_F(UiGraph, RectRgbIsLiteralOnlyWhenOpaqueAndNotBlack) {
    struct Case {
        uint32_t rgb;
        lv_opa_t opa;
        uint16_t result;
    };
    const Case cases[] = {
        {0xFF0000, 255, kRed},                                // literal
        {0x000000, 255, ui_rgb565(ui_theme_color(0x000000))}, // black takes the theme colour
        {0xFF0000, 128, drawn(ui_rgb565(ui_theme_color(0xFF0000)), kBlack, 128)}, // translucent
    };
    const lv_area_t area = {12, 22, 25, 31};
    for (const Case &k : cases) {
        Canvas c;
        ui_draw_rect_rgb(&c.ctx, &area, 1, 1, 3, 2, 0, k.rgb, k.opa);
        for (int y = 23; y <= 24; y++)
            for (int x = 13; x <= 15; x++) EXPECT_EQ(c.at(x, y), k.result) << std::hex << k.rgb;
        EXPECT_EQ(c.count_not(kBlack), 6) << std::hex << k.rgb;
    }
}

// A painter on a real object: what it saw of its draw events and where its span went.
struct Painter {
    int32_t origin_x, origin_y;
    int32_t x, y_a, y_b;
    std::vector<ui_graph_ctx_t> seen;
    std::vector<lv_coord_t> buf_y1; // the first row of each draw buffer
};

void painter_cb(lv_event_t *e) {
    Painter *p = (Painter *)lv_event_get_user_data(e);
    ui_graph_ctx_t g;
    ui_graph_ctx_init(&g, e, p->origin_x, p->origin_y);
    p->seen.push_back(g);
    p->buf_y1.push_back(g.draw_ctx->buf_area->y1);
    ui_graph_vline_draw(&g, p->x, p->y_a, p->y_b, 0xFFFFFF);
}

lv_obj_t *painted_obj(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                      Painter *p) {
    lv_obj_t *obj = lv_obj_create(parent);
    lv_obj_set_pos(obj, x, y);
    lv_obj_set_size(obj, w, h);
    lv_obj_add_event_cb(obj, painter_cb, LV_EVENT_DRAW_MAIN, p);
    return obj;
}

void black_screen(void) {
    lv_obj_set_style_bg_color(lv_scr_act(), lv_color_black(), 0);
    lv_obj_set_style_bg_opa(lv_scr_act(), LV_OPA_COVER, 0);
}

int column_run(lv_coord_t x, uint16_t colour, int *first) {
    int n = 0;
    *first = -1;
    for (lv_coord_t y = 0; y < 100; y++) {
        if (lv_headless_get_px(x, y).full != colour) continue;
        if (*first < 0) *first = y;
        n++;
    }
    return n;
}

TEST_F(UiGraph, ContextFollowsTheObjectAndWritesStraightIntoTheBuffer) {
    black_screen();
    Painter p = {100, 200, 150, 200, 490, {}, {}};
    painted_obj(lv_scr_act(), 30, 40, 20, 30, &p);
    lv_headless_refresh();
    ASSERT_FALSE(p.seen.empty());
    EXPECT_EQ(p.seen[0].x1, 30);
    EXPECT_EQ(p.seen[0].y1, 40);
    EXPECT_EQ(p.seen[0].origin_x, 100);
    EXPECT_EQ(p.seen[0].origin_y, 200);
    EXPECT_EQ(p.seen[0].direct, 1);
    // Design x 150 is pixel 30 + 15 - 10; rows 40 + 20 - 20 .. 40 + 49 - 20.
    int first;
    EXPECT_EQ(column_run(35, kWhite, &first), 30);
    EXPECT_EQ(first, 40);
}

TEST_F(UiGraph, DirectSpansLandInTheirStripOfTheRefresh) {
    // Rows 60..99 are drawn in two strips (0..79, 80..99): the second buffer starts at row 80.
    black_screen();
    Painter p = {0, 0, 50, 50, 350, {}, {}};
    painted_obj(lv_scr_act(), 0, 60, 160, 40, &p);
    lv_headless_refresh();
    EXPECT_EQ(p.buf_y1, (std::vector<lv_coord_t>{0, 80}));
    int first;
    EXPECT_EQ(column_run(5, kWhite, &first), 31);
    EXPECT_EQ(first, 65);
    EXPECT_EQ(column_run(4, kWhite, &first), 0);
    EXPECT_EQ(column_run(6, kWhite, &first), 0);
}

TEST_F(UiGraph, ARoundedClippingParentTurnsDirectAccessOff) {
    black_screen();
    lv_obj_t *card = lv_obj_create(lv_scr_act());
    lv_obj_set_pos(card, 20, 20);
    lv_obj_set_size(card, 60, 60);
    lv_obj_set_style_radius(card, 20, 0);
    lv_obj_set_style_clip_corner(card, true, 0);
    Painter corner = {0, 0, 0, 0, 0, {}, {}};
    Painter middle = {0, 0, 0, 0, 0, {}, {}};
    painted_obj(card, 0, 0, 15, 15, &corner);
    painted_obj(card, 25, 25, 10, 10, &middle);
    lv_headless_refresh();
    ASSERT_FALSE(corner.seen.empty());
    ASSERT_FALSE(middle.seen.empty());
    EXPECT_EQ(corner.seen[0].direct, 0);
    EXPECT_EQ(middle.seen[0].direct, 1);
}

} // namespace
