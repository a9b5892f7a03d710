// The assignment matrix: items (rows) against targets (columns) with a dot per assignment, as a
// toggle grid or a grid of one column per item, in up to four bands side by side. One grid
// exists at a time; it reads and writes its cells only through the callbacks of its matrix_spec_t.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum {
    MATRIX_BANDS_MAX = 4,
    MATRIX_COL_LABELS_MAX = 64, // header labels kept for recolouring
    MATRIX_LABEL_SIZE = 48,     // bytes of a row or column label buffer
    MATRIX_HOLD_MS = 600,       // header hold that arms a column fill or clear
};

// Filled by the page; matrix_create keeps a copy. Optional callbacks may be null.
struct matrix_spec_t {
    int32_t mode;    // 0 toggle grid; any other value one column per item
    int32_t items;   // rows
    int32_t columns; // targets
    int32_t bands;   // clamped to 1..4 by matrix_create
    // First item of each band; matrix_create writes items into the entry after the last band.
    int32_t band_starts[MATRIX_BANDS_MAX + 1];
    // Toggle grid: non-zero when the cell is set. Otherwise called with column 0: the item's
    // column, or -1 for none.
    int (*get)(int32_t item, int32_t column);
    // Toggle grid: value 0 or 1. Otherwise: the item takes the column (value 1).
    void (*set)(int32_t item, int32_t column, int32_t value);
    // Once after a gesture that changed at least one cell.
    void (*changed)(void);
    // The texts are shown as written into text (size bytes, NUL-terminated).
    void (*row_label)(int32_t item, char *text, int32_t size);
    // *x_offset (0 on entry) moves the header label right by that many pixels.
    void (*column_label)(int32_t column, char *text, int32_t size, int32_t *x_offset);
    // RGB888 of a set cell; null draws every dot in 0x03B1E7.
    uint32_t (*cell_color)(int32_t item, int32_t column);
    // A header click; its presence makes the headers clickable.
    void (*column_click)(int32_t column);
    int32_t highlighted_column; // -1 none
    const char *title;          // caption above the row labels of each band, translated; or null
    int32_t cell_width;         // design units of the 1600 grid; 0 fits the width
    int32_t row_height;         // design units of the 1000 grid; 0 fits the height
    int32_t label_width;        // design units of the 1600 grid; 0 automatic
};

struct matrix_cell_t {
    int32_t item;
    int32_t column;
};

// A press on a band, from PRESSED to RELEASED or PRESS_LOST, or until it turns into a scroll.
struct matrix_drag_t {
    int32_t active;
    int32_t band;
    matrix_cell_t press;
    matrix_cell_t current;
    int32_t value; // toggle grid: what the dragged rectangle becomes
};

// A press on a column header of a toggle grid.
struct matrix_header_t {
    int32_t active;
    int32_t armed; // held long enough: the column previews the fill
    int32_t column;
    uint32_t press_tick;
    int32_t fill; // 1 sets every cell of the column, 0 clears them
};

extern matrix_spec_t matrix_spec;
extern lv_obj_t *matrix_bands[MATRIX_BANDS_MAX];
// Indexed band * columns + column.
extern lv_obj_t *matrix_col_labels[MATRIX_COL_LABELS_MAX];
extern int32_t matrix_row_px;
// Built; cleared when band 0 is deleted.
extern int32_t matrix_ready;
extern matrix_drag_t matrix_drag;
extern matrix_header_t matrix_header;

// Splits the items into bands of at most band_size rows, the first first_group items (when
// above 0) in bands of their own, in at most four bands.
void matrix_bands_split(matrix_spec_t *grid, int32_t first_group, int32_t band_size);
// How many rows of row_du design units fit into height pixels below the header; at least 1.
int32_t matrix_row_height_calc(int32_t height, int32_t row_du);
// Builds the grid in the pixel area x, y, w, h of parent, replacing the grid there was.
void matrix_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                   const matrix_spec_t *grid);
// Sets the highlighted column and, on a built grid, recolours the headers and redraws.
void matrix_column_highlight(int32_t column);
// Redraws every band: the data behind the grid changed.
void matrix_invalidate(void);

// The cell under the active pointer in a band, clamped to the band; false without a pointer
// or without cells.
bool ui_grid_cell_at_point(int32_t band, int32_t *item, int32_t *column);
// What the drag under way makes of a cell: toggle grid 0 or 1, one column per item the item's
// new column (the column argument is not used); -1 for a cell the drag leaves alone.
int32_t matrix_drag_hit(int32_t item, int32_t column);
// A filled rectangle in the literal RGB888 colour, clipped to the draw area.
void matrix_cell_draw(lv_draw_ctx_t *draw_ctx, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                      lv_coord_t h, lv_coord_t radius, uint32_t rgb, lv_opa_t opa);

// Event callbacks that matrix_create installs; band and column come as user data.
void matrix_band_draw_cb(lv_event_t *e);
void matrix_band_input_cb(lv_event_t *e);
void ui_grid_cell_clicked_cb(lv_event_t *e);
void matrix_header_event_cb(lv_event_t *e);
void matrix_delete_cb(lv_event_t *e);
