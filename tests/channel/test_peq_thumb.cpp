// The small EQ pictures: a strip thumbnail, a processing card and the effects page's picture
// drawn on the headless display over black, pixel by pixel, for known EQ blocks.
#include "channel/peq_thumb.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_eq_curve.h"
#include "ui/ui_graph.h"
#include "ui/ui_theme.h"

#include "lv_headless.h"
#include "peq_test_env.h"
#include "support/draw_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint16_t kBlack = 0x0000, kZeroLine = 0x39E8;
const uint16_t kCurve = ui_rgb565(ui_theme_color(0x03B1E7));

// What the painters leave when they blend a fill over black straight into the buffer.
uint16_t fill_over_black(uint32_t rgb, bool is_565, lv_opa_t opa) {
    Canvas c;
    const uint8_t kept = ui_graph_direct;
    ui_graph_direct = 1;
    if (is_565)
        ui_fill_rect_565(&c.ctx, Canvas::X0, Canvas::Y0, Canvas::X0, Canvas::Y0, uint16_t(rgb),
                         opa);
    else
        ui_fill_rect_blend(&c.ctx, Canvas::X0, Canvas::Y0, Canvas::X0, Canvas::Y0, rgb, opa);
    ui_graph_direct = kept;
    return c.at(Canvas::X0, Canvas::Y0);
}
const uint16_t kStripFill = fill_over_black(0x1879C5, false, 70);
const uint16_t kCardFill = fill_over_black(0x059C, true, 60);

// A bell of +18 dB at 1 kHz: beyond the range of every picture.
const eq_block_t kBoost = eq_bands({{7, 1000, 680, 100}});

class PeqThumb : public ::testing::Test {
protected:
    void SetUp() override {
        lv_headless_init(1600, 1000);
        lv_obj_set_style_bg_color(lv_scr_act(), c565(kBlack), 0);
        lv_obj_set_style_bg_opa(lv_scr_act(), LV_OPA_COVER, 0);
        param_subscribers_clear();
    }
    void TearDown() override {
        param_subscribers_clear();
        lv_headless_deinit();
    }
    // A transparent object at (x, y), w x h, painted by cb with user data.
    static lv_obj_t *picture(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                             lv_event_cb_t cb, lv_event_code_t code, intptr_t user) {
        lv_obj_t *obj = lv_obj_create(lv_scr_act());
        lv_obj_set_pos(obj, x, y);
        lv_obj_set_size(obj, w, h);
        lv_obj_add_event_cb(obj, cb, code, reinterpret_cast<void *>(user));
        return obj;
    }
    static uint16_t px(int x, int y) {
        return lv_headless_get_px(lv_coord_t(x), lv_coord_t(y)).full;
    }
    // The rows of column x from y0 to y1 that are not black.
    static std::vector<int> lit_rows(int x, int y0, int y1) {
        std::vector<int> rows;
        for (int y = y0; y <= y1; y++)
            if (px(x, y) != kBlack) rows.push_back(y);
        return rows;
    }
    eq_words_scope words;
    eq_target_scope target{0, 3, 5}; // an editor elsewhere has effects return 3 as its target
};

// Strip thumbnail at (100, 100), 201 x 60: centre row 130, one column per 1.5 % of three
// decades; 1 kHz falls in column 113.
constexpr int kX = 100, kY = 100, kW = 201, kH = 60, kCentre = 130;

TEST_F(PeqThumb, AFlatStripThumbnailIsItsZeroLineAndTheCurveOnIt) {
    words.block(kCh0Eq, eq_bands({}));
    picture(kX, kY, kW, kH, peq_strip_thumb_draw_cb, LV_EVENT_DRAW_MAIN_END, 0);
    lv_headless_refresh();
    for (int x = kX; x < kX + kW; x++) {
        EXPECT_EQ(px(x, kCentre), kZeroLine) << x;
        EXPECT_EQ(px(x, kCentre - 1), kCurve) << x;
        EXPECT_EQ(lit_rows(x, kY, kY + kH - 1), (std::vector<int>{kCentre - 1, kCentre})) << x;
    }
}

TEST_F(PeqThumb, ABoostFillsToTheClampRowOneInsideTheThumbnail) {
    words.block(kCh0Eq, kBoost);
    picture(kX, kY, kW, kH, peq_strip_thumb_draw_cb, LV_EVENT_DRAW_MAIN_END, 0);
    lv_headless_refresh();
    const int peak = kX + 113;
    EXPECT_EQ(px(peak, kY), kCurve) << "the run reaches the top row";
    EXPECT_EQ(px(peak, kY + 1), kCurve) << "the clamp row";
    for (int y = kY + 2; y < kCentre; y++) EXPECT_EQ(px(peak, y), kStripFill) << y;
    EXPECT_EQ(px(peak, kCentre), kZeroLine);
    for (int y = kCentre + 1; y < kY + kH; y++) EXPECT_EQ(px(peak, y), kBlack) << y;
    // 20 Hz lies far below the bell: its column hardly leaves the zero line.
    for (int y : lit_rows(kX, kY, kY + kH - 1)) EXPECT_GE(y, kCentre - 2) << y;
    EXPECT_EQ(px(kX - 1, kCentre), kBlack) << "nothing outside the thumbnail";
    EXPECT_EQ(peq_fx_index, 3) << "the current target stays";
    EXPECT_EQ(chan_proc_channel, 5);
}

