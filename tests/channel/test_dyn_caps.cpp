// The dynamics capability bytes and the gain-reduction poll on the fake clock.
#include "channel/dyn_caps.h"
#include "host/host_clock.h"
#include "host/host_window.h"
#include "link/link_session.h"
#include "mixer/mixer_test_env.h"
#include "proto/proto_test_env.h"
#include "ui/nav_screen.h"

#include "lv_headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// kW holds the two readings and kTagWord the strip they belong to along with the capability byte.
// kFlags0 is the first strip's target id, and recorded times count from kStart.
constexpr uint16_t kW = 52, kTagWord = 53, kFlags0 = 98, kStart = 10000;

// One message to the console, already decoded, so that whole exchanges can be compared as lists.
struct sent_t {
    uint32_t ms;
    std::string what; // "target <id>" or "read <ids>"
    bool operator==(const sent_t &) const = default;
};

std::ostream &operator<<(std::ostream &os, const sent_t &s) {
    return os << s.ms << " " << s.what;
}

// The poll runs here without a console. The fixture fakes the clock and the window's visibility,
// run() calls the poll in steps of 5 ms, and sent collects what went out. Page rebuilds are
// counted by a builder that does nothing else.
class DynCaps : public ConnectedStore {
protected:
    void SetUp() override {
        ConnectedStore::SetUp();
        // A changed capability rebuilds the page on screen.
        lv_headless_init(160, 100);
        nav_root = nullptr;
        // Builders are global, so they are cleared before the counting one is registered and again
        // at the end.
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        builds = 0;
        nav_page_register(NAV_SCREEN_MIXER, [](lv_obj_t *, int) { builds++; });
        host_clock_fake_set(kStart);
        host_window_visible_fake_set(1);
        dyn_caps_reset();
        dyn_gr_target_set(0, 0, -1);
        dyn_gr_poll_state = {};
        // The poll sends nothing until the read-back has ended, so most tests start with it done.
        link_read_done = 1;
        for (uint16_t id : {kW, kTagWord}) param_set_local(id, 0);
    }
    void TearDown() override {
        link_read_done = 0;
        dyn_caps_reset();
        dyn_gr_target_set(0, 0, -1);
        host_window_visible_fake_set(-1);
        host_clock_real();
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        nav_root = nullptr;
        lv_headless_deinit();
        ConnectedStore::TearDown();
    }

    // Passes of 5 ms for ms; when answer is set, the console answers every read at once.
    void run(uint32_t ms, bool answer) {
        // The clock moves after the poll, so the first pass is at 0 ms. Only messages added during
        // this pass are decoded, and an answer is given before the time advances.
        for (uint32_t t = 0; t < ms; t += 5) {
            const size_t before = test_captured().size();
            dyn_gr_poll(host_tick_ms());
            for (size_t i = before; i < test_captured().size(); i++) {
                sent.push_back({host_tick_ms() - kStart, decode(test_captured()[i].bytes)});
                // The answer repeats the values in the store, so it ends the wait for a read
                // without changing a capability.
                if (answer && sent.back().what.starts_with("read"))
                    for (uint16_t id : {kW, kTagWord}) dyn_caps_param_in(id, param_get(id));
            }
            host_clock_fake_advance(5);
        }
    }
    static std::string decode(const std::vector<uint8_t> &b) {
        char text[64] = "other";
        // A target is a write to 0x7F00 whose value is the id, high byte first: 0x00 0x62 reads as
        // target 98.
        if (b.size() == 9 && b[2] == 0x03 && b[3] == 0x7F && b[4] == 0x00) {
            std::snprintf(text, sizeof text, "target %d", b[5] << 8 | b[6]);
        } else if (b.size() >= 5 && b[2] == 0x06) {
            int n = std::snprintf(text, sizeof text, "read");
            // Ids are two bytes each from byte 3 on, and the last two bytes of the message are not
            // ids. The limit on n keeps the text within its 64 characters.
            for (size_t i = 3; i + 3 < b.size() && n < 50; i += 2)
                n += std::snprintf(text + n, sizeof text - n, " %d", b[i] << 8 | b[i + 1]);
        }
        return text;
    }
    int count(const std::string &what) const {
        int n = 0;
        for (const sent_t &s : sent) n += s.what == what;
        return n;
    }
    std::vector<uint32_t> times(const std::string &what) const {
        std::vector<uint32_t> t;
        for (const sent_t &s : sent)
            if (s.what == what) t.push_back(s.ms);
        return t;
    }

    std::vector<sent_t> sent;
    // Static because the page builder is a function pointer and cannot reach a fixture object.
    static inline int builds = 0;
};

