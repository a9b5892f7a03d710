// The effects page: its state, its build in order, its selection model and its views.
#include "mixer/fx_page.h"

#include "channel/chan_state.h"
#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "channel/rta.h"
#include "mixer/mixer_chan_box.h"
#include "mixer/mixer_page.h"
#include "mixer/sends_fx_panel.h"
#include "mixer/strip_builders.h"
#include "proto/model_desc.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_meter.h"
#include "ui/ui_popup.h"
#include "ui/ui_screen.h"
#include "ui/ui_user_data.h"

// Builds the page for one effects processor and decides which of three editors sits at their
// shared place. The view buttons set fx_peq_edit and fx_page_mode and rebuild the whole page
// through fx_page_refresh, while selection handlers keep the objects, restyle or rebind them and
// end in fx_editor_show. Selecting a parameter row drops the source selection, and the reverse.
// The object references are globals, so refs_clear has to run before a build fills them again.
int fx_peq_edit = 0;
int fx_param_row_selected = -1;
int fx_row_max = 0;
fx_param_row_t fx_param_rows[FX_PARAM_ROWS];
ui_button_t fx_type_buttons[FX_TYPE_COUNT];
ui_button_t fx_tap_button;
uint32_t fx_tap_last = 0;
int fx_source_index = -1;
uint16_t fx_source_send_id = 0;
int fx_rta_sent = 0;
fx_page_refs_t fx_refs;

namespace {

// The analyser source of the effects returns.
constexpr int32_t FX_RTA_SOURCE = 1;

// The page's own object references go with the old page.
void refs_clear(void) {
    // The selection is reset by plain assignment, not through row_unselect or
    // fx_source_unhighlight, because those restyle objects that belong to the old page.
    fx_param_row_selected = -1;
    fx_refs = {};
    for (fx_param_row_t &r : fx_param_rows) r = {};
    for (ui_button_t &b : fx_type_buttons) b = {};
    fx_tap_button = {};
    fx_source_index = -1;
    // With a count of 0 every index fails the range checks of fx_source_select and
    // fx_source_unhighlight, so the old panel pointers stay out of reach.
    fx_sources.count = 0;
    peq_target_clear();
}

// Reached by an arrow, the page keeps the EQ editor and sends nothing; any other entry but the
// page's own rebuilds closes the editor, and only the first build sends the source.
void analyser_source_choose(void) {
    // The flag serves one build and is consumed here. The early return also leaves fx_rta_sent
    // alone, so an arrow entry does not use up the single send.
    if (fx_dca_arrow_flag) {
        fx_dca_arrow_flag = 0;
        rta_source_set_local(FX_RTA_SOURCE);
        return;
    }
    if (!fx_keep_state) fx_peq_edit = 0;
    if (fx_rta_sent) {
        rta_source_set_local(FX_RTA_SOURCE);
    } else {
        fx_rta_sent = 1;
        rta_source_set_quiet(FX_RTA_SOURCE);
    }
}

// Both faders start on a default word, row 0's parameter and the send at ch_base + ch_fx_send + f,
// until a selection rebinds them. This runs before main_area_create, which hands value_fader to
// the EQ editor.
void editors_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const int f = fx_current;
    fx_refs.value_editor =
        ui_editor_fader_place_3(parent, UI_FADER_EDITOR, fx_param_id(f, 0), &fx_refs.value_fader);
    fx_refs.send_editor = ui_editor_fader_place_3(
        parent, UI_FADER_EDITOR_SEND, uint16_t(m.ch_base + m.ch_fx_send + f), &fx_refs.send_fader);
    // Reads fader_editor, so the builder that fills this reference must have run by now.
    fx_editor_show(fx_refs.fader_editor);
}

void main_area_create(lv_obj_t *parent) {
    // FADER wins over fx_peq_edit, which can still be set while that mode is shown.
    const bool fader = fx_page_mode == FX_PAGE_FADER;
    if (fader)
        strip_nav_row_create(parent, STRIP_ADDR_FX + fx_current);
    else if (fx_peq_edit)
        peq_fx_editor_create(parent, fx_current, fx_refs.value_fader, fx_source_deselect_cb);
    else
        fx_overview_create(parent);
}

// The send kept across a keep-state rebuild drives the send editor again, without highlight.
void kept_send_restore(void) {
    // refs_clear left fx_source_index at -1, so pressing the same source after the rebuild selects
    // and highlights it again. This must follow editors_create, which makes send_fader and ends by
    // showing the return's fader.
    const uint16_t id = fx_source_send_id;
    if (!id || !fx_refs.send_fader) return;
    ui_fader_subscribe(fx_refs.send_fader, id);
    ui_fader_bind_param(fx_refs.send_fader, id);
    fx_editor_show(fx_refs.send_editor);
}

void row_unselect(void) {
    // fx_param_row_style gets only the row number, so the global changes first for the row to
    // count as unselected.
    const int row = fx_param_row_selected;
    fx_param_row_selected = -1;
    if (row >= 0) fx_param_row_style(row);
}

void peq_open(void) {
    // No check for an EQ is made here; fx_page_create clears the flag again for a return without
    // one.
    fx_peq_edit = 1;
    fx_page_mode = FX_PAGE_PARAMETERS;
    fx_page_refresh();
}

} // namespace

void fx_pages_register(void) {
    nav_page_register(NAV_SCREEN_FX, fx_page_create);
    ui_screen_hooks.fx_refresh = fx_page_refresh;
}

