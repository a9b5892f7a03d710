// Page tests of the SYSTEM page: the mixer pages' fixture with the SYSTEM page registered and
// its state, the scene state and the name caches at their start, a fake clock that moves with
// LVGL's tick, and helpers that read what the page sent and shows.
#pragma once

#include "host/host_clock.h"
#include "mixer/mixer_test_env.h"
#include "proto/model_names.h"
#include "proto/test_frames.h"
#include "system/scene_call.h"
#include "system/scene_names.h"
#include "system/scene_section.h"
#include "system/settings_page.h"
#include "ui/nav_state.h"
#include "ui/ui_busy.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_popup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Tab 7 of the header is SYSTEM.
inline constexpr int kSystemTab = 7;

class SystemPageTest : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        nav_hooks = {};
        nav_screen_kind = nav_row = nav_tab_row = nav_tab = 0;
        settings_pages_register();
        settings_section = 0;
        settings_page = SETTINGS_HOME;
        settings_info_stale = {1, 0};
        settings_devname[0] = settings_fw_version[0] = 0;
        scene_selected = scene_picked = 0;
        scene_pick_ms = 0;
        scene_keylock_on = 0;
        scene_call = {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, nullptr, nullptr};
        scene_names_walk = {};
        for (uint8_t &len : scene_local_names.len) len = 0xFF;
        std::memset(scene_name_cache, 0, sizeof scene_name_cache);
        lang_index_set(0);
        host_clock_fake_set(100000);
    }
    void TearDown() override {
        lang_index_set(0);
        host_clock_real();
        MixerPageTest::TearDown();
    }

    // The SYSTEM tab, as its click opens it.
    static void system_open(void) {
        nav_tab = kSystemTab;
        nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
        laid_out();
    }
    // The page as the next refresh lays it out: a label cut with dots has its text only then.
    static void laid_out(void) {
        if (nav_root) lv_obj_update_layout(nav_root);
    }
    // Both clocks move together, in the 10 ms steps of the page's fastest timer.
    static void advance(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            host_clock_fake_advance(10);
            lv_headless_run(10);
        }
    }
    // Taps the object showing text on the page (or on the top layer with a null root).
    static void tap_text(const char *text, lv_obj_t *root = nav_root) {
        lv_obj_t *label = lv_headless_find_text(root, text);
        ASSERT_NE(label, nullptr) << text;
        lv_headless_click(label);
    }
    // Frames of one command sent since the last clear.
    static std::vector<bytes> sent_payloads(uint8_t command) {
        std::vector<bytes> out;
        for (const sent_frame &f : sent_frames())
            if (f.command == command) out.push_back(f.payload);
        return out;
    }
    static bytes text_bytes(const std::string &text) { return bytes(text.begin(), text.end()); }
    // A frame from the console, through the receiver.
    static void console_sends(uint8_t command, const bytes &payload) {
        test_receive(test_frame(command, payload));
        laid_out();
    }
    static void console_text(uint8_t command, const std::string &text) {
        console_sends(command, text_bytes(text));
    }
};

// The label of an object (its first child), or of the object itself.
inline std::string system_test_label_text(lv_obj_t *obj) {
    lv_obj_t *label = lv_obj_get_child_cnt(obj) ? lv_obj_get_child(obj, 0) : obj;
    return lv_label_get_text(label);
}

// Every label on screen with its text.
inline std::vector<lv_headless_node_t> labels_under(lv_obj_t *root) {
    lv_obj_update_layout(root);
    std::vector<lv_headless_node_t> out;
    for (const lv_headless_node_t &n : lv_headless_tree(root))
        if (n.type == "lv_label" && !n.text.empty()) out.push_back(n);
    return out;
}

inline bool system_test_inside(const lv_area_t &a, const lv_area_t &b) {
    return a.x1 >= b.x1 && a.y1 >= b.y1 && a.x2 <= b.x2 && a.y2 <= b.y2;
}

// No text of the page is cut: each label from top_y down lies inside its parent and the display,
// a label of one line is wide enough for its text, and a wrapped one breaks only between words.
// The header bar above 56 is not the SYSTEM page's.
inline void expect_texts_whole(lv_obj_t *root, lv_coord_t top_y = 56) {
    lv_obj_update_layout(root);
    const lv_area_t display = {0, 0, lv_coord_t(lv_disp_get_hor_res(nullptr) - 1),
                               lv_coord_t(lv_disp_get_ver_res(nullptr) - 1)};
    for (const lv_headless_node_t &n : labels_under(root)) {
        if (n.coords.y1 < top_y) continue;
        lv_area_t parent;
        lv_obj_get_coords(lv_obj_get_parent(n.obj), &parent);
        EXPECT_TRUE(system_test_inside(n.coords, display)) << n.text;
        EXPECT_TRUE(system_test_inside(n.coords, parent)) << n.text;
        const lv_font_t *font = lv_obj_get_style_text_font(n.obj, LV_PART_MAIN);
        const lv_coord_t width = lv_area_get_width(&n.coords);
        if (lv_area_get_height(&n.coords) <= lv_font_get_line_height(font)) {
            EXPECT_LE(font_text_width(n.text.c_str(), font), width) << n.text;
            continue;
        }
        size_t at = 0;
        while (at < n.text.size()) {
            const size_t end = std::min(n.text.find_first_of(" \n", at), n.text.size());
            const std::string word = n.text.substr(at, end - at);
            EXPECT_LE(font_text_width(word.c_str(), font), width) << word << " of " << n.text;
            at = end + 1;
        }
    }
}
