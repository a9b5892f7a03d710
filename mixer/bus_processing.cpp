// The compact processing column at the bus page's left edge (x 4 .. 184) and the PAN of a linked
// pair: the overview's card and the column's section.
#include "mixer/bus_processing.h"
#include "channel/chan_setup.h"
#include "channel/dyn_graph.h"
#include "channel/peq_bus.h"
#include "mixer/bus_page.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <initializer_list>
#include <utility>

namespace {

// Design units of the column's rows.
constexpr int32_t ROW_Y = 68, ROW2_Y = 136, HALF_W = 89, RIGHT_X = 95, SECTION_H = 64;
// Heights include a gap of 4: a 64-unit section moves what follows by 68, a 118-unit box by 122.
constexpr int32_t MODE_H = 68, PAN_H = 68, PROC_Y = 204, BOX_H = 118, BOX_PITCH = 122;
// The sections' taps into the bus page (the setup column's bus twins): PEQ, COMP and GEQ.
constexpr int TAP_PEQ = 0, TAP_COMP = 1, TAP_GEQ = 3;

lv_obj_t *du_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    return ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
}

void delay_section_create(lv_obj_t *parent) {
    lv_obj_t *strip = du_panel(parent, 5, ROW_Y + 1, 87, 22);
    ui_label_boxed_create(parent, ui_du_x(5), ui_du_y(ROW_Y + 1), ui_du_x(87), "DELAY", 3, 0xFFFFFF,
                          2);
    lv_obj_t *panel = du_panel(parent, 5, ROW_Y + 23, 87, 40);
    // The text is a placeholder until bus_delay_param_cb writes the value; the label is handed
    // over as its user data.
    lv_obj_t *value = ui_label_create(parent, ui_du_x(5), ui_du_y(ROW_Y + 29), ui_du_x(87), "0.0mS",
                                      4, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    ui_obj_param_bind(value, uint16_t(bus_block() + BUS_OFS_DELAY), bus_delay_param_cb, value);
    // An object over the whole section takes the tap. It covers y 68 to 132, one unit more on each
    // side than the strip and panel inside it.
    lv_obj_t *section = du_panel(parent, 4, ROW_Y, HALF_W, SECTION_H);
    lv_obj_add_flag(section, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(section, bus_delay_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // Keeps the parts for bus_delay_box_style, which must run after this assignment. refs_clear
    // empties the struct at the next build.
    bus_delay_box = {nullptr, nullptr, section, strip, panel};
    bus_delay_box_style();
}

void phase_section_create(lv_obj_t *parent) {
    lv_obj_t *section = ui_section_fit_create(parent, RIGHT_X, ROW_Y, HALF_W, "PHASE");
    lv_obj_add_flag(section, LV_OBJ_FLAG_CLICKABLE);
    ui_row_press_style(section);
    lv_obj_add_event_cb(section, bus_phase_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // Created after the section, so the icon lies on top of it.
    ui_phase_icon_create(parent, 127, 99, uint16_t(bus_block() + BUS_OFS_PHASE));
}

void geq_and_name_create(lv_obj_t *parent) {
    ui_button_t geq;
    ui_button_create_fit(&geq, parent, ui_du_x(4), ui_du_y(ROW2_Y), ui_du_x(HALF_W),
                         ui_du_y(SECTION_H), "GEQ", 6);
    // GEQ has no small graph in this column, only this button; its tap number goes to the same
    // callback as the PEQ and COMP areas.
    lv_obj_add_event_cb(geq.btn, chan_bus_proc_box_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(TAP_GEQ));
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = bus_name_get(bus_selected, name, sizeof name, fallback);
    namedit_header_create(parent, slot, name, fallback, RIGHT_X, ROW2_Y, HALF_W, SECTION_H);
}

// The PEQ and COMP sections with their small graphs, y - PROC_Y lower than their places; their
// taps lie behind everything.
void graphs_create(lv_obj_t *parent, int32_t y) {
    chan_bus_section_header_create(parent, y, "PEQ");
    // The small graphs take a shift from their normal place, while the headers take a position:
    // with MODE shown y is 272 and the shift 68.
    peq_mini_graph_create(parent, y - PROC_Y);
    chan_bus_section_header_create(parent, y + BOX_PITCH, "COMP");
    dyn_bus_mini_graph_create(parent, bus_block(), y - PROC_Y);
    for (const auto &[dy, tap] : {std::pair{0, TAP_PEQ}, std::pair{BOX_PITCH, TAP_COMP}}) {
        // Each area is 118 high at a pitch of 122, so the PEQ and COMP taps never overlap.
        lv_obj_t *area = du_panel(parent, 4, y + dy, 180, BOX_H);
        lv_obj_add_flag(area, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(area, chan_bus_proc_box_clicked_cb, LV_EVENT_CLICKED,
                            ui_user_from_int(tap));
        lv_obj_move_background(area);
    }
}

// L and R around a pan slider at design (x, y) w wide, its drag range a unit beyond each end.
struct pan_layout_t {
    // Positions are design units of the page, not offsets from the card or section.
    int32_t l_x, r_x, label_y, x, y, w;
    // knob_dy is given as a positive number and handed on negated by pan_create.
    int32_t knob_w, knob_h, knob_dy, track_h;
};

void pan_create(lv_obj_t *parent, const pan_layout_t &p) {
    for (const auto &[x, text] : {std::pair{p.l_x, "L"}, std::pair{p.r_x, "R"}})
        ui_label_create(parent, ui_du_x(x), ui_du_y(p.label_y), 0, text, 1, 0xFFFFFF,
                        LV_TEXT_ALIGN_LEFT);
    // Both functions must keep the same signature, since one call below serves either. A main gets
    // the centred slider, an aux pair the plain one.
    const auto create = bus_is_main() ? ui_pan_slider_create_centred : ui_pan_slider_create;
    // The drag range starts one unit before the slider and is two wider: a slider at 31 with width
    // 120 is dragged from 30 to 152.
    create(parent, ui_du_x(p.x), ui_du_y(p.y), ui_du_x(p.w), bus_balance_id(), ui_du_x(p.x - 1),
           ui_du_x(p.w + 2), ui_du_x(p.knob_w), ui_du_y(p.knob_h), lv_coord_t(-ui_du_y(p.knob_dy)),
           ui_du_y(p.track_h));
}

} // namespace

uint16_t bus_balance_id(void) {
    const model_desc_t &m = *model_desc;
    // Two neighbouring aux buses share one parameter, the mains the one after the last pair. With
    // 4 aux pairs, rows 4 and 5 both use offset 2 and the mains offset 4.
    const int pair = bus_is_main() ? m.aux_pair_count : bus_selected / 2;
    return uint16_t(m.bus_pan_base + pair);
}

void bus_pan_card_create(lv_obj_t *parent, int32_t x, int32_t end_x) {
    const int32_t w = end_x - x;
    ui_card_create(parent, x, 136, w, 86, "PAN");
    // All x values follow from the card's edges. For a card from 923 to 1234, w is 311, L stands
    // at 946, the slider runs from 961 to 1196 and R stands at 1203.
    pan_create(parent, {x + 23, end_x - 31, 182, x + 38, 178, w - 76, 12, 37, 6, 12});
}

void bus_pan_section_create(lv_obj_t *parent, int32_t y) {
    ui_section_fit_create(parent, 4, y, 180, "PAN");
    // Only y varies here; the section keeps the column's full width, with the labels at y + 36 and
    // the slider at y + 30.
    pan_create(parent, {20, 156, y + 36, 31, y + 30, 120, 8, 26, 1, 8});
}

void bus_processing_create(lv_obj_t *parent) {
    delay_section_create(parent);
    phase_section_create(parent);
    geq_and_name_create(parent);
    // The running top of the next section: the graphs start at 204, at 272 with either MODE or
    // PAN, and at 340 with both.
    int32_t y = PROC_Y;
    if (bus_mode_shown()) {
        // MODE has a fixed place at y 204, so it must come before PAN, which takes whatever y is
        // left.
        bus_mode_section_create(parent);
        y += MODE_H;
    }
    if (bus_link_get()) {
        bus_pan_section_create(parent, y);
        y += PAN_H;
    }
    // Needs bus_delay_box.section, so delay_section_create must have run before.
    graphs_create(parent, y);
    // The DELAY section lies over everything, its strip and panel showing its state.
    lv_obj_move_foreground(bus_delay_box.section);
}
