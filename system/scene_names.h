// The names of the twelve local scene slots: the console's scene-name cache, the names stored
// here by a rename, the label of each slot while the SCENE section shows it, and the walk that
// reads the console's scene names 1..16 again.
#pragma once

#include "lvgl.h"

#include <cstddef>
#include <cstdint>

enum {
    SCENE_SLOTS = 12,
    // Bytes of a scene name on the wire and in the local store.
    SCENE_NAME_MAX = 32,
    // Bit of a slot's length byte: the slot shows its console cache entry.
    SCENE_NAME_FROM_CACHE = 0x80,
    // The scene names the console keeps, and the pace of the walk over them.
    SCENE_WALK_LAST = 16,
    SCENE_WALK_PERIOD_MS = 50,
    SCENE_WALK_RESEND_MS = 300,
    // Bytes of the buffer a row's label is filled from.
    SCENE_LABEL_NAME_SIZE = 48,
};

struct scene_local_names_t {
    char text[SCENE_SLOTS][SCENE_NAME_MAX + 1];
    uint8_t len[SCENE_SLOTS]; // all start as 0xFF: every slot shows its cache entry
};
extern scene_local_names_t scene_local_names;

// The SCENE section's rows and name labels; null while the section is not shown.
struct scene_slot_labels_t {
    lv_obj_t *rows[SCENE_SLOTS];
    lv_obj_t *labels[SCENE_SLOTS];
};
extern scene_slot_labels_t scene_slot_labels;

// The walk over the console's scene names: the next number asked for (0: idle), when it was
// asked, and its timer.
struct scene_names_walk_t {
    int next;
    uint32_t last_ms;
    lv_timer_t *timer;
};
extern scene_names_walk_t scene_names_walk;

// Stores min(len, 32) bytes as slot 0..11's local name (which then no longer shows the cache)
// and refreshes the slot's label when it is shown. Other slots are ignored.
void model_scene_name_store(int slot, const uint8_t *bytes, int len);
// The display name of slot 0..11, always 0-terminated: empty unless every byte is at least 0x20,
// every multi-byte UTF-8 sequence is complete, and the name fits buf with its terminator.
void scene_name_get(char *buf, size_t size, int slot);
// Console cache entry 0..15 and its length; null and 0 above 15.
const uint8_t *scene_name_cache_get(int index, int *out_len);
// The slot's label, when shown, takes the slot's display name.
void scene_slot_label_refresh(int slot);

// The end of a RENAME (user: the slot): sends the name, cut to 32 bytes of whole characters, as
// the slot's new name and keeps it locally; nothing for a cancelled entry.
void scene_rename_done_cb(const char *text, void *slot);
// Command 0x10 [scene 1..12][name]: a slot's name was changed, here or by another client.
void scene_rename_frame_cb(uint8_t command, const uint8_t *payload, int len);

// Asks for scene name 1 and walks on to 16 as the replies come.
void scene_names_walk_start(void);
// Command 0x04 [n][text] for the scene the walk waits for: slots 1..12 show the cache again,
// and the next scene is asked for.
void scene_name_frame_cb(uint8_t command, const uint8_t *payload, int len);
// Asks again after SCENE_WALK_RESEND_MS without a reply; ends once 16 has been answered.
void scene_names_timer_cb(lv_timer_t *timer);
// The walk ends where it stands.
void scene_names_walk_stop(void);
