// The EQ blocks: bases, band counts, word decoding and the magnitude response.
#include "channel/peq_model.h"

#include "channel/chan_state.h"
#include "channel/peq_geom.h"
#include "proto/model_desc.h"

#include <algorithm>
#include <bit>
#include <cmath>

// Turns the parameter words of an EQ block into a magnitude response in dB. Three globals name the
// target: a nonzero peq_bus_base wins, then a peq_fx_index of 0 or more, then chan_proc_channel.
// From them come the block's base, its band count and the graph geometry; the sweep reads the
// words there, prepares each band once and adds up cuts and bands for each frequency. The
// functions that take an explicit bus, block, channel or effects return switch these globals for
// the length of one sweep, while the subscriptions work out their ranges without touching them.
uint16_t peq_bus_base = 0;
int32_t peq_fx_index = -1;
peq_graph_geom_t peq_bus_geom = {};

namespace {

// Looked up through the pointer on each call, so the model description must be set before any base
// or band count is asked for.
const model_desc_t &m() {
    return *model_desc;
}

struct target_t {
    uint16_t bus_base;
    int32_t fx;
    int32_t ch;
};

target_t target_current() {
    return {peq_bus_base, peq_fx_index, chan_proc_channel};
}

// Selects a target for one call and puts the previous one back afterwards.
class target_scope {
public:
    // `kept` is initialised before the body runs, so it holds the former target; the destructor
    // restores it on every way out. Copying is deleted because a copy would restore a second time.
    explicit target_scope(target_t t) : kept(target_current()) { select(t); }
    ~target_scope() { select(kept); }
    target_scope(const target_scope &) = delete;
    target_scope &operator=(const target_scope &) = delete;

private:
    static void select(target_t t) {
        peq_bus_base = t.bus_base;
        peq_fx_index = t.fx;
        chan_proc_channel = t.ch;
    }
    target_t kept;
};

// Ignores bus_base: this is the strip's own block even while a bus is the target.
uint16_t strip_base_of(const target_t &t) {
    if (t.fx >= 0) {
        // A model either keeps the EQ inside the return's own block (nonzero fx_eq_offset) or in a
        // parameter area with one stride per return.
        if (m().fx_eq_offset) return uint16_t(model_fx_base(t.fx) + m().fx_eq_offset);
        // A zero offset in the parameter area stands for 20 words before the return's block.
        const int ofs = m().fx_eq_param ? int(m().fx_eq_param) : -20;
        // For example, a base of 1000, a stride of 50 and the default offset put return 2 at 1000
        // + 100 - 20 = 1080.
        return uint16_t(m().fx_param_base + m().fx_param_stride * t.fx + ofs);
    }
    return uint16_t(m().ch_base + m().ch_peq + m().ch_stride * t.ch);
}

// One frequency through the sweep of a named target.
template <typename T>
float response_at(void (*sweep)(T, const float *, float *, int), T target, float hz) {
    float db = 0.0f;
    sweep(target, &hz, &db, 1);
    return db;
}

uint16_t base_of(const target_t &t) {
    return t.bus_base ? uint16_t(t.bus_base + PEQ_BUS_EQ_OFFSET) : strip_base_of(t);
}

// The first match decides: a bus has a fixed count, then a nonzero count from the model holds for
// strips and returns alike, and only without one do the defaults of 5 or 4 apply.
int bands_of(const target_t &t) {
    if (t.bus_base) return PEQ_BUS_BANDS;
    if (m().peq_band_count) return m().peq_band_count;
    if (t.fx >= 0) return 5;
    return m().peq_fifth_band ? 5 : 4;
}

uint16_t word(uint16_t base, int offset) {
    return param_get(uint16_t(base + offset));
}

void subscribe_range(uint16_t first, uint16_t last, param_cb_t cb, void *user) {
    // Both ends are included. The counter is an int because a 16-bit one would wrap at 65535 and
    // the loop would not end.
    for (int id = first; id <= last; id++) param_subscribe(uint16_t(id), cb, user);
}

// Returns 0 and leaves *block untouched for a code that is neither an aux nor a main side.
int bus_code_block(int bus_code, uint16_t *block) {
    if (bus_code >= 0 && bus_code < m().aux_count) {
        *block = model_aux_base(bus_code);
        return 1;
    }
    if (bus_code == PEQ_BUS_MAIN_L || bus_code == PEQ_BUS_MAIN_R) {
        *block = model_main_base(bus_code - PEQ_BUS_MAIN_L);
        return 1;
    }
    return 0;
}

// Takes a ratio of powers, |H| squared, hence 10 and not 20: a ratio of 2 is 3.01 dB.
float db_of_power_ratio(float ratio) {
    return 10.0f * chan_log10_fast(ratio);
}

} // namespace

