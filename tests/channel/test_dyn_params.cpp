// The dynamics knobs: their texts, their positions and the words they address.
#include "channel/dyn_caps.h"
#include "channel/dyn_params.h"
#include "ui/ui_law.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The parameter functions take their target from globals instead of arguments: the channel, the
// bus base, the mode and the capability bytes. The fixture puts these in a known state before each
// test and again after it, so a test may set them freely without changing what the next one sees.
class DynParams : public ::testing::Test {
protected:
    void SetUp() override {
        dyn_caps_reset();
        dyn_channel = 0;
        dyn_bus_base = 0;
        dyn_mode = DYN_MODE_COMP;
    }
    void TearDown() override {
        dyn_caps_reset();
        dyn_channel = 0;
        dyn_bus_base = 0;
        dyn_mode = DYN_MODE_NONE;
    }
};

// Returning a std::string copies the characters out of the local buffer and makes EXPECT_EQ
// compare contents, not pointers. The longest text expected here, "1 : 39.99", needs ten bytes
// with its terminator.
std::string text(uint32_t kind, uint16_t v) {
    char buf[24];
    dyn_knob_text(buf, sizeof buf, kind, v);
    return buf;
}

TEST_F(DynParams, KnobTextsByKind) {
    struct Case {
        uint32_t kind;
        uint16_t v;
        const char *text;
    };
    // Scale and sign depend on the kind. A ratio is in hundredths with trailing zeros dropped: 150
    // reads 1.5. A gain is in tenths of a dB from 1200: (1195 - 1200) / 10 = -0.5. A threshold has
    // its sign in the top bit and tenths below it, and 0x8000 must not read as minus zero. A
    // ceiling counts half dBs from bit 8 up, and its low bits must not show: 0x04C0 is 4 halves,
    // -2.0 dB.
    const Case cases[] = {
        {DYN_KIND_RATIO, 4000, "Infinity"},
        {DYN_KIND_RATIO, 6000, "Infinity"},
        {DYN_KIND_RATIO, 3999, "1 : 39.99"},
        {DYN_KIND_RATIO, 125, "1 : 1.25"},
        {DYN_KIND_RATIO, 150, "1 : 1.5"},
        {DYN_KIND_RATIO, 300, "1 : 3"},
        {DYN_KIND_RATIO, 103, "1 : 1.03"},
        {DYN_KIND_GAIN, 1200, "0.0 dB"},
        {DYN_KIND_GAIN, 1215, "+1.5 dB"},
        {DYN_KIND_GAIN, 1195, "-0.5 dB"},
        {DYN_KIND_GAIN, 1400, "+20.0 dB"},
        {DYN_KIND_THRESHOLD, 0, "0.0 dB"},
        {DYN_KIND_THRESHOLD, 0x8000 | 205, "-20.5 dB"},
        {DYN_KIND_THRESHOLD, 0x8000, "0.0 dB"},
        {DYN_KIND_ATTEN, 0, "0 dB"},
        {DYN_KIND_ATTEN, 45, "-45 dB"},
        {DYN_KIND_ATTEN_INF, 80, "-80 dB"},
        {DYN_KIND_ATTEN_INF, 81, "-INF"},
        {DYN_KIND_MS, 250, "250 ms"},
        {DYN_KIND_MULT, 4, "x4"},
        {DYN_KIND_TENTH_MS, 3, "0.3 ms"},
        {DYN_KIND_TENTH_MS, 1005, "100.5 ms"},
        {DYN_KIND_RELEASE, 5000, "500 ms"},
        {DYN_KIND_MS_HALF, 0, "0.5 ms"},
        {DYN_KIND_MS_HALF, 12, "12 ms"},
        {DYN_KIND_CEILING, 0x0500, "-2.5 dB"},
        {DYN_KIND_CEILING, 0x0400 | 0x80 | 0x40, "-2.0 dB"},
        {DYN_KIND_CEILING, 0x00C0, "0.0 dB"},
        {DYN_KIND_CEILING, 0x1F00, "-15.5 dB"},
        {DYN_KIND_TIME, 0, "0.5 ms"},
        {DYN_KIND_TIME, 999, "999 ms"},
        {DYN_KIND_TIME, 1250, "1.25 s"},
        {DYN_KIND_TIME, 1500, "1.5 s"},
        {DYN_KIND_TIME, 2000, "2 s"},
        {DYN_KIND_TIME, 1005, "1.005 s"},
        {DYN_KIND_TIME, 1050, "1.05 s"},
        {DYN_KIND_TIME, 5000, "5 s"},
        {12, 1234, "123 ms"}, // an unknown kind reads as the release
    };
    for (const Case &c : cases) EXPECT_EQ(text(c.kind, c.v), c.text) << c.kind << " " << c.v;
}

