// The assignment matrix's state, band split and layout: labels, header boxes and one object
// per band.
#include "ui/ui_matrix.h"

#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_matrix_cells.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

matrix_spec_t matrix_spec;
lv_obj_t *matrix_bands[MATRIX_BANDS_MAX];
lv_obj_t *matrix_col_labels[MATRIX_COL_LABELS_MAX];
int32_t matrix_row_px;
int32_t matrix_ready;
matrix_drag_t matrix_drag;
matrix_header_t matrix_header;

namespace {

constexpr uint32_t LABEL_RGB = 0xF5F7F9;
constexpr uint32_t HIGHLIGHT_RGB = 0x03B1E7;
constexpr uint32_t TITLE_RGB = 0xB3B9C0;

// Pixel sizes of one build.
struct matrix_layout_t {
    lv_coord_t header_h;
    lv_coord_t gap; // between bands
    lv_coord_t label_w;
    lv_coord_t cell_w;
    lv_coord_t row_h;
    int row_font;
    int col_font;
};

int32_t ceil_div(int32_t a, int32_t b) {
    return (a + b - 1) / b;
}

void split_evenly(matrix_spec_t *grid, int32_t first_band, int32_t bands, int32_t base,
                  int32_t count) {
    for (int32_t k = 0; k < bands; k++)
        grid->band_starts[first_band + k] = base + k * count / bands;
}

lv_coord_t hor_res() {
    return lv_disp_get_hor_res(nullptr);
}
lv_coord_t ver_res() {
    return lv_disp_get_ver_res(nullptr);
}

// Bands clamped to 1..4, starts kept inside the items and in order, items after the last.
void spec_normalise(matrix_spec_t *grid) {
    grid->items = std::max(grid->items, 0);
    grid->columns = std::max(grid->columns, 0);
    grid->bands = std::clamp(grid->bands, 1, static_cast<int32_t>(MATRIX_BANDS_MAX));
    int32_t prev = 0;
    for (int32_t k = 0; k < grid->bands; k++) {
        grid->band_starts[k] = std::clamp(grid->band_starts[k], prev, grid->items);
        prev = grid->band_starts[k];
    }
    grid->band_starts[grid->bands] = grid->items;
}

int32_t largest_band() {
    int32_t m = 1;
    for (int32_t k = 0; k < matrix_spec.bands; k++)
        m = std::max(m, matrix_band_end(k) - matrix_band_first(k));
    return m;
}

lv_coord_t row_height(lv_coord_t h, lv_coord_t header_h, int32_t rows) {
    int32_t H = ver_res();
    int32_t avail = h - header_h;
    int32_t fit = avail / rows;
    int32_t rh = matrix_spec.row_height > 0 ? matrix_spec.row_height * H / UI_DESIGN_H : fit;
    if (rh * rows > avail) rh = fit;
    if (rh < fit) rh = std::min(fit, H * std::max(46, matrix_spec.row_height) / UI_DESIGN_H);
    return static_cast<lv_coord_t>(std::max(rh, 1));
}

// The label column that the widest row label (in the row font) and the title need.
int32_t label_need(int row_font) {
    int32_t need = 0;
    char text[MATRIX_LABEL_SIZE];
    for (int32_t i = 0; i < matrix_spec.items && matrix_spec.row_label; i++) {
        text[0] = '\0';
        matrix_spec.row_label(i, text, MATRIX_LABEL_SIZE);
        text[MATRIX_LABEL_SIZE - 1] = '\0';
        need = std::max<int32_t>(need, font_text_width(text, font_get(row_font)) + 10);
    }
    if (matrix_spec.title != nullptr)
        need = std::max<int32_t>(
            need, font_text_width(ui_text_translate(matrix_spec.title), font_get(2)) + 8);
    return need;
}

// Label and cell widths of a band of band_w pixels; bands * band_w + gaps fill w. On a narrow
// canvas the label column widens, up to half the band, so that its texts show whole.
void widths(matrix_layout_t *l, lv_coord_t w, int32_t band_w) {
    int32_t W = hor_res();
    int32_t bands = matrix_spec.bands;
    int32_t label = matrix_spec.label_width > 0 ? matrix_spec.label_width * W / UI_DESIGN_W
                                                : std::clamp(band_w * 30 / 100, 72, 150);
    label = std::max(label, std::min(label_need(l->row_font), band_w / 2));
    int32_t fit = (band_w - label) / std::max(matrix_spec.columns, 1);
    int32_t cell = fit;
    if (matrix_spec.cell_width > 0) {
        int32_t asked = matrix_spec.cell_width * W / UI_DESIGN_W;
        if (bands * (label + matrix_spec.columns * asked) + l->gap * (bands - 1) <= w) cell = asked;
    }
    if (cell < fit) cell = std::min(fit, W * std::max(80, matrix_spec.cell_width) / UI_DESIGN_W);
    l->label_w = static_cast<lv_coord_t>(label);
    l->cell_w = static_cast<lv_coord_t>(std::max(cell, 1));
}

matrix_layout_t layout(lv_coord_t w, lv_coord_t h) {
    int32_t W = hor_res();
    int32_t H = ver_res();
    matrix_layout_t l{};
    l.header_h = static_cast<lv_coord_t>(H / 25);
    l.gap = static_cast<lv_coord_t>(W * 24 / UI_DESIGN_W);
    l.row_h = row_height(h, l.header_h, largest_band());
    // Font thresholds in design units: 34 and 22 of the row height, 36 of the cell width.
    int32_t row_du1000 = l.row_h * UI_DESIGN_H;
    l.row_font = row_du1000 >= 34 * H ? 4 : row_du1000 >= 22 * H ? 3 : 2;
    widths(&l, w, (w - l.gap * (matrix_spec.bands - 1)) / matrix_spec.bands);
    l.col_font = l.cell_w * UI_DESIGN_W >= 36 * W ? 3 : 2;
    return l;
}

// A label showing text as it is, in the theme colour of rgb.
lv_obj_t *text_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, const char *text,
                     int font, uint32_t rgb, lv_text_align_t align) {
    lv_obj_t *label = lv_label_create(parent);
    lv_obj_set_style_text_font(label, font_get(font), UI_SEL_MAIN);
    lv_obj_set_style_text_color(label, ui_color_theme(rgb), UI_SEL_MAIN);
    lv_obj_set_style_text_align(label, align, UI_SEL_MAIN);
    lv_obj_set_width(label, w);
    lv_obj_set_pos(label, x, y);
    lv_label_set_text(label, text);
    return label;
}

