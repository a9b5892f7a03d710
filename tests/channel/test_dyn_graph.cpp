// The dynamics curves as drawn: the editor's graph, the transfer boxes, the limiter's line, the
// redraw after a change, and the handles' drags.
#include "channel/dyn_curve.h"
#include "ui/ui_graph.h"
#include "ui/ui_style.h"

#include "dyn_test_env.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The editor's compressor plot (x offset -42) and gate plot, on the 1600-wide canvas.
constexpr int kCompX0 = 414, kCompY0 = 219, kCompSize = 302;
// The plot's bottom edge is row 222 + 310 = 532 and its right edge column 734; the gate tests
// below count from both.
constexpr int kGateX0 = 424, kGateY0 = 222, kGateSize = 310;
constexpr uint16_t kGraphBg = 0x10A2;
// The plot's background and the grid colours drawn on it: what a pixel shows where no curve or
// fill covers it.
constexpr uint16_t kGridColors[] = {0x10A2, 0x2986, 0x1904};

// The colours go through the same 565 conversion as drawn lines, so pixels can be compared for
// equality.
const uint16_t kCompLine = ui_line_color565(UI_COLOR_LITERAL | DYN_COMP_RGB);
const uint16_t kGateLine = ui_line_color565(UI_COLOR_LITERAL | DYN_GATE_RGB);
const uint16_t kOffLine = ui_line_color565(UI_COLOR_LITERAL | DYN_OFF_RGB);

bool unfilled(uint16_t px) {
    return std::find(std::begin(kGridColors), std::end(kGridColors), px) != std::end(kGridColors);
}

// Where the editor draws an input and an output level of the compressor.
int comp_x(float v) {
    // 80 dB span 302 pixels, rounded to the nearest: -40 dB gives 414 + 151 = 565.
    return kCompX0 + int(std::floor((v + 80) * kCompSize / 80 + 0.5f));
}
float comp_y(float u) {
    // Levels above 0 dB are held at the plot's top row, as the drawn line is. -40 dB gives 219 +
    // 151 = 370.
    return kCompY0 + std::floor(-std::min(0.0f, u) * kCompSize / 80 + 0.5f);
}

// The compressor's output by its words, in dB.
float comp_out(uint16_t threshold, uint16_t ratio, uint16_t gain, float x) {
    const float t = -float(threshold & 0x7FFF) / 10.0f, r = std::max(1.0f, ratio / 100.0f);
    return (x <= t ? x : t + (x - t) / r) + (gain - 1200) / 10.0f;
}

// Renders pages and reads pixels back. Tests hold the words first, open the page, call draw, then
// look for the line's exact colour in a column.
class DynGraph : public DynPageTest {
protected:
    void draw(void) {
        // Invalidating the whole screen makes the refresh repaint everything, so no pixel is left
        // over from an earlier state.
        lv_obj_invalidate(screen);
        lv_headless_refresh();
    }
    // The mean row of the line's fully covered pixels in column x between rows top and bottom;
    // -1 when the column has none.
    static float line_row(int x, int top, int bottom, uint16_t colour) {
        int n = 0, sum = 0;
        for (int y = top; y <= bottom; y++)
            if (ui_test_px(lv_coord_t(x), lv_coord_t(y)) == colour) {
                n++;
                sum += y;
            }
        return n ? float(sum) / float(n) : -1.0f;
    }
    // Sets the words without touching a page, so call it before opening one. The block is on
    // unless told otherwise.
    void comp_set(uint16_t threshold, uint16_t ratio, uint16_t gain, uint16_t on = 1) {
        hold(kThreshold, threshold);
        hold(kRatio, ratio);
        hold(kGain, gain);
        hold(kCompOn, on);
    }
};

