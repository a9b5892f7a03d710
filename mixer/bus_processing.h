// The processing controls of an output bus that the bus page places in its overview and in its
// compact processing column: DELAY with its millisecond and metre readouts, PHASE, the MODE
// dialog that switches an aux bus between AUX and GROUP operation, the PAN (balance) of a linked
// pair; the compact column itself; and the stereo links of the aux pairs (the bus page's LINK)
// and of main L/R (the MAIN strip's LINK L&R). Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"
#include "ui/nav_screen.h"
#include "ui/ui_button.h"
#include "ui/ui_law.h"

#include <cstdint>

// Offsets in a bus block.
enum {
    BUS_OFS_PHASE = 1,
    BUS_OFS_FLAGS = 3,
    BUS_OFS_DELAY = 5, // 0.1 ms steps up to the model's delay maximum
    BUS_OFS_COMP_ON = 6,
    BUS_OFS_GEQ_ON = 14,
    BUS_OFS_PEQ_ON = 15,
    BUS_OFS_VALUE = 22, // the id the shared value editor is first made for
};
// bus_flags: bit 13 set = GROUP mode; bits 14 and 15 are cleared by a MODE choice.
enum : uint16_t { BUS_FLAGS_GROUP = 0x2000, BUS_FLAGS_KEPT = 0x1FFF };
enum { BUS_MODE_AUX = 0, BUS_MODE_GROUP = 1 };

// DELAY: the overview card with its highlight bar, or the compact column's section with its
// title strip and value panel, whichever the page shows.
struct bus_delay_box_t {
    lv_obj_t *card;        // overview card, null in the column
    lv_obj_t *bar;         // overview highlight bar
    lv_obj_t *section;     // column section, null in the overview
    lv_obj_t *strip;       // column title strip
    lv_obj_t *value_panel; // column value panel
};
extern bus_delay_box_t bus_delay_box;

// The delay mapping of the shared value editor: value / max, and back, never past max.
inline constexpr auto &bus_delay_to_fraction = ui_delay_to_pos;
inline constexpr auto &bus_delay_from_fraction = ui_pos_to_delay;

// The overview's DELAY card at (263, 292).
void bus_delay_card_create(lv_obj_t *parent);
// CLICKED of a DELAY box: the shared value editor takes the delay.
void bus_delay_clicked_cb(lv_event_t *e);
// The DELAY box's highlight from bus_delay_edit.
void bus_delay_box_style(void);
// Delay subscribers (user data: the label): the overview's "%u.%ums", the column's "%u.%umS".
void bus_delay_text_cb(uint16_t id, uint16_t value, void *label);
void bus_delay_param_cb(uint16_t id, uint16_t value, void *label);
// CLICKED of the column's PHASE: writes (phase == 0).
void bus_phase_clicked_cb(lv_event_t *e);

// MODE, on an aux bus of a console that reports bus dynamics capabilities.
extern lv_obj_t *bus_mode_caption;
struct bus_mode_dialog_t {
    lv_obj_t *backdrop; // null while closed
    ui_button_t aux;
    ui_button_t group;
};
extern bus_mode_dialog_t bus_mode_dialog;
bool bus_mode_shown(void);
// The overview's MODE card at (x, 136), w wide, and the column's MODE section at y 204.
void bus_mode_card_create(lv_obj_t *parent, int32_t x, int32_t w);
void bus_mode_section_create(lv_obj_t *parent);
// CLICKED of MODE: the dialog, on the page root, unless one is open.
void bus_mode_clicked_cb(lv_event_t *e);
// CLICKED of AUX (user data BUS_MODE_AUX) and GROUP (BUS_MODE_GROUP): bit 13 of the flags word,
// written when it changes; the dialog stays.
void bus_mode_choice_clicked_cb(lv_event_t *e);
void bus_mode_update(void);
// CLOSE and a click on the backdrop close the dialog; its deletion by a page switch forgets it.
void bus_mode_close_cb(lv_event_t *e);
void bus_mode_delete_cb(lv_event_t *e);
// Subscriber of the flags word: the caption "GROUP" or "AUX", and the dialog's choice.
void bus_mode_param_cb(uint16_t id, uint16_t value, void *user);

// PAN of a linked pair: the balance id of the bus's pair; the overview card from x to end_x and
// the column's section at y.
uint16_t bus_balance_id(void);
void bus_pan_card_create(lv_obj_t *parent, int32_t x, int32_t end_x);
void bus_pan_section_create(lv_obj_t *parent, int32_t y);

// The compact processing column (x 4 .. 184).
void bus_processing_create(lv_obj_t *parent);

// Links. The aux pair of bus_selected: linked (1) or not.
int bus_link_get(void);
// The link state the page was built with, and the watch that rebuilds the page 10 ms after the
// console changes it.
extern int bus_link_shown;
extern nav_rebuild_watch_t bus_link_watch;
// CLICKED of the aux page's LINK: links (sends, block and group words copied first, then the
// link bit) or unlinks the pair, resets the pair's send pans and reopens the page.
void bus_link_clicked_cb(lv_event_t *e);
// Subscriber of the bus link word (user data: the LINK button's ui_button_t): lit while linked;
// a change the page does not show rebuilds it 10 ms later.
void bus_link_param_cb(uint16_t id, uint16_t value, void *button);
// The watch's rebuild: the bus page again when it still shows an aux bus whose link differs.
void bus_link_timer_cb(void);
// Main L/R.
int bus_main_link_get(void);
// CLICKED of the MAIN strip's LINK L&R: links (block copied, group and link words written
// again, then the link bit) or unlinks (main R keeps its solo).
void bus_main_link_clicked_cb(lv_event_t *e);
// Subscriber of the bus link word (user data: the LINK L&R ui_button_t): lit while linked.
void bus_main_link_param_cb(uint16_t id, uint16_t value, void *button);
