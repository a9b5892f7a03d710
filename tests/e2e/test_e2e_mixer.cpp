// The mixer page of the running application against the simulator's console on 127.0.0.1: a
// scripted fader drag and the command-3 frames the console receives, a linked pair, a change
// made on the console's surface, and the meters of the console's meter stream, seen through the
// simulator's record and table and the application's screenshots.
#include "e2e_fixture.h"
#include "e2e_frames.h"
#include "ui/ui_meter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Channel c's level word (block 64 + 62c, offset 12) and the input link word (bit 0: 1/2).
constexpr uint16_t kCh1Level = 76, kCh2Level = 138, kInputLinks = 3055;
// Levels the simulator starts with: channel 1 at +1.5 dB, channel 2 at -13.5 dB.
constexpr uint16_t kCh1Start = 1215, kCh2Start = 1065;

// Layer CH1-8 on the 1600 x 1000 canvas: strips 311 px apart from x 4. In each strip of the top
// row the fader knob's column is x 28 and the meter bar's column x 85, both inside y 56..430.
constexpr int kStripPitch = 311, kKnobX = 28, kBarX = 85, kRowTop = 56, kRowBottom = 430;
constexpr uint16_t kKnobTop = 0xFFFF; // the knob cap's white top row
// The script starts once connected; this leaves the read-back and its rebuild behind it (the
// runs check that it did).
constexpr char kSettle[] = "e 3000\n";
// Down channel 1's fader from its knob, 100 px.
constexpr char kDragCh1[] = "a 28 132 28 232\ne 600\n";

// The first row of a column inside the top strip row that has colour, -1 for none.
int first_row(const e2e_bmp &bmp, int x, uint16_t colour) {
    for (int y = kRowTop; y < kRowBottom; y++)
        if (bmp.at(x, y) == colour) return y;
    return -1;
}

class E2eMixer : public E2eSimTest {
protected:
    void run(const std::string &script) {
        e2e_app_config c = connect_config(script);
        c.env["ZM_LT"] = "1";
        const e2e_app_result r = e2e_app_run(dir, c);
        ASSERT_FALSE(r.timed_out) << r.log;
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // The names are asked for once the read-back has finished: before any write of the
        // script, so that no page rebuild cut a drag short.
        const std::vector<std::string> lines = e2e_lines(r.log);
        size_t names = lines.size(), write = lines.size();
        for (size_t i = 0; i < lines.size(); i++) {
            if (names == lines.size() && lines[i].rfind("tx 80042e", 0) == 0) names = i;
            if (write == lines.size() && lines[i].rfind("tx 800703", 0) == 0) write = i;
        }
        EXPECT_LT(names, lines.size()) << "no read-back finished";
        EXPECT_TRUE(write == lines.size() || names < write) << "a write before the read-back ended";
    }
    e2e_bmp shot(const std::string &path) {
        e2e_bmp bmp;
        EXPECT_TRUE(e2e_bmp_read(path, &bmp)) << path;
        EXPECT_EQ(bmp.w, 1600);
        return bmp;
    }
};

} // namespace

TEST_F(E2eMixer, ADragOfChannelOnesFaderSendsItsLevelAndTheConsoleFollows) {
    sim_start();
    run(std::string(kSettle) + kDragCh1);

    const std::vector<uint16_t> writes = e2e_writes_to(sim.record(), kCh1Level);
    ASSERT_GE(writes.size(), 2u) << "a 100 px drag crosses several steps";
    for (size_t i = 1; i < writes.size(); i++)
        EXPECT_LT(writes[i], writes[i - 1]) << "a drag down writes falling levels, each once";
    EXPECT_LT(writes.front(), kCh1Start);
    EXPECT_EQ(console_value(kCh1Level), writes.back());
    EXPECT_EQ(console_value(kCh2Level), kCh2Start) << "an unlinked neighbour stays";
}

