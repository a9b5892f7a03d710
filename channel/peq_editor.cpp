// The PEQ editor's build, its BYPASS and RESET, meters, labels and refresh.
#include "channel/peq_editor.h"

#include "channel/chan_state.h"
#include "channel/peq_bus.h"
#include "channel/peq_model.h"
#include "channel/rta.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_focus.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Assembles the PEQ editor for whichever target is set and keeps it in step with the parameters. A
// nonzero peq_bus_base means a bus and wins over peq_fx_index; failing both, the target is the
// current input channel. Geometry, layout and parameter ids follow from that choice, so the target
// has to be set before peq_editor_create runs. BYPASS and RESET only write words with param_set;
// callbacks bound to the words lead to peq_refresh, which redraws curve and nodes. Deleting the
// graph object clears the shared pointers, so a later refresh finds no editor to touch.
ui_fader_t *peq_value_editor = nullptr;
peq_after_select_fn_t peq_after_select_cb = nullptr;
int32_t peq_bus_out_meter = -1;
lv_obj_t *peq_graph_obj = nullptr;
lv_obj_t *peq_bypass_btn = nullptr;
lv_obj_t *peq_title_label = nullptr;

namespace {

constexpr uint16_t PANEL_BG_565 = 0x10A2;
constexpr uint32_t SWITCH_ON_RGB = 0x3DBE6B, LABEL_GREY = 0xB3B9C0;
// The graph object's place; everything right of it follows its right edge x1 (design units).
constexpr int32_t GRAPH_X = 196, GRAPH_Y = 68;
constexpr int32_t BACK_X = 232, BACK_Y = 112, BACK_RIGHT = 219;
constexpr int32_t BARS_X = 265, BARS_W_LESS = 45;
constexpr int32_t FREQ_LABEL_W = 60;
constexpr int32_t OUT_METER_FROM = 13;
constexpr int32_t RTA_Y = 112, RTA_H = 72, RTA_PITCH = 80;
constexpr int32_t BYPASS_FROM_X1 = 143, BYPASS_Y = 70, BYPASS_W = 64, BYPASS_H = 40;
constexpr int32_t BYPASS_CAPTION_W = 100;
constexpr int32_t RESET_FROM_X1 = 71, RESET_Y = 72, RESET_W = 84, RESET_H = 36;
constexpr int32_t TITLE_X = 232, TITLE_Y = 72, BUS_TITLE_FROM_X1 = 13;
constexpr int32_t DB_LABEL_X = 220, DB_LABEL_W = 40, DB_UNIT_Y = 323;
// Keys of the hardware panel's controls: the EQ-on id with these above it.
constexpr int32_t KEY_BYPASS = 0x20000, KEY_RESET = 0x30000;

struct columns_layout_t {
    int32_t y, header_h, box_h;
};

// What differs between the editors of a channel, an effects return and a bus besides the graph.
struct editor_layout_t {
    int32_t hz_x, label_y; // "Hz" and the frequency labels
    int32_t title_right;
    int32_t bars_table; // the analyser bars' width on a graph of layout width - 45
    int32_t rta_x, rta_w;
    int32_t columns_w;
    columns_layout_t columns;
};
// Comes to 840, which makes the title 840 - 232 = 608 wide and leaves room for the BYPASS caption
// to its right.
constexpr int32_t STRIP_TITLE_RIGHT = 956 - BYPASS_CAPTION_W - 16;
constexpr editor_layout_t CHANNEL_LAYOUT = {242, 347,  STRIP_TITLE_RIGHT, 905, 1165,
                                            144, 1310, {374, 40, 82}};
constexpr editor_layout_t FX_LAYOUT = {242, 347,  STRIP_TITLE_RIGHT, 905, 1165,
                                       144, 1310, {372, 34, 74}};

struct freq_label_t {
    const char *text;
    float hz;
};
constexpr freq_label_t FREQ_LABELS[] = {{"20", 20},     {"50", 50},    {"100", 100}, {"200", 200},
                                        {"500", 500},   {"1K", 1000},  {"2K", 2000}, {"5K", 5000},
                                        {"10K", 10000}, {"20K", 20000}};

// RESET's band frequencies: input channels and effects returns, and buses.
constexpr uint16_t RESET_FREQS_5[] = {0x8320, 250, 1000, 4000, 12000};
// Indexed by band, so a bus may have at most seven.
constexpr uint16_t RESET_FREQS_7[] = {0x8000 | 630, 150, 400, 1000, 2500, 6300, 16000};

lv_obj_t *design_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    return ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
}

uint16_t on_id(void) {
    return uint16_t(peq_param_base() + PEQ_OFS_ON);
}

