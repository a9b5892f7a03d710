#include "ui/nav_strip_nav.h"

#include "proto/model_names.h"

#include "nav_test_env.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

int step_result, step_arg, back_clicks;

class NavStrip : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        step_arg = -9999;
        back_clicks = 0;
        nav_hooks.chan_step_to_valid = [](int target) {
            step_arg = target;
            return step_result;
        };
    }
    void TearDown() override {
        std::memset(model_names, 0, sizeof model_names);
        NavTest::TearDown();
    }
    // The navigators on the page of their kind, built by its builder.
    static void input_page(lv_obj_t *parent, int row) {
        nav_record_builder<NAV_SCREEN_CHANNEL>(parent, row);
        nav_input_selector_create(parent, row);
    }
    static void output_page(lv_obj_t *parent, int row) {
        nav_record_builder<NAV_SCREEN_BUS>(parent, row);
        nav_output_selector_create(parent);
    }
    void show_input(int channel) {
        nav_page_register(NAV_SCREEN_CHANNEL, input_page);
        nav_screen_switch(NAV_SCREEN_CHANNEL, channel);
        nav_builds.clear();
    }
    void show_output(int bus) {
        bus_selected = bus;
        nav_page_register(NAV_SCREEN_BUS, output_page);
        nav_screen_switch(NAV_SCREEN_BUS, bus);
        nav_builds.clear();
    }
    // A meter bank's header button: the object before its title label.
    static lv_obj_t *bank(const char *title) {
        lv_obj_t *label = lv_headless_find_text(nav_root, title);
        if (!label) return nullptr;
        return lv_obj_get_child(nav_root, int32_t(lv_obj_get_index(label)) - 1);
    }
    // The object holding the last label of exactly this text (the name button's, after the
    // title's).
    static lv_obj_t *last_holder(const char *text) {
        lv_obj_t *holder = nullptr;
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == text) holder = lv_obj_get_parent(n.obj);
        return holder;
    }
    static void tap_obj(lv_obj_t *obj) {
        const lv_area_t a = ui_test_coords(obj);
        ui_test_tap(lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2));
    }
    // Each bank's tap on the page that show builds opens its target (kind -1: nothing).
    struct bank_target_t {
        const char *title;
        int kind, row;
    };
    void expect_banks_open(const std::vector<bank_target_t> &banks,
                           const std::function<void()> &show) {
        for (const bank_target_t &b : banks) {
            show();
            tap_obj(bank(b.title));
            if (b.kind < 0) {
                EXPECT_TRUE(nav_builds.empty()) << b.title;
                continue;
            }
            ASSERT_FALSE(nav_builds.empty()) << b.title;
            EXPECT_EQ(last_build().kind, b.kind) << b.title;
            EXPECT_EQ(last_build().row, b.row) << b.title;
        }
    }
};

// A click's target: the page built (kind -1: none) and what was set for it.
struct click_case {
    const char *what;
    lv_event_cb_t cb;
    int v;
    int step;      // what chan_step_to_valid answers
    int proc_mode; // chan_proc_mode
    int kind, row;
    int bus_arrow, fx_dca_arrow;
    int strip; // nav_selected_strip after it; 99 unchanged
};

} // namespace

