// The effects-return, aux-bus and DCA strips and their clicks.
#include "channel/peq_model.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_page.h"
#include "mixer/panel_slots.h"
#include "mixer/strip_builders.h"
#include "mixer/strip_frame.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_meter.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>
#include <cstdio>

namespace {

// One more than the longest name, for the terminating zero.
constexpr size_t NAME_SIZE = MODEL_NAME_LEN_MAX + 1;
// The readout sits this far above the frame's bottom, as on the input strips.
constexpr lv_coord_t READOUT_FROM_BOTTOM = 45;
// Taken from the EQ thumbnail's height on a linked aux strip.
constexpr lv_coord_t PAN_ROW_H = 40;
constexpr uint16_t DCA_BOX_BG = UI_COLOR_CARD_BG;

int index_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

// Controls column of a strip whose meter column is meter_w wide.
struct column_t {
    lv_coord_t x, w;
};

// The 18 units are 7 at the left edge, 4 between meter and controls and 7 at the right edge. A
// strip 150 wide with a 40 wide meter gives a column at x + 51, 92 wide.
column_t column_of(lv_coord_t x, lv_coord_t w, lv_coord_t meter_w) {
    return {lv_coord_t(x + 7 + meter_w + 4), lv_coord_t(w - meter_w - 18)};
}

// The meter bridge entry of an effects return, and its bars: the entry before the fader on the
// left, and on the right the other byte of the entry's meter word when the entry reads the low
// one (the return is stereo), else the same entry.
void fx_sources(int fx, int32_t *left, int32_t *right) {
    const model_desc_t &m = *model_desc;
    // The bridge ends with the effects entries, the aux entries and two more. With 32 entries, 8
    // aux and 4 effects, the effects take 18..21 and the aux buses 22..29, as strip_aux_create
    // also counts.
    const int e = m.bridge_count - 2 - m.aux_count - m.fx_count + fx;
    *left = METER_SRC_BRIDGE_PRE + e;
    *right = *left;
    // Guards the table read below; both bars then keep the same source.
    if (e < 0 || e >= m.bridge_count) return;
    const model_bridge_source_t &s = m.bridge_sources[e];
    if (s.meter_id && !s.high) *right = meter_src_word(s.meter_id, 1);
}

// A bus counts as linked only when its partner a ^ 1 exists too. Reads the link bit from the store
// at build time, so a strip shows the state it was built with.
bool aux_linked(int a) {
    const model_desc_t &m = *model_desc;
    return m.has_links && (a ^ 1) < m.aux_count && param_bus_link_bit(a / 2);
}

// A linked aux pair's balance row between y0 and y0 + PAN_ROW_H, 108/132 of the column.
void aux_balance_create(lv_obj_t *parent, column_t col, lv_coord_t y0, int a) {
    // The slider is centred in the column: 132 wide gives a 108 wide slider 12 px in, with L at 2
    // px and R at 124 px.
    const lv_coord_t pw = lv_coord_t(col.w * 108 / 132), px = lv_coord_t(col.x + (col.w - pw) / 2);
    ui_label_create(parent, lv_coord_t(px - 10), lv_coord_t(y0 + 11), 0, "L", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    ui_pan_slider_create(parent, px, lv_coord_t(y0 + 8), pw,
                         uint16_t(model_desc->bus_pan_base + a / 2), lv_coord_t(px - 11),
                         lv_coord_t(pw + 13), 7, 22, 2, 7);
    ui_label_create(parent, lv_coord_t(px + pw + 4), lv_coord_t(y0 + 11), 0, "R", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
}

} // namespace

void strip_fx_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                     int fx) {
    const model_desc_t &m = *model_desc;
    // The frame comes first, so the controls made after it lie above it. It is highlighted for the
    // effects return selected at build time.
    strip_frame_create(parent, x, y, w, h, mixer_fx_selected_get() == fx,
                       strip_fx_select_clicked_cb, fx);
    if (!m.fx_stride) return;
    const uint16_t f = model_fx_base(fx);

    const strip_meter_t meter = strip_meter_width(w);
    int32_t left, right;
    fx_sources(fx, &left, &right);
    // The fader and the readout at the bottom bind to the same level word. The strip address joins
    // the kind and the index: effects return 2 is 0x102.
    strip_level_column_create(parent, x, y, h, meter, left, right, uint16_t(f + m.fx_level),
                              panel_slot_of_strip(STRIP_ADDR_FX | fx));

    const column_t col = column_of(x, w, meter.width);
    // The name takes 15 % of the height inside the 7 px margins at top and bottom: 87 px for h =
    // 600.
    const lv_coord_t nh = lv_coord_t((h - 14) * 15 / 100);
    char name[NAME_SIZE], default_name[MODEL_DEFAULT_NAME_SIZE];
    model_fx_name(fx, name, sizeof name);
    std::snprintf(default_name, sizeof default_name, "FX%d", fx + 1);
    // The FX page exists only on a model with effects parameters.
    strip_name_button_create(parent, col.x, lv_coord_t(y + 7), col.w, nh, model_fx_name_slot(fx),
                             name, default_name,
                             m.fx_param_base ? strip_fx_name_clicked_cb : nullptr, fx);

    // The same 12 % of h - 14 as on the aux strip, since 14 * 12 = 168: 70 px for h = 600.
    const lv_coord_t bh = lv_coord_t((h * 12 - 168) / 100);
    const lv_coord_t ms_y = lv_coord_t(y + 7 + nh + 8);
    strip_mute_solo_create(parent, col.x, ms_y, col.w, bh, uint16_t(f + m.fx_mute),
                           uint16_t(f + m.fx_solo_l), uint16_t(f + m.fx_solo_r));

    const lv_coord_t readout_y = lv_coord_t(y + h - READOUT_FROM_BOTTOM);
    const lv_coord_t thumb_y = lv_coord_t(ms_y + bh + 16);
    // The thumbnail fills what is left, 16 px clear of the buttons and of the readout. With y = 0
    // and h = 600 it starts at 188 and is 351 high. An index without an equalizer passes
    // STRIP_EQ_NONE.
    strip_eq_thumb_create(parent, col.x, thumb_y, col.w, lv_coord_t(readout_y - 16 - thumb_y),
                          peq_fx_index_valid(fx) ? STRIP_EQ_FX_FIRST - fx : STRIP_EQ_NONE);
    ui_db_readout_create(parent, col.x, readout_y, col.w, uint16_t(f + m.fx_level));
}

void strip_aux_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                      int aux) {
    const model_desc_t &m = *model_desc;
    const int a = aux;
    const bool linked = aux_linked(a);
    // Selecting either bus of a linked pair highlights both strips.
    const bool selected = nav_selected_aux == a || (linked && nav_selected_aux == (a ^ 1));
    strip_frame_create(parent, x, y, w, h, selected, nav_aux_select_clicked_cb, a);
    const uint16_t block = model_aux_base(a);

    const strip_meter_t meter = strip_aux_meter_width(w);
    // Counts back from the bridge's end over its last two entries and the aux buses. An aux strip
    // has this one source and passes -1 for the right.
    const int32_t source = METER_SRC_BRIDGE_PRE + (m.bridge_count - 2 - m.aux_count + a);
    strip_level_column_create(parent, x, y, h, meter, source, -1, uint16_t(block + m.bus_level),
                              panel_slot_of_strip(STRIP_ADDR_AUX | a));

    const column_t col = column_of(x, w, meter.width);
    const lv_coord_t nh = lv_coord_t((h - 14) * 15 / 100);
    const lv_coord_t bh = lv_coord_t((h - 14) * 12 / 100);
    char name[NAME_SIZE], default_name[MODEL_DEFAULT_NAME_SIZE];
    model_aux_name(a, name, sizeof name);
    std::snprintf(default_name, sizeof default_name, "AUX%d", a + 1);
    strip_name_button_create(parent, col.x, lv_coord_t(y + 7), col.w, nh, model_aux_name_slot(a),
                             name, default_name, nav_bus_page_clicked_cb, a);

    const lv_coord_t t = lv_coord_t(y + 7 + nh);
    // The label and lamp take 56 px, so starting 58 px before the column's right edge leaves 2 px
    // there.
    const lv_coord_t comp_x = lv_coord_t(col.x + col.w - 58);
    ui_label_create(parent, comp_x, lv_coord_t(t + 8), 39, "COMP", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_RIGHT);
    lv_obj_t *comp = ui_panel_create(parent, lv_coord_t(comp_x + 42), lv_coord_t(t + 11), 14, 10);
    ui_bg_color_set_opaque(comp, STRIP_LAMP_RED);
    lv_obj_set_style_radius(comp, 3, 0);
    strip_mute_solo_create(parent, col.x, lv_coord_t(t + 31), col.w, bh,
                           uint16_t(block + m.bus_mute), uint16_t(block + m.bus_solo_l),
                           uint16_t(block + m.bus_solo_r));

    const lv_coord_t readout_y = lv_coord_t(y + h - READOUT_FROM_BOTTOM);
    const lv_coord_t thumb_y = lv_coord_t(t + 31 + bh + 16);
    // With y = 0 and h = 600, the thumbnail starts at 211, the readout at 555, and room is 336.
    const lv_coord_t room = lv_coord_t(readout_y - 8 - thumb_y);
    if (linked) {
        // A linked bus gives up 48 px for the balance row and an 8 px gap: in that example the
        // thumbnail ends at 499 and the row takes 507..547. The EQ selector counts down from -2,
        // so bus 3 is -5.
        strip_eq_thumb_create(parent, col.x, thumb_y, col.w, lv_coord_t(room - PAN_ROW_H - 8),
                              -2 - a);
        aux_balance_create(parent, col, lv_coord_t(readout_y - 8 - PAN_ROW_H), a);
    } else {
        strip_eq_thumb_create(parent, col.x, thumb_y, col.w, room, -2 - a);
    }
    lv_coord_t rx = lv_coord_t(col.x + 12), rw = lv_coord_t(col.w - 24);
    // The compact strip uses 90 % of the column, centred, where the others leave 12 px on each
    // side: a column of 100 gives 90 instead of 76.
    if (m.aux_strip_compact) {
        rw = lv_coord_t(col.w * 9 / 10);
        rx = lv_coord_t(col.x + (col.w - rw) / 2);
    }
    ui_db_readout_create(parent, rx, readout_y, rw, uint16_t(block + m.bus_level));
}