peq_cut_kind_t peq_cut_decode(uint16_t code) {
    if (code < PEQ_CUT_BW24) {
        // Codes come in pairs that share a characteristic, so the distance from PEQ_CUT_BW12 is
        // halved. Kinds other than Bessel and Linkwitz fall back to Butterworth; the second member
        // is 0 for 12 dB per octave and 1 for 24.
        const int kind = (int(code) - PEQ_CUT_BW12) / 2;
        return {kind == PEQ_CUT_BESSEL || kind == PEQ_CUT_LINKWITZ ? kind : PEQ_CUT_BUTTERWORTH, 0};
    }
    if (code == PEQ_CUT_LR24 || code == PEQ_CUT_LR24 + 1) return {PEQ_CUT_LINKWITZ, 1};
    if (code == PEQ_CUT_BESSEL24 || code == PEQ_CUT_BESSEL24 + 1) return {PEQ_CUT_BESSEL, 1};
    return {PEQ_CUT_BUTTERWORTH, 1};
}

float peq_q_value(uint16_t w) {
    // The top bit selects thousandths over hundredths: 0x82C3 is 707 / 1000 = 0.707, while a plain
    // 71 is 0.71.
    if (w & 0x8000) return float(w & 0x7FFF) / 1000.0f;
    return float(w) / 100.0f;
}

float peq_gain_db(uint16_t w) {
    // Tenths of a dB around PEQ_GAIN_ZERO: 35 above it is +3.5 dB, 35 below it -3.5 dB.
    return float(int(w) - PEQ_GAIN_ZERO) / 10.0f;
}

int peq_hpf_is_off(uint16_t w) {
    // The two word forms have their own limits: a plain word is off below 20, one in tenths below
    // 19.65 Hz.
    if (w & PEQ_FREQ_TENTHS) return ui_freq_word_hz(w) < 19.65f;
    return w < 20;
}

int peq_lpf_is_off(uint16_t w) {
    // Only a plain word can switch the low-pass off, from 20000 up.
    return !(w & PEQ_FREQ_TENTHS) && w > 19999;
}

uint16_t peq_param_base(void) {
    return base_of(target_current());
}

uint16_t peq_param_base_strip(void) {
    return strip_base_of(target_current());
}

int peq_target_band_count(void) {
    return bands_of(target_current());
}

uint16_t peq_fx_on_param_id(int fx) {
    // Passes a target of its own, so the result doesn't depend on what the editor shows.
    return uint16_t(strip_base_of({0, fx, 0}) + PEQ_OFS_ON);
}

int peq_fx_index_valid(int fx) {
    return fx >= 0 && fx < m().fx_eq_limit;
}

