#include "ui/nav_screen.h"

#include "host/host_hooks.h"
#include "link/link_hooks.h"
#include "link/link_meters.h"
#include "link/session_fake_console.h"
#include "proto/proto_handlers.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_screen.h"

#include "nav_test_env.h"

#include <string>
#include <utility>

namespace {

using switch_t = std::pair<int, int>; // kind, row

class NavScreen : public NavTest {
protected:
    void run(const std::vector<switch_t> &switches) {
        for (auto [kind, row] : switches) nav_screen_switch(kind, row);
    }
};

int dialog_closes[2];
int entry_dismissals;
int entry_done_calls;

void entry_done_cb(const char *, void *) {
    ++entry_done_calls;
}

// A page with one subscribed button whose click switches to the channel page of channel 1; the
// subscriber counts what reaches it.
int old_page_notified;
void clicking_page_builder(lv_obj_t *parent, int) {
    ui_button_t b;
    ui_button_create(&b, parent, 100, 200, 300, 100, "GO", 4);
    lv_obj_add_event_cb(
        b.btn, [](lv_event_t *) { nav_screen_switch(NAV_SCREEN_CHANNEL, 1); }, LV_EVENT_CLICKED,
        nullptr);
    // The same click seen again after the switch would touch the deleted page.
    lv_obj_add_event_cb(
        b.btn, [](lv_event_t *e) { lv_obj_set_y(lv_event_get_target(e), 0); }, LV_EVENT_CLICKED,
        nullptr);
    ui_obj_param_subscribe(
        b.btn, 76, [](uint16_t, uint16_t, void *) { ++old_page_notified; }, nullptr);
}

} // namespace