void fx_page_create(lv_obj_t *parent, int fx) {
    const int f = fx >= 0 && fx < model_desc->fx_count ? fx : 0;
    // Compared before fx_current changes: another processor ends the keep state, so the send bound
    // for the old one is dropped below. An index out of range has already become 0; with fx_count
    // 4, both -1 and 4 open processor 0.
    if (f != fx_current) fx_keep_state = 0;
    fx_current = f;
    mixer_fx_selected_set(f);
    if (!fx_keep_state) fx_source_send_id = 0;
    analyser_source_choose();
    // A return without EQ cannot stay in the EQ editor, whose column would lie under the
    // parameters.
    if (!peq_fx_index_valid(f)) fx_peq_edit = 0;
    refs_clear();
    nav_fx_selector_create(parent, f);
    const bool fader = fx_page_mode == FX_PAGE_FADER;
    if (fx_peq_edit || fader) fx_compact_column_create(parent);
    fx_header_create(parent);
    if (!fx_peq_edit && !fader) fx_meter_create(parent);
    editors_create(parent);
    main_area_create(parent);
    fx_group_column_create(parent);
    sends_fx_panel_create(parent);
    kept_send_restore();
    meter_bars_start();
}

void fx_page_refresh(void) {
    // The flag is up only during the switch, so the state survives only if the page is built
    // inside that call. Left at 1, it would make later ordinary entries keep their state too.
    fx_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_FX, fx_current);
    fx_keep_state = 0;
}

void fx_editor_show(lv_obj_t *editor) {
    for (lv_obj_t *e : {fx_refs.fader_editor, fx_refs.value_editor, fx_refs.send_editor})
        chan_obj_show(e, e == editor);
    if (fx_refs.name_box) mixer_name_box_look(fx_refs.name_box, editor == fx_refs.fader_editor);
}

void fx_name_box_clicked_cb(lv_event_t *) {
    fx_selection_reset();
}

void fx_selection_reset(void) {
    row_unselect();
    fx_source_unhighlight();
    if (fx_peq_edit) ui_detail_select_clear();
    // Otherwise the next keep-state rebuild would bring the send editor back through
    // kept_send_restore.
    fx_source_send_id = 0;
    fx_editor_show(fx_refs.fader_editor);
}

void fx_param_row_clicked_cb(lv_event_t *e) {
    const int row = ui_event_user_int(e);
    if (row < 0 || row >= FX_PARAM_ROWS) return;
    fx_source_unhighlight();
    const int previous = fx_param_row_selected;
    fx_param_row_selected = row;
    if (previous >= 0 && previous != row) fx_param_row_style(previous);
    fx_param_row_style(row);
    fx_source_send_id = 0;
    // The fader's mapping works on fx_row_max, so the range is set before the fader is rebound. It
    // follows the effect type: row 0 of type 1 gives 30.
    fx_row_max = fx_row_max_of(fx_type_current(fx_current).rows[row]);
    if (fx_refs.value_fader) {
        ui_fader_set_mapping(fx_refs.value_fader, fx_fraction_to_value, fx_value_to_fraction);
        ui_fader_bind_param(fx_refs.value_fader, fx_param_id(fx_current, row));
    }
    fx_editor_show(fx_refs.value_editor);
}

void fx_source_select(int index) {
    if (index < 0 || index >= fx_sources.count) return;
    fx_source_unhighlight();
    row_unselect();
    if (fx_peq_edit) ui_detail_select_clear();
    chan_send_cell_style(fx_sources.items[index].panel, true);
    fx_source_index = index;
    fx_source_send_id = fx_sources.items[index].send_id;
    if (fx_refs.send_fader) ui_fader_bind_param(fx_refs.send_fader, fx_source_send_id);
    fx_editor_show(fx_refs.send_editor);
}

void fx_source_pressing_cb(lv_event_t *e) {
    const int index = ui_event_user_int(e);
    // Repeated events from the strip already highlighted change nothing, so its fader is not
    // rebound each time.
    if (index != fx_source_index && index >= 0 && index < fx_sources.count) fx_source_select(index);
}

void fx_source_deselect_cb(void) {
    fx_source_unhighlight();
    fx_source_send_id = 0;
    // The value editor and not the return's fader, because the EQ editor was given value_fader to
    // work on.
    fx_editor_show(fx_refs.value_editor);
}

void fx_source_unhighlight(void) {
    const int index = fx_source_index;
    fx_source_index = -1;
    if (index >= 0 && index < fx_sources.count)
        chan_send_cell_style(fx_sources.items[index].panel, false);
}

void fx_types_btn_clicked_cb(lv_event_t *) {
    // The parameters view is already on screen, so the selection is reset without a rebuild.
    if (!fx_peq_edit && fx_page_mode != FX_PAGE_FADER) {
        fx_selection_reset();
        return;
    }
    fx_peq_edit = 0;
    fx_page_mode = FX_PAGE_PARAMETERS;
    fx_page_refresh();
}

void fx_peq_open_clicked_cb(lv_event_t *) {
    peq_open();
}

void fx_peq_graph_clicked_cb(lv_event_t *) {
    // Both are tested because fx_peq_edit alone does not mean that the EQ editor is on screen.
    if (fx_peq_edit && fx_page_mode == FX_PAGE_PARAMETERS)
        fx_selection_reset();
    else
        peq_open();
}