// The page goes: nothing may reach its objects any more.
void graph_deleted_cb(lv_event_t *) {
    peq_editor_state_clear();
}

void refresh_param_cb(uint16_t, uint16_t, void *) {
    peq_refresh();
}

void bypass_param_cb(uint16_t, uint16_t value, void *button) {
    ui_switch_button_refresh(static_cast<ui_button_t *>(button), value != 0);
    peq_refresh();
    if (peq_graph_obj) lv_obj_invalidate(peq_graph_obj);
}

void bypass_clicked_cb(lv_event_t *) {
    const uint16_t id = on_id();
    // Any nonzero word counts as on and becomes 0.
    param_set(id, param_get(id) == 0 ? 1 : 0);
}

// A label whose text ends at pixel x_end, however wide the font draws it.
lv_obj_t *label_ending_at(lv_obj_t *parent, lv_coord_t x_end, lv_coord_t y, const char *text,
                          int font) {
    lv_obj_t *label = ui_label_create(parent, 0, y, 0, text, font, LABEL_GREY, LV_TEXT_ALIGN_LEFT);
    // LVGL computes sizes lazily; without this the width read next would be out of date and the
    // label misplaced.
    lv_obj_update_layout(label);
    lv_obj_set_x(label, lv_coord_t(x_end - lv_obj_get_width(label)));
    return label;
}

