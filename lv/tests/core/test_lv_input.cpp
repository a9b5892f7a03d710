// The pointer's events: press, press lock, long press, click, scroll limit, wait for release,
// and which object a press finds.
#include "lv_test_support.h"

namespace {

void flag_set(lv_obj_t *obj, lv_obj_flag_t flag, bool on) {
    if (on)
        lv_obj_add_flag(obj, flag);
    else
        lv_obj_clear_flag(obj, flag);
}

// A button at (50, 50) 40 x 40 on the screen, and a second one at (120, 50).
class PointerTest : public LvTest {
protected:
    void SetUp() override {
        LvTest::SetUp();
        btn = lv_test_box(lv_scr_act(), 50, 50, 40, 40);
        other = lv_test_box(lv_scr_act(), 120, 50, 40, 40);
        log.watch(btn, "btn");
        log.watch(other, "other");
        log.watch(lv_scr_act(), "scr");
    }
    lv_obj_t *btn = nullptr;
    lv_obj_t *other = nullptr;
};

struct sequence_case_t {
    const char *name;
    bool press_lock;
    std::vector<step_t> steps;
    const char *expected;
};

TEST_F(PointerTest, InputSequencesGiveLvglEventSequences) {
    // Reads come every 30 ms; the long press fires once more than 400 ms have passed since the
    // first pressed read, its repeat every 100 ms after that.
    const sequence_case_t cases[] = {
        {"tap between two reads",
         true,
         {{act::press, 60, 60, 30}, {act::release, 60, 60, 30}},
         "btn:PRESSED btn:PRESSING btn:RELEASED btn:SHORT_CLICKED btn:CLICKED"},
        {"held still, PRESSING on every read",
         true,
         {{act::press, 60, 60, 90}, {act::release, 60, 60, 30}},
         "btn:PRESSED btn:PRESSING*3 btn:RELEASED btn:SHORT_CLICKED btn:CLICKED"},
        {"long press: CLICKED without SHORT_CLICKED",
         true,
         {{act::press, 60, 60, 450}, {act::release, 60, 60, 30}},
         "btn:PRESSED btn:PRESSING*15 btn:LONG_PRESSED btn:RELEASED btn:CLICKED"},
        {"just under the long-press time",
         true,
         {{act::press, 60, 60, 420}, {act::release, 60, 60, 30}},
         "btn:PRESSED btn:PRESSING*14 btn:RELEASED btn:SHORT_CLICKED btn:CLICKED"},
        {"long press repeats every 100 ms",
         true,
         {{act::press, 60, 60, 600}, {act::release, 60, 60, 30}},
         "btn:PRESSED btn:PRESSING*15 btn:LONG_PRESSED btn:PRESSING*4 btn:LONG_PRESSED_REPEAT "
         "btn:PRESSING btn:RELEASED btn:CLICKED"},
        {"press lock: dragged off and released outside still clicks",
         true,
         {{act::press, 60, 60, 30}, {act::move, 100, 150, 60}, {act::release, 100, 150, 30}},
         "btn:PRESSED btn:PRESSING*3 btn:RELEASED btn:SHORT_CLICKED btn:CLICKED"},
        {"without press lock the press moves to what is under the pointer",
         false,
         {{act::press, 60, 60, 30}, {act::move, 130, 60, 30}, {act::release, 130, 60, 30}},
         "btn:PRESSED btn:PRESSING btn:PRESS_LOST other:PRESSED other:PRESSING other:RELEASED "
         "other:SHORT_CLICKED other:CLICKED"},
        {"without press lock, off onto the screen",
         false,
         {{act::press, 60, 60, 30}, {act::move, 10, 150, 30}, {act::release, 10, 150, 30}},
         "btn:PRESSED btn:PRESSING btn:PRESS_LOST scr:PRESSED scr:PRESSING scr:RELEASED "
         "scr:SHORT_CLICKED scr:CLICKED"},
        {"a drag with nothing to scroll is still a click",
         true,
         {{act::press, 60, 60, 30}, {act::move, 60, 85, 30}, {act::release, 60, 85, 30}},
         "btn:PRESSED btn:PRESSING*2 btn:RELEASED btn:SHORT_CLICKED btn:CLICKED"},
        {"the screen has no press lock: sliding onto a button presses it",
         true,
         {{act::press, 10, 10, 30}, {act::move, 60, 60, 30}, {act::release, 60, 60, 30}},
         "scr:PRESSED scr:PRESSING scr:PRESS_LOST btn:PRESSED btn:PRESSING btn:RELEASED "
         "btn:SHORT_CLICKED btn:CLICKED"},
    };
    for (const sequence_case_t &c : cases) {
        flag_set(btn, LV_OBJ_FLAG_PRESS_LOCK, c.press_lock);
        log.clear();
        play(c.steps);
        EXPECT_EQ(log.text(), c.expected) << c.name;
        EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_PRESSED)) << c.name;
    }
}

