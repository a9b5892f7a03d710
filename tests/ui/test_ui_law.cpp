#include "ui/ui_law.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Levels of steps 0..60, worked out by hand from the breakpoints (interpolation rounded half up).
const uint16_t kStepLevels[61] = {
    0,    100,  200,  300,  400,  500,  600,  700,  717,  733,  750,  767,  783,  800,  814,  829,
    843,  857,  871,  886,  900,  917,  933,  950,  967,  983,  1000, 1017, 1033, 1050, 1067, 1083,
    1100, 1107, 1114, 1121, 1129, 1136, 1143, 1150, 1156, 1161, 1167, 1172, 1178, 1183, 1189, 1194,
    1200, 1207, 1214, 1221, 1229, 1236, 1243, 1250, 1260, 1270, 1280, 1290, 1300,
};

TEST(UiLevelLaw, EveryStepGivesItsLevel) {
    for (int s = 0; s <= 60; s++) EXPECT_EQ(ui_level_from_step(s), kStepLevels[s]) << "step " << s;
}

TEST(UiLevelLaw, StepsOutsideTheLawStayAtItsEnds) {
    EXPECT_EQ(ui_level_from_step(61), 1300);
    EXPECT_EQ(ui_level_from_step(1000), 1300);
    EXPECT_EQ(ui_level_from_step(-1), 0);
}

