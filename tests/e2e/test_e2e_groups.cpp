// The group and routing pages of the running application against the simulator's console on
// 127.0.0.1: a channel put into a mute group and the group switched on mutes it on the console;
// a mapping change reaches the console and a console change shows on the grid; the recorder's
// APPLY writes the map shown; headphone PRE keeps the solo level; the DCA group page opens from a
// DCA strip's EDIT, edits the console and leads back to the DCA layer.
#include "e2e_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Taps on the 1600 x 1000 canvas: header tabs, the SYSTEM menu, the home grid's cards.
constexpr char kSystemTab[] = "t 1269 28\ne 500\n";
constexpr char kDcaTab[] = "t 842 28\ne 500\n";
constexpr char kMuteGroupMenu[] = "t 114 312\ne 500\n";
constexpr char kRecordCard[] = "t 470 372\ne 500\n", kPhonesCard[] = "t 910 372\ne 500\n";
constexpr char kInputCard[] = "t 910 516\ne 500\n";
// The script starts once connected; this leaves the read-back and its rebuild behind it.
constexpr char kSettle[] = "e 1500\n";

// The mute-group grid: cells 80 px wide from x 180, rows 46 px high from y 212; group 1's
// MUTE button.
constexpr char kCh1Group1[] = "t 220 235\ne 400\n", kGroup1Mute[] = "t 450 104\ne 400\n";
// The mapping and recorder grids: cells from x 130 (80 px, 79 px with 18 columns), rows 46 px
// from y 212.
constexpr char kCh3Input5[] = "t 490 327\ne 400\n";
constexpr char kTrack1OnL[] = "t 1433 235\ne 400\n", kApply[] = "t 1470 106\ne 800\n";
// Main L's PRE on the PHONES page.
constexpr char kMainLPre[] = "t 983 864\ne 400\n";
// The first DCA strip's EDIT, the DCA page's cell CH5 / DCA 1, its close button, the second
// DCA strip's ON.
constexpr char kDca1Edit[] = "t 94 127\ne 500\n", kCh5Dca1[] = "t 198 465\ne 500\n";
constexpr char kClose[] = "t 34 34\ne 500\n", kDca2On[] = "t 278 183\ne 500\n";

std::vector<uint8_t> hex_bytes(const std::string &hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Every single parameter write (command 3, one pair) the console received, in order.
std::vector<std::pair<uint16_t, uint16_t>> console_writes(const std::vector<e2e_record_t> &rec) {
    std::vector<std::pair<uint16_t, uint16_t>> out;
    for (const e2e_record_t &r : rec) {
        if (r.kind != "rx") continue;
        const std::vector<uint8_t> d = hex_bytes(r.hex);
        if (d.size() == 9 && d[0] == 0x80 && d[1] == 7 && d[2] == 3)
            out.emplace_back(uint16_t(d[3] << 8 | d[4]), uint16_t(d[5] << 8 | d[6]));
    }
    return out;
}

class E2eGroups : public E2eSimTest {
protected:
    e2e_app_config config(const std::string &script) const {
        return connect_config(std::string(kSettle) + script);
    }
    e2e_app_result run(const std::string &script) {
        return connect_run(std::string(kSettle) + script);
    }
    // Index of the first write of id with value at or after from; -1 when none.
    static int find_write(const std::vector<std::pair<uint16_t, uint16_t>> &w, uint16_t id,
                          uint16_t value, int from = 0) {
        for (int i = from; i < int(w.size()); i++)
            if (w[size_t(i)] == std::make_pair(id, value)) return i;
        return -1;
    }
};

} // namespace

