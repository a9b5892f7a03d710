// Objects: defaults, geometry and alignment, content size, the tree, and styles.
#include "lv_test_support.h"

namespace {

lv_area_t coords_of(const lv_obj_t *obj) {
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    return a;
}

bool same_area(const lv_area_t &a, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2, lv_coord_t y2) {
    return a.x1 == x1 && a.y1 == y1 && a.x2 == x2 && a.y2 == y2;
}

std::string area_text(const lv_area_t &a) {
    return std::to_string(a.x1) + "," + std::to_string(a.y1) + " " +
           std::to_string(lv_area_get_width(&a)) + "x" + std::to_string(lv_area_get_height(&a));
}

TEST_F(LvTest, NewObjectsTakeLvglDefaultFlags) {
    constexpr lv_obj_flag_t common = LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_CLICK_FOCUSABLE |
                                     LV_OBJ_FLAG_SCROLLABLE | LV_OBJ_FLAG_SCROLL_ELASTIC |
                                     LV_OBJ_FLAG_SCROLL_MOMENTUM | LV_OBJ_FLAG_SCROLL_WITH_ARROW |
                                     LV_OBJ_FLAG_SNAPPABLE;
    lv_obj_t *child = lv_obj_create(lv_scr_act());
    lv_obj_t *screen = lv_obj_create(nullptr);
    EXPECT_EQ(child->flags, common | LV_OBJ_FLAG_PRESS_LOCK | LV_OBJ_FLAG_SCROLL_CHAIN |
                                LV_OBJ_FLAG_GESTURE_BUBBLE);
    EXPECT_EQ(screen->flags, common);
    EXPECT_FALSE(lv_obj_has_flag(lv_layer_top(), LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(lv_obj_get_state(child), LV_STATE_DEFAULT);
}

// Without a theme an object is transparent, without border, radius, padding or shadow; its text
// is black in the default font.
TEST_F(LvTest, ThemelessStyleDefaults) {
    lv_obj_t *obj = lv_obj_create(lv_scr_act());
    lv_obj_update_layout(obj);
    EXPECT_EQ(lv_obj_get_style_bg_opa(obj, LV_PART_MAIN), LV_OPA_TRANSP);
    EXPECT_EQ(lv_obj_get_style_border_width(obj, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_left(obj, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_shadow_width(obj, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_outline_width(obj, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_opa(obj, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_text_color(obj, LV_PART_MAIN).full, lv_color_black().full);
    EXPECT_EQ(lv_obj_get_style_text_font(obj, LV_PART_MAIN), LV_FONT_DEFAULT);
    EXPECT_EQ(lv_obj_get_style_border_side(obj, LV_PART_MAIN), LV_BORDER_SIDE_FULL);
    EXPECT_EQ(lv_obj_get_width(obj), LV_DPI_DEF);
    EXPECT_EQ(lv_obj_get_height(obj), LV_DPI_DEF);
}

TEST_F(LvTest, SizeAndPositionApplyAtTheNextLayout) {
    lv_obj_t *obj = lv_test_box(lv_scr_act(), 10, 20, 30, 40);
    lv_obj_update_layout(obj);
    lv_obj_set_size(obj, 50, 60);
    lv_obj_set_x(obj, 5);
    EXPECT_EQ(lv_obj_get_style_width(obj, LV_PART_MAIN), 50);
    EXPECT_EQ(lv_obj_get_style_x(obj, LV_PART_MAIN), 5);
    EXPECT_EQ(lv_obj_get_width(obj), 30) << "coordinates keep the last layout";
    EXPECT_EQ(lv_obj_get_x(obj), 10);
    lv_obj_update_layout(obj);
    EXPECT_TRUE(same_area(coords_of(obj), 5, 20, 54, 79)) << area_text(coords_of(obj));
}

TEST_F(LvTest, RefreshLaysOutFirst) {
    lv_obj_t *obj = lv_test_box(lv_scr_act(), 10, 20, 30, 40);
    lv_headless_refresh();
    EXPECT_EQ(lv_obj_get_width(obj), 30);
}

// A transparent object invalidates nothing, yet the refresh timer must wake for its layout.
TEST_F(LvTest, NewObjectIsLaidOutByTheTimersAlone) {
    lv_headless_run(100);
    lv_obj_t *obj = lv_obj_create(lv_layer_top());
    lv_obj_set_size(obj, LV_PCT(50), LV_PCT(25));
    lv_headless_run(60);
    EXPECT_EQ(lv_obj_get_width(obj), lv_disp_get_hor_res(nullptr) / 2);
    EXPECT_EQ(lv_obj_get_height(obj), lv_disp_get_ver_res(nullptr) / 4);
}

TEST_F(LvTest, AlignmentInsideTheParentsContent) {
    // Content 100 x 50 from (15, 25): 10 px position, 2 border, 3 padding on each side.
    lv_obj_t *parent = lv_test_box(lv_scr_act(), 10, 20, 110, 60);
    lv_obj_set_style_border_width(parent, 2, 0);
    lv_obj_set_style_pad_all(parent, 3, 0);
    lv_obj_t *child = lv_test_box(parent, 0, 0, 11, 13);
    struct case_t {
        lv_align_t align;
        lv_coord_t x, y; // expected top-left with the offset (1, 2)
    };
    // Halves are taken apart: 100 / 2 - 11 / 2 = 45, 50 / 2 - 13 / 2 = 19.
    const case_t cases[] = {
        {LV_ALIGN_TOP_LEFT, 16, 27},      {LV_ALIGN_TOP_MID, 61, 27},
        {LV_ALIGN_TOP_RIGHT, 105, 27},    {LV_ALIGN_LEFT_MID, 16, 46},
        {LV_ALIGN_CENTER, 61, 46},        {LV_ALIGN_RIGHT_MID, 105, 46},
        {LV_ALIGN_BOTTOM_LEFT, 16, 64},   {LV_ALIGN_BOTTOM_MID, 61, 64},
        {LV_ALIGN_BOTTOM_RIGHT, 105, 64},
    };
    for (const case_t &c : cases) {
        lv_obj_align(child, c.align, 1, 2);
        lv_obj_update_layout(child);
        EXPECT_TRUE(
            same_area(coords_of(child), c.x, c.y, (lv_coord_t)(c.x + 10), (lv_coord_t)(c.y + 12)))
            << "align " << (int)c.align << ": " << area_text(coords_of(child));
        EXPECT_EQ(lv_obj_get_x(child), c.x - 15) << "relative to the content";
    }
    lv_obj_center(child);
    lv_obj_update_layout(child);
    EXPECT_EQ(coords_of(child).x1, 60);
}

TEST_F(LvTest, ContentSizeHoldsChildrenWithPaddingAndBorder) {
    lv_obj_t *box = lv_obj_create(lv_scr_act());
    lv_obj_set_size(box, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_obj_set_style_pad_all(box, 5, 0);
    lv_obj_set_style_border_width(box, 1, 0);
    lv_obj_update_layout(box);
    EXPECT_EQ(lv_obj_get_width(box), 12) << "no children: padding and border only";

    lv_obj_t *a = lv_test_box(box, 3, 4, 20, 10);
    lv_obj_update_layout(box);
    EXPECT_EQ(lv_obj_get_width(box), 1 + 5 + 3 + 20 + 5 + 1);
    EXPECT_EQ(lv_obj_get_height(box), 1 + 5 + 4 + 10 + 5 + 1);

    lv_obj_t *centered = lv_test_box(box, 0, 0, 40, 8);
    lv_obj_center(centered);
    lv_obj_update_layout(box);
    EXPECT_EQ(lv_obj_get_width(box), 40 + 12) << "a centred child counts with its width";
    EXPECT_EQ(coords_of(centered).x1, coords_of(box).x1 + 6);

    lv_obj_add_flag(centered, LV_OBJ_FLAG_HIDDEN);
    lv_obj_set_x(a, 4); // hiding alone does not ask the parent for a new size
    lv_obj_update_layout(box);
    EXPECT_EQ(lv_obj_get_width(box), 1 + 5 + 4 + 20 + 5 + 1) << "hidden children do not count";
}

TEST_F(LvTest, PercentSizesAndPositions) {
    lv_obj_t *parent = lv_test_box(lv_scr_act(), 0, 0, 100, 60);
    lv_obj_set_style_pad_all(parent, 10, 0);
    lv_obj_t *child = lv_test_box(parent, LV_PCT(50), 0, LV_PCT(50), LV_PCT(100));
    lv_obj_update_layout(child);
    EXPECT_TRUE(same_area(coords_of(child), 50, 10, 89, 49)) << area_text(coords_of(child));
}

TEST_F(LvTest, ChildrenFollowTheirParent) {
    lv_obj_t *parent = lv_test_box(lv_scr_act(), 10, 10, 100, 100);
    lv_obj_t *child = lv_test_box(parent, 5, 5, 10, 10);
    lv_obj_update_layout(parent);
    lv_obj_set_pos(parent, 50, 60);
    lv_obj_update_layout(parent);
    EXPECT_TRUE(same_area(coords_of(child), 55, 65, 64, 74)) << area_text(coords_of(child));
}

TEST_F(LvTest, ChildOrder) {
    lv_obj_t *parent = lv_obj_create(lv_scr_act());
    lv_obj_t *a = lv_obj_create(parent);
    lv_obj_t *b = lv_obj_create(parent);
    lv_obj_t *c = lv_obj_create(parent);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 3u);
    EXPECT_EQ(lv_obj_get_child(parent, -1), c);
    EXPECT_EQ(lv_obj_get_child(parent, -3), a);
    EXPECT_EQ(lv_obj_get_child(parent, 3), nullptr);
    EXPECT_EQ(lv_obj_get_child(parent, -4), nullptr);
    EXPECT_EQ(lv_obj_get_index(b), 1u);
    lv_obj_move_foreground(a);
    EXPECT_EQ(lv_obj_get_child(parent, 2), a);
    lv_obj_move_background(c);
    EXPECT_EQ(lv_obj_get_child(parent, 0), c);
    lv_obj_move_to_index(a, 1); // just behind b
    EXPECT_EQ(lv_obj_get_index(a), 1u);
    EXPECT_EQ(lv_obj_get_index(b), 2u);
    EXPECT_EQ(lv_obj_get_parent(a), parent);
    EXPECT_EQ(lv_obj_get_screen(a), lv_scr_act());
}

TEST_F(LvTest, VisibilityThroughParentsAndScreens) {
    lv_obj_t *parent = lv_test_box(lv_scr_act(), 0, 0, 50, 50);
    lv_obj_t *inside = lv_test_box(parent, 10, 10, 10, 10);
    lv_obj_t *outside = lv_test_box(parent, 60, 10, 10, 10);
    lv_obj_t *other_scr = lv_obj_create(nullptr);
    lv_obj_t *elsewhere = lv_test_box(other_scr, 0, 0, 10, 10);
    lv_obj_update_layout(parent);
    lv_obj_update_layout(other_scr);
    EXPECT_TRUE(lv_obj_is_visible(inside));
    EXPECT_FALSE(lv_obj_is_visible(outside)) << "cut away by the parent";
    EXPECT_FALSE(lv_obj_is_visible(elsewhere)) << "not on the active screen";
    lv_obj_add_flag(parent, LV_OBJ_FLAG_HIDDEN);
    EXPECT_FALSE(lv_obj_is_visible(inside));
}

TEST_F(LvTest, StylePrecedence) {
    lv_obj_t *obj = lv_obj_create(lv_scr_act());
    static lv_style_t first, second, pressed, checked_pressed, focused;
    for (lv_style_t *s : {&first, &second, &pressed, &checked_pressed, &focused}) lv_style_init(s);
    lv_style_set_bg_color(&first, lv_color_hex(0x000011));
    lv_style_set_bg_color(&second, lv_color_hex(0x000022));
    lv_style_set_bg_color(&pressed, lv_color_hex(0x000033));
    lv_style_set_bg_color(&checked_pressed, lv_color_hex(0x000044));
    lv_style_set_bg_color(&focused, lv_color_hex(0x000055));
    lv_obj_add_style(obj, &first, 0);
    lv_obj_add_style(obj, &second, 0);
    lv_obj_add_style(obj, &pressed, LV_STATE_PRESSED);
    lv_obj_add_style(obj, &checked_pressed, LV_STATE_PRESSED | LV_STATE_CHECKED);
    lv_obj_add_style(obj, &focused, LV_STATE_FOCUSED);
    lv_obj_set_style_bg_color(obj, lv_color_hex(0x000066), LV_STATE_CHECKED);

    struct case_t {
        const char *name;
        lv_state_t state;
        uint32_t expected;
    };
    const case_t cases[] = {
        {"the style added last wins", LV_STATE_DEFAULT, 0x000022},
        {"a matching state beats the default", LV_STATE_PRESSED, 0x000033},
        {"a local style for the state", LV_STATE_CHECKED, 0x000066},
        {"the exact combination", LV_STATE_PRESSED | LV_STATE_CHECKED, 0x000044},
        {"a style for another state does not apply", LV_STATE_DISABLED, 0x000022},
        {"the higher state wins among partial matches", LV_STATE_PRESSED | LV_STATE_FOCUSED,
         0x000033},
    };
    for (const case_t &c : cases) {
        lv_obj_clear_state(obj, LV_STATE_ANY);
        lv_obj_add_state(obj, c.state);
        EXPECT_EQ(lv_obj_get_style_bg_color(obj, LV_PART_MAIN).full, lv_color_hex(c.expected).full)
            << c.name;
    }
    lv_obj_clear_state(obj, LV_STATE_ANY);
    lv_obj_set_style_bg_color(obj, lv_color_hex(0x000077), 0);
    EXPECT_EQ(lv_obj_get_style_bg_color(obj, LV_PART_MAIN).full, lv_color_hex(0x000077).full)
        << "a local style beats the shared ones";
    EXPECT_EQ(lv_obj_get_style_bg_color(obj, LV_PART_INDICATOR).full, lv_color_white().full)
        << "other parts are unaffected";
}

// Values are read from the styles as they are now, whatever was read before.
TEST_F(LvTest, StyleChangesShowAtTheNextRead) {
    lv_obj_t *parent = lv_obj_create(lv_scr_act());
    lv_obj_t *obj = lv_obj_create(parent);
    static lv_style_t shared;
    lv_style_init(&shared);
    lv_style_set_bg_color(&shared, lv_color_hex(0x000011));
    lv_obj_add_style(obj, &shared, 0);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 0);
    lv_style_set_radius(&shared, 5);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 5) << "a property added to a style";
    lv_style_remove_prop(&shared, LV_STYLE_RADIUS);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 0) << "and removed again";

    EXPECT_EQ(lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN), 0);
    static lv_style_t spaced;
    lv_style_init(&spaced);
    lv_obj_add_style(parent, &spaced, 0);
    lv_style_set_text_letter_space(&spaced, 3);
    EXPECT_EQ(lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN), 3) << "from a parent";

    // Registered properties beyond the built-in ones share one mark in a style.
    lv_style_prop_t one = lv_style_register_prop(0), two = lv_style_register_prop(0);
    lv_style_value_t v;
    v.num = 42;
    lv_style_set_prop(&shared, one, v);
    EXPECT_EQ(lv_obj_get_style_prop(obj, LV_PART_MAIN, one).num, 42);
    EXPECT_EQ(lv_obj_get_style_prop(obj, LV_PART_MAIN, two).num, 0);
}

TEST_F(LvTest, TextPropertiesAreInherited) {
    lv_obj_t *grandparent = lv_obj_create(lv_scr_act());
    lv_obj_t *parent = lv_obj_create(grandparent);
    lv_obj_t *child = lv_obj_create(parent);
    lv_obj_set_style_text_color(grandparent, lv_color_hex(0xFF0000), 0);
    lv_obj_set_style_text_color(grandparent, lv_color_hex(0x00FF00), LV_STATE_PRESSED);
    lv_obj_set_style_text_font(parent, &lv_font_montserrat_20, 0);
    lv_obj_set_style_bg_color(grandparent, lv_color_hex(0x0000FF), 0);

    EXPECT_EQ(lv_obj_get_style_text_color(child, LV_PART_MAIN).full, lv_color_hex(0xFF0000).full);
    EXPECT_EQ(lv_obj_get_style_text_font(child, LV_PART_MAIN), &lv_font_montserrat_20);
    EXPECT_EQ(lv_obj_get_style_bg_color(child, LV_PART_MAIN).full, lv_color_white().full)
        << "background colours are not inherited";
    EXPECT_EQ(lv_obj_get_style_text_color(child, LV_PART_KNOB).full, lv_color_hex(0xFF0000).full)
        << "a part falls back to the main part, then the parents";
    lv_obj_set_style_text_color(child, lv_color_hex(0x123456), LV_PART_MAIN);
    EXPECT_EQ(lv_obj_get_style_text_color(child, LV_PART_KNOB).full, lv_color_hex(0x123456).full);
    lv_obj_add_state(grandparent, LV_STATE_PRESSED);
    EXPECT_EQ(lv_obj_get_style_text_color(parent, LV_PART_MAIN).full, lv_color_hex(0x00FF00).full)
        << "an ancestor's value in its own state";
}

TEST_F(LvTest, RemovingStylesBySelector) {
    lv_obj_t *obj = lv_obj_create(lv_scr_act());
    static lv_style_t shared;
    lv_style_init(&shared);
    lv_style_set_radius(&shared, 7);
    lv_obj_add_style(obj, &shared, LV_PART_KNOB);
    lv_obj_add_style(obj, &shared, (lv_style_selector_t)LV_PART_KNOB | LV_STATE_PRESSED);
    lv_obj_set_style_radius(obj, 9, LV_PART_MAIN);
    lv_obj_add_state(obj, LV_STATE_PRESSED);

    lv_obj_remove_style(obj, nullptr, LV_PART_KNOB);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_KNOB), 7)
        << "only the knob's default-state styles went";
    lv_obj_remove_style(obj, nullptr, (lv_style_selector_t)LV_PART_KNOB | LV_STATE_ANY);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_KNOB), 0);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 9);
    EXPECT_TRUE(lv_obj_remove_local_style_prop(obj, LV_STYLE_RADIUS, 0));
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 0);
    lv_obj_set_style_radius(obj, 9, LV_PART_MAIN);
    lv_obj_remove_style_all(obj);
    EXPECT_EQ(lv_obj_get_style_radius(obj, LV_PART_MAIN), 0);
}

