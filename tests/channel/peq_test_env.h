// Tests of the EQ: EQ blocks written into the parameter store for one test and put back after
// it, the model's ids, and the response of a block worked out independently of the model.
#pragma once

#include "channel/chan_state.h"
#include "channel/peq_model.h"
#include "proto/param_store.h"

#include <complex>
#include <cstdint>
#include <vector>

// Band 1's type word of input channel 0, effects return 0 and aux bus 0, and the blocks of
// aux bus 0 and main L.
constexpr uint16_t kCh0Eq = 106, kFx0Eq = 2919, kAux0Eq = 1697;
constexpr uint16_t kAux0Block = 1676, kMainLBlock = 2548;
constexpr uint16_t kChStride = 62;

// The words of one EQ: the cut filters and up to seven bands.
struct eq_band_t {
    uint16_t type, freq, gain, q;
};
struct eq_block_t {
    uint16_t on = 1;
    uint16_t hpf_type = 20, hpf_freq = 0x80C4, lpf_type = 21, lpf_freq = 20600;
    std::vector<eq_band_t> bands;
};

// A block of bands with the cut filters off, and one of cut filters alone.
inline eq_block_t eq_bands(std::vector<eq_band_t> bands, uint16_t on = 1) {
    eq_block_t e;
    e.on = on;
    e.bands = std::move(bands);
    return e;
}
inline eq_block_t eq_cuts(uint16_t hpf_type, uint16_t hpf_freq, uint16_t lpf_type,
                          uint16_t lpf_freq, std::vector<eq_band_t> bands = {}) {
    eq_block_t e = eq_bands(std::move(bands));
    e.hpf_type = hpf_type;
    e.hpf_freq = hpf_freq;
    e.lpf_type = lpf_type;
    e.lpf_freq = lpf_freq;
    return e;
}

// Keeps the words a test writes and puts them back at the end.
class eq_words_scope {
public:
    ~eq_words_scope() {
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            param_set_local(it->first, it->second);
    }
    void set(uint16_t id, uint16_t value) {
        kept.push_back({id, param_get(id)});
        param_set_local(id, value);
    }
    // Writes block at base b, and a flat band (gain 0 dB) over every band slot it leaves out.
    void block(uint16_t b, const eq_block_t &e, int band_slots = 7) {
        set(uint16_t(b - 6), e.on);
        set(uint16_t(b - 4), e.hpf_type);
        set(uint16_t(b - 3), e.hpf_freq);
        set(uint16_t(b - 2), e.lpf_type);
        set(uint16_t(b - 1), e.lpf_freq);
        for (int i = 0; i < band_slots; i++) {
            const eq_band_t band =
                i < (int)e.bands.size() ? e.bands[i] : eq_band_t{7, 1000, 500, 100};
            set(uint16_t(b + 4 * i), band.type);
            set(uint16_t(b + 4 * i + 1), band.freq);
            set(uint16_t(b + 4 * i + 2), band.gain);
            set(uint16_t(b + 4 * i + 3), band.q);
        }
    }

private:
    std::vector<std::pair<uint16_t, uint16_t>> kept;
};

// Selects a target for one test and puts the previous one back.
struct eq_target_scope {
    uint16_t bus = peq_bus_base;
    int32_t fx = peq_fx_index;
    int ch = chan_proc_channel;
    eq_target_scope(uint16_t bus_base, int32_t fx_index, int channel) {
        peq_bus_base = bus_base;
        peq_fx_index = fx_index;
        chan_proc_channel = channel;
    }
    ~eq_target_scope() {
        peq_bus_base = bus;
        peq_fx_index = fx;
        chan_proc_channel = ch;
    }
};

// The reference: each section as a transfer function evaluated at s = j * hz / f0 in double
// precision.
namespace eq_ref {

using cplx = std::complex<double>;

inline double hz_of(uint16_t w) {
    return (w & 0x8000) ? (w & 0x7FFF) / 10.0 : double(w);
}

inline double db_of(cplx h) {
    return 20.0 * std::log10(std::abs(h));
}

inline double band_db(const eq_band_t &b, double hz) {
    const double f0 = hz_of(b.freq);
    const double q = (b.q & 0x8000) ? (b.q & 0x7FFF) / 1000.0 : b.q / 100.0;
    if (b.gain == 500 || f0 <= 0 || q <= 0) return 0.0;
    const double a = std::pow(10.0, (int(b.gain) - 500) / 10.0 / 40.0), ra = std::sqrt(a);
    const cplx s(0.0, hz / f0);
    switch (b.type) {
    case 6: return db_of(a * (s * s + ra / q * s + a) / (a * s * s + ra / q * s + 1.0));
    case 5: return db_of(a * (a * s * s + ra / q * s + 1.0) / (s * s + ra / q * s + a));
    default: return db_of((s * s + a / q * s + 1.0) / (s * s + s / (a * q) + 1.0));
    }
}

// A normalised cut filter at s (s = j x, x = hz / f0 for the low-pass and f0 / hz for the
// high-pass, which is the low-pass prototype mirrored): type code decoded by the console's rule.
inline double cut_db(uint16_t type, uint16_t freq, bool lowpass, double hz) {
    const double f0 = hz_of(freq);
    if (lowpass ? (!(freq & 0x8000) && freq > 19999) : ((freq & 0x8000) ? f0 < 19.65 : freq < 20))
        return 0.0;
    const double x = lowpass ? hz / f0 : f0 / hz;
    const int steep = type >= 20;
    int kind = steep ? (type == 24 || type == 25   ? 2
                        : type == 22 || type == 23 ? 1
                                                   : 0)
                     : (int(type) - 8) / 2;
    if (kind != 1 && kind != 2) kind = 0;
    const cplx s(0.0, x);
    const cplx bw2 = 1.0 / (s * s + std::sqrt(2.0) * s + 1.0);
    const cplx bw4 = 1.0 / ((s * s + 0.76536686 * s + 1.0) * (s * s + 1.84775907 * s + 1.0));
    switch (kind) {
    case 2: return steep ? 2.0 * db_of(bw2) : 2.0 * db_of(1.0 / (s + 1.0));
    case 1: {
        if (!steep) {
            const cplx p = s * 1.66;
            return db_of(3.0 / (p * p + 3.0 * p + 3.0));
        }
        const cplx p = s * 3.55;
        return db_of(105.0 / (p * p * p * p + 10.0 * p * p * p + 45.0 * p * p + 105.0 * p + 105.0));
    }
    default: return db_of(steep ? bw4 : bw2);
    }
}

inline double block_db(const eq_block_t &e, int bands, double hz) {
    double db =
        cut_db(e.hpf_type, e.hpf_freq, false, hz) + cut_db(e.lpf_type, e.lpf_freq, true, hz);
    for (int i = 0; i < bands && i < (int)e.bands.size(); i++) db += band_db(e.bands[i], hz);
    return db;
}

} // namespace eq_ref
