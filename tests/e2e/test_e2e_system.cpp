// The SYSTEM page of the running application against the simulator's console on 127.0.0.1:
// a scene CALL moves the mixer's faders to the scene's levels, SAVE and RENAME reach the
// console, the device name edited here becomes the console's, and a factory reset brings the
// console's seeded values back on screen. Read through the simulator's commands, the
// application's standard output and its screenshots.
#include "e2e_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Taps on the 1600 x 1000 canvas: the header tabs, the SYSTEM menu, the SCENE section's rows
// and buttons, the home grid's cards, the reset dialog's RESTORE button.
constexpr char kMixerTab[] = "t 86 28\ne 500\n";
constexpr char kSystemTab[] = "t 1269 28\ne 500\n";
constexpr char kSceneMenu[] = "t 114 176\ne 500\n";
constexpr char kCall[] = "t 1420 238\n", kSave[] = "t 1420 310\n", kRename[] = "t 1420 382\n";
constexpr char kVersionCard[] = "t 470 516\ne 500\n", kResetCard[] = "t 910 220\ne 500\n";
constexpr char kRestore[] = "t 988 565\n";
// The device-name field of the VERSION page.
constexpr char kDeviceNameField[] = "t 1000 208\ne 500\n";
// The script starts once connected; this leaves the read-back and its rebuild behind it.
constexpr char kSettle[] = "e 1500\n";
// Down channel 1's fader from its knob, 100 px.
constexpr char kDragCh1[] = "a 28 132 28 232\ne 600\n";

// Layer CH1-8: strips 311 px apart, the knob column x 28 of the top row, y 56..430.
constexpr int kStripPitch = 311, kKnobX = 28, kRowTop = 56, kRowBottom = 430;
constexpr uint16_t kKnobTop = 0xFFFF;
constexpr uint16_t kCh1Level = 76, kCh4Level = 262;

std::string row_tap(int scene) {
    return "t 700 " + std::to_string(208 + 63 * (scene - 1) + 28) + "\ne 300\n";
}

int knob_row(const e2e_bmp &bmp, int strip) {
    for (int y = kRowTop; y < kRowBottom; y++)
        if (bmp.at(kKnobX + strip * kStripPitch, y) == kKnobTop) return y;
    return -1;
}

class E2eSystem : public E2eSimTest {
protected:
    e2e_app_result run(const std::string &script) {
        return connect_run(std::string(kSettle) + script);
    }
    std::string ask(const std::string &line) {
        sim.send(line);
        return sim.read_line();
    }
};

} // namespace

TEST_F(E2eSystem, CallingASceneMovesTheFadersToItsLevels) {
    sim_start();
    // In scene 4 channel 4 stands where channel 2 stands in the starting scene (1065).
    const e2e_app_result r =
        run(capture("before.bmp") + kSystemTab + kSceneMenu + row_tap(4) + kCall + "e 1500\n" +
            kMixerTab + "e 1000\n" + capture("after.bmp"));
    EXPECT_NE(r.out.find("cena: CALL cena 4\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("call scene 4 success!\ncena: CALL confirmado\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(ask("getscene"), "scene 4");
    EXPECT_EQ(console_value(kCh4Level), 1065);

    const e2e_bmp before = shot("before.bmp"), after = shot("after.bmp");
    const int ch2_before = knob_row(before, 1), ch4_before = knob_row(before, 3);
    ASSERT_GT(ch2_before, 0);
    ASSERT_GT(ch4_before, 0);
    ASSERT_NE(ch2_before, ch4_before);
    EXPECT_EQ(knob_row(after, 3), ch2_before);
    EXPECT_GT(knob_row(after, 0), knob_row(before, 0)) << "channel 1 is 3 dB lower in scene 4";
}

TEST_F(E2eSystem, SaveAndRenameReachTheConsole) {
    sim_start();
    const e2e_app_result r =
        run(std::string(kDragCh1) + kSystemTab + kSceneMenu + row_tap(9) + kSave + "e 800\n" +
            row_tap(6) + kRename + "e 500\nk Intro\nn\n" + "e 800\n" + capture("renamed.bmp"));
    EXPECT_NE(r.out.find("cena: SAVE cena 9\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("save scene success!\ncena: SAVE confirmado\n"), std::string::npos)
        << r.out;
    const uint16_t level = console_value(kCh1Level);
    EXPECT_LT(level, 1215) << "the drag moved channel 1";
    EXPECT_EQ(ask("getscene 9 76"), "scenevalue 9 76 " + std::to_string(level));
    EXPECT_EQ(ask("getscene 6"), "scene 6 Intro");
    EXPECT_EQ(ask("getscene 7"), "scene 7 ");
}

TEST_F(E2eSystem, TheDeviceNameEditedHereIsTheConsoles) {
    sim_start();
    const e2e_app_result r = run(std::string(kSystemTab) + kVersionCard + capture("version.bmp") +
                                 kDeviceNameField + "s\nk Booth\nn\ne 800\n");
    EXPECT_NE(r.log.find("roteiro: campo 'TQ16M'"), std::string::npos)
        << "the field opens with the console's name\n"
        << r.log;
    EXPECT_EQ(ask("getdevname"), "devname Booth");
}

TEST_F(E2eSystem, AFactoryResetBringsTheSeededValuesBackOnScreen) {
    sim_start();
    const e2e_app_result r =
        run(capture("seeded.bmp") + kDragCh1 + capture("moved.bmp") + kSystemTab + kResetCard +
            kRestore + "e 1500\n" + kMixerTab + "e 1000\n" + capture("reset.bmp"));
    EXPECT_EQ(console_value(kCh1Level), 1215);
    const e2e_bmp seeded = shot("seeded.bmp"), moved = shot("moved.bmp"), reset = shot("reset.bmp");
    ASSERT_GT(knob_row(seeded, 0), 0);
    EXPECT_GT(knob_row(moved, 0), knob_row(seeded, 0));
    EXPECT_EQ(knob_row(reset, 0), knob_row(seeded, 0));
}