float peq_cut_response(uint16_t type, uint16_t freq, int is_lowpass, float hz) {
    // An off filter is flat, and leaving here also keeps its frequency word out of the divisions
    // below.
    if (is_lowpass ? peq_lpf_is_off(freq) : peq_hpf_is_off(freq)) return 0.0f;
    const float f0 = ui_freq_word_hz(freq);
    // x is above 1 on the side being cut for either filter, so one set of formulas serves both.
    // The high-pass divides by hz, which must be above zero.
    const float x = is_lowpass ? hz / f0 : f0 / hz;
    const float x2 = x * x, x4 = x2 * x2;
    const peq_cut_kind_t k = peq_cut_decode(type);
    switch (k.kind) {
    // Twice the loss of a Butterworth of half the order, as of two in series: -6.02 dB at the
    // corner, where Butterworth has -3.01.
    case PEQ_CUT_LINKWITZ: return -2.0f * db_of_power_ratio(k.steep ? 1.0f + x4 : 1.0f + x2);
    case PEQ_CUT_BESSEL:
        if (k.steep) {
            const float y = 3.55f * x, y2 = y * y;
            // Real and imaginary parts of the fourth-order Bessel polynomial. 11025 is 105
            // squared, which brings the passband to 0 dB, as 9 does for the second order below.
            const float re = y2 * y2 - 45.0f * y2 + 105.0f, im = 105.0f * y - 10.0f * y2 * y;
            return db_of_power_ratio(11025.0f / (re * re + im * im));
        } else {
            const float y = 1.66f * x, re = 3.0f - y * y, im = 3.0f * y;
            return db_of_power_ratio(9.0f / (re * re + im * im));
        }
    // One octave into the cut, x = 2 gives 1 + 16 = 17 or -12.3 dB, and the steep form 1 + 256 =
    // 257 or -24.1 dB.
    default: return -db_of_power_ratio(k.steep ? 1.0f + x4 * x4 : 1.0f + x4);
    }
}

float peq_band_coeffs_from(uint16_t type, uint16_t freq, uint16_t gain, uint16_t q,
                           peq_band_coeffs_t *out) {
    const float f0 = ui_freq_word_hz(freq), qv = peq_q_value(q);
    *out = {int32_t(type), 0, 1.0f, qv, f0, 0.0f, 0.0f, 0.0f, 0.0f};
    // A band at zero gain or with an unusable frequency or Q stays inactive with a = 1. The
    // negated comparisons catch NaN as well.
    if (gain == PEQ_GAIN_ZERO || !(f0 > 0.0f) || !(qv > 0.0f)) return out->a;
    // Divided by 40, so a is the fourth root of the power gain: +12 dB gives about 1.995, and a to
    // the fourth is 15.85, again 12 dB.
    const float a = std::pow(10.0f, peq_gain_db(gain) / 40.0f);
    out->active = 1;
    out->a = a;
    out->sqrt_a_q = std::sqrt(a) / qv;
    out->inv_f0 = 1.0f / f0;
    out->a_q = a / qv;
    out->inv_a_q = 1.0f / (a * qv);
    return a;
}

float peq_band_coeffs_get(int band, peq_band_coeffs_t *out) {
    const uint16_t b = uint16_t(peq_param_base() + PEQ_BAND_WORDS * band);
    return peq_band_coeffs_from(word(b, PEQ_BAND_TYPE), word(b, PEQ_BAND_FREQ),
                                word(b, PEQ_BAND_GAIN), word(b, PEQ_BAND_Q), out);
}

// The analog prototypes of the peaking and shelving filters, |N|^2 / |D|^2 at w = hz / f0.
float peq_band_response(const peq_band_coeffs_t *c, float hz) {
    if (!c->active) return 0.0f;
    const float w = hz * c->inv_f0, w2 = w * w, a = c->a;
    float n_re, n_im, d_re, d_im;
    // The low shelf reaches the full gain as w nears 0 and 0 dB far above f0; the high shelf is
    // its mirror. Any other type is a peak, with the full gain at w = 1, where both real parts
    // vanish.
    switch (c->type) {
    case PEQ_TYPE_LSHELF:
        n_re = a * (a - w2), n_im = w * a * c->sqrt_a_q;
        d_re = 1.0f - a * w2, d_im = w * c->sqrt_a_q;
        break;
    case PEQ_TYPE_HSHELF:
        n_re = a * (1.0f - a * w2), n_im = w * a * c->sqrt_a_q;
        d_re = a - w2, d_im = w * c->sqrt_a_q;
        break;
    default:
        n_re = 1.0f - w2, n_im = w * c->a_q;
        d_re = 1.0f - w2, d_im = w * c->inv_a_q;
        break;
    }
    return db_of_power_ratio((n_re * n_re + n_im * n_im) / (d_re * d_re + d_im * d_im));
}

