#include "ui/ui_matrix.h"

#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_theme.h"

#include "matrix_test_env.h"

#include <cstring>
#include <string>

namespace {

// The label's text as shown once laid out (a label cut with dots has its dots in its text).
std::string text_of(lv_obj_t *label) {
    lv_obj_update_layout(label);
    return lv_label_get_text(label);
}

// The labels under root in tree order.
std::vector<lv_obj_t *> labels_of(lv_obj_t *root) {
    std::vector<lv_obj_t *> out;
    for (uint32_t n = 0;; n++) {
        lv_obj_t *label = lv_headless_find_class(root, &lv_label_class, n);
        if (label == nullptr) return out;
        out.push_back(label);
    }
}

int clickable_count(lv_obj_t *root) {
    int n = 0;
    for (const lv_headless_node_t &node : lv_headless_tree(root))
        if (node.obj != root && (node.flags & LV_OBJ_FLAG_CLICKABLE) != 0) n++;
    return n;
}

// A grid shaped like the mute-group page's: 26 rows in two bands, four groups, clickable headers.
matrix_spec_t group_like_spec() {
    matrix_model.reset(0, 26, 4);
    matrix_spec_t desc = matrix_test_spec();
    desc.column_click = matrix_test_click;
    desc.title = "MEMBER";
    desc.cell_width = 64;
    desc.row_height = 36;
    desc.label_width = 140;
    matrix_bands_split(&desc, 16, 16);
    return desc;
}

// Where one build puts its pieces, worked out by hand from the layout rules.
struct layout_case_t {
    lv_coord_t disp_w, disp_h;
    lv_coord_t x, y, w, h;
    lv_coord_t row_h;
    ui_test_rect_t band0, band1;
    ui_test_rect_t title0;   // height from the font
    ui_test_rect_t header1;  // band 1's second column label, height from the font
    ui_test_rect_t box0;     // the click box over band 0's first header
    ui_test_rect_t row_last; // band 1's last row label
};

const layout_case_t layout_cases[] = {
    // Rows of 36 grow to 46 (47 would fit), cells of 64 to 80 (152 would fit).
    {1600,
     1000,
     40,
     100,
     1520,
     800,
     46,
     {180, 140, 320, 736},
     {664, 140, 320, 460},
     {40, 114, 132, 0},
     {744, 112, 80, 0},
     {180, 100, 80, 40},
     {524, 140 + 9 * 46, 130, 46}},
    // 900 x 1350: header 54, gap 13, label 78, rows of 48 grow to 62, cells of 36 to 45.
    {900,
     1350,
     20,
     100,
     860,
     1200,
     62,
     {98, 154, 180, 992},
     {369, 154, 180, 620},
     {20, 119, 70, 0},
     {414, 117, 45, 0},
     {98, 100, 45, 54},
     {291, 154 + 9 * 62, 68, 62}},
};

TEST_F(MatrixPageTest, LayoutOnTheDesignCanvasAndInPortrait) {
    for (const layout_case_t &c : layout_cases) {
        lv_headless_resize(c.disp_w, c.disp_h);
        lv_obj_clean(root);
        matrix_spec_t desc = group_like_spec();
        matrix_create(root, c.x, c.y, c.w, c.h, &desc);
        SCOPED_TRACE(c.disp_w);
        EXPECT_EQ(matrix_row_px, c.row_h);
        EXPECT_EQ(ui_test_rect(matrix_bands[0]), c.band0);
        EXPECT_EQ(ui_test_rect(matrix_bands[1]), c.band1);
        EXPECT_EQ(matrix_bands[2], nullptr);

        std::vector<lv_obj_t *> labels = labels_of(root);
        // Per band: title, 4 column labels, the rows.
        ASSERT_EQ(labels.size(), 2u * (1 + 4) + 26);
        lv_obj_t *title0 = labels[0];
        EXPECT_EQ(text_of(title0), "MEMBER");
        EXPECT_EQ(ui_test_rect(title0), ui_test_line_rect(c.title0, 2));
        lv_obj_t *header1 = matrix_col_labels[4 + 1];
        EXPECT_EQ(text_of(header1), "2");
        EXPECT_EQ(ui_test_rect(header1), ui_test_line_rect(c.header1, 3));
        EXPECT_EQ(ui_test_font(header1), font_get(3));
        lv_obj_t *row_last = labels.back();
        EXPECT_EQ(text_of(row_last), "R25");
        EXPECT_EQ(ui_test_rect(row_last), c.row_last);
        EXPECT_EQ(ui_test_font(row_last), font_get(4));
        EXPECT_EQ(lv_obj_get_style_pad_top(row_last, LV_PART_MAIN), (c.row_h - ui_test_lh(4)) / 2);
        EXPECT_EQ(lv_label_get_long_mode(row_last), LV_LABEL_LONG_DOT);

        lv_point_t in_box = {static_cast<lv_coord_t>(c.box0.x + c.box0.w / 2),
                             static_cast<lv_coord_t>(c.box0.y + c.box0.h / 2)};
        lv_obj_t *box = lv_indev_search_obj(root, &in_box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ui_test_rect(box), c.box0);
        EXPECT_EQ(clickable_count(root), 2 + 2 * 4) << "two bands and a box per header";
    }
}

struct size_case_t {
    const char *name;
    int32_t items, columns, cell_du, row_du, label_du;
    lv_coord_t w, h;
    ui_test_rect_t band; // the grid built at (0, 0)
    int row_font, col_font;
};

const size_case_t size_cases[] = {
    {"fitted rows and cells with an automatic label width of 30 %",
     8,
     5,
     0,
     0,
     0,
     600,
     440,
     {150, 40, 450, 400},
     4,
     3},
    {"an automatic label width of at least 72", 4, 2, 0, 0, 0, 200, 240, {72, 40, 128, 200}, 4, 3},
    {"cells too wide for the area and rows too tall fit it",
     4,
     10,
     200,
     300,
     100,
     800,
     440,
     {100, 40, 700, 400},
     4,
     3},
    {"small rows and cells take the small fonts",
     20,
     30,
     0,
     20,
     100,
     1000,
     440,
     {100, 40, 900, 400},
     2,
     2},
    {"rows from 22 design units take font index 3",
     16,
     4,
     0,
     24,
     100,
     600,
     440,
     {100, 40, 500, 400},
     3,
     3},
};

TEST_F(MatrixPageTest, CellAndRowSizes) {
    for (const size_case_t &c : size_cases) {
        lv_obj_clean(root);
        matrix_model.reset(0, c.items, c.columns);
        matrix_spec_t desc = matrix_test_spec();
        desc.cell_width = c.cell_du;
        desc.row_height = c.row_du;
        desc.label_width = c.label_du;
        matrix_create(root, 0, 0, c.w, c.h, &desc);
        EXPECT_EQ(ui_test_rect(matrix_bands[0]), c.band) << c.name;
        std::vector<lv_obj_t *> labels = labels_of(root);
        EXPECT_EQ(ui_test_font(labels[0]), font_get(c.col_font)) << c.name;
        EXPECT_EQ(ui_test_font(labels.back()), font_get(c.row_font)) << c.name;
    }
}

TEST_F(MatrixPageTest, RowHeightCalcOnBothCanvases) {
    EXPECT_EQ(matrix_row_height_calc(560, 36), 14) << "(560 - 40) / 36";
    EXPECT_EQ(matrix_row_height_calc(100, 0), 60) << "no row height: all but the header";
    EXPECT_EQ(matrix_row_height_calc(30, 36), 1) << "at least one";
    lv_headless_resize(900, 1350);
    EXPECT_EQ(matrix_row_height_calc(560, 36), 10) << "(560 - 54) / 48";
}

TEST_F(MatrixPageTest, EmptyGridsBuildAndIgnoreTheirPointer) {
    for (int32_t items : {0, 3}) {
        lv_obj_clean(root);
        matrix_model.reset(0, items, items == 0 ? 4 : 0);
        matrix_spec_t desc = matrix_test_spec();
        matrix_create(root, 100, 100, 800, 400, &desc);
        ASSERT_EQ(matrix_ready, 1);
        ui_test_rect_t band = ui_test_rect(matrix_bands[0]);
        lv_headless_press(static_cast<lv_coord_t>(band.x), static_cast<lv_coord_t>(band.y));
        lv_headless_run(90);
        EXPECT_EQ(matrix_drag.active, 0) << items;
        matrix_test_release();
        lv_headless_refresh();
        EXPECT_TRUE(matrix_model.writes.empty());
    }
}

// Rows of at least a pixel: the pointer is still mapped onto them.
TEST_F(MatrixPageTest, AreaLowerThanTheHeaderKeepsRowsOfOnePixel) {
    matrix_model.reset(0, 4, 4);
    matrix_spec_t desc = matrix_test_spec();
    matrix_create(root, 100, 100, 800, 30, &desc);
    EXPECT_EQ(matrix_row_px, 1);
    ui_test_rect_t band = ui_test_rect(matrix_bands[0]);
    lv_headless_tap(static_cast<lv_coord_t>(band.x + 1), static_cast<lv_coord_t>(band.y + 3));
    EXPECT_EQ(matrix_model.writes, (std::vector<matrix_write_t>{{3, 0, 1}}));
}

TEST_F(MatrixPageTest, ColumnLabelsHighlightAndRecolour) {
    matrix_spec_t desc = group_like_spec();
    desc.highlighted_column = 2;
    matrix_create(root, 40, 100, 1520, 800, &desc);
    for (int32_t band : {0, 1}) {
        for (int32_t j = 0; j < 4; j++) {
            EXPECT_EQ(ui_test_text_color(matrix_col_labels[band * 4 + j]),
                      j == 2 ? UI_COLOR_ACCENT : UI_COLOR_BUTTON_TEXT);
        }
    }
    matrix_column_highlight(0);
    EXPECT_EQ(matrix_spec.highlighted_column, 0);
    for (int32_t band : {0, 1}) {
        for (int32_t j = 0; j < 4; j++) {
            EXPECT_EQ(ui_test_text_color(matrix_col_labels[band * 4 + j]),
                      j == 0 ? UI_COLOR_ACCENT : UI_COLOR_BUTTON_TEXT);
        }
    }
}

TEST_F(MatrixPageTest, HeaderLabelsPastSixtyFourAreNotRecoloured) {
    matrix_model.reset(0, 40, 20);
    matrix_spec_t desc = matrix_test_spec();
    matrix_bands_split(&desc, 0, 10);
    desc.highlighted_column = 4;
    matrix_create(root, 0, 0, 1600, 900, &desc);
    ASSERT_EQ(desc.bands, 4);
    // Band 3's column 4 has index 64: drawn, highlighted at build, then left alone.
    lv_obj_t *kept = matrix_col_labels[63];
    lv_obj_t *beyond = labels_of(root)[3 * (20 + 10) + 4];
    ASSERT_EQ(text_of(kept), "4");
    ASSERT_EQ(text_of(beyond), "5");
    matrix_column_highlight(3);
    EXPECT_EQ(ui_test_text_color(kept), UI_COLOR_ACCENT);
    EXPECT_EQ(ui_test_text_color(beyond), UI_COLOR_ACCENT) << "not recoloured";
    EXPECT_EQ(ui_test_text_color(matrix_col_labels[4]), UI_COLOR_BUTTON_TEXT);
}

void offset_label(int32_t column, char *text, int32_t size, int32_t *x_offset) {
    std::snprintf(text, size, "%s", column == 0 ? "L" : "R");
    *x_offset = column == 0 ? 5 : 0;
}

TEST_F(MatrixPageTest, ColumnLabelMovesByItsOffset) {
    matrix_model.reset(1, 4, 2);
    matrix_spec_t desc = matrix_test_spec();
    desc.column_label = offset_label;
    matrix_create(root, 0, 0, 600, 400, &desc);
    lv_area_t band = ui_test_coords(matrix_bands[0]);
    EXPECT_EQ(text_of(matrix_col_labels[0]), "L");
    EXPECT_EQ(ui_test_rect(matrix_col_labels[0]).x, band.x1 + 5);
    EXPECT_EQ(ui_test_rect(matrix_col_labels[1]).x, band.x1 + lv_area_get_width(&band) / 2);
}

void named_row(int32_t, char *text, int32_t size) {
    std::snprintf(text, size, "%s", "OUTPUT");
}

// Names from the console are shown as they are; the title is the page's English text.
TEST_F(MatrixPageTest, TitleIsTranslatedRowLabelsAreNot) {
    lang_index_set(1);
    matrix_model.reset(1, 2, 2);
    matrix_spec_t desc = matrix_test_spec();
    desc.title = "OUTPUT";
    desc.row_label = named_row;
    matrix_create(root, 0, 0, 600, 400, &desc);
    lang_index_set(0);
    std::vector<lv_obj_t *> labels = labels_of(root);
    EXPECT_EQ(text_of(labels[0]), "SAÍDA");
    EXPECT_EQ(text_of(labels.back()), "OUTPUT");
    EXPECT_EQ(clickable_count(root), 1) << "no header boxes without a click callback";
}

TEST_F(MatrixPageTest, DeletingThePageClearsTheGrid) {
    matrix_spec_t desc = group_like_spec();
    lv_obj_t *page = ui_panel_create(root, 0, 0, 1600, 1000);
    matrix_create(page, 40, 100, 1520, 800, &desc);
    ASSERT_EQ(matrix_ready, 1);
    lv_obj_del(page);
    EXPECT_EQ(matrix_ready, 0);
    for (lv_obj_t *b : matrix_bands) EXPECT_EQ(b, nullptr);
    for (lv_obj_t *l : matrix_col_labels) EXPECT_EQ(l, nullptr);
}

} // namespace

namespace {
void long_row(int32_t item, char *text, int32_t size) {
    std::snprintf(text, size, item == 1 ? "CHANNEL 10" : "CH%d", item + 1);
}
} // namespace

TEST_F(MatrixPageTest, ANarrowLabelColumnWidensForItsTextsUpToHalfTheBand) {
    lv_headless_resize(900, 1350);
    const struct {
        const char *what;
        lv_coord_t w;
        lv_coord_t label_w; // the band's x in the area
    } cases[] = {
        // 90 design units are 50 px; "CHANNEL 10" in the row font needs more.
        {"room enough", 800, lv_coord_t(font_text_width("CHANNEL 10", font_get(4)) + 10)},
        {"half the band at most", 160, 80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        lv_obj_clean(root);
        matrix_model.reset(1, 4, 4);
        matrix_spec_t desc = matrix_test_spec();
        desc.row_label = long_row;
        desc.row_height = 46;
        desc.label_width = 90;
        matrix_create(root, 0, 0, c.w, 600, &desc);
        EXPECT_EQ(ui_test_rect(matrix_bands[0]).x, c.label_w);
    }
}
