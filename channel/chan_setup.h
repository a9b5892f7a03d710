// The setup column at the left edge of the processing page and of the input-channel page's
// FADER view: gain, delay, phase, 48 V with HI-Z, pan, and the PEQ, GATE and COMP sections with
// their small graphs, each opening the processing page in its mode. With the pieces other pages
// share: the section headers and taps (also the bus column's), the phase icons and the plain
// toggle. Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"
#include "ui/ui_binding.h"
#include "ui/ui_law.h"

#include <cstdint>

enum { CHAN_SETUP_GAIN = 0, CHAN_SETUP_DELAY = 1, CHAN_SETUP_SECTIONS = 2 };

// Set while the column is built for the FADER view.
extern int chan_setup_fader_view;
// The GAIN and DELAY sections, their ids (0 none) and the selected one (-1 none).
extern lv_obj_t *chan_setup_boxes[CHAN_SETUP_SECTIONS];
extern uint16_t chan_setup_ids[CHAN_SETUP_SECTIONS];
extern int chan_setup_sel;
// The font fitted to the value labels and the design width it was fitted to.
struct chan_setup_value_font_t {
    int32_t font;
    int32_t width;
};
extern chan_setup_value_font_t chan_setup_value_font;

// The column of the processing page for channel.
void chan_setup_section_create(lv_obj_t *parent, int channel);
// The FADER view's column: the EQ and dynamics editor state reset as the processing page does
// before it builds, then the column.
void chan_setup_section_open(lv_obj_t *parent, int channel);
// The EQ and dynamics state of no editor on channel: no bus or effects target, the channel the
// EQ and dynamics target, no small EQ graph.
void chan_proc_editor_reset(int channel);

// CLICKED of GAIN (user data 0) and DELAY (1): the processing page's value editor takes the
// section's law and id. Nothing without that editor or with id 0.
void chan_setup_knob_clicked_cb(lv_event_t *e);
void chan_setup_knobs_highlight(void);
// Subscribers of the value labels (user data: the label).
void chan_setup_gain_param_cb(uint16_t id, uint16_t value, void *label);
void chan_setup_delay_param_cb(uint16_t id, uint16_t value, void *label);

// The gain law (step 0..63) and the delay law (0.1 ms steps up to the model's maximum).
float chan_gain_to_pos(uint16_t value);
uint16_t chan_pos_to_gain(float x);
inline constexpr auto &chan_setup_gain_to_pos = chan_gain_to_pos;
inline constexpr auto &chan_setup_pos_to_gain = chan_pos_to_gain;
inline constexpr auto &chan_setup_delay_to_pos = ui_delay_to_pos;
inline constexpr auto &chan_setup_pos_to_delay = ui_pos_to_delay;

// A section frame at y, 158 high with a grey title strip over a black body; the bus column's
// twin is 118 high and the FX page column's 112. Return the frame.
lv_obj_t *chan_section_header_create(lv_obj_t *parent, int32_t y, const char *title);
lv_obj_t *chan_bus_section_header_create(lv_obj_t *parent, int32_t y, const char *title);
lv_obj_t *chan_fx_section_header_create(lv_obj_t *parent, int32_t y, const char *title);
// CLICKED of a section's tap area (user data: 0 PEQ, 1 GATE, 2 COMP): the processing page of
// chan_proc_channel in that mode.
void chan_proc_box_clicked_cb(lv_event_t *e);
// CLICKED of the bus column's sections (user data: 0 PEQ, 1 COMP, 3 GEQ): the bus page of
// bus_selected in that view, built with its state kept and no send on its send editor.
void chan_bus_proc_box_clicked_cb(lv_event_t *e);

// Phase icons: the positive image while the phase word is non-zero, else the negative one (user
// data: the image; its subscription ends with it).
inline constexpr auto &chan_phase_icon_param_cb = ui_phase_icon_param_cb;
inline constexpr auto &chan_phase_icon_cell_param_cb = ui_phase_icon_param_cb;
inline constexpr auto &chan_bus_phase_icon_param_cb = ui_phase_icon_param_cb;
// CLICKED (user data: the id): writes 1 when the word is 0, else 0.
inline constexpr auto &chan_toggle_clicked_cb = ui_param_toggle_cb;
