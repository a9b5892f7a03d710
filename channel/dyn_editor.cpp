// The dynamics editor: its build, its refresh and its buttons.
#include "channel/dyn_editor.h"

#include "channel/dyn_caps.h"
#include "channel/dyn_graph.h"
#include "channel/dyn_sidechain.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_focus.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdio>
#include <initializer_list>

// Builds the gate or compressor editor from the shared strip state and keeps it in step with the
// parameter store. The create functions set that state, which decides the knob table, scales,
// meters and extra buttons, and editor_build then makes the widgets in a fixed order. Buttons
// write parameters and leave the widgets alone; the parameter callbacks read the store again and
// refresh texts, bars, graph and flag boxes. The state is global, so it describes one editor at a
// time. dyn_bus_base must be right before a build begins, since a nonzero value turns it into a
// bus editor.
const dyn_knob_desc_t *dyn_knobs;
int dyn_knob_count;
int dyn_knob_sel = -1;
ui_fader_t *dyn_value_editor;
ui_button_t dyn_knob_boxes[DYN_KNOBS_MAX];
lv_obj_t *dyn_knob_bars[DYN_KNOBS_MAX];
int32_t dyn_knob_w = 196;
int32_t dyn_panel_x = 880;
lv_obj_t *dyn_page_root;
dyn_hook_t dyn_page_hook;
int32_t dyn_out_meter_row = -1;
dyn_controls_t dyn_controls;
dyn_drag_t dyn_drag = {-1, 0, 0, 0.0f, -1, 0};

