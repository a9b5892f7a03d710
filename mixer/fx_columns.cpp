// The columns of the effects page: the compact column of the PEQ and FADER views (name, EFFECT
// TYPES and the return's EQ picture), the return's header in the right column with its meter,
// and the group and view column.
#include "channel/chan_panel.h"
#include "channel/chan_setup.h"
#include "channel/peq_bus.h"
#include "channel/peq_model.h"
#include "channel/peq_thumb.h"
#include "mixer/bus_page.h"
#include "mixer/fx_page.h"
#include "mixer/mixer_chan_box.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_solo.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"

#include <cstdio>

namespace {

// Design units. The compact column.
constexpr int32_t COLUMN_X = 4, COLUMN_W = 180, NAME_Y = 68, NAME_H = 80, TYPES_Y = 156;
constexpr int32_t TYPES_H = 80, PEQ_Y = 244, GRAPH_X = 5, GRAPH_Y = 267, GRAPH_W = 178;
constexpr int32_t GRAPH_H = 88;
// The right column and the return's meter with its scale on the left.
constexpr int32_t HEAD_X = 1356, METER_X = 1336, METER_Y = 377, METER_W = 12, METER_H = 298;
constexpr int32_t SCALE_X = 1313, SCALE_W = 21, SCALE_PITCH = 24;
constexpr uint32_t SCALE_RGB = 0xC6C3C6;

// The processor's console name, or "FX%d"; returns its name slot.
int fx_names(char *name, size_t size, char *fallback) {
    std::snprintf(fallback, MODEL_DEFAULT_NAME_SIZE, "FX%d", fx_current + 1);
    model_fx_name(fx_current, name, size);
    return model_fx_name_slot(fx_current);
}

} // namespace

void fx_compact_column_create(lv_obj_t *parent) {
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = fx_names(name, sizeof name, fallback);
    namedit_header_create(parent, slot, name, fallback, COLUMN_X, NAME_Y, COLUMN_W, NAME_H);
    ui_button_t types;
    ui_button_create(&types, parent, ui_du_x(COLUMN_X), ui_du_y(TYPES_Y), ui_du_x(COLUMN_W),
                     ui_du_y(TYPES_H), "EFFECT\nTYPES", 4);
    lv_obj_set_style_text_align(types.label, LV_TEXT_ALIGN_CENTER, UI_SEL_MAIN);
    lv_obj_add_event_cb(types.btn, fx_types_btn_clicked_cb, LV_EVENT_CLICKED, nullptr);

    lv_obj_t *frame = chan_fx_section_header_create(parent, PEQ_Y, "PEQ");
    peq_mini_grid_create(parent, GRAPH_X, GRAPH_Y, GRAPH_H);
    lv_obj_t *graph = ui_panel_create(parent, ui_du_x(GRAPH_X), ui_du_y(GRAPH_Y), ui_du_x(GRAPH_W),
                                      ui_du_y(GRAPH_H));
    lv_obj_add_event_cb(graph, peq_fx_curve_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    peq_fx_params_subscribe(fx_current, fx_eq_graph_param_cb, graph);
    if (!peq_fx_index_valid(fx_current)) return;
    lv_obj_add_flag(frame, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(frame, fx_peq_graph_clicked_cb, LV_EVENT_CLICKED, nullptr);
}

void fx_header_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const uint16_t block = model_fx_base(fx_current);
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = fx_names(name, sizeof name, fallback);
    mixer_strip_head_t head =
        mixer_strip_head_create(parent, HEAD_X, slot, fallback, uint16_t(block + m.fx_level),
                                uint16_t(block + m.fx_mute), fx_name_box_clicked_cb);
    fx_refs.name_box = head.card;
    solo_btn_bind(&head.solo, uint16_t(block + m.fx_solo_l), uint16_t(block + m.fx_solo_r), 1);
    fx_refs.fader_editor = ui_editor_fader_place_3(parent, UI_FADER_EDITOR_LEVEL,
                                                   uint16_t(block + m.fx_level), nullptr);
}

void fx_meter_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    // The return's entry in the meter bridge, before its fader: the returns lie before the aux
    // buses and main L/R.
    const int32_t code =
        METER_SRC_BRIDGE_PRE + m.bridge_count - 2 - m.aux_count - m.fx_count + fx_current;
    meter_bar_create(parent, ui_du_x(METER_X), ui_du_y(METER_Y), ui_du_x(METER_W), ui_du_y(METER_H),
                     code);
    for (int k = 0; k < METER_SCALE_SEGMENTS; k++)
        meter_scale_label_create(parent, ui_du_x(SCALE_X), ui_du_y(METER_Y + SCALE_PITCH * k),
                                 ui_du_x(SCALE_W), meter_scale_labels[k], 5, SCALE_RGB,
                                 LV_TEXT_ALIGN_RIGHT);
}

void fx_group_column_create(lv_obj_t *parent) {
    bus_groups_create(parent, model_desc->input_slots + fx_current);
    chan_panel_view_pair_create(parent, fx_page_mode, nav_fx_view_clicked_cb);
}

void fx_eq_graph_param_cb(uint16_t, uint16_t, void *obj) {
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}
