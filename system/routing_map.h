// The INPUT CHANNEL MAPPING and OUTPUT CHANNEL MAPPING pages of the SYSTEM page: one page code
// with a mode, an assignment grid of one source per row over the console's mapping words, and
// a RESET to the identity patch. The page keeps no copy of the patch. Display pixels.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum { ROUTING_MAP_INPUT = 0, ROUTING_MAP_OUTPUT = 1, ROUTING_MAP_ROWS_MAX = 48 };

// The mode and N, the rows and the sources shown (both grid dimensions), set by the builders.
extern int32_t routing_map_mode;
extern int32_t routing_map_count;

// SYSTEM page builders.
void routing_input_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h);
void routing_output_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                    lv_coord_t h);
void routing_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h);

// Grid callbacks (matrix_spec_t): the row's source column (-1 for none or a value beyond N),
// and its choice, written as column + 1.
int routing_map_cell_get_cb(int32_t row, int32_t column);
void routing_map_cell_set_cb(int32_t row, int32_t column, int32_t value);
void routing_map_row_label_cb(int32_t row, char *text, int32_t size);
void routing_map_column_label_cb(int32_t column, char *text, int32_t size, int32_t *x_offset);
uint32_t routing_map_cell_color_cb(int32_t row, int32_t column);
// Subscriber of the shown mapping words: the grid redrawn.
void routing_map_param_cb(uint16_t id, uint16_t value, void *user);
// CLICKED of RESET: every entry of the model's table (not only the rows shown) takes its own
// number.
void routing_map_reset_clicked_cb(lv_event_t *e);

// The mono input slots listed in a layer, in slot order: the channels the mapping and recorder
// pages show. Writes at most max slots into out (when given) and returns how many there are,
// up to max.
int routing_listed_inputs(int *out, int max);
// What the grid pages put under their header: the box at (24, y + 88), (W - 48) x (h - 100)
// with its caption. Returns the box.
lv_obj_t *routing_grid_box_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t W, lv_coord_t h,
                                  const char *caption);