TEST_F(NavScreen, SwitchTableGivesTheBuilderAndTheStateOfEachKindAndRow) {
    const struct {
        const char *what;
        std::vector<switch_t> before;
        switch_t call;
        nav_build_t build; // keep-state fields 0
        int kind, row, tab_row;
    } cases[] = {
        {"mixer, first layer", {}, {0, 0}, {0, 0, true}, 0, 0, 0},
        {"kind 0 takes its layer's kind", {}, {0, 3}, {1, 3, true}, 1, 3, 3},
        {"the FADER layer", {}, {0, 5}, {3, 5, true}, 3, 5, 5},
        {"the MEDIA layer", {}, {0, 6}, {4, 6, true}, 4, 6, 6},
        {"the SYSTEM layer", {}, {0, 7}, {5, 7, true}, 5, 7, 7},
        {"a tab kind keeps the tab row", {{0, 5}}, {3, -1}, {3, 5, true}, 3, 5, 5},
        {"the tab row outlives a detail page", {{0, 3}, {6, 5}}, {1, -1}, {1, 3, true}, 1, 3, 3},
        {"channel page without header", {}, {6, 5}, {6, 5, false}, 6, 5, 0},
        {"a detail kind keeps its row", {{6, 5}}, {6, -1}, {6, 5, false}, 6, 5, 0},
        {"a detail kind takes the row on screen", {{0, 4}}, {8, -1}, {8, 4, false}, 8, 4, 4},
        {"processing with its mode", {}, {7, 0x0203}, {7, 0x0203, false}, 7, 0x0203, 0},
        {"bus page of main R", {}, {8, 257}, {8, 257, false}, 8, 257, 0},
        {"FX page", {}, {11, 1}, {11, 1, false}, 11, 1, 0},
        {"DCA group page", {}, {12, 3}, {12, 3, false}, 12, 3, 0},
        {"kind 9 is the mixer's first layer", {}, {9, 2}, {0, 0, true}, 9, 2, 2},
        {"kind 10 as well", {}, {10, 1}, {0, 0, true}, 10, 1, 1},
        {"a kind past the table", {}, {13, 1}, {0, 0, true}, 13, 1, 1},
        {"a negative kind", {{0, 4}}, {-1, -1}, {0, 0, true}, -1, 4, 4},
        {"a layer row past the table gives the first layer", {}, {0, 9}, {0, 0, true}, 0, 0, 0},
        {"kind 1 past the table as well", {}, {1, 8}, {1, 0, true}, 1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nav_reset();
        nav_record_builders_register();
        run(c.before);
        nav_builds.clear();
        nav_screen_switch(c.call.first, c.call.second);
        ASSERT_EQ(nav_builds.size(), 1u);
        EXPECT_EQ(nav_builds[0], c.build);
        EXPECT_EQ(nav_screen_kind_get(), c.kind);
        EXPECT_EQ(nav_row_get(), c.row);
        EXPECT_EQ(nav_tab_row, c.tab_row);
    }
}

TEST_F(NavScreen, TheHeaderShowsTheSelectedTabNotTheRowAsked) {
    nav_tab = 1;
    nav_screen_switch(0, 3);
    EXPECT_EQ(nav_screen_kind_get(), NAV_SCREEN_AUX);
    EXPECT_EQ(nav_tab, 1);
    const lv_area_t tab1 = ui_test_coords(nav_test_tab("CH9-16"));
    lv_headless_refresh();
    EXPECT_EQ(ui_test_px(tab1.x1 + 10, tab1.y2 - 6), UI_COLOR_TAB_SELECTED);
}

TEST_F(NavScreen, SwitchClosesTheEntryOnAKindChangeAndTheDialogsOnAnyChange) {
    nav_hooks.phantom_dialog_close = [] { ++dialog_closes[0]; };
    nav_hooks.reset_dialog_close = [] { ++dialog_closes[1]; };
    const struct {
        const char *what;
        switch_t before, call;
        bool entry_closed, dialogs_closed;
    } cases[] = {
        {"kind changes", {0, 0}, {6, 5}, true, true},
        {"row changes", {6, 4}, {6, 5}, false, true},
        {"same page again", {6, 5}, {6, -1}, false, false},
        {"same tab page again", {0, 1}, {0, -1}, false, false},
        {"tab kind from a layer kind", {0, 0}, {0, 3}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nav_screen_switch(c.before.first, c.before.second);
        host_text_entry_set_dismiss_hook([] { ++entry_dismissals; });
        host_text_entry_open(400, 300, 800, 60, "abc", 0, 0, entry_done_cb, nullptr);
        ASSERT_TRUE(host_text_entry_is_open());
        dialog_closes[0] = dialog_closes[1] = entry_dismissals = entry_done_calls = 0;
        nav_screen_switch(c.call.first, c.call.second);
        EXPECT_EQ(host_text_entry_is_open(), !c.entry_closed);
        EXPECT_EQ(entry_dismissals, c.entry_closed ? 1 : 0);
        EXPECT_EQ(entry_done_calls, 0);
        EXPECT_EQ(dialog_closes[0], c.dialogs_closed ? 1 : 0);
        EXPECT_EQ(dialog_closes[1], c.dialogs_closed ? 1 : 0);
        host_text_entry_cancel();
    }
}

TEST_F(NavScreen, SwitchDropsWhatTheOldPageRegistered) {
    nav_screen_switch(6, 3);
    int calls = 0;
    param_subscribe(
        76, [](uint16_t, uint16_t, void *n) { ++*static_cast<int *>(n); }, &calls);
    param_mirror_add(76, 138);
    proto_handler_register(0x46, [](uint8_t, const uint8_t *, int) {});
    param_poll_channel_meters(3);
    ASSERT_GT(param_poll_id_count, 0);

    nav_screen_switch(6, 4);
    EXPECT_EQ(param_mirror_count, 0);
    EXPECT_EQ(proto_handler_count, 0);
    EXPECT_EQ(param_poll_id_count, 0);
    param_set_local(76, 1000);
    EXPECT_EQ(calls, 0);
}

TEST_F(NavScreen, NewRootReplacesTheOldOneOverTheWholeScreen) {
    nav_screen_switch(0, 0);
    // The new root may take the old one's memory, so its deletion is seen through its event.
    static bool first_deleted;
    first_deleted = false;
    lv_obj_add_event_cb(
        nav_root, [](lv_event_t *) { first_deleted = true; }, LV_EVENT_DELETE, nullptr);
    lv_headless_resize(900, 1350);
    host_hooks.canvas_resized();
    EXPECT_TRUE(first_deleted);
    ASSERT_TRUE(lv_obj_is_valid(nav_root));
    EXPECT_EQ(lv_obj_get_parent(nav_root), lv_scr_act());
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 1u);
    EXPECT_EQ(ui_test_rect(nav_root), (ui_test_rect_t{0, 0, 900, 1350}));
    EXPECT_EQ(ui_test_bg(nav_root), UI_COLOR_VALUE_BG);
    EXPECT_FALSE(lv_obj_has_flag(nav_root, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_FALSE(lv_obj_has_flag(nav_root, LV_OBJ_FLAG_SCROLLABLE));
    EXPECT_EQ(last_build(), (nav_build_t{0, 0, true}));
}

TEST_F(NavScreen, NewPageIsDrawnOnTheNextTimerPassInOneFullRedraw) {
    nav_screen_switch(0, 0);
    lv_headless_refresh();
    lv_headless_take_flushes();
    nav_screen_switch(6, 2);
    // No time passes: the refresh runs because the switch made it due.
    lv_timer_handler();
    long pixels = 0;
    for (const lv_area_t &a : lv_headless_take_flushes()) pixels += lv_area_get_size(&a);
    EXPECT_EQ(pixels, 1600L * 1000L);
}

// Under the sanitizer build this catches any use of the deleted page or of the pressed object.
TEST_F(NavScreen, SwitchFromTheOldPagesClickCallback) {
    nav_page_register(0, clicking_page_builder);
    nav_screen_switch(0, 0);
    old_page_notified = 0;
    ui_test_tap(250, 250);
    EXPECT_EQ(nav_screen_kind_get(), NAV_SCREEN_CHANNEL);
    EXPECT_EQ(last_build(), (nav_build_t{6, 1, false}));
    EXPECT_EQ(lv_headless_find_text(nullptr, "GO"), nullptr);
    param_set_local(76, 900);
    EXPECT_EQ(old_page_notified, 0);
    // The input device holds nothing of the old page.
    ui_test_tap(250, 250);
    lv_headless_refresh();
    EXPECT_EQ(nav_builds.size(), 1u);
}

TEST_F(NavScreen, KeepStateFlagsHoldForOneBuild) {
    bus_selected = 3;
    fx_current = 1;
    chan_current = 7;
    const struct {
        const char *what;
        void (*act)(void);
        nav_build_t build;
        int chan_keep_after;
    } cases[] = {
        {"bus page reopen", nav_bus_page_reopen, {8, 3, false, 1, 0, 0, 0}, 0},
        {"page refresh of the bus page", [] { ui_screen_refresh(); }, {8, 3, false, 1, 0, 0, 0}, 0},
        {"bus view",
         [] { nav_test_click(nav_bus_view_clicked_cb, 1); },
         {8, 3, false, 1, 0, 0, 0},
         0},
        {"FX view",
         [] { nav_test_click(nav_fx_view_clicked_cb, 1); },
         {11, 1, false, 0, 1, 0, 0},
         0},
        {"DCA step",
         [] { nav_test_click(nav_dca_step_clicked_cb, 2); },
         {12, 2, false, 0, 0, 1, 0},
         0},
        // The channel page clears its own flag when it builds.
        {"channel view",
         [] { nav_test_click(nav_channel_view_clicked_cb, 1); },
         {6, 7, false, 0, 0, 0, 1},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nav_screen_switch(NAV_SCREEN_BUS, 3);
        chan_keep_state = 0;
        nav_builds.clear();
        c.act();
        ASSERT_EQ(nav_builds.size(), 1u);
        EXPECT_EQ(nav_builds[0], c.build);
        EXPECT_EQ(bus_keep_state, 0);
        EXPECT_EQ(fx_keep_state, 0);
        EXPECT_EQ(group_dca_keep_state, 0);
        EXPECT_EQ(chan_keep_state, c.chan_keep_after);
        // The next build of the same page keeps nothing.
        nav_screen_switch(c.build.kind, -1);
        EXPECT_EQ(last_build().bus_keep + last_build().fx_keep + last_build().dca_keep, 0);
    }
    EXPECT_EQ(bus_page_mode, 1);
    EXPECT_EQ(fx_page_mode, 1);
    EXPECT_EQ(chan_view, 1);
    EXPECT_EQ(group_dca_current, 2);
}

TEST_F(NavScreen, PageIsRebuiltByTheHostTheLinkAndTheLanguage) {
    const struct {
        const char *what;
        void (*trigger)(void);
    } cases[] = {
        {"canvas resized", [] { host_hooks.canvas_resized(); }},
        {"read-back finished", [] { link_hooks.page_rebuild(); }},
        {"names changed", [] { link_hooks.names_changed(); }},
        {"language changed", [] { ui_screen_hooks.rebuild(); }},
        {"rebuild timer", [] { nav_screen_rebuild_cb(nullptr); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nav_screen_switch(0, 4);
        nav_builds.clear();
        c.trigger();
        ASSERT_EQ(nav_builds.size(), 1u);
        EXPECT_EQ(nav_builds[0], (nav_build_t{2, 4, true}));
        EXPECT_EQ(nav_screen_kind_get(), NAV_SCREEN_DCA);
    }
}

TEST_F(NavScreen, ReadFinishedRebuildsThePageOnScreen) {
    receive_state_reset();
    nav_ui_hooks_fill();
    host_clock_fake_set(100000);
    nav_screen_switch(0, 1);
    nav_builds.clear();
    fake_console console;
    testing::internal::CaptureStdout();
    for (int pass = 0; pass < 2000 && !link_read_done; pass++) {
        EXPECT_TRUE(nav_builds.empty()) << "rebuilt before the read-back finished";
        link_session_tick();
        console.serve();
        host_clock_fake_advance(5);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    host_clock_real();
    ASSERT_EQ(link_read_done, 1);
    EXPECT_NE(out.find("read finished!\n"), std::string::npos);
    ASSERT_EQ(nav_builds.size(), 1u);
    EXPECT_EQ(nav_builds[0], (nav_build_t{0, 1, true}));
    receive_state_reset();
}

namespace {

bool watched_differs;
int watched_rebuilds;
nav_rebuild_watch_t watch;

} // namespace

TEST_F(NavScreen, RebuildLaterRebuildsOnceWhileTheScreenAndTheDifferenceRemain) {
    const struct {
        const char *what;
        bool own_rebuild;
        void (*meanwhile)(void);
        int builds; // of kind 8 after the timer
    } cases[] = {
        {"rebuilds once", false, [] {}, 1},
        {"asked twice, rebuilds once", false, [] { nav_rebuild_later(&watch); }, 1},
        {"the state came back", false, [] { watched_differs = false; }, 0},
        {"another screen kind", false, [] { nav_screen_switch(11, 0); }, 0},
        {"the same kind rebuilt meanwhile", false, [] { nav_screen_switch(8, 4); }, 1},
        {"the watch's own rebuild", true, [] {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        nav_screen_switch(8, 2);
        watch = {[] { return watched_differs; },
                 c.own_rebuild ? +[] { ++watched_rebuilds; } : nullptr, nullptr, 0};
        watched_differs = true;
        watched_rebuilds = 0;
        nav_builds.clear();
        nav_rebuild_later(&watch);
        c.meanwhile();
        const size_t before = nav_builds.size();
        lv_headless_run(NAV_REBUILD_DELAY_MS - 1);
        EXPECT_EQ(nav_builds.size(), before) << "too early";
        lv_headless_run(50);
        int kind8 = 0;
        for (size_t i = before; i < nav_builds.size(); i++) kind8 += nav_builds[i].kind == 8;
        EXPECT_EQ(kind8, c.builds);
        EXPECT_EQ(watched_rebuilds, c.own_rebuild ? 1 : 0);
        EXPECT_EQ(watch.timer, nullptr);
    }
}

TEST_F(NavScreen, KindsWithoutAPageShowTheirRootAndHeader) {
    nav_reset();
    const struct {
        switch_t call;
        bool header;
    } cases[] = {{{0, 0}, true}, {{5, 7}, true}, {{13, 0}, true}, {{6, 2}, false}};
    for (const auto &c : cases) {
        nav_screen_switch(c.call.first, c.call.second);
        ASSERT_NE(nav_root, nullptr);
        EXPECT_EQ(lv_headless_find_text(nav_root, "CH1-8") != nullptr, c.header) << c.call.first;
    }
    EXPECT_EQ(nav_builds.size(), 0u);
}

TEST_F(NavScreen, SelectingAStripDropsTheEffectsReturn) {
    mixer_fx_selected = 1;
    nav_strip_select(9);
    EXPECT_EQ(nav_strip_selected_get(), 9);
    EXPECT_EQ(mixer_fx_selected, -1);
}