TEST_F(DynGraph, TheTransferFunctionsFollowTheirWords) {
    struct Case {
        uint16_t threshold, ratio, gain;
    };
    const Case cases[] = {
        {0x8000 | 200, 400, 1200},  {0, 100, 1400},          {0x8000 | 400, 125, 1200},
        {0x8000 | 800, 6000, 1230}, {0x8000 | 355, 0, 1150}, {0x8000 | 100, 270, 1300},
    };
    for (const Case &c : cases) {
        comp_set(c.threshold, c.ratio, c.gain);
        // The inputs cover both sides of the thresholds and go above 0 dB, where the law must
        // carry on unchanged.
        for (float x : {-80.0f, -55.5f, -35.0f, -20.0f, -10.0f, -0.5f, 0.0f, 12.0f, 20.0f})
            EXPECT_NEAR(dyn_comp_transfer(x), comp_out(c.threshold, c.ratio, c.gain, x), 1e-4f)
                << c.threshold << " " << c.ratio << " " << c.gain << " at " << x;
    }
    struct GateCase {
        uint16_t threshold;
        float x, out;
    };
    // The gate's threshold is a plain count of dB below zero, without sign bit or tenths: 40 is
    // -40 dB. An input exactly at the threshold passes unchanged, and one below it drops to -80
    // dB.
    const GateCase gates[] = {
        {40, -41.0f, -80.0f}, {40, -40.0f, -40.0f}, {40, -10.0f, -10.0f},
        {0, -0.5f, -80.0f},   {80, -80.0f, -80.0f}, {200, -79.0f, -79.0f}, // beyond 80: -80 dB
    };
    for (const GateCase &g : gates) {
        hold(kGateThreshold, g.threshold);
        EXPECT_FLOAT_EQ(dyn_gate_transfer(g.x), g.out) << g.threshold << " at " << g.x;
    }
}

TEST_F(DynGraph, TheEditorsCompressorLineLiesOnTheCurve) {
    struct Case {
        const char *name;
        uint16_t threshold, ratio, gain;
        std::vector<float> inputs;
    };
    // In the first case, -12 dB in is 8 dB over the knee and comes out at -20 + 8/4 = -18 dB,
    // which is row 287 in column 671.
    const Case cases[] = {
        {"knee at -20 dB, 1:4", 0x8000 | 200, 400, 1200, {-70, -55, -35, -12, -7}},
        // 0 dB threshold and +20 dB makeup: out through the top at -20 dB, then along the top.
        {"out through the top", 0, 100, 1400, {-75, -55, -30, -12, -4}},
        {"1:1 is one straight line", 0x8000 | 400, 100, 1200, {-75, -50, -25, -5}},
        // A ratio of 1.25 is not rounded to 1:1.
        {"1:1.25", 0x8000 | 400, 125, 1200, {-60, -25, -5}},
    };
    for (const Case &c : cases) {
        comp_set(c.threshold, c.ratio, c.gain);
        comp_open();
        draw();
        for (float v : c.inputs) {
            const int x = comp_x(v);
            const float y = comp_y(comp_out(c.threshold, c.ratio, c.gain, v));
            // The search starts two rows above the plot because a line along the top edge is
            // thicker than one row and reaches over it.
            const float row = line_row(x, kCompY0 - 2, kCompY0 + kCompSize, kCompLine);
            EXPECT_NEAR(row, y, 1.5f) << c.name << " at " << v << " dB, column " << x;
            // Filled below the line, clear above it.
            if (y + 8 < kCompY0 + kCompSize) {
                EXPECT_FALSE(unfilled(ui_test_px(lv_coord_t(x), lv_coord_t(y + 8))))
                    << c.name << " at " << v;
            }
            // Eight rows clear the line's own thickness. The probe is left out where it would fall
            // outside the plot.
            if (y - 8 > kCompY0) {
                EXPECT_TRUE(unfilled(ui_test_px(lv_coord_t(x), lv_coord_t(y - 8))))
                    << c.name << " at " << v;
            }
        }
        page_clear();
    }
}

TEST_F(DynGraph, AnOffBlockIsDrawnGrey) {
    comp_set(0x8000 | 200, 400, 1200, 0);
    comp_open();
    draw();
    // -55 dB lies under the -20 dB threshold, where input and output are equal with or without
    // compression. The row is therefore known, and the colour is what tells the two states apart.
    const int x = comp_x(-55);
    EXPECT_NEAR(line_row(x, kCompY0, kCompY0 + kCompSize, kOffLine), comp_y(-55), 1.5f);
    EXPECT_LT(line_row(x, kCompY0, kCompY0 + kCompSize, kCompLine), 0.0f);
}

