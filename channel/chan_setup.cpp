// The setup column: gain, delay, phase, 48 V and HI-Z, pan and the three processing sections.
#include "channel/chan_setup.h"

#include "channel/chan_page.h"
#include "channel/chan_phantom.h"
#include "channel/chan_state.h"
#include "channel/dyn_editor.h"
#include "channel/dyn_graph.h"
#include "channel/peq_bus.h"
#include "channel/peq_editor.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cmath>
#include <cstdio>

// Lays out one column for a channel, choosing between a stereo and a mono set of rows, and
// subscribes its labels and buttons to words at the channel's block base plus the model's offsets.
// The value sections register their box and id in shared arrays, which a click uses to hand the
// section's law and id to the page's one value fader. Fonts and the view flag also travel through
// globals, so they must be set before the rows that read them are built. The editor state has to
// be reset before the column is created, since the reset clears the small EQ graph's slot.
int chan_setup_fader_view = 0;
lv_obj_t *chan_setup_boxes[CHAN_SETUP_SECTIONS];
uint16_t chan_setup_ids[CHAN_SETUP_SECTIONS];
int chan_setup_sel = -1;
// Replaced in mono_rows_create before the value sections are built. The delay subscriber starts
// from this font again for each new value.
chan_setup_value_font_t chan_setup_value_font = {2, 53};

