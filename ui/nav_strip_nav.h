// The strip navigators of the detail pages (a close button, the title, small meter banks that
// open strips, the strip's name between arrows) and the click callbacks of every navigator, which
// set the target page's view and flags and then switch to it. User data of a callback: v.
#pragma once

#include "lvgl.h"

// The navigator of the input channel page and of the processing page, for channel.
void nav_input_selector_create(lv_obj_t *parent, int channel);
inline constexpr auto &nav_processing_selector_create = nav_input_selector_create;
// The navigator of the bus page, for bus_selected.
void nav_output_selector_create(lv_obj_t *parent);
// The navigator of the DCA group page for dca, showing name: its arrows step through the DCAs
// (nav_dca_step_clicked_cb), its banks open the channels and buses, its DCA bank is underlined.
void nav_dca_selector_create(lv_obj_t *parent, int dca, const char *name);
// The navigator of the FX page for effects processor fx: its arrows step through the processors
// (nav_fx_step_clicked_cb), its banks open the channels and buses, and the layers holding the
// effects return are underlined.
void nav_fx_selector_create(lv_obj_t *parent, int fx);

// FADER-page strip names: v >= 300 bus page v - 300; 200..299 FX page v - 200; 100..199 main
// bus page v + 156; below 100 the channel page of channel v.
void nav_strip_clicked_cb(lv_event_t *e);
// AUX strip frame: highlights AUX v and rebuilds the page.
void nav_aux_select_clicked_cb(lv_event_t *e);
// Bus page v.
void nav_bus_clicked_cb(lv_event_t *e);
inline constexpr auto &nav_bus_page_clicked_cb = nav_bus_clicked_cb;
inline constexpr auto &nav_bus_clicked_cb_2 = nav_bus_clicked_cb;
inline constexpr auto &nav_bus_clicked_cb_3 = nav_bus_clicked_cb;
inline constexpr auto &nav_bus_clicked_cb_4 = nav_bus_clicked_cb;
// The bus page for bus_selected, built with its state kept.
void nav_bus_page_reopen(void);
// Selects channel v and opens its page.
void nav_channel_clicked_cb(lv_event_t *e);
inline constexpr auto &nav_channel_clicked_cb_2 = nav_channel_clicked_cb;
inline constexpr auto &nav_channel_clicked_cb_3 = nav_channel_clicked_cb;
// The DCA group page of DCA 1.
void nav_dca_clicked_cb(lv_event_t *e);
inline constexpr auto &nav_dca_clicked_cb_2 = nav_dca_clicked_cb;
// FX page v; the _3 form only on a model with effects.
void nav_fx_clicked_cb(lv_event_t *e);
inline constexpr auto &nav_fx_clicked_cb_2 = nav_fx_clicked_cb;
void nav_fx_clicked_cb_3(lv_event_t *e);
// The processing page of chan_current in mode v.
void nav_processing_clicked_cb(lv_event_t *e);

// Arrow and bank targets, as the stepping rules give them.
// v >= 0 bus v; -1000 the first DCA; -1001 the last DCA; -1 the last FX; other negative v the
// channel -2 - v.
void nav_output_step_clicked_cb(lv_event_t *e);
// Towards channel v, through the channels listed in a layer, on to the effects or the buses.
void nav_channel_step_clicked_cb(lv_event_t *e);
// As nav_channel_step_clicked_cb, but on the processing page the steps stay on its mode and
// within the channels.
void nav_processing_step_clicked_cb(lv_event_t *e);
// DCA v; before the first the last AUX bus, past the last main L.
void nav_dca_step_clicked_cb(lv_event_t *e);
// FX v; before the first the DIGI input, past the last AUX 1.
void nav_fx_step_clicked_cb(lv_event_t *e);

// The detail pages' PARAMETERS (v 0) and FADER (v 1) views.
void nav_bus_view_clicked_cb(lv_event_t *e);
void nav_channel_view_clicked_cb(lv_event_t *e);
void nav_fx_view_clicked_cb(lv_event_t *e);