TEST_F(DynGraph, TheGateFillsRightOfItsThreshold) {
    struct Case {
        uint16_t threshold, on;
        int x;           // a column of the plot
        bool filled;     // above the bottom row
        uint16_t colour; // of the diagonal, where filled
    };
    // Half of the 310 pixels, since -40 dB is the middle of the 80 dB range.
    const int h40 = kGateX0 + 155; // -40 dB
    const Case cases[] = {
        {40, 1, h40 - 60, false, 0},
        {40, 1, h40 + 60, true, kGateLine},
        {40, 0, h40 + 60, true, kOffLine},
        // -80 dB: the whole triangle under the diagonal.
        {80, 1, kGateX0 + 21, true, kGateLine},
        {0, 1, kGateX0 + kGateSize - 6, false, 0},
    };
    for (const Case &c : cases) {
        hold(kGateThreshold, c.threshold);
        hold(kGateOn, c.on);
        gate_open();
        draw();
        const int bottom = kGateY0 + kGateSize;
        // Three rows above the bottom keeps the probe off the line that runs along the plot's
        // lower edge.
        EXPECT_EQ(!unfilled(ui_test_px(lv_coord_t(c.x), lv_coord_t(bottom - 3))), c.filled)
            << c.threshold << " column " << c.x;
        if (c.filled) {
            // An open gate passes its input unchanged and the plot is square, so the line climbs
            // one row per column: column 639 is 215 from the left and expects row 317.
            const float diagonal = float(bottom - (c.x - kGateX0));
            EXPECT_NEAR(line_row(c.x, kGateY0 - 2, bottom, c.colour), diagonal, 1.5f)
                << c.threshold << " column " << c.x;
        }
        page_clear();
    }
}

TEST_F(DynGraph, TransferBoxesPlotColumnsOverTheirGrid) {
    // 101 x 101 pixels: column i is input i - 80 dB, row bottom - (out + 80).
    lv_obj_t *gate = ui_panel_create(root, 300, 100, 101, 101);
    lv_obj_t *comp = ui_panel_create(root, 100, 100, 101, 101);
    // A known background lets the fill check below compare against a single colour.
    for (lv_obj_t *b : {gate, comp}) ui_bg_color_set_565(b, kGraphBg);
    comp_set(0x8000 | 200, 200, 1200);
    hold(kGateThreshold, 40);
    dyn_box_graphs_attach(gate, comp, 0);
    draw();
    const uint16_t comp_curve = ui_rgb565(ui_theme_color(DYN_COMP_RGB));
    const uint16_t gate_curve = ui_rgb565(ui_theme_color(DYN_GATE_RGB));
    struct Case {
        int x0, i;
        uint16_t curve;
        float out;
        bool filled;
    };
    // Column 90 is +10 dB in: 30 dB over the threshold at 1:2 gives -5 dB, row 125. Column 99
    // gives -0.5 dB, and row 120.5 rounds down to 120. Gate column 25 is -55 dB, under the -40 dB
    // threshold, so it stays empty.
    const Case cases[] = {
        {100, 30, comp_curve, -50.0f, true}, {100, 90, comp_curve, -5.0f, true},
        {100, 99, comp_curve, -0.5f, true},  {300, 25, gate_curve, -80.0f, false},
        {300, 65, gate_curve, -15.0f, true}, {300, 95, gate_curve, 15.0f, true},
    };
    for (const Case &c : cases) {
        const int x = c.x0 + c.i, row = int(std::floor(200 - (c.out + 80)));
        // A closed column has no curve pixel to look for; the fill check after this covers it.
        if (c.out > -80.0f) {
            EXPECT_EQ(ui_test_px(lv_coord_t(x), lv_coord_t(row)), c.curve) << x;
        }
        EXPECT_EQ(ui_test_px(lv_coord_t(x), 198) != kGraphBg, c.filled) << x;
    }
    // The unity line up to 0 dB shows where the gate is closed.
    EXPECT_EQ(ui_test_px(310, 190), 0x39E8);
}

