// The input-channel page (screen kind 6, row = channel) with its PARAMETERS and FADER views, and
// the processing page (kind 7, row = channel | mode << 8) with the EQ or dynamics editor. Both
// carry the strip navigator, the channel strip panel on the right and the sends grid at the
// bottom. Positions are design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"

#include <cstdint>

// The processing page's EQ mode; the dynamics modes are DYN_MODE_GATE and DYN_MODE_COMP.
enum { CHAN_PROC_EQ = 0 };
// The views of the input-channel page (chan_view).
enum { CHAN_VIEW_PARAMETERS = 0, CHAN_VIEW_FADER = 1 };

// Registers the builders of kinds 6 and 7 and fills the switcher's and the screen refresh's
// calls into these pages. Once at start-up, after nav_ui_init.
void chan_pages_register(void);

// Kind 6: the page of channel.
void chan_screen_create(lv_obj_t *parent, int channel);
// The processing page's reset of the page state: no references, chan_current = channel,
// chan_proc_mode = mode, no knob target and no record or play level, the channel's meter poll
// and the analyser on channel + 1.
void chan_page_state_reset(int channel, int mode);
// The input-channel page of chan_current again, keeping its state.
void chan_screen_reopen(void);
// Kind 7.
void chan_proc_screen_create(lv_obj_t *parent, int row);

// The size index for a value text in w pixels: start when it fits, else the largest of the
// fitted sizes that does, else the smallest size there is.
int chan_value_font_fit(const char *text, lv_coord_t w, int start);
// A panel at a design position, scaled each coordinate on its own.
lv_obj_t *chan_du_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h);
// A processing box (x, 292, w x 200) whose click calls cb with user (null: not clickable), with
// its ON switch on on_id near its top right, which dims the box while off; returns its inner
// graph area.
lv_obj_t *chan_switch_box_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title,
                                 lv_event_cb_t cb, void *user, uint16_t on_id);
// The same box at (x, y), w x h, its switch 14 units below its top.
lv_obj_t *chan_switch_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                  const char *title, lv_event_cb_t cb, void *user, uint16_t on_id);
// Section titles at x 263: with a thin rule from rule_x, and "PROCESSING" with its accent rule
// and ">".
void chan_section_title_rule_create(lv_obj_t *parent, int32_t y, const char *text, int32_t rule_x);
void chan_processing_title_create(lv_obj_t *parent);
// Moves the children of parent from first_index on by dy design units down.
void chan_children_shift(lv_obj_t *parent, uint32_t first_index, int32_t dy);

// The GAIN (slot 0) and DELAY (slot 1) value boxes at (x, 187, width x 86) on id (0: a box that
// reads "0" or "0.0ms" and does nothing). Returns the box.
lv_obj_t *chan_value_box_create(lv_obj_t *parent, int slot, int32_t x, int32_t width,
                                const char *title, uint16_t id);
// CLICKED of a value box (user data: the slot): the knob targets it.
void chan_value_box_clicked_cb(lv_event_t *e);
// Subscriber of a value label (user data: the label): "%u", or the delay's "%u.%ums" for the
// DELAY slot's label.
void chan_value_box_param_cb(uint16_t id, uint16_t value, void *label);
// Applies chan_knob_target: the boxes' selected look, and the knob's law, id and visibility.
void chan_knob_target_select(void);

// The percent law of the record and play levels (0..100).
float chan_percent_to_pos(uint16_t value);
uint16_t chan_pos_to_percent(float x);

// The source selector of a mono channel: MIC/LINE and REC PLAY, with the PLAY LEVEL row they
// enable.
void chan_source_clicked_cb(lv_event_t *e);
void chan_source_param_cb(uint16_t id, uint16_t value, void *selector);

// Subscriber of the DELAY box's distance label (user data: the label): "%u.%02u m".
void chan_delay_metres_param_cb(uint16_t id, uint16_t value, void *label);

// The right-hand column of both pages; the processing page's form forwards to it.
void chan_strip_panel_create(lv_obj_t *parent, int channel);
inline constexpr auto &chan_proc_strip_panel_create = chan_strip_panel_create;
// The sends grid and the bar meters' start.
void chan_proc_sends_create(lv_obj_t *parent, int channel);

// Writes the clipboard's words onto channel's block and its group bits within one 16-channel
// word; then, on the input-channel page, ends the clipboard's wait and shows the page again.
void chan_paste(int channel);
// CLICKED of PASTE (user data: the channel).
void chan_paste_clicked_cb(lv_event_t *e);
// The panel's COPY (paste 0) and PASTE (paste 1) keys: on the input-channel page of a channel
// that is not fixed stereo.
void chan_panel_copy_paste(int paste);
// The listed channel an arrow towards target reaches; -1 past channel 0, -2 at the last slot; a
// negative target as it is.
int chan_step_to_valid(int target);