TEST_F(E2eGroups, AMuteGroupSwitchedOnMutesItsChannelOnTheConsole) {
    sim_start();
    ASSERT_EQ(console_value(74), 1) << "channel 1 starts unmuted";
    run(std::string(kSystemTab) + kMuteGroupMenu + kCh1Group1 + kGroup1Mute);
    EXPECT_EQ(console_value(3058), 1) << "channel 1 in mute group 1";
    EXPECT_EQ(console_value(3057), 1) << "the group on";
    EXPECT_EQ(console_value(74), 0) << "channel 1 muted";
    EXPECT_EQ(console_value(74 + 62), 1) << "channel 2, no member, untouched";
    const auto w = console_writes(sim.record());
    const int member = find_write(w, 3058, 1), on = find_write(w, 3057, 1);
    ASSERT_GE(member, 0);
    ASSERT_GT(on, member);
    EXPECT_GT(find_write(w, 74, 0, on), on) << "the member muted after the group went on";
}

TEST_F(E2eGroups, AMappingChangeReachesTheConsoleAndTheConsolesShowsOnTheGrid) {
    sim_start();
    ASSERT_EQ(console_value(2865), 3) << "the console's patch starts as the identity";
    e2e_app app;
    ASSERT_TRUE(app.start(dir, config(std::string(kSystemTab) + kInputCard + kCh3Input5 +
                                      capture("before.bmp") + "e 1500\n" + capture("after.bmp"))))
        << app.error();
    ASSERT_TRUE(app.wait_log("captura " + dir.file("before.bmp"), 20000)) << app.log();
    // CH4 fed by input 9, changed on the console.
    sim.send("set 2866 9");
    ASSERT_TRUE(app.wait(20000));
    EXPECT_EQ(app.result().exit_code, 0);
    EXPECT_EQ(console_value(2865), 5) << "CH3 fed by input 5";
    // The dot of CH4 moved from column 4 to column 9: rows 46 px from y 212, cells 80 px from 130.
    const e2e_bmp before = shot("before.bmp"), after = shot("after.bmp");
    const int y = 212 + 3 * 46 + 23, own_x = 130 + 3 * 80 + 40, new_x = 130 + 8 * 80 + 40;
    constexpr uint16_t kBlue = 0x059C, kAmber = 0xF5A7; // 0x03B1E7, 0xF2B53A
    EXPECT_EQ(before.at(own_x, y), kBlue);
    EXPECT_NE(after.at(own_x, y), kBlue);
    EXPECT_EQ(after.at(new_x, y), kAmber);
}

TEST_F(E2eGroups, RecorderApplyWritesTheMapShown) {
    sim_start();
    run(std::string(kSystemTab) + kRecordCard + kTrack1OnL + kApply);
    EXPECT_EQ(console_value(2783), 25) << "track 1 records main L";
    for (uint16_t t = 2; t <= 16; t++) EXPECT_EQ(console_value(uint16_t(2782 + t)), t) << t;
    const auto w = console_writes(sim.record());
    int writes = 0;
    for (const auto &p : w) writes += p.first >= 2783 && p.first <= 2798;
    EXPECT_EQ(writes, 16) << "APPLY writes every track once, the tap none";
}

TEST_F(E2eGroups, HeadphonePreOnMainLKeepsItsSoloLevel) {
    sim_start();
    ASSERT_EQ(console_value(2560), 1200);
    run(std::string(kSystemTab) + kPhonesCard + kMainLPre);
    EXPECT_EQ(console_value(2560), 0x8000 | 1200);
    EXPECT_EQ(console_value(2561), 0);
}

TEST_F(E2eGroups, TheDcaPageOpensFromItsStripEditsTheConsoleAndLeadsBack) {
    sim_start();
    ASSERT_EQ(console_value(3023), 0x000F);
    ASSERT_EQ(console_value(3028), 1);
    run(std::string(kDcaTab) + kDca1Edit + capture("dca.bmp") + kCh5Dca1 + kClose + kDca2On);
    EXPECT_EQ(console_value(3023), 0x001F) << "channel 5 joined DCA 1 on the DCA page";
    EXPECT_EQ(console_value(3028), 0) << "back on the DCA layer, DCA 2's ON switched";
    // The DCA page's chosen MEMBERS tab (0x0B3A4D) lies where the DCA layer has nothing.
    EXPECT_EQ(shot("dca.bmp").at(1200, 90), 0x09C9);
}
