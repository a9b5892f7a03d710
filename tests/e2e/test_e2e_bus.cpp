// The bus pages of the running application against the simulator's console on 127.0.0.1: every
// aux bus and main open from their strips and lead back; a band dragged on an aux bus's graphic
// EQ reaches the console and a band the console changes moves on the panel; the MAIN strip's
// LINK L&R links main L and R on the console, its words arriving in their order.
#include "e2e_fixture.h"
#include "e2e_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The script starts once connected; this leaves the read-back and its rebuild behind it.
constexpr char kSettle[] = "e 1500\n";
// Taps on the 1600 x 1000 canvas: the AUX tab, the aux strips' names (two rows of four), the
// MAIN label of the strip beside them and of the mixer page, LINK L&R, the close button and
// the bus overview's GEQ card.
constexpr char kAuxTab[] = "t 593 27\ne 500\n", kClose[] = "t 34 34\ne 500\n";
constexpr int kAuxNameX[4] = {227, 578, 931, 1284}, kAuxNameY[2] = {90, 467};
constexpr char kAuxPageMain[] = "t 1506 132\ne 700\n", kLinkLR[] = "t 1342 184\ne 800\n";
constexpr char kGeqCard[] = "t 820 400\ne 800\n";
constexpr int kTabBarY = 6, kAuxTabX = 593, kMixerTabX = 85;
constexpr uint16_t kAccent = 0x059C;
// The analyser's source word: the bus page writes its bus's source when it opens.
constexpr uint16_t kAnalyserSource = 58;
// The blocks of aux bus 1 and of main L and R; the link words.
constexpr uint16_t kAux1 = 1676, kMainL = 2548, kMainR = 2657, kInputLinks = 3055;
constexpr uint16_t kBusLinks = 3056;
constexpr int kBlockWords = 109;
// The graphic EQ of an aux bus: band i's slider centred at x 293 + 65 i, 0 dB 327 rows down
// the canvas and 1.125 rows per 0.1 dB.
constexpr int geq_x(int band) {
    return 293 + 65 * band;
}
constexpr double geq_y(int value) {
    return 327 - 1.125 * value;
}
constexpr uint16_t geq_gain(int band) {
    return uint16_t(kAux1 + 51 + 4 * band);
}

std::string tap(int x, int y) {
    return "t " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Every parameter write (command 3, one pair) the console received, in order.
std::vector<std::pair<uint16_t, uint16_t>> console_writes(const std::vector<e2e_record_t> &rec) {
    std::vector<std::pair<uint16_t, uint16_t>> out;
    for (const e2e_record_t &r : rec) {
        if (r.kind != "rx") continue;
        for (const auto &[command, p] : e2e_frames(r.hex))
            if (command == 3 && p.size() == 4) out.emplace_back(e2e_be16(p, 0), e2e_be16(p, 2));
    }
    return out;
}

// The index of the first write of id at or after from, -1 when none.
int write_of(const std::vector<std::pair<uint16_t, uint16_t>> &w, uint16_t id, int from = 0) {
    for (int i = from; i < int(w.size()); i++)
        if (w[size_t(i)].first == id) return i;
    return -1;
}

int differing(const e2e_bmp &a, const e2e_bmp &b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += a.at(x, y) != b.at(x, y);
    return n;
}

class E2eBus : public E2eSimTest {};

} // namespace

TEST_F(E2eBus, EveryAuxBusAndMainOpenFromTheirStripsAndLeadBack) {
    sim_start();
    std::string script = std::string(kSettle) + kAuxTab;
    for (int b = 0; b < 8; b++)
        script += tap(kAuxNameX[b % 4], kAuxNameY[b / 4]) + "e 600\n" + kClose;
    script += capture("aux_layer.bmp");
    script += std::string(kAuxPageMain) + capture("main.bmp") + kClose + capture("mixer.bmp");
    connect_run(script);

    // Each page told the console its bus as the analyser's source, in the order they opened.
    std::vector<uint16_t> sources = e2e_writes_to(sim.record(), kAnalyserSource);
    const std::vector<uint16_t> expected = {27, 28, 29, 30, 31, 32, 33, 34, 35};
    ASSERT_GE(sources.size(), expected.size());
    sources.erase(sources.begin(), sources.end() - long(expected.size()));
    EXPECT_EQ(sources, expected);
    // Each close led back: an aux bus to the AUX layer, main to the channels' layer.
    EXPECT_EQ(shot("aux_layer.bmp").at(kAuxTabX, kTabBarY), kAccent);
    EXPECT_EQ(shot("mixer.bmp").at(kMixerTabX, kTabBarY), kAccent);
    // The main page has its name box selected in main's right column.
    EXPECT_EQ(shot("main.bmp").at(1519, 90), 0x09C9);
}

