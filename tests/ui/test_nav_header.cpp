#include "ui/nav_header.h"

#include "host/archive_bytes.h"
#include "host/host_archive.h"
#include "ui/link_status_icon.h"
#include "ui/ui_font.h"
#include "ui/ui_theme.h"

#include "nav_test_env.h"

#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::array<const char *, 8> kTabs = {"CH1-8",  "CH9-16", "DIGI-FX", "AUX1-8",
                                               "DCA1-4", "FADER",  "MEDIA",   "SYSTEM"};

class NavHeader : public NavTest {
protected:
    void TearDown() override {
        // The embedded archive again for whatever runs next in this process.
        size_t size = 0;
        const uint8_t *bytes = host_archive_embedded(&size);
        host_archive_load(bytes, size);
        NavTest::TearDown();
    }
    // The embedded archive without the logo; the bytes stay with the fixture.
    void load_archive_without_logo(void) {
        archive_entries entries;
        for (int i = 0; i < host_archive_count; i++) {
            const host_archive_entry_t &e = host_archive[i];
            std::string name(e.name, e.name_len);
            if (name == "res/logo.png") continue;
            entries.push_back({name, std::string(reinterpret_cast<const char *>(e.data), e.size)});
        }
        without_logo = archive_bytes(uint32_t(entries.size()), entries);
        ASSERT_EQ(host_archive_load(archive_u8(without_logo), without_logo.size()),
                  host_archive_count);
    }
    // The icon registered last.
    static lv_obj_t *registered_icon(void) {
        lv_obj_t *last = nullptr;
        for (lv_obj_t *img : link_status_icons.images)
            if (img) last = img;
        return last;
    }
    std::string without_logo;
};

ui_test_rect_t rect(int x, int y, int w, int h) {
    return {lv_coord_t(x), lv_coord_t(y), lv_coord_t(w), lv_coord_t(h)};
}

// The child of parent that covers exactly r, null when none does.
lv_obj_t *child_at(lv_obj_t *parent, const ui_test_rect_t &r) {
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(parent); i++) {
        lv_obj_t *child = lv_obj_get_child(parent, static_cast<int32_t>(i));
        if (ui_test_rect(child) == r) return child;
    }
    return nullptr;
}

bool icon_shows(lv_obj_t *img, bool on) {
    const char *src = static_cast<const char *>(lv_img_get_src(img));
    const uint32_t rgb = on ? 0x52FF7B : 0xFF0000;
    return src && std::strcmp(src, on ? LINK_STATUS_ICON_ON : LINK_STATUS_ICON_OFF) == 0 &&
           lv_obj_get_style_img_recolor(img, LV_PART_MAIN).full == ui_color_theme(rgb).full &&
           lv_obj_get_style_img_recolor_opa(img, LV_PART_MAIN) == LV_OPA_COVER;
}

} // namespace