void bypass_create(lv_obj_t *parent, int32_t x1) {
    // The parameter callback gets this pointer after the function has returned, so the button
    // cannot be a local as in reset_create, whose click handler is given no data.
    auto *button = static_cast<ui_button_t *>(ui_record_new(parent, sizeof(ui_button_t)));
    if (!button) return;
    // On a narrow canvas the button widens to hold its switch and moves left off RESET.
    const lv_coord_t w = std::max<lv_coord_t>(ui_du_x(BYPASS_W), UI_SWITCH_W + 4);
    // By design the button ends at x1 - 79, 8 units before RESET at x1 - 71. A widened one could
    // run into RESET, so the smaller x wins, which leaves at least 4 pixels between them.
    const lv_coord_t x = std::min<lv_coord_t>(ui_du_x(x1 - BYPASS_FROM_X1),
                                              lv_coord_t(ui_du_x(x1 - RESET_FROM_X1) - 4 - w));
    ui_button_create(button, parent, x, ui_du_y(BYPASS_Y), w, ui_du_y(BYPASS_H), "BYPASS", 2);
    ui_button_make_switch_row(button, SWITCH_ON_RGB, false);
    // The switch takes the whole button: its name stands beside it.
    label_ending_at(parent, lv_coord_t(x - ui_du_x(8)),
                    lv_coord_t(ui_du_y(BYPASS_Y) +
                               (ui_du_y(BYPASS_H) - lv_font_get_line_height(font_get(2))) / 2),
                    "BYPASS", 2);
    peq_bypass_btn = button->btn;
    lv_obj_add_event_cb(button->btn, bypass_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_obj_param_bind(button->btn, on_id(), bypass_param_cb, button);
    ui_panel_key_bind(button->btn, on_id() | KEY_BYPASS);
}

void reset_create(lv_obj_t *parent, int32_t x1) {
    ui_button_t reset;
    const lv_coord_t w = ui_du_x(RESET_W);
    ui_button_create(&reset, parent, ui_du_x(x1 - RESET_FROM_X1), ui_du_y(RESET_Y), w,
                     ui_du_y(RESET_H), "RESET", font_fit_select("RESET", lv_coord_t(w - 6), 3));
    lv_obj_add_event_cb(reset.btn, peq_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_panel_key_bind(reset.btn, on_id() | KEY_RESET);
}

void graph_create(lv_obj_t *parent, const peq_graph_geom_t &g, const editor_layout_t &l) {
    // The backdrop ends 13 to the right of graph_x1 and level with the graph object's bottom edge,
    // GRAPH_Y + panel_h.
    lv_obj_t *back =
        design_panel(parent, BACK_X, BACK_Y, g.graph_x1 - BACK_RIGHT, g.panel_h + GRAPH_Y - BACK_Y);
    ui_bg_color_set_565(back, PANEL_BG_565);
    lv_obj_set_style_radius(back, 8, UI_SEL_MAIN);
    peq_graph_obj = design_panel(parent, GRAPH_X, GRAPH_Y, g.layout_w, g.panel_h);
    lv_obj_add_event_cb(peq_graph_obj, peq_graph_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_add_event_cb(peq_graph_obj, graph_deleted_cb, LV_EVENT_DELETE, nullptr);
    // An effects return gets no analyser: no bars here and no RTA buttons in peq_editor_create.
    if (peq_fx_index >= 0) return;
    // A plot as wide as layout_w - 45 gets the whole bars_table width, 905 on a channel; one half
    // as wide gets 453, from 452.5 rounded up.
    const int32_t bars_w = int32_t(std::lround(
        float(g.graph_x1 - g.graph_x0) / float(g.layout_w - BARS_W_LESS) * float(l.bars_table)));
    rta_bars_create(parent, ui_du_x(BARS_X), ui_du_y(g.plot_y0), ui_du_x(bars_w),
                    ui_du_y(g.plot_y1 - g.plot_y0));
}

void axis_labels_create(lv_obj_t *parent, const peq_graph_geom_t &g, const editor_layout_t &l) {
    ui_label_create(parent, ui_du_x(l.hz_x), ui_du_y(l.label_y), 0, "Hz", 2, LABEL_GREY,
                    LV_TEXT_ALIGN_LEFT);
    for (const freq_label_t &f : FREQ_LABELS) {
        const int32_t x = int32_t(std::lround(peq_geom_freq_x(g, f.hz)));
        ui_label_create(parent, ui_du_x(x - FREQ_LABEL_W / 2), ui_du_y(l.label_y),
                        ui_du_x(FREQ_LABEL_W), f.text, 2, LABEL_GREY, LV_TEXT_ALIGN_CENTER);
    }
}

void nodes_create(const peq_graph_geom_t &g) {
    // Both edges are included, hence the + 1. The layer is a sibling of the graph object, which
    // must exist by now.
    peq_node_layer = design_panel(lv_obj_get_parent(peq_graph_obj), g.graph_x0, g.graph_y0,
                                  g.graph_x1 - g.graph_x0 + 1, g.graph_y1 - g.graph_y0 + 1);
    char text[12];
    // LVGL draws later children on top and offers them presses first, so where nodes overlap band
    // 1 wins over band 2, L over the bands and H over all of them.
    for (int band = peq_target_band_count(); band >= 1; band--) {
        std::snprintf(text, sizeof text, "%d", band);
        peq_node_create(peq_node_layer, band, text);
    }
    peq_node_create(peq_node_layer, peq_lpf_node(), "L");
    peq_node_create(peq_node_layer, PEQ_NODE_H, "H");
}

// The bus editor's layout: the graph's right edge and the bus page's layout row.
editor_layout_t bus_layout(const peq_graph_geom_t &g) {
    const peq_bus_layout_row_t &row = peq_bus_layout_rows[peq_bus_wide ? 1 : 0];
    // columns_w is the x at which the last band column ends, so rta_x + rta_w lines the columns up
    // with the right side of the RTA buttons.
    return {243,       g.graph_y1, g.graph_x1 + BUS_TITLE_FROM_X1, peq_bus_wide ? 1043 : 905,
            row.rta_x, row.rta_w,  row.rta_x + row.rta_w,          {356, 34, 74}};
}

editor_layout_t target_layout(void) {
    if (peq_bus_base) return bus_layout(peq_bus_geom);
    return peq_fx_index < 0 ? CHANNEL_LAYOUT : FX_LAYOUT;
}

// Gives the bands a flat bell at Q 1.00 and a default frequency, from the bus table, the model's
// own table or the five-band one. The model's table is read for six bands at most; a band past the
// sixth keeps its words.
void reset_bands(uint16_t base, int bands) {
    const model_desc_t &m = *model_desc;
    const uint16_t *freqs = peq_bus_base ? RESET_FREQS_7 : RESET_FREQS_5;
    int count = bands;
    if (m.peq_band_count && !peq_bus_base) {
        freqs = m.peq_default_freqs;
        count = std::min<int>(bands, 6);
    }
    for (int i = 0; i < count; i++) {
        const uint16_t b = uint16_t(base + PEQ_BAND_WORDS * i);
        param_set(uint16_t(b + PEQ_BAND_TYPE), PEQ_TYPE_BELL);
        param_set(uint16_t(b + PEQ_BAND_FREQ), freqs[i]);
        param_set(uint16_t(b + PEQ_BAND_GAIN), PEQ_GAIN_ZERO);
        param_set(uint16_t(b + PEQ_BAND_Q), 100);
    }
}

} // namespace

// Drops the pointers and selections but deletes no object, and leaves target and value editor as
// they are. The graph's delete event runs it too, without checking which graph is current, so an
// old page has to be deleted before the next editor is built, or the new pointers would be wiped.
void peq_editor_state_clear(void) {
    peq_box_count = 0;
    peq_box_selected = -1;
    peq_node_active = -1;
    peq_node_popup = nullptr;
    peq_node_layer = nullptr;
    for (lv_obj_t *&n : peq_nodes) n = nullptr;
    for (lv_obj_t *&t : peq_band_tabs) t = nullptr;
    for (peq_slope_btn_t &b : peq_slope_btns) b = {};
    peq_graph_obj = peq_bypass_btn = peq_title_label = nullptr;
    peq_curve_redraw_reset();
}

// Bands take nodes 1 upwards, so LP must lie past the last one: 6 for four or five bands, 7 for
// six. A bus uses the last slot whatever its band count.
int peq_lpf_node(void) {
    if (peq_bus_base) return PEQ_NODES - 1;
    const int bands = peq_target_band_count();
    return bands > 5 ? bands + 1 : 6;
}

void peq_target_clear(void) {
    peq_fx_index = -1;
    peq_bus_base = 0;
    peq_after_select_cb = nullptr;
}

void peq_fx_editor_create(lv_obj_t *parent, int fx, ui_fader_t *value_editor,
                          peq_after_select_fn_t after_select) {
    // Has to be 0, because a bus base would take precedence over the effects index.
    peq_bus_base = 0;
    peq_fx_index = fx;
    peq_editor_state_clear();
    peq_value_editor = value_editor;
    peq_after_select_cb = after_select;
    peq_editor_create(parent);
}

// Sets no target itself: peq_bus_target_set has to have run, or the editor is built for whatever
// target was set before.
void peq_bus_editor_create(lv_obj_t *parent, ui_fader_t *value_editor,
                           peq_after_select_fn_t after_select) {
    peq_editor_state_clear();
    peq_value_editor = value_editor;
    peq_after_select_cb = after_select;
    peq_editor_create(parent);
}

void peq_editor_create(lv_obj_t *parent) {
    // A channel edits with chan_proc_fader; the other two entry points have stored their own fader
    // before coming here.
    if (peq_fx_index < 0 && !peq_bus_base) peq_value_editor = chan_proc_fader;
    peq_editor_state_clear();
    const peq_graph_geom_t &g = peq_geom();
    const editor_layout_t l = target_layout();
    // The graph comes first: the node layer takes its parent from it, and the subscriptions below
    // are tied to it.
    graph_create(parent, g, l);
    peq_db_labels_create(parent);
    peq_title_create(parent, l.title_right);
    axis_labels_create(parent, g, l);
    nodes_create(g);
    peq_meters_create(parent, g.graph_x1 + OUT_METER_FROM, g.plot_y0, g.plot_y1);
    const model_desc_t &m = *model_desc;
    if (peq_fx_index < 0 && (m.peq_opt_a || m.peq_opt_b))
        rta_buttons_create(parent, ui_du_x(l.rta_x), ui_du_y(RTA_Y), ui_du_x(l.rta_w),
                           ui_du_y(RTA_H), ui_du_y(RTA_PITCH));
    bypass_create(parent, g.graph_x1);
    reset_create(parent, g.graph_x1);
    const int bands = peq_target_band_count();
    peq_band_columns_create(parent, l.columns_w, l.columns.y, l.columns.header_h, l.columns.box_h,
                            bands);
    // The filter types have no value box; every band's type word moves the curve too, the
    // inner bands' ones included, which have no button of their own.
    const uint16_t b = peq_param_base();
    ui_obj_param_subscribe(peq_graph_obj, uint16_t(b + PEQ_OFS_HPF_TYPE), refresh_param_cb,
                           nullptr);
    ui_obj_param_subscribe(peq_graph_obj, uint16_t(b + PEQ_OFS_LPF_TYPE), refresh_param_cb,
                           nullptr);
    for (int i = 0; i < bands; i++)
        ui_obj_param_subscribe(peq_graph_obj, uint16_t(b + PEQ_BAND_WORDS * i), refresh_param_cb,
                               nullptr);
    peq_refresh();
}

// The small graph can be on screen without an editor, so it is redrawn before the early return.
// Null nodes are skipped, since a target may use fewer slots than PEQ_NODES.
void peq_refresh(void) {
    if (peq_mini_graph_obj) lv_obj_invalidate(peq_mini_graph_obj);
    if (!peq_graph_obj) return;
    chan_peq_curve_redraw();
    for (int i = 0; i < PEQ_NODES; i++)
        if (peq_nodes[i]) peq_node_place(i);
    peq_node_info_update();
}

// Marks one column and its node and clears the others; a number that matches none, such as -1,
// clears them all.
void peq_band_tabs_highlight(int column) {
    for (int i = 0; i < PEQ_NODES; i++) {
        if (peq_band_tabs[i])
            lv_obj_set_style_border_color(
                peq_band_tabs[i], ui_color_565(i == column ? UI_COLOR_ACCENT : UI_COLOR_CARD_BG),
                UI_SEL_MAIN);
        if (!peq_nodes[i]) continue;
        if (i == column)
            lv_obj_add_state(peq_nodes[i], LV_STATE_CHECKED);
        else
            lv_obj_clear_state(peq_nodes[i], LV_STATE_CHECKED);
    }
}

peq_meter_ids_t peq_meter_ids_get(void) {
    const model_desc_t &m = *model_desc;
    if (peq_bus_base) return {-1, peq_bus_out_meter};
    // The returns sit just before the aux buses and the last two entries of the bridge: with
    // bridge_count 20, 8 aux and 4 effects, index 1 is METER_SRC_BRIDGE_PRE + 7.
    if (peq_fx_index >= 0)
        return {-1, METER_SRC_BRIDGE_PRE - 2 + m.bridge_count - m.aux_count - m.fx_count +
                        peq_fx_index};
    const int s = meter_kind_stride(), ch = chan_proc_channel;
    // Without wide meters a bank holds 2 * stride channels; a channel past that would read from
    // the next bank.
    if (!m.meter_base || (!m.wide_meters && ch >= 2 * s) || ch < 0) return {-1, -1};
    // The OUT bank starts 2 * s codes after the IN bank: with a stride of 16, channel 3 has its
    // OUT 32 codes above its IN.
    return {METER_SRC_WORD + 2 * (m.meter_base + s) + ch,
            METER_SRC_WORD + 2 * (m.meter_base + 2 * s) + ch};
}

void peq_meters_create(lv_obj_t *parent, int32_t x_out, int32_t y0, int32_t y1) {
    const peq_meter_ids_t ids = peq_meter_ids_get();
    // A negative id means no meter. IN stands at a fixed x, while OUT moves with the graph's right
    // edge, 13 + 23 = 36 beyond it.
    if (ids.in >= 0) meter_bar_scale_create(parent, 0, 0, 214, y0, y1 - y0, ids.in, "IN");
    if (ids.out >= 0) meter_bar_scale_create(parent, 0, 0, x_out + 23, y0, y1 - y0, ids.out, "OUT");
    meter_bars_start();
}

void peq_db_labels_create(lv_obj_t *parent) {
    const peq_graph_geom_t &g = peq_geom();
    const struct {
        const char *text;
        float db;
    } marks[] = {{"+12", 12}, {"+6", 6}, {"0", 0}, {"-6", -6}};
    const lv_coord_t end = ui_du_x(DB_LABEL_X + DB_LABEL_W);
    for (const auto &mark : marks) {
        // With zero_y 200 and 8 units per dB, +12 lies at 104 and its label starts at 94; the 10
        // raises the text so that it straddles its line.
        const int32_t y = int32_t(std::lround(g.zero_y - mark.db * g.units_per_db)) - 10;
        label_ending_at(parent, end, ui_du_y(y), mark.text, 2);
    }
    label_ending_at(parent, end, ui_du_y(peq_bus_base ? g.plot_y1 - 22 : DB_UNIT_Y), "dB", 2);
}

void peq_title_create(lv_obj_t *parent, int32_t right_x) {
    peq_title_label =
        ui_label_create(parent, ui_du_x(TITLE_X), ui_du_y(TITLE_Y), ui_du_x(right_x - TITLE_X),
                        "PARAMETRIC EQUALIZER", 4, 0xF5F7F9, LV_TEXT_ALIGN_LEFT);
}

// Every write goes through param_set, in block order: head words, cut filters, then each band's
// type, frequency, gain and Q.
void peq_reset_clicked_cb(lv_event_t *) {
    const uint16_t b = peq_param_base();
    const struct {
        int offset;
        uint16_t value;
    } head[] = {{PEQ_OFS_ON, 1},
                {PEQ_OFS_HEAD2, 1},
                {PEQ_OFS_HPF_TYPE, PEQ_CUT_BW24},
                {PEQ_OFS_HPF_FREQ, PEQ_HPF_OFF},
                {PEQ_OFS_LPF_TYPE, PEQ_CUT_BW24 + 1},
                {PEQ_OFS_LPF_FREQ, PEQ_LPF_OFF}};
    // A reset also switches the EQ on. Both filters go to 24 dB Butterworth, where LP has the odd
    // code, hence the + 1 above, and to their off frequencies.
    for (const auto &w : head) param_set(uint16_t(b + w.offset), w.value);
    reset_bands(b, peq_target_band_count());
}
