// The dynamics parameter blocks: the edited strip, its knob descriptors and RESET values, the ids
// of its words, and the knobs' texts and positions.
//
// Input channel ch: gate at block + 2..7 (on, threshold 0..80 dB below 0, value 4, attack, decay,
// hold) and the compressor at block + ch_peq - 13 .. - 7 (on, ratio, attack, release, threshold,
// flags, makeup). Bus: the compressor at bus + 6..11 (without flags) and its flags at bus + 3.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    DYN_MODE_NONE = 0,
    DYN_MODE_GATE = 1,
    DYN_MODE_COMP = 2,
};

// The flags word: detector, limiter and the limiter's ceiling (DYN_CEILING_MASK, 0.5 dB steps).
enum : uint16_t {
    DYN_FLAG_RMS = 0x40,
    DYN_FLAG_LIMITER = 0x80,
};

enum : uint16_t {
    // The sidechain source of a gate or compressor is this plus the block's ON id.
    DYN_SIDECHAIN_BASE = 8192,
    // Bit 7 with any of bits 0..6: the console keys dynamics from other channels.
    DYN_SIDECHAIN_CAPS_ID = 8193,
};

enum { DYN_DOUBLE_TAP_MS = 399 };

enum {
    DYN_COMP_KNOBS = 6,
    DYN_GATE_KNOBS = 4,
    DYN_KNOBS_MAX = 6,
};

struct dyn_knob_desc_t {
    const char *label;
    int16_t offset; // in the block, or relative to ch_peq for a compressor knob
    uint8_t comp;   // a compressor knob
    uint16_t min;
    uint16_t max;
    uint32_t kind; // DYN_KIND_*
    uint8_t fixed; // not draggable
    int16_t column;
    int16_t row;
    uint8_t flags_word; // the knob edits the flags word
};

// GAIN, THRESHOLD, RATIO, ATTACK, RELEASE, and CEILING for a bus with a limiter.
extern const dyn_knob_desc_t dyn_comp_knobs[DYN_COMP_KNOBS];
// THRESHOLD, ATTACK, DECAY, HOLD: decay as a fixed factor, or in ms on an extended console.
extern const dyn_knob_desc_t dyn_gate_knobs[DYN_GATE_KNOBS];
extern const dyn_knob_desc_t dyn_gate_knobs_ext[DYN_GATE_KNOBS];

// RESET values: the input compressor's offsets 29..35, the bus compressor's bus + 6..11 and the
// gate's block + 2..7 (plain and extended console).
extern const uint16_t dyn_reset_comp[7];
extern const uint16_t dyn_reset_bus_comp[6];
extern const uint16_t dyn_reset_gate[6];
extern const uint16_t dyn_reset_gate_ext[6];

// The edited strip: input channel dyn_channel, or the bus block dyn_bus_base when non-zero.
extern int dyn_channel;
extern uint16_t dyn_bus_base;
extern int dyn_mode;

// The capability byte of the edited strip's kind.
uint8_t dyn_strip_caps(void);
// The knob's parameter on the edited strip.
uint16_t dyn_knob_param(const dyn_knob_desc_t *desc);
// The ON word of the edited gate (gate set) or compressor.
uint16_t dyn_on_param(int gate);
uint16_t dyn_flags_param(void);
// The gate's threshold word of the edited channel.
uint16_t dyn_gate_threshold_param(void);
// The sidechain source of the edited channel's gate or compressor (by dyn_mode), and the same
// word of another input channel.
uint16_t dyn_sidechain_param(void);
uint16_t dyn_sidechain_param_of(int channel);

// The limiter ceiling of a flags word: "-2.5dB", "0.0dB".
void dyn_ceiling_text(char *buf, size_t size, uint16_t flags);
// The knob's text for value v, at most size - 1 bytes ("-12 dB", "1 : 1.25", "1.25 s" ...).
void dyn_knob_text(char *buf, size_t size, uint32_t kind, uint16_t v);
// The knob's position 0..1 for value v on the edited strip.
float dyn_knob_value_to_pos(const dyn_knob_desc_t *desc, uint16_t v);