TEST_F(NavHeader, TabsOfTheLayerTableSplitTheWidthLeftBesideTheLogo) {
    const struct {
        lv_coord_t w, h;
        bool logo;
        lv_coord_t tab_w;
        std::array<lv_coord_t, 8> x;
    } cases[] = {
        {1600, 1000, true, 165, {4, 173, 342, 511, 680, 849, 1018, 1187}},
        {1600, 1000, false, 183, {4, 191, 378, 565, 752, 939, 1126, 1313}},
        {900, 1350, true, 77, {4, 85, 166, 247, 328, 409, 490, 571}},
        {900, 1350, false, 95, {4, 103, 202, 301, 400, 499, 598, 697}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + (c.logo ? " with logo" : " without logo"));
        if (!c.logo) load_archive_without_logo();
        lv_headless_resize(c.w, c.h);
        nav_screen_switch(0, 0);
        for (size_t i = 0; i < kTabs.size(); i++) {
            lv_obj_t *tab = nav_test_tab(kTabs[i]);
            ASSERT_NE(tab, nullptr) << kTabs[i];
            EXPECT_EQ(ui_test_rect(tab), (ui_test_rect_t{c.x[i], 4, c.tab_w, 48})) << kTabs[i];
        }
        // Logo, status block, full-screen button and connection icon from the right edge.
        const int block = c.w - 100;
        lv_obj_t *logo = lv_headless_find_class(nav_root, &lv_img_class, 0);
        ASSERT_NE(logo, nullptr);
        const char *first_src = static_cast<const char *>(lv_img_get_src(logo));
        EXPECT_EQ(std::strcmp(first_src, "A:res/logo.png") == 0, c.logo);
        if (c.logo) {
            EXPECT_EQ(ui_test_rect(logo), rect(block - 144, 10, 140, 36));
        }
        lv_obj_t *full = lv_headless_find_class(nav_root, &lv_img_class, c.logo ? 1 : 0);
        EXPECT_EQ(ui_test_rect(full), rect(block + 8, 8, 40, 40));
        EXPECT_TRUE(lv_obj_has_flag(full, LV_OBJ_FLAG_CLICKABLE));
        EXPECT_EQ(ui_test_rect(registered_icon()), rect(c.w - 44, 14, 28, 28));
        // The block's colour is also the page's, so only the tree shows it is there, under the
        // button and the icon.
        lv_obj_t *status = child_at(nav_root, rect(block, 4, 96, 48));
        ASSERT_NE(status, nullptr) << lv_headless_dump(nav_root);
        EXPECT_EQ(ui_test_bg(status), ui_rgb565(ui_theme_color(0x102031)));
        EXPECT_EQ(lv_obj_get_style_bg_opa(status, LV_PART_MAIN), LV_OPA_COVER);
        EXPECT_EQ(lv_obj_get_style_radius(status, LV_PART_MAIN), 4);
        EXPECT_LT(lv_obj_get_index(status), lv_obj_get_index(full));
        EXPECT_LT(lv_obj_get_index(status), lv_obj_get_index(registered_icon()));
        size_t size = 0;
        const uint8_t *bytes = host_archive_embedded(&size);
        host_archive_load(bytes, size);
    }
}

TEST_F(NavHeader, TabNamesFitTheirTabsAndStepDownOnlyWhereTheyMust) {
    const struct {
        lv_coord_t w, h;
        bool full_size; // every name at the tab font
    } cases[] = {{1600, 1000, true}, {1280, 800, true}, {900, 1350, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w));
        lv_headless_resize(c.w, c.h);
        nav_screen_switch(0, 0);
        lv_obj_update_layout(nav_root);
        bool all_full = true;
        for (const char *name : kTabs) {
            lv_obj_t *label = lv_headless_find_text(nav_root, name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_LE(lv_obj_get_width(label), lv_obj_get_width(lv_obj_get_parent(label)) - 8)
                << name;
            all_full &= lv_obj_get_style_text_font(label, LV_PART_MAIN) == font_get(4);
        }
        EXPECT_EQ(all_full, c.full_size);
    }
}

TEST_F(NavHeader, TappingEachTabOpensItsLayerAndDrawsItSelected) {
    const struct {
        int kind;
        int strip; // nav_selected_strip after the tap
        bool fx_dropped;
    } cases[] = {
        {0, 0, true},   {0, 8, true},   {0, 24, true},  {1, 24, false},
        {2, 24, false}, {3, 24, false}, {4, 24, false}, {5, 24, false},
    };
    nav_selected_strip = 5;
    nav_screen_switch(0, 0);
    for (size_t i = 0; i < kTabs.size(); i++) {
        SCOPED_TRACE(kTabs[i]);
        mixer_fx_selected = 1;
        const lv_area_t a = ui_test_coords(nav_test_tab(kTabs[i]));
        ui_test_tap(static_cast<lv_coord_t>((a.x1 + a.x2) / 2), 30);
        EXPECT_EQ(last_build(), (nav_build_t{cases[i].kind, int(i), true}));
        EXPECT_EQ(nav_screen_kind_get(), cases[i].kind);
        EXPECT_EQ(nav_row_get(), int(i));
        EXPECT_EQ(nav_tab_get(), int(i));
        EXPECT_EQ(nav_selected_strip, cases[i].strip);
        EXPECT_EQ(mixer_fx_selected, cases[i].fx_dropped ? -1 : 1);
        lv_headless_refresh();
        for (size_t t = 0; t < kTabs.size(); t++) {
            const lv_area_t tab = ui_test_coords(nav_test_tab(kTabs[t]));
            const bool selected = t == i;
            EXPECT_EQ(ui_test_px(tab.x1 + 10, tab.y2 - 6),
                      selected ? UI_COLOR_TAB_SELECTED : UI_COLOR_BUTTON_BG)
                << kTabs[t];
            // The accent bar along the selected tab's top.
            EXPECT_EQ(ui_test_px(tab.x1 + 20, tab.y1 + 1) == UI_COLOR_ACCENT, selected) << kTabs[t];
        }
    }
}

