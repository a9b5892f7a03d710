// The static transfer curves of the gate and the compressor of the edited strip, and their
// painters: the design-unit curves of the editor and the small graphs, and the pixel plots of
// the transfer boxes.
#pragma once

#include "lvgl.h"
#include "ui/ui_graph.h"

#include <cstdint>

// Input level in dB to output level in dB.
typedef float (*dyn_transfer_fn_t)(float x);

// Colours of the curves: compressor on, gate on, and either off.
inline constexpr uint32_t DYN_COMP_RGB = 0xF2B53A, DYN_GATE_RGB = 0x3DBE6B, DYN_OFF_RGB = 0x7A8088;

// The gate curve's colour: set while the gate is on. The editor clears it for its own drawing of
// an off gate; every other painter draws the gate as on.
extern uint8_t dyn_curve_on;

// A width in design units as pixels across the display.
float dyn_units_px(float units);

// Up to the threshold the output follows the input; above it the excess is divided by the ratio;
// the makeup gain is added to everything.
float dyn_comp_transfer(float x);
// Below the threshold the gate closes (-80 dB).
float dyn_gate_transfer(float x);

// The compressor curve over a size x size plot at (x0, y0), design units: inputs -80 .. span - 80
// dB across, outputs span - 80 dB at the top; a translucent fill under a 2-unit line.
void dyn_comp_curve_draw(const ui_graph_ctx_t *ctx, int32_t x0, int32_t y0, int32_t size, int on,
                         int32_t span);
// The gate curve over the same plot: a vertical edge at the threshold, then the unity diagonal.
void dyn_gate_curve_draw(const ui_graph_ctx_t *ctx, int32_t x0, int32_t y0, int32_t size,
                         int32_t span);
// A filled plot of -80 .. +20 dB over the pixel area, on a 5 x 5 grid with the unity line.
void dyn_transfer_plot(lv_draw_ctx_t *draw_ctx, const lv_area_t *area, dyn_transfer_fn_t transfer,
                       uint32_t rgb);