TEST_F(NavStrip, ClickCallbacksOpenTheirTargetsWithTheirFlags) {
    const click_case cases[] = {
        {"strip name of an aux bus", nav_strip_clicked_cb, 305, 0, -1, 8, 5, 0, 0, 99},
        {"strip name of an effects return", nav_strip_clicked_cb, 201, 0, -1, 11, 1, 0, 0, 99},
        {"strip name of main L", nav_strip_clicked_cb, 100, 0, -1, 8, 256, 0, 0, 99},
        {"strip name of main R", nav_strip_clicked_cb, 101, 0, -1, 8, 257, 0, 0, 99},
        {"strip name of a channel", nav_strip_clicked_cb, 7, 0, -1, 6, 7, 0, 0, 7},
        {"aux strip frame rebuilds the page", nav_aux_select_clicked_cb, 4, 0, -1, 1, 3, 0, 0, 99},
        {"bus name", nav_bus_page_clicked_cb, 2, 0, -1, 8, 2, 0, 0, 99},
        {"bus bank", nav_bus_clicked_cb_4, 256, 0, -1, 8, 256, 0, 0, 99},
        {"channel", nav_channel_clicked_cb_3, 9, 0, -1, 6, 9, 0, 0, 9},
        {"DCA bank", nav_dca_clicked_cb_2, 3, 0, -1, 12, 0, 0, 0, 99},
        {"FX", nav_fx_clicked_cb_2, 1, 0, -1, 11, 1, 0, 0, 99},
        {"FX from the bus page", nav_fx_clicked_cb_3, 1, 0, -1, 11, 1, 0, 0, 99},
        {"processing box", nav_processing_clicked_cb, 2, 0, -1, 7, 0x0205, 0, 0, 99},
        {"output arrow to a bus", nav_output_step_clicked_cb, 3, 0, -1, 8, 3, 1, 0, 99},
        {"output arrow to DCA 1", nav_output_step_clicked_cb, -1000, 0, -1, 12, 0, 0, 1, 99},
        {"output arrow to DCA 4", nav_output_step_clicked_cb, -1001, 0, -1, 12, 3, 0, 1, 99},
        {"output arrow to FX 2", nav_output_step_clicked_cb, -1, 0, -1, 11, 1, 0, 1, 99},
        {"output arrow to channel 1", nav_output_step_clicked_cb, -2, 0, -1, 6, 0, 0, 0, 0},
        {"output arrow to DIGI", nav_output_step_clicked_cb, -26, 0, -1, 6, 24, 0, 0, 24},
        {"channel arrow below channel 1", nav_channel_step_clicked_cb, -1, -1, -1, 8, 257, 0, 0,
         99},
        {"channel arrow past the last", nav_channel_step_clicked_cb, 25, -2, -1, 11, 0, 0, 1, 99},
        {"channel arrow to DIGI", nav_channel_step_clicked_cb, 16, 24, -1, 6, 24, 0, 0, 24},
        {"channel arrow off the slots", nav_channel_step_clicked_cb, 30, 26, -1, -1, 0, 0, 0, 99},
        {"processing arrow on the channel page", nav_processing_step_clicked_cb, -1, -1, -1, 8, 257,
         0, 0, 99},
        {"processing arrow keeps the mode", nav_processing_step_clicked_cb, 16, 24, 2, 7, 0x0218, 0,
         0, 24},
        {"processing arrow stays in the channels", nav_processing_step_clicked_cb, 25, -2, 2, -1, 0,
         0, 0, 99},
        {"processing arrow below channel 1", nav_processing_step_clicked_cb, -1, -1, 1, -1, 0, 0, 0,
         99},
        {"DCA arrow before DCA 1", nav_dca_step_clicked_cb, -1, 0, -1, 8, 7, 0, 0, 99},
        {"DCA arrow past DCA 4", nav_dca_step_clicked_cb, 4, 0, -1, 8, 256, 0, 0, 99},
        {"DCA arrow", nav_dca_step_clicked_cb, 1, 0, -1, 12, 1, 0, 0, 99},
        {"FX arrow before FX 1", nav_fx_step_clicked_cb, -1, 0, -1, 6, 24, 0, 0, 24},
        {"FX arrow past FX 2", nav_fx_step_clicked_cb, 2, 0, -1, 8, 0, 0, 0, 99},
        {"FX arrow", nav_fx_step_clicked_cb, 1, 0, -1, 11, 1, 0, 1, 99},
    };
    for (const click_case &c : cases) {
        SCOPED_TRACE(c.what);
        nav_screen_switch(1, 3);
        nav_builds.clear();
        step_result = c.step;
        chan_proc_mode = c.proc_mode;
        chan_current = 5;
        nav_selected_strip = 99;
        mixer_fx_selected = 1;
        bus_arrow_flag = fx_dca_arrow_flag = 0;
        nav_test_click(c.cb, c.v);
        if (c.kind < 0) {
            EXPECT_TRUE(nav_builds.empty());
        } else {
            ASSERT_EQ(nav_builds.size(), 1u);
            EXPECT_EQ(nav_builds[0].kind, c.kind);
            EXPECT_EQ(nav_builds[0].row, c.row);
        }
        EXPECT_EQ(bus_arrow_flag, c.bus_arrow);
        EXPECT_EQ(fx_dca_arrow_flag, c.fx_dca_arrow);
        EXPECT_EQ(nav_selected_strip, c.strip);
        EXPECT_EQ(mixer_fx_selected, c.strip == 99 ? 1 : -1);
    }
    EXPECT_EQ(nav_selected_aux, 4);
    EXPECT_EQ(group_dca_current, 1);
}

