// The dynamics editor's knob boxes: sideways drags, taps, the selection that hands the value
// editor the knob's parameter and law.
#include "channel/chan_state.h"
#include "channel/dyn_editor.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_law.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A press moves no value until the pointer has gone this far; a full travel is this wide.
constexpr int32_t DRAG_DEAD_UNITS = 12, DRAG_TRAVEL_UNITS = 420;
constexpr int32_t KNOB_H = 72, CAPTION_X = 12, CAPTION_Y = 7, VALUE_BELOW_MIDDLE = 5;
constexpr uint32_t CAPTION_RGB = 0xB3B9C0;
constexpr uint16_t GAIN_UNITY = 1200;

int knob_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

// Covers a null knob table as well as index -1, which dyn_knob_sel holds while nothing is
// selected.
bool knob_valid(int index) {
    return dyn_knobs && index >= 0 && index < dyn_knob_count;
}

bool pointer_x(lv_coord_t *x) {
    lv_indev_t *indev = lv_indev_get_act();
    if (!indev) return false;
    lv_point_t p;
    lv_indev_get_point(indev, &p);
    *x = p.x;
    return true;
}

// The first move past the dead zone only arms the drag: it takes the current x and the knob's
// current position as origin and writes nothing, so the value does not jump by the distance
// already travelled. Later moves add their share of the full travel; 210 of the 420 units from
// position 0.25 give 0.75.
void drag_move(int index, lv_coord_t x) {
    const dyn_knob_desc_t *d = &dyn_knobs[index];
    const uint16_t id = dyn_knob_param(d);
    if (!dyn_drag.dragging) {
        if (std::abs(x - dyn_drag.ref_x) <= ui_du_x(DRAG_DEAD_UNITS)) return;
        dyn_drag.dragging = 1;
        dyn_drag.tap_knob = -1;
        dyn_drag.ref_x = x;
        // ui_dyn_pos_to_value is given no knob, its law comes from the selected one, so the
        // dragged knob must be selected before a position is turned into a value.
        if (dyn_knob_sel != index) dyn_knob_select(index);
        dyn_drag.start_pos = dyn_knob_value_to_pos(d, param_get(id));
        return;
    }
    const float travel = static_cast<float>(std::max<lv_coord_t>(1, ui_du_x(DRAG_TRAVEL_UNITS)));
    const float pos = std::clamp(dyn_drag.start_pos + (x - dyn_drag.ref_x) / travel, 0.0f, 1.0f);
    const uint16_t value = ui_dyn_pos_to_value(pos);
    if (value != param_get(id)) param_set(id, value);
}

} // namespace

void dyn_knob_box_create(ui_button_t *out, lv_obj_t *parent, int32_t x, int32_t y, int32_t width,
                         const char *label) {
    ui_button_create(out, parent, ui_du_x(x), ui_du_y(y), ui_du_x(width), ui_du_y(KNOB_H), "", 4);
    lv_obj_align(out->label, LV_ALIGN_CENTER, 0, ui_du_y(VALUE_BELOW_MIDDLE));
    ui_label_create(out->btn, ui_du_x(CAPTION_X), ui_du_y(CAPTION_Y), 0, label, 2, CAPTION_RGB,
                    LV_TEXT_ALIGN_LEFT);
}

void dyn_knob_drag_cb(lv_event_t *e) {
    const int index = knob_of(e);
    lv_coord_t x = 0;
    if (!knob_valid(index) || !pointer_x(&x)) return;
    // A press starts afresh, also after a drag that turned into a scroll and never clicked.
    if (lv_event_get_code(e) == LV_EVENT_PRESSED) {
        dyn_drag.knob = index;
        dyn_drag.ref_x = x;
        dyn_drag.dragging = 0;
        return;
    }
    if (lv_event_get_code(e) != LV_EVENT_PRESSING || dyn_drag.knob != index) return;
    // A fixed knob never sets dragging, so its click still selects it.
    if (dyn_knobs[index].fixed) return;
    drag_move(index, x);
}

void dyn_knob_clicked_cb(lv_event_t *e) {
    const int index = knob_of(e);
    if (!knob_valid(index)) return;
    // This click is the release that ends a drag; it clears the flag and must not count as a tap.
    if (dyn_drag.dragging) {
        dyn_drag.dragging = 0;
        return;
    }
    const uint32_t now = lv_tick_get();
    // The unsigned difference stays right when the tick counter wraps. The first tap has already
    // selected the knob; a second within 399 ms writes 1200, shown as 0.0 dB, and forgets the tap
    // so that a third one starts a new pair.
    if (dyn_drag.tap_knob == index && dyn_knobs[index].kind == DYN_KIND_GAIN &&
        now - dyn_drag.tap_ms <= DYN_DOUBLE_TAP_MS) {
        param_set(dyn_knob_param(&dyn_knobs[index]), GAIN_UNITY);
        dyn_drag.tap_knob = -1;
        return;
    }
    dyn_drag.tap_knob = index;
    dyn_drag.tap_ms = now;
    dyn_knob_select(index);
}

void dyn_knob_select(int index) {
    if (!knob_valid(index)) return;
    if (knob_valid(dyn_knob_sel)) ui_select_highlight(&dyn_knob_boxes[dyn_knob_sel], false);
    // The old highlight is cleared above while the old index is still known, and the new index is
    // stored before the fader's mapping is set, since the law is looked up through it.
    dyn_knob_sel = index;
    ui_select_highlight(&dyn_knob_boxes[index], true);
    if (dyn_value_editor) {
        ui_fader_set_mapping(dyn_value_editor, ui_dyn_pos_to_value, ui_dyn_value_to_pos_cb);
        ui_fader_bind_param(dyn_value_editor, dyn_knob_param(&dyn_knobs[index]));
    }
    if (dyn_page_hook)
        dyn_page_hook();
    else
        chan_send_editor_hide();
}

// The value editor's binding is left as it is; the law falls back to the first knob while the
// selection is -1.
void dyn_knob_deselect(void) {
    if (knob_valid(dyn_knob_sel)) ui_select_highlight(&dyn_knob_boxes[dyn_knob_sel], false);
    dyn_knob_sel = -1;
}
