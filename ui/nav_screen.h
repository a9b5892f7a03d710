// The page switcher: the screen kinds, the page on screen, the builders that the pages register
// for their kinds, the one way between pages, and the rebuild that a subscriber asks for.
#pragma once

#include "lvgl.h"

// Screen kinds. Tab kinds (0..5, and every value that is not a detail kind) have the header bar
// and take the tab row; detail kinds (6, 7, 8, 11, 12) have none and keep their row.
enum {
    NAV_SCREEN_MIXER = 0,      // row: layer index
    NAV_SCREEN_AUX = 1,        // row: layer index
    NAV_SCREEN_DCA = 2,        // row: layer index
    NAV_SCREEN_FADER = 3,      // row: the tab row
    NAV_SCREEN_MEDIA = 4,      // row ignored
    NAV_SCREEN_SYSTEM = 5,     // row ignored
    NAV_SCREEN_CHANNEL = 6,    // row: input channel 0..25
    NAV_SCREEN_PROCESSING = 7, // row: channel | mode << 8 (0 EQ, 1 gate, 2 compressor)
    NAV_SCREEN_BUS = 8,        // row: 0..7 AUX, 256 main L, 257 main R
    NAV_SCREEN_FX = 11,        // row: FX unit 0..1
    NAV_SCREEN_DCA_GROUP = 12, // row: DCA 0..3
    NAV_SCREEN_KINDS = 13,
};

// How long a subscriber's rebuild waits.
enum { NAV_REBUILD_DELAY_MS = 10 };

// Builds a page into parent (the fresh root, coloured, full screen) for row.
typedef void (*nav_page_builder_t)(lv_obj_t *parent, int row);

// The page on screen: its kind as asked (after the layer mapping), its row, the row of the tab
// kinds, and its root (null before the first switch).
extern int nav_screen_kind;
extern int nav_row;
extern int nav_tab_row;
extern lv_obj_t *nav_root;

// Builders by kind; kinds 9 and 10 and kinds outside the table build kind 0's page for layer 0.
extern nav_page_builder_t nav_page_builders[NAV_SCREEN_KINDS];
// The page of a kind registers its builder when it initialises; until one is registered, the
// kind shows an empty root (with the header for a tab kind). Kinds 9, 10 and kinds outside
// 0..12 take none.
void nav_page_register(int kind, nav_page_builder_t builder);

// Calls from the switcher and the navigators into the pages, which fill their entries when they
// initialise; an empty entry is not called (an arrow or close button without it does nothing).
struct nav_hooks_t {
    // Input channel page: close the 48 V confirmation, a top-layer dialog that outlives a
    // switch, if open (chan_phantom_dialog_close).
    void (*phantom_dialog_close)(void);
    // System page: close the factory-reset confirmation if open (settings_reset_dialog_close).
    void (*reset_dialog_close)(void);
    // Processing page: the listed channel an arrow towards target reaches; -1 past channel 0,
    // -2 past the last input slot (chan_step_to_valid).
    int (*chan_step_to_valid)(int target);
    // Bus page: where an arrow from bus leads in direction -1 or +1: a bus, -1000 the first DCA,
    // -1001 the last DCA, -1 the last FX, -2 the first channel (bus_step).
    int (*bus_step)(int bus, int direction);
    // Mixer page: CLICKED of the navigators' close buttons, back to the tab page
    // (mixer_layer_back_clicked_cb for the input navigator, mixer_bus_back_clicked_cb for the
    // output one).
    lv_event_cb_t layer_back_clicked_cb;
    lv_event_cb_t bus_back_clicked_cb;
    // Mixer page: CLICKED of the DCA group page's close button, back to the DCA layer
    // (mixer_dca_back_clicked_cb).
    lv_event_cb_t dca_back_clicked_cb;
    // Mixer page: CLICKED of the FX page's close button (mixer_fx_back_clicked_cb).
    lv_event_cb_t fx_back_clicked_cb;
};

extern nav_hooks_t nav_hooks;

// The only way between pages. A negative row keeps the row: the tab row for a tab kind, the row
// on screen for a detail kind. Drops every subscriber, mirror entry, frame handler and the
// channel page's meter list, replaces the page's root and builds the new page, which is drawn
// on the next timer pass. Callers make it their last action: the object whose callback calls
// it is gone when it returns.
void nav_screen_switch(int kind, int row);
int nav_screen_kind_get(void);
int nav_row_get(void);
// The page on screen built again: nav_screen_switch (kind on screen, -1).
void nav_screen_rebuild(void);
void nav_screen_rebuild_cb(lv_timer_t *timer);

// Selecting an input strip drops the effects-return selection.
void nav_strip_select(int ch);
int nav_strip_selected_get(void);

// A rebuild asked for by a parameter subscriber, which must not switch pages inside
// param_notify (the switch frees the subscriber lists being walked). Kept in module storage:
// the timer refers to it until it fires.
struct nav_rebuild_watch_t {
    // Whether what the page shows still differs from the state; null: always.
    bool (*differs)(void);
    // The rebuild; null: nav_screen_rebuild.
    void (*rebuild)(void);
    lv_timer_t *timer; // the pending one-shot timer, null when none
    int kind;          // the screen kind when the rebuild was asked for
};

// Starts the watch's one-shot timer of NAV_REBUILD_DELAY_MS unless one is pending. When it
// fires, the rebuild runs once if the same screen kind is still shown and differs() holds.
void nav_rebuild_later(nav_rebuild_watch_t *watch);