TEST_F(NavStrip, ArrowsWithoutTheStepRuleDoNothing) {
    nav_hooks.chan_step_to_valid = nullptr;
    nav_screen_switch(6, 3);
    nav_builds.clear();
    nav_test_click(nav_channel_step_clicked_cb, 4);
    chan_proc_mode = 0;
    nav_test_click(nav_processing_step_clicked_cb, 4);
    EXPECT_TRUE(nav_builds.empty());
}

TEST_F(NavStrip, InputNavigatorLaysOutItsBanksNameAndArrows) {
    nav_hooks.layer_back_clicked_cb = [](lv_event_t *) { ++back_clicks; };
    show_input(24);
    ASSERT_NE(lv_headless_find_text(nav_root, "INPUT"), nullptr);
    const struct {
        const char *title;
        ui_test_rect_t at;
        bool underlined;
    } banks[] = {
        {"CH1-8", {188, 4, 174, 60}, false},   {"CH9-16", {364, 4, 174, 60}, false},
        {"DIGI-FX", {540, 4, 174, 60}, true},  {"AUX1-8", {1066, 4, 175, 60}, false},
        {"DCA1-4", {1243, 4, 175, 60}, false}, {"MAIN", {1420, 4, 176, 60}, false},
    };
    for (const auto &b : banks) {
        lv_obj_t *header = bank(b.title);
        ASSERT_NE(header, nullptr) << b.title;
        EXPECT_EQ(ui_test_rect(header), b.at) << b.title;
        EXPECT_EQ(ui_test_bg(header) == UI_COLOR_TAB_SELECTED, b.underlined) << b.title;
    }
    lv_obj_t *name = last_holder("DIGI");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ui_test_rect(name), (ui_test_rect_t{716, 4, 348, 60}));

    // The triangles: the left one ends at x 748, the right one starts at 1032, 12 px at most.
    lv_headless_refresh();
    const lv_coord_t mid = 26 + 7;
    EXPECT_EQ(ui_test_px(747, mid), 0xFFFF);
    EXPECT_EQ(ui_test_px(736, mid), 0xFFFF);
    EXPECT_NE(ui_test_px(735, mid), 0xFFFF);
    EXPECT_NE(ui_test_px(748, mid), 0xFFFF);
    EXPECT_EQ(ui_test_px(1032, mid), 0xFFFF);
    EXPECT_EQ(ui_test_px(1043, mid), 0xFFFF);
    EXPECT_NE(ui_test_px(1044, mid), 0xFFFF);
    EXPECT_NE(ui_test_px(740, 26 + 15), 0xFFFF) << "the tip rows are one pixel wide";
    EXPECT_EQ(ui_test_px(747, 26 + 15), 0xFFFF);

    const struct {
        lv_point_t at;
        int step_arg;
    } arrows[] = {{{741, 34}, 23}, {{1039, 34}, 25}};
    for (const auto &a : arrows) {
        step_result = 26; // a target off the slots: nothing opens
        ui_test_tap(a.at.x, a.at.y);
        EXPECT_EQ(step_arg, a.step_arg);
    }
    EXPECT_TRUE(nav_builds.empty());
    ui_test_tap(34, 34);
    EXPECT_EQ(back_clicks, 1);
}

TEST_F(NavStrip, InputNavigatorBanksOpenTheirStrips) {
    const struct {
        const char *title;
        int step_arg; // -9999: not asked
        int kind, row;
    } cases[] = {
        {"CH9-16", 8, 6, 8},      {"DIGI-FX", 24, 6, 24},  {"AUX1-8", -9999, 8, 0},
        {"DCA1-4", -9999, 12, 0}, {"MAIN", -9999, 8, 256},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        show_input(3);
        step_arg = -9999;
        step_result = c.step_arg;
        tap_obj(bank(c.title));
        EXPECT_EQ(step_arg, c.step_arg);
        EXPECT_EQ(last_build().kind, c.kind);
        EXPECT_EQ(last_build().row, c.row);
    }
}

