// The console's analyser replies, the frames sent by "send", and the EQs a console starts with.
#include "sim/sim_analyser.h"
#include "sim/sim_command.h"
#include "sim/sim_seed_eq.h"
#include "sim_fixture.h"

#include <set>

namespace {

using SimAnalyser = SimFixture;

// The id of the parameter that selects the source, not a source number; the parameter's value is
// what sim_rta_level takes first.
constexpr uint16_t kSource = SIM_RTA_SOURCE_ID;

// The payload of the one 0x46 reply due at now.
std::vector<uint8_t> reply_payload(std::vector<sim_out_t> out) {
    EXPECT_EQ(out.size(), 1u);
    // ASSERT needs a function returning void, so EXPECT reports the wrong count and this return
    // keeps out[0] from being read in an empty vector.
    if (out.size() != 1) return {};
    const sim_parsed_t parsed = sim_datagram_parse(out[0].bytes);
    EXPECT_EQ(parsed.frames.size(), 1u);
    EXPECT_EQ(parsed.frames[0].command, SIM_RTA_COMMAND);
    return {parsed.frames[0].payload.begin(), parsed.frames[0].payload.end()};
}

TEST_F(SimAnalyser, ARequestGetsItsBandsOfTheSpectrumOfTheSource) {
    sim_param_set(sim.consoles[desk].params, kSource, 3);
    // The request names a first band and a number of bands, here 0 and 31. The reply repeats both
    // ahead of the levels, hence 2 + 31 = 33 bytes.
    send_frame(desk, SIM_RTA_COMMAND, {0x00, 0x1F}, 1000);
    const std::vector<uint8_t> p = reply_payload(take(1000));
    ASSERT_EQ(p.size(), 33u);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 31);
    for (int b = 0; b < 31; b++) {
        EXPECT_EQ(p[2 + b], sim_rta_level(3, b, 1000)) << b;
        // A remainder mod 71 lies in 0 to 70, so 10 plus that stays within 10 to 80.
        EXPECT_GE(p[2 + b], 10);
        EXPECT_LE(p[2 + b], 80);
    }
    // Band 0 of source 3 at 1 s (step 10): 10 + (0 + 39 + 10) mod 71.
    EXPECT_EQ(p[2], 59);
}

TEST_F(SimAnalyser, TheSpectrumMovesWithTimeAndDiffersBySource) {
    // Pictures as text, one letter per band.
    std::set<std::string> pictures;
    for (uint16_t source : {1, 2, 27}) {
        for (uint64_t now : {0, 100, 200}) {
            std::string levels;
            for (int b = 0; b < 31; b++) levels += char(sim_rta_level(source, b, now));
            pictures.insert(levels);
        }
    }
    // Three sources at three times, one 100 ms step apart. The set keeps equal pictures once, so 9
    // means no two are alike.
    EXPECT_EQ(pictures.size(), 9u);
    EXPECT_EQ(sim_rta_level(1, 4, 0), sim_rta_level(1, 4, 99)) << "steady within a step";
    EXPECT_EQ(sim_rta_level(0, 4, 500), 0) << "no source, no signal";
}

TEST_F(SimAnalyser, PartialAndOddRequests) {
    sim_param_set(sim.consoles[desk].params, kSource, 1);
    // Bands run from 0 to 30, so 5 bands from 29 are cut to 2. A start past the end is still
    // answered, with the start repeated and a count of 0; a request shorter than two bytes is not.
    const struct {
        std::vector<uint8_t> request;
        int first, count; // of the reply; -1: no reply
    } cases[] = {
        {{29, 5}, 29, 2},   {{10, 3}, 10, 3}, {{31, 4}, 31, 0},
        {{200, 1}, 200, 0}, {{0}, -1, 0},     {{}, -1, 0},
    };
    for (const auto &c : cases) {
        send_frame(desk, SIM_RTA_COMMAND, c.request, 0);
        std::vector<sim_out_t> out = take(0);
        if (c.first < 0) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        const std::vector<uint8_t> p = reply_payload(out);
        ASSERT_EQ(p.size(), size_t(2 + c.count));
        EXPECT_EQ(p[0], c.first);
        EXPECT_EQ(p[1], c.count);
        for (int i = 0; i < c.count; i++) EXPECT_EQ(p[2 + i], sim_rta_level(1, c.first + i, 0));
    }
}