void ext_draw_cb(lv_event_t *e) {
    lv_event_set_ext_draw_size(e, *static_cast<lv_coord_t *>(lv_event_get_user_data(e)));
}

TEST_F(LvTest, ExtraDrawSizeFromStylesAndCallbacks) {
    lv_obj_t *obj = lv_test_box(lv_scr_act(), 50, 50, 20, 20);
    lv_obj_set_style_outline_width(obj, 3, 0);
    lv_obj_set_style_outline_pad(obj, 2, 0);
    EXPECT_EQ(_lv_obj_get_ext_draw_size(obj), 5);
    static lv_coord_t wanted = 12;
    lv_obj_add_event_cb(obj, ext_draw_cb, LV_EVENT_REFR_EXT_DRAW_SIZE, &wanted);
    EXPECT_EQ(_lv_obj_get_ext_draw_size(obj), 5) << "asked again only on request";
    lv_obj_refresh_ext_draw_size(obj);
    EXPECT_EQ(_lv_obj_get_ext_draw_size(obj), 12);
    wanted = 1;
    lv_obj_refresh_ext_draw_size(obj);
    EXPECT_EQ(_lv_obj_get_ext_draw_size(obj), 5) << "never below what the styles need";
}

TEST_F(LvTest, ResolutionChangeResizesScreensAndLayouts) {
    lv_obj_t *full = lv_test_box(lv_scr_act(), 0, 0, LV_PCT(100), 10);
    lv_obj_t *popup = lv_test_box(lv_layer_top(), 0, 0, 20, 20);
    lv_obj_center(popup);
    lv_headless_refresh();
    lv_headless_take_flushes();
    lv_headless_resize(300, 120);
    EXPECT_EQ(lv_disp_get_hor_res(nullptr), 300);
    EXPECT_EQ(lv_obj_get_width(lv_scr_act()), 300);
    EXPECT_EQ(lv_obj_get_height(lv_layer_top()), 120);
    lv_headless_refresh();
    EXPECT_EQ(lv_obj_get_width(full), 300);
    EXPECT_TRUE(same_area(coords_of(popup), 140, 50, 159, 69)) << area_text(coords_of(popup));
    std::vector<lv_area_t> flushes = lv_headless_take_flushes();
    ASSERT_EQ(flushes.size(), 2u) << "the new screen, in strips of 80 rows";
    EXPECT_TRUE(same_area(flushes[1], 0, 80, 299, 119));
}