void headers_create(lv_obj_t *parent, int32_t band, lv_coord_t cells_x, lv_coord_t y,
                    const matrix_layout_t &l) {
    lv_coord_t label_y = static_cast<lv_coord_t>(y + l.header_h - ui_du_y(28));
    for (int32_t j = 0; j < matrix_spec.columns; j++) {
        char text[MATRIX_LABEL_SIZE] = "";
        int32_t x_offset = 0;
        if (matrix_spec.column_label != nullptr)
            matrix_spec.column_label(j, text, MATRIX_LABEL_SIZE, &x_offset);
        text[MATRIX_LABEL_SIZE - 1] = '\0';
        lv_coord_t cell_x = static_cast<lv_coord_t>(cells_x + j * l.cell_w);
        uint32_t rgb = j == matrix_spec.highlighted_column ? HIGHLIGHT_RGB : LABEL_RGB;
        lv_obj_t *label = text_label(parent, static_cast<lv_coord_t>(cell_x + x_offset), label_y,
                                     l.cell_w, text, l.col_font, rgb, LV_TEXT_ALIGN_CENTER);
        int32_t index = band * matrix_spec.columns + j;
        if (index < MATRIX_COL_LABELS_MAX) matrix_col_labels[index] = label;

        if (matrix_spec.column_click == nullptr) continue;
        lv_obj_t *box = ui_panel_create(parent, cell_x, y, l.cell_w, l.header_h);
        lv_obj_add_flag(box, LV_OBJ_FLAG_CLICKABLE);
        void *column = ui_user_from_int(j);
        lv_obj_add_event_cb(box, ui_grid_cell_clicked_cb, LV_EVENT_CLICKED, column);
        if (matrix_spec.mode != 0) continue;
        for (lv_event_code_t code :
             {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_PRESS_LOST})
            lv_obj_add_event_cb(box, matrix_header_event_cb, code, column);
    }
}

void row_labels_create(lv_obj_t *parent, int32_t band, lv_coord_t x, lv_coord_t rows_y,
                       const matrix_layout_t &l) {
    lv_coord_t pad =
        static_cast<lv_coord_t>((l.row_h - lv_font_get_line_height(font_get(l.row_font))) / 2);
    for (int32_t i = matrix_band_first(band); i < matrix_band_end(band); i++) {
        char text[MATRIX_LABEL_SIZE] = "";
        if (matrix_spec.row_label != nullptr) matrix_spec.row_label(i, text, MATRIX_LABEL_SIZE);
        text[MATRIX_LABEL_SIZE - 1] = '\0';
        lv_coord_t row_y =
            static_cast<lv_coord_t>(rows_y + (i - matrix_band_first(band)) * l.row_h);
        lv_obj_t *label = text_label(parent, x, row_y, static_cast<lv_coord_t>(l.label_w - 10),
                                     text, l.row_font, LABEL_RGB, LV_TEXT_ALIGN_LEFT);
        lv_obj_set_height(label, l.row_h);
        lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
        lv_obj_set_style_pad_top(label, pad, UI_SEL_MAIN);
    }
}