TEST_F(DynParams, ATextIsCutToItsBuffer) {
    // Five bytes hold four characters and the terminator, so "Infinity" must end after "Infi" and
    // still be a valid string.
    char buf[5];
    dyn_knob_text(buf, sizeof buf, DYN_KIND_RATIO, 4000);
    EXPECT_STREQ(buf, "Infi");
}

// Labels are compared by content. A label that is not in the table fails the test but still
// returns the first entry, because the caller needs a valid reference to go on with.
const dyn_knob_desc_t &knob(const char *label) {
    for (const dyn_knob_desc_t &d : dyn_comp_knobs)
        if (std::string(d.label) == label) return d;
    ADD_FAILURE() << label;
    return dyn_comp_knobs[0];
}

const dyn_knob_desc_t &gate_knob(const char *label, bool ext) {
    // The loop runs over whichever table the condition picks, so both must have the same type;
    // arrays of different lengths would not compile here.
    for (const dyn_knob_desc_t &d : ext ? dyn_gate_knobs_ext : dyn_gate_knobs)
        if (std::string(d.label) == label) return d;
    ADD_FAILURE() << label;
    return dyn_gate_knobs[0];
}

struct PositionCase {
    const char *name;
    // Refers to the entry in the knob table itself, so the address passed on is that of the real
    // descriptor, not of a copy.
    const dyn_knob_desc_t &d;
    uint16_t v;
    float pos;
};

void positions_check(std::initializer_list<PositionCase> cases) {
    for (const PositionCase &c : cases)
        EXPECT_NEAR(dyn_knob_value_to_pos(&c.d, c.v), c.pos, 1e-4f) << c.name;
}

// Positions run from 0 to 1 over the knob's range. Threshold -40 dB is 1 - 400 / 800 = 0.5, gain
// 1300 is (1300 - 1200) / 200 = 0.5, and release 25250 lies halfway between 500 and 50000. Values
// outside a range stop at its end. A ratio goes by its index in the table, so 400 at index 24 of 0
// to 39 gives 24 / 39.
TEST_F(DynParams, KnobPositionsOnAPlainConsole) {
    positions_check({
        // Threshold and ceiling grow towards 0 dB.
        {"threshold 0 dB", knob("THRESHOLD"), 0, 1.0f},
        {"threshold -40 dB", knob("THRESHOLD"), 0x8000 | 400, 0.5f},
        {"threshold beyond -80 dB", knob("THRESHOLD"), 0x8000 | 2000, 0.0f},
        {"ratio 1:1", knob("RATIO"), 100, 0.0f},
        {"ratio 1:4 (index 24)", knob("RATIO"), 400, 24.0f / 39.0f},
        {"ratio between entries takes the lower", knob("RATIO"), 420, 24.0f / 39.0f},
        {"ratio infinity", knob("RATIO"), 6000, 1.0f},
        {"ratio below 1:1 takes the first entry", knob("RATIO"), 50, 0.0f},
        {"gain 0 dB", knob("GAIN"), 1200, 0.0f},
        {"gain +10 dB", knob("GAIN"), 1300, 0.5f},
        {"gain below its range", knob("GAIN"), 1000, 0.0f},
        {"attack from the shortest attack", knob("ATTACK"), 3, 0.0f},
        {"attack at its top", knob("ATTACK"), 10000, 1.0f},
        {"release", knob("RELEASE"), 25250, 0.5f},
        {"ceiling 0 dB", knob("CEILING"), 0x0080, 1.0f},
        {"ceiling -15.5 dB", knob("CEILING"), 0x1F80, 0.0f},
        {"gate threshold -80 dB", gate_knob("THRESHOLD", false), 80, 0.0f},
        {"gate threshold -20 dB", gate_knob("THRESHOLD", false), 20, 0.75f},
        {"gate attack", gate_knob("ATTACK", false), 200, 1.0f},
    });
}

TEST_F(DynParams, AnExtendedConsoleStepsTimesThroughTheNiceValues) {
    // Must be set before the positions are computed: the same RELEASE descriptor then goes through
    // the value list instead of the straight line. For example, 500 is 50 ms, index 10 of 0 to 30,
    // so 10 / 30.
    dyn_caps[0] = 0x01;
    // Release 50 .. 50000: 31 nice values; decay 5 .. 5000: 31; hold 0, 1 .. 2000: 32.
    positions_check({
        {"release 5 ms, the first value", knob("RELEASE"), 50, 0.0f},
        {"release 50 ms", knob("RELEASE"), 500, 10.0f / 30.0f},
        {"release 1000 ms", knob("RELEASE"), 10000, 23.0f / 30.0f},
        {"release between values takes the lower", knob("RELEASE"), 11000, 23.0f / 30.0f},
        {"decay 5 ms", gate_knob("DECAY", true), 5, 0.0f},
        {"decay 5 s", gate_knob("DECAY", true), 5000, 1.0f},
        {"hold 0", gate_knob("HOLD", true), 0, 0.0f},
        {"hold 1 ms", gate_knob("HOLD", true), 1, 1.0f / 31.0f},
        // Kinds without a value list keep their plain rule.
        {"threshold", knob("THRESHOLD"), 0x8000 | 400, 0.5f},
    });
}