// The ON word is not consulted, so a bypassed block still yields its curve. Adding dB values
// multiplies the gains of filters in series.
void peq_response_sweep(const float *hz, float *db, int n) {
    const uint16_t b = peq_param_base();
    const uint16_t hpf_type = word(b, PEQ_OFS_HPF_TYPE), hpf_freq = word(b, PEQ_OFS_HPF_FREQ);
    const uint16_t lpf_type = word(b, PEQ_OFS_LPF_TYPE), lpf_freq = word(b, PEQ_OFS_LPF_FREQ);
    // Each band's coefficients once for all the frequencies.
    const int bands = std::min(peq_target_band_count(), int(PEQ_BANDS_MAX));
    peq_band_coeffs_t coeffs[PEQ_BANDS_MAX];
    for (int i = 0; i < bands; i++) peq_band_coeffs_get(i, &coeffs[i]);
    for (int k = 0; k < n; k++) {
        float sum = peq_cut_response(hpf_type, hpf_freq, 0, hz[k]) +
                    peq_cut_response(lpf_type, lpf_freq, 1, hz[k]);
        for (int i = 0; i < bands; i++)
            if (coeffs[i].active) sum += peq_band_response(&coeffs[i], hz[k]);
        db[k] = sum;
    }
}

float peq_response_at(float hz) {
    float db = 0.0f;
    peq_response_sweep(&hz, &db, 1);
    return db;
}

void peq_bus_response_sweep(int bus_code, const float *hz, float *db, int n) {
    uint16_t block = 0;
    if (bus_code_block(bus_code, &block))
        peq_block_response_sweep(block, hz, db, n);
    else
        std::fill(db, db + n, 0.0f);
}

void peq_block_response_sweep(uint16_t block_base, const float *hz, float *db, int n) {
    // The return index is cleared along with it; a block_base of 0 would select the strip of the
    // current channel.
    target_scope scope({block_base, -1, chan_proc_channel});
    peq_response_sweep(hz, db, n);
}

void peq_channel_response_sweep(int ch, const float *hz, float *db, int n) {
    // The bus base has to be cleared here, since a nonzero one takes precedence over the channel.
    target_scope scope({0, -1, ch});
    peq_response_sweep(hz, db, n);
}

void peq_fx_response_sweep(int fx, const float *hz, float *db, int n) {
    // Must come before the scope: a negative index there would select the channel instead of a
    // return.
    if (!peq_fx_index_valid(fx)) {
        std::fill(db, db + n, 0.0f);
        return;
    }
    target_scope scope({0, fx, chan_proc_channel});
    peq_response_sweep(hz, db, n);
}

// Decodes the whole block for one frequency, as do the three below; for a series of frequencies
// the sweep does that once.
float peq_bus_response_at(int bus_code, float hz) {
    return response_at(peq_bus_response_sweep, bus_code, hz);
}

float peq_block_response_at(uint16_t block_base, float hz) {
    return response_at(peq_block_response_sweep, block_base, hz);
}

float peq_channel_response_at(int ch, float hz) {
    return response_at(peq_channel_response_sweep, ch, hz);
}

float peq_fx_response_at(int fx, float hz) {
    return response_at(peq_fx_response_sweep, fx, hz);
}

