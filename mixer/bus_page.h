// The bus page (screen kind 8, row 0..7 an aux bus, 256 main L, 257 main R): the output
// navigator on top; the processing overview, or one processing editor (PEQ, COMP or GEQ) beside
// the compact processing column, or for aux buses in the FADER view every aux bus as a mini
// strip; the bus header with the value editors in the right column; for aux buses the group,
// link, copy and view column; and SENDS ON FADERS at the bottom. The page keeps one selection:
// the name box, the DELAY box, a processing editor's own value box, or a source strip, each with
// its editor at the value editor's place. Design units of the 1600 x 1000 grid.
//
// The shared state bus_selected, bus_page_mode, bus_keep_state and bus_arrow_flag is the page
// switcher's (ui/nav_state.h).
#pragma once

#include "lvgl.h"
#include "mixer/sends_prepost.h"
#include "ui/ui_fader.h"

#include <cstddef>
#include <cstdint>

enum { BUS_PAGE_PARAMETERS = 0, BUS_PAGE_FADER = 1 };
enum { BUS_VIEW_OVERVIEW = -1, BUS_VIEW_PEQ = 0, BUS_VIEW_COMP = 1, BUS_VIEW_GEQ = 2 };
enum { BUS_MAIN_L = 256, BUS_MAIN_R = 257, BUS_SOURCES_MAX = 16 };
// The targets of bus_step beyond the buses.
enum {
    BUS_STEP_FIRST_DCA = -1000,
    BUS_STEP_LAST_DCA = -1001,
    BUS_STEP_LAST_FX = -1,
    BUS_STEP_FIRST_CHANNEL = -2
};

// What the page shows in its main area: -1 the overview, else the editor BUS_VIEW_*. Kept across
// a rebuild only with bus_keep_state or bus_arrow_flag set.
extern int bus_proc_view;
// The layer whose strips SENDS ON FADERS lists; kept across page switches.
extern int bus_source_page;
// The source strips of the list: each strip's panel and its send to the bus.
struct bus_source_t {
    lv_obj_t *panel;
    uint16_t send_id;
};
struct bus_sources_t {
    bus_source_t items[BUS_SOURCES_MAX];
    int count;
};
extern bus_sources_t bus_sources;
// The highlighted source (-1 none) and the send bound to the send editor (0 none), which a
// keep-state rebuild keeps.
extern int bus_source_index;
extern uint16_t bus_source_send_id;
// The shared value editor edits the bus delay.
extern int bus_delay_edit;

// Design x positions of the page's parts by bus kind: the editor area's width and the right
// column.
struct bus_layout_t {
    int16_t editor_x;
    int16_t column_x;
};
extern const bus_layout_t bus_layout_aux, bus_layout_main;
// The instance of the bus shown.
extern const bus_layout_t *bus_layout;

// The editors at the value editor's place (the bus fader, the shared value editor, the send
// editor) with their faders, the name box and its label, and the compressor editor's hook; null
// while not built.
struct bus_page_refs_t {
    lv_obj_t *fader_editor;
    lv_obj_t *value_editor;
    lv_obj_t *send_editor;
    ui_fader_t *value_fader;
    ui_fader_t *send_fader;
    lv_obj_t *name_box;
    void (*comp_hook)(void);
};
extern bus_page_refs_t bus_refs;

// Registers the builder of kind 8 and the navigator's bus stepping. Once at start-up.
void bus_pages_register(void);
// The builder of kind 8.
void bus_page_create(lv_obj_t *parent, int bus);
// Where an arrow leads from bus in direction -1 or +1: a bus row, or a BUS_STEP_* target.
int bus_step(int bus, int direction);
// The block of the bus shown, and whether it is a main side.
uint16_t bus_block(void);
bool bus_is_main(void);
// The console name of a bus row into name (size bytes) and its built-in name into fallback
// (MODEL_DEFAULT_NAME_SIZE bytes); returns the bus's name slot.
int bus_name_get(int bus, char *name, size_t size, char *fallback);
// The bus page of bus_selected again, its state kept.
void bus_page_reopen(void);

// Shows one editor (one of bus_refs' three) and hides the others; absent ones are skipped.
void bus_editor_show(lv_obj_t *editor);
// The selection: the name box (its click, and the short click of the name over it); a
// processing editor's own selection (the hook those editors run); a source strip.
void bus_name_box_clicked_cb(lv_event_t *e);
void bus_selection_clear_cb(void);
void bus_source_select(int index);
// PRESSING of a source's send fader (user data: the index): selects it when it is another one.
void bus_source_pressing_cb(lv_event_t *e);
// Selected: background RGB565 0x09C9 with a 2 px accent border; else 0x1904 without border.
void bus_name_box_style(int selected);
// The source highlight goes and none is highlighted.
void bus_source_unhighlight(void);

// CLICKED of a processing card (user data: BUS_VIEW_*) and of a SENDS ON FADERS layer button
// (user data: the layer): the page again for the same bus in that view or layer.
void bus_proc_card_clicked_cb(lv_event_t *e);
void sends_bus_page_clicked_cb(lv_event_t *e);

// The bus page's POS/PRE family: after the write, the pair's source strip is selected when it is
// another one.
void sends_post_bus_clicked_cb(lv_event_t *e);
void sends_pre_bus_clicked_cb(lv_event_t *e);
inline constexpr auto &sends_prepost_bus_param_cb = sends_prepost_param_cb;
extern const sends_prepost_family_t sends_prepost_bus_family;

// The parts of the page.
void bus_header_create(lv_obj_t *parent);
void bus_aux_strips_create(lv_obj_t *parent);
void bus_overview_create(lv_obj_t *parent);
void bus_column_create(lv_obj_t *parent);
// The column's DCA GROUP and MUTE GROUP buttons for unified channel index u (the effects page's
// too).
void bus_groups_create(lv_obj_t *parent, int u);
void bus_sends_create(lv_obj_t *parent);
// "SENDS ON FADERS" at design (8, 659) in w units: on one line in the largest size that fits,
// else on two lines in 12 px (the effects page's sources panel too).
void sends_title_create(lv_obj_t *parent, int32_t w);