TEST_F(NavHeader, TabIndexesPastTheLayersAreIgnored) {
    nav_screen_switch(0, 2);
    nav_tab = 2;
    nav_builds.clear();
    for (int index : {8, 9, -1}) nav_tab_select(index);
    EXPECT_TRUE(nav_builds.empty());
    EXPECT_EQ(nav_tab, 2);
}

TEST_F(NavHeader, TabOpenSelectsTheTabButNoStrip) {
    nav_selected_strip = 5;
    nav_tab_open(1);
    EXPECT_EQ(nav_tab, 1);
    EXPECT_EQ(nav_selected_strip, 5);
    EXPECT_EQ(last_build(), (nav_build_t{0, 1, true}));
}

TEST_F(NavHeader, ConnectionIconTurnsGreenOnceTheReadBackFinished) {
    link_state = LINK_STATE_DEMO;
    nav_screen_switch(0, 0);
    lv_obj_t *icon = registered_icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon_shows(icon, false));
    const struct {
        int state, read_done;
        uint32_t after_ms;
        bool on;
    } steps[] = {
        {LINK_STATE_DEMO, 0, 400, false},
        {LINK_STATE_CONNECTED, 0, 400, false},
        {LINK_STATE_CONNECTED, 1, LINK_STATUS_ICON_PERIOD_MS - 20, false},
        {LINK_STATE_CONNECTED, 1, 20, true},
        {LINK_STATE_DEMO, 1, LINK_STATUS_ICON_PERIOD_MS, false},
    };
    for (const auto &s : steps) {
        link_state = s.state;
        link_read_done = s.read_done;
        lv_headless_run(s.after_ms);
        EXPECT_TRUE(icon_shows(icon, s.on)) << s.state << " " << s.read_done << " " << s.after_ms;
    }
    // A page built while connected shows it at once.
    link_state = LINK_STATE_CONNECTED;
    nav_screen_switch(6, 0);
    nav_screen_switch(0, 0);
    EXPECT_TRUE(icon_shows(registered_icon(), true));
}

TEST_F(NavHeader, FourIconsFollowTheLinkAndDeletedOnesMakeRoom) {
    link_state = LINK_STATE_DEMO;
    lv_obj_t *icons[5];
    for (lv_obj_t *&img : icons) {
        img = lv_img_create(screen);
        link_status_icon_add(img);
    }
    for (int i = 0; i < LINK_STATUS_ICONS_MAX; i++)
        EXPECT_EQ(link_status_icons.images[i], icons[i]);
    link_state = LINK_STATE_CONNECTED;
    link_read_done = 1;
    lv_headless_run(LINK_STATUS_ICON_PERIOD_MS);
    for (int i = 0; i < 4; i++) EXPECT_TRUE(icon_shows(icons[i], true)) << i;
    EXPECT_TRUE(icon_shows(icons[4], false)) << "a fifth icon is not followed";

    lv_obj_del(icons[1]);
    EXPECT_EQ(link_status_icons.images[1], nullptr);
    lv_obj_t *late = lv_img_create(screen);
    link_status_icon_add(late);
    EXPECT_EQ(link_status_icons.images[1], late);
    EXPECT_TRUE(icon_shows(late, true));
    link_state = LINK_STATE_DEMO;
    lv_headless_run(LINK_STATUS_ICON_PERIOD_MS);
    EXPECT_TRUE(icon_shows(late, false));
}
