// The EQs the simulated consoles start with.
#include "sim/sim_seed_eq.h"

namespace {

constexpr uint16_t TENTHS = 0x8000;
constexpr uint16_t FREQS_5[5] = {TENTHS | 800, 250, 1000, 4000, 12000};
constexpr uint16_t FREQS_7[7] = {TENTHS | 630, 150, 400, 1000, 2500, 6300, 16000};
constexpr uint16_t BELL = 7, LOW_SHELF = 6, HIGH_SHELF = 5;

// Words 0..5: on, the second head word, high-pass type and frequency, low-pass type and
// frequency; then four words per band.
uint16_t head_word(uint16_t strip, uint16_t rel) {
    switch (rel) {
    case 2: return 20;
    case 3: return strip % 3 == 0 ? 80 : TENTHS | 196; // on at 80 Hz, or off
    case 4: return 21;
    case 5: return strip % 5 == 4 ? 12000 : 20600; // on at 12 kHz, or off
    default: return 1;
    }
}

uint16_t band_word(uint16_t strip, int band, int word, int bands) {
    switch (word) {
    case 0:
        if (band == 0 && strip % 2) return LOW_SHELF;
        if (band == bands - 1 && strip % 3 == 1) return HIGH_SHELF;
        return BELL;
    case 1: return bands == 7 ? FREQS_7[band] : FREQS_5[band];
    case 2: return static_cast<uint16_t>(500 + 10 * ((3 * strip + 7 * band) % 13 - 6));
    default: return 100;
    }
}

} // namespace

bool sim_seed_eq_word(uint16_t strip, uint16_t offset, uint16_t eq, int bands, uint16_t &value) {
    if (offset < eq || offset >= eq + 6 + 4 * bands) return false;
    const int rel = offset - eq;
    value = rel < 6 ? head_word(strip, static_cast<uint16_t>(rel))
                    : band_word(strip, (rel - 6) / 4, (rel - 6) % 4, bands);
    return true;
}
