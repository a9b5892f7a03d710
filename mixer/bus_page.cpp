// The bus page: its state, its build in order, its selection model and the stepping rule of the
// output navigator's arrows.
#include "mixer/bus_page.h"

#include "channel/dyn_editor.h"
#include "channel/dyn_graph.h"
#include "channel/geq_panel.h"
#include "channel/peq_bus.h"
#include "channel/peq_editor.h"
#include "channel/rta.h"
#include "mixer/bus_processing.h"
#include "mixer/mixer_chan_box.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_meter.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdio>

// Builds the bus page and keeps one of its controls tied to the editor in the right column. A
// build first settles the bus, its layout and its meter sources, then drops the old page's
// pointers and creates the parts, which share bus_refs and bus_sources. Later clicks run through
// the selection functions, which undo the other selections before they show their editor. A change
// of view or layer is stored in a global and the page is reopened; a source send outlives that
// only as a parameter id, not as a widget.
int bus_proc_view = BUS_VIEW_OVERVIEW;
int bus_source_page = 0;
bus_sources_t bus_sources;
int bus_source_index = -1;
uint16_t bus_source_send_id = 0;
int bus_delay_edit = 0;
const bus_layout_t bus_layout_aux = {957, 1356}, bus_layout_main = {1096, 1516};
const bus_layout_t *bus_layout = &bus_layout_aux;
bus_page_refs_t bus_refs;

