// The mixer page's EQ thumbnails against the simulator: every strip shows its console's EQ
// curve, and a band changed on the console's surface redraws channel 1's thumbnail.
#include "e2e_fixture.h"
#include "ui/ui_theme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Channel 1's band 3 gain word (block 64, EQ base 106, band 3 at + 8, gain at + 2); the
// simulator starts it at -5 dB.
constexpr uint16_t kCh1Band3Gain = 116;
// Layer CH1-8 on the 1600 x 1000 canvas: strips 311 px apart from x 4 in the row y 56..430.
constexpr int kStripX = 4, kStripW = 308, kStripPitch = 311, kRowTop = 56, kRowBottom = 430;

// A thumbnail: its 0 dB line across it, and how far above and below it the curve may go.
struct thumb_t {
    int x1 = -1, x2 = -1, centre = -1;
};
constexpr int kReach = 44; // a thumbnail is at most 90 high

// The thumbnail in strip s, found by its 0 dB line: the longest run of that line's colour.
thumb_t thumbnail(const e2e_bmp &bmp, int s) {
    thumb_t best;
    for (int y = kRowTop; y < kRowBottom; y++) {
        int run = 0;
        for (int x = kStripX + s * kStripPitch; x < kStripX + s * kStripPitch + kStripW; x++) {
            run = bmp.at(x, y) == 0x39E8 ? run + 1 : 0;
            if (run > best.x2 - best.x1 + 1) best = {x - run + 1, x, y};
        }
    }
    return best;
}

// The top row of the curve's colour in column x of a thumbnail, -1 for none.
int curve_top(const e2e_bmp &bmp, const thumb_t &t, int x) {
    const uint16_t line = ui_rgb565(ui_theme_color(0x03B1E7));
    for (int y = t.centre - kReach; y <= t.centre + kReach; y++)
        if (bmp.at(x, y) == line) return y;
    return -1;
}

class E2eEq : public E2eSimTest {
protected:
    e2e_bmp shot(const std::string &path) {
        e2e_bmp bmp;
        EXPECT_TRUE(e2e_bmp_read(path, &bmp)) << path;
        return bmp;
    }
};

} // namespace

TEST_F(E2eEq, ABandChangedOnTheConsoleRedrawsTheStripsThumbnail) {
    sim_start();
    const std::string before = dir.file("before.bmp"), after = dir.file("after.bmp");
    e2e_app_config c;
    c.zm_p = sim.port();
    c.env["ZM_A"] = "connect";
    c.script = "e 1500\nc " + before + "\ne 1500\nc " + after + "\n";
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    ASSERT_TRUE(app.wait_log("roteiro: captura " + before, 20000)) << app.log();
    sim.send("set " + std::to_string(kCh1Band3Gain) + " 620"); // +12 dB at 1 kHz
    ASSERT_TRUE(app.wait(20000)) << app.log();
    ASSERT_EQ(app.result().exit_code, 0);

    const e2e_bmp a = shot(before), b = shot(after);
    ASSERT_EQ(a.w, 1600);
    const thumb_t thumb = thumbnail(a, 0);
    ASSERT_GT(thumb.x2 - thumb.x1, 100) << "channel 1 has its thumbnail";
    // 1 kHz lies 0.566 of three decades across.
    const int x = thumb.x1 + int(0.566 * (thumb.x2 - thumb.x1) + 0.5);
    const int centre = thumb.centre;
    const int was = curve_top(a, thumb, x), now = curve_top(b, thumb, x);
    ASSERT_GT(was, 0);
    ASSERT_GT(now, 0);
    EXPECT_GT(was, centre - 4) << "the band cut 5 dB";
    EXPECT_LT(now, centre - 15) << "the band now lifts 12 dB";
    // Every strip of the layer draws a curve of its own.
    for (int s = 1; s < 4; s++) {
        const thumb_t other = thumbnail(a, s);
        ASSERT_GT(other.x2 - other.x1, 100) << s;
        int drawn = 0;
        for (int px = other.x1; px <= other.x2; px++) drawn += curve_top(a, other, px) >= 0;
        EXPECT_GT(drawn, (other.x2 - other.x1) / 2) << "strip " << s;
    }
}
