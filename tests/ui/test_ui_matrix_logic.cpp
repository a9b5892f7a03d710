#include "ui/ui_matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct split_case_t {
    const char *name;
    int32_t items, first_group, band_size;
    std::vector<int32_t> starts;
};

const split_case_t split_cases[] = {
    {"sixteen mono rows then ten more give two bands", 26, 16, 16, {0, 16}},
    {"forty rows in bands of eight need five: four of ten", 40, 0, 8, {0, 10, 20, 30}},
    {"without a first group the rows split evenly", 30, 0, 8, {0, 7, 15, 22}},
    {"first group and rest split on their own", 36, 16, 10, {0, 8, 16, 26}},
    {"a first group of all the rows", 20, 20, 16, {0, 10}},
    {"a first group larger than the rows counts as all of them", 10, 48, 16, {0}},
    {"groups needing more than four bands give four even ones", 38, 16, 8, {0, 9, 19, 28}},
    {"rows that fit one band", 7, 0, 16, {0}},
    {"an empty grid has one band at 0", 0, 0, 16, {0}},
    {"an empty grid with a first group too", 0, 16, 16, {0}},
    {"a band size below 1 counts as 1", 3, 0, 0, {0, 1, 2}},
};

TEST(MatrixBandsSplit, StartsByCase) {
    for (const split_case_t &c : split_cases) {
        matrix_spec_t grid{};
        grid.items = c.items;
        matrix_bands_split(&grid, c.first_group, c.band_size);
        std::vector<int32_t> starts(grid.band_starts, grid.band_starts + grid.bands);
        EXPECT_EQ(starts, c.starts) << c.name;
    }
}

// A drag under way from the press cell to the current cell.
struct hit_case_t {
    const char *name;
    matrix_cell_t press, current;
    std::vector<int32_t> columns; // per item 0..7, what matrix_drag_hit gives
};

const hit_case_t one_per_row_cases[] = {
    {"a diagonal assigns consecutive columns", {2, 2}, {5, 5}, {-1, -1, 2, 3, 4, 5, -1, -1}},
    {"a diagonal upwards", {5, 5}, {2, 2}, {-1, -1, 2, 3, 4, 5, -1, -1}},
    {"a column delta one short still steps 1:1", {2, 2}, {5, 4}, {-1, -1, 2, 3, 4, 5, -1, -1}},
    {"a column delta one long still steps 1:1", {2, 2}, {5, 6}, {-1, -1, 2, 3, 4, 5, -1, -1}},
    {"a column delta two off assigns only the current cell",
     {2, 2},
     {5, 7},
     {-1, -1, -1, -1, -1, 7, -1, -1}},
    {"the neighbouring item alone", {2, 2}, {3, 3}, {-1, -1, -1, 3, -1, -1, -1, -1}},
    {"opposite directions assign only the current cell",
     {2, 5},
     {5, 2},
     {-1, -1, -1, -1, -1, 2, -1, -1}},
    {"no column move assigns only the current cell",
     {2, 4},
     {5, 4},
     {-1, -1, -1, -1, -1, 4, -1, -1}},
    {"along the pressed row the current column", {2, 2}, {2, 6}, {-1, -1, 6, -1, -1, -1, -1, -1}},
    {"past the last column the items are left alone",
     {2, 5},
     {5, 7},
     {-1, -1, 5, 6, 7, -1, -1, -1}},
    {"before the first column the items are left alone",
     {5, 1},
     {3, 0},
     {-1, -1, -1, -1, 0, 1, -1, -1}},
};

TEST(MatrixDragHit, OnePerRowByCase) {
    for (const hit_case_t &c : one_per_row_cases) {
        matrix_spec = {};
        matrix_spec.mode = 1;
        matrix_spec.columns = 8;
        matrix_drag = {1, 0, c.press, c.current, 1};
        std::vector<int32_t> got;
        for (int32_t i = 0; i < 8; i++) got.push_back(matrix_drag_hit(i, 0));
        EXPECT_EQ(got, c.columns) << c.name;
    }
}

TEST(MatrixDragHit, ToggleRectangleInEitherDirection) {
    matrix_spec = {};
    matrix_spec.columns = 6;
    for (matrix_cell_t from : {matrix_cell_t{1, 1}, matrix_cell_t{3, 2}}) {
        matrix_cell_t to = from.item == 1 ? matrix_cell_t{3, 2} : matrix_cell_t{1, 1};
        matrix_drag = {1, 0, from, to, 0};
        for (int32_t i = 0; i < 5; i++) {
            for (int32_t j = 0; j < 6; j++) {
                bool inside = i >= 1 && i <= 3 && j >= 1 && j <= 2;
                EXPECT_EQ(matrix_drag_hit(i, j), inside ? 0 : -1) << i << "," << j;
            }
        }
    }
    matrix_drag.value = 1;
    EXPECT_EQ(matrix_drag_hit(2, 2), 1) << "the rectangle takes the drag's value";
}

TEST(MatrixDragHit, NothingWithoutADrag) {
    for (int32_t mode : {0, 1}) {
        matrix_spec = {};
        matrix_spec.mode = mode;
        matrix_spec.columns = 8;
        matrix_drag = {0, 0, {2, 2}, {2, 2}, 1};
        EXPECT_EQ(matrix_drag_hit(2, 2), -1) << "mode " << mode;
    }
}

} // namespace