TEST_F(PointerTest, PressedStateFollowsThePress) {
    lv_headless_press(60, 60);
    lv_headless_run(30);
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_PRESSED));
    lv_headless_move(150, 150);
    lv_headless_run(30);
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_PRESSED)) << "press lock keeps it pressed";
    lv_headless_release();
    lv_headless_run(30);
    EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_PRESSED));
}

TEST_F(PointerTest, CheckableTogglesOnClickWithValueChanged) {
    lv_obj_add_flag(btn, LV_OBJ_FLAG_CHECKABLE);
    lv_headless_tap(60, 60);
    EXPECT_TRUE(lv_obj_has_state(btn, LV_STATE_CHECKED));
    // The class toggles before the user's RELEASED callbacks run.
    EXPECT_EQ(log.text(), "btn:PRESSED btn:PRESSING btn:VALUE_CHANGED btn:RELEASED "
                          "btn:SHORT_CLICKED btn:CLICKED");
    lv_headless_tap(60, 60);
    EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_CHECKED));
}

TEST_F(PointerTest, EventsReachTheParentOnlyWithEventBubble) {
    lv_obj_t *parent = lv_test_box(lv_scr_act(), 0, 100, 100, 100);
    lv_obj_t *child = lv_test_box(parent, 10, 10, 30, 30);
    log.watch(parent, "parent");
    log.watch(child, "child");
    lv_headless_tap(20, 120);
    EXPECT_EQ(log.text(), "child:PRESSED child:PRESSING child:RELEASED child:SHORT_CLICKED "
                          "child:CLICKED");
    log.clear();
    lv_obj_add_flag(child, LV_OBJ_FLAG_EVENT_BUBBLE);
    lv_headless_tap(20, 120);
    EXPECT_EQ(log.text(), "child:PRESSED parent:PRESSED child:PRESSING parent:PRESSING "
                          "child:RELEASED parent:RELEASED child:SHORT_CLICKED "
                          "parent:SHORT_CLICKED child:CLICKED parent:CLICKED");
}

