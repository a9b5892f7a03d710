// The bus page's processing overview: the bus selector, the OUTPUT row (name, PHASE, MODE, PAN)
// and the PROCESSING row (DELAY and the PEQ, GEQ and COMP cards that open their editors).
#include "channel/chan_page.h"
#include "channel/dyn_graph.h"
#include "channel/geq_panel.h"
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_eq_curve.h"
#include "ui/ui_grid.h"
#include "ui/ui_user_data.h"

#include <algorithm>

namespace {

// Design units. The selector's two columns and its rows.
constexpr int32_t SELECTOR_X[2] = {6, 97}, SELECTOR_W = 85, SELECTOR_Y = 70, SELECTOR_H = 572;
constexpr int SELECTOR_ROWS = 8, SELECTOR_FIT = 14;
// The rows; where two values are given the first is an aux bus's, the second main's.
constexpr int32_t LEFT_X = 263, OUTPUT_Y = 110, OUTPUT_RULE_X = 345, ROW_Y = 136, ROW_H = 86;
constexpr int32_t PROC_Y = 266, PROC_RULE_X = 385, END_X[2] = {1234, 1490};
// Cards are 20 units apart: the name ends at 263 + 260 = 523, PHASE runs from 543 to 703, MODE
// from 723 to 903.
constexpr int32_t NAME_W = 260, PHASE_X = 543, PHASE_W = 160, MODE_X = 723, MODE_W = 180;
constexpr int32_t PEQ_X = 418, GEQ_X[2] = {696, 782}, COMP_X[2] = {974, 1146};
// The widths fill the row up to END_X with gaps of 20. Aux: PEQ 418 to 676, GEQ 696 to 954, COMP
// 974 to 1234. Main: 418 to 762, 782 to 1126, 1146 to 1490. Change a width and the positions after
// it must move too.
constexpr int32_t CARD_W[2] = {258, 344}, COMP_W[2] = {260, 344};

// The index into the two-value tables above.
int kind(void) {
    return bus_is_main() ? 1 : 0;
}

// Buttons count through the aux buses and go on with the mains: with 8 aux buses, button 7 is row
// 7, button 8 is 256 and button 9 is 257.
int bus_of_button(int i) {
    const int aux = model_desc->aux_count;
    return i < aux ? i : BUS_MAIN_L + (i - aux);
}

// The span runs down the page here, so its x is the button's top and its w the button's height.
void selector_button_create(lv_obj_t *parent, int i, ui_span_t row) {
    const int bus = bus_of_button(i);
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = bus_name_get(bus, name, sizeof name, fallback);
    const lv_coord_t w = ui_du_x(SELECTOR_W);
    ui_button_t b;
    // Made without text, since the next call fits the console name into the label.
    ui_button_create(&b, parent, ui_du_x(SELECTOR_X[i % 2]), ui_du_y(row.x), w, ui_du_y(row.w), "",
                     3);
    // A console name is shown as it is, never translated, and cut where it is too long.
    namedit_name_label_fit(b.label, name, lv_coord_t(w - 2 * UI_TEXT_FIT_MARGIN));
    // The selected bus shows the accent state in place of its colour bar; the other buttons get a
    // bar bound to their name slot.
    if (bus == bus_selected)
        ui_button_set_state(&b, UI_BTN_ACCENT);
    else
        namedit_color_bar_bind(b.btn, slot, UI_COLOR_TAG_BAR_4);
    lv_obj_add_event_cb(b.btn, nav_bus_clicked_cb_4, LV_EVENT_CLICKED, ui_user_from_int(bus));
}

void selector_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const int n = m.aux_count + (m.single_main ? 1 : 2);
    // Up to 14 buttons keep the spacing of 8 rows, even if some rows stay empty. Above that the
    // rows follow the count, rounded up: 16 aux buses and two mains make 18 buttons in 9 rows.
    // From 13 rows on the gap shrinks to 5.
    const int rows = n <= SELECTOR_FIT ? SELECTOR_ROWS : (n + 1) / 2;
    const int32_t gap = rows > 12 ? 5 : 6;
    // Buttons fill a row from left to right before the next: i / 2 is the row, i % 2 the column.
    for (int i = 0; i < n; i++)
        selector_button_create(parent, i, ui_slot_span(SELECTOR_Y, SELECTOR_H, rows, gap, i / 2));
}

void output_row_create(lv_obj_t *parent) {
    const uint16_t b = bus_block();
    const int32_t end = END_X[kind()];
    ui_caption_rule_create(parent, LEFT_X, OUTPUT_Y, OUTPUT_RULE_X, end, "OUTPUT", false);
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = bus_name_get(bus_selected, name, sizeof name, fallback);
    namedit_header_create(parent, slot, name, fallback, LEFT_X, ROW_Y, NAME_W, ROW_H);
    ui_phase_button_create(parent, PHASE_X, ROW_Y, PHASE_W, ROW_H, uint16_t(b + BUS_OFS_PHASE));
    const bool mode = bus_mode_shown();
    if (mode) bus_mode_card_create(parent, MODE_X, MODE_W);
    // PAN exists only for a linked bus and stretches to the row's end. With MODE it starts at 723
    // + 180 + 20 = 923, without it at 723 in MODE's place.
    if (bus_link_get()) bus_pan_card_create(parent, mode ? MODE_X + MODE_W + 20 : MODE_X, end);
}

// The view travels as the click's user data to bus_proc_card_clicked_cb, which reopens the page in
// it; on_offset picks the on/off parameter inside the bus block.
lv_obj_t *card_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title, int view,
                      int on_offset) {
    return chan_switch_box_create(parent, x, w, title, bus_proc_card_clicked_cb,
                                  ui_user_from_int(view), uint16_t(bus_block() + on_offset));
}

void processing_row_create(lv_obj_t *parent) {
    const uint16_t b = bus_block();
    const int k = kind();
    ui_caption_rule_create(parent, LEFT_X, PROC_Y, PROC_RULE_X, END_X[k], "PROCESSING", true);
    bus_delay_card_create(parent);
    lv_obj_t *peq = card_create(parent, PEQ_X, CARD_W[k], "PEQ", BUS_VIEW_PEQ, BUS_OFS_PEQ_ON);
    ui_eq_curve_bind(peq, UI_EQ_CURVE_BUS, b);
    lv_obj_t *geq = card_create(parent, GEQ_X[k], CARD_W[k], "GEQ", BUS_VIEW_GEQ, BUS_OFS_GEQ_ON);
    // The small GEQ curve is painted by this draw callback on the card itself, so the loop below
    // subscribes the card to a parameter of each band, with the card as user data.
    lv_obj_add_event_cb(geq, geq_bus_mini_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    for (int i = 0; i < GEQ_BANDS; i++)
        ui_obj_param_subscribe(geq, uint16_t(geq_bus_band_id(i) + 2), geq_mini_param_cb, geq);
    lv_obj_t *comp =
        card_create(parent, COMP_X[k], COMP_W[k], "COMP", BUS_VIEW_COMP, BUS_OFS_COMP_ON);
    dyn_bus_box_graph_attach(comp, b);
}

} // namespace

// The parts read bus_selected directly or through bus_block, so the selection must be settled
// before this call, as bus_page_create does.
void bus_overview_create(lv_obj_t *parent) {
    selector_create(parent);
    output_row_create(parent);
    processing_row_create(parent);
}
