// The MUTE GROUP and PHANTOM GROUP sections of the SYSTEM page: one page code in mute or phantom
// mode with the group buttons and their ON switches, a guarded RESET and an assignment grid of
// channels against groups. Coordinates are display pixels.
//
// Channels are numbered by the unified channel index u (input slots, effects returns, aux
// buses, main L and R); a group's member words hold bit u & 15 of word u / 16.
#pragma once

#include "lvgl.h"
#include "proto/model_desc.h"
#include "system/group_words.h"
#include "ui/ui_popup.h"

#include <cstdint>

enum { GROUP_MODE_MUTE = 0, GROUP_MODE_PHANTOM = 1 };

enum {
    GROUP_ROWS_MAX = 64,
    GROUP_NAME_SIZE = 34,
};

// Row kinds, also their band classes.
enum {
    GROUP_KIND_INPUT = 0,
    GROUP_KIND_STEREO = 1, // fixed stereo pair, the excluded channel, an effects return
    GROUP_KIND_AUX = 2,
    GROUP_KIND_MAIN = 3,
};

struct group_row_t {
    char name[GROUP_NAME_SIZE];
    uint8_t index;   // unified channel index
    uint8_t partner; // the index itself for a single row
    uint8_t members; // 1 single, 2 pair
    uint8_t kind;
    uint8_t band_class;
};

struct group_state_t {
    int32_t mode;
    int32_t row_count;
    int32_t word_count; // member words handled, at most GROUP_WORDS_MAX
    group_row_t rows[GROUP_ROWS_MAX];
    lv_obj_t *number_buttons[GROUP_COLUMNS_MAX];
    lv_obj_t *on_buttons[GROUP_COLUMNS_MAX];
};

// Cleared each time a section opens.
extern group_state_t group_state;
// The highlighted group of each mode, kept for the run.
extern int32_t group_selected[2];
// The grid's working copy of the member words, loaded by the first edit of a gesture and
// written back by its end; pending while loaded.
extern uint16_t group_edit_words[GROUP_COLUMNS_MAX][GROUP_WORDS_MAX];
extern int32_t group_edit_pending;
// The guarded RESET: group_reset.btn, .armed and .timer.
extern ui_confirm_reset_t group_reset;

// SYSTEM page sections.
void group_mute_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h);
void group_phantom_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h);

// The group record of the mode, the groups shown (the count capped at 8, 0 counting as 4), and
// the ids of a group's ON word and member word w.
const model_group_desc_t &group_desc(void);
int32_t group_columns(void);
uint16_t group_on_param(int32_t group);
uint16_t group_word_param(int32_t group, int32_t word);

// The mode's rows: mono inputs listed in a layer; in mute mode also the excluded channel, the
// fixed stereo pairs, the effects returns, the aux buses and main. At most GROUP_ROWS_MAX.
void group_rows_fill(void);
// Linked input pairs become one row.
void group_rows_merge_links(void);
// The page in the section's area: buttons, RESET, the grid, then one refresh.
void group_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
// The buttons' looks and the grid's highlight, from the store.
void group_page_refresh(void);
void group_page_param_cb(uint16_t id, uint16_t value, void *user);

// Grid callbacks (matrix_spec_t).
int group_cell_get_cb(int32_t row, int32_t group);
void group_cell_set_cb(int32_t row, int32_t group, int32_t value);
void group_changes_apply(void);
void group_words_write(void);
void group_row_label_cb(int32_t row, char *text, int32_t size);
void group_number_label_cb(int32_t group, char *text, int32_t size, int32_t *x_offset);
uint32_t group_row_color_cb(int32_t row, int32_t group);
void group_page_select_cb(int32_t group);

// CLICKED of a number button (user data: the group), of its ON button (the group) and of RESET.
void group_number_clicked_cb(lv_event_t *e);
void group_on_clicked_cb(lv_event_t *e);
void group_reset_clicked_cb(lv_event_t *e);
