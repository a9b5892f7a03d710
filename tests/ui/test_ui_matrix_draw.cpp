#include "ui/ui_matrix.h"

#include "ui/ui_theme.h"

#include "matrix_test_env.h"

namespace {

constexpr uint16_t EVEN = ui_rgb565(0x1A1D21);
constexpr uint16_t ODD = ui_rgb565(0x22262B);
constexpr uint16_t DRAGGED = ui_rgb565(0x0B3A4D);
constexpr uint16_t ACCENT = ui_rgb565(0x03B1E7);
constexpr uint16_t AMBER = ui_rgb565(0xF2B53A);
constexpr uint16_t RULE = ui_rgb565(0x262A30);
constexpr uint16_t STRONG = ui_rgb565(0x3A4048); // every 4th rule past 8 columns, empty marks

uint16_t mix(uint16_t top, uint16_t under, lv_opa_t opa) {
    return lv_color_mix(ui_color_565(top), ui_color_565(under), opa).full;
}

uint32_t amber_item_1(int32_t item, int32_t) {
    return item == 1 ? 0xF2B53A : 0x03B1E7;
}

// A 4 x 4 grid of 100 x 50 pixel cells at (250, 140): rows of 50 design units, cells of 100,
// labels of 150 in a 1000 x 800 area at (100, 100). Dots are 22 across at (39, 14) in a cell.
class MatrixDraw : public MatrixPageTest {
protected:
    void build(int32_t mode, int32_t columns = 4) {
        matrix_spec_t grid = matrix_test_spec();
        grid.mode = mode;
        grid.columns = columns;
        grid.cell_width = columns > 4 ? 50 : 100;
        grid.row_height = 50;
        grid.label_width = 150;
        grid.cell_color = amber_item_1;
        grid.column_click = matrix_test_click;
        grid.highlighted_column = highlighted;
        matrix_create(root, 100, 100, 1000, 800, &grid);
        lv_headless_refresh();
    }
    // A pixel of cell (item, column) at (dx, dy) from its top left corner.
    uint16_t px(int32_t item, int32_t column, lv_coord_t dx, lv_coord_t dy) {
        return ui_test_px(static_cast<lv_coord_t>(250 + column * cw + dx),
                          static_cast<lv_coord_t>(140 + item * 50 + dy));
    }
    uint16_t centre(int32_t item, int32_t column) { return px(item, column, cw / 2, 25); }
    // Clear of dots, marks and rules.
    uint16_t plain(int32_t item, int32_t column) { return px(item, column, 10, 5); }