TEST_F(DynGraph, TheLimitersLineAndLabelFollowTheCeiling) {
    struct Case {
        const char *name;
        bool bus;
        uint8_t caps;
        uint16_t flags;
        int y;
        const char *label;
    };
    // Bit 7 enables the limiter and the bits from 8 up count the ceiling in half dB below zero:
    // 0x05 is -2.5 dB, 0x1F is -15.5 dB. At 302 pixels for 80 dB, 15.5 dB is 58.5 pixels, rounded
    // to 59, hence row 278. Row -1 means no line.
    const Case cases[] = {
        {"ceiling 0 dB on the 0 dB line", true, 0x20, 0x0080, 219, "LIMIT 0.0dB"},
        {"ceiling -2.5 dB", true, 0x20, 0x0580, 228, "LIMIT -2.5dB"},
        {"ceiling -15.5 dB", true, 0x20, 0x1F80, 278, "LIMIT -15.5dB"},
        {"limiter off", true, 0x20, 0x0500, -1, nullptr},
        {"a bus without a limiter", true, 0x40, 0x0580, -1, nullptr},
        {"an input channel", false, 0x20, 0x0580, -1, nullptr},
    };
    for (const Case &c : cases) {
        hold(c.bus ? kBusFlags : kFlags, c.flags);
        if (c.bus) {
            bus_open(c.caps);
        } else {
            // The bus entry gets the limiter bit too, and the input channel's page must still show
            // no limiter.
            dyn_caps[1] = c.caps;
            comp_open(c.caps);
        }
        EXPECT_EQ(dyn_limit_line_y(), c.y) << c.name;
        lv_obj_t *label = dyn_controls.limit_label;
        if (c.label) {
            ASSERT_NE(label, nullptr) << c.name;
            EXPECT_STREQ(lv_label_get_text(label), c.label) << c.name;
            EXPECT_FALSE(lv_obj_has_flag(label, LV_OBJ_FLAG_HIDDEN)) << c.name;
            EXPECT_EQ(ui_test_coords(label).y1, c.y + 4) << c.name;
            draw();
            // Dashes of 8 every 12 from the plot's left edge.
            const uint16_t dash = ui_line_color565(0xFFB000);
            EXPECT_EQ(ui_test_px(kCompX0 + 3, lv_coord_t(c.y)), dash) << c.name;
            // Offset 10 falls in the gap from 8 to 11. Offsets 3 and 15 fall in the first and
            // second dash.
            EXPECT_NE(ui_test_px(kCompX0 + 10, lv_coord_t(c.y)), dash) << c.name;
            EXPECT_EQ(ui_test_px(kCompX0 + 15, lv_coord_t(c.y)), dash) << c.name;
        } else if (label) {
            // Without a limiter the label may be missing or hidden; either will do.
            EXPECT_TRUE(lv_obj_has_flag(label, LV_OBJ_FLAG_HIDDEN)) << c.name;
        }
        page_clear();
    }
}

TEST_F(DynGraph, ARatioChangeRedrawsOnlyRightOfTheThreshold) {
    comp_set(0x8000 | 400, 200, 1200);
    comp_open();
    draw();
    // Drops the areas flushed by the full draw, so that what is collected next comes from the
    // ratio change alone.
    lv_headless_take_flushes();
    // Below the threshold the curve does not depend on the ratio, so that part of the plot can
    // stay as it is.
    param_set(kRatio, 400);
    lv_headless_refresh();
    const std::vector<lv_area_t> after_ratio = lv_headless_take_flushes();
    ASSERT_FALSE(after_ratio.empty());
    // The threshold lies at x 565; a margin of 6 covers its handle's line.
    for (const lv_area_t &a : after_ratio) EXPECT_GE(a.x1, 559) << a.x1 << "," << a.y1;
    param_set(kThreshold, 0x8000 | 300);
    lv_headless_refresh();
    // Starts at the canvas width, so that if nothing were flushed the check below would fail.
    lv_coord_t left = 1600;
    for (const lv_area_t &a : lv_headless_take_flushes()) left = std::min(left, a.x1);
    // 372 is 42 pixels left of the plot's left edge at 414, so the redrawn area has to reach
    // beyond the plot itself.
    EXPECT_LE(left, 372) << "a moved threshold redraws the whole graph";
}

TEST_F(DynGraph, TheHandlesSitOnTheCurve) {
    comp_set(0x8000 | 400, 200, 1230);
    comp_open();
    // T at the threshold (-40 dB in, -37 dB out), R at the right edge (-17 dB out).
    const lv_point_t t = centre(dyn_handles[DYN_HANDLE_T]);
    const lv_point_t r = centre(dyn_handles[DYN_HANDLE_R]);
    EXPECT_EQ(t.x, kCompX0 + 151);
    // 521 is the plot's bottom row, 219 + 302. An output of -37 dB is 43 dB above the floor, and
    // 43 x 302/80 rounds to 162.
    EXPECT_EQ(t.y, 521 - 162);
    EXPECT_EQ(r.x, kCompX0 + 302);
    // At 0 dB in, the output is -40 + 40/2 + 3 = -17 dB, 63 dB above the floor: 238 pixels.
    EXPECT_EQ(r.y, 521 - 238);
    EXPECT_EQ(lv_obj_get_style_border_color(dyn_handles[0], LV_PART_MAIN).full, 0xF7BF);
    // The page stays open here: the handles must change colour on the parameter change itself,
    // without a rebuild.
    param_set(kCompOn, 0);
    EXPECT_EQ(lv_obj_get_style_border_color(dyn_handles[0], LV_PART_MAIN).full, 0x7C11);
}

