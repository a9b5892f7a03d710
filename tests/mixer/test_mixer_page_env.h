// Page tests of the mixer pages: the mixer fixture with the mixer pages registered, the shared
// selections and the layer memory at their start values, console names cleared, and helpers that
// find what the pages built by position and text.
#pragma once

#include "mixer/mixer_page.h"
#include "mixer/mixer_pages.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/ui_fader.h"

#include "mixer_test_env.h"

#include <string>
#include <vector>

// Builds of the detail pages (stand-ins that build nothing); the switcher's kind and row say which.
inline int mixer_test_detail_builds;

template <int Kind>
void mixer_test_detail_builder(lv_obj_t *, int) {
    ++mixer_test_detail_builds;
}

class MixerPagesTest : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        for (model_name_t &n : model_names) n = {};
        nav_hooks = {};
        nav_screen_kind = nav_row = nav_tab_row = nav_tab = 0;
        nav_selected_strip = nav_selected_aux = 0;
        mixer_fx_selected = -1;
        bus_selected = fx_current = 0;
        mixer_layer_mem_inited = 0;
        mixer_last_layer = -1;
        mixer_test_detail_builds = 0;
        mixer_pages_register();
        nav_page_register(NAV_SCREEN_CHANNEL, mixer_test_detail_builder<NAV_SCREEN_CHANNEL>);
        nav_page_register(NAV_SCREEN_BUS, mixer_test_detail_builder<NAV_SCREEN_BUS>);
        nav_page_register(NAV_SCREEN_FX, mixer_test_detail_builder<NAV_SCREEN_FX>);
        nav_page_register(NAV_SCREEN_DCA_GROUP, mixer_test_detail_builder<NAV_SCREEN_DCA_GROUP>);
    }
    void TearDown() override {
        for (model_name_t &n : model_names) n = {};
        nav_hooks = {};
        MixerPageTest::TearDown();
    }

    // The page of a kind and row on screen, laid out, with nothing sent yet.
    static void show(int kind, int row) {
        nav_screen_switch(kind, row);
        lv_obj_update_layout(lv_scr_act());
        test_captured().clear();
    }
};

// The page's strip frames: the root's children with a rounded border (the selectable frames of
// the input, FX and aux strips), and where they lie.
inline std::vector<lv_obj_t *> mixer_test_frame_objs(void) {
    std::vector<lv_obj_t *> out;
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(nav_root); i++) {
        lv_obj_t *child = lv_obj_get_child(nav_root, int32_t(i));
        if (lv_obj_get_style_radius(child, LV_PART_MAIN) == 8 &&
            lv_obj_get_style_border_width(child, LV_PART_MAIN) > 0)
            out.push_back(child);
    }
    return out;
}

inline std::vector<ui_test_rect_t> mixer_test_frames(void) {
    std::vector<ui_test_rect_t> out;
    for (lv_obj_t *frame : mixer_test_frame_objs()) out.push_back(ui_test_rect(frame));
    return out;
}

// The strip frame at r, and whether it is drawn selected.
inline lv_obj_t *mixer_test_frame_at(ui_test_rect_t r) {
    for (lv_obj_t *frame : mixer_test_frame_objs())
        if (ui_test_rect(frame) == r) return frame;
    return nullptr;
}

inline bool mixer_test_frame_selected(ui_test_rect_t r) {
    lv_obj_t *frame = mixer_test_frame_at(r);
    EXPECT_NE(frame, nullptr);
    return frame && lv_obj_get_style_border_width(frame, LV_PART_MAIN) == 2 &&
           ui_test_bg(frame) == 0x09C9;
}

// The rectangle of the object showing text (its parent for a label that fills a button or a
// box); fails when nothing on the page shows it.
inline ui_test_rect_t mixer_test_holder_rect(const char *text) {
    lv_obj_t *holder = mixer_test_holder(text);
    return holder ? ui_test_rect(holder) : ui_test_rect_t{};
}

// The label texts whose objects lie inside r, under root (the page's root when null).
inline std::vector<std::string> mixer_test_texts_in(ui_test_rect_t r, lv_obj_t *root = nullptr) {
    std::vector<std::string> out;
    lv_obj_update_layout(lv_scr_act());
    for (const lv_headless_node_t &n : lv_headless_tree(root ? root : nav_root)) {
        if (n.text.empty()) continue;
        if (n.coords.x1 >= r.x && n.coords.x2 < r.x + r.w && n.coords.y1 >= r.y &&
            n.coords.y2 < r.y + r.h)
            out.push_back(n.text);
    }
    return out;
}

// The label showing text inside r, and its holder (the button or box it fills); null when none.
inline lv_obj_t *mixer_test_label_in(ui_test_rect_t r, const char *text, lv_obj_t *root = nullptr) {
    lv_obj_update_layout(lv_scr_act());
    for (const lv_headless_node_t &n : lv_headless_tree(root ? root : nav_root))
        if (n.text == text && n.coords.x1 >= r.x && n.coords.x2 < r.x + r.w && n.coords.y1 >= r.y &&
            n.coords.y2 < r.y + r.h)
            return n.obj;
    return nullptr;
}
inline lv_obj_t *mixer_test_holder_in(ui_test_rect_t r, const char *text,
                                      lv_obj_t *root = nullptr) {
    lv_obj_t *label = mixer_test_label_in(r, text, root);
    return label ? lv_obj_get_parent(label) : nullptr;
}

// The object that a press at (x, y) reaches.
inline lv_obj_t *mixer_test_hit(lv_coord_t x, lv_coord_t y) {
    lv_obj_update_layout(lv_scr_act());
    lv_point_t p = {x, y};
    return lv_indev_search_obj(lv_scr_act(), &p);
}

// Drags the knob of the fader that a press at (x, y) reaches by dy pixels.
inline void mixer_test_fader_drag(lv_coord_t x, lv_coord_t y, lv_coord_t dy) {
    mixer_test_knob_drag(mixer_test_hit(x, y), dy);
}