TEST_F(PeqThumb, StripSourcesNameChannelsAuxBusesAndEffectsReturns) {
    words.block(kCh0Eq + 2 * kChStride, eq_bands({{7, 1000, 530, 100}}));
    words.block(kAux0Eq, eq_bands({{7, 1000, 540, 100}}));
    words.block(kAux0Eq + 7 * 109, eq_bands({{7, 1000, 550, 100}}));
    words.block(kFx0Eq, eq_bands({{7, 1000, 560, 100}}));
    const struct {
        int code;
        float db;
    } cases[] = {{2, 3.0f}, {-2, 4.0f}, {-9, 5.0f}, {-100, 6.0f}, {-1, 0.0f}, {-199, 0.0f}};
    for (const auto &c : cases)
        EXPECT_NEAR(peq_strip_source_response(c.code, 1000.0f), c.db, 0.01f) << c.code;
}

TEST_F(PeqThumb, AStripThumbnailRedrawsWhenItsEqChanges) {
    words.block(kCh0Eq, eq_bands({}));
    lv_obj_t *box = picture(kX, kY, kW, kH, peq_strip_thumb_draw_cb, LV_EVENT_DRAW_MAIN_END, 0);
    peq_channel_params_subscribe(0, peq_strip_thumb_param_cb, box);
    lv_headless_refresh();
    EXPECT_EQ(px(kX + 113, kY + 10), kBlack);
    words.set(uint16_t(kCh0Eq + 2), 680);
    lv_headless_refresh();
    EXPECT_EQ(px(kX + 113, kY + 10), kStripFill);
}

// A card graph at (400, 300), 160 x 90: guides at x + 53 and + 106, rows + 22, + 45, + 67.
constexpr int kCx = 400, kCy = 300, kCw = 160, kCh = 90;

TEST_F(PeqThumb, ACardClampsAt15DbAndKeepsItsGuides) {
    words.block(kCh0Eq, kBoost);
    picture(kCx, kCy, kCw, kCh, peq_card_curve_draw_cb, LV_EVENT_DRAW_MAIN, 0);
    lv_headless_refresh();
    const int peak = kCx + 91; // 1 kHz
    EXPECT_EQ(px(peak, kCy), kCurve) << "the card's edge";
    for (int y = kCy + 2; y < kCy + 45; y++) {
        if (y == kCy + 22) continue; // the guide row under the fill
        EXPECT_EQ(px(peak, y), kCardFill) << y;
    }
    EXPECT_EQ(px(peak, kCy + 45), kZeroLine);
    EXPECT_EQ(px(kCx + 53, kCy + 80), 0x2146) << "a vertical guide below the curve";
    EXPECT_EQ(px(kCx + 5, kCy + 67), 0x2146);
    EXPECT_EQ(px(kCx + 5, kCy + 80), kBlack);
}

TEST_F(PeqThumb, APartOfACardRedrawnLooksAsTheWholeCardDrawn) {
    words.block(kCh0Eq + 62, eq_cuts(24, 300, 25, 3000, {{6, 120, 620, 100}, {7, 1000, 380, 400}}));
    lv_obj_t *card = picture(kCx, kCy, kCw, kCh, peq_card_curve_draw_cb, LV_EVENT_DRAW_MAIN, 1);
    lv_headless_refresh();
    std::vector<uint16_t> whole;
    for (int y = kCy; y < kCy + kCh; y++)
        for (int x = kCx; x < kCx + kCw; x++) whole.push_back(px(x, y));
    for (int first : {37, 90, 141}) {
        lv_area_t part = {lv_coord_t(kCx + first), lv_coord_t(kCy), lv_coord_t(kCx + first + 6),
                          lv_coord_t(kCy + kCh - 1)};
        lv_obj_invalidate_area(card, &part);
        lv_headless_refresh();
    }
    size_t i = 0;
    for (int y = kCy; y < kCy + kCh; y++)
        for (int x = kCx; x < kCx + kCw; x++) ASSERT_EQ(px(x, y), whole[i++]) << x << ", " << y;
}

TEST_F(PeqThumb, TheCardBindingOfTheKitDrawsAndFollowsItsStrip) {
    peq_hooks_fill();
    words.block(uint16_t(kMainLBlock + 21), eq_bands({}));
    lv_obj_t *card = lv_obj_create(lv_scr_act());
    lv_obj_set_pos(card, kCx, kCy);
    lv_obj_set_size(card, kCw, kCh);
    ui_eq_curve_bind(card, UI_EQ_CURVE_BUS, kMainLBlock);
    lv_headless_refresh();
    EXPECT_EQ(px(kCx + 91, kCy + 10), kBlack);
    words.set(uint16_t(kMainLBlock + 21 + 2), 680);
    lv_headless_refresh();
    EXPECT_EQ(px(kCx + 91, kCy + 10), kCardFill) << "redrawn by its block's words";
    ui_eq_curve_hooks = {};
}

TEST_F(PeqThumb, TheEffectsPagePictureIsBarsFromItsZeroRow) {
    words.block(kFx0Eq + 45, eq_bands({{7, 1000, 620, 100}}));
    fx_current = 1;
    picture(5, 267, 178, 88, peq_fx_curve_draw_cb, LV_EVENT_DRAW_MAIN, 0);
    lv_headless_refresh();
    // 1 kHz at design x 15 + 53.7 x log10(50) = 106.2: +12 dB from row 311 up to 269.
    const uint16_t bar = drawn(ui_rgb565(0x229AFF), kBlack, 141);
    EXPECT_EQ(lit_rows(106, 260, 360), [] {
        std::vector<int> v;
        for (int y = 269; y <= 311; y++) v.push_back(y);
        return v;
    }());
    EXPECT_EQ(px(106, 290), bar);
    EXPECT_EQ(lit_rows(8, 260, 360), (std::vector<int>{311})) << "flat far from the bell";
    EXPECT_TRUE(lit_rows(182, 260, 360).empty()) << "no column beyond x 181";
    fx_current = 0;
}

} // namespace
