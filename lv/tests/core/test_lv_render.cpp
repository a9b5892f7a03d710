// Pixels of objects drawn from their styles through the refresh.
#include "lv_test_support.h"

namespace {

lv_color_t rgb565(uint16_t v) {
    lv_color_t c;
    c.full = v;
    return c;
}

// fg over bg at a = 0..255, per RGB565 channel as lv_color_mix rounds.
uint16_t mix(uint16_t fg, uint16_t bg, lv_opa_t a) {
    return lv_color_mix(rgb565(fg), rgb565(bg), a).full;
}

lv_obj_t *filled(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                 uint16_t color) {
    lv_obj_t *obj = lv_test_box(parent, x, y, w, h);
    lv_obj_set_style_bg_color(obj, rgb565(color), 0);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, 0);
    return obj;
}

TEST_F(LvTest, UncoveredScreenShowsTheDisplayBackground) {
    lv_headless_refresh();
    EXPECT_EQ(px(0, 0), WHITE);
    EXPECT_EQ(px(199, 199), WHITE);
}

TEST_F(LvTest, RoundedRectangleCorners) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 40, 40, RED);
    lv_obj_set_style_radius(obj, 10, 0);
    lv_headless_refresh();
    EXPECT_EQ(px(10, 10), WHITE) << "outside the corner's arc";
    EXPECT_EQ(px(49, 49), WHITE);
    EXPECT_EQ(px(30, 10), RED) << "the straight top edge";
    EXPECT_EQ(px(10, 30), RED);
    EXPECT_EQ(px(30, 30), RED);
    EXPECT_NE(px(13, 13), WHITE) << "inside the arc";
}

TEST_F(LvTest, CircleRadius) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 41, 21, RED);
    lv_obj_set_style_radius(obj, LV_RADIUS_CIRCLE, 0);
    lv_headless_refresh();
    EXPECT_EQ(px(11, 11), WHITE) << "a pill: half the height rounds the ends";
    EXPECT_EQ(px(30, 10), RED);
    EXPECT_EQ(px(10, 20), RED);
}

TEST_F(LvTest, TopOnlyBorder) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 30, 30, RED);
    lv_obj_set_style_border_width(obj, 3, 0);
    lv_obj_set_style_border_color(obj, rgb565(BLUE), 0);
    lv_obj_set_style_border_side(obj, LV_BORDER_SIDE_TOP, 0);
    lv_headless_refresh();
    for (lv_coord_t y = 10; y < 13; y++) EXPECT_EQ(px(25, y), BLUE) << "row " << y;
    EXPECT_EQ(px(25, 13), RED);
    EXPECT_EQ(px(10, 25), RED) << "no left border";
    EXPECT_EQ(px(25, 39), RED) << "no bottom border";
}

TEST_F(LvTest, OutlineOutsideTheObject) {
    lv_obj_t *obj = filled(lv_scr_act(), 20, 20, 20, 20, RED);
    lv_obj_set_style_outline_width(obj, 2, 0);
    lv_obj_set_style_outline_pad(obj, 1, 0);
    lv_obj_set_style_outline_color(obj, rgb565(GREEN), 0);
    lv_headless_refresh();
    // As in LVGL the outline comes one pixel closer than its padding.
    EXPECT_EQ(px(20, 30), RED);
    EXPECT_EQ(px(19, 30), GREEN);
    EXPECT_EQ(px(18, 30), GREEN);
    EXPECT_EQ(px(17, 30), WHITE);
    EXPECT_EQ(px(30, 41), GREEN) << "below, drawn beyond the object";
    EXPECT_EQ(px(30, 42), WHITE);
}

TEST_F(LvTest, VerticalGradient) {
    lv_obj_t *obj = filled(lv_scr_act(), 0, 0, 10, 100, RED);
    lv_obj_set_style_bg_grad_color(obj, rgb565(BLUE), 0);
    lv_obj_set_style_bg_grad_dir(obj, LV_GRAD_DIR_VER, 0);
    lv_obj_set_style_bg_main_stop(obj, 64, 0);
    lv_obj_set_style_bg_grad_stop(obj, 192, 0);
    lv_headless_refresh();
    EXPECT_EQ(px(5, 10), RED) << "the main colour before the main stop";
    EXPECT_EQ(px(5, 90), BLUE) << "the gradient colour after its stop";
    EXPECT_NE(px(5, 50), RED);
    EXPECT_NE(px(5, 50), BLUE);
}

TEST_F(LvTest, ChildrenAreClippedToTheirParent) {
    lv_obj_t *parent = filled(lv_scr_act(), 10, 10, 30, 30, RED);
    filled(parent, 20, 20, 40, 40, BLUE);
    lv_headless_refresh();
    EXPECT_EQ(px(35, 35), BLUE);
    EXPECT_EQ(px(45, 35), WHITE) << "beyond the parent";
    EXPECT_EQ(px(35, 45), WHITE);
}

TEST_F(LvTest, LaterChildrenDrawOnTop) {
    lv_obj_t *a = filled(lv_scr_act(), 10, 10, 30, 30, RED);
    filled(lv_scr_act(), 20, 20, 30, 30, BLUE);
    lv_headless_refresh();
    EXPECT_EQ(px(25, 25), BLUE);
    lv_obj_move_foreground(a);
    lv_headless_refresh();
    EXPECT_EQ(px(25, 25), RED);
}

