// The GAIN and DELAY value boxes of the input-channel page and the shared knob they target.
#include "channel/chan_page.h"
#include "channel/chan_setup.h"
#include "channel/chan_state.h"
#include "mixer/mixer_chan_box.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_focus.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t BOX_Y = 187, BOX_H = 86, MARKER_Y = 193, TITLE_Y = 195, VALUE_Y = 224;
constexpr uint32_t TITLE_RGB = 0xB3B9C0;

// value counts tenths of a millisecond, so 123 prints as "12.3ms".
void delay_text(char *out, size_t size, uint16_t value) {
    std::snprintf(out, size, "%u.%ums", unsigned(value / 10), unsigned(value % 10));
}

void box_look(lv_obj_t *box, bool selected) {
    ui_bg_color_set_565(box, selected ? UI_COLOR_SELECTED_BG : UI_COLOR_CARD_BG);
    lv_obj_set_style_border_width(box, selected ? ui_du_x(2) : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(box, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(box, LV_OPA_COVER, UI_SEL_MAIN);
}

// Only GAIN and DELAY have boxes. While the target is the record or play level, or none, no slot
// matches and both boxes turn plain. A null marker means that the page has no such box.
void boxes_show(void) {
    for (int slot = 0; slot < CHAN_VALUE_BOXES; slot++) {
        lv_obj_t *marker = chan_value_markers[slot];
        if (!marker) continue;
        box_look(static_cast<lv_obj_t *>(lv_obj_get_user_data(marker)), slot == chan_knob_target);
        lv_obj_set_style_bg_opa(marker, LV_OPA_TRANSP, UI_SEL_MAIN);
    }
}

void knob_law_install(ui_fader_t *knob, int target) {
    switch (target) {
    case CHAN_KNOB_GAIN: ui_fader_set_mapping(knob, chan_pos_to_gain, chan_gain_to_pos); break;
    case CHAN_KNOB_DELAY: ui_fader_set_mapping(knob, ui_pos_to_delay, ui_delay_to_pos); break;
    // The record and play levels share the percent law.
    default: ui_fader_set_mapping(knob, chan_pos_to_percent, chan_percent_to_pos); break;
    }
}

} // namespace

lv_obj_t *chan_value_box_create(lv_obj_t *parent, int slot, int32_t x, int32_t width,
                                const char *title, uint16_t id) {
    // The marker and labels are placed on parent, not in the box, so the box has to come first to
    // lie beneath them.
    lv_obj_t *box = chan_du_panel(parent, x, BOX_Y, width, BOX_H);
    ui_bg_color_set_565(box, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(box, 8, UI_SEL_MAIN);
    lv_obj_t *marker = chan_du_panel(parent, x + 12, MARKER_Y, 30, 3);
    ui_marker_style(marker);
    // boxes_show finds the box to restyle through this pointer.
    lv_obj_set_user_data(marker, box);
    ui_label_create(parent, ui_du_x(x + 12), ui_du_y(TITLE_Y), ui_du_x(width - 24), title, 2,
                    TITLE_RGB, LV_TEXT_ALIGN_LEFT);
    lv_obj_t *label = ui_label_create(parent, ui_du_x(x + 1), ui_du_y(VALUE_Y), ui_du_x(width - 2),
                                      "", 6, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    chan_value_markers[slot] = marker;
    // Stored before the parameter is bound, because chan_value_box_param_cb tells a delay from a
    // plain number by comparing its label with this array.
    chan_value_labels[slot] = label;
    chan_value_ids[slot] = id;
    // Without a parameter the box is a fixed zero display: nothing is bound and it takes no
    // clicks.
    if (!id) {
        lv_label_set_text(label, slot == CHAN_KNOB_DELAY ? "0.0ms" : "0");
        return box;
    }
    ui_obj_param_bind(label, id, chan_value_box_param_cb, label);
    if (chan_proc_mode < 0) {
        lv_obj_add_flag(box, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(box, chan_value_box_clicked_cb, LV_EVENT_CLICKED,
                            ui_user_from_int(slot));
        ui_panel_key_bind(box, id);
    }
    return box;
}

void chan_value_box_clicked_cb(lv_event_t *e) {
    // The slot doubles as the target id, since GAIN and DELAY are 0 and 1 in both numberings.
    chan_knob_target = ui_event_user_int(e);
    chan_knob_target_select();
}

void chan_value_box_param_cb(uint16_t, uint16_t value, void *label) {
    auto *l = static_cast<lv_obj_t *>(label);
    char text[16];
    if (l == chan_value_labels[CHAN_KNOB_DELAY])
        delay_text(text, sizeof text, value);
    else
        std::snprintf(text, sizeof text, "%u", unsigned(value));
    // The font is fitted anew to each text because its length varies, from "0.0ms" up to
    // "6553.5ms".
    lv_obj_set_style_text_font(
        l, font_get(chan_value_font_fit(text, lv_obj_get_style_width(l, LV_PART_MAIN), 6)),
        UI_SEL_MAIN);
    lv_label_set_text(l, text);
}

void chan_knob_target_select(void) {
    // The boxes are restyled even when the page has no knob.
    boxes_show();
    ui_fader_t *knob = chan_knob_fader;
    if (!knob) return;
    const int target = chan_knob_target;
    if (target < 0 || target >= CHAN_KNOB_TARGETS) {
        chan_obj_show(knob->container, false);
        return;
    }
    // The law goes in before the bind, so that the new parameter's value is never mapped with the
    // previous target's law.
    knob_law_install(knob, target);
    ui_fader_bind_param(knob, chan_value_ids[target]);
    chan_obj_show(knob->container, true);
    // The knob shares its place with these two editors, so they must be hidden and the send cell
    // and name card lose their selection.
    chan_obj_show(chan_fader_editor, false);
    chan_obj_show(chan_send_editor, false);
    chan_send_cell_deselect();
    mixer_chan_box_style(0);
}

void chan_delay_metres_param_cb(uint16_t, uint16_t value, void *label) {
    // Sound covers 34.3 cm per 0.1 ms step; d in 0.1 mm, rounded half up to the centimetre.
    const uint32_t d = uint32_t(value) * 343u + 50u;
    // One step adds 343 tenths of a millimetre. A value of 100 (10.0 ms) gives d = 34350, shown as
    // "3.43 m"; the largest value, 65535, still fits 32 bits.
    lv_label_set_text_fmt(static_cast<lv_obj_t *>(label), "%u.%02u m", unsigned(d / 10000),
                          unsigned((d / 100) % 100));
}

float chan_percent_to_pos(uint16_t value) {
    if (value >= 100) return 1.0f;
    return float(value) / 100.0f;
}

uint16_t chan_pos_to_percent(float x) {
    if (x < 0) return 0;
    const float v = std::trunc((x * 403.0f + 1.0f) * 100.0f / 403.0f);
    return v >= 100.0f ? 100 : uint16_t(v);
}
