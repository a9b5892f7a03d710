// The parameter store: the application's copy of the console's 16-bit parameters, the
// subscribers of each id, the linked-pair rules of a write, and the built-in defaults.
#pragma once

#include <cstdint>

enum {
    PARAM_TABLE_SIZE = 6200,
    PARAM_TABLE_B_FIRST = 8192,
    PARAM_BUCKETS = 256,
    PARAM_MIRRORS_MAX = 256,
    // A mirror entry without a partner.
    PARAM_MIRROR_NONE = 0xFFFF,
};

// Mirror modes: what the partner receives when the id is written.
enum {
    PARAM_MIRROR_SAME_AFTER = 0,
    PARAM_MIRROR_ZERO_AFTER = 1,
    PARAM_MIRROR_ZERO_BEFORE = 2,
};

typedef void (*param_cb_t)(uint16_t id, uint16_t value, void *user);

struct param_subscriber_t {
    param_subscriber_t *next;
    uint16_t id;
    param_cb_t cb;
    void *user;
};

struct param_mirror_t {
    uint16_t id;
    uint16_t partner;
};

// Ids 0..6199 and 8192..14391; other ids have no storage.
extern uint16_t param_table_a[PARAM_TABLE_SIZE];
extern uint16_t param_table_b[PARAM_TABLE_SIZE];
extern int param_defaults_done;

// Subscribers of id live in list id & 0xFF, newest first.
extern param_subscriber_t *param_subscribers[PARAM_BUCKETS];

extern param_mirror_t param_mirrors[PARAM_MIRRORS_MAX];
extern uint8_t param_mirror_modes[PARAM_MIRRORS_MAX];
extern int param_mirror_count;

// One-time filling of table A with the model's defaults; every access runs it first.
void param_defaults_init(void);

// 0 for ids without storage.
uint16_t param_get(uint16_t id);
// The stored word of id, null for ids without storage; no defaults, no notification.
uint16_t *param_word(uint16_t id);
// The write of every control: stores, sends, notifies, and repeats the write on linked
// partners and mirror entries.
void param_set(uint16_t id, uint16_t value);
// One write without link rules: writable ids only (below the model's parameter count, in
// either table); stores, sends command 3 [id][value], marks the read-back requests that read
// the id (their replies would bring the old value back), notifies.
void param_write_send(uint16_t id, uint16_t value);
// Stores and notifies without sending; any id with storage.
void param_set_local(uint16_t id, uint16_t value);

// Calls the subscribers of id, newest first, then the hardware-panel hook.
void param_notify(uint16_t id, uint16_t value);
// Null when the callback is null or the heap is exhausted. Subscriptions end only with
// param_subscribers_clear.
param_subscriber_t *param_subscribe(uint16_t id, param_cb_t cb, void *user);
// Page switch: drops every subscriber, every mirror entry and every frame handler.
void param_subscribers_clear(void);

// After id is written, partner receives the same value. An exact duplicate entry is ignored.
void param_mirror_add(uint16_t id, uint16_t partner);
// Partner is written with 0 after id (before = 0) or before it (before != 0).
void param_mirror_add_clear(uint16_t id, uint16_t partner, int before);

// Bit (& 15) of the bus link word: aux pair k at bit k, main L/R at bit aux_pair_count. 0 on a
// model without link word.
int param_bus_link_bit(int bit);
// 1 when id lies in the block of an input channel whose stereo pair is linked; channel and
// offset (either may be null) receive the channel and the word's offset in its block.
int param_channel_link_decode(uint16_t id, int *channel, int *offset);
