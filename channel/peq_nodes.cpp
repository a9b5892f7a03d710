// The PEQ editor's nodes: H, the bands and L on the graph, dragged to set frequency and gain,
// with the popup that shows the node's values while it is pressed.
#include "channel/peq_editor.h"

#include "channel/peq_model.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Turns a finger on the EQ graph into frequency and gain words, and turns those words back into
// node positions and popup text. A press selects the matching value box and shows the popup, moves
// write to the store through node_drag, and a release or a lost press hides the popup. node_drag
// itself moves no object: peq_node_place and peq_node_info_update read the words back, so they
// have to run after a change. Bands are numbered from 1 and L's number comes from peq_lpf_node(),
// so the word ids follow the current EQ target.
lv_obj_t *peq_nodes[PEQ_NODES];
// -1 while no node is pressed; peq_node_info_update then does nothing.
int peq_node_active = -1;
// Created on the first press, then only hidden between presses.
lv_obj_t *peq_node_popup = nullptr;
lv_obj_t *peq_node_layer = nullptr;

namespace {

// Pixels.
constexpr lv_coord_t NODE_SIZE = 23, NODE_CENTRE = 11, NODE_BORDER = 2, NODE_CHECKED_BORDER = 3;
constexpr lv_coord_t POPUP_W = 65, POPUP_H = 67, POPUP_RADIUS = 6;
// Offsets from the node's top-left corner. With a 23-pixel node and a 65 by 67 popup, 33 and 75
// both leave a gap of 10 pixels at the side, and 11 and 56 put the popup's top or bottom edge
// level with the node's centre.
constexpr lv_coord_t POPUP_RIGHT = 33, POPUP_LEFT = 75, POPUP_BELOW = 11, POPUP_ABOVE = 56;
constexpr uint16_t NODE_DARK = 0x10A2, POPUP_BG = 0x31C8;
constexpr lv_opa_t POPUP_OPA = 245;
// The high-pass node stays this far right of the graph's left edge.
constexpr int32_t HPF_EDGE = 3;
// Drags cover 20 Hz .. 20 kHz and -12 .. +12 dB.
constexpr float DRAG_HZ_MAX = 20000.0f, DRAG_HZ_MIN = 20.0f;
// As gain words: 500 - 120 and 500 + 120 tenths of a dB.
constexpr int DRAG_GAIN_MIN = 380, DRAG_GAIN_MAX = 620;
constexpr uint16_t FREQ_20HZ = PEQ_FREQ_TENTHS | 200;

bool is_filter(int node) {
    return node == PEQ_NODE_H || node == peq_lpf_node();
}

// The frequency word of a node, and a band node's gain word.
uint16_t freq_id(int node) {
    const uint16_t b = peq_param_base();
    if (node == PEQ_NODE_H) return uint16_t(b + PEQ_OFS_HPF_FREQ);
    if (node == peq_lpf_node()) return uint16_t(b + PEQ_OFS_LPF_FREQ);
    // Node 1 is band 1, so node 3 gives B + 4 x 2 + 1 = B + 9.
    return uint16_t(b + PEQ_BAND_WORDS * (node - 1) + PEQ_BAND_FREQ);
}

// For band nodes only. On H the same sum gives B-2, the low-pass type, and on L it gives B, the
// type of band 1.
uint16_t gain_id(int node) {
    return uint16_t(freq_id(node) + 1);
}

// Works from the pointer's absolute position, not its travel, so a node goes to the finger
// wherever it was grabbed. Pixels become design units first, the units of peq_geom().
void node_drag(int node) {
    lv_point_t p;
    lv_indev_get_point(lv_indev_get_act(), &p);
    const peq_graph_geom_t &g = peq_geom();
    const float xd = float(p.x) * float(UI_DESIGN_W) / float(lv_disp_get_hor_res(nullptr));
    const float yd = float(p.y) * float(UI_DESIGN_H) / float(lv_disp_get_ver_res(nullptr));
    const float hz = std::min(peq_geom_x_freq(g, xd), DRAG_HZ_MAX);
    // Screen y grows downwards, so a point above zero_y is a boost: 3 dB above the line gives 30
    // and the word 530, and anything past 12 dB stays at 620.
    const int gain = std::clamp(int(std::lround((float(g.zero_y) - yd) * 10.0f / g.units_per_db)) +
                                    PEQ_GAIN_ZERO,
                                DRAG_GAIN_MIN, DRAG_GAIN_MAX);
    const uint16_t id = freq_id(node);
    if (hz < DRAG_HZ_MIN) {
        // Below the range the high-pass is off; the low-pass and the bands stop at 20 Hz.
        param_set(id, node == PEQ_NODE_H ? uint16_t(PEQ_HPF_OFF) : FREQ_20HZ);
    } else {
        param_set(id, ui_freq_hz_word(hz));
    }
    // A cut filter has no gain word, so its vertical movement is dropped.
    if (!is_filter(node)) param_set(gain_id(node), uint16_t(gain));
}

lv_obj_t *popup_create(void) {
    lv_obj_t *popup = ui_panel_create(peq_node_layer, 0, 0, POPUP_W, POPUP_H);
    lv_obj_set_style_radius(popup, POPUP_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_bg_color(popup, ui_color_565(POPUP_BG), UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(popup, POPUP_OPA, UI_SEL_MAIN);
    // Has to stay the popup's first child, because peq_node_info_update fetches it as child 0.
    lv_obj_t *text = lv_label_create(popup);
    lv_obj_set_style_text_font(text, font_get(3), UI_SEL_MAIN);
    lv_obj_set_style_text_color(text, ui_color_565(UI_COLOR_WHITE), UI_SEL_MAIN);
    lv_obj_set_pos(text, 4, 4);
    lv_label_set_text(text, "");
    lv_obj_add_flag(popup, LV_OBJ_FLAG_HIDDEN);
    return popup;
}

// The box of the node's column of the selected box's kind, else the column's first box.
int column_box(int node) {
    // Keeps the same kind of value in hand across columns: with band 2's gain box selected,
    // pressing node 3 picks band 3's gain box. The result is -1 when the column has no box.
    const int kind = peq_box_selected >= 0 ? peq_boxes[peq_box_selected].kind : -1;
    int first = -1;
    for (int i = 0; i < peq_box_count; i++) {
        if (peq_boxes[i].band != node) continue;
        if (peq_boxes[i].kind == kind) return i;
        if (first < 0) first = i;
    }
    return first;
}

void node_pressed(int node) {
    if (!peq_node_popup) peq_node_popup = popup_create();
    // Set before peq_node_info_update below, which returns early while no node is active.
    peq_node_active = node;
    // peq_value_box_select highlights the band tab itself, so the tab is set directly only for a
    // column without a box.
    const int box = column_box(node);
    if (box >= 0)
        peq_value_box_select(box);
    else
        peq_band_tabs_highlight(node);
    chan_peq_curve_redraw();
    lv_obj_clear_flag(peq_node_popup, LV_OBJ_FLAG_HIDDEN);
    peq_node_info_update();
}

void node_released(void) {
    peq_node_active = -1;
    chan_peq_curve_redraw();
    if (peq_node_popup) lv_obj_add_flag(peq_node_popup, LV_OBJ_FLAG_HIDDEN);
}

void node_event_cb(lv_event_t *e) {
    const int node = ui_event_user_int(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_PRESSED: node_pressed(node); break;
    case LV_EVENT_PRESSING: node_drag(node); break;
    // A lost press ends without RELEASED, so both must close the popup or it would stay open.
    case LV_EVENT_RELEASED:
    case LV_EVENT_PRESS_LOST: node_released(); break;
    default: break;
    }
}

void node_deleted_cb(lv_event_t *e) {
    // With the slot empty, peq_node_place and peq_node_info_update skip the deleted object.
    peq_nodes[ui_event_user_int(e)] = nullptr;
}

void node_style(lv_obj_t *obj, bool filter) {
    lv_obj_set_style_radius(obj, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_set_style_bg_color(obj, ui_color_565(filter ? NODE_DARK : UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_border_width(obj, NODE_BORDER, UI_SEL_MAIN);
    lv_obj_set_style_border_color(obj, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(obj, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_text_color(obj, ui_color_565(filter ? UI_COLOR_ACCENT : NODE_DARK),
                                UI_SEL_MAIN);
    lv_obj_set_style_text_font(obj, font_get(2), UI_SEL_MAIN);
    lv_obj_set_style_bg_color(obj, ui_color_565(UI_COLOR_WHITE), UI_SEL_PRESSED);
    lv_obj_set_style_border_color(obj, ui_color_565(UI_COLOR_WHITE), UI_SEL_PRESSED);
    lv_obj_set_style_text_color(obj, ui_color_565(NODE_DARK), UI_SEL_PRESSED);
    lv_obj_set_style_border_width(obj, NODE_CHECKED_BORDER, UI_SEL_CHECKED);
    lv_obj_set_style_border_color(obj, ui_color_565(UI_COLOR_WHITE), UI_SEL_CHECKED);
}

void freq_text(float hz, char *out, size_t size) {
    // Below 1 kHz the whole-hertz form truncates, so 999.9 Hz reads 999; 1500 Hz reads 1.5k.
    if (hz < 100.0f)
        std::snprintf(out, size, "%.1f", double(hz));
    else if (hz < 1000.0f)
        std::snprintf(out, size, "%d", int(hz));
    else
        std::snprintf(out, size, "%.1fk", double(hz) / 1000.0);
}

// Q with as many decimals as it needs: 1, 1.5, 0.71.
void q_text(uint16_t word, char *out, size_t size) {
    // The last form pads to two digits, so 105 hundredths read 1.05 and cannot be taken for 1.5.
    const int q = ui_q_word_hundredths(word);
    if (q % 100 == 0)
        std::snprintf(out, size, "%d", q / 100);
    else if (q % 10 == 0)
        std::snprintf(out, size, "%d.%d", q / 100, q % 100 / 10);
    else
        std::snprintf(out, size, "%d.%02d", q / 100, q % 100);
}

} // namespace

// index must be below PEQ_NODES, and the EQ target must be set beforehand, since the styling and
// the first placing both depend on it.
void peq_node_create(lv_obj_t *layer, int index, const char *text) {
    lv_obj_t *obj = lv_obj_create(layer);
    lv_obj_set_size(obj, NODE_SIZE, NODE_SIZE);
    // With these flags left on, a drag could scroll a parent or be passed up as a gesture instead
    // of only moving the node.
    lv_obj_clear_flag(obj, lv_obj_flag_t(LV_OBJ_FLAG_SCROLLABLE | LV_OBJ_FLAG_SCROLL_CHAIN |
                                         LV_OBJ_FLAG_GESTURE_BUBBLE));
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    node_style(obj, is_filter(index));
    lv_obj_t *label = lv_label_create(obj);
    lv_label_set_text(label, text);
    lv_obj_center(label);
    void *user = ui_user_from_int(index);
    for (lv_event_code_t code :
         {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_PRESS_LOST})
        lv_obj_add_event_cb(obj, node_event_cb, code, user);
    lv_obj_add_event_cb(obj, node_deleted_cb, LV_EVENT_DELETE, user);
    // Stored before placing, because peq_node_place returns on an empty slot.
    peq_nodes[index] = obj;
    peq_node_place(index);
}

// Console words can hold any value, so the point is kept on the graph whatever they say.
lv_point_t peq_node_point(int index) {
    const peq_graph_geom_t &g = peq_geom();
    const float hz = ui_freq_word_hz(param_get(freq_id(index)));
    // A word of 0 Hz goes to the left edge without being passed to peq_geom_freq_x.
    float x = hz > 0.0f ? peq_geom_freq_x(g, hz) : float(g.graph_x0);
    if (index == PEQ_NODE_H) x = std::max(x, float(g.graph_x0 + HPF_EDGE));
    // Cut filters stay on the 0 dB line. A band at word 560 is +6 dB and lies 6 x units_per_db
    // above it.
    float y = float(g.zero_y);
    if (!is_filter(index))
        y -= float(int(param_get(gain_id(index))) - PEQ_GAIN_ZERO) * g.units_per_db / 10.0f;
    x = std::clamp(x, float(g.graph_x0), float(g.graph_x1));
    y = std::clamp(y, float(g.graph_y0), float(g.graph_y1));
    return {lv_coord_t(std::lround(x)), lv_coord_t(std::lround(y))};
}

void peq_node_place(int index) {
    if (!peq_nodes[index]) return;
    const peq_graph_geom_t &g = peq_geom();
    const lv_point_t p = peq_node_point(index);
    // The point and the graph's corner are converted to pixels separately and then subtracted,
    // giving a position relative to that corner. NODE_CENTRE puts the middle of the node on the
    // point, not its edge.
    lv_obj_set_pos(peq_nodes[index], lv_coord_t(ui_du_x(p.x) - ui_du_x(g.graph_x0) - NODE_CENTRE),
                   lv_coord_t(ui_du_y(p.y) - ui_du_y(g.graph_y0) - NODE_CENTRE));
}

void peq_node_text(int node, char *out, size_t size) {
    const uint16_t fw = param_get(freq_id(node));
    char f[16];
    freq_text(ui_freq_word_hz(fw), f, sizeof f);
    if (is_filter(node)) {
        const bool off = node == PEQ_NODE_H ? peq_hpf_is_off(fw) : peq_lpf_is_off(fw);
        std::snprintf(out, size, "F:%s", off ? ui_text_translate("OFF") : f);
        return;
    }
    // The sign is printed apart from the digits: -5 is -0.5 dB, but -5 / 10 is 0 and would lose
    // the minus.
    const int g = int(param_get(gain_id(node))) - PEQ_GAIN_ZERO;
    char q[16];
    q_text(param_get(uint16_t(gain_id(node) + 1)), q, sizeof q);
    std::snprintf(out, size, "F:%s\nG:%s%d.%d\nQ:%s", f,
                  g > 0   ? "+"
                  : g < 0 ? "-"
                          : "",
                  std::abs(g) / 10, std::abs(g) % 10, q);
}

void peq_node_info_update(void) {
    if (!peq_node_popup || peq_node_active < 0 || !peq_nodes[peq_node_active]) return;
    char text[64];
    peq_node_text(peq_node_active, text, sizeof text);
    lv_label_set_text(lv_obj_get_child(peq_node_popup, 0), text);
    // LVGL applies a new position in its layout pass, so without this the coordinates read next
    // could be those before the last move.
    lv_obj_update_layout(peq_nodes[peq_node_active]);
    const lv_coord_t nx = lv_obj_get_x(peq_nodes[peq_node_active]);
    const lv_coord_t ny = lv_obj_get_y(peq_nodes[peq_node_active]);
    const lv_coord_t w = lv_obj_get_width(peq_node_layer), h = lv_obj_get_height(peq_node_layer);
    lv_coord_t x = lv_coord_t(nx + POPUP_RIGHT), y = lv_coord_t(ny + POPUP_BELOW);
    // Flips to the other side when there is no room: in a layer 400 wide, a node at 310 gives 343
    // + 65 = 408, so the popup goes to 235.
    if (x + POPUP_W > w) x = lv_coord_t(nx - POPUP_LEFT);
    if (y + POPUP_H > h) y = lv_coord_t(ny - POPUP_ABOVE);
    // The inner max keeps the upper bound from going below 0 in a layer smaller than the popup;
    // std::clamp needs its bounds in order.
    x = std::clamp<lv_coord_t>(x, 0, lv_coord_t(std::max(0, w - POPUP_W)));
    y = std::clamp<lv_coord_t>(y, 0, lv_coord_t(std::max(0, h - POPUP_H)));
    lv_obj_set_pos(peq_node_popup, x, y);
    lv_obj_move_foreground(peq_node_popup);
}
