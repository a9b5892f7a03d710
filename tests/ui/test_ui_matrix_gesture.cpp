#include "ui/ui_matrix.h"

#include "matrix_test_env.h"

#include <set>
#include <utility>

namespace {

struct gesture_case_t {
    const char *name;
    std::vector<matrix_cell_t> initial; // set cells, or (item, column) assignments
    std::vector<matrix_cell_t> pointer; // pressed, moved over in turn, released
    std::vector<matrix_write_t> writes; // in the order the grid makes them
};

class MatrixGesture : public MatrixPageTest {
protected:
    // Builds an 8-item grid over a fresh model holding the case's initial cells and runs the
    // pointer over it.
    void run_case(int32_t mode, const gesture_case_t &c) {
        matrix_model.reset(mode, 8, mode != 0 ? 8 : 6);
        for (matrix_cell_t cell : c.initial) {
            if (mode != 0)
                matrix_model.cells[cell.item] = cell.column;
            else
                matrix_model.at(cell.item, cell.column) = 1;
        }
        lv_obj_clean(root);
        matrix_spec_t grid = matrix_test_spec();
        matrix_create(root, 100, 100, 1000, 600, &grid);
        matrix_test_gesture(c.pointer);
        EXPECT_EQ(matrix_model.writes, c.writes) << c.name;
        EXPECT_EQ(matrix_model.changed, c.writes.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(matrix_drag.active, 0) << c.name;
    }
};

const gesture_case_t toggle_cases[] = {
    {"a tap on an empty cell sets it", {}, {{2, 3}}, {{2, 3, 1}}},
    {"a tap on a set cell clears it", {{2, 3}}, {{2, 3}}, {{2, 3, 0}}},
    {"pressing a set cell and dragging over 3 x 2 clears all six",
     {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}},
     {{1, 1}, {2, 2}, {3, 2}},
     {{1, 1, 0}, {1, 2, 0}, {2, 1, 0}, {2, 2, 0}, {3, 1, 0}, {3, 2, 0}}},
    {"a drag up and left from an empty cell sets only the empty cells",
     {{2, 2}, {3, 3}},
     {{3, 4}, {2, 3}, {2, 2}},
     {{2, 3, 1}, {2, 4, 1}, {3, 2, 1}, {3, 4, 1}}},
    {"the rectangle ends at the current cell, not the furthest one passed",
     {},
     {{0, 0}, {4, 4}, {1, 1}},
     {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}},
    {"a drag back onto the pressed cell writes only that cell",
     {},
     {{2, 2}, {3, 3}, {2, 2}},
     {{2, 2, 1}}},
    {"a drag past the band's bottom right stops at its last row and column",
     {},
     {{6, 4}, {11, 9}},
     {{6, 4, 1}, {6, 5, 1}, {7, 4, 1}, {7, 5, 1}}},
    {"a drag past the band's top left stops at its first row and column",
     {},
     {{1, 1}, {-2, -2}},
     {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}},
};

TEST_F(MatrixGesture, ToggleGridPointerToWrites) {
    for (const gesture_case_t &c : toggle_cases) run_case(0, c);
}

const gesture_case_t one_per_row_cases[] = {
    {"a tap assigns the tapped column", {}, {{3, 5}}, {{3, 5, 1}}},
    {"a tap on the item's own column writes nothing", {{3, 5}}, {{3, 5}}, {}},
    {"a diagonal from (2, 2) to (5, 5) assigns columns 2..5 to items 2..5",
     {},
     {{2, 2}, {3, 3}, {4, 4}, {5, 5}},
     {{2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}}},
    {"a diagonal upwards", {}, {{5, 5}, {2, 2}}, {{2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}}},
    {"to (5, 7) only item 5 takes column 7", {}, {{2, 2}, {5, 7}}, {{5, 7, 1}}},
    {"to the neighbouring item only that item", {}, {{2, 2}, {3, 3}}, {{3, 3, 1}}},
    {"a diagonal skips the items already on their column",
     {{3, 3}, {4, 0}},
     {{2, 2}, {5, 5}},
     {{2, 2, 1}, {4, 4, 1}, {5, 5, 1}}},
    {"along the pressed row the column the pointer ends on",
     {{2, 1}},
     {{2, 2}, {2, 6}},
     {{2, 6, 1}}},
    {"a diagonal past the last column leaves the items beyond alone",
     {},
     {{2, 5}, {5, 7}},
     {{2, 5, 1}, {3, 6, 1}, {4, 7, 1}}},
};

TEST_F(MatrixGesture, OnePerRowGridPointerToWrites) {
    for (const gesture_case_t &c : one_per_row_cases) run_case(1, c);
}

TEST_F(MatrixGesture, DragStaysInThePressedBand) {
    matrix_model.reset(0, 26, 4);
    matrix_spec_t grid = matrix_test_spec();
    matrix_bands_split(&grid, 16, 16);
    matrix_create(root, 40, 100, 1520, 800, &grid);
    ASSERT_NE(matrix_bands[1], nullptr);
    matrix_test_press(matrix_test_cell_point(0, 3, 1));
    matrix_test_move(matrix_test_cell_point(1, 18, 0));
    matrix_test_release();
    // Band 1's row 2 lies level with item 2; to the right of band 0 is its last column.
    std::vector<matrix_write_t> expected = {{2, 1, 1}, {2, 2, 1}, {2, 3, 1},
                                            {3, 1, 1}, {3, 2, 1}, {3, 3, 1}};
    EXPECT_EQ(matrix_model.writes, expected);
}

TEST_F(MatrixGesture, GridWithoutSetWritesNothing) {
    matrix_model.reset(0, 4, 4);
    matrix_spec_t grid = matrix_test_spec();
    grid.set = nullptr;
    matrix_create(root, 100, 100, 800, 400, &grid);
    matrix_test_gesture({{1, 1}, {2, 2}});
    EXPECT_EQ(matrix_model.changed, 0);
}

// A drag that turns into a scroll of the page is no gesture on the grid: the drag preview goes at
// the next read, and the release that ends the scroll writes nothing, whether or not a read
// came between the scroll's start and the release.
TEST_F(MatrixGesture, ScrollOfThePageWritesNothing) {
    for (bool read_between : {true, false}) {
        lv_obj_clean(root);
        lv_obj_t *page = lv_obj_create(root);
        lv_obj_set_size(page, 1200, 700);
        ui_panel_create(page, 0, 1500, 10, 10);
        matrix_model.reset(0, 6, 4);
        matrix_spec_t grid = matrix_test_spec();
        matrix_create(page, 100, 100, 800, 500, &grid);
        lv_point_t p = matrix_test_cell_point(0, 1, 1);
        matrix_test_press(p);
        EXPECT_EQ(matrix_drag.active, 1);
        p.y = static_cast<lv_coord_t>(p.y - 40);
        matrix_test_move(p);
        EXPECT_NE(lv_obj_get_scroll_y(page), 0) << read_between;
        if (read_between) {
            p.y = static_cast<lv_coord_t>(p.y - 40);
            matrix_test_move(p);
            EXPECT_EQ(matrix_drag.active, 0) << "the scroll ended the drag";
        }
        matrix_test_release();
        lv_headless_run(600);
        EXPECT_TRUE(matrix_model.writes.empty()) << read_between;
        EXPECT_EQ(matrix_model.changed, 0) << read_between;
        EXPECT_EQ(matrix_drag.active, 0) << read_between;
    }
}

// Two grids on screen: the one built last is the grid, the older one takes no input.
TEST_F(MatrixGesture, OlderGridTakesNoInput) {
    matrix_model.reset(0, 4, 4);
    matrix_spec_t grid = matrix_test_spec();
    matrix_create(root, 0, 0, 700, 400, &grid);
    lv_point_t old_cell = matrix_test_cell_point(0, 1, 1);
    matrix_create(root, 800, 0, 700, 400, &grid);
    lv_headless_tap(old_cell.x, old_cell.y);
    EXPECT_TRUE(matrix_model.writes.empty());
    lv_point_t cell = matrix_test_cell_point(0, 1, 1);
    lv_headless_tap(cell.x, cell.y);
    EXPECT_EQ(matrix_model.writes, (std::vector<matrix_write_t>{{1, 1, 1}}));
}

class MatrixHeaderHold : public MatrixPageTest {
protected:
    // A 6 x 4 toggle grid with clickable headers on parent (the page root when null); column 2
    // holds the given set items.
    void build(int32_t mode, const std::set<int32_t> &set_in_column_2, lv_obj_t *parent = nullptr) {
        matrix_model.reset(mode, 6, 4);
        for (int32_t i : set_in_column_2) {
            if (mode != 0)
                matrix_model.cells[i] = 2;
            else
                matrix_model.at(i, 2) = 1;
        }
        matrix_spec_t grid = matrix_test_spec();
        grid.column_click = matrix_test_click;
        matrix_create(parent ? parent : root, 100, 100, 800, 500, &grid);
        lv_area_t band = ui_test_coords(matrix_bands[0]);
        lv_coord_t cw = static_cast<lv_coord_t>(lv_area_get_width(&band) / 4);
        header = {static_cast<lv_coord_t>(band.x1 + 2 * cw + cw / 2),
                  static_cast<lv_coord_t>(band.y1 - 10)};
    }
    // Presses header 2 and holds it until ms after the press was read.
    void hold(uint32_t ms) {
        lv_headless_press(header.x, header.y);
        while (!matrix_header.active) lv_headless_run(1);
        lv_headless_run(ms - lv_tick_elaps(matrix_header.press_tick));
    }
    std::vector<matrix_write_t> column_2(int32_t value, const std::vector<int32_t> &items) {
        std::vector<matrix_write_t> w;
        for (int32_t i : items) w.emplace_back(i, 2, value);
        return w;
    }
    lv_point_t header{};
};

TEST_F(MatrixHeaderHold, HoldOverAColumnWithAnEmptyCellFillsIt) {
    build(0, {0, 1, 2, 4, 5});
    hold(700);
    EXPECT_EQ(matrix_header.armed, 1);
    matrix_test_release();
    EXPECT_EQ(matrix_model.writes, column_2(1, {3}));
    EXPECT_EQ(matrix_model.changed, 1);
    EXPECT_EQ(matrix_model.clicks, std::vector<int32_t>{2}) << "the click still comes";
    EXPECT_EQ(matrix_header.active, 0);
}

TEST_F(MatrixHeaderHold, HoldOverAFullColumnClearsIt) {
    build(0, {0, 1, 2, 3, 4, 5});
    hold(700);
    matrix_test_release();
    EXPECT_EQ(matrix_model.writes, column_2(0, {0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(matrix_model.changed, 1);
}

// A hold that moved the page is a scroll: it neither arms nor fills the column.
TEST_F(MatrixHeaderHold, AHoldThatScrollsThePageChangesNothing) {
    lv_obj_t *page = lv_obj_create(root);
    lv_obj_set_size(page, 1200, 700);
    ui_panel_create(page, 0, 1500, 10, 10);
    build(0, {}, page);
    hold(30);
    lv_headless_move(header.x, static_cast<lv_coord_t>(header.y - 40));
    lv_headless_run(700);
    EXPECT_NE(lv_obj_get_scroll_y(page), 0);
    EXPECT_EQ(matrix_header.armed, 0);
    matrix_test_release();
    EXPECT_TRUE(matrix_model.writes.empty());
    EXPECT_TRUE(matrix_model.clicks.empty()) << "a scroll is no click";
}

TEST_F(MatrixHeaderHold, ArmsAtSixHundredMilliseconds) {
    build(0, {});
    hold(599);
    EXPECT_EQ(matrix_header.armed, 0);
    lv_headless_run(1);
    EXPECT_EQ(matrix_header.armed, 1) << "the read at 600 ms arms it";
    matrix_test_release();
    EXPECT_EQ(matrix_model.writes, column_2(1, {0, 1, 2, 3, 4, 5}));
}

TEST_F(MatrixHeaderHold, ShortPressOnlyClicks) {
    build(0, {1});
    hold(570);
    matrix_test_release();
    EXPECT_TRUE(matrix_model.writes.empty());
    EXPECT_EQ(matrix_model.changed, 0);
    EXPECT_EQ(matrix_model.clicks, std::vector<int32_t>{2});
}

TEST_F(MatrixHeaderHold, OnePerRowHeadersOnlyClick) {
    build(1, {1});
    lv_headless_press(header.x, header.y);
    lv_headless_run(1000);
    EXPECT_EQ(matrix_header.armed, 0);
    matrix_test_release();
    EXPECT_TRUE(matrix_model.writes.empty());
    EXPECT_EQ(matrix_model.clicks, std::vector<int32_t>{2});
}

TEST_F(MatrixHeaderHold, HeadersWithoutAClickCallbackTakeNoPress) {
    matrix_model.reset(0, 6, 4);
    matrix_spec_t grid = matrix_test_spec();
    matrix_create(root, 100, 100, 800, 500, &grid);
    lv_area_t band = ui_test_coords(matrix_bands[0]);
    lv_headless_press(static_cast<lv_coord_t>(band.x1 + 10), static_cast<lv_coord_t>(band.y1 - 10));
    lv_headless_run(1000);
    matrix_test_release();
    EXPECT_EQ(matrix_header.active, 0);
    EXPECT_TRUE(matrix_model.writes.empty());
}

// The pages rebuild from the grid's callbacks: the grid goes away inside its own event.
class MatrixDeletion : public MatrixPageTest {
protected:
    lv_obj_t *page_create() {
        lv_obj_t *page = ui_panel_create(root, 0, 0, 1600, 1000);
        matrix_spec_t grid = matrix_test_spec();
        grid.column_click = matrix_test_click;
        matrix_create(page, 100, 100, 800, 500, &grid);
        return page;
    }
    // The page is built again in place of the old one, as the page switcher does.
    void rebuild_on(std::function<void()> &hook) {
        hook = [this] {
            lv_obj_del(page);
            page = page_create();
        };
    }
    void expect_fresh_grid_works() {
        ASSERT_EQ(matrix_ready, 1);
        EXPECT_EQ(matrix_drag.active, 0);
        EXPECT_EQ(matrix_header.active, 0);
        matrix_model.writes.clear();
        lv_point_t p = matrix_test_cell_point(0, 4, 3);
        lv_headless_tap(p.x, p.y);
        EXPECT_EQ(matrix_model.writes, (std::vector<matrix_write_t>{{4, 3, 1}}));
    }
    lv_obj_t *page = nullptr;
};

TEST_F(MatrixDeletion, ChangedRebuildsThePageAfterADrag) {
    matrix_model.reset(0, 6, 4);
    page = page_create();
    rebuild_on(matrix_model.on_changed);
    matrix_test_gesture({{0, 0}, {1, 1}});
    EXPECT_EQ(matrix_model.writes.size(), 4u);
    EXPECT_EQ(matrix_model.changed, 1);
    expect_fresh_grid_works();
}

TEST_F(MatrixDeletion, ChangedDeletesThePageAfterAHeaderFill) {
    matrix_model.reset(0, 6, 4);
    page = page_create();
    matrix_model.on_changed = [this] { lv_obj_del(page); };
    lv_area_t band = ui_test_coords(matrix_bands[0]);
    lv_headless_press(static_cast<lv_coord_t>(band.x1 + 10), static_cast<lv_coord_t>(band.y1 - 10));
    lv_headless_run(700);
    matrix_test_release();
    EXPECT_EQ(matrix_model.changed, 1);
    EXPECT_TRUE(matrix_model.clicks.empty()) << "no click reaches a deleted header";
    EXPECT_EQ(matrix_ready, 0);
    for (lv_obj_t *b : matrix_bands) EXPECT_EQ(b, nullptr);
    for (lv_obj_t *l : matrix_col_labels) EXPECT_EQ(l, nullptr);
    matrix_invalidate();
    matrix_column_highlight(1);
    EXPECT_EQ(matrix_spec.highlighted_column, 1);
}

TEST_F(MatrixDeletion, ColumnClickRebuildsThePage) {
    matrix_model.reset(0, 6, 4);
    page = page_create();
    rebuild_on(matrix_model.on_click);
    lv_area_t band = ui_test_coords(matrix_bands[0]);
    lv_headless_tap(static_cast<lv_coord_t>(band.x1 + 10), static_cast<lv_coord_t>(band.y1 - 10));
    EXPECT_EQ(matrix_model.clicks, std::vector<int32_t>{0});
    matrix_model.on_click = nullptr;
    expect_fresh_grid_works();
}

TEST_F(MatrixDeletion, DeletingAnOlderGridLeavesTheNewOne) {
    matrix_model.reset(0, 6, 4);
    lv_obj_t *old_page = page_create();
    page = page_create();
    lv_obj_del(old_page);
    expect_fresh_grid_works();
    lv_obj_del(page);
    EXPECT_EQ(matrix_ready, 0);
}

} // namespace