TEST_F(LvTest, TreeDumpAndQueries) {
    lv_obj_t *root = lv_test_box(lv_scr_act(), 10, 20, 30, 40);
    lv_obj_t *child = lv_test_box(root, 1, 2, 3, 4);
    lv_obj_add_flag(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_USER_2);
    lv_obj_add_state(child, LV_STATE_CHECKED);
    lv_obj_update_layout(root);
    std::vector<lv_headless_node_t> tree = lv_headless_tree(root);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[1].obj, child);
    EXPECT_EQ(tree[1].depth, 1);
    EXPECT_EQ(tree[1].type, "lv_obj");
    EXPECT_TRUE(same_area(tree[1].coords, 11, 22, 13, 25));
    EXPECT_EQ(lv_headless_dump(root),
              "lv_obj 10,20 30x40 [CLICKABLE|SCROLLABLE|PRESS_LOCK]\n"
              "  lv_obj 11,22 3x4 [HIDDEN|CLICKABLE|SCROLLABLE|PRESS_LOCK|USER_2] {CHECKED}\n");
    EXPECT_EQ(lv_headless_find_class(nullptr, &lv_obj_class, 2), root)
        << "after the top layer and the active screen themselves";
    EXPECT_EQ(lv_headless_find_text(nullptr, "nothing"), nullptr);
}

} // namespace

