// Page tests of the bus page through the page switcher: the channel pages' fixture (every page
// registered as at start-up), the bus page's state at its start values, a console without bus
// dynamics, and the ids the bus page shows and writes.
#pragma once

#include "channel/dyn_caps.h"
#include "channel/geq_panel.h"
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "ui/ui_fader.h"

#include "channel/chan_screen_env.h"

#include <string>
#include <vector>

// Bus blocks: aux b and the main sides.
constexpr uint16_t aux_block(int b) {
    return uint16_t(1676 + 109 * b);
}
constexpr uint16_t kMainL = 2548, kMainR = 2657;
constexpr uint16_t kAnalyserSource = 58;

class BusPageTest : public ChanScreenTest {
protected:
    void SetUp() override {
        ChanScreenTest::SetUp();
        kept_caps = dyn_caps[1];
        dyn_caps[1] = 0;
        bus_state_reset();
    }
    void TearDown() override {
        bus_state_reset();
        dyn_caps[1] = kept_caps;
        ui_editor_fader_column_x = 1356;
        ChanScreenTest::TearDown();
    }
    static void bus_state_reset() {
        bus_selected = bus_page_mode = bus_keep_state = bus_arrow_flag = 0;
        bus_proc_view = BUS_VIEW_OVERVIEW;
        bus_source_page = 0;
        bus_source_send_id = 0;
        bus_source_index = -1;
        bus_delay_edit = 0;
        bus_mode_dialog = {};
        // A watch timer of an earlier display is gone with it.
        bus_link_watch = {};
    }
    void open_bus(int bus) { open(NAV_SCREEN_BUS, bus); }
    // Taps the middle of the first label showing text (a tap that reaches what lies under it).
    static void tap_label(const char *text) {
        lv_obj_update_layout(nav_root);
        lv_obj_t *label = label_of(text);
        ASSERT_NE(label, nullptr) << text;
        tap(label);
    }
    // Taps the SENDS ON FADERS layer button of text.
    static void tap_layer_button(const char *text) {
        lv_obj_update_layout(nav_root);
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root)) {
            lv_obj_t *button = lv_obj_get_parent(n.obj);
            if (n.text != text || ui_test_coords(button).y1 != ui_du_y(654)) continue;
            tap(button);
            return;
        }
        ADD_FAILURE() << "no layer button " << text;
    }
    static bool shown(lv_obj_t *obj) { return obj && !hidden(obj); }
    // The label showing exactly text, searching every object (hidden ones too).
    static int count_text(const char *text) {
        int n = 0;
        for (const lv_headless_node_t &node : lv_headless_tree(nav_root)) n += node.text == text;
        return n;
    }

    uint8_t kept_caps = 0;
};

// The design point's pixels on the canvas now.
inline lv_point_t bus_du(int32_t x, int32_t y) {
    return {ui_du_x(x), ui_du_y(y)};
}
