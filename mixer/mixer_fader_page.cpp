// The FADER page builder and its right column.
#include "mixer/mixer_fader_page.h"

#include "mixer/mixer_meter_bridge.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_solo.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_screen.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

int mixer_fader_source_set = 0;

namespace {

const model_desc_t &m() {
    return *model_desc;
}

constexpr uint32_t kBoxRgb = 0x1E2126;
constexpr uint32_t kTitleRgb = 0xFFFFFF;
constexpr lv_coord_t kPageSelectY = 56, kPageSelectH = 66, kTargetsY = 128;

lv_coord_t px(int32_t v) {
    return static_cast<lv_coord_t>(v);
}

int target_count(void) {
    return m().aux_count + m().fx_count;
}

void level_strips_create(lv_obj_t *parent, const mixer_fader_layout_t &l) {
    strip_fader_desc_t descs[MIXER_FADER_DESCS_MAX];
    const int count = mixer_fader_descs_build(mixer_fader_source_set, descs);
    const int n = mixer_fader_per_row(), first = std::min(n, count);
    int cols[2] = {std::max(first, n), std::max(count - first, n)};
    if (mixer_fader_source_set == 1 && m().fader_page_stereo_slots)
        cols[0] = std::max<int>(m().fader_page_stereo_slots, first);
    for (int i = 0; i < count; i++) {
        const int row = i < first ? 0 : 1;
        const mixer_fader_slot_t s = mixer_fader_slot(row ? i - first : i, cols[row], l.strips_w);
        strip_fader_create(parent, px(4 + s.x), l.row_y[row], s.w, l.row_h[row], &descs[i],
                           STRIP_FADER_SOLO_NORMAL);
    }
}

// Each row of send strips sits in a container of the strip area.
void send_strips_create(lv_obj_t *parent, const mixer_fader_layout_t &l) {
    strip_fader_send_t sends[MIXER_FADER_SENDS_MAX];
    const int count = mixer_fader_send_entries_build(mixer_fader_target, sends);
    const int n = mixer_fader_per_row(), half = count / 2;
    for (int row = 0; row < 2; row++) {
        const int begin = row ? half : 0, end = row ? count : half;
        const int cols = std::max(end - begin, n);
        lv_obj_t *box = ui_panel_create(parent, 4, l.row_y[row], l.strips_w, l.row_h[row]);
        for (int i = begin; i < end; i++) {
            const mixer_fader_slot_t s = mixer_fader_slot(i - begin, cols, l.strips_w);
            strip_fader_send_create(box, s.x, 0, s.w, l.row_h[row], &sends[i]);
        }
    }
}

void main_strip_create(lv_obj_t *parent, const mixer_fader_layout_t &l, lv_coord_t w, int side,
                       int32_t design_x, int solo_kind) {
    strip_fader_desc_t d;
    mixer_fader_main_desc(side, &d);
    strip_fader_create(parent, mixer_fader_px(w, design_x), l.row_y[1], mixer_fader_px(w, 88),
                       l.row_h[1], &d, solo_kind);
}

lv_obj_t *column_box_create(lv_obj_t *parent, const mixer_fader_layout_t &l, lv_coord_t y,
                            lv_coord_t h, const char *title) {
    lv_obj_t *box = ui_panel_create(parent, l.column_x, y, l.column_w, h);
    ui_bg_color_set_opaque(box, kBoxRgb);
    lv_obj_set_style_radius(box, 10, 0);
    ui_label_fit_create(box, 0, 6, l.column_w, title, 3, kTitleRgb, LV_TEXT_ALIGN_CENTER);
    return box;
}

void page_select_create(lv_obj_t *parent, const mixer_fader_layout_t &l, lv_coord_t w) {
    lv_obj_t *box = column_box_create(parent, l, kPageSelectY, kPageSelectH, "PAGE SELECTION");
    char text[40];
    if (mixer_fader_source_set == 1) {
        std::snprintf(text, sizeof text, ui_text_translate("STEREO-FX-AUX%d"), m().aux_count);
    } else {
        mixer_fader_sources_t src;
        mixer_fader_sources_collect(&src);
        std::snprintf(text, sizeof text, ui_text_translate("CH1-CH%d"), src.mono_count);
    }
    ui_button_t b;
    // Scaled as the column it sits in: down on a smaller canvas, never up.
    ui_button_create_fit(&b, box, 6, px(88 - kPageSelectY), mixer_fader_px(w, 168),
                         std::min<lv_coord_t>(ui_du_y(28), 28), text, 3);
    if (mixer_fader_target < 0) ui_button_set_state(&b, UI_BTN_ACCENT);
    lv_obj_add_event_cb(b.btn, mixer_page_select_clicked_cb, LV_EVENT_CLICKED, nullptr);
}

void targets_create(lv_obj_t *parent, const mixer_fader_layout_t &l) {
    lv_obj_t *box = column_box_create(parent, l, kTargetsY, px(l.row_h[0] - 72), "SENDS ON FADERS");
    const int count = std::min<int>(target_count(), MIXER_FADER_TARGETS_MAX);
    const mixer_fader_targets_layout_t t =
        mixer_fader_targets_layout(count, l.row_h[0], l.column_w);
    for (int i = 0; i < count; i++) {
        char name[STRIP_FADER_NAME_SIZE];
        int slot;
        if (i < m().aux_count) {
            model_aux_name(i, name, sizeof name);
            slot = model_aux_name_slot(i);
        } else {
            model_fx_name(i - m().aux_count, name, sizeof name);
            slot = model_fx_name_slot(i - m().aux_count);
        }
        const int col = i % t.cols, row = i / t.cols;
        ui_button_t b;
        ui_button_create_fit(&b, box, px((t.btn_w + 4) * col + 4), px(t.pitch * row + 30), t.btn_w,
                             t.btn_h, name, t.font);
        if (i == mixer_fader_target)
            ui_button_set_state(&b, UI_BTN_ACCENT);
        else
            namedit_color_bar_bind(b.btn, slot, UI_COLOR_TAG_BAR_4);
        lv_obj_add_event_cb(b.btn, solo_target_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    }
}

} // namespace

void mixer_fader_page_create(lv_obj_t *parent, int row) {
    if (row >= 0) mixer_fader_highlight = -1;
    if (mixer_fader_target < -1 || mixer_fader_target >= target_count()) mixer_fader_target = -1;
    strip_fader_registry_clear();

    lv_disp_t *disp = lv_disp_get_default();
    const lv_coord_t w = lv_disp_get_hor_res(disp), h = lv_disp_get_ver_res(disp);
    const mixer_fader_layout_t l = mixer_fader_layout(w, h);
    if (mixer_fader_target >= 0)
        send_strips_create(parent, l);
    else
        level_strips_create(parent, l);

    if (m().single_main) {
        main_strip_create(parent, l, w, 0, 1462, STRIP_FADER_SOLO_NORMAL);
    } else {
        main_strip_create(parent, l, w, 0, 1416, STRIP_FADER_SOLO_MAIN_L);
        main_strip_create(parent, l, w, 1, 1508, STRIP_FADER_SOLO_MAIN_R);
    }
    page_select_create(parent, l, w);
    targets_create(parent, l);
    solo_clear_btn_create(parent, px(l.column_x + 4), px(l.row_h[0] + 24), px(l.column_w - 8), 28);
    mixer_meter_bridge_create(parent, 4, px(h - 4 - l.bridge_h), px(w - 8), l.bridge_h);
    meter_bars_start();
}

void mixer_page_select_clicked_cb(lv_event_t *) {
    if (mixer_fader_target < 0) {
        mixer_fader_source_set = !mixer_fader_source_set;
    } else {
        solo_target_set(mixer_fader_target, 0);
        mixer_fader_target = -1;
    }
    mixer_fader_highlight = -1;
    nav_screen_switch(NAV_SCREEN_FADER, -1);
}

void mixer_fader_page_register(void) {
    nav_page_register(NAV_SCREEN_FADER, mixer_fader_page_create);
}
