// Channel mapping: which hardware input feeds each input channel, which aux bus each output.
#include "system/routing_map.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/settings_page.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_matrix.h"

#include <algorithm>
#include <cstdio>

// Builds both mapping pages from one body and serves their grid. The two page builders set the
// mode and the count, then routing_map_page_create lays out title, RESET, box and grid from them.
// The grid's callbacks read the same two globals later, at each draw or click, so they must keep
// describing the page on screen. A click writes a mapping word to the parameter store, and a
// change of a shown word comes back through routing_map_param_cb, which redraws the grid.
int32_t routing_map_mode;
int32_t routing_map_count;

namespace {

constexpr uint32_t CAPTION_RGB = 0xB3B9C0, OWN_RGB = 0x03B1E7, OTHER_RGB = 0xF2B53A;
// RESET's x from the page's right end, the header title's x and y, the box's y.
constexpr lv_coord_t RESET_X = 212, TITLE_X = 96, TITLE_DY = 24, TITLE_GAP = 12, BOX_DY = 88;

// What differs between the two modes. The output grid has cells twice as wide and high as the
// input grid.
struct map_look_t {
    const char *title;
    const char *caption;
    const char *grid_title;
    int32_t cell_w, row_h, label_w; // design units
};

constexpr map_look_t LOOKS[2] = {
    {"INPUT CHANNEL MAPPING", "SOURCE: HARDWARE INPUTS", "CHANNEL", 40, 23, 90},
    {"OUTPUT CHANNEL MAPPING", "SOURCE: AUX BUSES", "OUTPUT", 80, 46, 120},
};

const model_desc_t &m() {
    return *model_desc;
}

// The mask keeps the index inside the two entries whatever the mode holds.
const map_look_t &look(void) {
    return LOOKS[routing_map_mode & 1];
}

// The parameter id of row 0; row n is at base + n. The click and RESET handlers take 0 as no
// mapping table and write nothing.
uint16_t base(void) {
    return routing_map_mode == ROUTING_MAP_OUTPUT ? m().output_map_base : m().input_map_base;
}

void grid_create(lv_obj_t *box, lv_coord_t W, lv_coord_t h) {
    matrix_spec_t grid{};
    grid.mode = 1;
    // Sources and rows share one count, so the grid is square and its diagonal is the identity
    // patch.
    grid.items = grid.columns = routing_map_count;
    grid.bands = 1;
    grid.get = routing_map_cell_get_cb;
    grid.set = routing_map_cell_set_cb;
    grid.row_label = routing_map_row_label_cb;
    grid.column_label = routing_map_column_label_cb;
    grid.cell_color = routing_map_cell_color_cb;
    grid.highlighted_column = -1;
    grid.title = look().grid_title;
    grid.cell_width = look().cell_w;
    grid.row_height = look().row_h;
    grid.label_width = look().label_w;
    // Fits the box of routing_grid_box_create, which is W - 48 by h - 100: from (16, 24) this
    // leaves 16 pixels at the right and 12 at the bottom.
    matrix_create(box, 16, 24, static_cast<lv_coord_t>(W - 80), static_cast<lv_coord_t>(h - 136),
                  &grid);
}

} // namespace

// With slots 0 to 3 in a layer and slot 2 part of a fixed stereo pair, out gets 0, 1, 3 and the
// result is 3. A null out just counts.
int routing_listed_inputs(int *out, int max) {
    int n = 0;
    for (int s = 0; s < m().mono_inputs && s < m().input_slots && n < max; s++) {
        if (m().stereo_partner[s] >= 0 || !model_layers_have_input(s)) continue;
        if (out) out[n] = s;
        n++;
    }
    return n;
}

