// The RECORD page of the SYSTEM page: the recorder's two maps, REC IN (the source each track
// records: an input channel, main L or main R) and REC OUT (the channel each track plays back
// to), edited in an assignment grid of one source per track. The maps live in the program: they
// start as the identity on the run's first visit and reach the console only through APPLY or
// RECOVER, which write every track of the shown map. Display pixels.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum {
    ROUTING_REC_IN = 0,
    ROUTING_REC_OUT = 1,
    ROUTING_REC_TRACKS_MAX = 32,
    ROUTING_REC_SOURCES_MAX = 32,
    ROUTING_REC_NONE = -1,
};

struct routing_rec_map_t {
    int32_t source_count;                  // REC IN: the channels, then main L and main R
    int8_t source[ROUTING_REC_TRACKS_MAX]; // per track a column, or ROUTING_REC_NONE
};

// The record sources: the mono input slots listed in a layer, in slot order.
struct routing_rec_sources_t {
    int slots[ROUTING_REC_SOURCES_MAX];
    int count;
};

extern routing_rec_sources_t routing_rec_sources_list;
extern routing_rec_map_t routing_rec_maps[2];
extern int32_t routing_rec_map_current;
// Set once the maps are made, on the run's first visit.
extern int32_t routing_rec_maps_made;

// The recorder's tracks (the model's count capped at 32).
int32_t routing_rec_tracks(void);

// SYSTEM page builder.
void routing_rec_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h);

// Grid callbacks (matrix_spec_t) on the current map.
int routing_rec_cell_get_cb(int32_t track, int32_t column);
// A track without a source takes the column from every other track; a track with one takes it
// beside them.
void routing_rec_cell_set_cb(int32_t track, int32_t column, int32_t value);
uint32_t routing_rec_cell_color_cb(int32_t track, int32_t column);
void routing_rec_row_label_cb(int32_t track, char *text, int32_t size);
void routing_rec_column_label_cb(int32_t column, char *text, int32_t size, int32_t *x_offset);

// Writes every track of map m to the console and shows that it did.
void routing_rec_apply(int32_t map);
// APPLY: the current map, refused while two tracks share a source.
void routing_rec_apply_clicked_cb(lv_event_t *e);
// RECOVER: the current map back to the identity, then written.
void routing_rec_recover_clicked_cb(lv_event_t *e);
// The REC IN and REC OUT tabs (user data: the map).
void routing_rec_tab_clicked_cb(lv_event_t *e);
