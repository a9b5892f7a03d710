// The DCA group page: its entry, the part both views share, and the FADERS view.
#include "system/group_dca.h"

#include "channel/rta.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"
#include "ui/ui_format.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>

int group_dca_view = GROUP_DCA_VIEW_MEMBERS;
int32_t group_dca_entered;

namespace {

constexpr uint32_t TITLE_RGB = 0xF5F7F9, OTHER_TAB_TEXT_RGB = 0xB3B9C0;
constexpr uint32_t STRIP_RGB = 0x1E2126, GROUND_RGB = 0x102031, READOUT_RGB = 0x5A5D5A;
// The FADERS view's strips across x 176 .. 1424 with gaps of 4.
constexpr int STRIPS_X = 176, STRIPS_W = 1248, STRIP_GAP = 4, STRIPS_MAX = GROUP_COLUMNS_MAX;

const model_desc_t &m() {
    return *model_desc;
}

// The page built again for the DCA shown, without touching what its entry sets up.
void rebuild_kept(void) {
    group_dca_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_DCA_GROUP, group_dca_current);
    group_dca_keep_state = 0;
}

void tab_clicked_cb(lv_event_t *e) {
    const int view = ui_event_user_int(e);
    if (view == group_dca_view) return;
    group_dca_view = view;
    rebuild_kept();
}

void tabs_create(lv_obj_t *parent) {
    static constexpr const char *TEXTS[2] = {"MEMBERS", "FADERS"};
    ui_tab_pair_create(parent, ui_du_x(1168), ui_du_y(76), ui_du_x(400), ui_du_y(52), TEXTS,
                       group_dca_view, OTHER_TAB_TEXT_RGB, 4, tab_clicked_cb);
}

// The level in dB: the flag bits are not part of it.
void level_label_cb(uint16_t id, uint16_t value, void *label) {
    ui_db_label_param_cb(id, static_cast<uint16_t>(value & UI_LEVEL_MASK), label);
}

void fader_strip_create(lv_obj_t *parent, int d, int x, int w) {
    const uint16_t block = model_dca_base(d);
    lv_obj_t *strip = ui_panel_create(parent, ui_du_x(x), ui_du_y(128), ui_du_x(w), ui_du_y(852));
    ui_bg_color_set_raw(strip, STRIP_RGB);
    lv_obj_set_style_radius(strip, 12, UI_SEL_MAIN);
    char name[GROUP_DCA_NAME_SIZE];
    group_dca_name(d, name, sizeof name);
    lv_obj_t *label = ui_label_create(parent, ui_du_x(x + 9), ui_du_y(139), ui_du_x(w - 18), "", 4,
                                      0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
    // A console name is shown as it is, never translated.
    lv_label_set_text(label, name);
    group_dca_on_btn_create(parent, ui_du_x(x + 9), ui_du_y(175), ui_du_x(w - 18), ui_du_y(48), d);
    const auto level = static_cast<uint16_t>(block + m().dca_level);
    ui_fader_create(parent, ui_du_x(x + 9), ui_du_y(231), ui_du_x(w - 18), ui_du_y(694),
                    UI_FADER_DCA, level, -1);
    lv_obj_t *readout =
        ui_panel_create(parent, ui_du_x(x + 16), ui_du_y(933), ui_du_x(w - 32), ui_du_y(44));
    ui_bg_color_set_raw(readout, READOUT_RGB);
    lv_obj_set_style_radius(readout, 4, UI_SEL_MAIN);
    lv_obj_t *text = ui_label_create(readout, 0, 0, 0, "", 4, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_obj_center(text);
    ui_obj_param_bind(text, level, level_label_cb, text);
}

// Equal strips, the remainder one unit each to the last ones, so that the row fills exactly.
void faders_create(lv_obj_t *parent) {
    const int n = std::min<int>(m().dca_count, STRIPS_MAX);
    lv_obj_t *ground =
        ui_panel_create(parent, ui_du_x(STRIPS_X), ui_du_y(128), ui_du_x(STRIPS_W), ui_du_y(852));
    ui_bg_color_set(ground, GROUND_RGB, LV_OPA_COVER);
    lv_obj_set_style_radius(ground, 12, UI_SEL_MAIN);
    const int room = STRIPS_W - STRIP_GAP * (n - 1);
    const int base = room / n, wider_from = n - room % n;
    for (int d = 0, x = STRIPS_X; d < n; d++) {
        const int w = base + (d >= wider_from ? 1 : 0);
        fader_strip_create(parent, d, x, w);
        x += w + STRIP_GAP;
    }
}

// The analyser follows input 1 on this page: set locally after an arrow or a bank, else
// written quietly on the run's first entry and set locally afterwards; a rebuild of the page
// itself leaves it alone.
void analyser_source_reset(void) {
    const bool first = !group_dca_entered;
    group_dca_entered = 1;
    if (fx_dca_arrow_flag) {
        fx_dca_arrow_flag = 0;
        rta_source_set_local(1);
    } else if (!group_dca_keep_state) {
        if (first)
            rta_source_set_quiet(1);
        else
            rta_source_set_local(1);
    }
}

void common_create(lv_obj_t *parent) {
    char name[GROUP_DCA_NAME_SIZE];
    group_dca_name(group_dca_current, name, sizeof name);
    nav_dca_selector_create(parent, group_dca_current, name);
    ui_label_create(parent, ui_du_x(32), ui_du_y(84), ui_du_x(800), "DCA GROUP", 9, TITLE_RGB,
                    LV_TEXT_ALIGN_LEFT);
    tabs_create(parent);
}

} // namespace

void group_dca_page_create(lv_obj_t *parent, int dca) {
    if (dca >= 0 && dca < m().dca_count) group_dca_current = dca;
    analyser_source_reset();
    common_create(parent);
    meter_bars_start();
    // A model without DCA member words (or without DCAs) shows the tabs alone.
    if (!m().dca_stride || !m().dca_count) return;
    if (group_dca_view == GROUP_DCA_VIEW_FADERS)
        faders_create(parent);
    else
        group_dca_members_create(parent);
}
