// The SYSTEM page (screen kind 5): a menu of the model's system sections on the left and the
// selected section beside it. The SYSTEM section is a home grid of cards that open the SYSTEM
// pages, each under a common header with a back button. Coordinates are display pixels.
//
// Sections and pages plug in through the two tables below: a row whose builder is null shows
// the menu with an empty section, and a card whose page builder is null leaves the home grid as
// it is. A later section or page puts its builder into its row of settings_sections or
// settings_pages (where the tables are defined) and builds into the rectangle it is given:
// below its own title when the row has one, else the whole area right of the menu.
#pragma once

#include "lvgl.h"

#include <cstdint>

typedef void (*settings_builder_t)(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h);

struct settings_section_t {
    const char *name;  // in the menu, and as the model's menu text names it
    const char *title; // "" when the section draws its own title
    settings_builder_t builder;
};

// Rows of the section table.
enum {
    SETTINGS_SECTION_SYSTEM = 0,
    SETTINGS_SECTION_SCENE = 1,
    SETTINGS_SECTION_COPY = 2,
    SETTINGS_SECTION_MUTE_GROUP = 3,
    SETTINGS_SECTION_PHANTOM_GROUP = 4,
    SETTINGS_SECTION_LAMP = 5,
    SETTINGS_SECTION_GEQ_INSERT = 6,
    SETTINGS_SECTION_SIGNAL = 7,
    SETTINGS_SECTION_SOLO_MODE = 8,
    SETTINGS_SECTION_COUNT = 9,
};

// SYSTEM pages by card number; RESET opens the factory-reset dialog instead of a page.
enum {
    SETTINGS_PAGE_NETWORK = 0,
    SETTINGS_PAGE_RESET = 1,
    SETTINGS_PAGE_LOCK = 2,
    SETTINGS_PAGE_RECORD = 3,
    SETTINGS_PAGE_PHONES = 4,
    SETTINGS_PAGE_LANGUAGE = 5,
    SETTINGS_PAGE_VERSION = 6,
    SETTINGS_PAGE_INPUT = 7,
    SETTINGS_PAGE_OUTPUT = 8,
    SETTINGS_PAGE_COUNT = 9,
    SETTINGS_HOME = -1,
};

enum {
    SETTINGS_TEXT_MAX = 63,
    // The confirmation word of a factory reset, written to the model's factory-reset word.
    SETTINGS_FACTORY_RESET = 0xFAC7,
};

extern settings_section_t settings_sections[SETTINGS_SECTION_COUNT];
extern settings_builder_t settings_pages[SETTINGS_PAGE_COUNT];

// The menu: section-table rows in the order the model's menu text lists them.
struct settings_menu_t {
    uint8_t rows[SETTINGS_SECTION_COUNT];
    int count;
};
extern settings_menu_t settings_menu;
// The selected menu row and the open SYSTEM page (SETTINGS_HOME: the home grid). Both outlive
// page switches.
extern int settings_section;
extern int settings_page;

// What the console reported of itself.
extern char settings_devname[SETTINGS_TEXT_MAX + 1];
extern char settings_fw_version[SETTINGS_TEXT_MAX + 1];
// stale: ask again at the next build with the SYSTEM section; section_changed: at the next build.
struct settings_info_stale_t {
    int stale;
    int section_changed;
};
extern settings_info_stale_t settings_info_stale;

// The page switcher's entry for the SYSTEM page and its dialog closing; once at start-up.
void settings_pages_register(void);

// Builds the SYSTEM page on the page root.
void settings_screen_create(lv_obj_t *root);
// The open SYSTEM page 0..8, or -1 on the home grid and whenever another section is selected.
int settings_page_current(void);
// Back to the home grid.
void settings_page_leave(void);
// The header of a SYSTEM page: a round back button and the title ("SYSTEM" for null or "").
// Returns the title label.
lv_obj_t *settings_page_header_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t h, const char *title);
// A page header's title that shares its row: the largest of the title sizes at which its text,
// wrapped, fits room x room_h pixels (the smallest when none does); the label takes that width.
void settings_page_title_fit(lv_obj_t *title, lv_coord_t room, lv_coord_t room_h);
// A SYSTEM page laid over the whole page, menu included: a dark panel over (0, y, w, h) that
// takes every press, with the page header on it. Returns the panel; the header's title label
// goes to *title_label when given.
lv_obj_t *settings_page_cover_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                                     const char *title, lv_obj_t **title_label = nullptr);
// The centred grey note of a section or page whose feature the model lacks, w wide at (x, y).
lv_obj_t *settings_unavailable_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                            lv_coord_t w, const char *text);
// Builds the menu from the model's menu text (lines of section names): the names it knows, in
// the text's order, LAMP only on a model with a lamp, at most nine rows.
void settings_menu_build(const char *text);

void settings_section_clicked_cb(lv_event_t *e);
void settings_back_clicked_cb(lv_event_t *e);

// The SYSTEM section: the open page's builder, else the home grid of nine cards.
void settings_home_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
void settings_card_clicked_cb(lv_event_t *e);

// The two pages of this module.
void settings_language_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h);
void settings_version_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h);

// Registers the page's text handlers: 0x39 settings_query_frame_cb, 0x3A
// settings_command_frame_cb.
void settings_frame_handlers_register(void);
// Sends the device-information query (DEVNAME, FW_VER, FW_BUILD).
void settings_info_query_send(void);
void settings_query_frame_cb(uint8_t command, const uint8_t *payload, int len);
void settings_command_frame_cb(uint8_t command, const uint8_t *payload, int len);

// The factory reset: its confirmation dialog on the top layer (null when closed).
extern lv_obj_t *settings_reset_dialog;
void settings_reset_dialog_show(void);
void settings_reset_dialog_close(void);
// 1 (RESTORE) writes the confirmation word; 0 only closes.
void settings_reset_confirm_cb(int choice);

// The SOLO MODE and LAMP sections.
void settings_solo_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h);
void settings_lamp_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h);
// The LAMP section's switch and slider; null while it is not shown.
struct settings_lamp_t {
    lv_obj_t *sw;
    lv_obj_t *slider;
};
extern settings_lamp_t settings_lamp;