TEST_F(DynParams, TheValueEditorsLawRoundTripsTheKnobsSteps) {
    // Every ratio of the table and every half-dB threshold comes back from its own position.
    for (int i = 0; i < DYN_RATIO_COUNT; i++) {
        const dyn_knob_desc_t &d = knob("RATIO");
        // The editor's law is built from the knob's own range, kind and fixed field, so both
        // directions of the conversion work from the same descriptor.
        const ui_dyn_law_t law = {d.min, d.max, d.kind, d.fixed, 0, 0};
        const uint16_t v = dyn_ratio_table[i];
        EXPECT_EQ(ui_dyn_law_pos_to_value(law, dyn_knob_value_to_pos(&d, v), v), v) << v;
    }
    // Steps of 5 tenths from -0.5 to -79.5 dB. Both ends are left out; 0 dB has two encodings, 0
    // and 0x8000, which show the same text.
    for (int t = 5; t <= 795; t += 5) {
        const dyn_knob_desc_t &d = knob("THRESHOLD");
        const ui_dyn_law_t law = {d.min, d.max, d.kind, d.fixed, 0, 0};
        const uint16_t v = uint16_t(0x8000 | t);
        EXPECT_EQ(ui_dyn_law_pos_to_value(law, dyn_knob_value_to_pos(&d, v), v), v) << t;
    }
}

TEST_F(DynParams, TheWordsOfAnInputChannelAndOfABus) {
    struct Case {
        const char *name;
        int channel;
        uint16_t bus;
        const dyn_knob_desc_t &d;
        uint16_t id;
    };
    // Input channels lie 62 words apart: release is word 96 on channel 0, so 96 + 62 = 158 on
    // channel 1. A bus has its own order, not a shifted copy: the flags come four words after the
    // ratio on a channel (98 and 94) but four before it on a bus (1679 and 1683).
    const Case cases[] = {
        {"channel 0 gain", 0, 0, knob("GAIN"), 99},
        {"channel 0 threshold", 0, 0, knob("THRESHOLD"), 97},
        {"channel 0 ratio", 0, 0, knob("RATIO"), 94},
        {"channel 1 release", 1, 0, knob("RELEASE"), 158},
        {"channel 0 flags", 0, 0, knob("CEILING"), 98},
        {"channel 2 gate hold", 2, 0, gate_knob("HOLD", false), 64 + 124 + 7},
        {"aux 0 gain", 0, 1676, knob("GAIN"), 1687},
        {"aux 0 threshold", 0, 1676, knob("THRESHOLD"), 1686},
        {"aux 0 ratio", 0, 1676, knob("RATIO"), 1683},
        {"aux 0 flags", 0, 1676, knob("CEILING"), 1679},
        {"main L attack", 0, 2548, knob("ATTACK"), 2556},
    };
    for (const Case &c : cases) {
        dyn_channel = c.channel;
        // A base of 0 means the input channel is addressed; any bus in the table has its first
        // word here.
        dyn_bus_base = c.bus;
        EXPECT_EQ(dyn_knob_param(&c.d), c.id) << c.name;
    }
}

TEST_F(DynParams, OnAndSidechainWords) {
    dyn_channel = 1;
    // Argument 1 picks the gate's switch and 0 the compressor's: 66 + 62 = 128 and 93 + 62 = 155
    // for channel 1.
    EXPECT_EQ(dyn_on_param(1), 128);
    EXPECT_EQ(dyn_on_param(0), 155);
    dyn_mode = DYN_MODE_GATE;
    // The source word is the matching on word plus 8192, and the current mode decides which of the
    // two it follows.
    EXPECT_EQ(dyn_sidechain_param(), 8192 + 128);
    dyn_mode = DYN_MODE_COMP;
    EXPECT_EQ(dyn_sidechain_param(), 8192 + 155);
    // The channel comes from the argument here, not from dyn_channel, which is still 1: 8192 + 93
    // = 8285.
    EXPECT_EQ(dyn_sidechain_param_of(0), 8285);
    // A bus base takes precedence over the channel still set: 1676 + 6 = 1682.
    dyn_bus_base = 1676;
    EXPECT_EQ(dyn_on_param(0), 1682);
}

} // namespace
