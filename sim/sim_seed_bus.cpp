// The output buses' processing words the simulated consoles start with.
#include "sim/sim_seed_bus.h"

#include "sim/sim_params.h"

namespace {

constexpr uint16_t TENTHS = 0x8000, BELL = 7, Q_ONE = 100, GAIN_ZERO = 500;
constexpr uint16_t GEQ_FREQS[SIM_GEQ_BANDS] = {
    TENTHS | 250, TENTHS | 400, TENTHS | 630, 100,  163,  250,   400,  630,
    1000,         1600,         2500,         4000, 6300, 10000, 12000};

// A band's four words: type, frequency, gain (-6 .. +6 dB in 1 dB steps), Q.
uint16_t geq_word(uint16_t b, int band, int word) {
    switch (word) {
    case 0: return BELL;
    case 1: return GEQ_FREQS[band];
    case 2: return static_cast<uint16_t>(GAIN_ZERO + 10 * ((3 * b + 5 * band) % 13 - 6));
    default: return Q_ONE;
    }
}

} // namespace

bool sim_seed_bus_word(uint16_t b, uint16_t offset, uint16_t &value) {
    const bool aux = b < SIM_AUX_COUNT;
    if (offset >= SIM_BUS_GEQ && offset < SIM_BUS_GEQ + 4 * SIM_GEQ_BANDS) {
        const int rel = offset - SIM_BUS_GEQ;
        value = geq_word(b, rel / 4, rel % 4);
        return true;
    }
    switch (offset) {
    case SIM_BUS_PHASE: value = b % 4 == 1; return true;
    case SIM_BUS_FLAGS: value = aux && b % 3 == 2 ? SIM_BUS_FLAGS_GROUP : 0; return true;
    case SIM_BUS_DELAY: value = static_cast<uint16_t>(5 + 20 * b); return true;
    case SIM_BUS_COMP_ON: value = b % 2; return true;
    case SIM_BUS_GEQ_ON: value = b % 2 == 0; return true;
    default: return false;
    }
}
