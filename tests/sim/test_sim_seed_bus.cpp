// The output buses' processing words the simulated console starts with.
#include "sim/sim_params.h"
#include "sim/sim_seed_bus.h"

#include <gtest/gtest.h>

#include <set>

namespace {

uint16_t bus_value(uint16_t b, uint16_t offset) {
    return sim_seed_value(uint16_t(SIM_BUS_BASE + SIM_BUS_STRIDE * b + offset));
}

} // namespace

TEST(SimSeedBus, EveryBusGraphicEqIsBellsAtTheBandFrequenciesWithinSixDb) {
    const uint16_t freqs[SIM_GEQ_BANDS] = {0x80FA, 0x8190, 0x8276, 100,  163,  250,   400,  630,
                                           1000,   1600,   2500,   4000, 6300, 10000, 12000};
    std::set<uint16_t> gains;
    for (uint16_t b = 0; b < SIM_BUS_COUNT; b++) {
        for (int i = 0; i < SIM_GEQ_BANDS; i++) {
            const uint16_t band = uint16_t(SIM_BUS_GEQ + 4 * i);
            EXPECT_EQ(bus_value(b, band), 7) << b << " " << i;
            EXPECT_EQ(bus_value(b, band + 1), freqs[i]) << b << " " << i;
            const uint16_t gain = bus_value(b, band + 2);
            EXPECT_TRUE(gain >= 440 && gain <= 560) << b << " " << i;
            EXPECT_EQ(bus_value(b, band + 3), 100) << b << " " << i;
            gains.insert(gain);
        }
        EXPECT_LE(bus_value(b, SIM_BUS_DELAY), 400) << b;
    }
    EXPECT_GT(gains.size(), 8u) << "bands at various gains";
}

TEST(SimSeedBus, SwitchesAndModesDifferFromBusToBus) {
    int group = 0, inverted = 0, geq_on = 0;
    for (uint16_t b = 0; b < SIM_BUS_COUNT; b++) {
        const bool aux = b < SIM_AUX_COUNT;
        const uint16_t flags = bus_value(b, SIM_BUS_FLAGS);
        EXPECT_EQ(flags & ~SIM_BUS_FLAGS_GROUP, 0) << b;
        if (!aux) {
            EXPECT_EQ(flags, 0) << "a main side is never a group";
        }
        group += flags != 0;
        inverted += bus_value(b, SIM_BUS_PHASE) != 0;
        geq_on += bus_value(b, SIM_BUS_GEQ_ON) != 0;
    }
    EXPECT_GT(group, 0);
    EXPECT_GT(inverted, 0);
    EXPECT_TRUE(geq_on > 0 && geq_on < SIM_BUS_COUNT);
    EXPECT_NE(bus_value(0, SIM_BUS_DELAY), bus_value(1, SIM_BUS_DELAY));
}