namespace {

constexpr uint32_t SOURCE_RGB = 0x183041, SOURCE_LIT_RGB = 0x29597B, SOURCE_LIT_EDGE = 0x4AA5D5;
// The GEQ panel is this much wider than the editor area.
constexpr int32_t GEQ_WIDER_AUX = 156, GEQ_WIDER_MAIN = 177;

const model_desc_t &m() {
    return *model_desc;
}

// An unknown row falls back to the first aux bus: with 8 aux buses, rows 8 to 255 and negative
// ones all give 0.
int valid_bus(int bus) {
    if (bus >= 0 && bus < m().aux_count) return bus;
    return bus == BUS_MAIN_L || bus == BUS_MAIN_R ? bus : 0;
}

// The bus's entry in the meter bridge: before its fader.
int32_t meter_code(void) {
    // The mains take the last two bridge entries and the aux buses those right before them. With
    // 26 entries and 8 aux buses, the aux buses are at offsets 16 to 23 and the mains at 24 and
    // 25.
    const int bridge = METER_SRC_BRIDGE_PRE + m().bridge_count - 2;
    return bus_is_main() ? bridge + (bus_selected - BUS_MAIN_L)
                         : bridge - m().aux_count + bus_selected;
}

int32_t rta_code(void) {
    const int first = m().bus_rta_source_first;
    // A model with 0 here has no source codes for its buses, and 0 is returned for every bus.
    if (!first) return 0;
    // The mains follow the aux name slots, not the aux count. With a first code of 40 and 16
    // slots, aux row 2 is 42 and the right main is 57.
    return bus_is_main() ? first + m().aux_name_slots + (bus_selected - BUS_MAIN_L)
                         : first + bus_selected;
}

// The first input channel's send to the bus, which the send editor is made for.
uint16_t first_send_id(void) {
    const int offset = !bus_is_main()               ? m().ch_aux_send + bus_selected
                       : bus_selected == BUS_MAIN_L ? m().ch_main_send_l
                                                    : m().ch_main_send_r;
    return uint16_t(m().ch_base + offset);
}

void source_look(int index, bool lit) {
    // Index -1 means no source and is accepted, so the highlight can be removed without asking
    // whether there is one.
    if (index < 0 || index >= bus_sources.count) return;
    lv_obj_t *panel = bus_sources.items[index].panel;
    ui_bg_color_set(panel, lit ? SOURCE_LIT_RGB : SOURCE_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(panel, 1, UI_SEL_MAIN);
    // Unlit, the border keeps its 1 px and takes the panel's fill colour, so the two looks differ
    // in colour only.
    lv_obj_set_style_border_color(panel, ui_color_theme(lit ? SOURCE_LIT_EDGE : SOURCE_RGB),
                                  UI_SEL_MAIN);
    lv_obj_set_style_border_opa(panel, LV_OPA_COVER, UI_SEL_MAIN);
}

// Another control takes the value editor: the processing editors' own selections go.
void editors_deselect(void) {
    ui_detail_select_clear();
    // The hook is set only when the COMP editor is built.
    if (bus_refs.comp_hook) bus_refs.comp_hook();
}

void delay_edit_end(void) {
    bus_delay_edit = 0;
    bus_delay_box_style();
}

// Forgets the previous page's widgets without deleting them. bus_source_send_id is left alone on
// purpose: kept_send_restore needs it after a keep-state rebuild.
void refs_clear(void) {
    bus_refs = {};
    bus_delay_box = {};
    bus_delay_edit = 0;
    bus_sources.count = 0;
    bus_source_index = -1;
}

void analyser_source_choose(void) {
    // A keep-state rebuild only sets the analyser source locally and keeps the bound send; any
    // other build selects the source and forgets the send.
    if (bus_keep_state) {
        rta_source_set_local(rta_code());
    } else {
        rta_source_select(rta_code());
        bus_source_send_id = 0;
    }
}

void editors_create(lv_obj_t *parent) {
    const uint16_t b = bus_block();
    bus_refs.fader_editor =
        ui_editor_fader_place(parent, UI_FADER_EDITOR_LEVEL, uint16_t(b + m().bus_level), nullptr);
    bus_refs.value_editor = ui_editor_fader_place(
        parent, UI_FADER_EDITOR, uint16_t(b + BUS_OFS_VALUE), &bus_refs.value_fader);
    // The same fader edits the bus value and the delay, so it follows both parameters.
    if (bus_refs.value_fader) ui_fader_subscribe(bus_refs.value_fader, uint16_t(b + BUS_OFS_DELAY));
    bus_refs.send_editor =
        ui_editor_fader_place(parent, UI_FADER_EDITOR_SEND, first_send_id(), &bus_refs.send_fader);
    // Starts with the bus fader visible and the other two hidden; kept_send_restore may change
    // that at the end of the build.
    bus_editor_show(bus_refs.fader_editor);
}

void geq_view_create(lv_obj_t *parent) {
    geq_panel_meters_set(-1, meter_code());
    // In design units: 957 + 156 = 1113 for an aux bus, 1096 + 177 = 1273 for a main.
    const int32_t width = bus_layout->editor_x + (bus_is_main() ? GEQ_WIDER_MAIN : GEQ_WIDER_AUX);
    geq_panel_create(parent, 0, 0, width, &geq_bus_ops);
    for (int i = 0; i < GEQ_BANDS; i++)
        param_subscribe(uint16_t(geq_bus_band_id(i) + 2), geq_panel_param_cb, nullptr);
    param_subscribe(geq_bus_on_id(), geq_panel_param_cb, nullptr);
    // Brings the new panel up to date once; later changes arrive through the subscriptions above.
    geq_panel_refresh();
}

void comp_view_create(lv_obj_t *parent) {
    // The editor takes the small graphs for itself; the column's COMP graph stays the bus's.
    lv_obj_t *column_graph = dyn_bus_mini_graph;
    dyn_out_meter_row_set(meter_code());
    // The hook returned here is what editors_deselect runs when another control takes the value
    // editor.
    bus_refs.comp_hook =
        dyn_bus_editor_create(parent, bus_block(), 0, bus_refs.value_fader, bus_selection_clear_cb);
    dyn_bus_mini_graph = column_graph;
}

void main_area_create(lv_obj_t *parent, bool fader_view) {
    // The FADER view comes first: bus_proc_view keeps its value but builds no editor.
    if (fader_view) {
        bus_aux_strips_create(parent);
        return;
    }
    switch (bus_proc_view) {
    case BUS_VIEW_PEQ:
        peq_bus_editor_create(parent, bus_refs.value_fader, bus_selection_clear_cb);
        break;
    case BUS_VIEW_GEQ: geq_view_create(parent); break;
    case BUS_VIEW_COMP: comp_view_create(parent); break;
    default: bus_overview_create(parent); break;
    }
}

// The send kept across a keep-state rebuild drives the send editor again.
void kept_send_restore(void) {
    const uint16_t id = bus_source_send_id;
    // Without a kept send the bus fader stays in view and the name box is shown as selected. With
    // one, the send editor comes back and the name box stays plain.
    if (id && bus_refs.send_fader) {
        ui_fader_subscribe(bus_refs.send_fader, id);
        ui_fader_bind_param(bus_refs.send_fader, id);
        bus_editor_show(bus_refs.send_editor);
    }
    bus_name_box_style(id == 0);
}

} // namespace

void bus_pages_register(void) {
    nav_page_register(NAV_SCREEN_BUS, bus_page_create);
    nav_hooks.bus_step = bus_step;
}

uint16_t bus_block(void) {
    return model_bus_base(bus_selected);
}

bool bus_is_main(void) {
    return bus_selected >= BUS_MAIN_L;
}

// The fallback is made from the row, so row 0 gives AUX1. For the mains it is LEFT or RIGHT, or
// MAIN on a single-main model.
int bus_name_get(int bus, char *name, size_t size, char *fallback) {
    if (bus < BUS_MAIN_L) {
        std::snprintf(fallback, MODEL_DEFAULT_NAME_SIZE, "AUX%d", bus + 1);
        model_aux_name(bus, name, size);
        return model_aux_name_slot(bus);
    }
    const int side = bus - BUS_MAIN_L;
    std::snprintf(fallback, MODEL_DEFAULT_NAME_SIZE, "%s",
                  m().single_main ? "MAIN"
                  : side          ? "RIGHT"
                                  : "LEFT");
    model_main_name(side, name, size);
    return model_main_name_slot(side);
}

void bus_page_reopen(void) {
    nav_bus_page_reopen();
}

void bus_page_create(lv_obj_t *parent, int bus) {
    // Comes first, since bus_block, bus_is_main, meter_code and rta_code all work from
    // bus_selected.
    bus_selected = valid_bus(bus);
    bus_layout = bus_is_main() ? &bus_layout_main : &bus_layout_aux;
    ui_editor_fader_column_x = bus_layout->column_x;
    peq_bus_target_set(bus_block(), bus_is_main());
    peq_bus_out_meter_set(meter_code());
    refs_clear();
    analyser_source_choose();
    // A fresh visit starts at the overview; a keep-state rebuild or an arrow step stays in the
    // current editor. The arrow flag holds for one build and is cleared right after.
    if (!bus_keep_state && !bus_arrow_flag) bus_proc_view = BUS_VIEW_OVERVIEW;
    bus_arrow_flag = 0;
    bus_link_shown = bus_link_get();
    nav_output_selector_create(parent);
    const bool fader_view = bus_page_mode == BUS_PAGE_FADER && !bus_is_main();
    // The overview has these sections as its own cards, so the compact column is built only beside
    // an editor or the aux strips.
    if (bus_proc_view >= 0 || fader_view) bus_processing_create(parent);
    bus_header_create(parent);
    // Must come before the main area: the PEQ and COMP editors are handed bus_refs.value_fader,
    // which is set here.
    editors_create(parent);
    main_area_create(parent, fader_view);
    if (!bus_is_main()) bus_column_create(parent);
    bus_sends_create(parent);
    // Runs after the parts are built, because it needs the send fader and the name box.
    kept_send_restore();
    meter_bars_start();
}

int bus_step(int bus, int direction) {
    const int aux = m().aux_count, row = aux + (m().single_main ? 1 : 2);
    // Turns the row into a position without the jump to 256. With 8 aux buses and two mains, aux
    // rows are 0 to 7, main L is 8 and main R is 9.
    const int i = bus < BUS_MAIN_L ? bus : aux + (bus - BUS_MAIN_L);
    // DCAs, if the model has any, lie between the last aux bus and the mains: right from aux row 7
    // gives the first DCA, left from main L the last one. Without them the step goes from 7 to 256
    // directly.
    if (m().dca_count && m().dca_stride) {
        if (direction > 0 && i == aux - 1) return BUS_STEP_FIRST_DCA;
        if (direction < 0 && bus == BUS_MAIN_L) return BUS_STEP_LAST_DCA;
    }
    const int j = i + direction;
    // Past either end the arrow leaves the buses: right from the last main to the first channel,
    // left from row 0 to the last FX.
    if (j >= row) return BUS_STEP_FIRST_CHANNEL;
    if (j < 0) return BUS_STEP_LAST_FX;
    return j < aux ? j : BUS_MAIN_L + (j - aux);
}

// A null editor matches none of them, so all built editors would be hidden.
void bus_editor_show(lv_obj_t *editor) {
    for (lv_obj_t *e : {bus_refs.fader_editor, bus_refs.value_editor, bus_refs.send_editor}) {
        if (!e) continue;
        if (e == editor)
            lv_obj_clear_flag(e, LV_OBJ_FLAG_HIDDEN);
        else
            lv_obj_add_flag(e, LV_OBJ_FLAG_HIDDEN);
    }
}

void bus_name_box_clicked_cb(lv_event_t *) {
    delay_edit_end();
    bus_source_unhighlight();
    editors_deselect();
    bus_source_send_id = 0;
    bus_editor_show(bus_refs.fader_editor);
    bus_name_box_style(1);
}

// Unlike the other selections this one leaves editors_deselect out: the caller is a processing
// editor whose own selection has to stay.
void bus_selection_clear_cb(void) {
    delay_edit_end();
    bus_source_unhighlight();
    bus_source_send_id = 0;
    bus_name_box_style(0);
    bus_editor_show(bus_refs.value_editor);
}

void bus_source_select(int index) {
    if (index < 0 || index >= bus_sources.count) return;
    // Must run before bus_source_index changes, since it finds the strip to unlight through the
    // old index.
    bus_source_unhighlight();
    editors_deselect();
    delay_edit_end();
    source_look(index, true);
    bus_source_index = index;
    bus_source_send_id = bus_sources.items[index].send_id;
    // One send fader serves all sources and is bound anew to the chosen strip's send.
    if (bus_refs.send_fader) ui_fader_bind_param(bus_refs.send_fader, bus_source_send_id);
    bus_name_box_style(0);
    bus_editor_show(bus_refs.send_editor);
}

void bus_source_pressing_cb(lv_event_t *e) {
    const int index = ui_event_user_int(e);
    // PRESSING repeats for as long as the finger is down; the comparison lets only the first event
    // on another strip do the work.
    if (index != bus_source_index && index >= 0 && index < bus_sources.count)
        bus_source_select(index);
}

void bus_source_unhighlight(void) {
    // The look is reset first, while the index still names the strip.
    source_look(bus_source_index, false);
    bus_source_index = -1;
}

void bus_name_box_style(int selected) {
    if (bus_refs.name_box) mixer_name_box_look(bus_refs.name_box, selected);
}

void bus_proc_card_clicked_cb(lv_event_t *e) {
    bus_proc_view = ui_event_user_int(e);
    // The reopened page keeps its state, so a send left here would bring the send editor up again
    // beside the new processing editor.
    bus_source_send_id = 0;
    bus_page_reopen();
}

void sends_bus_page_clicked_cb(lv_event_t *e) {
    // The bound send is not cleared here, so after the rebuild its editor is still shown, even if
    // the new layer does not list that source.
    bus_source_page = ui_event_user_int(e);
    bus_page_reopen();
}