lv_obj_t *routing_grid_box_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t W, lv_coord_t h,
                                  const char *caption) {
    // Starting at y + 88 with height h - 100, the box ends 12 pixels above the bottom of the page.
    lv_obj_t *box =
        ui_box_create(parent, 24, static_cast<lv_coord_t>(y + 88), static_cast<lv_coord_t>(W - 48),
                      static_cast<lv_coord_t>(h - 100));
    // The caption starts where the input grid's cells do: the grid's x of 16 plus its 90 design
    // units of row labels.
    ui_label_create(box, static_cast<lv_coord_t>(ui_du_x(90) + 16), 10,
                    static_cast<lv_coord_t>(W - 248), caption, 2, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    return box;
}

void routing_input_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h) {
    // Mode and count must be set before the page is built, since the title, the subscriptions and
    // the grid all come from them.
    routing_map_mode = ROUTING_MAP_INPUT;
    routing_map_count = routing_listed_inputs(nullptr, ROUTING_MAP_ROWS_MAX);
    routing_map_page_create(parent, x, y, w, h);
}

void routing_output_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                    lv_coord_t h) {
    routing_map_mode = ROUTING_MAP_OUTPUT;
    routing_map_count = std::min<int32_t>(m().aux_count, ROUTING_MAP_ROWS_MAX);
    routing_map_page_create(parent, x, y, w, h);
}

void routing_map_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h) {
    const lv_coord_t W = static_cast<lv_coord_t>(x + w);
    lv_obj_t *title = nullptr;
    // The mapping subscriptions below are tied to this cover object.
    lv_obj_t *cover = settings_page_cover_create(parent, y, W, h, look().title, &title);
    // Left of RESET and above the box.
    settings_page_title_fit(title, static_cast<lv_coord_t>(W - RESET_X - TITLE_GAP - TITLE_X),
                            BOX_DY - TITLE_DY);
    // 180 wide at W - 212, the button leaves 32 pixels to the right edge.
    lv_obj_t *reset = ui_text_button_create(parent, static_cast<lv_coord_t>(W - RESET_X),
                                            static_cast<lv_coord_t>(y + 20), 180, 52, "RESET", 4);
    lv_obj_add_event_cb(reset, routing_map_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *box = routing_grid_box_create(parent, y, W, h, look().caption);
    for (int n = 0; n < routing_map_count; n++)
        ui_obj_param_subscribe(cover, static_cast<uint16_t>(base() + n), routing_map_param_cb,
                               nullptr);
    grid_create(box, W, h);
}

// The stored words count sources from 1 and the grid counts columns from 0. With 16 sources, a 3
// gives column 2, while 0 and 17 mark no cell.
int routing_map_cell_get_cb(int32_t row, int32_t) {
    const int v = param_get(static_cast<uint16_t>(base() + row));
    return v >= 1 && v <= routing_map_count ? v - 1 : -1;
}

void routing_map_cell_set_cb(int32_t row, int32_t column, int32_t) {
    if (!base()) return;
    param_set(static_cast<uint16_t>(base() + row), static_cast<uint16_t>(column + 1));
}

void routing_map_row_label_cb(int32_t row, char *text, int32_t size) {
    if (routing_map_mode == ROUTING_MAP_OUTPUT)
        std::snprintf(text, static_cast<size_t>(size), "OUT %d", row + 1);
    else
        std::snprintf(text, static_cast<size_t>(size), "CH%d", row + 1);
}

void routing_map_column_label_cb(int32_t column, char *text, int32_t size, int32_t *) {
    std::snprintf(text, static_cast<size_t>(size), "%d", column + 1);
}

// A channel fed by the source of its own number shows blue, and a changed patch stands out in
// amber.
uint32_t routing_map_cell_color_cb(int32_t row, int32_t column) {
    return row == column ? OWN_RGB : OTHER_RGB;
}

void routing_map_param_cb(uint16_t, uint16_t, void *) {
    matrix_invalidate();
}

void routing_map_reset_clicked_cb(lv_event_t *) {
    if (!base()) return;
    // Taken from the model's table and not from routing_map_count, so entries without a row are
    // reset too. With base 100 and a count of 3, words 100, 101 and 102 become 1, 2 and 3.
    const int count =
        routing_map_mode == ROUTING_MAP_OUTPUT ? m().output_map_count : m().input_map_count;
    for (int i = 1; i <= count; i++)
        param_set(static_cast<uint16_t>(base() + i - 1), static_cast<uint16_t>(i));
    matrix_invalidate();
}
