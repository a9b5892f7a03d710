// The SCENE section of the SYSTEM page: the twelve local scene slots with their names, the
// selected slot, and the actions CALL, SAVE, RENAME, IMPORT, EXPORT and, on models that have
// it, the scene key lock. Slots are 0..11 here and 1..12 on the wire and on screen.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Action kinds, the user data of the action buttons.
enum {
    SCENE_ACTION_RENAME = 0,
    SCENE_ACTION_CALL = 1,
    SCENE_ACTION_SAVE = 2,
    SCENE_ACTION_IMPORT = 3,
    SCENE_ACTION_EXPORT = 4,
    SCENE_ACTION_KEYLOCK = 5,
    SCENE_ACTION_COUNT = 6,
    // For this long after the user starts a CALL the section keeps the user's slot, whatever
    // the console's current-scene word says.
    SCENE_PICK_HOLD_MS = 9999,
};

// The highlighted slot, the target of every action.
extern int scene_selected;
// The slot of the last CALL started here and when (0: never; a tick of 0 is kept as 1).
extern int scene_picked;
extern uint32_t scene_pick_ms;
// The console's scene key lock, and its button (null when the model has none).
extern int scene_keylock_on;
extern lv_obj_t *scene_keylock_btn;

// Builds the section into the rectangle (display pixels) the SYSTEM page gives it.
void scene_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);

// Row i's look: selected or not.
void scene_slot_highlight(int slot);
// CLICKED of a row (user data: the slot).
void scene_slot_clicked_cb(lv_event_t *e);
// CLICKED of an action button (user data: the action kind).
void scene_action_clicked_cb(lv_event_t *e);
// DELETE of the first row: the section's timers stop and an open CALL/SAVE is dropped.
void scene_page_delete_cb(lv_event_t *e);

// Asks the console for the scene key lock (command 0x39).
void scene_keylock_query_send(void);
// Commands 0x39 and 0x3A: the console's scene key lock (0x3A only with RESULT OK).
void scene_keylock_frame_cb(uint8_t command, const uint8_t *payload, int len);
void scene_keylock_indicator_update(void);