TEST_F(NavStrip, InputTitleIsCutOnACharacterBoundary) {
    // 14 letters, then a two-byte character across the 15-byte limit.
    const char name[] = "ABCDEFGHIJKLMN\xC3\x89XYZ";
    model_name_store(&model_names[model_channel_name_slot(0)],
                     reinterpret_cast<const uint8_t *>(name), int(std::strlen(name)));
    show_input(0);
    EXPECT_NE(lv_headless_find_text(nav_root, "ABCDEFGHIJKLMN"), nullptr);
    EXPECT_EQ(lv_headless_find_text(nav_root, "ABCDEFGHIJKLMN\xC3"), nullptr);
}

TEST_F(NavStrip, OutputNavigatorUnderlinesItsBusAndStepsByTheBusRule) {
    nav_hooks.bus_step = [](int bus, int direction) { return direction > 0 ? -1000 : bus - 1; };
    const struct {
        int bus;
        const char *name;
        const char *underlined;
        int prev_kind, prev_row;
    } cases[] = {
        {7, "AUX8", "AUX1-8", 8, 6},
        {257, "RIGHT", "MAIN", 8, 256},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        show_output(c.bus);
        EXPECT_NE(lv_headless_find_text(nav_root, "OUTPUT"), nullptr);
        EXPECT_NE(lv_headless_find_text(nav_root, c.name), nullptr);
        for (const char *title : {"CH1-8", "AUX1-8", "MAIN"})
            EXPECT_EQ(ui_test_bg(bank(title)) == UI_COLOR_TAB_SELECTED,
                      std::strcmp(title, c.underlined) == 0)
                << title;
        bus_arrow_flag = 0;
        ui_test_tap(741, 34);
        EXPECT_EQ(last_build().kind, c.prev_kind);
        EXPECT_EQ(last_build().row, c.prev_row);
        EXPECT_EQ(bus_arrow_flag, 1);

        show_output(c.bus);
        ui_test_tap(1039, 34);
        EXPECT_EQ(last_build().kind, NAV_SCREEN_DCA_GROUP);
        EXPECT_EQ(fx_dca_arrow_flag, 1);
        fx_dca_arrow_flag = 0;

        show_output(c.bus);
        tap_obj(bank("CH9-16"));
        EXPECT_EQ(last_build().kind, NAV_SCREEN_CHANNEL);
        EXPECT_EQ(last_build().row, 8);
        EXPECT_EQ(nav_selected_strip, 8);
    }
}

TEST_F(NavStrip, DcaNavigatorUnderlinesItsBankAndStepsThroughTheDcas) {
    nav_hooks.dca_back_clicked_cb = [](lv_event_t *) { ++back_clicks; };
    const auto dca_page = [](lv_obj_t *parent, int row) {
        nav_record_builder<NAV_SCREEN_DCA_GROUP>(parent, row);
        nav_dca_selector_create(parent, row, row == 0 ? "DCA1" : "Drums");
    };
    nav_page_register(NAV_SCREEN_DCA_GROUP, dca_page);
    const auto show_dca = [](int dca) {
        nav_screen_switch(NAV_SCREEN_DCA_GROUP, dca);
        nav_builds.clear();
    };
    show_dca(1);
    EXPECT_NE(lv_headless_find_text(nav_root, "DCA"), nullptr);
    for (const char *title : {"CH1-8", "AUX1-8", "DCA1-4", "MAIN"})
        EXPECT_EQ(ui_test_bg(bank(title)) == UI_COLOR_TAB_SELECTED,
                  std::strcmp(title, "DCA1-4") == 0)
            << title;
    EXPECT_EQ(ui_test_rect(last_holder("Drums")), (ui_test_rect_t{716, 4, 348, 60}));

    // Arrows: the neighbours, and past the ends the last aux bus and main L.
    const struct {
        int dca;
        lv_point_t at;
        int kind, row;
    } steps[] = {
        {1, {741, 34}, NAV_SCREEN_DCA_GROUP, 0},
        {1, {1039, 34}, NAV_SCREEN_DCA_GROUP, 2},
        {0, {741, 34}, NAV_SCREEN_BUS, 7},
        {3, {1039, 34}, NAV_SCREEN_BUS, 256},
    };
    for (const auto &s : steps) {
        show_dca(s.dca);
        ui_test_tap(s.at.x, s.at.y);
        ASSERT_FALSE(nav_builds.empty());
        EXPECT_EQ(last_build().kind, s.kind) << s.dca;
        EXPECT_EQ(last_build().row, s.row) << s.dca;
    }
    // Banks open the channels and the buses; the DCA bank opens nothing.
    expect_banks_open({{"CH9-16", NAV_SCREEN_CHANNEL, 8},
                       {"AUX1-8", NAV_SCREEN_BUS, 0},
                       {"MAIN", NAV_SCREEN_BUS, 256},
                       {"DCA1-4", -1, 0}},
                      [&] { show_dca(0); });
    show_dca(0);
    ui_test_tap(34, 34);
    EXPECT_EQ(back_clicks, 1);
}

