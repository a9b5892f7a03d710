// The FADER page: two rows of slim strips (the levels of a source set, or every source's send to
// the SENDS ON FADERS target), the main strips, the PAGE SELECTION toggle, the target buttons,
// CLEAR SOLO and the meter bridge.
#pragma once

#include "lvgl.h"
#include "mixer/mixer_fader_target.h"
#include "mixer/strip_fader.h"

#include <cstdint>

enum {
    MIXER_FADER_SOURCES_MAX = 48,       // per source list
    MIXER_FADER_DESCS_MAX = 64,         // level strips
    MIXER_FADER_CHANNEL_SENDS_MAX = 40, // channel entries of the send strips
    MIXER_FADER_SENDS_MAX = 48,         // send strips
    MIXER_FADER_TARGETS_MAX = 20,       // target buttons
};

// 0 the mono channels, 1 the rest (stereo channels, FX returns, aux buses); kept across builds.
extern int mixer_fader_source_set;

// Strip numbers of the layers of kind 0, in layer order: mono channels, and stereo channels
// (a fixed partner or the DIGI input) with the FX returns.
struct mixer_fader_sources_t {
    int mono[MIXER_FADER_SOURCES_MAX];
    int mono_count;
    int stereo[MIXER_FADER_SOURCES_MAX];
    int stereo_count;
};

// Where the parts go on a canvas (pixels).
struct mixer_fader_layout_t {
    lv_coord_t bridge_h;
    lv_coord_t area_h; // both rows with the gap between them
    lv_coord_t row_y[2];
    lv_coord_t row_h[2];
    lv_coord_t strips_w; // strip area from x 4
    lv_coord_t column_x; // right column
    lv_coord_t column_w;
};

struct mixer_fader_slot_t {
    lv_coord_t x; // from the start of the strip area
    lv_coord_t w;
};

struct mixer_fader_targets_layout_t {
    int cols, rows;
    lv_coord_t pitch; // row pitch
    lv_coord_t btn_w, btn_h;
    int font;
};

// A design x or width of the page on a canvas w wide: scaled below 1600 px, never up.
lv_coord_t mixer_fader_px(lv_coord_t w, int32_t v);
mixer_fader_layout_t mixer_fader_layout(lv_coord_t w, lv_coord_t h);
// Slot i of cols sharing area_w with gaps of 6; the last slots take the remainder, a pixel each.
mixer_fader_slot_t mixer_fader_slot(int i, int cols, lv_coord_t area_w);
// Target buttons in the SENDS ON FADERS box of a row 0 height r0 and a column width c1.
mixer_fader_targets_layout_t mixer_fader_targets_layout(int count, lv_coord_t r0, lv_coord_t c1);
// Strips per row.
int mixer_fader_per_row(void);

void mixer_fader_sources_collect(mixer_fader_sources_t *out);
// The level strips of a source set into out (MIXER_FADER_DESCS_MAX). Returns their count.
int mixer_fader_descs_build(int source_set, strip_fader_desc_t *out);
// Main side 0 (L) or 1 (R), ui id 100 + side.
void mixer_fader_main_desc(int side, strip_fader_desc_t *out);
// Every source's send to target t into out (MIXER_FADER_SENDS_MAX): the channels of the
// layers, the DIGI input, and for an aux target the FX returns. Returns their count.
int mixer_fader_send_entries_build(int target, strip_fader_send_t *out);

// The page builder. A row >= 0 drops the highlight, -1 keeps it; a target that the model cannot
// have is dropped.
void mixer_fader_page_create(lv_obj_t *parent, int row);
// PAGE SELECTION: toggles the source set, or with a target un-solos it and drops it; then the
// page is built again without highlight.
void mixer_page_select_clicked_cb(lv_event_t *e);
// Registers the builder for NAV_SCREEN_FADER.
void mixer_fader_page_register(void);
