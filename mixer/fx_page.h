// The effects page (screen kind 11, row = the effects processor): the processor's effect type and
// its two parameters with TAP, the EQ of its return, the return's level, mute, solo and group
// membership, and the sources that feed the processor. Three views: PARAMETERS (the processor
// selector, the parameter rows and the type grid), PEQ edit (the return's EQ editor beside a
// compact column) and FADER (the mini strips of the return's layer). The page keeps one
// selection, which picks the editor at the value editor's place: the name box (the return's
// fader), a parameter row (the shared value editor on the row's range), a source strip (the
// send editor) or the EQ editor's own. Design units of the 1600 x 1000 grid.
//
// fx_current, fx_page_mode and fx_keep_state are the page switcher's (ui/nav_state.h).
#pragma once

#include "lvgl.h"
#include "mixer/sends_prepost.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"

#include <cstddef>
#include <cstdint>

enum { FX_PAGE_PARAMETERS = 0, FX_PAGE_FADER = 1 };
enum { FX_TYPE_COUNT = 16, FX_TYPES_ALT_FIRST = 10, FX_PARAM_ROWS = 2 };

// Unit codes of an effect parameter, which choose its value text.
enum {
    FX_UNIT_MS = 0,       // "%ums"
    FX_UNIT_TENTHS_S = 1, // "%u.%us"
    FX_UNIT_5MS = 2,      // steps of 5 ms, "%ums"
    FX_UNIT_PERCENT = 3,  // "%u%%"
    FX_UNIT_PLAIN = 4,    // "%u"
    FX_UNIT_HZ = 5,       // "%uHz"
};

struct fx_param_desc_t {
    const char *name;
    uint32_t max; // the low 8 bits count
    uint32_t unit;
};
struct fx_type_desc_t {
    const char *name; // "n. NAME"
    fx_param_desc_t rows[FX_PARAM_ROWS];
    uint8_t tap; // non-zero: TAP is shown
};

// Types 1..16, and the types 10..16 of the processors with an odd index.
extern const fx_type_desc_t fx_types[FX_TYPE_COUNT];
extern const fx_type_desc_t fx_types_alt[FX_TYPE_COUNT - FX_TYPES_ALT_FIRST + 1];

// A type word outside 1..16 stands for type 1.
int fx_type_valid(int type);
// The record of type on processor fx.
const fx_type_desc_t &fx_type_record(int fx, int type);
// The type on processor fx now, as its word says.
const fx_type_desc_t &fx_type_current(int fx);
// The record's row maximum: its low 8 bits.
int fx_row_max_of(const fx_param_desc_t &row);
// The value text of v in the unit, into out (size bytes).
void fx_value_text(uint32_t unit, uint16_t v, char *out, size_t size);
// The type word and the row 0 / 1 parameter of processor fx.
uint16_t fx_type_id(int fx);
uint16_t fx_param_id(int fx, int row);

// The PEQ editor is open; kept across the page's own rebuilds and the arrows.
extern int fx_peq_edit;
// The row whose range the shared value editor edits (-1 none) and that range.
extern int fx_param_row_selected;
extern int fx_row_max;
// A parameter row: its clickable box, name and value labels, and the bar along its bottom with
// its full width in pixels.
struct fx_param_row_t {
    lv_obj_t *box;
    lv_obj_t *name;
    lv_obj_t *value;
    lv_obj_t *bar;
    lv_coord_t bar_full_w;
};
extern fx_param_row_t fx_param_rows[FX_PARAM_ROWS];
// The type grid's buttons (button and label) by type - 1, and TAP; null while not built.
extern ui_button_t fx_type_buttons[FX_TYPE_COUNT];
extern ui_button_t fx_tap_button;
// The LVGL tick of the last TAP press, 0 before the first of the page.
extern uint32_t fx_tap_last;
// The highlighted source (-1 none) and the send bound to the send editor (0 none), which a
// keep-state rebuild keeps.
extern int fx_source_index;
extern uint16_t fx_source_send_id;
// The analyser's source was sent once.
extern int fx_rta_sent;

// The editors at the value editor's place (the return's fader, the shared value editor, the
// send editor) with their faders, and the name box; null while not built.
struct fx_page_refs_t {
    lv_obj_t *fader_editor;
    lv_obj_t *value_editor;
    lv_obj_t *send_editor;
    ui_fader_t *value_fader;
    ui_fader_t *send_fader;
    lv_obj_t *name_box;
};
extern fx_page_refs_t fx_refs;

// Registers the builder of kind 11 and the page's rebuild for the screen refresh. Once at
// start-up.
void fx_pages_register(void);
// The builder of kind 11.
void fx_page_create(lv_obj_t *parent, int fx);
// The page of fx_current again, its state kept.
void fx_page_refresh(void);

// Shows one editor (one of fx_refs' three) and hides the others; the name box looks selected
// exactly while the return's fader editor is shown.
void fx_editor_show(lv_obj_t *editor);

// The selection. The name box's click (and the short click of the name over it) and the reset
// of the other views' buttons: the return's fader.
void fx_name_box_clicked_cb(lv_event_t *e);
void fx_selection_reset(void);
// CLICKED of a parameter row (user data: the row): the shared value editor on its range.
void fx_param_row_clicked_cb(lv_event_t *e);
// A source strip and its send; fx_source_pressing_cb (user data: the index) selects it when it
// is another one.
void fx_source_select(int index);
void fx_source_pressing_cb(lv_event_t *e);
// The EQ editor's hook, run when it selects one of its own controls.
void fx_source_deselect_cb(void);
// The source highlight goes and none is highlighted.
void fx_source_unhighlight(void);

// The views: EFFECT TYPES, the PEQ card, the compact column's PEQ picture.
void fx_types_btn_clicked_cb(lv_event_t *e);
void fx_peq_open_clicked_cb(lv_event_t *e);
void fx_peq_graph_clicked_cb(lv_event_t *e);

// Type and parameters. CLICKED of a type button (user data: the type 1..16) writes the type.
void fx_type_clicked_cb(lv_event_t *e);
// Subscriber of the type word: the grid, the rows' texts and the selected row's range follow.
void fx_type_param_cb(uint16_t id, uint16_t value, void *user);
void fx_type_grid_update(void);
// Row 0 or 1 at design x.
void fx_param_row_create(lv_obj_t *parent, int row, int32_t x);
void fx_param_row_style(int row);
// Subscriber of a row's parameter (user data: the row).
void fx_param_value_cb(uint16_t id, uint16_t value, void *row);
// The rows' names, value texts and bars, and TAP's visibility, for the type now.
void fx_param_labels_update(void);
// The shared value editor's mapping on a row's range fx_row_max.
float fx_value_to_fraction(uint16_t value);
uint16_t fx_fraction_to_value(float fraction);
// TAP: row 0 takes the interval since the previous press in 5 ms steps, at most its maximum.
void fx_tap_clicked_cb(lv_event_t *e);
// Subscriber of the return's EQ words (user data: the picture): redraws it.
void fx_eq_graph_param_cb(uint16_t id, uint16_t value, void *obj);

// The parts of the page.
void fx_compact_column_create(lv_obj_t *parent);
void fx_header_create(lv_obj_t *parent);
void fx_meter_create(lv_obj_t *parent);
void fx_overview_create(lv_obj_t *parent);
void fx_group_column_create(lv_obj_t *parent);