// The byte counts only from 1 to 127, so 0x8003 and 0xFF00 leave the former value in place. Inputs
// and buses share it while their words are the same. With a bus word of 60 the buses take theirs
// from 61.
TEST_F(DynCaps, CapabilityBytesComeFromTheHighByteOfTheTagWords) {
    struct Step {
        uint16_t id, value;
        uint8_t inputs, buses;
    };
    struct Case {
        const char *name;
        uint16_t bus_word;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one word for both kinds",
         52,
         {{53, 0x7F05, 0x7F, 0x7F},
          {53, 0x0003, 0x7F, 0x7F}, // high byte 0: ignored
          {53, 0x8003, 0x7F, 0x7F}, // 128 and above: ignored
          {53, 0xFF00, 0x7F, 0x7F},
          {52, 0x6400, 0x7F, 0x7F}, // the readings word carries no capability
          {53, 0x6401, 0x64, 0x64}}},
        {"a word of its own for the buses",
         60,
         {{53, 0x2401, 0x24, 0x00}, {61, 0x6400, 0x24, 0x64}, {60, 0x1100, 0x24, 0x64}}},
    };
    for (const Case &c : cases) {
        ScopedModel model;
        model->gr_meter_bus = c.bus_word;
        // Within a case the steps build on each other, which is how an ignored word shows. Between
        // cases the bytes are cleared.
        dyn_caps_reset();
        for (const Step &s : c.steps) {
            dyn_caps_param_in(s.id, s.value);
            EXPECT_EQ(dyn_caps_get(0), s.inputs) << c.name << ": " << s.id << " = " << s.value;
            EXPECT_EQ(dyn_caps_get(1), s.buses) << c.name << ": " << s.id << " = " << s.value;
        }
    }
}

TEST_F(DynCaps, AChangedCapabilityRebuildsThePageOnceTheReadBackHasEnded) {
    link_read_done = 0;
    // The capability is taken over during the read-back, but the page is left alone until then.
    dyn_caps_param_in(53, 0x4001);
    EXPECT_EQ(dyn_caps_get(0), 0x40);
    EXPECT_EQ(builds, 0) << "the read-back's end builds the page anyway";
    link_read_done = 1;
    dyn_caps_param_in(53, 0x4001);
    EXPECT_EQ(builds, 0) << "unchanged";
    // From 0x40 to 0x60 is a real change and builds once. The word after it has a high byte of 0
    // and keeps 0x60.
    dyn_caps_param_in(53, 0x6401);
    EXPECT_EQ(builds, 1);
    dyn_caps_param_in(53, 0x0001);
    EXPECT_EQ(builds, 1) << "an invalid byte changes nothing";
}

TEST_F(DynCaps, AModelWithoutGainReductionWordsHasNoCapabilityAndNoPoll) {
    ScopedModel model;
    // With no input word there is nowhere to read from, so a received word and the demonstration's
    // setting both leave the bytes at 0.
    model->gr_meter_input = 0;
    dyn_caps_param_in(53, 0x7F00);
    dyn_caps_set_all();
    EXPECT_EQ(dyn_caps_get(0), 0);
    EXPECT_EQ(dyn_caps_get(1), 0);
    uint16_t ids[2] = {};
    EXPECT_EQ(dyn_caps_poll_ids(ids), 0);
    dyn_gr_target_set(kFlags0, 0, 0);
    run(100, true);
    EXPECT_TRUE(sent.empty());
}

TEST_F(DynCaps, ThePeriodicReadAsksForEachTagWordOnce) {
    uint16_t ids[2] = {};
    // The result is the number of ids filled in. Inputs and buses with the same words must not be
    // asked for twice.
    ASSERT_EQ(dyn_caps_poll_ids(ids), 1);
    EXPECT_EQ(ids[0], 53);
    ScopedModel model;
    model->gr_meter_bus = 60;
    ASSERT_EQ(dyn_caps_poll_ids(ids), 2);
    EXPECT_EQ(ids[0], 53);
    EXPECT_EQ(ids[1], 61);
}

TEST_F(DynCaps, DemonstrationHasEveryCapabilityAndAConnectionStartsWithNone) {
    dyn_caps_set_all();
    EXPECT_EQ(dyn_caps_get(0), DYN_CAPS_DEMO);
    EXPECT_EQ(dyn_caps_get(1), DYN_CAPS_DEMO);
    dyn_caps_reset();
    EXPECT_EQ(dyn_caps_get(0), 0);
    EXPECT_EQ(dyn_caps_get(1), 0);
}

// The tag word's low byte is the strip's number from 1, so target 5 matches 0x4006. Of 0x1E0A the
// low byte gives 10 and the high byte 30, and -1 means nothing to show. Without a target the tag 0
// must not match, although -1 + 1 is 0.
TEST_F(DynCaps, AReadingIsShownOnlyForTheTargetStrip) {
    struct Case {
        const char *name;
        uint8_t caps;
        int tag;
        uint16_t tag_word, readings;
        int low, high;
    };
    const Case cases[] = {
        {"the target's readings", 0x40, 0, 0x4001, 0x1E0A, 10, 30},
        {"another strip's readings", 0x40, 0, 0x4002, 0x1E0A, -1, -1},
        {"no reading at 128 and above", 0x40, 0, 0x4001, 0xFF80, -1, -1},
        {"127 is a reading", 0x40, 0, 0x4001, 0x7F7F, 127, 127},
        {"a console without the stream", 0x3F, 0, 0x3F01, 0x1E0A, -1, -1},
        {"no target", 0x40, -1, 0x4000, 0x1E0A, -1, -1},
        {"channel 5", 0x40, 5, 0x4006, 0x0203, 3, 2},
    };
    for (const Case &c : cases) {
        // The byte is set directly, which passes by dyn_caps_param_in and its rebuild.
        dyn_caps[0] = c.caps;
        if (c.tag >= 0)
            dyn_gr_target_set(uint16_t(kFlags0 + 62 * c.tag), 0, c.tag);
        else
            dyn_gr_target_set(0, 0, -1);
        param_set_local(kTagWord, c.tag_word);
        param_set_local(kW, c.readings);
        EXPECT_EQ(dyn_gr_meter_get(0), c.low) << c.name;
        EXPECT_EQ(dyn_gr_meter_get(1), c.high) << c.name;
    }
}