void band_object_create(lv_obj_t *parent, int32_t band, lv_coord_t x, lv_coord_t y,
                        const matrix_layout_t &l) {
    int32_t rows = matrix_band_end(band) - matrix_band_first(band);
    lv_obj_t *obj =
        ui_panel_create(parent, x, y, static_cast<lv_coord_t>(matrix_spec.columns * l.cell_w),
                        static_cast<lv_coord_t>(rows * l.row_h));
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(obj, 6, UI_SEL_MAIN);
    lv_obj_set_style_clip_corner(obj, true, UI_SEL_MAIN);
    void *user = ui_user_from_int(band);
    lv_obj_add_event_cb(obj, matrix_band_draw_cb, LV_EVENT_DRAW_MAIN, user);
    for (lv_event_code_t code :
         {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_PRESS_LOST})
        lv_obj_add_event_cb(obj, matrix_band_input_cb, code, user);
    if (band == 0) lv_obj_add_event_cb(obj, matrix_delete_cb, LV_EVENT_DELETE, nullptr);
    matrix_bands[band] = obj;
}

void state_reset() {
    std::fill(std::begin(matrix_bands), std::end(matrix_bands), nullptr);
    std::fill(std::begin(matrix_col_labels), std::end(matrix_col_labels), nullptr);
    matrix_drag = {};
    matrix_header = {};
}

} // namespace

void matrix_bands_split(matrix_spec_t *grid, int32_t first_group, int32_t band_size) {
    int32_t c = std::max(grid->items, 0);
    int32_t b = std::max(band_size, 1);
    int32_t a = std::min(first_group, c);
    if (c == 0) {
        grid->bands = 1;
        grid->band_starts[0] = 0;
        return;
    }
    if (a > 0) {
        int32_t r = ceil_div(a, b);
        int32_t d = c > a ? ceil_div(c - a, b) : 0;
        if (r + d <= MATRIX_BANDS_MAX) {
            split_evenly(grid, 0, r, 0, a);
            split_evenly(grid, r, d, a, c - a);
            grid->bands = r + d;
            return;
        }
    } else if (ceil_div(c, b) <= MATRIX_BANDS_MAX) {
        grid->bands = ceil_div(c, b);
        split_evenly(grid, 0, grid->bands, 0, c);
        return;
    }
    // More than four bands would be needed: four even ones.
    grid->bands = std::clamp(ceil_div(c, b), 1, static_cast<int32_t>(MATRIX_BANDS_MAX));
    split_evenly(grid, 0, grid->bands, 0, c);
}

int32_t matrix_row_height_calc(int32_t height, int32_t row_du) {
    int32_t H = ver_res();
    int32_t below = height - H / 25;
    int32_t rows = row_du * H >= UI_DESIGN_H ? below / (row_du * H / UI_DESIGN_H) : below;
    return std::max(rows, 1);
}

void matrix_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                   const matrix_spec_t *grid) {
    matrix_spec = *grid;
    spec_normalise(&matrix_spec);
    state_reset();
    matrix_ready = 0;

    matrix_layout_t l = layout(w, h);
    matrix_row_px = l.row_h;
    lv_coord_t pitch = static_cast<lv_coord_t>(l.label_w + matrix_spec.columns * l.cell_w + l.gap);
    lv_coord_t rows_y = static_cast<lv_coord_t>(y + l.header_h);
    for (int32_t k = 0; k < matrix_spec.bands; k++) {
        lv_coord_t band_x = static_cast<lv_coord_t>(x + k * pitch);
        if (matrix_spec.title != nullptr) {
            // Font index 2, or a smaller one where the label column is too narrow for it.
            const lv_coord_t title_w = static_cast<lv_coord_t>(l.label_w - 8);
            ui_label_create(parent, band_x, static_cast<lv_coord_t>(rows_y - ui_du_y(26)), title_w,
                            matrix_spec.title, font_fit_select(matrix_spec.title, title_w, 2),
                            TITLE_RGB, LV_TEXT_ALIGN_LEFT);
        }
        lv_coord_t cells_x = static_cast<lv_coord_t>(band_x + l.label_w);
        headers_create(parent, k, cells_x, y, l);
        row_labels_create(parent, k, band_x, rows_y, l);
        band_object_create(parent, k, cells_x, rows_y, l);
    }
    matrix_ready = 1;
}

void matrix_column_highlight(int32_t column) {
    matrix_spec.highlighted_column = column;
    if (!matrix_ready) return;
    for (int32_t index = 0; index < MATRIX_COL_LABELS_MAX; index++) {
        if (matrix_col_labels[index] == nullptr) continue;
        bool lit = matrix_spec.columns > 0 && index % matrix_spec.columns == column;
        lv_obj_set_style_text_color(matrix_col_labels[index],
                                    ui_color_565(lit ? UI_COLOR_ACCENT : UI_COLOR_BUTTON_TEXT),
                                    UI_SEL_MAIN);
    }
    matrix_invalidate();
}

void matrix_invalidate(void) {
    for (lv_obj_t *band : matrix_bands)
        if (band != nullptr) lv_obj_invalidate(band);
}

int32_t matrix_band_of(lv_event_t *e) {
    auto band = ui_event_user_int(e);
    if (band < 0 || band >= matrix_spec.bands) return -1;
    return lv_event_get_current_target(e) == matrix_bands[band] ? band : -1;
}

void matrix_delete_cb(lv_event_t *e) {
    if (matrix_bands[0] == nullptr || lv_event_get_current_target(e) != matrix_bands[0]) return;
    matrix_ready = 0;
    state_reset();
}