TEST_F(E2eBus, AGraphicEqBandMovesOnTheConsoleAndTheConsolesBandsMoveOnThePanel) {
    sim_start();
    // The simulator starts aux bus 1's band 5 at +1 dB and band 8 at +3 dB.
    ASSERT_EQ(console_value(geq_gain(4)), 510);
    ASSERT_EQ(console_value(geq_gain(7)), 530);
    const int y0 = int(geq_y(10) + 0.5), y1 = y0 - 45; // +1 dB, then 45 rows higher: +5 dB
    e2e_app app;
    ASSERT_TRUE(app.start(
        dir,
        connect_config(std::string(kSettle) + kAuxTab + tap(kAuxNameX[0], kAuxNameY[0]) +
                       "e 600\n" + kGeqCard + capture("before.bmp") + "a " +
                       std::to_string(geq_x(4)) + " " + std::to_string(y0) + " " +
                       std::to_string(geq_x(4)) + " " + std::to_string(y1) + "\ne 800\n" +
                       "e 2500\n" + capture("after.bmp") + kClose + kClose + capture("back.bmp"))))
        << app.error();
    ASSERT_TRUE(app.wait_log("before.bmp", 20000)) << app.log();
    // The console changes band 8 to +12 dB while the panel is shown.
    sim.send("set " + std::to_string(geq_gain(7)) + " 620");
    EXPECT_TRUE(app.wait(30000));
    EXPECT_EQ(app.result().exit_code, 0);

    const std::vector<uint16_t> band = e2e_writes_to(sim.record(), geq_gain(4));
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(band.back(), 550) << "the knob stayed under the finger";
    EXPECT_EQ(console_value(geq_gain(4)), 550);
    for (size_t i = 1; i < band.size(); i++) EXPECT_NE(band[i], band[i - 1]) << "once per step";
    // Band 8's knob left its +3 dB place for the top of its range.
    const e2e_bmp before = shot("before.bmp"), after = shot("after.bmp");
    const int x = geq_x(7);
    EXPECT_GT(differing(before, after, x - 10, int(geq_y(30)) - 5, x + 10, int(geq_y(30)) + 5), 20);
    EXPECT_GT(differing(before, after, x - 10, int(geq_y(120)) - 5, x + 10, int(geq_y(120)) + 5),
              20);
    // Close: the overview, then the AUX layer.
    EXPECT_EQ(shot("back.bmp").at(kAuxTabX, kTabBarY), kAccent);
}

TEST_F(E2eBus, LinkLRLinksMainLAndROnTheConsoleItsWordsInTheirOrder) {
    sim_start();
    ASSERT_EQ(console_value(kBusLinks) & 0x10, 0);
    std::vector<uint16_t> left;
    for (int k = 0; k < kBlockWords; k++) left.push_back(console_value(uint16_t(kMainL + k)));
    connect_run(std::string(kSettle) + kLinkLR);

    const std::vector<std::pair<uint16_t, uint16_t>> w = console_writes(sim.record());
    // Main L's block onto main R's, word by word.
    int at = write_of(w, kMainR);
    ASSERT_GE(at, 0);
    for (int k = 0; k < kBlockWords; k++) {
        SCOPED_TRACE(k);
        ASSERT_LT(at + k, int(w.size()));
        EXPECT_EQ(w[size_t(at + k)], std::make_pair(uint16_t(kMainR + k), left[size_t(k)]));
    }
    at += kBlockWords;
    // Then the DCA, mute and phantom words and the channels' link word, as they are, and last
    // the main link bit.
    std::vector<uint16_t> again;
    for (int g = 0; g < 4; g++) again.push_back(uint16_t(3019 + 7 + 9 * g));
    for (int g = 0; g < 4; g++) again.push_back(uint16_t(3057 + 3 + 5 * g));
    for (int g = 0; g < 3; g++) again.push_back(uint16_t(3078 + 4 + 3 * g));
    again.push_back(kInputLinks);
    for (uint16_t id : again) {
        SCOPED_TRACE(id);
        ASSERT_LT(at, int(w.size()));
        EXPECT_EQ(w[size_t(at)], std::make_pair(id, console_value(id)));
        at++;
    }
    ASSERT_LT(at, int(w.size()));
    EXPECT_EQ(w[size_t(at)].first, kBusLinks);
    EXPECT_EQ(w[size_t(at)].second & 0x10, 0x10);
    // The console has them linked, main R a copy of main L.
    EXPECT_EQ(console_value(kBusLinks) & 0x10, 0x10);
    for (int k : {0, 2, 15, 60, 108})
        EXPECT_EQ(console_value(uint16_t(kMainR + k)), left[size_t(k)]) << k;
}