// The indev is known only while input is processed.
TEST_F(PointerTest, ActiveIndevOnlyDuringInputProcessing) {
    static lv_indev_t *seen;
    seen = nullptr;
    lv_obj_add_event_cb(
        btn, [](lv_event_t *) { seen = lv_indev_get_act(); }, LV_EVENT_CLICKED, nullptr);
    lv_headless_tap(60, 60);
    EXPECT_EQ(seen, lv_headless_indev());
    EXPECT_EQ(lv_indev_get_act(), nullptr);
    seen = lv_headless_indev();
    lv_event_send(btn, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(seen, nullptr) << "a click sent by code has no active indev";
}

TEST_F(PointerTest, PointerPositionDuringPress) {
    static lv_point_t seen;
    lv_obj_add_event_cb(
        btn, [](lv_event_t *) { lv_indev_get_point(lv_indev_get_act(), &seen); }, LV_EVENT_PRESSING,
        nullptr);
    play({{act::press, 60, 60, 30}, {act::move, 75, 95, 30}, {act::release, 75, 95, 30}});
    EXPECT_EQ(seen.x, 75);
    EXPECT_EQ(seen.y, 95);
}

void wait_release_cb(lv_event_t *) {
    lv_indev_wait_release(lv_indev_get_act());
}

TEST_F(PointerTest, WaitReleaseFromLongPressSwallowsTheRestOfThePress) {
    lv_obj_add_event_cb(btn, wait_release_cb, LV_EVENT_LONG_PRESSED, nullptr);
    play({{act::press, 60, 60, 600}, {act::release, 60, 60, 30}});
    EXPECT_EQ(log.text(), "btn:PRESSED btn:PRESSING*15 btn:LONG_PRESSED btn:PRESS_LOST");
    EXPECT_FALSE(lv_obj_has_state(btn, LV_STATE_PRESSED));
    log.clear();
    lv_headless_tap(60, 60);
    EXPECT_EQ(log.text(), "btn:PRESSED btn:PRESSING btn:RELEASED btn:SHORT_CLICKED btn:CLICKED")
        << "the next press is normal again";
}

TEST_F(PointerTest, WaitReleaseFromPressedSendsNothingMore) {
    lv_obj_add_event_cb(btn, wait_release_cb, LV_EVENT_PRESSED, nullptr);
    play({{act::press, 60, 60, 90}, {act::move, 130, 60, 30}, {act::release, 130, 60, 30}});
    EXPECT_EQ(log.text(), "btn:PRESSED btn:PRESS_LOST");
}

TEST_F(PointerTest, WaitReleaseFromShortClickedDoesNotSwallowTheNextTap) {
    lv_obj_add_event_cb(btn, wait_release_cb, LV_EVENT_SHORT_CLICKED, nullptr);
    lv_headless_tap(60, 60);
    EXPECT_EQ(log.text(), "btn:PRESSED btn:PRESSING btn:RELEASED btn:SHORT_CLICKED btn:CLICKED");
    // The wait ends at the next released read.
    lv_headless_run(30);
    log.clear();
    lv_headless_tap(130, 60);
    EXPECT_EQ(log.text(),
              "other:PRESSED other:PRESSING other:RELEASED other:SHORT_CLICKED other:CLICKED");
}

// A scrollable list of 200 px height showing 100 px, with a row button at its top.
class ScrollTest : public LvTest {
protected:
    void SetUp() override {
        LvTest::SetUp();
        list = lv_test_box(lv_scr_act(), 0, 0, 100, 100);
        row = lv_test_box(list, 0, 0, 100, 40);
        lv_test_box(list, 0, 160, 100, 40);
        log.watch(list, "list");
        log.watch(row, "row");
        lv_obj_update_layout(list);
    }
    lv_obj_t *list = nullptr;
    lv_obj_t *row = nullptr;
};

// After release the content goes on at the last speed (the mean of the last moves, halved
// at each read), 10 % slower each read, until the speed truncates to 0; then SCROLL_END.
TEST_F(ScrollTest, DragPastTheScrollLimitScrollsInsteadOfClicking) {
    struct drag_case_t {
        const char *name;
        lv_coord_t dy1, dy2; // moves on two reads, upwards
        const char *expected;
        lv_coord_t scroll_y; // once the throw is over
    };
    const drag_case_t cases[] = {
        {"9 px: no scroll, a click", 5, 9,
         "row:PRESSED row:PRESSING*3 row:RELEASED row:SHORT_CLICKED row:CLICKED", 0},
        // The read that passes the limit scrolls by its whole movement (6); the speed at
        // release is 4, then 3, 2, 1.
        {"10 px: scrolls", 4, 10,
         "row:PRESSED row:PRESSING*3 list:SCROLL_BEGIN row:RELEASED list:SCROLL_END",
         6 + 3 + 2 + 1},
        // 12 + 18 dragged; the speed at release is 12: 10, 9, 8, 7, 6, 5, 4, 3, 2, 1.
        {"30 px", 12, 30,
         "row:PRESSED row:PRESSING*2 list:SCROLL_BEGIN row:PRESSING row:RELEASED "
         "list:SCROLL_END",
         30 + 55},
    };
    for (const drag_case_t &c : cases) {
        lv_obj_scroll_to_y(list, 0, LV_ANIM_OFF);
        log.clear();
        play({{act::press, 50, 30, 30},
              {act::move, 50, (lv_coord_t)(30 - c.dy1), 30},
              {act::move, 50, (lv_coord_t)(30 - c.dy2), 30},
              {act::release, 50, (lv_coord_t)(30 - c.dy2), 600}});
        EXPECT_EQ(log.text(), c.expected) << c.name;
        EXPECT_EQ(lv_obj_get_scroll_y(list), c.scroll_y) << c.name;
    }
}

TEST_F(ScrollTest, ScrollGoesOnAfterReleaseUntilItsThrowEnds) {
    play({{act::press, 50, 30, 30}, {act::move, 50, 10, 30}});
    EXPECT_TRUE(lv_obj_has_state(list, LV_STATE_SCROLLED));
    EXPECT_TRUE(lv_obj_has_state(row, LV_STATE_PRESSED)) << "the row stays pressed";
    EXPECT_EQ(lv_indev_get_scroll_obj(lv_headless_indev()), list);
    EXPECT_EQ(lv_obj_get_scroll_y(list), 20);
    play({{act::release, 50, 10, 30}});
    EXPECT_TRUE(lv_obj_has_state(list, LV_STATE_SCROLLED));
    EXPECT_EQ(lv_obj_get_scroll_y(list), 29) << "the speed 10 at release, 9 at the first read";
    lv_headless_run(600);
    EXPECT_FALSE(lv_obj_has_state(list, LV_STATE_SCROLLED));
    EXPECT_EQ(lv_indev_get_scroll_obj(lv_headless_indev()), nullptr);
    EXPECT_EQ(lv_obj_get_scroll_y(list), 20 + 45);
}

TEST_F(ScrollTest, PressDuringTheThrowStopsIt) {
    play({{act::press, 50, 30, 30}, {act::move, 50, 10, 30}, {act::release, 50, 10, 30}});
    log.clear();
    play({{act::press, 50, 50, 30}});
    EXPECT_EQ(lv_obj_get_scroll_y(list), 29);
    EXPECT_EQ(log.text(), "list:SCROLL_END list:PRESSED list:PRESSING");
    play({{act::release, 50, 50, 300}});
    EXPECT_EQ(lv_obj_get_scroll_y(list), 29);
}

TEST_F(ScrollTest, DeletingTheListDuringItsThrowEndsIt) {
    play({{act::press, 50, 30, 30}, {act::move, 50, 10, 30}, {act::release, 50, 10, 30}});
    ASSERT_EQ(lv_indev_get_scroll_obj(lv_headless_indev()), list);
    lv_obj_del(list);
    EXPECT_EQ(lv_indev_get_scroll_obj(lv_headless_indev()), nullptr);
    lv_headless_run(300);
    lv_headless_tap(50, 50);
    EXPECT_EQ(log.text().find("SCROLL_END"), std::string::npos);
}

// Past an end, an elastic object follows at a quarter of the movement, and goes back when the
// throw ends; another stops at its end. The move that crosses the end is taken whole.
TEST_F(ScrollTest, ScrollPastTheEndIsElastic) {
    struct elastic_case_t {
        bool elastic;
        lv_coord_t while_dragged;
    };
    for (const elastic_case_t c :
         {elastic_case_t{true, 90 + 30 + 10}, elastic_case_t{false, 100}}) {
        lv_obj_scroll_to_y(list, 0, LV_ANIM_OFF);
        if (c.elastic)
            lv_obj_add_flag(list, LV_OBJ_FLAG_SCROLL_ELASTIC);
        else
            lv_obj_clear_flag(list, LV_OBJ_FLAG_SCROLL_ELASTIC);
        play({{act::press, 50, 90, 30},
              {act::move, 50, 10, 30},
              {act::move, 50, 0, 30},
              {act::move, 50, -30, 30},
              {act::move, 50, -70, 30}});
        EXPECT_EQ(lv_obj_get_scroll_y(list), c.while_dragged) << c.elastic;
        play({{act::release, 50, -70, 600}});
        EXPECT_EQ(lv_obj_get_scroll_y(list), 100) << c.elastic;
        EXPECT_EQ(lv_obj_get_scroll_bottom(list), 0) << c.elastic;
        lv_area_t coords;
        lv_obj_get_coords(row, &coords);
        EXPECT_EQ(coords.y1, -100) << "children move with the scroll";
    }
}

TEST_F(ScrollTest, ContentPulledAgainstItsStartGoesBack) {
    // Dragging down at the top: nothing lies above, but the list can scroll on this axis.
    play({{act::press, 50, 30, 30}, {act::move, 50, 60, 30}});
    EXPECT_EQ(lv_obj_get_scroll_y(list), -30);
    play({{act::release, 50, 60, 600}});
    EXPECT_EQ(lv_obj_get_scroll_y(list), 0);
    EXPECT_EQ(log.text(), "row:PRESSED row:PRESSING*2 list:SCROLL_BEGIN row:RELEASED "
                          "list:SCROLL_END");
}

TEST_F(ScrollTest, NotScrollableObjectsDoNotScroll) {
    lv_obj_clear_flag(list, LV_OBJ_FLAG_SCROLLABLE);
    play({{act::press, 50, 30, 30}, {act::move, 50, 0, 30}, {act::release, 50, 0, 30}});
    EXPECT_EQ(lv_obj_get_scroll_y(list), 0);
    EXPECT_EQ(log.text(), "row:PRESSED row:PRESSING*2 row:RELEASED row:SHORT_CLICKED row:CLICKED");
}

// The list of ScrollTest with its row narrowed to 60 px, so that the pointer can leave it
// sideways.
class ScrollSequenceTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        lv_obj_set_width(row, 60);
        lv_obj_update_layout(list);
    }
    // The watched objects that show LV_STATE_PRESSED.
    std::string pressed() const {
        std::string names;
        for (const auto &[obj, name] : log.names_)
            if (lv_obj_has_state(obj, LV_STATE_PRESSED)) names += (names.empty() ? "" : " ") + name;
        return names;
    }
};

