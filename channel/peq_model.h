// The parametric EQ blocks of the console: where each target's block lies, how its words decode,
// how many bands it has, and its magnitude response in dB. Nothing here draws; the console is
// reached only through the parameter store.
//
// A block, relative to its base B (band 1's type word): B-6 EQ on, B-5 a second head word, B-4
// and B-3 the high-pass type and frequency, B-2 and B-1 the low-pass type and frequency, then per
// band i at B + 4i its type, frequency, gain and Q.
#pragma once

#include "proto/param_store.h"
#include "ui/ui_law.h"

#include <cstdint>

enum { PEQ_TYPE_BELL = 7 }; // with PEQ_TYPE_HSHELF 5 and PEQ_TYPE_LSHELF 6; others are bells

enum : uint16_t {
    PEQ_GAIN_ZERO = 500, // gain words hold (value - 500) / 10 dB
    PEQ_FREQ_TENTHS = UI_FREQ_TENTHS,
    PEQ_HPF_OFF = 0x80C4, // 19.6 Hz: below the high-pass range
    PEQ_LPF_OFF = 20600,  // above the low-pass range
};

// Cut-filter codes: 8 + side + 2 x kind + 12 x steep; side 0 high-pass, 1 low-pass; kind 0
// Butterworth, 1 Bessel, 2 Linkwitz-Riley; steep for 24 dB per octave.
enum {
    PEQ_CUT_BW12 = 8,
    PEQ_CUT_BESSEL12 = 10,
    PEQ_CUT_LR12 = 12,
    PEQ_CUT_BW24 = 20,
    PEQ_CUT_BESSEL24 = 22,
    PEQ_CUT_LR24 = 24,
};
enum { PEQ_CUT_BUTTERWORTH = 0, PEQ_CUT_BESSEL = 1, PEQ_CUT_LINKWITZ = 2 };

// Word offsets from B.
enum {
    PEQ_OFS_ON = -6,
    PEQ_OFS_HEAD2 = -5,
    PEQ_OFS_HPF_TYPE = -4,
    PEQ_OFS_HPF_FREQ = -3,
    PEQ_OFS_LPF_TYPE = -2,
    PEQ_OFS_LPF_FREQ = -1,
};
// Word offsets inside a band.
enum {
    PEQ_BAND_TYPE = 0,
    PEQ_BAND_FREQ = 1,
    PEQ_BAND_GAIN = 2,
    PEQ_BAND_Q = 3,
    PEQ_BAND_WORDS = 4
};

enum {
    PEQ_BUS_BANDS = 7,
    PEQ_BANDS_MAX = 7,
    PEQ_SECTIONS_MAX = PEQ_BANDS_MAX + 2, // high-pass, low-pass, the bands
    PEQ_BUS_EQ_OFFSET = 21,               // B of a bus: its block base + 21
};

// Bus codes of the named-target functions: below 256 an aux bus, then main L and main R.
enum { PEQ_BUS_MAIN_L = 256, PEQ_BUS_MAIN_R = 257 };

// The current EQ target: a bus block (peq_bus_base non-zero, which wins), else effects return
// peq_fx_index, else input channel chan_proc_channel.
extern uint16_t peq_bus_base;
extern int32_t peq_fx_index;

// One band prepared for evaluation; an inactive band contributes 0 dB.
struct peq_band_coeffs_t {
    int32_t type;
    int32_t active;
    float a; // 10^(gain dB / 40)
    float q;
    float f0; // Hz
    float sqrt_a_q;
    float inv_f0;
    float a_q;
    float inv_a_q;
};

// The cut-filter kind and steepness a type code stands for.
struct peq_cut_kind_t {
    int kind;  // PEQ_CUT_BUTTERWORTH .. PEQ_CUT_LINKWITZ
    int steep; // 1: 24 dB per octave
};
peq_cut_kind_t peq_cut_decode(uint16_t code);

// Word decoding. Q: value / 100, or (value & 0x7FFF) / 1000 with bit 15 set.
float peq_q_value(uint16_t word);
float peq_gain_db(uint16_t word);
// The high-pass is off below 19.65 Hz in tenths form and below 20 Hz in whole hertz; the
// low-pass is off for a whole-hertz value above 19999, never in tenths form.
int peq_hpf_is_off(uint16_t freq_word);
int peq_lpf_is_off(uint16_t freq_word);

uint16_t peq_param_base(void);
// B of the input channel or effects return, whatever the bus selector says.
uint16_t peq_param_base_strip(void);
// Bands of the current target.
int peq_target_band_count(void);
uint16_t peq_fx_on_param_id(int fx);
int peq_fx_index_valid(int fx);

float peq_response_at(float hz);
// The response of the current target at n frequencies, its words read once.
void peq_response_sweep(const float *hz, float *db, int n);
float peq_cut_response(uint16_t type, uint16_t freq, int is_lowpass, float hz);
// Band index 0..6 of the current target; returns A.
float peq_band_coeffs_get(int band, peq_band_coeffs_t *out);
// The same from the band's four words.
float peq_band_coeffs_from(uint16_t type, uint16_t freq, uint16_t gain, uint16_t q,
                           peq_band_coeffs_t *out);
float peq_band_response(const peq_band_coeffs_t *coeffs, float hz);

// Responses of a named target; the current target is left as it was.
float peq_bus_response_at(int bus_code, float hz);
float peq_block_response_at(uint16_t block_base, float hz);
float peq_channel_response_at(int ch, float hz);
float peq_fx_response_at(int fx, float hz);
// The same at n frequencies.
void peq_bus_response_sweep(int bus_code, const float *hz, float *db, int n);
void peq_block_response_sweep(uint16_t block_base, const float *hz, float *db, int n);
void peq_channel_response_sweep(int ch, const float *hz, float *db, int n);
void peq_fx_response_sweep(int fx, const float *hz, float *db, int n);

// One subscription per word of a target's EQ, all to cb with user. A bus covers B-4 .. B+27; a
// block base of 0 stands for the current input channel or effects return; input channels cover
// B-4 .. the last band word, effects returns B-6 .. the last band word.
void peq_bus_params_subscribe(int bus_code, param_cb_t cb, void *user);
void peq_block_params_subscribe(uint16_t block_base, param_cb_t cb, void *user);
void peq_channel_params_subscribe(int ch, param_cb_t cb, void *user);
void peq_fx_params_subscribe(int fx, param_cb_t cb, void *user);

// Design x to hertz: the big graph of the current target, and the small graphs.
float chan_peq_x_to_freq(float x);
float chan_peq_thumb_x_to_freq(float x);

// log10 to about 1e-5, -38 for x <= 0 and for NaN.
float chan_log10_fast(float x);