namespace {

constexpr int ROW_Y = 68, ROW2_Y = 136, VALUE_Y = 101, PAN_LABEL_Y = 172, PAN_Y = 167;
constexpr int HIZ_OFFSET = 0;
constexpr uint32_t SELECTED_RGB = 0x108D52, SELECTED_EDGE_RGB = 0xFF9900;
constexpr uint32_t PLAIN_RGB = 0x393C41, PLAIN_STRIP_RGB = 0x52595A;
// The processing sections, and the height of the PEQ section's small graph.
constexpr int PEQ_Y = 204, GATE_Y = 366, COMP_Y = 528, SECTION_PITCH = 162, PEQ_GRID_H = 134;

uint16_t block_of(int channel) {
    return model_channel_base(channel);
}

lv_obj_t *white_label(lv_obj_t *parent, int32_t x, int32_t y, const char *text) {
    return ui_label_create(parent, ui_du_x(x), ui_du_y(y), 0, text, 1, 0xFFFFFF,
                           LV_TEXT_ALIGN_LEFT);
}

// A section that toggles the phase word, with its icon.
void phase_section_create(lv_obj_t *parent, int32_t x, int32_t w, int32_t icon_x, uint16_t id) {
    lv_obj_t *box = ui_section_fit_create(parent, x, ROW_Y, w, "PHASE");
    lv_obj_add_flag(box, LV_OBJ_FLAG_CLICKABLE);
    // The id itself is carried in the pointer value, so there is no memory to own or free.
    lv_obj_add_event_cb(box, chan_toggle_clicked_cb, LV_EVENT_CLICKED,
                        reinterpret_cast<void *>(static_cast<uintptr_t>(id)));
    ui_phase_icon_create(parent, icon_x, 99, id);
}

// The PAN section: its box, "L" and "R", and the slider between them.
struct pan_layout_t {
    // All in design units. In the stereo column the box spans 4 to 184, in the mono column 65 to
    // 183, to the right of the 48 V button.
    int32_t x, w, l_x, r_x, slider_x, slider_w;
};

void pan_section_create(lv_obj_t *parent, const pan_layout_t &p, uint16_t id) {
    ui_section_fit_create(parent, p.x, ROW2_Y, p.w, "PAN");
    white_label(parent, p.l_x, PAN_LABEL_Y, "L");
    white_label(parent, p.r_x, PAN_LABEL_Y, "R");
    const lv_coord_t sx = ui_du_x(p.slider_x), sw = ui_du_x(p.slider_w);
    ui_pan_slider_create(parent, sx, ui_du_y(PAN_Y), sw, id, sx, sw, ui_du_x(8), ui_du_y(26), 0,
                         ui_du_y(8));
}

// Fixed stereo channels get no gain, delay or 48 V rows, so their entries in chan_setup_boxes and
// chan_setup_ids stay null and 0.
void stereo_rows_create(lv_obj_t *parent, uint16_t b) {
    const model_desc_t &m = *model_desc;
    phase_section_create(parent, 4, 180, 83, uint16_t(b + m.ch_phase));
    pan_section_create(parent, {4, 180, 22, 156, 36, 114}, uint16_t(b + m.ch_pan));
}

// GAIN or DELAY: a clickable section with its value label, in the column's value font.
void knob_section_create(lv_obj_t *parent, int section, int32_t x, int32_t w, const char *title,
                         uint16_t id) {
    lv_obj_t *box = ui_section_fit_create(parent, x, ROW_Y, w, title);
    const int font = chan_setup_value_font.font;
    // Half the difference in line height moves a smaller font down, so its text stays centred
    // where font 2 would stand. If the heights were 20 and 14 pixels, the label would drop by 3.
    const lv_coord_t drop = lv_coord_t(
        (lv_font_get_line_height(font_get(2)) - lv_font_get_line_height(font_get(font))) / 2);
    // Until a value arrives DELAY shows zero and GAIN stays blank.
    lv_obj_t *label =
        ui_label_create(parent, ui_du_x(x + 1), lv_coord_t(ui_du_y(VALUE_Y) + drop), ui_du_x(w - 2),
                        section ? "0.0ms" : "", font, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    chan_setup_boxes[section] = box;
    chan_setup_ids[section] = id;
    lv_obj_add_flag(box, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(box, chan_setup_knob_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(section));
    // Id 0 means that the model lacks the parameter: the section is drawn, but its label is not
    // subscribed and chan_setup_knob_clicked_cb ignores its click.
    if (id)
        ui_obj_param_bind(label, id, section ? chan_setup_delay_param_cb : chan_setup_gain_param_cb,
                          label);
}

void phantom_rows_create(lv_obj_t *parent, int channel, uint16_t b) {
    const model_desc_t &m = *model_desc;
    // HI-Z belongs to the first two channels, counted from 0. The FADER view leaves it out on
    // models without wide meters.
    const bool hiz = channel <= 1 && !(chan_setup_fader_view && !m.wide_meters);
    ui_button_t phantom;
    // Both layouts fill the same height. Alone, the 48 V button runs from 136 to 200; with HI-Z it
    // ends at 167 and the second button takes 169 to 200.
    ui_button_create_fit(&phantom, parent, ui_du_x(4), ui_du_y(ROW2_Y), ui_du_x(59),
                         ui_du_y(hiz ? 31 : 64), "48v", 3);
    chan_phantom_btn_bind(&phantom, uint16_t(b + m.ch_phantom));
    if (!hiz) return;
    ui_button_t button;
    ui_button_create_fit(&button, parent, ui_du_x(4), ui_du_y(169), ui_du_x(59), ui_du_y(31),
                         "HI-Z", 3);
    ui_onoff_button_bind(&button, uint16_t(b + HIZ_OFFSET));
}

void mono_rows_create(lv_obj_t *parent, int channel, uint16_t b) {
    const model_desc_t &m = *model_desc;
    // One title font, fitted to PHASE, serves the three narrow sections so that their titles
    // match. It is a shared setting, so it is put back below before the wider PAN section is
    // built.
    ui_section_title_font = font_fit_select("PHASE", ui_du_x(56), 3);
    // Must come before knob_section_create, which reads this font for the label and its vertical
    // offset.
    chan_setup_value_font = {font_fit_select("10.0ms", ui_du_x(53), 2), 53};
    knob_section_create(parent, CHAN_SETUP_GAIN, 4, 58, "GAIN", uint16_t(b + m.ch_gain));
    // An offset of 0 is passed on as id 0. Adding the base to it would produce the id of some
    // other word in the block.
    knob_section_create(parent, CHAN_SETUP_DELAY, 64, 59, "DELAY",
                        m.ch_delay ? uint16_t(b + m.ch_delay) : 0);
    phase_section_create(parent, 125, 59, 142, uint16_t(b + m.ch_phase));
    ui_section_title_font = UI_SECTION_TITLE_FIT;
    phantom_rows_create(parent, channel, b);
    pan_section_create(parent, {65, 118, 78, 162, 88, 70}, uint16_t(b + m.ch_pan));
}

// The PEQ section: its frames, the frequency and level grid, and the curve's drawing object.
void peq_section_create(lv_obj_t *parent) {
    chan_section_header_create(parent, PEQ_Y, "PEQ");
    // Starts at the top of the section's black body, 23 below the frame, and has its height: 158 -
    // 24 = 134.
    peq_mini_grid_create(parent, 4, PEQ_Y + 23, PEQ_GRID_H);
    lv_obj_t *curve = chan_du_panel(parent, 4, PEQ_Y + 23, 178, PEQ_GRID_H);
    dyn_graph_objs[DYN_SLOT_PEQ_MINI] = curve;
    peq_mini_graph_attach(curve);
}

} // namespace

// Must run before the column is built, as both callers do. The channel stored here is also the one
// that the section taps open later.
void chan_proc_editor_reset(int channel) {
    peq_target_clear();
    chan_proc_channel = channel;
    dyn_editor_reset(channel);
    dyn_graph_objs[DYN_SLOT_PEQ_MINI] = nullptr;
}

void chan_setup_section_create(lv_obj_t *parent, int channel) {
    // Cleared on every build because the stereo rows fill none of these, and pointers from an
    // earlier column would otherwise remain in use.
    chan_setup_sel = -1;
    for (int s = 0; s < CHAN_SETUP_SECTIONS; s++) {
        chan_setup_boxes[s] = nullptr;
        chan_setup_ids[s] = 0;
    }
    const uint16_t b = block_of(channel);
    if (model_channel_is_fixed_stereo(channel))
        stereo_rows_create(parent, b);
    else
        mono_rows_create(parent, channel, b);
    peq_section_create(parent);
    chan_section_header_create(parent, GATE_Y, "GATE");
    dyn_mini_graph_create(parent, 0);
    chan_section_header_create(parent, COMP_Y, "COMP");
    dyn_mini_graph_create(parent, 1);
    // Created last, the transparent-purpose tap areas lie above the sections' other objects and
    // receive their clicks. They start at 204, 366 and 528, and i is also the mode passed to
    // chan_proc_box_clicked_cb.
    for (int i = 0; i < 3; i++) {
        lv_obj_t *tap = chan_du_panel(parent, 4, PEQ_Y + SECTION_PITCH * i, 180, 158);
        lv_obj_add_flag(tap, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(tap, chan_proc_box_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    }
}

void chan_setup_section_open(lv_obj_t *parent, int channel) {
    chan_proc_editor_reset(channel);
    // phantom_rows_create reads the flag during the build only, so it is lowered straight after
    // and a processing page built later is not affected.
    chan_setup_fader_view = 1;
    chan_setup_section_create(parent, channel);
    chan_setup_fader_view = 0;
}

void chan_setup_knob_clicked_cb(lv_event_t *e) {
    const int section = ui_event_user_int(e);
    if (section < 0 || section >= CHAN_SETUP_SECTIONS) return;
    const uint16_t id = chan_setup_ids[section];
    ui_fader_t *fader = chan_proc_fader;
    // Checked before anything changes, so without an editor or an id the current selection and
    // highlight stay as they are.
    if (!fader || !id) return;
    peq_value_box_deselect();
    chan_setup_sel = section;
    chan_setup_knobs_highlight();
    // The law is set before the id is bound, so the new word is not placed on the fader by the
    // previous section's law.
    if (section == CHAN_SETUP_GAIN)
        ui_fader_set_mapping(fader, chan_setup_pos_to_gain, chan_setup_gain_to_pos);
    else
        ui_fader_set_mapping(fader, chan_setup_pos_to_delay, chan_setup_delay_to_pos);
    ui_fader_set_overrange(fader, 1);
    ui_fader_subscribe(fader, id);
    ui_fader_bind_param(fader, id);
    // Also shows the processing panel, which chan_proc_screen_create leaves hidden at first. This
    // is what makes the fader visible after the click.
    chan_send_editor_hide();
}

// Restyles every existing box from chan_setup_sel, so the section that lost the selection is reset
// in the same pass. An unselected box keeps the edge colour, but with a width of 0 it is not
// drawn.
void chan_setup_knobs_highlight(void) {
    for (int s = 0; s < CHAN_SETUP_SECTIONS; s++) {
        lv_obj_t *box = chan_setup_boxes[s];
        if (!box) continue;
        const bool selected = s == chan_setup_sel;
        ui_bg_color_set(box, selected ? SELECTED_RGB : PLAIN_RGB, LV_OPA_COVER);
        lv_obj_set_style_border_width(box, selected ? 1 : 0, UI_SEL_MAIN);
        lv_obj_set_style_border_color(box, ui_color_theme(SELECTED_EDGE_RGB), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(box, LV_OPA_COVER, UI_SEL_MAIN);
        if (auto *strip = static_cast<lv_obj_t *>(lv_obj_get_user_data(box)))
            ui_bg_color_set(strip, selected ? SELECTED_EDGE_RGB : PLAIN_STRIP_RGB, LV_OPA_COVER);
    }
}

void chan_setup_gain_param_cb(uint16_t, uint16_t value, void *label) {
    lv_label_set_text_fmt(static_cast<lv_obj_t *>(label), "%u", unsigned(value));
}

void chan_setup_delay_param_cb(uint16_t, uint16_t value, void *label) {
    auto *l = static_cast<lv_obj_t *>(label);
    char text[16];
    // The value counts tenths of a millisecond: 105 becomes "10.5ms". Even 65535 gives only
    // "6553.5ms", which fits the buffer.
    std::snprintf(text, sizeof text, "%u.%ums", unsigned(value / 10), unsigned(value % 10));
    const int font =
        chan_value_font_fit(text, ui_du_x(chan_setup_value_font.width), chan_setup_value_font.font);
    lv_obj_set_style_text_font(l, font_get(font), UI_SEL_MAIN);
    lv_label_set_text(l, text);
}

float chan_gain_to_pos(uint16_t value) {
    // The top step goes to the very end of the travel instead of 63/64. Below it 32 gives 0.5 and
    // 62 gives 0.96875.
    if (value > 62) return 1.0f;
    return float(value) / 64.0f;
}

uint16_t chan_pos_to_gain(float x) {
    // Negative positions are caught first, because converting a negative float to an unsigned type
    // is undefined.
    if (x < 0) return 0;
    // At x = 1 this is 403.5 / 6.39 = 63.1, truncated to 63; at x = 0 it is 0.08, truncated to 0.
    // Positions beyond the end are held at 63 below.
    const float v = std::trunc((x * 403.0f + 0.5f) / 6.39f);
    return v >= 63.0f ? 63 : uint16_t(v);
}