    lv_coord_t cw = 100;
    int32_t highlighted = -1;
};

TEST_F(MatrixDraw, RowsDotsMarksAndRules) {
    matrix_model.reset(0, 4, 4);
    matrix_model.at(0, 1) = 1;
    matrix_model.at(1, 2) = 1;
    build(0);
    EXPECT_EQ(plain(0, 0), EVEN);
    EXPECT_EQ(plain(1, 0), ODD);
    EXPECT_EQ(plain(2, 3), EVEN);
    EXPECT_EQ(centre(0, 1), ACCENT);
    EXPECT_EQ(centre(1, 2), AMBER) << "the page's cell colour";
    // The dot is 22 across: 11 from its centre at (50, 25).
    EXPECT_EQ(px(0, 1, 50, 16), ACCENT);
    EXPECT_EQ(px(0, 1, 50, 13), EVEN);
    EXPECT_EQ(px(0, 1, 40, 25), ACCENT);
    EXPECT_EQ(px(0, 1, 38, 25), EVEN);
    // An empty cell: a 4 x 4 mark at (48, 23).
    EXPECT_EQ(px(0, 0, 49, 24), STRONG);
    EXPECT_EQ(px(0, 0, 50, 25), STRONG);
    EXPECT_EQ(px(0, 0, 46, 24), EVEN);
    for (int32_t j = 1; j < 4; j++) EXPECT_EQ(px(0, j, 0, 5), RULE) << "rule before column " << j;
    EXPECT_EQ(px(1, 0, 10, 0), RULE) << "rule between rows";
    EXPECT_EQ(px(0, 0, 0, 20), EVEN) << "no rule on the band's edge";
    // Rounded corners clip the rows.
    EXPECT_NE(px(0, 0, 0, 0), EVEN);
    EXPECT_EQ(px(0, 0, 8, 0), EVEN);
}

TEST_F(MatrixDraw, InvalidateShowsTheDataBehindTheGrid) {
    matrix_model.reset(0, 4, 4);
    build(0);
    matrix_model.at(2, 3) = 1;
    lv_headless_refresh();
    EXPECT_EQ(px(2, 3, 49, 24), STRONG) << "not redrawn yet";
    matrix_invalidate();
    lv_headless_refresh();
    EXPECT_EQ(centre(2, 3), ACCENT);
}

TEST_F(MatrixDraw, TenColumnsCountByFours) {
    matrix_model.reset(0, 2, 10);
    cw = 80; // 50 design units grow to 80
    build(0, 10);
    for (int32_t j = 1; j < 10; j++)
        EXPECT_EQ(px(0, j, 0, 5), j % 4 == 0 ? STRONG : RULE) << "rule before column " << j;
}

TEST_F(MatrixDraw, HighlightedColumnIsTinted) {
    matrix_model.reset(0, 4, 4);
    highlighted = 2;
    build(0);
    EXPECT_EQ(plain(0, 2), mix(ACCENT, EVEN, 28));
    EXPECT_EQ(plain(1, 2), mix(ACCENT, ODD, 28));
    EXPECT_EQ(plain(0, 1), EVEN);
}

TEST_F(MatrixDraw, DragPreviewOfAClearingRectangle) {
    matrix_model.reset(0, 4, 4);
    matrix_model.at(1, 1) = 1;
    matrix_model.at(3, 1) = 1;
    build(0);
    matrix_test_press(matrix_test_cell_point(0, 1, 1));
    matrix_test_move(matrix_test_cell_point(0, 2, 2));
    lv_headless_refresh();
    EXPECT_EQ(plain(0, 0), EVEN);
    EXPECT_EQ(plain(1, 0), DRAGGED);
    EXPECT_EQ(plain(2, 0), DRAGGED);
    EXPECT_EQ(plain(3, 0), ODD);
    EXPECT_EQ(plain(0, 2), mix(ACCENT, EVEN, 40)) << "the current column";
    EXPECT_EQ(plain(1, 2), mix(ACCENT, DRAGGED, 40));
    EXPECT_EQ(centre(1, 1), mix(AMBER, DRAGGED, 60)) << "a set cell being cleared";
    EXPECT_EQ(centre(3, 1), ACCENT) << "outside the rectangle";
    EXPECT_EQ(px(2, 1, 49, 24), STRONG) << "an empty cell stays empty";
    matrix_test_release();
    lv_headless_refresh();
    EXPECT_EQ(plain(1, 0), ODD) << "the preview ends with the drag";
    EXPECT_EQ(px(1, 1, 49, 24), STRONG);
}

TEST_F(MatrixDraw, DragPreviewOfASettingRectangle) {
    matrix_model.reset(0, 4, 4);
    build(0);
    matrix_test_press(matrix_test_cell_point(0, 0, 0));
    matrix_test_move(matrix_test_cell_point(0, 1, 1));
    lv_headless_refresh();
    EXPECT_EQ(centre(0, 0), ACCENT);
    EXPECT_EQ(centre(1, 0), AMBER);
    EXPECT_EQ(centre(1, 1), AMBER);
    EXPECT_EQ(px(2, 0, 49, 24), STRONG);
    matrix_test_release();
}

TEST_F(MatrixDraw, OneColumnPerItem) {
    matrix_model.reset(1, 4, 4);
    matrix_model.cells = {2, -1, 7, 0};
    build(1);
    EXPECT_EQ(centre(0, 2), ACCENT);
    EXPECT_EQ(centre(3, 0), ACCENT);
    for (int32_t j = 0; j < 4; j++) {
        EXPECT_EQ(centre(1, j), ODD) << "no marks for an unassigned item";
        EXPECT_EQ(centre(2, j), EVEN) << "a column beyond the grid shows nothing";
    }
    matrix_test_press(matrix_test_cell_point(0, 0, 0));
    lv_headless_refresh();
    EXPECT_EQ(centre(0, 0), ACCENT) << "the column the press gives";
    EXPECT_EQ(centre(0, 2), mix(ACCENT, DRAGGED, 60)) << "the column it leaves";
    EXPECT_EQ(plain(1, 1), ODD);
    matrix_test_release();
}

TEST_F(MatrixDraw, ArmedHeaderPreviewsTheColumn) {
    for (bool full : {false, true}) {
        lv_obj_clean(root);
        matrix_model.reset(0, 4, 4);
        for (int32_t i = 0; i < (full ? 4 : 2); i++) matrix_model.at(i, 2) = 1;
        build(0);
        lv_headless_press(static_cast<lv_coord_t>(250 + 2 * 100 + 50), 120);
        lv_headless_run(700);
        ASSERT_EQ(matrix_header.armed, 1);
        lv_headless_refresh();
        uint16_t tint = mix(ACCENT, EVEN, 60);
        EXPECT_EQ(plain(0, 2), tint) << full;
        EXPECT_EQ(plain(0, 1), EVEN) << full;
        if (full) {
            EXPECT_EQ(centre(0, 2), mix(ACCENT, tint, 60)) << "every dot dims";
        } else {
            EXPECT_EQ(centre(0, 2), ACCENT);
            EXPECT_EQ(centre(3, 2), ACCENT) << "the fill shows in the empty cells";
        }
        matrix_test_release();
    }
}

} // namespace
