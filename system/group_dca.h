// The DCA group page (screen kind 12, one DCA): the strip navigator, and two views chosen by
// tabs, MEMBERS (an assignment grid of channels against DCAs, a selector and ON switch per DCA,
// a RESET of the shown DCA's members) and FADERS (a strip per DCA). Design units of the
// 1600 x 1000 grid unless said otherwise.
#pragma once

#include "lvgl.h"
#include "system/group_page.h"
#include "system/group_words.h"

#include <cstdint>

enum {
    GROUP_DCA_ROWS_MAX = 72,
    GROUP_DCA_NAME_SIZE = 34,
    GROUP_DCA_VIEW_MEMBERS = 0,
    GROUP_DCA_VIEW_FADERS = 1,
    // Unified channel indexes a member word can hold.
    GROUP_DCA_INDEX_END = 64,
};

struct group_dca_row_t {
    char name[GROUP_DCA_NAME_SIZE];
    uint8_t index;   // unified channel index
    uint8_t partner; // the index itself for a single row
    uint8_t members; // 1 single, 2 pair
};

struct group_dca_rows_t {
    group_dca_row_t rows[GROUP_DCA_ROWS_MAX];
    int32_t count;
    int32_t layer_rows; // the first rows, from the strip layers
};

// group_dca_current (the DCA shown) and group_dca_keep_state live with the navigators' state.
extern int group_dca_view;
extern group_dca_rows_t group_dca_rows;
extern uint16_t group_dca_edit_words[GROUP_COLUMNS_MAX][GROUP_WORDS_MAX];
extern int32_t group_dca_edit_pending;
// Set by the first entry of the run.
extern int32_t group_dca_entered;

// The page switcher's builder of kind 12; row = the DCA asked for.
void group_dca_page_create(lv_obj_t *parent, int dca);

// DCAs with member words shown as grid columns (the count capped at 8), the member words a DCA
// has (those below its stride, at most 4), and the id of DCA d's member word w (0 for none).
int32_t group_dca_columns(void);
int32_t group_dca_word_count(void);
uint16_t group_dca_word_param(int32_t dca, int32_t word);
// "DCA%d" unless the console names the DCA.
void group_dca_name(int32_t dca, char *dst, size_t size);

// The grid's rows: the input channels of the strip layers (linked pairs as one row), the
// effects returns, the DIGI pair and the aux buses.
void group_dca_rows_fill(void);
// The MEMBERS view under the common part.
void group_dca_members_create(lv_obj_t *parent);

// Grid callbacks (matrix_spec_t).
int group_dca_cell_get_cb(int32_t row, int32_t dca);
void group_dca_cell_set_cb(int32_t row, int32_t dca, int32_t value);
void group_dca_changes_apply(void);
void group_dca_row_label_cb(int32_t row, char *text, int32_t size);
// "%d" of dca + 1, as the group grids number their columns.
inline constexpr auto &group_dca_column_label_cb = group_number_label_cb;
uint32_t group_dca_row_color_cb(int32_t row, int32_t dca);
// A grid header click: that DCA shown, the page built again for it.
void group_dca_open_cb(int32_t dca);

// An ON/OFF button at (x, y), w x h pixels, on the DCA's ON word.
lv_obj_t *group_dca_on_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, int32_t dca);
// CLICKED of RESET: 0 to every member word of the shown DCA.
void group_dca_reset_clicked_cb(lv_event_t *e);
// Subscriber of the member words: the grid redrawn.
void group_dca_refresh_cb(uint16_t id, uint16_t value, void *user);