// Stacks name, EDIT at y + 47, ON at y + 103 and the fader at y + 159, with 8 px between them.
// These offsets are fixed, so the fader takes up any change of h.
lv_obj_t *strip_dca_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                           int dca) {
    const model_desc_t &m = *model_desc;
    const uint16_t block = model_dca_base(dca);
    lv_obj_t *box = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(box, DCA_BOX_BG);
    lv_obj_set_style_radius(box, 10, 0);

    const int slot = model_dca_name_slot(dca);
    char name[NAME_SIZE], default_name[MODEL_DEFAULT_NAME_SIZE];
    std::snprintf(default_name, sizeof default_name, "DCA%d", dca + 1);
    // default_name must be filled before this call, which falls back on it; the name editor's
    // binding below gets the same text.
    model_slot_name(slot, default_name, name, sizeof name);
    lv_obj_t *label = ui_label_boxed_create(parent, lv_coord_t(x + 6), lv_coord_t(y + 14),
                                            lv_coord_t(w - 12), name, 4, 0xFFFFFF, 0);
    namedit_bind(label, slot, default_name);
    // The bar lies above the label, from y + 6 to y + 10, and shows the colour of the same name
    // slot.
    lv_obj_t *bar =
        ui_panel_create(parent, lv_coord_t(x + 10), lv_coord_t(y + 6), lv_coord_t(w - 20), 4);
    lv_obj_set_style_radius(bar, 2, 0);
    namedit_color_bar_bind(bar, slot, UI_COLOR_TAG_FILLED);

    ui_button_t edit;
    ui_button_create(&edit, parent, lv_coord_t(x + 9), lv_coord_t(y + 47), lv_coord_t(w - 18), 48,
                     "EDIT", 4);
    ui_button_t on;
    ui_button_create(&on, parent, lv_coord_t(x + 9), lv_coord_t(y + 103), lv_coord_t(w - 18), 48,
                     "ON", 4);
    ui_onoff_text_bind(&on, uint16_t(block + m.dca_on));

    // The 211 px are the 159 above the fader and 52 below it, so it ends 6 px above the readout at
    // y + h - 46.
    ui_fader_create(parent, lv_coord_t(x + 6), lv_coord_t(y + 159), lv_coord_t(w - 12),
                    lv_coord_t(h - 211), UI_FADER_DCA, uint16_t(block + m.dca_level),
                    panel_slot_of_strip(STRIP_ADDR_DCA | dca));
    ui_db_readout_create(parent, lv_coord_t(x + 17), lv_coord_t(y + h - 46), lv_coord_t(w - 34),
                         uint16_t(block + m.dca_level));
    // No click callback is attached to EDIT here; the caller adds one, such as
    // strip_dca_clicked_cb with the group's index.
    return edit.btn;
}

void strip_fx_select_clicked_cb(lv_event_t *e) {
    // The selection is stored before the switch because strip_fx_create reads it for the frame's
    // highlight when the page is built again.
    mixer_fx_selected_set(index_of(e));
    nav_screen_switch(nav_screen_kind_get(), -1);
}

void strip_fx_name_clicked_cb(lv_event_t *e) {
    // The index takes the place of the -1 used when the current page is merely reopened.
    nav_screen_switch(NAV_SCREEN_FX, index_of(e));
}

void strip_dca_clicked_cb(lv_event_t *e) {
    nav_screen_switch(NAV_SCREEN_DCA_GROUP, index_of(e));
}
