// The mixer page (the strips of one layer in two rows, the MAIN strip, the side panel of sends and
// the meter bridge), its AUX and DCA variants, the page state that outlives rebuilds, and the
// close buttons of the detail pages, which lead back to the right layer. Pixels of the canvas.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum { MIXER_LAYER_MEMORY = 32 };

// Per layer 0..31 the input strip and the FX return selected when the layer was last built, -1
// for none; filled with -1 by the first build of the mixer page.
extern int16_t mixer_layer_strip_mem[MIXER_LAYER_MEMORY];
extern int16_t mixer_layer_fx_mem[MIXER_LAYER_MEMORY];
extern int mixer_layer_mem_inited;
// The layer of the last mixer, AUX or DCA page built, -1 before the first.
extern int mixer_last_layer;

// Screen kind 0 for a layer below layer_count: the layer comes back with the selection it had
// when it was left.
void mixer_page_create(lv_obj_t *parent, int layer);
// Screen kinds 1 (AUX layer, two rows) and 2 (DCA layer, one row), without the side panel.
void mixer_aux_dca_page_create(lv_obj_t *parent, int kind, int layer);

// The selected FX return (0..fx_count - 1), -1 for none.
void mixer_fx_selected_set(int fx);
int mixer_fx_selected_get(void);
// 1: the mixer page has the side panel of sends.
int mixer_side_panel_enabled(void);

// CLICKED of the detail pages' close buttons.
// Input channel and processing pages: the tab shown last.
void mixer_layer_back_clicked_cb(lv_event_t *e);
// Bus page (the bus it shows, bus_selected): an aux bus goes to the first AUX layer, a main bus to
// the first strips layer that holds the selected input strip; layer 0 when none does.
void mixer_bus_back_clicked_cb(lv_event_t *e);
// DCA group page: the first DCA layer, else layer 0.
void mixer_dca_back_clicked_cb(lv_event_t *e);
// FX page (the FX it shows, fx_current): an open PEQ editor in the PARAMETERS view closes, back
// to the parameters; else the first layer that holds its strip, else layer 0.
void mixer_fx_back_clicked_cb(lv_event_t *e);
// The DCA group page's selectors (user data: the DCA): that DCA shown, unless it is already.
void mixer_dca_select_clicked_cb(lv_event_t *e);