struct scroll_sequence_case_t {
    const char *name;
    bool scrollable;          // the list can scroll its content
    bool press_lock;          // of the row
    std::vector<step_t> drag; // from the press to the last move; released there afterwards
    const char *events;
    const char *pressed_before_release;
};

// A drag that becomes a scroll tells only the scrolled object: the pressed one keeps its press
// and its pressed state to the release, with or without press lock, and gets no click.
TEST_F(ScrollSequenceTest, EventsAndPressedStateOfEachObject) {
    const scroll_sequence_case_t cases[] = {
        {"past the scroll limit",
         true,
         true,
         {{act::press, 30, 30, 30}, {act::move, 30, 15, 30}, {act::move, 30, 0, 30}},
         "row:PRESSED row:PRESSING*2 list:SCROLL_BEGIN row:PRESSING row:RELEASED "
         "list:SCROLL_END",
         "row"},
        {"past the scroll limit and off the row, without press lock",
         true,
         false,
         {{act::press, 30, 30, 30}, {act::move, 30, 15, 30}, {act::move, 80, 0, 30}},
         "row:PRESSED row:PRESSING*2 list:SCROLL_BEGIN row:PRESSING row:RELEASED "
         "list:SCROLL_END",
         "row"},
        {"below the scroll limit: a click",
         true,
         false,
         {{act::press, 30, 30, 30}, {act::move, 30, 21, 30}},
         "row:PRESSED row:PRESSING*2 row:RELEASED row:SHORT_CLICKED row:CLICKED",
         "row"},
        {"nothing to scroll, press lock: a click",
         false,
         true,
         {{act::press, 30, 30, 30}, {act::move, 30, 15, 30}, {act::move, 80, 0, 30}},
         "row:PRESSED row:PRESSING*3 row:RELEASED row:SHORT_CLICKED row:CLICKED",
         "row"},
        {"nothing to scroll, without press lock: the press moves on",
         false,
         false,
         {{act::press, 30, 30, 30}, {act::move, 30, 15, 30}, {act::move, 80, 0, 30}},
         "row:PRESSED row:PRESSING*2 row:PRESS_LOST list:PRESSED list:PRESSING "
         "list:RELEASED list:SHORT_CLICKED list:CLICKED",
         "list"},
    };
    for (const scroll_sequence_case_t &c : cases) {
        lv_obj_scroll_to_y(list, 0, LV_ANIM_OFF);
        flag_set(list, LV_OBJ_FLAG_SCROLLABLE, c.scrollable);
        flag_set(row, LV_OBJ_FLAG_PRESS_LOCK, c.press_lock);
        log.clear();
        play(c.drag);
        EXPECT_EQ(pressed(), c.pressed_before_release) << c.name;
        const step_t &last = c.drag.back();
        play({{act::release, last.x, last.y, 600}});
        EXPECT_EQ(log.text(), c.events) << c.name;
        EXPECT_EQ(pressed(), "") << c.name;
        EXPECT_EQ(lv_obj_get_scroll_y(list) > 0, c.scrollable && c.drag.size() > 2) << c.name;
    }
}