namespace {

// A widget class of the kind the widgets add: its own record, size from its content, a text.
struct tag_t {
    lv_obj_t obj;
    const char *text;
    std::string *trace;
};

extern const lv_obj_class_t tag_class;

void tag_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    auto *tag = reinterpret_cast<tag_t *>(obj);
    tag->text = "tag";
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
}

void tag_destructor(const lv_obj_class_t *, lv_obj_t *obj) {
    auto *tag = reinterpret_cast<tag_t *>(obj);
    if (tag->trace != nullptr) *tag->trace += "destructor ";
}

void tag_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&tag_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_current_target(e);
    auto *tag = reinterpret_cast<tag_t *>(obj);
    if (lv_event_get_code(e) == LV_EVENT_GET_SELF_SIZE) {
        lv_point_t *size = lv_event_get_self_size_info(e);
        size->x = LV_MAX(size->x, 25);
        size->y = LV_MAX(size->y, 8);
    } else if (lv_event_get_code(e) == LV_EVENT_VALUE_CHANGED && tag->trace != nullptr) {
        *tag->trace += "class ";
    }
}

const char *tag_text(const lv_obj_t *obj) {
    return reinterpret_cast<const tag_t *>(obj)->text;
}

const lv_obj_class_t tag_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = tag_constructor,
    .destructor_cb = tag_destructor,
    .user_data = nullptr,
    .event_cb = tag_event,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = 0,
    .group_def = 0,
    .instance_size = sizeof(tag_t),
    .name = "tag",
    .text_cb = tag_text,
};