TEST_F(SimAnalyser, RepliesFollowTheDropAndDelayRules) {
    sim.controls.reply_delay_ms = 40;
    send_frame(desk, SIM_RTA_COMMAND, {0, 31}, 0);
    // Asked at 0 with a delay of 40, the reply falls due at 40 itself, and the early take must
    // leave it queued.
    EXPECT_TRUE(take(39).empty());
    EXPECT_EQ(take(40).size(), 1u);
}

TEST_F(SimAnalyser, SendGivesThePeerAnyFrame) {
    std::string out;
    sim_command_run(sim, "send 46 001f0a50", 0, out);
    EXPECT_TRUE(take().empty()) << "no peer yet";
    // Receiving a datagram gives the console its peer. The take after it clears whatever that
    // prompted, so only frames from "send" are counted below.
    receive(desk, sim_test_frame(0x06, {0x00, 0x00}));
    take();
    sim_command_run(sim, "send 46 00020a50", 5, out);
    sim_command_run(sim, "send 0x", 5, out);
    sim_command_run(sim, "send 3A", 5, out);
    const std::vector<sim_out_t> sent = take(5);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, sim_test_frame(0x46, {0x00, 0x02, 0x0A, 0x50}));
    EXPECT_EQ(sent[1].bytes, sim_test_frame(0x3A, {}));
    // The usage line comes from "send 0x"; "send 3A", run after it, leaves the text as it was.
    EXPECT_EQ(out, "error usage: send <command hex> [<payload hex>] (at most 252 payload bytes)\n");
}

TEST_F(SimAnalyser, SendRefusesWhatIsNoFrame) {
    receive(desk, sim_test_frame(0x06, {0x00, 0x00}));
    take();
    const std::string too_long = "send 60 " + std::string(2 * 253, 'a');
    for (const std::string &line :
         {std::string("send"), std::string("send 4 00"), std::string("send 46 0"),
          std::string("send 46 zz"), std::string("send 0146 00"), too_long,
          std::string("send 46 00 11")}) {
        std::string out;
        sim_command_run(sim, line, 0, out);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(out.rfind("error usage: send", 0), 0u) << line;
    }
    std::string out;
    sim_command_run(sim, "send 60 " + std::string(2 * 252, 'a'), 0, out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(take().size(), 1u) << "252 bytes is the longest frame";
}

TEST(SimSeedEq, EveryStripStartsWithItsOwnEq) {
    // Channel 0: on, high-pass at 80 Hz, low-pass off, band 1 a bell at 80.0 Hz and -6 dB.
    const uint16_t ch0[] = {1, 1, 20, 80, 21, 20600, 7, 0x8000 | 800, 440, 100};
    // 100 is channel 0's start, 64, plus offset 36, where its EQ begins. Bit 15 marks tenths of a
    // hertz: 0x8000 | 800 is 80.0 Hz, while a plain 80 is whole hertz.
    for (uint16_t i = 0; i < 10; i++) EXPECT_EQ(sim_seed_value(uint16_t(100 + i)), ch0[i]) << i;
    // Channel 1: band 1 a low shelf, band 5 a high shelf, high-pass off.
    EXPECT_EQ(sim_seed_value(uint16_t(64 + 62 + 36 + 3)), 0x8000 | 196);
    // Offset 42 is 36 + 6, the type of band 1. A band takes four words, so + 16 reaches the type
    // of band 5.
    EXPECT_EQ(sim_seed_value(uint16_t(64 + 62 + 42)), 6);
    EXPECT_EQ(sim_seed_value(uint16_t(64 + 62 + 42 + 16)), 5);
    // Aux bus 0: seven bands from offset 21, the last at 16 kHz; effects return 1 from 20.
    EXPECT_EQ(sim_seed_value(uint16_t(1676 + 21 + 24 + 1)), 16000);
    // As in a channel, six words precede the bands: 21 - 6 = 15 is the first word of the bus EQ.
    EXPECT_EQ(sim_seed_value(uint16_t(1676 + 15)), 1);
    EXPECT_EQ(sim_seed_value(uint16_t(2899 + 45 + 20 + 1)), 0x8000 | 800);
    EXPECT_EQ(sim_seed_value(uint16_t(1676 + 50)), 0x8000 | 250)
        << "the bus graphic EQ follows, its first band at 25.0 Hz";
    std::set<uint16_t> gains;
    // Offset 44 is 36 + 8, the gain of band 1, and channels lie 62 ids apart. Equal gains would
    // merge in the set and lower the count.
    for (int c = 0; c < 13; c++) gains.insert(sim_seed_value(uint16_t(64 + 62 * c + 44)));
    EXPECT_EQ(gains.size(), 13u) << "neighbouring channels differ";
}

} // namespace