TEST_F(DynCaps, TheTargetIsToldOnceAndItsWordsAreReadAtTheStreamsPace) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    run(200, true);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], (sent_t{0, "target 98"}));
    EXPECT_EQ(count("target 98"), 1);
    const std::vector<uint32_t> reads = times("read 52 53");
    // Answered at once, the words are read every 20 ms (the pace's tolerance lets a pass 10 ms
    // early count), never on every 5 ms pass.
    EXPECT_GE(reads.size(), 9u);
    EXPECT_LE(reads.size(), 11u);
    for (size_t i = 1; i < reads.size(); i++) EXPECT_GE(reads[i] - reads[i - 1], 10u) << i;
}

TEST_F(DynCaps, AnUnansweredReadIsRepeatedAfter250Ms) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    // 300 ms hold the first read and one repeat. A third read would be due near 500 ms.
    run(300, false);
    const std::vector<uint32_t> reads = times("read 52 53");
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0], 0u);
    EXPECT_GE(reads[1], 250u);
    EXPECT_LT(reads[1], 270u);
}

TEST_F(DynCaps, AHiddenWindowGetsTheTargetButNoReads) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    host_window_visible_fake_set(0);
    dyn_gr_target_set(kFlags0, 0, 0);
    run(300, true);
    // The target goes out even while hidden, but a window nobody sees asks for no readings. Once
    // it is visible the reads begin within 50 ms.
    EXPECT_EQ(sent, (std::vector<sent_t>{{0, "target 98"}}));
    sent.clear();
    host_window_visible_fake_set(1);
    run(50, true);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].what, "read 52 53");
}

TEST_F(DynCaps, ClosingTheEditorStopsTheStreamOnceAndTheReads) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    run(100, true);
    sent.clear();
    dyn_gr_target_set(0, 0, -1);
    // The stop is sent on the first pass after closing, at 100 ms. The run is longer than the 250
    // ms repeat, so a read still waiting to be repeated would show up.
    run(600, true);
    EXPECT_EQ(sent, (std::vector<sent_t>{{100, "target 0"}}));
}

TEST_F(DynCaps, AnEditorOpenedAgainTellsItsTargetAgain) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    run(20, true);
    // A rebuild of the same editor sets the same target: the console hears it again.
    dyn_gr_target_set(kFlags0, 0, 0);
    // The ids are equal, so the poll cannot go by a changed id alone; setting the target has to
    // count as news.
    run(20, true);
    EXPECT_EQ(count("target 98"), 2);
}

TEST_F(DynCaps, WithoutTheStreamNothingIsToldOrRead) {
    dyn_caps[0] = DYN_CAP_DETECTOR | DYN_CAP_LIMITER;
    dyn_gr_target_set(kFlags0, 0, 0);
    run(300, true);
    EXPECT_TRUE(sent.empty());
}

TEST_F(DynCaps, AConsoleThatStopsStreamingIsToldToStopOnce) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    run(50, true);
    sent.clear();
    // The high byte 0x04 is a valid capability without the stream. The target is still set at this
    // point, since the stub page builder does not touch it, so the stop follows from the
    // capability alone.
    dyn_caps_param_in(kTagWord, 0x0401);
    run(300, true);
    EXPECT_EQ(sent, (std::vector<sent_t>{{50, "target 0"}}));
}

TEST_F(DynCaps, ABusTargetReadsTheBusWords) {
    ScopedModel model;
    model->gr_meter_bus = 60;
    // Buses use the second capability byte. The one for inputs stays 0, so the messages can only
    // come from the bus side.
    dyn_caps[1] = DYN_CAP_GR_METER;
    dyn_gr_target_set(1679, 1, 26);
    run(10, false);
    EXPECT_EQ(sent, (std::vector<sent_t>{{0, "target 1679"}, {0, "read 60 61"}}));
}

TEST_F(DynCaps, NothingIsSentBeforeTheReadBackEndsOrWhileDisconnected) {
    dyn_caps[0] = DYN_CAP_GR_METER;
    dyn_gr_target_set(kFlags0, 0, 0);
    link_read_done = 0;
    run(100, true);
    // The read-back counts as done again, so in the second half the link state alone keeps the
    // poll silent.
    link_read_done = 1;
    link_state = LINK_STATE_DEMO;
    run(100, true);
    EXPECT_TRUE(sent.empty());
}

} // namespace