TEST_F(E2eMixer, MovingOneFaderOfALinkedPairMovesItsPartner) {
    sim_start();
    sim.send("set " + std::to_string(kInputLinks) + " 1"); // stored: there is no peer yet
    const std::string after = dir.file("linked.bmp");
    run(std::string(kSettle) + kDragCh1 + "c " + after + "\n");

    const std::vector<uint16_t> writes = e2e_writes_to(sim.record(), kCh1Level);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(e2e_writes_to(sim.record(), kCh2Level), writes);
    const uint16_t level = console_value(kCh1Level);
    EXPECT_EQ(console_value(kCh2Level), level);

    const e2e_bmp bmp = shot(after);
    const int knob1 = first_row(bmp, kKnobX, kKnobTop);
    ASSERT_GT(knob1, 0);
    EXPECT_EQ(first_row(bmp, kKnobX + kStripPitch, kKnobTop), knob1)
        << "channel 2's knob stands where channel 1's does";
}

TEST_F(E2eMixer, AChangeOnTheConsoleMovesTheFaderOnScreen) {
    sim_start();
    const std::string before = dir.file("before.bmp"), after = dir.file("after.bmp");
    e2e_app app;
    ASSERT_TRUE(app.start(
        dir, connect_config(std::string(kSettle) + "c " + before + "\ne 1500\nc " + after + "\n")))
        << app.error();
    ASSERT_TRUE(app.wait_log("roteiro: captura " + before, 20000)) << app.log();
    // Channel 1 takes channel 2's level, whose knob shows where it must go.
    sim.send("set " + std::to_string(kCh1Level) + " " + std::to_string(kCh2Start));
    ASSERT_TRUE(app.wait(20000)) << app.log();
    ASSERT_EQ(app.result().exit_code, 0);

    const e2e_bmp a = shot(before), b = shot(after);
    const int ch1_before = first_row(a, kKnobX, kKnobTop);
    const int ch2 = first_row(a, kKnobX + kStripPitch, kKnobTop);
    ASSERT_GT(ch1_before, 0);
    ASSERT_GT(ch2, ch1_before) << "channel 1 starts higher than channel 2";
    EXPECT_EQ(first_row(b, kKnobX, kKnobTop), ch2);
    EXPECT_EQ(first_row(b, kKnobX + kStripPitch, kKnobTop), ch2);
}

TEST_F(E2eMixer, MetersShowTheLevelsOfTheConsolesMeterStream) {
    // Meter frame 1 of the pattern lasts from 4 s to 8 s of the simulator's time.
    sim_start({"--meter-ms", "4000"});
    const std::string path = dir.file("meters.bmp");
    run("e 5200\nc " + path + "\n");
    const e2e_bmp bmp = shot(path);

    // Channels 1..4 read word 2 (low, high) and word 3 (low, high): the pattern's bytes at
    // frame 1 are -48 + (1 + 5 id + 24 k) mod 48.
    const struct {
        int channel;
        int db;
    } cases[] = {{1, -37}, {2, -13}, {3, -32}, {4, -8}};
    for (const auto &c : cases) {
        SCOPED_TRACE("channel " + std::to_string(c.channel));
        const int x = kBarX + (c.channel - 1) * kStripPitch;
        // Down the bar's column: the strip's colour, the bar's dark unlit part from its first
        // row, the lit part, then the strip's colour again below the bar.
        const uint16_t strip = bmp.at(x, kRowTop + 4), unlit = 0x0020;
        int top = -1, lit = -1, bottom = -1;
        for (int y = kRowTop + 4; y < kRowBottom && bottom < 0; y++) {
            const uint16_t px = bmp.at(x, y);
            if (top < 0 && px != strip)
                top = y;
            else if (top >= 0 && lit < 0 && px != unlit && bmp.at(x, y - 1) == unlit)
                lit = y;
            else if (lit >= 0 && px == strip)
                bottom = y - 1;
        }
        ASSERT_GT(top, 0);
        ASSERT_GT(lit, top);
        ASSERT_GT(bottom, lit);
        const int height = bottom - top + 1;
        const int want = int(meter_db_to_scale(float(c.db)) * float(height) / 1000.0f + 0.5f);
        EXPECT_NEAR(bottom - lit + 1, want, 3) << "bar " << top << ".." << bottom;
    }
}
