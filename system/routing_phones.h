// The PHONES page of the SYSTEM page (headphone monitoring): the headphone level, and PRE or
// POST for every source that can be monitored, which is bit 15 of the source's monitor words
// (the two solo words of its block). Also the PHONE level row of the main strip. Display pixels.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum {
    ROUTING_PHONES_SOURCES_MAX = 64,
    ROUTING_PHONES_BOXES_MAX = 8,
    ROUTING_PHONES_PRE = 0x8000,
};

// Pair kinds: which monitor word carries the choice; the other word of kinds 1 and 2 is kept
// post-fader.
enum {
    ROUTING_PHONES_BOTH = 0,
    ROUTING_PHONES_FIRST = 1,
    ROUTING_PHONES_SECOND = 2,
};

struct routing_phones_pair_t {
    uint16_t first;
    uint16_t second;
    int32_t kind;
};

struct routing_phones_source_t {
    const char *name; // a name buffer of the list, or a constant
    routing_phones_pair_t pairs[2];
    int32_t pair_count;
};

struct routing_phones_sources_t {
    routing_phones_source_t sources[ROUTING_PHONES_SOURCES_MAX];
    char names[ROUTING_PHONES_SOURCES_MAX][34];
    int32_t count;
    // The list's sections: mono inputs end at mono_end, the stereo sources (fixed pairs, effects
    // returns, DIGI) at stereo_end, the aux buses at aux_end; main L and R follow.
    int32_t mono_end, stereo_end, aux_end;
};

struct routing_phones_box_t {
    int32_t first, end; // source range [first, end)
};

struct routing_phones_boxes_t {
    routing_phones_box_t boxes[ROUTING_PHONES_BOXES_MAX];
    int32_t count;
};

struct routing_phones_button_t {
    lv_obj_t *pre;
    lv_obj_t *post;
    int32_t source;
};

struct routing_phones_buttons_t {
    routing_phones_button_t buttons[ROUTING_PHONES_SOURCES_MAX];
    int32_t count;
};

extern routing_phones_sources_t routing_phones_sources;
extern routing_phones_boxes_t routing_phones_boxes;
extern routing_phones_buttons_t routing_phones_buttons;

// SYSTEM page builder.
void routing_phones_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h);
// The PHONE level row at (x, y), w wide: caption and dB readout in font, the slider below.
void routing_phone_row_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, int font);
// The slider of the headphone level: 0..1000 over the fader's dB law, flag bits kept.
lv_obj_t *routing_level_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t h, lv_obj_t *value_label);
// The headphone level's id (for the panel encoder).
uint16_t routing_phone_param_id(void);

// The monitor words of input channel c and the kind of its pair: the lower slot of a fixed
// stereo pair uses its first word, the upper its second, other channels both.
void routing_phones_channel_ids(int channel, uint16_t *first, uint16_t *second, int32_t *kind);
// The sources in list order, at most ROUTING_PHONES_SOURCES_MAX.
void routing_phones_sources_build(void);
// PRE (pre non-zero) or POST for a source: only bit 15 of its words changes.
void routing_phones_source_apply(int source, int pre);
// The box-wide choice: the sources of two pairs first, then those of one.
void routing_phones_box_apply(int box, int pre);
// Every registered button pair from its source's word; also the words' subscriber.
void routing_phones_refresh(void);
void routing_phones_param_cb(uint16_t id, uint16_t value, void *user);

// A PRE or POST button, and its selected and plain looks.
lv_obj_t *routing_prepost_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h,
                                     const char *text);
void routing_prepost_btn_style(lv_obj_t *button, bool selected);
