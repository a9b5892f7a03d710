// The console's capability byte and its gain-reduction readings of the strip a client selects.
#include "sim/sim_command.h"
#include "sim/sim_dynamics.h"
#include "sim/sim_meter.h"
#include "sim_fixture.h"

#include <set>

namespace {

class SimDynamics : public SimFixture {
protected:
    uint16_t word(uint16_t id) const { return sim_param_get(sim.consoles[desk].params, id); }
    // The console is told to meter target: command 3 of the pseudo id.
    void select(uint16_t target, uint64_t now) {
        send_frame(desk, 0x03, {0x7F, 0x00, uint8_t(target >> 8), uint8_t(target & 0xFF)}, now);
    }
    // Meter frame t at the default 50 ms period.
    static uint64_t at(uint64_t frame) { return frame * SIM_METER_PERIOD_DEFAULT_MS; }
};

TEST_F(SimDynamics, TheMeterPatternLeavesTheDynamicsWordsAlone) {
    sim_dynamics_caps_set(sim.consoles[desk], 0x64, 0);
    sim_meter_advance(sim, at(7));
    for (uint16_t id = SIM_METER_FIRST; id < SIM_GR_WORD; id++)
        EXPECT_EQ(word(id), sim_meter_word(id, 7)) << id;
    EXPECT_EQ(word(SIM_GR_WORD), SIM_GR_NONE);
    EXPECT_EQ(word(SIM_GR_TAG_WORD), 0x6400);
    // A fresh console: no capability, no reading.
    EXPECT_EQ(sim_seed_value(SIM_GR_WORD), SIM_GR_NONE);
    EXPECT_EQ(sim_seed_value(SIM_GR_TAG_WORD), 0);
}

TEST_F(SimDynamics, TheSelectedStripsReadingsFollowTheFrames) {
    struct Case {
        const char *name;
        uint8_t caps;
        uint16_t target;
        int tag; // -1: no reading
    };
    const Case cases[] = {
        {"channel 1's compressor", 0x40, 98, 0},
        {"channel 16", 0x7F, 64 + 62 * 15 + 34, 15},
        {"DIGI R", 0x40, 64 + 62 * 25 + 34, 25},
        {"aux 1", 0x40, 1679, 26},
        {"main R", 0x40, 1676 + 109 * 9 + 3, 35},
        {"not a flags word", 0x40, 97, -1},
        {"stopped", 0x40, 0, -1},
        {"a console without the stream", 0x24, 98, -1},
    };
    for (const Case &c : cases) {
        // Each case on frames of its own, after the previous case's.
        const uint64_t first = sim.meter_frame + 1;
        sim_dynamics_caps_set(sim.consoles[desk], c.caps, 0);
        select(c.target, at(first));
        EXPECT_EQ(word(SIM_GR_TAG_WORD), c.caps << 8 | (c.tag + 1)) << c.name;
        std::set<uint16_t> readings;
        for (uint64_t t = first; t < first + 48; t++) {
            sim_meter_advance(sim, at(t));
            const uint16_t w = word(SIM_GR_WORD);
            if (c.tag < 0) {
                EXPECT_EQ(w, SIM_GR_NONE) << c.name;
                continue;
            }
            EXPECT_EQ(w, sim_gr_reading(c.tag, t)) << c.name << " frame " << t;
            EXPECT_LT(w & 0xFF, 48) << c.name;
            EXPECT_LT(w >> 8, 48) << c.name;
            readings.insert(w);
        }
        if (c.tag >= 0) {
            EXPECT_EQ(readings.size(), 48u) << c.name;
        }
    }
    // The select has no storage: reading it back gives 0, and no other word changed.
    EXPECT_EQ(word(SIM_GR_TARGET_ID), 0);
}

TEST_F(SimDynamics, ReadingsAreDeterministicAndDifferPerStrip) {
    EXPECT_EQ(sim_gr_reading(0, 0), 0x1800);
    EXPECT_EQ(sim_gr_reading(0, 1), 0x1901);
    EXPECT_EQ(sim_gr_reading(0, 47), 0x172F);
    EXPECT_EQ(sim_gr_reading(0, 48), 0x1800);
    EXPECT_EQ(sim_gr_reading(1, 0), 0x1B03);
}

TEST_F(SimDynamics, TheCapabilityByteIsSetPerConsoleFromStandardInput) {
    std::string out;
    sim_command_run(sim, "use 127.0.0.6", 0, out);
    sim_command_run(sim, "caps 0x40", 0, out);
    sim_command_run(sim, "caps 256", 0, out);
    EXPECT_EQ(out, "error usage: caps <0..255>\n");
    EXPECT_EQ(sim.consoles[other].dynamics.caps, 0x40);
    EXPECT_EQ(sim_param_get(sim.consoles[other].params, SIM_GR_TAG_WORD), 0x4000);
    EXPECT_EQ(sim.consoles[desk].dynamics.caps, 0);
    EXPECT_EQ(word(SIM_GR_TAG_WORD), 0);
}

} // namespace
