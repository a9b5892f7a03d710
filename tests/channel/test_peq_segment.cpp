#include "channel/peq_segment.h"
#include "ui/ui_graph.h"
#include "ui/ui_theme.h"

#include "lv_headless.h"
#include "support/draw_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint16_t kBlack = 0x0000;
constexpr uint32_t kCurve = 0x03B1E7;

class PeqSegment : public ::testing::Test {
protected:
    void SetUp() override {
        lv_headless_init(160, 100);
        ui_graph_direct = 0;
    }
    void TearDown() override { lv_headless_deinit(); }
};

uint16_t curve_at(float cover) {
    return drawn(ui_rgb565(ui_theme_color(kCurve)), kBlack, (lv_opa_t)(cover * 255.0f));
}

struct ColumnRun {
    float prev_y, y; // rows from the canvas top; a negative prev_y is the first column
    lv_coord_t top, bottom;
    std::vector<std::pair<int, float>> rows; // row offset from the canvas top, coverage
};

TEST_F(PeqSegment, ColumnRunsCoverTheirRowsByFraction) {
    const ColumnRun runs[] = {
        // first column: one row either side of y
        {-1.0f, 3.5f, 0, 11, {{2, 0.5f}, {3, 1.0f}, {4, 0.5f}}},
        // a rising run from the previous column widens to both ends
        {2.0f,
         6.25f,
         0,
         11,
         {{1, 1.0f}, {2, 1.0f}, {3, 1.0f}, {4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {7, 0.25f}}},
        // the top row bounds the run
        {-1.0f, 0.3f, 0, 11, {{0, 1.0f}, {1, 0.3f}}},
        // inside one pixel row: a single pixel at its coverage
        {-1.0f, 4.2f, 5, 5, {{5, 0.2f}}},
        // an end coverage of 2 % or less is left out
        {-1.0f, 4.01f, 0, 11, {{3, 0.99f}, {4, 1.0f}}},
        // below the bottom row nothing is drawn of the lower end
        {-1.0f, 6.5f, 0, 6, {{5, 0.5f}, {6, 1.0f}}},
    };
    for (const ColumnRun &run : runs) {
        Canvas c;
        const float prev = run.prev_y < 0 ? -1.0f : Canvas::Y0 + run.prev_y;
        peq_curve_segment_draw(&c.ctx, Canvas::X0 + 3, prev, Canvas::Y0 + run.y,
                               Canvas::Y0 + run.top, Canvas::Y0 + run.bottom, kCurve);
        for (const auto &[row, cover] : run.rows)
            EXPECT_EQ(c.at(Canvas::X0 + 3, Canvas::Y0 + row), curve_at(cover))
                << "y " << run.y << " row " << row;
        EXPECT_EQ(c.count_not(kBlack), (int)run.rows.size()) << "y " << run.y;
    }
}

TEST_F(PeqSegment, NothingIsDrawnWhenTheRunLiesOutsideItsRows) {
    Canvas c;
    peq_curve_segment_draw(&c.ctx, Canvas::X0 + 3, -1.0f, Canvas::Y0 + 2.0f, Canvas::Y0 + 8,
                           Canvas::Y0 + 10, kCurve);
    EXPECT_EQ(c.count_not(kBlack), 0);
}

} // namespace
