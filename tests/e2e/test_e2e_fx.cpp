// The effects page of the running application against the simulator's console: each processor,
// opened from its strip, takes an effect type, a parameter from the value editor and one from
// TAP to the console and leads back to its layer; a type changed on the console's surface moves
// the page's grid and renames its rows where they are.
#include "e2e_fixture.h"
#include "e2e_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint16_t fx_type_word(int f) {
    return uint16_t(3097 + f);
}
constexpr uint16_t fx_row0_word(int f) {
    return uint16_t(2940 + 45 * f);
}
// Type 8 ("DELAY1"): row 0 in 5 ms steps up to 135, with TAP.
constexpr uint16_t kDelayType = 8, kDelayMax = 135;

// Places on the 1600 x 1000 canvas: the DIGI-FX tab and its selected look, the FX strips'
// names, the close button; on the effects page the type buttons, row 0, TAP and the value
// editor's column.
constexpr char kSettle[] = "e 3000\n";
constexpr int kDigiFxTabX = 469, kTabY = 27, kTabBarY = 6;
constexpr int kFxNameX[2] = {198, 509}, kFxNameY = 466;
constexpr char kClose[] = "t 34 34\n";
constexpr int kRow0X = 653, kRowY = 179, kTapX = 1158, kEditorX = 1396;
constexpr uint16_t kAccent = 0x059C;

std::string tap(int x, int y) {
    return "t " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Type n's button in the grid beside the PEQ card: its left x and top y.
int type_x(int n) {
    return 263 + 162 * ((n - 1) % 4);
}
int type_y(int n) {
    return 292 + 78 * ((n - 1) / 4);
}
std::string type_tap(int n) {
    return tap(type_x(n) + 77, type_y(n) + 35);
}

// The chosen look of a type button and of a parameter row: the accent border, at the middle of
// the left edge.
bool type_chosen(const e2e_bmp &bmp, int n) {
    return bmp.at(type_x(n) + 1, type_y(n) + 35) == kAccent;
}
bool row0_chosen(const e2e_bmp &bmp) {
    return bmp.at(523 + 1, 136 + 43) == kAccent;
}

class E2eFx : public E2eSimTest {
protected:
    // Processor f opened from its strip: the type, then row 0 from the value editor dragged past
    // its top, then from two TAP presses about 300 ms apart (60 steps of 5 ms; the cap lies at
    // 675 ms), then the close button.
    void edit_and_leave(int f) {
        sim_start();
        connect_run(std::string(kSettle) + tap(kDigiFxTabX, kTabY) + "e 600\n" +
                    tap(kFxNameX[f], kFxNameY) + "e 800\n" + capture("page.bmp") +
                    type_tap(kDelayType) + "e 600\n" + tap(kRow0X, kRowY) + "e 300\n" + "a " +
                    std::to_string(kEditorX) + " 640 " + std::to_string(kEditorX) + " 150\n" +
                    "e 600\n" + tap(kTapX, kRowY) + "e 200\n" + tap(kTapX, kRowY) + "e 600\n" +
                    capture("edited.bmp") + kClose + "e 800\n" + capture("back.bmp"));

        EXPECT_EQ(e2e_writes_to(sim.record(), fx_type_word(f)),
                  (std::vector<uint16_t>{kDelayType}));
        EXPECT_EQ(console_value(fx_type_word(f)), kDelayType);
        const std::vector<uint16_t> row0 = e2e_writes_to(sim.record(), fx_row0_word(f));
        ASSERT_GE(row0.size(), 3u) << "the drag writes, then TAP";
        // The drag rises to the type's maximum and stops there; TAP's value comes after it.
        const auto top = std::find(row0.begin(), row0.end(), kDelayMax);
        ASSERT_NE(top, row0.end());
        for (auto it = row0.begin(); it != top; ++it) EXPECT_LT(*it, kDelayMax);
        EXPECT_GE(row0.back(), 60);
        EXPECT_LT(row0.back(), kDelayMax);
        EXPECT_EQ(console_value(fx_row0_word(f)), row0.back());

        const e2e_bmp page = shot("page.bmp"), edited = shot("edited.bmp"), back = shot("back.bmp");
        ASSERT_EQ(page.w, 1600);
        EXPECT_TRUE(type_chosen(page, 1)) << "the console's type word 0 shows as type 1";
        EXPECT_TRUE(type_chosen(edited, kDelayType));
        EXPECT_FALSE(type_chosen(edited, 1));
        EXPECT_EQ(back.at(kDigiFxTabX, kTabBarY), kAccent) << "back on the layer of the strip";
    }
};

} // namespace

TEST_F(E2eFx, Fx1TakesItsTypeAndParametersToTheConsoleAndLeadsBack) {
    edit_and_leave(0);
}

TEST_F(E2eFx, Fx2TakesItsTypeAndParametersToTheConsoleAndLeadsBack) {
    edit_and_leave(1);
}

TEST_F(E2eFx, ATypeChangedOnTheConsoleMovesTheGridAndRenamesTheRowsInPlace) {
    sim_start();
    const std::string before = dir.file("before.bmp"), after = dir.file("after.bmp");
    e2e_app_config c = connect_config(std::string(kSettle) + tap(kDigiFxTabX, kTabY) + "e 600\n" +
                                      tap(kFxNameX[1], kFxNameY) + "e 800\n" + tap(kRow0X, kRowY) +
                                      "e 400\nc " + before + "\ne 1500\nc " + after + "\n");
    e2e_app app;
    ASSERT_TRUE(app.start(dir, c)) << app.error();
    ASSERT_TRUE(app.wait_log("roteiro: captura " + before, 20000)) << app.log();
    sim.send("set " + std::to_string(fx_type_word(1)) + " 16");
    ASSERT_TRUE(app.wait(20000)) << app.log();
    ASSERT_EQ(app.result().exit_code, 0);

    const e2e_bmp a = shot("before.bmp"), b = shot("after.bmp");
    ASSERT_EQ(a.w, 1600);
    EXPECT_TRUE(type_chosen(a, 1));
    EXPECT_TRUE(type_chosen(b, 16));
    EXPECT_FALSE(type_chosen(b, 1));
    // The selected row stays selected: the page was not built again.
    EXPECT_TRUE(row0_chosen(a));
    EXPECT_TRUE(row0_chosen(b));
    // Both rows' names change ("REVERB ..." to "FREQUENCY" and "DEPTH").
    EXPECT_GT(e2e_differing(a, b, 537, 145, 769, 163), 50);
    EXPECT_GT(e2e_differing(a, b, 817, 145, 1049, 163), 50);
    // Nothing was written: the console's type is shown, not answered.
    EXPECT_TRUE(e2e_writes_to(sim.record(), fx_type_word(1)).empty());
}