// The opacity applies to the object with its children as one picture: where two children
// overlap only the upper one shows through.
TEST_F(LvTest, SubtreeOpacity) {
    lv_obj_t *group = lv_test_box(lv_scr_act(), 10, 10, 60, 30);
    lv_obj_set_style_opa(group, 128, 0);
    filled(group, 0, 0, 40, 30, BLUE);
    filled(group, 20, 0, 40, 30, RED);
    lv_headless_refresh();
    EXPECT_EQ(px(15, 20), mix(BLUE, WHITE, 128));
    EXPECT_EQ(px(35, 20), mix(RED, WHITE, 128)) << "not red over half-blue";
    EXPECT_EQ(px(65, 20), mix(RED, WHITE, 128));
    EXPECT_EQ(px(75, 20), WHITE);
    lv_obj_set_style_opa(group, LV_OPA_COVER, 0);
    lv_headless_refresh();
    EXPECT_EQ(px(35, 20), RED);
}

TEST_F(LvTest, OpacityByState) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 20, 20, RED);
    lv_obj_set_style_opa(obj, LV_OPA_50, LV_STATE_CHECKED);
    lv_headless_refresh();
    EXPECT_EQ(px(20, 20), RED);
    lv_obj_add_state(obj, LV_STATE_CHECKED);
    lv_headless_refresh();
    EXPECT_EQ(px(20, 20), mix(RED, WHITE, LV_OPA_50));
}

bool mask_seen;

void note_mask_cb(lv_event_t *e) {
    mask_seen = lv_draw_mask_is_any(lv_event_get_draw_ctx(e)->clip_area);
}

TEST_F(LvTest, ClipCornerClipsChildrenAndShowsAsAMask) {
    lv_obj_t *card = filled(lv_scr_act(), 10, 10, 60, 60, RED);
    lv_obj_set_style_radius(card, 20, 0);
    lv_obj_set_style_clip_corner(card, true, 0);
    lv_obj_t *inner = filled(card, 0, 0, 60, 60, GREEN);
    lv_obj_t *plain = filled(lv_scr_act(), 100, 100, 20, 20, BLUE);
    lv_obj_add_event_cb(inner, note_mask_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_headless_refresh();
    EXPECT_TRUE(mask_seen);
    EXPECT_EQ(px(11, 11), WHITE) << "the child's corner is cut";
    EXPECT_EQ(px(40, 40), GREEN);
    EXPECT_EQ(px(40, 10), GREEN);
    lv_obj_add_event_cb(plain, note_mask_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_invalidate(plain);
    lv_headless_refresh();
    EXPECT_FALSE(mask_seen) << "no mask outside a clip_corner object";
}

// A painter's DRAW_MAIN callback runs after the object's own background.
TEST_F(LvTest, UserDrawingComesAfterTheObjectsOwn) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 20, 20, RED);
    lv_obj_add_event_cb(
        obj,
        [](lv_event_t *e) {
            lv_draw_ctx_t *ctx = lv_event_get_draw_ctx(e);
            lv_draw_rect_dsc_t dsc;
            lv_draw_rect_dsc_init(&dsc);
            dsc.bg_color = rgb565(BLUE);
            lv_area_t dot = {15, 15, 15, 15};
            lv_draw_rect(ctx, &dsc, &dot);
            // Straight into the buffer, as the application's painters do.
            auto *buf = static_cast<lv_color_t *>(ctx->buf);
            lv_coord_t stride = lv_area_get_width(ctx->buf_area);
            buf[(20 - ctx->buf_area->y1) * stride + (20 - ctx->buf_area->x1)] = rgb565(GREEN);
        },
        LV_EVENT_DRAW_MAIN, nullptr);
    lv_headless_refresh();
    EXPECT_EQ(px(15, 15), BLUE);
    EXPECT_EQ(px(20, 20), GREEN);
    EXPECT_EQ(px(25, 25), RED);
}

TEST_F(LvTest, PartialRedrawLeavesTheRestAlone) {
    lv_obj_t *a = filled(lv_scr_act(), 0, 0, 50, 50, RED);
    lv_obj_t *b = filled(lv_scr_act(), 100, 100, 50, 50, RED);
    lv_headless_refresh();
    lv_obj_set_style_bg_color(a, rgb565(BLUE), 0);
    lv_obj_set_style_bg_color(b, rgb565(GREEN), 0);
    lv_area_t only_b_corner = {100, 100, 109, 109};
    lv_obj_invalidate_area(b, &only_b_corner);
    lv_headless_take_flushes();
    lv_refr_now(nullptr);
    EXPECT_EQ(px(105, 105), GREEN);
    EXPECT_EQ(px(120, 120), GREEN) << "the object's own change invalidated it whole";
    EXPECT_EQ(px(25, 25), BLUE);
    lv_disp_enable_invalidation(nullptr, false);
    lv_obj_set_style_bg_color(b, rgb565(RED), 0);
    lv_disp_enable_invalidation(nullptr, true);
    lv_obj_invalidate_area(b, &only_b_corner);
    lv_headless_refresh();
    EXPECT_EQ(px(105, 105), RED);
    EXPECT_EQ(px(120, 120), GREEN) << "outside the invalidated area";
}

TEST_F(LvTest, TopLayerDrawsOverTheScreen) {
    filled(lv_scr_act(), 0, 0, 100, 100, RED);
    filled(lv_layer_top(), 40, 40, 20, 20, BLUE);
    lv_headless_refresh();
    EXPECT_EQ(px(50, 50), BLUE);
    EXPECT_EQ(px(30, 30), RED);
}

TEST_F(LvTest, HiddenObjectsAreNotDrawn) {
    lv_obj_t *obj = filled(lv_scr_act(), 10, 10, 20, 20, RED);
    lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
    lv_headless_refresh();
    EXPECT_EQ(px(20, 20), WHITE);
}

} // namespace
