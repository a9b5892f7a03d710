// The FADER page's slim strips: a level strip (name, M, S, fader, value) over a source's ids, a
// send strip (name, POS/PRE, send fader, value) over one send to the page's target, and the
// registry of the strips drawn, which the highlight restyles without a rebuild.
#pragma once

#include "lvgl.h"
#include "proto/model_names.h"

#include <cstdint>

enum {
    STRIP_FADER_NAME_SIZE = MODEL_NAME_LEN_MAX + 2,
    STRIP_FADER_REGISTRY_MAX = 48,
};

// Solo kinds of a level strip.
enum {
    STRIP_FADER_SOLO_NORMAL = 0, // both words together
    STRIP_FADER_SOLO_MAIN_L = 1, // the left word toggles, the right one is cleared
    STRIP_FADER_SOLO_MAIN_R = 2, // the right word toggles, lit with linked main L/R too
};

struct strip_fader_ids_t {
    uint16_t mute, solo_l, solo_r, level;
};

// The source of a level strip. ui_id: a channel below MODEL_UI_NAME_MAIN, then main sides, FX
// returns and aux buses (model_name_slot_of_ui names its slot).
struct strip_fader_desc_t {
    char name[STRIP_FADER_NAME_SIZE];
    int32_t ui_id;
    strip_fader_ids_t ids;
    strip_fader_ids_t partner; // the fixed stereo partner's, all 0 without one
};

// One send strip: the send of a source (ui_id as above) to the page's target.
struct strip_fader_send_t {
    char name[STRIP_FADER_NAME_SIZE];
    int32_t ui_id;
    int32_t markers; // "L" and "R" on the fader
    uint16_t send_id;
    uint16_t partner_send_id; // the fixed stereo partner's same send, 0 without one
};

struct strip_fader_entry_t {
    lv_obj_t *frame;
    int32_t ui_id;
};

// The strips of the page on screen, emptied by each build; strips past the first
// STRIP_FADER_REGISTRY_MAX are drawn but not restyled.
struct strip_fader_registry_t {
    strip_fader_entry_t entries[STRIP_FADER_REGISTRY_MAX];
    int count;
};
extern strip_fader_registry_t strip_fader_registry;

void strip_fader_registry_clear(void);

// A channel's descriptor from its block, with its fixed partner's ids when it has one.
void strip_fader_desc_fill(strip_fader_desc_t *desc, const char *name, int channel);

// A level strip at (x, y) px, w x h, selected while its ui id is the highlighted one. With
// partner ids the partner's mute and level follow the strip's and S solos the pair. Returns the
// frame.
lv_obj_t *strip_fader_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, const strip_fader_desc_t *desc, int solo_kind);
// A send strip at (x, y) px, w x h, selected as a level strip; the partner's send follows.
// Returns the frame.
lv_obj_t *strip_fader_send_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, const strip_fader_send_t *send);

// The strip of ui_id becomes the highlighted one and every registered strip is restyled.
void strip_fader_highlight_set(int ui_id);
// Press or click on a strip's parts (user data: its ui id): strip_fader_highlight_set.
void strip_fader_select_cb(lv_event_t *e);
