// The editor graph, its handles, the small graphs and the transfer boxes.
#include "channel/dyn_graph.h"

#include "channel/dyn_caps.h"
#include "channel/dyn_curve.h"
#include "channel/dyn_editor.h"
#include "channel/dyn_params.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_graph.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Paints the dynamics curves and turns drags of the T and R handles into parameter values.
// Parameter changes lead to invalidated objects, and the draw callbacks read the store at paint
// time, so no curve is cached here. A drag writes the store and leaves the handle where it is
// until dyn_graph_refresh places it from the stored values. Placing also records the design
// position in dyn_handle_pos, which the next drag step measures from. Mode, channel, bus base and
// x offset are shared with the editor and must be set before graphs are created or subscribed.
lv_obj_t *dyn_graph_objs[DYN_GRAPH_SLOTS];
lv_obj_t *dyn_bus_mini_graph;
dyn_graph_t dyn_graph = {nullptr, 0, -1};
lv_obj_t *dyn_handles[DYN_HANDLES];
dyn_handle_pos_t dyn_handle_pos;
int32_t dyn_x_offset = 0;

namespace {

// The editor's plots in design units, before dyn_x_offset: the gate's and the compressor's.
constexpr int32_t GATE_X = 466, GATE_Y = 222, GATE_SIZE = 310;
constexpr int32_t COMP_X = 456, COMP_Y = 219, COMP_SIZE = 302;
constexpr int32_t GRAPH_Y = 197;
// Inputs and outputs start at -80 dB, so the editor's span ends at 0 dB and that of the small
// graphs at +20 dB.
constexpr int32_t EDITOR_SPAN = 80, SMALL_SPAN = 100;
// Handle rows: the plots' bottom rows.
constexpr int32_t GATE_HANDLE_BOTTOM = 532, COMP_HANDLE_BOTTOM = 521;
constexpr lv_coord_t HANDLE_PX = 29, HANDLE_HALF_PX = 14;
// A press on R this close to T (design units) takes T.
constexpr int32_t HANDLE_GRAB = 14;
constexpr uint16_t HANDLE_BG = 0x10A2, HANDLE_ON = 0xF7BF, HANDLE_OFF = 0x7C11;
// Ratios are in hundredths: 100 is 1:1, and a drag beyond 40:1 stores 6000 for infinity.
constexpr uint16_t RATIO_INFINITE = 6000, RATIO_SHOWN_MAX = 4000, RATIO_UNITY = 100;
constexpr int THRESHOLD_MAX = 800;
// The limiter's ceiling: dashes of 8 every 12 units.
constexpr int32_t DASH = 8, DASH_STEP = 12;
constexpr uint32_t LIMIT_RGB = 0xFFB000;
// Only the part right of a moved threshold changes; a margin covers the handle's line.
constexpr int32_t INVALIDATE_MARGIN = 6;

// Chosen at the press and kept for the rest of the drag, so a press on R that was given to T goes
// on moving T.
int32_t handle_drag = DYN_HANDLE_T;

bool gate_mode(void) {
    return dyn_mode == DYN_MODE_GATE;
}

// Relies on the order of dyn_comp_knobs: 0 is the makeup gain, 1 the threshold, 2 the ratio.
uint16_t comp_threshold_id(void) {
    return dyn_knob_param(&dyn_comp_knobs[1]);
}

uint16_t comp_ratio_id(void) {
    return dyn_knob_param(&dyn_comp_knobs[2]);
}

int gate_threshold(void) {
    return param_get(dyn_gate_threshold_param());
}

float comp_threshold_db(void) {
    // Bit 15 is masked off and the rest is tenths of a dB below zero: 0x80C8 gives -20.0.
    return -static_cast<float>(param_get(comp_threshold_id()) & 0x7FFF) / 10.0f;
}

// Rows of an output level on the editor's compressor plot, counted up from its bottom.
int32_t comp_rows(float db) {
    // Floor after adding a half rounds to the nearest row: -20 dB is 60 * 302 / 80 = 226.5, so row
    // 227.
    return static_cast<int32_t>(std::floor((db + 80.0f) * COMP_SIZE / EDITOR_SPAN + 0.5f));
}

void limit_line_draw(const ui_graph_ctx_t *ctx) {
    const int32_t y = dyn_limit_line_y();
    if (y < 0) return;
    const int32_t left = dyn_x_offset + COMP_X, right = left + COMP_SIZE;
    for (int32_t x = left; x < right; x += DASH_STEP)
        ui_graph_line_draw(ctx, x, y, std::min(x + DASH, right), y, LIMIT_RGB, dyn_units_px(2.0f));
}

// The slot forgets a deleted object.
void slot_delete_cb(lv_event_t *e) {
    // Compared by pointer, so the late delete event of an old page's object leaves the slots of a
    // new page alone.
    lv_obj_t *obj = lv_event_get_target(e);
    for (lv_obj_t *&slot : dyn_graph_objs)
        if (slot == obj) slot = nullptr;
    if (dyn_bus_mini_graph == obj) dyn_bus_mini_graph = nullptr;
}

lv_obj_t *draw_object(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                      lv_event_cb_t draw_cb) {
    lv_obj_t *obj = ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
    lv_obj_add_event_cb(obj, draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_add_event_cb(obj, slot_delete_cb, LV_EVENT_DELETE, nullptr);
    return obj;
}

void invalidate(lv_obj_t *obj) {
    if (obj) lv_obj_invalidate(obj);
}

// The compressor knobs that shape the curve: GAIN, THRESHOLD, RATIO, ATTACK, RELEASE.
constexpr int COMP_CURVE_KNOBS = 5;

void comp_ids_subscribe(lv_obj_t *owner, param_cb_t cb, void *user) {
    for (int i = 0; i < COMP_CURVE_KNOBS; i++)
        ui_obj_param_subscribe(owner, dyn_knob_param(&dyn_comp_knobs[i]), cb, user);
}

void gate_ids_subscribe(lv_obj_t *owner, param_cb_t cb, void *user) {
    for (const dyn_knob_desc_t &d : dyn_gate_knobs)
        ui_obj_param_subscribe(owner, dyn_knob_param(&d), cb, user);
}

// The editor's whole graph, or only from the design x from to its right edge.
void graph_invalidate_from(int32_t from) {
    // LVGL areas are absolute, so the design x is moved by the parent's origin. It is held at the
    // graph's left edge, and a start past the right edge invalidates nothing.
    lv_area_t area;
    lv_obj_get_coords(dyn_graph.obj, &area);
    lv_area_t parent;
    lv_obj_get_coords(lv_obj_get_parent(dyn_graph.obj), &parent);
    area.x1 = static_cast<lv_coord_t>(std::max<int32_t>(area.x1, parent.x1 + ui_du_x(from)));
    if (area.x1 <= area.x2) lv_obj_invalidate_area(dyn_graph.obj, &area);
}

// Repaints as little as the change allows. The key holds what calls for a full repaint: the on
// word, and for the compressor also threshold, makeup and limiter line in 16 bits each. A moved
// gate threshold keeps the key and repaints from the further left of its old and new edge; a
// changed compressor ratio takes that path too.
void graph_invalidate(void) {
    const bool gate = gate_mode();
    uint64_t key = param_get(dyn_on_param(gate));
    int32_t e;
    if (gate) {
        e = dyn_x_offset + GATE_X + (80 - std::min(gate_threshold(), 80)) * GATE_SIZE / 80;
    } else {
        const uint16_t threshold = param_get(comp_threshold_id());
        const uint16_t makeup = param_get(dyn_knob_param(&dyn_comp_knobs[0]));
        // A missing limiter line is -1, stored as 0xFFFF, which no real row equals.
        key |= uint64_t{threshold} << 16 | uint64_t{makeup} << 32 |
               uint64_t(static_cast<uint16_t>(dyn_limit_line_y())) << 48;
        // Tenths of a dB are dropped, which can put e up to 4 units right of the true edge;
        // INVALIDATE_MARGIN takes that up.
        e = dyn_x_offset + COMP_X + (80 - (threshold & 0x7FFF) / 10) * COMP_SIZE / 80;
    }
    if (key != dyn_graph.key || dyn_graph.threshold_x < 0)
        lv_obj_invalidate(dyn_graph.obj);
    else
        graph_invalidate_from(std::min(e, dyn_graph.threshold_x) - INVALIDATE_MARGIN);
    dyn_graph.key = key;
    dyn_graph.threshold_x = e;
}

// Restyled only when the block switches: every restyle would redraw the handle.
void handle_border(lv_obj_t *handle, bool on) {
    if (!handle) return;
    const uint16_t colour = on ? HANDLE_ON : HANDLE_OFF;
    if (lv_obj_get_style_border_width(handle, LV_PART_MAIN) &&
        lv_obj_get_style_border_color(handle, LV_PART_MAIN).full == colour)
        return;
    // At least one pixel, as 2 design units can round to 0 on a small display, and a width of 0
    // would make the test above restyle the handle on each refresh.
    lv_obj_set_style_border_width(handle, std::max<lv_coord_t>(1, ui_du_x(2)), 0);
    lv_obj_set_style_border_color(handle, ui_color_565(colour), 0);
    lv_obj_set_style_border_opa(handle, LV_OPA_COVER, 0);
}

void handles_place(void) {
    const bool gate = gate_mode();
    const bool on = param_get(dyn_on_param(gate)) != 0;
    if (gate) {
        const int t = gate_threshold();
        const float x0 = static_cast<float>(dyn_x_offset + GATE_X);
        // T slides on the unity diagonal, so it rises as far as it goes right: a threshold of 30
        // puts it 193.75 units right of the plot's lower left corner and as far above it.
        const float x = x0 + (t > 80 ? 0.0f : (80 - t) * static_cast<float>(GATE_SIZE) / 80.0f);
        dyn_graph_handle_place(DYN_HANDLE_T, x, GATE_HANDLE_BOTTOM - (x - x0));
    } else {
        // T marks the curve at the threshold and R its output for a 0 dB input at the right edge.
        // At -20 dB, 4:1 and no makeup, T is at row 521 - 227 = 294 and R, for -15 dB, at 521 -
        // 245 = 276.
        const float theta = comp_threshold_db();
        const float x = static_cast<float>(dyn_x_offset + COMP_X) +
                        std::floor(COMP_SIZE * (theta + 80.0f) / EDITOR_SPAN + 0.5f);
        dyn_graph_handle_place(DYN_HANDLE_T, x,
                               COMP_HANDLE_BOTTOM - comp_rows(dyn_comp_transfer(theta)));
        dyn_graph_handle_place(DYN_HANDLE_R, dyn_x_offset + COMP_X + COMP_SIZE,
                               COMP_HANDLE_BOTTOM - comp_rows(dyn_comp_transfer(0.0f)));
    }
    for (lv_obj_t *handle : dyn_handles) handle_border(handle, on);
}

// The pointer in design units of the handle's parent; false without a pointer at work.
bool pointer_design(lv_obj_t *handle, lv_point_t *out) {
    lv_indev_t *indev = lv_indev_get_act();
    if (!indev) return false;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    lv_area_t parent;
    lv_obj_get_coords(lv_obj_get_parent(handle), &parent);
    const int32_t w = lv_disp_get_hor_res(nullptr), h = lv_disp_get_ver_res(nullptr);
    *out = {static_cast<lv_coord_t>((p.x - parent.x1) * UI_DESIGN_W / std::max<int32_t>(w, 1)),
            static_cast<lv_coord_t>((p.y - parent.y1) * UI_DESIGN_H / std::max<int32_t>(h, 1))};
    return true;
}

uint16_t threshold_at(int32_t x) {
    // Counts tenths of a dB leftwards from the right edge: 151 units, half the plot, are 400, so
    // -40.0 dB. At the edge or beyond it the value is a plain 0 without DYN_THRESHOLD_NEG.
    const int n = static_cast<int>(
        std::floor((dyn_x_offset + COMP_X + COMP_SIZE - x) * 800.0f / COMP_SIZE + 0.5f));
    if (n <= 0) return 0;
    return static_cast<uint16_t>(std::min(n, THRESHOLD_MAX) | DYN_THRESHOLD_NEG);
}

// The ratio that puts R's handle at the pointer's height over T. Level with T or below it the
// curve is flat: infinity (a level pointer would divide by zero).
uint16_t ratio_at(int32_t y) {
    const int32_t x_t = dyn_handle_pos.x[DYN_HANDLE_T], y_t = dyn_handle_pos.y[DYN_HANDLE_T];
    if (y >= y_t) return RATIO_INFINITE;
    // Run over rise in hundredths, from whole-unit positions: with no offset, T at 683, 294 and
    // the pointer at row 276 give 75 * 100 / 18 = 416. The makeup gain lifts both handles alike
    // and cancels out.
    const int32_t ratio = (dyn_x_offset + COMP_X + COMP_SIZE - x_t) * 100 / (y_t - y);
    if (ratio > RATIO_SHOWN_MAX) return RATIO_INFINITE;
    // A line steeper than the diagonal would be an expansion, so it is held at 1:1.
    return static_cast<uint16_t>(std::max<int32_t>(ratio, RATIO_UNITY));
}

void gate_drag(lv_point_t p) {
    const int t = static_cast<int>(
        std::floor((dyn_x_offset + GATE_X + GATE_SIZE - p.x) * 80.0f / GATE_SIZE + 0.5f));
    param_set(dyn_gate_threshold_param(), static_cast<uint16_t>(std::clamp(t, 0, 80)));
}

void comp_drag(lv_point_t p) {
    const uint16_t threshold_id = comp_threshold_id(), ratio_id = comp_ratio_id();
    // Both values are read before the first write, so whatever the ratio's callbacks do cannot
    // change the threshold that is sent with it.
    uint16_t ratio = param_get(ratio_id), threshold = param_get(threshold_id);
    if (handle_drag == DYN_HANDLE_R)
        ratio = ratio_at(p.y);
    else
        threshold = threshold_at(p.x);
    param_set(ratio_id, ratio);
    param_set(threshold_id, threshold);
}

} // namespace

int32_t dyn_graph_x(void) {
    return dyn_x_offset + (gate_mode() ? 412 : 414);
}

int32_t dyn_graph_w(void) {
    return gate_mode() ? 380 : 360;
}

void dyn_graph_draw_cb(lv_event_t *e) {
    ui_graph_ctx_t ctx;
    if (gate_mode()) {
        ui_graph_ctx_init(&ctx, e, dyn_graph_x(), GRAPH_Y);
        const int32_t x0 = dyn_x_offset + GATE_X;
        ui_graph_grid_draw(&ctx, x0, GATE_Y, GATE_SIZE + 1, 8, 0);
        // dyn_gate_curve_draw takes its on state from this global, while the compressor gets it as
        // an argument. It goes back to 1 right after the curve, since an off state left behind
        // would reach the next painter.
        dyn_curve_on = param_get(dyn_on_param(1)) != 0;
        dyn_gate_curve_draw(&ctx, x0, GATE_Y, GATE_SIZE, EDITOR_SPAN);
        dyn_curve_on = 1;
        return;
    }
    ui_graph_ctx_init(&ctx, e, dyn_graph_x(), GRAPH_Y);
    const int32_t x0 = dyn_x_offset + COMP_X;
    ui_graph_grid_draw(&ctx, x0, COMP_Y, COMP_SIZE + 1, 4, 1);
    dyn_comp_curve_draw(&ctx, x0, COMP_Y, COMP_SIZE, param_get(dyn_on_param(0)) != 0, EDITOR_SPAN);
    limit_line_draw(&ctx);
}

void dyn_gate_mini_draw_cb(lv_event_t *e) {
    ui_graph_ctx_t ctx;
    // The origin must be the position given in dyn_mini_graph_create, as the drawing uses page
    // coordinates. At 1.3 units per dB, 0 dB is 104 units from the left and bottom edges.
    ui_graph_ctx_init(&ctx, e, 5, 389);
    ui_graph_grid_draw(&ctx, 29, 391, 131, 8, 0);
    dyn_curve_on = 1;
    dyn_gate_curve_draw(&ctx, 29, 391, 130, SMALL_SPAN);
}

void dyn_comp_mini_draw_cb(lv_event_t *e) {
    ui_graph_ctx_t ctx;
    ui_graph_ctx_init(&ctx, e, 5, 551);
    ui_graph_grid_draw(&ctx, 29, 553, 131, 5, 0);
    dyn_comp_curve_draw(&ctx, 29, 553, 130, 1, SMALL_SPAN);
}

void dyn_bus_mini_draw_cb(lv_event_t *e) {
    ui_graph_ctx_t ctx;
    // Stays at 349 whatever y the graph was created with: the object carries the shift, and the
    // drawing is relative to it.
    ui_graph_ctx_init(&ctx, e, 5, 349);
    ui_graph_grid_draw(&ctx, 49, 351, 91, 5, 0);
    dyn_comp_curve_draw(&ctx, 49, 351, 90, 1, SMALL_SPAN);
}

void dyn_gate_box_draw_cb(lv_event_t *e) {
    lv_area_t area;
    lv_obj_get_coords(lv_event_get_target(e), &area);
    dyn_transfer_plot(lv_event_get_draw_ctx(e), &area, dyn_gate_transfer, DYN_GATE_RGB);
}

void dyn_comp_box_draw_cb(lv_event_t *e) {
    lv_area_t area;
    lv_obj_get_coords(lv_event_get_target(e), &area);
    dyn_transfer_plot(lv_event_get_draw_ctx(e), &area, dyn_comp_transfer, DYN_COMP_RGB);
}

lv_obj_t *dyn_mini_graph_create(lv_obj_t *parent, int row) {
    // Row 0 is the gate, other values the compressor. The parameters go to dyn_editor_param_cb,
    // whose refresh invalidates both small graphs even when no editor graph exists.
    const bool gate = row == 0;
    lv_obj_t *obj = draw_object(parent, 5, gate ? 389 : 551, 178, 134,
                                gate ? dyn_gate_mini_draw_cb : dyn_comp_mini_draw_cb);
    dyn_graph_objs[gate ? DYN_SLOT_GATE_MINI : DYN_SLOT_COMP_MINI] = obj;
    if (gate)
        gate_ids_subscribe(obj, dyn_editor_param_cb, nullptr);
    else
        comp_ids_subscribe(obj, dyn_editor_param_cb, nullptr);
    ui_obj_param_subscribe(obj, dyn_on_param(gate), dyn_editor_param_cb, nullptr);
    return obj;
}

lv_obj_t *dyn_bus_mini_graph_create(lv_obj_t *parent, uint16_t bus_base, int32_t y) {
    // Set before the subscriptions, as dyn_knob_param gets just the descriptor and finds the strip
    // from the shared state.
    dyn_bus_base = bus_base;
    lv_obj_t *obj = draw_object(parent, 5, y + 349, 178, 94, dyn_bus_mini_draw_cb);
    dyn_bus_mini_graph = obj;
    comp_ids_subscribe(obj, dyn_bus_mini_param_cb, nullptr);
    ui_obj_param_subscribe(obj, dyn_on_param(0), dyn_bus_mini_param_cb, nullptr);
    return obj;
}

void dyn_bus_mini_param_cb(uint16_t, uint16_t, void *) {
    invalidate(dyn_bus_mini_graph);
}

void dyn_box_graphs_attach(lv_obj_t *gate_box, lv_obj_t *comp_box, int channel) {
    // The reset comes first because it empties the slots filled below and sets the channel the
    // parameter ids depend on.
    dyn_editor_reset(channel);
    dyn_graph_objs[DYN_SLOT_GATE_BOX] = gate_box;
    dyn_graph_objs[DYN_SLOT_COMP_BOX] = comp_box;
    if (gate_box) {
        lv_obj_add_event_cb(gate_box, dyn_gate_box_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
        lv_obj_add_event_cb(gate_box, dyn_box_graphs_delete_cb, LV_EVENT_DELETE, nullptr);
        gate_ids_subscribe(gate_box, dyn_box_graphs_param_cb, nullptr);
    }
    if (comp_box) {
        lv_obj_add_event_cb(comp_box, dyn_comp_box_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
        lv_obj_add_event_cb(comp_box, dyn_box_graphs_delete_cb, LV_EVENT_DELETE, nullptr);
        comp_ids_subscribe(comp_box, dyn_box_graphs_param_cb, nullptr);
    }
}

void dyn_bus_box_graph_attach(lv_obj_t *box, uint16_t bus_base) {
    dyn_editor_reset(0);
    // After the reset, which sets the base to 0, and before the ids are looked up.
    dyn_bus_base = bus_base;
    dyn_graph_objs[DYN_SLOT_COMP_BOX] = box;
    dyn_graph_objs[DYN_SLOT_GATE_BOX] = nullptr;
    if (!box) return;
    lv_obj_add_event_cb(box, dyn_comp_box_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_add_event_cb(box, dyn_box_graphs_delete_cb, LV_EVENT_DELETE, nullptr);
    comp_ids_subscribe(box, dyn_box_graphs_param_cb, nullptr);
}

void dyn_box_graphs_param_cb(uint16_t, uint16_t, void *) {
    invalidate(dyn_graph_objs[DYN_SLOT_GATE_BOX]);
    invalidate(dyn_graph_objs[DYN_SLOT_COMP_BOX]);
}

void dyn_box_graphs_delete_cb(lv_event_t *e) {
    slot_delete_cb(e);
}

void dyn_graph_delete_cb(lv_event_t *e) {
    dyn_gr_target_set(0, 0, -1);
    // The pointer may belong to a newer graph by the time this one is deleted, so it is cleared
    // just on a match.
    if (dyn_graph.obj == lv_event_get_target(e)) dyn_graph.obj = nullptr;
}

lv_obj_t *dyn_graph_handle_create(lv_obj_t *parent, const char *text, int index) {
    lv_obj_t *handle = lv_obj_create(parent);
    lv_obj_set_size(handle, HANDLE_PX, HANDLE_PX);
    lv_obj_set_style_radius(handle, LV_RADIUS_CIRCLE, 0);
    ui_bg_color_set_565(handle, HANDLE_BG);
    lv_obj_add_flag(handle, LV_OBJ_FLAG_CLICKABLE);
    // A drag moves the handle's value, never the page.
    lv_obj_clear_flag(handle, LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_GESTURE_BUBBLE);
    lv_obj_t *label = lv_label_create(handle);
    lv_label_set_text(label, text);
    lv_obj_set_style_text_font(label, &lv_font_montserrat_14, 0);
    lv_obj_set_style_text_color(label, ui_color_565(0xFFFF), 0);
    lv_obj_center(label);
    lv_obj_add_event_cb(handle, dyn_graph_drag_cb, LV_EVENT_ALL, ui_user_from_int(index));
    if (index >= 0 && index < DYN_HANDLES) dyn_handles[index] = handle;
    return handle;
}

void dyn_graph_handle_place(int index, float x, float y) {
    if (index < 0 || index >= DYN_HANDLES) return;
    // Recorded even without a handle object or a move, because ratio_at and the press test work
    // from these numbers.
    dyn_handle_pos.x[index] = static_cast<int32_t>(std::lround(x));
    dyn_handle_pos.y[index] = static_cast<int32_t>(std::lround(y));
    lv_obj_t *handle = dyn_handles[index];
    if (!handle) return;
    const auto px = static_cast<lv_coord_t>(ui_du_x(dyn_handle_pos.x[index]) - HANDLE_HALF_PX);
    const auto py = static_cast<lv_coord_t>(ui_du_y(dyn_handle_pos.y[index]) - HANDLE_HALF_PX);
    // A handle that stays where it is is not redrawn.
    if (lv_obj_get_style_x(handle, LV_PART_MAIN) != px ||
        lv_obj_get_style_y(handle, LV_PART_MAIN) != py)
        lv_obj_set_pos(handle, px, py);
}

void dyn_graph_drag_cb(lv_event_t *e) {
    const lv_event_code_t code = lv_event_get_code(e);
    // RELEASED is handled like a move, so the last pointer position is written too.
    if (code != LV_EVENT_PRESSED && code != LV_EVENT_PRESSING && code != LV_EVENT_RELEASED) return;
    lv_point_t p;
    if (!pointer_design(lv_event_get_target(e), &p)) return;
    if (code == LV_EVENT_PRESSED) {
        handle_drag = ui_event_user_int(e);
        // R sits on T when the threshold is near 0 dB: a press there takes T.
        if (handle_drag == DYN_HANDLE_R &&
            std::abs(p.x - dyn_handle_pos.x[DYN_HANDLE_T]) <= HANDLE_GRAB &&
            std::abs(p.y - dyn_handle_pos.y[DYN_HANDLE_T]) <= HANDLE_GRAB)
            handle_drag = DYN_HANDLE_T;
    }
    if (gate_mode())
        gate_drag(p);
    else
        comp_drag(p);
}

int32_t dyn_limit_line_y(void) {
    // -1 stands for no line: not a bus, no limiter on the console, or the limiter off.
    if (!dyn_bus_base || !(dyn_caps_get(1) & DYN_CAP_LIMITER)) return -1;
    const uint16_t flags = param_get(dyn_flags_param());
    if (!(flags & DYN_FLAG_LIMITER)) return -1;
    // The ceiling counts half dB steps below 0: step 12 is 6 dB or 22.65 units, so row 219 + 23 =
    // 242.
    const int c = flags >> 8 & 0x1F;
    return COMP_Y + static_cast<int32_t>(std::floor(c * 0.5f * COMP_SIZE / EDITOR_SPAN + 0.5f));
}

void dyn_graph_refresh(void) {
    // The small graphs can exist without an editor graph. The bus mini graph is not covered here,
    // as it has its own callback.
    if (dyn_graph.obj) {
        graph_invalidate();
        handles_place();
    }
    invalidate(dyn_graph_objs[DYN_SLOT_GATE_MINI]);
    invalidate(dyn_graph_objs[DYN_SLOT_COMP_MINI]);
}
