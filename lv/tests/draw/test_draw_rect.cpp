#include "draw_test_support.h"

#include <gtest/gtest.h>

namespace {

lv_draw_rect_dsc_t plain_rect(uint16_t colour) {
    lv_draw_rect_dsc_t dsc;
    lv_draw_rect_dsc_init(&dsc);
    dsc.bg_color.full = colour;
    return dsc;
}

bool is_between(uint16_t v, uint16_t a, uint16_t b) {
    return v != a && v != b;
}

TEST(DrawRect, PlainRectangleFillsExactlyItsArea) {
    TestCanvas c(10, 10);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    lv_area_t a = {2, 3, 5, 4};
    lv_draw_rect(&c.ctx, &dsc, &a);
    EXPECT_EQ(c.count(RED), 8);
    EXPECT_EQ(c.at(2, 3), RED);
    EXPECT_EQ(c.at(5, 4), RED);
    EXPECT_EQ(c.at(1, 3), WHITE);
    EXPECT_EQ(c.at(6, 4), WHITE);
    EXPECT_EQ(c.at(2, 5), WHITE);
}

// Thin, short, long and whole-row fills take different paths; each must cover its area and not
// a pixel beside it, from an even or an odd first pixel.
TEST(DrawRect, OpaqueFillsOfEveryWidthCoverExactlyTheirArea) {
    struct fill_case_t {
        int x1, w;
    };
    const fill_case_t cases[] = {{0, 1},  {1, 2},  {0, 3},  {1, 4},   {0, 5},   {1, 63},
                                 {0, 64}, {1, 64}, {1, 65}, {0, 130}, {1, 130}, {0, 131}};
    for (const fill_case_t &f : cases) {
        TestCanvas c(131, 5);
        lv_draw_rect_dsc_t dsc = plain_rect(RED);
        lv_area_t a = {(lv_coord_t)f.x1, 1, (lv_coord_t)(f.x1 + f.w - 1), 3};
        lv_draw_rect(&c.ctx, &dsc, &a);
        EXPECT_EQ(c.count(RED), f.w * 3) << f.x1 << " " << f.w;
        EXPECT_EQ(c.at(f.x1, 1), RED) << f.x1 << " " << f.w;
        EXPECT_EQ(c.at(f.x1 + f.w - 1, 3), RED) << f.x1 << " " << f.w;
        if (f.x1 > 0) {
            EXPECT_EQ(c.at(f.x1 - 1, 2), WHITE) << f.x1 << " " << f.w;
        }
        if (f.x1 + f.w < 131) {
            EXPECT_EQ(c.at(f.x1 + f.w, 2), WHITE) << f.x1 << " " << f.w;
        }
    }
}

TEST(DrawRect, OpacityMixesWithWhatLiesBelow) {
    TestCanvas c(4, 4);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.bg_opa = 128;
    lv_area_t a = {0, 0, 3, 3};
    lv_draw_rect(&c.ctx, &dsc, &a);
    // red 31 * 128 + 31 * 127; green 63 * 127; blue 31 * 127; each + 128, / 255
    EXPECT_EQ(c.at(1, 1), (31 << 11) | (31 << 5) | 15);
    EXPECT_EQ(c.at(1, 1), expect_mix(RED, WHITE, 128));
}

// A 20 x 40 rectangle with radius 10: its corner circles are centred 10 px in from each corner.
TEST(DrawRect, RoundedCornersCutTheCornerPixels) {
    TestCanvas c(20, 40);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.radius = 10;
    lv_area_t a = {0, 0, 19, 39};
    lv_draw_rect(&c.ctx, &dsc, &a);
    struct Case {
        int x, y;
    };
    // Pixel (1, 1) lies wholly outside the circle around (10, 10) (its nearest point, (2, 2), is
    // 11.3 away), (3, 3) wholly inside (its farthest, (3, 3), is 9.9 away), (2, 2) across it.
    const Case outside[] = {{0, 0}, {1, 1}, {18, 1}, {1, 38}, {18, 38}, {19, 39}};
    const Case inside[] = {{3, 3}, {16, 3}, {3, 36}, {16, 36}, {0, 20}, {19, 20}, {10, 5}};
    const Case edge[] = {{2, 2}, {17, 2}, {2, 37}, {17, 37}};
    for (const Case &p : outside) EXPECT_EQ(c.at(p.x, p.y), WHITE) << p.x << "," << p.y;
    for (const Case &p : inside) EXPECT_EQ(c.at(p.x, p.y), RED) << p.x << "," << p.y;
    for (const Case &p : edge)
        EXPECT_TRUE(is_between(c.at(p.x, p.y), RED, WHITE)) << p.x << "," << p.y;
}

TEST(DrawRect, RadiusCircleIsHalfTheShorterSide) {
    TestCanvas a(20, 40), b(20, 40);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    lv_area_t area = {0, 0, 19, 39};
    dsc.radius = LV_RADIUS_CIRCLE;
    lv_draw_rect(&a.ctx, &dsc, &area);
    dsc.radius = 10;
    lv_draw_rect(&b.ctx, &dsc, &area);
    EXPECT_EQ(a.px.size(), b.px.size());
    for (size_t i = 0; i < a.px.size(); i++) ASSERT_EQ(a.px[i].full, b.px[i].full) << i;
}

TEST(DrawRect, TopOnlyBorderDrawsTheTopRowsOnly) {
    TestCanvas c(12, 12);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.bg_opa = LV_OPA_TRANSP;
    dsc.border_width = 2;
    dsc.border_color.full = BLUE;
    dsc.border_side = LV_BORDER_SIDE_TOP;
    lv_area_t a = {1, 1, 10, 10};
    lv_draw_rect(&c.ctx, &dsc, &a);
    for (int x = 1; x <= 10; x++) {
        EXPECT_EQ(c.at(x, 1), BLUE) << x;
        EXPECT_EQ(c.at(x, 2), BLUE) << x;
        EXPECT_EQ(c.at(x, 3), WHITE) << x;
    }
    EXPECT_EQ(c.count(BLUE), 20);
}

TEST(DrawRect, FullBorderLeavesTheInsideAndBorderPostSkipsIt) {
    TestCanvas c(12, 12);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.border_width = 1;
    dsc.border_color.full = BLUE;
    lv_area_t a = {1, 1, 10, 10};
    lv_draw_rect(&c.ctx, &dsc, &a);
    EXPECT_EQ(c.count(BLUE), 36); // 10 x 10 minus 8 x 8
    EXPECT_EQ(c.count(RED), 64);
    EXPECT_EQ(c.at(1, 5), BLUE);
    EXPECT_EQ(c.at(10, 5), BLUE);
    EXPECT_EQ(c.at(2, 2), RED);

    TestCanvas post(12, 12);
    dsc.border_post = 1;
    lv_draw_rect(&post.ctx, &dsc, &a);
    EXPECT_EQ(post.count(BLUE), 0);
}

// The outline starts outline_pad - 1 pixels outside the rectangle and is outline_width wide; its
// outer corners are rounded by its width.
TEST(DrawRect, OutlineSitsOutsideWithItsPad) {
    TestCanvas c(20, 20);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.outline_width = 2;
    dsc.outline_pad = 3;
    dsc.outline_color.full = BLUE;
    lv_area_t a = {5, 5, 14, 14};
    lv_draw_rect(&c.ctx, &dsc, &a);
    const int cols[][2] = {{0, WHITE},  {1, BLUE},  {2, BLUE},  {3, WHITE},
                           {4, WHITE},  {5, RED},   {14, RED},  {15, WHITE},
                           {16, WHITE}, {17, BLUE}, {18, BLUE}, {19, WHITE}};
    for (const auto &col : cols) EXPECT_EQ(c.at(col[0], 10), col[1]) << col[0];
    EXPECT_EQ(c.at(10, 1), BLUE);
    EXPECT_EQ(c.at(10, 18), BLUE);
    EXPECT_EQ(c.at(2, 2), BLUE);
    EXPECT_TRUE(is_between(c.at(1, 1), BLUE, WHITE)); // radius 2 around (3, 3)
}

TEST(DrawRect, VerticalGradientRunsBetweenTheStops) {
    TestCanvas c(1, 10);
    lv_draw_rect_dsc_t dsc = plain_rect(BLACK);
    dsc.bg_grad.dir = LV_GRAD_DIR_VER;
    dsc.bg_grad.stops[0].color.full = BLACK;
    dsc.bg_grad.stops[1].color.full = WHITE;
    dsc.bg_grad.stops[0].frac = 64;  // row 10 * 64 / 256 = 2
    dsc.bg_grad.stops[1].frac = 192; // row 7
    lv_area_t a = {0, 0, 0, 9};
    lv_draw_rect(&c.ctx, &dsc, &a);
    EXPECT_EQ(c.at(0, 0), BLACK);
    EXPECT_EQ(c.at(0, 2), BLACK);
    EXPECT_EQ(c.at(0, 7), WHITE);
    EXPECT_EQ(c.at(0, 9), WHITE);
    for (int y = 3; y < 7; y++) {
        EXPECT_GT(c.at(0, y), c.at(0, y - 1)) << y; // grey rises row by row
        EXPECT_TRUE(is_between(c.at(0, y), BLACK, WHITE)) << y;
    }
    // Halfway (row 4.5 of 2..7): mix 2 * 255 / 5 = 102 at row 4 gives grey 102.
    EXPECT_EQ(c.at(0, 4), lv_color_make(102, 102, 102).full);
}

TEST(DrawRect, NothingChangesOutsideTheClipArea) {
    // The buffer covers (100, 50)..(119, 59); only (105, 52)..(110, 55) may change.
    TestCanvas c(20, 10, WHITE, 100, 50);
    c.clip = {105, 52, 110, 55};
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.radius = 3;
    dsc.border_width = 2;
    dsc.border_color.full = BLUE;
    dsc.outline_width = 1;
    dsc.shadow_width = 6;
    lv_area_t a = {90, 40, 130, 70};
    lv_draw_rect(&c.ctx, &dsc, &a);
    for (int y = 50; y <= 59; y++)
        for (int x = 100; x <= 119; x++) {
            bool in = x >= 105 && x <= 110 && y >= 52 && y <= 55;
            EXPECT_EQ(c.at(x, y), in ? RED : WHITE) << x << "," << y;
        }
}

TEST(DrawRect, ShadowIsBlurredAroundButNotUnderTheRectangle) {
    TestCanvas c(40, 40);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    dsc.bg_opa = LV_OPA_TRANSP;
    dsc.shadow_width = 8;
    dsc.shadow_color.full = BLACK;
    lv_area_t a = {10, 10, 29, 29};
    lv_draw_rect(&c.ctx, &dsc, &a);
    EXPECT_EQ(c.at(20, 20), WHITE);                     // under the rectangle
    EXPECT_EQ(c.at(0, 20), WHITE);                      // beyond the blur (4 px + 1)
    EXPECT_TRUE(is_between(c.at(8, 20), BLACK, WHITE)); // in the blur
    EXPECT_LT(c.at(9, 20), c.at(7, 20));                // darker towards the edge
}

TEST(DrawRect, DegenerateAreasDrawNothing) {
    TestCanvas c(10, 10);
    lv_draw_rect_dsc_t dsc = plain_rect(RED);
    lv_area_t inverted = {5, 5, 4, 8};
    lv_draw_rect(&c.ctx, &dsc, &inverted);
    lv_area_t off = {20, 20, 30, 30};
    lv_draw_rect(&c.ctx, &dsc, &off);
    EXPECT_EQ(c.count(WHITE), 100);
}

} // namespace