TEST(UiLevelLaw, PositionOfLevelsOnStepAndSendLaws) {
    struct Case {
        uint16_t level;
        int send;
        float pos;
    };
    const Case cases[] = {
        {0, 0, 0.0f},
        {1200, 0, 0.8f}, // step 48 of 60
        {1200, 1, 1.0f}, // the top of a send
        {1300, 0, 1.0f},
        {1300, 1, 1.0f},
        {1400, 0, 1.0f},
        {750, 0, 10.0f / 60},     // half way between steps 7 and 13
        {1150, 1, 39.0f / 48},    // a breakpoint on the send law
        {0x8000 | 1200, 1, 1.0f}, // a pre-fader send keeps its position
        {0x8000 | 750, 1, 10.0f / 48},
        {0xC000, 1, 0.0f},        // flags alone: off
        {0x8000 | 1200, 0, 1.0f}, // the step law reads the whole word
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(ui_level_to_pos(c.level, c.send), c.pos)
            << "level " << c.level << " send " << c.send;
}

TEST(UiLevelLaw, EveryStepLevelLiesWithinHalfAStepOfItsStep) {
    for (int s = 0; s <= 60; s++) {
        float pos = ui_level_to_pos(kStepLevels[s], 0);
        EXPECT_NEAR(pos * 60, s, 0.5f) << "step " << s;
    }
}

TEST(UiLevelLaw, StepNext) {
    struct Case {
        int level, direction, max_step, expected;
    };
    const Case cases[] = {
        {1200, +1, 60, 1207}, // step 49
        {1200, -1, 60, 1194}, // step 47
        {1300, +1, 60, -1},   {0, -1, 60, -1},    {0, +1, 60, 100},   {1300, -1, 60, 1290},
        {1203, +1, 60, 1207},                     // between two law levels
        {1203, -1, 60, 1200}, {1200, +1, 48, -1}, // the send law ends at 0 dB
        {1195, +1, 48, 1200}, {1200, 0, 60, -1},  {1200, +5, -1, -1}, {5, -1, 0, 0}, // step 0 alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_level_step_next(c.level, c.direction, c.max_step), c.expected)
            << c.level << " " << c.direction << " " << c.max_step;
}

TEST(UiDbLaw, LevelToPosition) {
    struct Case {
        uint16_t level;
        float pos;
    };
    const Case cases[] = {
        {0, 0.0f},      {1, 0.00017f},                 // just above off
        {700, 0.119f},                                 // -50 dB
        {1067, 0.5f},                                  // -13.3 dB
        {1150, 0.651f},                                // -5 dB
        {1200, 0.8f},                                  // 0 dB
        {1250, 0.916f},                                // +5 dB
        {1300, 1.0f},   {1301, 1.0f},  {0xFFFF, 1.0f}, // flag bits push the level past the top
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ui_db_law_to_pos(c.level), c.pos, 1e-5f) << "level " << c.level;
}

TEST(UiDbLaw, PositionToLevel) {
    struct Case {
        float pos;
        uint16_t level;
    };
    const Case cases[] = {
        {-1.0f, 0},     {0.0f, 0},     {0.0005f, 0}, // below the first per mille: off
        {0.001f, 5},    {0.005f, 29}, // just below 5/1000, yet 5 per mille in single precision
        {0.0999f, 582}, {0.119f, 700}, {0.5f, 1067}, {0.8f, 1200},
        {0.9f, 1243},   {1.0f, 1300},  {1.5f, 1300},
    };
    for (const Case &c : cases) EXPECT_EQ(ui_db_law_from_pos(c.pos), c.level) << "pos " << c.pos;
}

TEST(UiDbLaw, BreakpointsAreFixedPoints) {
    for (const ui_db_law_point_t &p : ui_db_law_points) {
        if (p.per_mille == 0) continue;
        uint16_t level = (uint16_t)(p.db10 + UI_LEVEL_UNITY);
        EXPECT_EQ(ui_db_law_from_pos(p.per_mille / 1000.0f), level);
        EXPECT_FLOAT_EQ(ui_db_law_to_pos(level), p.per_mille / 1000.0f);
    }
}

// The model's longest delay is 400.
TEST(UiDelayLaw, Ends) {
    EXPECT_EQ(ui_pos_to_delay(1.0f), 400);
    EXPECT_EQ(ui_pos_to_delay(0.0f), 0);
    EXPECT_EQ(ui_pos_to_delay(-0.1f), 0);
    EXPECT_EQ(ui_pos_to_delay(2.0f), 400);
    EXPECT_FLOAT_EQ(ui_delay_to_pos(200), 0.5f);
    EXPECT_FLOAT_EQ(ui_delay_to_pos(0), 0.0f);
    EXPECT_FLOAT_EQ(ui_delay_to_pos(400), 1.0f);
    EXPECT_FLOAT_EQ(ui_delay_to_pos(500), 1.0f);
}

TEST(UiDelayLaw, EveryValueSurvivesTheRoundTrip) {
    for (int v = 0; v <= 400; v++) EXPECT_EQ(ui_pos_to_delay(ui_delay_to_pos((uint16_t)v)), v);
}

TEST(UiNiceValues, SeriesOfTheDynamicsKnobs) {
    struct Case {
        const char *knob;
        uint16_t max;
        uint32_t kind;
        int count;
        uint16_t first, second, last;
    };
    const Case cases[] = {
        {"release", 50000, DYN_KIND_RELEASE, 31, 50, 60, 50000},
        {"attack", 10000, DYN_KIND_TENTH_MS, 38, 1, 2, 10000},
        {"hold", 2000, DYN_KIND_MS, 32, 0, 1, 2000},
        {"gate attack", 200, DYN_KIND_MS_HALF, 22, 0, 1, 200},
        {"decay", 5000, DYN_KIND_TIME, 31, 5, 6, 5000},
    };
    for (const Case &c : cases) {
        std::array<uint16_t, UI_NICE_VALUES_MAX> out{};
        int n = ui_nice_values_fill(c.max, c.kind, out);
        ASSERT_EQ(n, c.count) << c.knob;
        EXPECT_EQ(out[0], c.first) << c.knob;
        EXPECT_EQ(out[1], c.second) << c.knob;
        EXPECT_EQ(out[n - 1], c.last) << c.knob;
        for (int i = 1; i < n; i++) EXPECT_LT(out[i - 1], out[i]) << c.knob << " " << i;
    }
}

TEST(UiNiceValues, GateAttackSeries) {
    std::array<uint16_t, UI_NICE_VALUES_MAX> out{};
    int n = ui_nice_values_fill(200, DYN_KIND_MS_HALF, out);
    std::vector<uint16_t> got(out.begin(), out.begin() + n);
    std::vector<uint16_t> want = {0,  1,  2,  3,  4,  5,  6,  8,   10,  12,  15,
                                  20, 25, 30, 40, 50, 60, 80, 100, 120, 150, 200};
    EXPECT_EQ(got, want);
}

TEST(UiNiceValues, RangeBelowTheKindsMinimum) {
    std::array<uint16_t, UI_NICE_VALUES_MAX> out{};
    EXPECT_EQ(ui_nice_values_fill(40, DYN_KIND_RELEASE, out), 0);
    EXPECT_EQ(ui_nice_values_fill(0, DYN_KIND_MS, out), 1);
    EXPECT_EQ(out[0], 0);
}

// Knob descriptors of the dynamics editor: min, max, kind, fixed.
const ui_dyn_law_t kThreshold = {0, 800, DYN_KIND_THRESHOLD, 0, 0, 0};
const ui_dyn_law_t kRatio = {0, 39, DYN_KIND_RATIO, 0, 0, 0};
const ui_dyn_law_t kAttack = {0, 10000, DYN_KIND_TENTH_MS, 0, 0, 0};
const ui_dyn_law_t kRelease = {500, 50000, DYN_KIND_RELEASE, 0, 0, 0};
const ui_dyn_law_t kGain = {1200, 1400, DYN_KIND_GAIN, 0, 0, 0};
const ui_dyn_law_t kCeiling = {0, 31, DYN_KIND_CEILING, 0, 0, 0};
const ui_dyn_law_t kGateThreshold = {0, 80, DYN_KIND_ATTEN, 0, 0, 0};
const ui_dyn_law_t kGateAttack = {3, 200, DYN_KIND_MS_HALF, 0, 0, 0};
const ui_dyn_law_t kGateDecay = {1, 10, DYN_KIND_MULT, 1, 0, 0};
const ui_dyn_law_t kGateDecayExt = {5, 5000, DYN_KIND_TIME, 0, 0, 0};
const ui_dyn_law_t kGateHold = {0, 2000, DYN_KIND_MS, 0, 0, 0};
const ui_dyn_law_t kAttenInf = {0, 81, DYN_KIND_ATTEN_INF, 0, 0, 0};

ui_dyn_law_t on_bus(ui_dyn_law_t law) {
    law.bus = 1;
    return law;
}

ui_dyn_law_t with_caps(ui_dyn_law_t law) {
    law.caps = 0x7F;
    return law;
}

TEST(UiDynLaw, KnobValues) {
    struct Case {
        const char *knob;
        ui_dyn_law_t law;
        float pos;
        uint16_t current;
        uint16_t value;
    };
    const Case cases[] = {
        {"threshold top", kThreshold, 1.0f, 0, 0},
        {"threshold just below the top", kThreshold, 797.0f / 800, 0, 0x8000 | 5},
        {"threshold snap", kThreshold, 798.0f / 800, 0, 0},
        {"threshold 0.99", kThreshold, 0.99f, 0, 0x8000 | 10},
        {"threshold bottom", kThreshold, 0.0f, 0, 0x8000 | 800},
        {"threshold middle", kThreshold, 0.5f, 0, 0x8000 | 400},
        {"threshold below the travel", kThreshold, -0.5f, 0, 0x8000 | 800},
        {"threshold above the travel", kThreshold, 1.5f, 0, 0},
        {"ratio bottom", kRatio, 0.0f, 0, 100},
        {"ratio middle", kRatio, 0.5f, 0, 300},
        {"ratio 0.99", kRatio, 0.99f, 0, 4000},
        {"ratio top", kRatio, 1.0f, 0, 4000},
        {"bus ratio middle", on_bus(kRatio), 0.5f, 0, 270},
        {"bus ratio 0.99", on_bus(kRatio), 0.99f, 0, 2000},
        {"bus ratio top", on_bus(kRatio), 1.0f, 0, 4000},
        {"attack bottom", kAttack, 0.0f, 0, 3},
        {"attack middle", kAttack, 0.5f, 0, 5002},
        {"attack top", kAttack, 1.0f, 0, 10000},
        {"bus attack bottom", on_bus(kAttack), 0.0f, 0, 3},
        {"bus attack near the bottom", on_bus(kAttack), 0.0001f, 0, 74},
        {"bus attack middle", on_bus(kAttack), 0.5f, 0, 5072},
        {"bus attack near the top", on_bus(kAttack), 0.999f, 0, 10000},
        {"release bottom", kRelease, 0.0f, 0, 500},
        {"release middle", kRelease, 0.5f, 0, 25250},
        {"release top", kRelease, 1.0f, 0, 50000},
        {"bus release middle", on_bus(kRelease), 0.5f, 0, 25103},
        {"bus release near the bottom", on_bus(kRelease), 0.00001f, 0, 500},
        {"gain middle", kGain, 0.5f, 0, 1300},
        {"gain bottom", kGain, 0.0f, 0, 1200},
        {"bus gain middle", on_bus(kGain), 0.5f, 0, 1300},
        {"ceiling bottom", kCeiling, 0.0f, 0xFFFF, 0x3FFF},
        {"ceiling middle", kCeiling, 0.5f, 0xFFFF, 0x2FFF},
        {"ceiling top", kCeiling, 1.0f, 0xFFFF, 0x20FF},
        {"ceiling on clear flags", kCeiling, 0.0f, 0, 0x1F00},
        {"gate threshold bottom", kGateThreshold, 0.0f, 0, 80},
        {"gate threshold middle", kGateThreshold, 0.5f, 0, 40},
        {"gate threshold top", kGateThreshold, 1.0f, 0, 0},
        {"atten-inf bottom", kAttenInf, 0.0f, 0, 81},
        {"atten-inf middle", kAttenInf, 0.5f, 0, 40},
        {"atten-inf top", kAttenInf, 1.0f, 0, 0},
        {"gate attack middle", kGateAttack, 0.5f, 0, 102},
        {"gate hold middle", kGateHold, 0.5f, 0, 1000},
        {"fixed decay", kGateDecay, 0.9f, 7, 7},
        {"fixed decay on caps", with_caps(kGateDecay), 0.1f, 4, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_dyn_law_pos_to_value(c.law, c.pos, c.current), c.value) << c.knob;
}

TEST(UiDynLaw, ExtendedConsoleStepsTimesThroughNiceValues) {
    struct Case {
        const char *knob;
        ui_dyn_law_t law;
        float pos;
        uint16_t value;
    };
    const Case cases[] = {
        {"gate attack bottom", with_caps(kGateAttack), 0.0f, 0},
        {"gate attack middle", with_caps(kGateAttack), 0.5f, 20},
        {"gate attack top", with_caps(kGateAttack), 1.0f, 200},
        {"decay bottom", with_caps(kGateDecayExt), 0.0f, 5},
        {"decay middle", with_caps(kGateDecayExt), 0.5f, 150},
        {"decay top", with_caps(kGateDecayExt), 1.0f, 5000},
        {"release bottom", with_caps(kRelease), 0.0f, 50},
        {"release top", with_caps(on_bus(kRelease)), 1.0f, 50000},
        {"attack bottom", with_caps(kAttack), 0.0f, 1},
        {"attack top", with_caps(on_bus(kAttack)), 1.0f, 10000},
        {"hold bottom", with_caps(kGateHold), 0.0f, 0},
        {"gain is not a time", with_caps(kGain), 0.5f, 1300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_dyn_law_pos_to_value(c.law, c.pos, 0), c.value) << c.knob;
}

TEST(UiDynLaw, NoNiceValueInRangeKeepsTheCurrentValue) {
    const ui_dyn_law_t short_release = with_caps({0, 40, DYN_KIND_RELEASE, 0, 0, 0});
    EXPECT_EQ(ui_dyn_law_pos_to_value(short_release, 0.0f, 33), 33);
    EXPECT_EQ(ui_dyn_law_pos_to_value(short_release, 1.0f, 33), 33);
}

TEST(UiEqLaw, PositionToValueForEveryKind) {
    struct Case {
        int kind;
        int shelf;
        float pos;
        uint16_t value;
    };
    const Case cases[] = {
        {PEQ_BOX_FREQ, 0, 0.0f, 0x8000 | 197}, // 19.7 Hz; double precision would give 196
        {PEQ_BOX_FREQ, 0, 0.5f, 627},
        {PEQ_BOX_FREQ, 0, 0.999f, 20000},
        {PEQ_BOX_FREQ, 0, 1.0f, 20000},
        {PEQ_BOX_HPF_FREQ, 0, 0.0f, 0x80C4}, // off
        {PEQ_BOX_HPF_FREQ, 0, -1.0f, 0x80C4},
        {PEQ_BOX_HPF_FREQ, 0, 0.0001f, 0x8000 | 200},
        {PEQ_BOX_HPF_FREQ, 0, 0.5f, 632},
        {PEQ_BOX_HPF_FREQ, 0, 1.0f, 20000},
        {PEQ_BOX_HPF_FREQ, 0, 2.0f, 20000},
        {PEQ_BOX_LPF_FREQ, 0, 0.0f, 0x8000 | 200},
        {PEQ_BOX_LPF_FREQ, 0, -1.0f, 0x8000 | 200},
        {PEQ_BOX_LPF_FREQ, 0, 0.5f, 632},
        {PEQ_BOX_LPF_FREQ, 0, 0.9999f, 19986},
        {PEQ_BOX_LPF_FREQ, 0, 1.0f, 20001}, // off
        {PEQ_BOX_GAIN, 0, 0.0f, 380},
        {PEQ_BOX_GAIN, 0, 0.5f, 500},
        {PEQ_BOX_GAIN, 0, 0.503f, 501},
        {PEQ_BOX_GAIN, 0, 1.0f, 620},
        {PEQ_BOX_Q, 0, 0.0f, 60},
        {PEQ_BOX_Q, 0, 0.5f, 411},
        {PEQ_BOX_Q, 0, 1.0f, 2808},
        {PEQ_BOX_Q, 0, -0.5f, 60},
        {PEQ_BOX_Q, 0, 1.5f, 2808},
        {PEQ_BOX_Q, 1, 0.0f, 60},
        {PEQ_BOX_Q, 1, -0.1f, 60},
        {PEQ_BOX_Q, 1, 0.5f, 114},
        {PEQ_BOX_Q, 1, 0.97f, 193},
        {PEQ_BOX_Q, 1, 0.98f, 200},
        {PEQ_BOX_Q, 1, 1.0f, 200},
        {PEQ_BOX_GAIN, 1, 0.5f, 500}, // the shelf case belongs to Q only
        {PEQ_BOX_FREQ, 1, 0.5f, 627},
        {9, 0, 1.0f, 2808}, // an unknown kind takes the Q law
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_scale_law_pos_to_value(c.kind, c.pos, c.shelf), c.value)
            << "kind " << c.kind << " shelf " << c.shelf << " pos " << c.pos;
}

TEST(UiEqLaw, FrequenciesBelow100HzAreWrittenInTenths) {
    // The high-pass positions of 99.9 Hz and of 100 Hz.
    EXPECT_EQ(ui_scale_law_pos_to_value(PEQ_BOX_HPF_FREQ, 0.232845f, 0), 0x8000 | 999);
    EXPECT_EQ(ui_scale_law_pos_to_value(PEQ_BOX_HPF_FREQ, 0.23299f, 0), 100);
}

TEST(UiEqLaw, FrequencyWordsOfHertz) {
    const struct {
        float hz;
        uint16_t word;
    } cases[] = {{99.9f, 0x8000 | 999}, {99.94f, 0x8000 | 999}, {99.96f, 100},   {100.0f, 100},
                 {19.6f, 0x80C4},       {20.0f, 0x80C8},        {1000.4f, 1000}, {20000.0f, 20000}};
    for (const auto &c : cases) EXPECT_EQ(ui_freq_hz_word(c.hz), c.word) << c.hz;
}

TEST(UiEqLaw, ValueToPositionForEveryKind) {
    struct Case {
        int kind;
        int shelf;
        uint16_t value;
        float pos;
    };
    const Case cases[] = {
        {PEQ_BOX_FREQ, 0, 20000, 1.0f},
        {PEQ_BOX_FREQ, 0, 30000, 1.0f},
        {PEQ_BOX_FREQ, 0, 0x8000 | 197, 0.000367f},
        {PEQ_BOX_FREQ, 0, 0x8000 | 196, 0.0f},
        {PEQ_BOX_FREQ, 0, 19, 0.0f},
        {PEQ_BOX_FREQ, 0, 627, 0.500024f},
        {PEQ_BOX_FREQ, 0, 0x8000 | 999, 0.234801f},
        {PEQ_BOX_HPF_FREQ, 0, 0x80C4, 0.0f},
        {PEQ_BOX_HPF_FREQ, 0, 19, 0.0f},
        {PEQ_BOX_HPF_FREQ, 0, 20, 0.0f},
        {PEQ_BOX_HPF_FREQ, 0, 0x8000 | 200, 0.0f},
        {PEQ_BOX_HPF_FREQ, 0, 632, 0.499896f},
        {PEQ_BOX_HPF_FREQ, 0, 20000, 1.0f},
        {PEQ_BOX_HPF_FREQ, 0, 25000, 1.0f},
        {PEQ_BOX_LPF_FREQ, 0, 20001, 1.0f},
        {PEQ_BOX_LPF_FREQ, 0, 20000, 1.0f},
        {PEQ_BOX_LPF_FREQ, 0, 19999, 0.999993f},
        {PEQ_BOX_LPF_FREQ, 0, 0x8000 | 200, 0.0f},
        {PEQ_BOX_GAIN, 0, 380, 0.0f},
        {PEQ_BOX_GAIN, 0, 500, 0.5f},
        {PEQ_BOX_GAIN, 0, 620, 1.0f},
        {PEQ_BOX_GAIN, 0, 0, 0.0f},
        {PEQ_BOX_GAIN, 0, 700, 1.0f},
        {PEQ_BOX_Q, 0, 60, 0.0f},
        {PEQ_BOX_Q, 0, 100, 9.0f / 66},
        {PEQ_BOX_Q, 0, 101, 10.0f / 66},
        {PEQ_BOX_Q, 0, 411, 0.5f},
        {PEQ_BOX_Q, 0, 2808, 1.0f},
        {PEQ_BOX_Q, 0, 3000, 1.0f},
        {PEQ_BOX_Q, 1, 60, 0.0f},
        {PEQ_BOX_Q, 1, 114, 11.0f / 21},
        {PEQ_BOX_Q, 1, 182, 19.0f / 21},
        {PEQ_BOX_Q, 1, 190, 20.0f / 21},
        {PEQ_BOX_Q, 1, 200, 1.0f},
        {PEQ_BOX_Q, 1, 2808, 1.0f},
        // Q words in thousandths read as their hundredths: 0.707 and 0.705 round to 0.71,
        // 2.00 is the shelf top.
        {PEQ_BOX_Q, 0, 0x8000 | 707, 3.0f / 66},
        {PEQ_BOX_Q, 0, 0x8000 | 705, 3.0f / 66},
        {PEQ_BOX_Q, 0, 0x8000 | 26500, 65.0f / 66},
        {PEQ_BOX_Q, 1, 0x8000 | 2000, 1.0f},
        {PEQ_BOX_Q, 1, 0x8000 | 600, 0.0f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ui_scale_value_to_pos(c.kind, c.value, c.shelf), c.pos, 2e-6f)
            << "kind " << c.kind << " shelf " << c.shelf << " value " << c.value;
}

TEST(UiEqLaw, EveryQStepSurvivesTheRoundTrip) {
    for (int i = 0; i <= 66; i++) {
        float pos = i / 66.0f;
        EXPECT_EQ(ui_scale_law_pos_to_value(PEQ_BOX_Q, pos, 0), ui_q_table[i]) << i;
        EXPECT_FLOAT_EQ(ui_scale_value_to_pos(PEQ_BOX_Q, ui_q_table[i], 0), i < 66 ? pos : 1.0f)
            << i;
    }
    for (int i = 0; i <= 20; i++) {
        float pos = i / 21.0f;
        EXPECT_EQ(ui_scale_law_pos_to_value(PEQ_BOX_Q, pos, 1), ui_q_table[i]) << i;
        EXPECT_FLOAT_EQ(ui_scale_value_to_pos(PEQ_BOX_Q, ui_q_table[i], 1), pos) << i;
    }
}

TEST(UiEqLaw, QWordsInHundredths) {
    const struct {
        uint16_t word;
        int q100;
    } cases[] = {{400, 400},         {70, 70},    {0x8000 | 707, 71}, {0x82C3, 71},
                 {0x8000 | 704, 70}, {0x8000, 0}, {0xFFFF, 3277}};
    for (const auto &c : cases) EXPECT_EQ(ui_q_word_hundredths(c.word), c.q100) << c.word;
}

TEST(UiEqLaw, TheValueEditorsMappingFollowsTheSelectedBox) {
    static int kind, shelf;
    ui_scale_hooks = {[] { return kind; }, [] { return shelf; }};
    kind = PEQ_BOX_GAIN, shelf = 0;
    EXPECT_EQ(ui_scale_pos_to_value(0.5f), 500);
    EXPECT_FLOAT_EQ(ui_scale_value_to_pos_cb(620), 1.0f);
    kind = PEQ_BOX_Q;
    EXPECT_EQ(ui_scale_pos_to_value(1.0f), 2808);
    shelf = 1;
    EXPECT_EQ(ui_scale_pos_to_value(1.0f), 200);
    EXPECT_FLOAT_EQ(ui_scale_value_to_pos(PEQ_BOX_Q, 200), 1.0f);
    EXPECT_FLOAT_EQ(ui_scale_value_to_pos(PEQ_BOX_GAIN, 500), 0.5f) << "the kind given wins";
    ui_scale_hooks = {};
    EXPECT_EQ(ui_scale_pos_to_value(1.0f), 20000) << "no editor: a band frequency";
}

TEST(UiEqLaw, ShelfCase) {
    struct Case {
        int selected_kind;
        uint16_t band_type;
        int shelf;
    };
    const Case cases[] = {
        {PEQ_BOX_Q, PEQ_TYPE_HSHELF, 1},
        {PEQ_BOX_Q, PEQ_TYPE_LSHELF, 1},
        {PEQ_BOX_Q, 7, 0}, // a bell
        {PEQ_BOX_Q, 0, 0},
        {PEQ_BOX_FREQ, PEQ_TYPE_HSHELF, 0},
        {-1, PEQ_TYPE_LSHELF, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui_scale_shelf_case(c.selected_kind, c.band_type), c.shelf)
            << c.selected_kind << " " << c.band_type;
}

} // namespace
