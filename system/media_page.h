// The MEDIA page: a tab per source (Player with the USB browser, Recorder, Bluetooth, Optical,
// Coax), the player as the console reports it, the claim that tells whether another client holds
// the player, and the keys of the page and the hardware panel. Canvas pixels throughout.
#pragma once

#include "lvgl.h"

#include <cstdint>

// The objects of the page that status frames update; all null while the page is not shown, and
// cleared before every rebuild of the content.
struct media_widgets_t {
    lv_obj_t *root;    // the page's panel over the canvas, kept across content rebuilds
    lv_obj_t *browser; // the USB card of the Player tab
    lv_obj_t *counter; // the browser's play-list counter
    lv_obj_t *disc;
    lv_obj_t *play_icon;
    lv_obj_t *file_name, *track_current, *track_total, *format, *repeat;
    lv_obj_t *elapsed, *total, *progress;
    lv_obj_t *rec_status, *rec_dot, *rec_text, *rec_time, *rec_caption;
    lv_obj_t *bt_status, *bt_dot, *bt_play_icon;
};

extern media_widgets_t media_widgets;
// The page is shown; cleared when another page replaces it.
extern bool media_page_open;
// Another client holds the player.
extern bool media_in_use;
// The claim timer (1000 ms) and its ticks; null when stopped.
extern lv_timer_t *media_claim_timer;
extern int media_claim_ticks;

enum { MEDIA_CLAIM_MS = 1000 };

// The page's entries in the page switcher and the receiver; once, at start-up.
void media_page_register(void);

// The page builder of kind 4.
void media_screen_create(lv_obj_t *parent, int row);
// Builds the content for the current source again (the root stays).
void media_page_create(void);
// Asks for a content rebuild on the next timer pass; the rebuild is skipped when the page is
// gone by then.
void media_page_rebuild_later(void);
void media_page_rebuild_cb(void *unused);
void media_page_widgets_clear(void);

// A tab: the source is chosen by the user (a hold-off for the source follow), its mode request
// sent and the content rebuilt.
void media_source_select(int source);
// CLICKED of a transport key (user data: the request code).
void media_transport_clicked_cb(lv_event_t *e);
// A hardware-panel media key: 0..2 the current tab's keys, 3..5 the Recorder, Bluetooth and
// Player tabs.
void media_panel_key(int key);

// The claim timer's tick (the timer calls it every MEDIA_CLAIM_MS).
void media_claim_tick(void);
void media_claim_cb(lv_timer_t *timer);

// Labels that status frames change, each only when shown.
void media_player_status_update(void);
void media_bt_labels_update(void);
void media_recorder_labels_update(void);

// The USB browser in its card: rebuilt now or on the next timer pass (a click on a row that it
// deletes asks for the latter).
void media_browser_rebuild(void);
void media_browser_refresh_cb(void *unused);
void media_playlist_counter_update(void);
// The browser's clicks: a track row (user data: its row), a page key (user data: -1 or +1), the
// SCAN key, and the back key to the folder list.
void media_play_clicked_cb(lv_event_t *e);
void media_page_scroll_clicked_cb(lv_event_t *e);
void media_scan_clicked_cb(lv_event_t *e);
void media_list_reset_cb(lv_event_t *e);

// The Player tab's parts, built into parent (the page's root).
void media_player_create(lv_obj_t *parent);
void media_browser_card_create(lv_obj_t *parent);
// The card of the Recorder, Bluetooth, Optical or Coax tab.
void media_card_create(lv_obj_t *parent, int source);