// The (ratio, threshold) pairs written while a handle is dragged through the points, with
// repeats of the same pair left out.
std::vector<param_write> drag_writes(std::initializer_list<lv_point_t> points) {
    test_captured().clear();
    ui_test_drag(points);
    const std::vector<param_write> writes = captured_writes();
    std::vector<param_write> out;
    // Writes arrive as a ratio followed by its threshold, so the loop steps by two and ignores a
    // last one without a partner.
    for (size_t i = 0; i + 1 < writes.size(); i += 2) {
        const size_t n = out.size();
        // Compares with the last kept pair only, so a pair that returns after a different one is
        // listed again.
        if (n >= 2 && out[n - 2] == writes[i] && out[n - 1] == writes[i + 1]) continue;
        out.push_back(writes[i]);
        out.push_back(writes[i + 1]);
    }
    return out;
}

TEST_F(DynGraph, DraggingTMovesTheThresholdToTheEdges) {
    comp_set(0x8000 | 400, 200, 1200);
    comp_open();
    const lv_point_t t = centre(dyn_handles[DYN_HANDLE_T]);
    // 800 is past the right edge at 716 and stops at 0 dB, written without the sign bit. 300 is
    // left of 414 and stops at -80 dB. 640 is 76 pixels from the right edge: 76 x 80/302 = 20.1
    // dB, word 201. The first pair repeats the held words from the start point.
    EXPECT_EQ(drag_writes({t, {800, t.y}, {300, t.y}, {640, t.y}}),
              (std::vector<param_write>{{kRatio, 200},
                                        {kThreshold, 0x8000 | 400},
                                        {kRatio, 200},
                                        {kThreshold, 0},
                                        {kRatio, 200},
                                        {kThreshold, 0x8000 | 800},
                                        {kRatio, 200},
                                        {kThreshold, 0x8000 | 201}}));
}

TEST_F(DynGraph, DraggingRSetsTheRatioAboveTAndInfinityLevelOrBelow) {
    comp_set(0x8000 | 400, 100, 1200);
    comp_open();
    // T at (565, 370), R at (716, 219).
    const lv_point_t r = centre(dyn_handles[DYN_HANDLE_R]);
    ASSERT_EQ(r.y, 219);
    // The ratio is the run from T to the right edge over R's rise above T: at row 320 that is
    // 151/50 = 3.02, word 302. Level with T there is no rise and the ratio takes its top word,
    // 6000. Row 400 gives the same pair, which is folded into one. Row 215 is above the 1:1
    // position and stops at 100.
    EXPECT_EQ(drag_writes({r, {716, 320}, {716, 370}, {716, 400}, {716, 215}}),
              (std::vector<param_write>{{kRatio, 100},
                                        {kThreshold, 0x8000 | 400},
                                        {kRatio, 302},
                                        {kThreshold, 0x8000 | 400},
                                        {kRatio, 6000},
                                        {kThreshold, 0x8000 | 400},
                                        {kRatio, 100},
                                        {kThreshold, 0x8000 | 400}}));
    EXPECT_EQ(box_text("RATIO"), "1 : 1");
}

TEST_F(DynGraph, DraggingTheGatesTMovesItsThreshold) {
    hold(kGateThreshold, 40);
    gate_open();
    const lv_point_t t = centre(dyn_handles[DYN_HANDLE_T]);
    EXPECT_EQ(t.x, kGateX0 + 155);
    EXPECT_EQ(t.y, 532 - 155);
    test_captured().clear();
    // 672 is 62 pixels from the right edge at 734, and 62 x 80/310 = 16 dB. The two outer points
    // stop at 0 and 80.
    ui_test_drag({t, {672, t.y}, {900, t.y}, {300, t.y}});
    std::vector<uint16_t> thresholds;
    for (const param_write &w : captured_writes()) {
        // Unlike the compressor's handles, which write ratio and threshold together, this one may
        // write the threshold alone.
        EXPECT_EQ(w.id, kGateThreshold);
        if (thresholds.empty() || thresholds.back() != w.value) thresholds.push_back(w.value);
    }
    EXPECT_EQ(thresholds, (std::vector<uint16_t>{40, 16, 0, 80}));
}

} // namespace