namespace {

constexpr int32_t EDITOR_X_OFFSET = -42;
constexpr int32_t GRAPH_Y = 197, GRAPH_H = 360, METER_Y = 197, METER_H = 349;
constexpr uint16_t GRAPH_BG = 0x10A2, PANEL_BORDER = 0x1904;
constexpr uint32_t PANEL_RGB = 0x1E2126, TITLE_RGB = 0xF5F7F9, LIMIT_RGB = 0xFFB000;
constexpr uint32_t SWITCH_RGB = 0x3DBE6B;
constexpr int32_t ROW_H = 80, PANEL_PAD_H = 61;
constexpr uint16_t FLAG_TEXT = 0xF7BF, FLAG_ON_TEXT = 0x3DED;
// The two masks split bits 0 to 13 without overlap: 0x1F80 is bits 7 to 12, 0x207F is bits 0 to 6
// and 13. Bits 8 to 12 are the ceiling step that dyn_limit_line_y reads.
constexpr uint16_t FLAGS_KEPT_BY_GATE_RESET = 0x207F, FLAGS_LIMITER_BITS = 0x1F80;
// Offsets of the gate's and the input compressor's first word.
constexpr int GATE_FIRST = 2, COMP_FIRST_FROM_PEQ = -13, BUS_COMP_FIRST = 6;

const model_desc_t &m() {
    return *model_desc;
}

bool on_bus(void) {
    return dyn_bus_base != 0;
}

bool gate_mode(void) {
    return dyn_mode == DYN_MODE_GATE;
}

// The object right under the screen that holds obj: the page root.
lv_obj_t *page_root_of(lv_obj_t *obj) {
    while (lv_obj_get_parent(obj) && lv_obj_get_parent(lv_obj_get_parent(obj)))
        obj = lv_obj_get_parent(obj);
    return obj;
}

void event_add_indexed(lv_obj_t *obj, lv_event_cb_t cb, lv_event_code_t code, int index) {
    lv_obj_add_event_cb(obj, cb, code, ui_user_from_int(index));
}

// The small graphs and the segmented meters belong to the editor or the page built last.
void object_lists_clear(void) {
    for (lv_obj_t *&slot : dyn_graph_objs) slot = nullptr;
    dyn_bus_mini_graph = nullptr;
    for (lv_obj_t *&slot : meter_led_objs) slot = nullptr;
}

void graph_forget(void) {
    // A threshold_x of -1 makes the next graph_invalidate repaint the whole graph.
    dyn_graph = {nullptr, 0, -1};
    for (lv_obj_t *&handle : dyn_handles) handle = nullptr;
}

// Runs before the first widget is made, as the builders and refreshes read this state. The clears
// keep a refresh from reaching widgets of an earlier editor: limit_label, for one, is made just
// for some strips and is tested for null.
void state_begin(lv_obj_t *parent, int channel, int mode, ui_fader_t *value_editor) {
    dyn_knob_sel = -1;
    dyn_channel = channel;
    dyn_mode = mode;
    dyn_value_editor = value_editor;
    dyn_page_root = page_root_of(parent);
    dyn_controls = {};
    dyn_drag = {-1, 0, 0, 0.0f, -1, 0};
    graph_forget();
    if (!on_bus()) dyn_x_offset = EDITOR_X_OFFSET;
}

// Nonzero caps select the extended gate table, and dyn_reset_clicked_cb picks its reset table by
// the same test. The compressor count leaves out the table's last entry unless a bus has the
// limiter, so that entry must stay last.
void knobs_choose(void) {
    const uint8_t caps = dyn_strip_caps();
    if (gate_mode()) {
        dyn_knobs = caps ? dyn_gate_knobs_ext : dyn_gate_knobs;
        dyn_knob_count = DYN_GATE_KNOBS;
    } else {
        dyn_knobs = dyn_comp_knobs;
        dyn_knob_count = on_bus() && (caps & DYN_CAP_LIMITER) ? DYN_COMP_KNOBS : DYN_COMP_KNOBS - 1;
    }
}

void graph_create(lv_obj_t *parent) {
    const lv_coord_t x = ui_du_x(dyn_graph_x()), y = ui_du_y(GRAPH_Y);
    const lv_coord_t w = ui_du_x(dyn_graph_w()), h = ui_du_y(GRAPH_H);
    lv_obj_t *backdrop = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(backdrop, GRAPH_BG);
    lv_obj_set_style_radius(backdrop, 8, UI_SEL_MAIN);
    lv_obj_t *graph = ui_panel_create(parent, x, y, w, h);
    lv_obj_add_event_cb(graph, dyn_graph_draw_cb, LV_EVENT_DRAW_MAIN, nullptr);
    lv_obj_add_event_cb(graph, dyn_graph_delete_cb, LV_EVENT_DELETE, nullptr);
    dyn_graph = {graph, 0, -1};
}

constexpr const char *LEVEL_TEXTS[] = {"0", "-20", "-40", "-60", "-80"};

// A scale text right-aligned or centred in a box w wide. The label takes its text's width, so a
// canvas too narrow for the box lets the text reach past it rather than wrap.
void scale_label(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, const char *text,
                 lv_text_align_t align) {
    const lv_coord_t box = ui_du_x(w);
    const lv_coord_t tw = font_text_width(text, font_get(4));
    const lv_coord_t left = align == LV_TEXT_ALIGN_RIGHT ? box - tw : (box - tw) / 2;
    ui_label_create(parent, static_cast<lv_coord_t>(ui_du_x(x) + left), ui_du_y(y), 0, text, 4,
                    0xFFFFFF, LV_TEXT_ALIGN_LEFT);
}

void scales_create(lv_obj_t *parent) {
    const int32_t off = dyn_x_offset;
    if (gate_mode()) {
        char text[8];
        // Labels stand 12 units above their grid rows, so step 4 (-40 dB) is at 210 + 155 = 365
        // for the row at 377. The last one is lifted from 520 to 506, away from the level row that
        // begins at 533.
        for (int i = 0; i <= 8; i++) {
            std::snprintf(text, sizeof text, "%d", -10 * i);
            scale_label(parent, off + 412, i < 8 ? 210 + 310 * i / 8 : 506, 51, text,
                        LV_TEXT_ALIGN_RIGHT);
        }
        for (int j = 0; j < 5; j++)
            scale_label(parent, off + 441 + 310 * j / 4, 533, 50, LEVEL_TEXTS[4 - j],
                        LV_TEXT_ALIGN_CENTER);
        return;
    }
    // One index serves both axes: i = 0 is 0 dB at the top row and at the right edge (733 + 25 =
    // 758), i = 4 is -80 dB at the bottom and at the left edge (431 + 25 = 456).
    for (int i = 0; i < 5; i++) {
        scale_label(parent, off + 414, i < 4 ? 207 + 302 * i / 4 : 495, 38, LEVEL_TEXTS[i],
                    LV_TEXT_ALIGN_RIGHT);
        scale_label(parent, off + 733 - 302 * i / 4, 524, 50, LEVEL_TEXTS[i], LV_TEXT_ALIGN_CENTER);
    }
}

// Must run before panel_create, which clears dyn_out_meter_row. Gain-reduction number 1 is the
// compressor on both kinds of strip; number 3 is the gate on an input and the limiter on a bus.
void meters_create(lv_obj_t *parent) {
    const int32_t x = dyn_graph_x(), right = x + dyn_graph_w();
    const uint8_t caps = dyn_strip_caps();
    const bool gr = caps & DYN_CAP_GR_METER;
    if (!on_bus()) {
        meter_dyn_create(parent, x, right, gr ? (gate_mode() ? 3 : 1) : -1);
    } else {
        meter_bar_scale_create(parent, 0, 0, right + 90, METER_Y, METER_H,
                               dyn_out_meter_row >= 0 ? dyn_out_meter_row : -1, "OUT");
        meter_bars_start();
        if (gr) meter_gr_create(parent, right + 26, 1, "GR");
        if (gr && (caps & DYN_CAP_LIMITER)) meter_gr_create(parent, right + 58, 3, "LIM");
    }
    if (!gr) return;
    const uint16_t w = on_bus() ? m().gr_meter_bus : m().gr_meter_input;
    param_subscribe(w, meter_led_param_cb, nullptr);
    param_subscribe(static_cast<uint16_t>(w + 1), meter_led_param_cb, nullptr);
}

void panel_create(lv_obj_t *parent) {
    if (on_bus()) {
        // A bus compressor graph ends at 414 - 42 + 360 = 732, below 818, so the panel starts at
        // 940 and the boxes are (1272 - 940) / 2 = 166 wide. 1272 is the panel's right edge 1310
        // less two margins of 14 and the gap of 10 between the columns.
        const int32_t graph_right = dyn_graph_x() + dyn_graph_w();
        dyn_panel_x = graph_right < 818 ? 940 : graph_right + 122;
        dyn_knob_w = (1272 - dyn_panel_x) / 2;
    } else {
        dyn_panel_x = 880;
        dyn_knob_w = 196;
    }
    // The row set for this build has been used by meters_create; clearing it keeps it out of the
    // next one.
    dyn_out_meter_row = -1;
    lv_obj_t *panel =
        ui_panel_create(parent, ui_du_x(dyn_panel_x), ui_du_y(GRAPH_Y), ui_du_x(1310 - dyn_panel_x),
                        ui_du_y(3 * ROW_H + PANEL_PAD_H));
    ui_bg_color_set_opaque(panel, PANEL_RGB);
    lv_obj_set_style_radius(panel, 10, UI_SEL_MAIN);
    lv_obj_set_style_border_width(panel, ui_du_x(2), UI_SEL_MAIN);
    lv_obj_set_style_border_color(panel, ui_color_565(PANEL_BORDER), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(panel, LV_OPA_COVER, UI_SEL_MAIN);
    dyn_controls.panel = panel;
}

void header_create(lv_obj_t *parent) {
    ui_label_create(parent, ui_du_x(dyn_panel_x + 16), ui_du_y(214), 0,
                    gate_mode() ? "GATE" : "COMPRESSOR", 4, TITLE_RGB, LV_TEXT_ALIGN_LEFT);
    // The button is an invisible touch area of 64 x 40 units around the switch. It takes the
    // click, and the switch shows the stored value.
    ui_button_t on;
    ui_button_create(&on, parent, ui_du_x(1140), ui_du_y(205), ui_du_x(64), ui_du_y(40), "", 4);
    for (lv_style_selector_t sel : {UI_SEL_MAIN, UI_SEL_PRESSED})
        lv_obj_set_style_bg_opa(on.btn, LV_OPA_TRANSP, sel);
    lv_obj_set_style_border_width(on.btn, 0, UI_SEL_MAIN);
    dyn_controls.on_switch = ui_switch_create(on.btn, 0, 0, SWITCH_RGB);
    lv_obj_center(dyn_controls.on_switch);
    lv_obj_add_event_cb(on.btn, dyn_onoff_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_obj_param_subscribe(on.btn, dyn_on_param(gate_mode()), dyn_onoff_param_cb, nullptr);
    ui_button_t reset;
    ui_button_create(&reset, parent, ui_du_x(1212), ui_du_y(207), ui_du_x(84), ui_du_y(36), "RESET",
                     2);
    lv_obj_add_event_cb(reset.btn, dyn_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
}

void knobs_create(lv_obj_t *parent) {
    for (int i = 0; i < dyn_knob_count; i++) {
        const dyn_knob_desc_t &d = dyn_knobs[i];
        const int32_t x = dyn_panel_x + 14 + d.column * (dyn_knob_w + 10);
        // Row 1 is at 252 and each further row 80 lower. Row 0 is set by hand, as the formula
        // would give 172, above the panel's top at 197.
        const int32_t y = d.row ? d.row * ROW_H + 172 : 207;
        ui_button_t &box = dyn_knob_boxes[i];
        dyn_knob_box_create(&box, parent, x, y, dyn_knob_w, d.label);
        event_add_indexed(box.btn, dyn_knob_drag_cb, LV_EVENT_PRESSED, i);
        event_add_indexed(box.btn, dyn_knob_drag_cb, LV_EVENT_PRESSING, i);
        event_add_indexed(box.btn, dyn_knob_clicked_cb, LV_EVENT_CLICKED, i);
        const uint16_t id = dyn_knob_param(&d);
        ui_panel_key_bind(box.btn, id);
        lv_obj_t *bar = ui_panel_create(parent, ui_du_x(x + 12), ui_du_y(y + 60), 0, ui_du_y(4));
        ui_marker_style(bar);
        dyn_knob_bars[i] = bar;
        if (dyn_value_editor) ui_fader_subscribe(dyn_value_editor, id);
        ui_obj_param_subscribe(box.btn, id, dyn_editor_param_cb, nullptr);
    }
}

// The boxes continue the knob grid: DETECTOR in the right column of row 3 (3 * 80 + 172 = 412),
// LIMITER in the left column of row 4 (492). The SIDECHAIN button of an input compressor also uses
// 492, which works because LIMITER is built for a bus alone.
void comp_extras_create(lv_obj_t *parent) {
    const uint8_t caps = dyn_strip_caps();
    if (caps & DYN_CAP_DETECTOR) {
        dyn_knob_box_create(&dyn_controls.detector, parent, dyn_panel_x + dyn_knob_w + 24, 412,
                            dyn_knob_w, "DETECTOR");
        lv_obj_add_event_cb(dyn_controls.detector.btn, dyn_detector_clicked_cb, LV_EVENT_CLICKED,
                            nullptr);
    }
    if (on_bus() && (caps & DYN_CAP_LIMITER)) {
        dyn_knob_box_create(&dyn_controls.limiter, parent, dyn_panel_x + 14, 492, dyn_knob_w,
                            "LIMITER");
        lv_obj_add_event_cb(dyn_controls.limiter.btn, dyn_limiter_clicked_cb, LV_EVENT_CLICKED,
                            nullptr);
        // 160 units of room; the label takes its text's width, which never wraps.
        lv_obj_t *label = ui_label_create(parent, ui_du_x(dyn_x_offset + 462), ui_du_y(223), 0, "",
                                          1, LIMIT_RGB, LV_TEXT_ALIGN_LEFT);
        lv_obj_add_flag(label, LV_OBJ_FLAG_HIDDEN);
        dyn_controls.limit_label = label;
    }
    // state_begin left both boxes null, so a null button here means the strip lacks that feature.
    // One subscription on the panel serves both boxes.
    if (!dyn_controls.detector.btn && !dyn_controls.limiter.btn) return;
    ui_obj_param_subscribe(dyn_controls.panel, dyn_flags_param(), dyn_flags_param_cb, nullptr);
    dyn_flag_btns_refresh();
}

// The console meters the edited strip's gain reduction while the editor is open.
void gr_target_tell(void) {
    if (!on_bus()) {
        dyn_gr_target_set(dyn_flags_param(), 0, dyn_channel);
        return;
    }
    const int bus = (dyn_bus_base - model_aux_base(0)) / m().bus_stride;
    dyn_gr_target_set(dyn_flags_param(), 1, m().gr_tag_bus_base + bus);
}

// The order matters. The knob table comes first, the meters use the OUT row before panel_create
// clears it, and the panel sets the x and width that the header and knobs are laid out with. The
// height needs the optional boxes to exist. The handles come late to lie above the graph, T after
// R so that T is on top where they meet, and the refreshes need the finished widgets.
void editor_build(lv_obj_t *parent) {
    knobs_choose();
    graph_create(parent);
    scales_create(parent);
    meters_create(parent);
    panel_create(parent);
    header_create(parent);
    knobs_create(parent);
    if (!gate_mode()) comp_extras_create(parent);
    if (!on_bus()) dyn_sidechain_btn_create(parent, gate_mode() ? 412 : 492);
    dyn_panel_height_update();
    gr_target_tell();
    if (!gate_mode()) dyn_graph_handle_create(parent, "R", DYN_HANDLE_R);
    dyn_graph_handle_create(parent, "T", DYN_HANDLE_T);
    dyn_onoff_refresh();
    dyn_editor_refresh();
}

void limit_label_refresh(void) {
    lv_obj_t *label = dyn_controls.limit_label;
    if (!label) return;
    const int32_t y = dyn_limit_line_y();
    if (y < 0) {
        lv_obj_add_flag(label, LV_OBJ_FLAG_HIDDEN);
        return;
    }
    char ceiling[16], text[24];
    dyn_ceiling_text(ceiling, sizeof ceiling, param_get(dyn_flags_param()));
    std::snprintf(text, sizeof text, "LIMIT %s", ceiling);
    lv_label_set_text(label, text);
    lv_obj_set_pos(label, ui_du_x(dyn_x_offset + 462), ui_du_y(y + 4));
    lv_obj_clear_flag(label, LV_OBJ_FLAG_HIDDEN);
}

// A flag toggle of the flags word; bits 14 and 15 are never written.
void flag_toggle(uint16_t bit) {
    const uint16_t id = dyn_flags_param(), old = param_get(id);
    // With bit 0x0004, an old value of 0xC005 becomes 0x0001 and then 0x0005: the bit flips, bits
    // 14 and 15 go out as zero and the others are kept.
    param_set(id, static_cast<uint16_t>((~old & bit) | (old & (0x3FFF & ~bit))));
}

void values_write(uint16_t first, const uint16_t *values, int count) {
    for (int k = 0; k < count; k++) param_set(static_cast<uint16_t>(first + k), values[k]);
}

} // namespace

// dyn_bus_base must be 0 here for an input channel; dyn_editor_reset clears it. The list of small
// graphs is kept, so those on the same page go on being redrawn by this editor's refresh.
dyn_hook_t dyn_editor_create(lv_obj_t *parent, int channel, int mode, ui_fader_t *value_editor) {
    state_begin(parent, channel, mode, value_editor);
    editor_build(parent);
    return dyn_knob_deselect;
}

dyn_hook_t dyn_bus_editor_create(lv_obj_t *parent, uint16_t bus_base, int, ui_fader_t *value_editor,
                                 dyn_hook_t hook) {
    // All of this precedes dyn_editor_create, whose builders test dyn_bus_base from state_begin
    // on. The clear also forgets a bus mini graph, so one that should follow its parameters has to
    // be created after this call.
    dyn_x_offset = EDITOR_X_OFFSET;
    object_lists_clear();
    dyn_page_hook = hook;
    dyn_bus_base = bus_base;
    return dyn_editor_create(parent, 0, DYN_MODE_COMP, value_editor);
}

void dyn_out_meter_row_set(int32_t row) {
    dyn_out_meter_row = row;
}

// A knob count of 0 keeps dyn_editor_refresh off the old boxes and bars, whose pointers stay in
// their arrays. No object is deleted.
void dyn_editor_reset(int channel) {
    dyn_x_offset = 0;
    dyn_bus_base = 0;
    dyn_page_hook = nullptr;
    dyn_mode = DYN_MODE_NONE;
    dyn_knobs = nullptr;
    dyn_knob_count = 0;
    dyn_knob_sel = -1;
    dyn_channel = channel;
    dyn_controls = {};
    graph_forget();
    object_lists_clear();
}

void dyn_editor_refresh(void) {
    char text[24];
    for (int i = 0; i < dyn_knob_count; i++) {
        const dyn_knob_desc_t *d = &dyn_knobs[i];
        const uint16_t v = param_get(dyn_knob_param(d));
        dyn_knob_text(text, sizeof text, d->kind, v);
        lv_label_set_text(dyn_knob_boxes[i].label, text);
        const float pos = dyn_knob_value_to_pos(d, v);
        // The bar has 12 units of margin on each side and is rounded to whole units: a box 196
        // wide at position 0.25 gives 172 * 0.25 = 43.
        const auto w = static_cast<int32_t>((dyn_knob_w - 24) * pos + 0.5f);
        lv_obj_set_width(dyn_knob_bars[i], ui_du_x(w));
    }
    dyn_graph_refresh();
    limit_label_refresh();
}

void dyn_editor_param_cb(uint16_t, uint16_t, void *) {
    dyn_editor_refresh();
}

void dyn_onoff_param_cb(uint16_t, uint16_t, void *) {
    dyn_onoff_refresh();
    dyn_editor_refresh();
}

void dyn_flags_param_cb(uint16_t, uint16_t, void *) {
    dyn_flag_btns_refresh();
    dyn_editor_refresh();
}

void dyn_onoff_clicked_cb(lv_event_t *) {
    const uint16_t id = dyn_on_param(gate_mode());
    param_set(id, param_get(id) == 0 ? 1 : 0);
}

void dyn_onoff_refresh(void) {
    if (dyn_controls.on_switch)
        ui_switch_set(dyn_controls.on_switch, param_get(dyn_on_param(gate_mode())) != 0);
}

void dyn_reset_clicked_cb(lv_event_t *) {
    const uint16_t block = model_channel_base(dyn_channel);
    if (gate_mode()) {
        values_write(static_cast<uint16_t>(block + GATE_FIRST),
                     dyn_strip_caps() ? dyn_reset_gate_ext : dyn_reset_gate, 6);
        // On an input the gate reset also clears bits 7 to 12 of the flags word, and skips the
        // write when they are clear already.
        const uint16_t flags_id = dyn_flags_param(), flags = param_get(flags_id);
        if (!on_bus() && (flags & FLAGS_LIMITER_BITS))
            param_set(flags_id, flags & FLAGS_KEPT_BY_GATE_RESET);
    } else if (on_bus()) {
        values_write(static_cast<uint16_t>(dyn_bus_base + BUS_COMP_FIRST), dyn_reset_bus_comp, 6);
        return;
    } else {
        values_write(static_cast<uint16_t>(block + m().ch_peq + COMP_FIRST_FROM_PEQ),
                     dyn_reset_comp, 7);
    }
    if (!on_bus() && dyn_sidechain_available()) dyn_sidechain_set(0);
}

void dyn_detector_clicked_cb(lv_event_t *) {
    flag_toggle(DYN_FLAG_RMS);
}

void dyn_limiter_clicked_cb(lv_event_t *) {
    flag_toggle(DYN_FLAG_LIMITER);
}

void dyn_flag_btn_show(const ui_button_t *button, const char *text, bool lit) {
    if (!button->btn) return;
    ui_button_set_state(button, UI_BTN_OFF);
    lv_label_set_text(button->label, text);
    lv_obj_set_style_text_color(button->label, ui_color_565(lit ? FLAG_ON_TEXT : FLAG_TEXT),
                                UI_SEL_MAIN);
}

void dyn_flag_btns_refresh(void) {
    const uint16_t flags = param_get(dyn_flags_param());
    dyn_flag_btn_show(&dyn_controls.detector, flags & DYN_FLAG_RMS ? "RMS" : "PEAK", false);
    const bool limiter = flags & DYN_FLAG_LIMITER;
    dyn_flag_btn_show(&dyn_controls.limiter, ui_text_translate(limiter ? "ON" : "OFF"), limiter);
}

void dyn_panel_height_update(void) {
    if (!dyn_controls.panel) return;
    // Rows of 80 plus 61 give 221 for the gate, 301 for the compressor and 381 with LIMITER. An
    // available SIDECHAIN box adds one row to the first two, which makes room for it at 412 or
    // 492.
    int32_t h = (gate_mode() ? 2 : dyn_controls.limiter.btn ? 4 : 3) * ROW_H + PANEL_PAD_H;
    if (dyn_controls.sidechain.btn && dyn_sidechain_available()) h = gate_mode() ? 301 : 381;
    lv_obj_set_height(dyn_controls.panel, ui_du_y(h));
}