// The class toggles a checkable object on release only when the press did not become a scroll.
TEST_F(ScrollSequenceTest, AScrollDoesNotToggleACheckableObject) {
    lv_obj_add_flag(row, LV_OBJ_FLAG_CHECKABLE);
    play({{act::press, 30, 30, 30},
          {act::move, 30, 15, 30},
          {act::move, 30, 0, 30},
          {act::release, 30, 0, 600}});
    EXPECT_FALSE(lv_obj_has_state(row, LV_STATE_CHECKED));
    EXPECT_EQ(log.text().find("VALUE_CHANGED"), std::string::npos);
}

struct hit_case_t {
    const char *name;
    lv_coord_t x, y;
    const char *expected; // the object that gets PRESSED
};

// Hit testing: the top layer first, the last child first, hidden and non-clickable objects
// skipped, children only within their parent.
TEST_F(LvTest, HitTestOrder) {
    lv_obj_t *scr = lv_scr_act();
    lv_obj_clear_flag(scr, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_t *low = lv_test_box(scr, 0, 0, 100, 100);
    lv_obj_t *high = lv_test_box(scr, 50, 0, 100, 100); // over low where both lie
    lv_obj_t *hidden = lv_test_box(scr, 0, 0, 30, 30);  // over low, hidden
    lv_obj_add_flag(hidden, LV_OBJ_FLAG_HIDDEN);
    lv_obj_t *label_like = lv_test_box(high, 60, 60, 30, 30); // not clickable: its parent gets it
    lv_obj_clear_flag(label_like, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_t *overflow = lv_test_box(high, 80, 80, 60, 60); // reaches outside high
    lv_obj_t *popup = lv_test_box(lv_layer_top(), 140, 140, 40, 40);
    lv_obj_t *under_top = lv_test_box(scr, 140, 140, 40, 40);
    lv_obj_t *ext = lv_test_box(scr, 20, 150, 20, 20);
    lv_obj_set_ext_click_area(ext, 5);
    lv_obj_t *passive = lv_test_box(scr, 60, 150, 30, 30); // not clickable, over low2
    lv_obj_t *low2 = lv_test_box(scr, 60, 150, 30, 30);
    lv_obj_move_foreground(passive);
    lv_obj_clear_flag(passive, LV_OBJ_FLAG_CLICKABLE);
    const std::pair<lv_obj_t *, const char *> names[] = {{low, "low"},
                                                         {high, "high"},
                                                         {hidden, "hidden"},
                                                         {label_like, "label_like"},
                                                         {overflow, "overflow"},
                                                         {popup, "popup"},
                                                         {under_top, "under_top"},
                                                         {ext, "ext"},
                                                         {passive, "passive"},
                                                         {low2, "low2"}};
    for (const auto &n : names) log.watch(n.first, n.second);

    const hit_case_t cases[] = {
        {"only the lower object", 10, 50, "low"},
        {"the later sibling over the earlier", 60, 50, "high"},
        {"hidden objects are skipped", 10, 10, "low"},
        {"a non-clickable child passes the press to its parent", 115, 65, "high"},
        {"a child inside its parent", 135, 85, "overflow"},
        {"a child outside its parent is not hit", 135, 120, ""},
        {"the top layer before the screen", 150, 150, "popup"},
        {"the extended click area", 17, 147, "ext"},
        {"a non-clickable object passes the press to what lies beneath", 70, 160, "low2"},
    };
    for (const hit_case_t &c : cases) {
        log.clear();
        lv_headless_press(c.x, c.y);
        lv_headless_run(30);
        lv_headless_release();
        lv_headless_run(30);
        std::string pressed;
        for (const std::string &e : log.entries_) {
            if (e.size() > 8 && e.compare(e.size() - 8, 8, ":PRESSED") == 0)
                pressed = e.substr(0, e.size() - 8);
        }
        EXPECT_EQ(pressed, c.expected) << c.name;
    }
}

} // namespace
