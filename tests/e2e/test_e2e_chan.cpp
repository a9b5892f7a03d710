// The input-channel and processing pages of the running application against the simulator's
// console: a tap on a strip's name opens the channel's page with the console's values, its
// knob and 48 V button edit the console, the analyser of its PEQ editor shows the console's
// spectrum, and the close button leads back to the layer the user came from.
#include "e2e_fixture.h"
#include "e2e_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Channel 3 (index 2): block 188; the simulator starts it with 48 V on and gain 24.
constexpr uint16_t kCh3Phantom = 189, kCh3Gain = 196;
constexpr uint16_t kCh3GainStart = 24;
// The analyser's on word.
constexpr uint16_t kRtaOn = 3287;
constexpr uint8_t kRtaCommand = 0x46;

// Places on the 1600 x 1000 canvas. Strip names of the first mixer row, 311 px apart; the
// header's tabs; the detail pages' close button.
constexpr char kSettle[] = "e 3000\n";
constexpr int kNameY = 90, kName1X = 198, kStripPitch = 311;
constexpr int kTabY = 27, kTab1X = 85, kTab2X = 255, kTabBarY = 6;
constexpr char kClose[] = "t 34 34\n";
// The channel page: the GAIN box, the 48 V button and the shared knob's column; the 48 V
// dialog's TURN ON 48V; the PEQ box.
constexpr char kGainBox[] = "t 964 179\n";
constexpr char kPhantomButton[] = "t 787 179\n";
constexpr char kTurnOn[] = "t 998 590\n";
constexpr char kPeqBox[] = "t 826 392\n";
constexpr int kKnobX = 1396, kEditorTop = 211, kEditorTravel = 403;
// The 48 V button's switch track, left of its knob.
constexpr int kSwitchX = 770, kSwitchY = 196;
constexpr uint16_t kSwitchOn = 0xE249; // 0xE5484D
constexpr uint16_t kAccent = 0x059C;
// The PEQ editor's plot, where the analyser's bars stand; the band columns below it.
constexpr int kPlotX1 = 240, kPlotX2 = 1090, kPlotY1 = 120, kPlotY2 = 330;
constexpr int kColumnsY1 = 400, kColumnsY2 = 660;

std::string tap(int x, int y) {
    return "t " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class E2eChan : public E2eSimTest {
protected:
    // The top row of the shared knob's cap, -1 when not found.
    static int knob_top(const e2e_bmp &bmp) {
        for (int y = kEditorTop; y < kEditorTop + 472; y++)
            if (bmp.at(kKnobX, y) == 0xFFFF) return y;
        return -1;
    }
    // Whether the header draws the tab at x as the selected one.
    static bool tab_selected(const e2e_bmp &bmp, int x) { return bmp.at(x, kTabBarY) == kAccent; }
};

} // namespace

TEST_F(E2eChan, AChannelsPageShowsTheConsolesValuesAndEditsThemBothWays) {
    sim_start();
    connect_run(std::string(kSettle) + tap(kName1X + 2 * kStripPitch, kNameY) + "e 800\n" +
                capture("page.bmp") + kGainBox + "e 400\n" + capture("knob.bmp") +
                "a 1396 496 1396 396\ne 600\n" + capture("knob2.bmp") + kPhantomButton + "e 600\n" +
                kPhantomButton + "e 600\n" + kTurnOn + "e 600\n" + kClose + "e 800\n" +
                capture("back.bmp"));

    const e2e_bmp page = shot("page.bmp"), back = shot("back.bmp");
    ASSERT_EQ(page.w, 1600);
    EXPECT_EQ(page.at(kSwitchX, kSwitchY), kSwitchOn) << "the console's 48 V is on";

    // The drag writes rising gains (its first step may lie one below: the law does not give
    // every value back at its own position), and the console keeps the last.
    const std::vector<uint16_t> gains = e2e_writes_to(sim.record(), kCh3Gain);
    ASSERT_GE(gains.size(), 3u) << "a 100 px drag crosses several gain steps";
    for (size_t i = 1; i < gains.size(); i++) {
        EXPECT_GT(gains[i], gains[i - 1]) << "a drag up raises the gain";
        EXPECT_LE(gains[i], 63);
    }
    EXPECT_GT(gains.back(), kCh3GainStart);
    // The knob showed the console's gain before the drag and the written one after it: its
    // cap moved by the travel of the difference.
    const int before = knob_top(shot("knob.bmp")), after = knob_top(shot("knob2.bmp"));
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    EXPECT_NEAR(before - after, kEditorTravel * (gains.back() - kCh3GainStart) / 64, 3);
    EXPECT_LT(before, kEditorTop + kEditorTravel - 100) << "not at gain 0";
    EXPECT_EQ(console_value(kCh3Gain), gains.back());
    // Off at once; on only through the dialog's answer.
    EXPECT_EQ(e2e_writes_to(sim.record(), kCh3Phantom), (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(console_value(kCh3Phantom), 1);
    EXPECT_TRUE(tab_selected(back, kTab1X)) << "back on the layer of the strip";
}

TEST_F(E2eChan, TheCloseButtonLeadsBackToTheLayerTheUserCameFrom) {
    sim_start();
    connect_run(std::string(kSettle) + tap(kTab2X, kTabY) + "e 800\n" + capture("layer.bmp") +
                tap(kName1X, kNameY) + "e 800\n" + capture("page.bmp") + kClose + "e 800\n" +
                capture("back.bmp"));
    const e2e_bmp layer = shot("layer.bmp"), page = shot("page.bmp"), back = shot("back.bmp");
    ASSERT_TRUE(tab_selected(layer, kTab2X));
    EXPECT_NE(e2e_differing(layer, page, 0, 50, 1599, 999), 0) << "another page";
    EXPECT_TRUE(tab_selected(back, kTab2X));
    EXPECT_FALSE(tab_selected(back, kTab1X));
}

TEST_F(E2eChan, TheProcessingPagesAnalyserShowsTheConsolesSpectrum) {
    sim_start();
    sim.send("set " + std::to_string(kRtaOn) + " 1");
    connect_run(std::string(kSettle) + tap(kName1X, kNameY) + "e 600\n" + kPeqBox + "e 1500\n" +
                capture("a.bmp") + "e 700\n" + capture("b.bmp"));
    int requests = 0, replies = 0;
    for (const e2e_record_t &r : sim.record())
        for (const auto &[command, p] : e2e_frames(r.hex)) {
            if (command != kRtaCommand) continue;
            if (r.kind == "rx") requests++;
            if (r.kind == "tx" && p.size() > 2) replies++;
        }
    EXPECT_GE(requests, 3);
    EXPECT_GE(replies, 3);
    // The spectrum moves: the bars in the plot change, the rest of the editor stays.
    const e2e_bmp a = shot("a.bmp"), b = shot("b.bmp");
    EXPECT_GT(e2e_differing(a, b, kPlotX1, kPlotY1, kPlotX2, kPlotY2), 200);
    EXPECT_EQ(e2e_differing(a, b, kPlotX1, kColumnsY1, kPlotX2, kColumnsY2), 0);
}
