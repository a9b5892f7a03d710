// Page tests of the group and routing pages: the SYSTEM page's fixture with the groups module,
// the mixer pages (where the DCA group page leads back to) and the pages' kept state at their
// start, and helpers that work the assignment grid and read the command-3 frames sent.
#pragma once

#include "channel/rta.h"
#include "mixer/mixer_page.h"
#include "mixer/mixer_pages.h"
#include "system/group_dca.h"
#include "system/group_member.h"
#include "system/group_page.h"
#include "system/routing_map.h"
#include "system/routing_phones.h"
#include "system/routing_rec.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_matrix.h"

#include "system_test_env.h"

#include <utility>
#include <vector>

// Words of the compiled-in model the group pages address.
constexpr uint16_t kMuteOn(int g) {
    return uint16_t(3057 + 5 * g);
}
constexpr uint16_t kMuteWord(int g, int w) {
    return uint16_t(3058 + 5 * g + w);
}
constexpr uint16_t kPhantomOn(int g) {
    return uint16_t(3078 + 3 * g);
}
constexpr uint16_t kPhantomWord(int g, int w) {
    return uint16_t(3079 + 3 * g + w);
}
constexpr uint16_t kDcaOn(int d) {
    return uint16_t(3019 + 9 * d);
}
constexpr uint16_t kDcaLevel(int d) {
    return uint16_t(3020 + 9 * d);
}
constexpr uint16_t kDcaWord(int d, int w) {
    return uint16_t(3023 + 9 * d + w);
}
// A channel's 48 V word; its mute word is ch_block(c) + kMute.
constexpr uint16_t kPhantom(int c) {
    return uint16_t(ch_block(c) + 1);
}
// Aux bus a's block and main L / R's.
constexpr uint16_t aux_block(int a) {
    return uint16_t(1676 + 109 * a);
}
constexpr uint16_t kMainLBlock = 2548, kMainRBlock = 2657;
constexpr uint16_t kInputMap = 2863, kOutputMap = 2889, kRecIn = 2783, kRecOut = 2799;
constexpr uint16_t kPhones = 2767;

class GroupPageTest : public SystemPageTest {
protected:
    void SetUp() override {
        SystemPageTest::SetUp();
        mixer_pages_register();
        group_pages_register();
        mixer_layer_mem_inited = 0;
        mixer_last_layer = -1;
        group_selected[0] = group_selected[1] = 0;
        group_reset = {};
        group_dca_current = group_dca_keep_state = fx_dca_arrow_flag = 0;
        group_dca_view = GROUP_DCA_VIEW_MEMBERS;
        group_dca_entered = 0;
        routing_rec_maps_made = 0;
        routing_rec_map_current = ROUTING_REC_IN;
        rta_timer = nullptr;
        rta_source = 0;
        for (model_name_t &n : model_names) n = {};
    }
    void TearDown() override {
        ui_bit_button_hooks = {};
        rta_timer = nullptr;
        rta_source = 0;
        for (model_name_t &n : model_names) n = {};
        SystemPageTest::TearDown();
    }

    // The SYSTEM page with a section of the menu (by name) or a page of the home grid open.
    static void section_open(const char *name) {
        for (int r = 0; r < SETTINGS_SECTION_COUNT; r++)
            if (!std::strcmp(settings_sections[r].name, name)) settings_section = menu_row_of(r);
        settings_page = SETTINGS_HOME;
        system_open();
        lv_obj_update_layout(lv_scr_act());
        test_captured().clear();
    }
    static void page_open(int page) {
        settings_section = 0;
        settings_page = page;
        system_open();
        lv_obj_update_layout(lv_scr_act());
        test_captured().clear();
    }
    static void dca_open(int dca) {
        nav_screen_switch(NAV_SCREEN_DCA_GROUP, dca);
        lv_obj_update_layout(lv_scr_act());
        test_captured().clear();
    }
    // Writes sent since the last call, as (id, value).
    std::vector<std::pair<uint16_t, uint16_t>> writes() {
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (const param_write &w : take_writes()) out.emplace_back(w.id, w.value);
        return out;
    }
    // A tap, a drag over cells, in the grid's band: press on the first, a read on each further
    // cell, release on the last.
    static void cells_drag(int band, const std::vector<matrix_cell_t> &cells) {
        auto point = [band](const matrix_cell_t &c) {
            lv_area_t a = ui_test_coords(matrix_bands[band]);
            const lv_coord_t cw = lv_coord_t(lv_area_get_width(&a) / matrix_spec.columns);
            const int32_t row = c.item - matrix_spec.band_starts[band];
            return lv_point_t{lv_coord_t(a.x1 + c.column * cw + cw / 2),
                              lv_coord_t(a.y1 + row * matrix_row_px + matrix_row_px / 2)};
        };
        const lv_point_t first = point(cells[0]);
        ui_test_press(first.x, first.y);
        for (size_t i = 1; i < cells.size(); i++) {
            const lv_point_t p = point(cells[i]);
            ui_test_move(p.x, p.y);
        }
        ui_test_release();
    }
    static void cell_tap(int band, int32_t item, int32_t column) {
        cells_drag(band, {{item, column}});
    }

private:
    static int menu_row_of(int section) {
        settings_menu_build(model_desc->system_menu);
        for (int r = 0; r < settings_menu.count; r++)
            if (settings_menu.rows[r] == section) return r;
        return 0;
    }
};