lv_obj_t *tag_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&tag_class, parent);
    lv_obj_class_init_obj(obj);
    return obj;
}

TEST_F(LvTest, WidgetClassesBuildOnTheBaseObject) {
    std::string trace;
    lv_obj_t *obj = tag_create(lv_scr_act());
    reinterpret_cast<tag_t *>(obj)->trace = &trace;
    lv_obj_set_style_pad_all(obj, 2, 0);
    lv_obj_update_layout(obj);
    EXPECT_TRUE(lv_obj_has_class(obj, &lv_obj_class));
    EXPECT_TRUE(lv_obj_check_type(obj, &tag_class));
    EXPECT_FALSE(lv_obj_has_flag(obj, LV_OBJ_FLAG_CLICKABLE)) << "the constructor runs last";
    EXPECT_TRUE(lv_obj_has_flag(obj, LV_OBJ_FLAG_PRESS_LOCK)) << "after the base's";
    EXPECT_EQ(lv_obj_get_width(obj), 25 + 4) << "sized by its content and padding";
    EXPECT_EQ(lv_obj_get_height(obj), 8 + 4);
    EXPECT_EQ(lv_headless_find_text(nullptr, "tag"), obj);
    EXPECT_EQ(lv_headless_find_class(nullptr, &tag_class, 0), obj);
    EXPECT_NE(lv_headless_dump(nullptr).find("  tag 0,0 29x12 [SCROLLABLE|PRESS_LOCK] \"tag\""),
              std::string::npos)
        << lv_headless_dump(nullptr);

    lv_obj_add_event_cb(
        obj,
        [](lv_event_t *e) { *static_cast<std::string *>(lv_event_get_user_data(e)) += "user "; },
        LV_EVENT_VALUE_CHANGED, &trace);
    lv_obj_add_event_cb(
        obj,
        [](lv_event_t *e) { *static_cast<std::string *>(lv_event_get_user_data(e)) += "pre "; },
        (lv_event_code_t)(LV_EVENT_VALUE_CHANGED | LV_EVENT_PREPROCESS), &trace);
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(trace, "pre class user ");
    lv_obj_del(obj);
    EXPECT_EQ(trace, "pre class user destructor ");
}

} // namespace