void peq_bus_params_subscribe(int bus_code, param_cb_t cb, void *user) {
    uint16_t block = 0;
    if (bus_code_block(bus_code, &block)) peq_block_params_subscribe(block, cb, user);
}

void peq_block_params_subscribe(uint16_t block_base, param_cb_t cb, void *user) {
    // A block_base of 0 means the strip or return currently selected, even while a bus is the
    // target; that is why the base comes from strip_base_of and the band count from a target
    // without its bus.
    const target_t t = block_base ? target_t{block_base, -1, 0} : target_current();
    const uint16_t b = block_base ? base_of(t) : strip_base_of(t);
    const int bands = block_base ? PEQ_BUS_BANDS : bands_of({0, t.fx, t.ch});
    subscribe_range(uint16_t(b + PEQ_OFS_HPF_TYPE), uint16_t(b + PEQ_BAND_WORDS * bands - 1), cb,
                    user);
}

void peq_channel_params_subscribe(int ch, param_cb_t cb, void *user) {
    const target_t t = {0, -1, ch};
    const uint16_t b = base_of(t);
    // The range runs to the last word of the last band, hence the -1; the band count decides how
    // far that is.
    subscribe_range(uint16_t(b + PEQ_OFS_HPF_TYPE), uint16_t(b + PEQ_BAND_WORDS * bands_of(t) - 1),
                    cb, user);
}

void peq_fx_params_subscribe(int fx, param_cb_t cb, void *user) {
    if (!peq_fx_index_valid(fx)) return;
    const target_t t = {0, fx, 0};
    const uint16_t b = base_of(t);
    // Starts at the ON word, so the callback also hears the return's EQ being switched.
    subscribe_range(uint16_t(b + PEQ_OFS_ON), uint16_t(b + PEQ_BAND_WORDS * bands_of(t) - 1), cb,
                    user);
}

const peq_graph_geom_t &peq_geom(void) {
    // Returns and channels share one geometry. peq_bus_geom starts out zeroed and must be filled
    // before a bus base is set, or the axis scale would be 0.
    return peq_bus_base ? peq_bus_geom : peq_channel_geom;
}

float peq_geom_freq_x(const peq_graph_geom_t &g, float hz) {
    return g.axis_scale * std::log10(hz) + g.axis_offset;
}

float peq_geom_x_freq(const peq_graph_geom_t &g, float x) {
    // The exact inverse of the function above.
    return std::pow(10.0f, (x - g.axis_offset) / g.axis_scale);
}

float chan_peq_x_to_freq(float x) {
    return peq_geom_x_freq(peq_geom(), x);
}

float chan_peq_thumb_x_to_freq(float x) {
    // A fixed axis, independent of the target: 20 Hz at x 15 and 53.7 units per decade, so 200 Hz
    // is at 68.7 and 20 kHz at 176.1.
    return 20.0f * std::pow(10.0f, (x - 15.0f) / 53.7f);
}

// log2 from the float's exponent and an odd series in (m - 1) / (m + 1) of its mantissa.
float chan_log10_fast(float x) {
    // Zero, negative and NaN input give a finite floor, so a power ratio of 0 becomes -380 dB and
    // not minus infinity.
    if (!(x > 0.0f)) return -38.0f;
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const int e = int((bits >> 23) & 0xFF) - 127;
    // Replacing the exponent bits with those of 1.0 leaves a mantissa from 1 up to 2, which keeps
    // a below 1/3, where the short series converges fast.
    const float mant = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    const float a = (mant - 1.0f) / (mant + 1.0f), b = a * a;
    const float log2 =
        float(e) +
        a * (2.88539f + b * (0.9617967f + b * (0.57707804f + b * (0.41219857f + b * 0.3205989f))));
    // 0.30103 is log10(2). For x = 8 the exponent is 3 and the series 0, which gives 0.90309.
    return log2 * 0.30103f;
}
