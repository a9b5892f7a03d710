// Page tests of the input-channel and processing pages through the page switcher: the pages'
// fixture with the builders and hooks of start-up registered, the channel pages' state at its
// start values, unlinked channels and buses, an empty clipboard and no dialog; and helpers that
// find and tap what the pages show, in design units of the 1600 x 1000 canvas.
#pragma once

#include "channel/chan_page.h"
#include "channel/chan_phantom.h"
#include "channel/chan_setup.h"
#include "channel/chan_state.h"
#include "channel/dyn_editor.h"
#include "channel/peq_thumb.h"
#include "host/host_archive_fs.h"
#include "mixer/mixer_pages.h"
#include "mixer/sends_grid.h"
#include "proto/model_names.h"
#include "system/copy_clipboard.h"
#include "system/group_member.h"
#include "ui/nav_init.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"

#include "chan_page_env.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Channel c's block and the offsets the pages write.
constexpr uint16_t chan_block(int c) {
    return uint16_t(64 + 62 * c);
}
constexpr uint16_t kPhantom = 1, kGainOfs = 8, kPhaseOfs = 9, kPanOfs = 11, kLevelOfs = 12;
constexpr uint16_t kMuteOfs = 10, kAuxOfs = 13, kFxOfs = 25, kMainLOfs = 21, kMainROfs = 22;
constexpr uint16_t kDelayOfs = 28;
constexpr uint16_t kLinkWord = 3055, kBusLinkWord = 3056;
constexpr int kDigiSlot = 24, kDigiRSlot = 25;

class ChanScreenTest : public ChanPageTest {
protected:
    void SetUp() override {
        ChanPageTest::SetUp();
        nav_ui_hooks_fill();
        host_archive_fs_register();
        nav_root = nullptr;
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        nav_hooks = {};
        mixer_pages_register();
        chan_pages_register();
        group_pages_register();
        peq_hooks_fill();
        dyn_hooks_fill();
        nav_screen_kind = nav_row = nav_tab_row = nav_tab = 0;
        chan_view = chan_keep_state = 0;
        chan_knob_target = chan_proc_mode = -1;
        chan_clipboard = {{}, -1, 0};
        hold(kLinkWord, 0);
        hold(kBusLinkWord, 0);
    }
    void TearDown() override {
        chan_phantom_dialog_close();
        if (nav_root) lv_obj_del(nav_root);
        nav_root = nullptr;
        nav_hooks = {};
        ui_screen_hooks = {};
        ui_bit_button_hooks = {};
        chan_view = chan_keep_state = 0;
        chan_clipboard = {{}, -1, 0};
        ChanPageTest::TearDown();
    }

    // Opens a page and lays it out; the writes of the opening are dropped.
    void open(int kind, int row) {
        nav_screen_switch(kind, row);
        lv_obj_update_layout(screen);
        sent_writes();
    }
    void open_channel(int c) { open(NAV_SCREEN_CHANNEL, c); }
    void open_processing(int c, int mode) { open(NAV_SCREEN_PROCESSING, c | mode << 8); }

    // The label on the page (or the top layer) showing text; null when none does.
    static lv_obj_t *label_of(const char *text, lv_obj_t *root = nullptr) {
        return lv_headless_find_text(root ? root : nav_root, text);
    }
    // The object holding the label of text: the button or box it is on.
    static lv_obj_t *holder_of(const char *text, lv_obj_t *root = nullptr) {
        lv_obj_t *label = label_of(text, root);
        return label ? lv_obj_get_parent(label) : nullptr;
    }
    static lv_point_t centre_of(lv_obj_t *obj) {
        const lv_area_t a = ui_test_coords(obj);
        return {lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2)};
    }
    static void tap(lv_obj_t *obj) {
        ASSERT_NE(obj, nullptr);
        const lv_point_t p = centre_of(obj);
        ui_test_tap(p.x, p.y);
    }
    static void tap_text(const char *text, lv_obj_t *root = nullptr) {
        lv_obj_t *h = holder_of(text, root);
        ASSERT_NE(h, nullptr) << text;
        tap(h);
    }
    static bool hidden(lv_obj_t *obj) { return !obj || lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN); }

    // The console name of a name slot, for the test.
    static void name_set(int slot, const char *name) {
        model_name_store(&model_names[slot], reinterpret_cast<const uint8_t *>(name),
                         int(std::strlen(name)));
    }
};

// The page's object of exactly this place and size, null when none.
inline lv_obj_t *chan_object_at(const ui_test_rect_t &r, lv_obj_t *root = nav_root) {
    for (const lv_headless_node_t &n : lv_headless_tree(root)) {
        const ui_test_rect_t got = {n.coords.x1, n.coords.y1,
                                    lv_coord_t(lv_area_get_width(&n.coords)),
                                    lv_coord_t(lv_area_get_height(&n.coords))};
        if (got == r) return n.obj;
    }
    return nullptr;
}
inline bool has_rect(const ui_test_rect_t &r) {
    return chan_object_at(r) != nullptr;
}

// Every label of the tree under root on its lines (one, or one per line feed) and whole inside
// the canvas w pixels wide: its
// font draws its text within its box (so that a label that would cut with dots cuts nothing),
// and its box lies within the canvas and, for the label of a button, within that button.
inline void chan_expect_texts_whole(lv_obj_t *root, lv_coord_t w) {
    for (const lv_headless_node_t &n : lv_headless_tree(root)) {
        if (!lv_obj_check_type(n.obj, &lv_label_class) || n.text.empty()) continue;
        if (lv_obj_has_flag(n.obj, LV_OBJ_FLAG_HIDDEN)) continue;
        const lv_font_t *font = ui_test_font(n.obj);
        const lv_area_t a = n.coords;
        EXPECT_GE(a.x1, 0) << n.text;
        EXPECT_LT(a.x2, w) << n.text;
        EXPECT_LE(font_text_width(n.text.c_str(), font), lv_area_get_width(&a)) << n.text;
        // A text of several lines (its line feeds) is as high as they are.
        const lv_coord_t lines = lv_coord_t(1 + std::count(n.text.begin(), n.text.end(), '\n'));
        EXPECT_LE(lv_area_get_height(&a), lines * lv_font_get_line_height(font))
            << n.text << " wraps";
        lv_obj_t *holder = lv_obj_get_parent(n.obj);
        if (!lv_obj_has_flag(holder, LV_OBJ_FLAG_CLICKABLE)) continue;
        const lv_area_t h = ui_test_coords(holder);
        EXPECT_TRUE(a.x1 >= h.x1 && a.x2 <= h.x2) << n.text << " runs past its button";
    }
}
