// The bus EQ target and its geometry, and the small EQ graph.
#include "channel/peq_bus.h"

#include "channel/chan_setup.h"
#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cmath>

// Points the EQ editor at a bus block and builds the small EQ graph of that block.
// peq_bus_target_set has to come first, because peq_mini_graph_attach subscribes to the block base
// it stores. A parameter change then only invalidates the graph, and LVGL calls
// peq_mini_graph_draw_cb to plot the curve. peq_mini_graph_obj ties these together and names the
// one graph that gets redrawn.
const peq_bus_layout_row_t peq_bus_layout_rows[2] = {{957, 1165, 144}, {1096, 1304, 165}};
int32_t peq_bus_wide = 0;
lv_obj_t *peq_mini_graph_obj = nullptr;

namespace {

constexpr uint32_t CURVE_BLUE = 0x03B1E7;
constexpr uint32_t FRAME_RGB = 0x4A4C4A, INNER_FRAME_RGB = 0x737173, GRID_RGB = 0x4A484A;
constexpr uint32_t ZERO_DB_RGB = 0x316D9C;
// The small graph's design frame: its top-left point, and the columns and first row it draws.
constexpr int32_t MINI_X = 5, MINI_Y = 227, MINI_W = 178, MINI_H = 94;
// The drawable columns inside the two nested 1-unit frames: the graph covers 5 to 182, the frames
// take two columns on each side, which leaves 7 to 180. Row 229 is likewise 227 + 2.
constexpr int32_t MINI_COL0 = 7, MINI_COL1 = 180, MINI_ROW0 = 229;

// The bus graph of an editor panel W wide: its frequency axis follows the panel's width.
peq_graph_geom_t bus_geom(int32_t w, bool main) {
    // k squeezes a reference axis so that its column 228 lands on 264 and its column c on c - 41 =
    // w + 142, the bounds returned below. For w = 957, c is 1140, k is 835 / 912 = 0.916 and the
    // narrower scale becomes 257.9.
    const float c = float(w + 183), k = (c - 305.0f) / (c - 228.0f);
    const float scale = (main ? 324.64f : 281.69f) * k;
    const float offset = 264.0f - 228.0f * k - (main ? 143.52f : 94.34f) * k;
    return {int16_t(w), 281, 264,  int16_t(w + 142), 124,   325, 224, 265,  int16_t(w + 141),
            125,        324, 8.3f, offset,           scale, 318, 274, 3.75f};
}

lv_obj_t *frame_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
    lv_obj_t *frame = ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
    lv_obj_set_style_border_color(frame, ui_color_theme(rgb), UI_SEL_MAIN);
    lv_obj_set_style_border_width(frame, 1, UI_SEL_MAIN);
    return frame;
}

// The position is in design units but w and h are pixels, so a hairline stays 1 px on any screen.
void line_create(lv_obj_t *parent, int32_t x, int32_t y, lv_coord_t w, lv_coord_t h, uint32_t rgb) {
    lv_obj_t *line = ui_panel_create(parent, ui_du_x(x), ui_du_y(y), w, h);
    ui_bg_color_set(line, rgb, LV_OPA_COVER);
}

void mini_param_cb(uint16_t, uint16_t, void *) {
    if (peq_mini_graph_obj) lv_obj_invalidate(peq_mini_graph_obj);
}

void mini_deleted_cb(lv_event_t *e) {
    // Compares first, so that the late delete of an older graph does not clear the pointer to a
    // newer one.
    if (peq_mini_graph_obj == lv_event_get_target(e)) peq_mini_graph_obj = nullptr;
}

} // namespace

void peq_bus_target_set(uint16_t block_base, int is_main) {
    peq_fx_index = -1;
    peq_bus_base = block_base;
    peq_bus_wide = is_main ? 1 : 0;
    // Needs peq_bus_wide from the line above to pick the layout row.
    peq_bus_geom = bus_geom(peq_bus_layout_rows[peq_bus_wide].layout_w, is_main != 0);
    peq_mini_graph_obj = nullptr;
    peq_editor_state_clear();
    chan_setup_sel = -1;
}

void peq_bus_out_meter_set(int32_t code) {
    peq_bus_out_meter = code;
}

void peq_mini_grid_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t h) {
    frame_create(parent, x, y, MINI_W, h, FRAME_RGB);
    frame_create(parent, MINI_X + 1, y + 1, MINI_W - 2, h - 2, INNER_FRAME_RGB);
    const int32_t top = y + 2, lines_h = h - 4;
    // Starts at 20 Hz, column 15; 10 Hz would fall at -1, left of the frame. 1 kHz lands on column
    // 106 and 20 kHz on 176.
    for (int decade = 10; decade <= 1000; decade *= 10)
        for (int k = decade == 10 ? 2 : 1; k <= 9; k++)
            line_create(parent, int32_t(std::log10(double(decade * k) / 20.0) * 53.7 + 15.0), top,
                        1, ui_du_y(lines_h), GRID_RGB);
    for (double f : {10000.0, 20000.0})
        line_create(parent, int32_t(std::log10(f / 20.0) * 53.7 + 15.0), top, 1, ui_du_y(lines_h),
                    GRID_RGB);
    // Seven lines cut the height into eighths, the fourth being 0 dB. Multiplying before dividing
    // keeps the rounding error from growing: 90 rows give 11, 22, 33, 45.
    for (int k = 1; k <= 7; k++)
        line_create(parent, MINI_COL0, top + lines_h * k / 8, ui_du_x(MINI_W - 4), 1,
                    k == 4 ? ZERO_DB_RGB : GRID_RGB);
}

lv_obj_t *peq_mini_graph_create(lv_obj_t *parent, int32_t y) {
    peq_mini_grid_create(parent, MINI_X, y + MINI_Y, MINI_H);
    lv_obj_t *obj = ui_panel_create(parent, ui_du_x(MINI_X), ui_du_y(y + MINI_Y), ui_du_x(MINI_W),
                                    ui_du_y(MINI_H));
    peq_mini_graph_attach(obj);
    return obj;
}

void peq_mini_graph_attach(lv_obj_t *obj) {
    peq_mini_graph_obj = obj;
    lv_obj_add_event_cb(obj, peq_mini_graph_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_add_event_cb(obj, mini_deleted_cb, LV_EVENT_DELETE, nullptr);
    peq_block_params_subscribe(peq_bus_base, mini_param_cb, nullptr);
}

void peq_mini_graph_draw_cb(lv_event_t *e) {
    // Read at each draw, so a changed target geometry applies from the next redraw.
    const peq_graph_geom_t &g = peq_geom();
    const peq_plot_t plot = {&chan_peq_caches[1],
                             MINI_X,
                             MINI_Y,
                             MINI_COL0,
                             MINI_COL1,
                             MINI_ROW0,
                             g.mini_bottom,
                             float(g.mini_zero),
                             g.mini_units_per_db,
                             chan_peq_thumb_x_to_freq,
                             CURVE_BLUE,
                             -1};
    peq_curve_plot(e, plot);
}