TEST_F(NavStrip, FxNavigatorUnderlinesTheReturnsLayerAndStepsThroughTheProcessors) {
    nav_hooks.fx_back_clicked_cb = [](lv_event_t *) { ++back_clicks; };
    const auto fx_page = [](lv_obj_t *parent, int row) {
        nav_record_builder<NAV_SCREEN_FX>(parent, row);
        nav_fx_selector_create(parent, row);
    };
    nav_page_register(NAV_SCREEN_FX, fx_page);
    const auto show_fx = [](int fx) {
        nav_screen_switch(NAV_SCREEN_FX, fx);
        nav_builds.clear();
        fx_dca_arrow_flag = 0;
    };
    const char *reverb = "Reverb";
    model_name_store(&model_names[26], reinterpret_cast<const uint8_t *>(reverb), 6);
    show_fx(0);
    EXPECT_NE(lv_headless_find_text(nav_root, "EFFECT"), nullptr);
    EXPECT_EQ(ui_test_rect(last_holder("Reverb")), (ui_test_rect_t{716, 4, 348, 60}));
    // Only the layer that holds the return is underlined.
    for (const char *title : {"CH1-8", "CH9-16", "DIGI-FX", "AUX1-8", "DCA1-4", "MAIN"})
        EXPECT_EQ(ui_test_bg(bank(title)) == UI_COLOR_TAB_SELECTED,
                  std::strcmp(title, "DIGI-FX") == 0)
            << title;

    // Arrows: the other processor with the arrow flag; before the first the DIGI input, past
    // the last AUX 1.
    const struct {
        int fx;
        lv_point_t at;
        int kind, row, arrow_flag;
    } steps[] = {
        {0, {1039, 34}, NAV_SCREEN_FX, 1, 1},
        {1, {741, 34}, NAV_SCREEN_FX, 0, 1},
        {0, {741, 34}, NAV_SCREEN_CHANNEL, 24, 0},
        {1, {1039, 34}, NAV_SCREEN_BUS, 0, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(testing::Message() << s.fx << " " << s.at.x);
        show_fx(s.fx);
        ui_test_tap(s.at.x, s.at.y);
        ASSERT_FALSE(nav_builds.empty());
        EXPECT_EQ(last_build().kind, s.kind);
        EXPECT_EQ(last_build().row, s.row);
        EXPECT_EQ(fx_dca_arrow_flag, s.arrow_flag);
    }
    // Banks open the first channel of their layer and the buses; the DCA bank opens nothing.
    expect_banks_open({{"CH9-16", NAV_SCREEN_CHANNEL, 8},
                       {"DIGI-FX", NAV_SCREEN_CHANNEL, 24},
                       {"AUX1-8", NAV_SCREEN_BUS, 0},
                       {"MAIN", NAV_SCREEN_BUS, 256},
                       {"DCA1-4", -1, 0}},
                      [&] { show_fx(1); });
    show_fx(1);
    ui_test_tap(34, 34);
    EXPECT_EQ(back_clicks, 1);
}
