// What the console's dynamics offer (two capability bytes, one for the input channels and one for
// the buses), and the gain-reduction stream of one strip: which strip the console is told to
// meter, and the paced reads of its two meter words while an editor shows them.
#pragma once

#include "link/link_pace.h"

#include <cstdint>

// Bits of a capability byte; any bit at all marks an extended console (gate decay in ms, the
// extended RESET values, value lists in the knob law).
enum : uint8_t {
    DYN_CAP_DETECTOR = 0x04, // the compressor has a detector switch
    DYN_CAP_LIMITER = 0x20,  // the bus compressor has a limiter
    DYN_CAP_GR_METER = 0x40, // the console streams gain reduction for a selected strip
    DYN_CAPS_DEMO = 0x7F,
};

enum : uint16_t {
    // The pseudo parameter whose write tells the console whose gain reduction to stream.
    DYN_GR_TARGET_ID = 0x7F00,
};

enum { DYN_GR_POLL_MS = 250 };

// [0] input channels, [1] buses.
extern uint8_t dyn_caps[2];

struct dyn_gr_target_t {
    uint16_t target;    // flags-word id of the strip, 0 = none
    uint8_t bus;        // the strip is a bus
    int16_t tag;        // the strip's meter tag, -1 none
    uint16_t last_sent; // the target the console was last told
    uint8_t resend;
};

struct dyn_gr_poll_state_t {
    uint8_t outstanding;
    uint32_t sent_ms;
    link_pace_t pace;
};

extern dyn_gr_target_t dyn_gr_target;
extern dyn_gr_poll_state_t dyn_gr_poll_state;

// The byte of the buses (bus != 0) or of the inputs; 0 on a model without gain-reduction words.
uint8_t dyn_caps_get(int bus);
// Demonstration start: every capability.
void dyn_caps_set_all(void);
// Connection start: no capability, nothing told, nothing outstanding.
void dyn_caps_reset(void);
// Every pair of a read reply, before it is stored: the answer to a meter read, and the
// capability bytes carried in the meter words' high bytes.
void dyn_caps_param_in(uint16_t id, uint16_t value);
// The capability ids for the session's periodic read, into out (room for two); their count.
int dyn_caps_poll_ids(uint16_t *out);

// The strip whose gain reduction is wanted (0 for none; tag ignored then).
void dyn_gr_target_set(uint16_t target, int bus, int tag);
// The reading for a segmented meter, in 0.5 dB units: the high or the low byte; -1 when the
// console gives none for the target strip.
int dyn_gr_meter_get(int high);
// One step per main-loop pass while connected: the target message, then the paced meter read.
void dyn_gr_poll(uint32_t now);
