// Where an EQ editor's graph lies on the page, in design units of the 1600 x 1000 grid, and its
// frequency axis.
#pragma once

#include <cstdint>

struct peq_graph_geom_t {
    int16_t layout_w; // width of the editor's graph panel
    int16_t panel_h;
    int16_t graph_x0, graph_x1, graph_y0, graph_y1;
    int16_t zero_y; // the 0 dB line
    int16_t plot_x0, plot_x1, plot_y0, plot_y1;
    float units_per_db;
    // x = axis_scale * log10(hz) + axis_offset
    float axis_offset;
    float axis_scale;
    // The small graph: its bottom row, 0 dB line and scale.
    int16_t mini_bottom;
    int16_t mini_zero;
    float mini_units_per_db;
};

// The editor of an input channel or an effects return.
inline constexpr peq_graph_geom_t peq_channel_geom = {
    .layout_w = 957,
    .panel_h = 301,
    .graph_x0 = 264,
    .graph_x1 = 1099,
    .graph_y0 = 124,
    .graph_y1 = 345,
    .zero_y = 235,
    .plot_x0 = 264,
    .plot_x1 = 1099,
    .plot_y0 = 124,
    .plot_y1 = 345,
    .units_per_db = 9.1f,
    .axis_offset = -30.905151f,
    .axis_scale = 257.91614f,
    .mini_bottom = 358,
    .mini_zero = 294,
    .mini_units_per_db = 5.4166665f,
};

// The bus editor's geometry, filled when a bus becomes the EQ target.
extern peq_graph_geom_t peq_bus_geom;

// The geometry of the current EQ target: the bus geometry while a bus is the target.
const peq_graph_geom_t &peq_geom(void);
// Design x of a frequency on that geometry's axis, and back.
float peq_geom_freq_x(const peq_graph_geom_t &g, float hz);
float peq_geom_x_freq(const peq_graph_geom_t &g, float x);
