// The PEQ editor's value boxes: a value with its level bar, dragged sideways or handed to the
// shared value editor; a double click on a gain box sets 0 dB.
#include "channel/peq_editor.h"

#include "channel/chan_state.h"
#include "channel/peq_model.h"
#include "host/host_clock.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_focus.h"
#include "ui/ui_format.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Keeps the list of value boxes and turns presses on them into selections, sideways drags and the
// 0 dB double click. Drags write only to the store; each box's subscription then redraws its text
// and bar through box_param_cb, so changes from elsewhere take the same path. The selection is
// shared state: it binds the value editor, and through the hooks set in peq_hooks_fill_law it
// tells the ui_scale functions which kind of value they convert. A box must therefore be selected
// before a position is turned into a value.
peq_value_box_t peq_boxes[PEQ_BOXES_MAX];
// Entries below this count are in use; the other functions ignore indices outside it.
int peq_box_count = 0;
int peq_box_selected = -1;
int peq_box_kind = PEQ_BOX_FREQ;

namespace {

// Design units: the bar's inset and height, the dead zone and the travel of a drag.
constexpr int32_t BAR_INSET = 10, BAR_FROM_BOTTOM = 12, BAR_H = 4;
constexpr float DRAG_DEAD_ZONE = 12.0f, DRAG_TRAVEL = 420.0f;
constexpr lv_coord_t BAR_RADIUS = 2;
constexpr uint32_t DOUBLE_CLICK_MS = 399;

// The press on a box. Under LVGL's scroll rules a drag that becomes a scroll ends in RELEASED
// without a CLICKED, so RELEASED leaves drag mode and only marks it for the CLICKED that may
// follow.
struct box_drag_t {
    int box = -1;
    float press_x = 0.0f;
    bool dragging = false;
    bool ended = false; // the release that ends a drag, for the CLICKED after it
    float start_pos = 0.0f;
    float start_x = 0.0f;
};
// One drag record serves all boxes, and box_pressing ignores a box that is not the one pressed.
box_drag_t drag;

struct last_click_t {
    int box = -1;
    uint32_t tick = 0;
};
last_click_t last_click;

float pointer_design_x(void) {
    lv_point_t p;
    lv_indev_get_point(lv_indev_get_act(), &p);
    return float(p.x) * float(UI_DESIGN_W) / float(lv_disp_get_hor_res(nullptr));
}

uint8_t band_of(uint16_t id) {
    const uint16_t b = peq_param_base();
    if (id == b + PEQ_OFS_HPF_FREQ) return PEQ_NODE_H;
    if (id == b + PEQ_OFS_LPF_FREQ) return uint8_t(peq_lpf_node());
    // B + 5 gives 5 / 4 + 1 = band 2. Ids outside the target's bands, such as the filter type
    // words, get PEQ_NO_BAND.
    const int rel = int(id) - b;
    if (rel >= 0 && rel < PEQ_BAND_WORDS * peq_target_band_count())
        return uint8_t(rel / PEQ_BAND_WORDS + 1);
    return PEQ_NO_BAND;
}

// "80.0Hz" reads "80.0 Hz".
void freq_with_space(uint16_t value, char *out, size_t size) {
    char text[UI_FREQ_TEXT_SIZE];
    ui_freq_format(text, value);
    // "kHz" is looked for first, because "Hz" is also found inside it and would split "1.2kHz" as
    // "1.2k Hz".
    const char *unit = std::strstr(text, "kHz");
    if (!unit) unit = std::strstr(text, "Hz");
    const int digits = unit ? int(unit - text) : int(std::strlen(text));
    std::snprintf(out, size, "%.*s %s", digits, text, unit ? unit : "");
}

void box_pressed(int index) {
    // Resets the whole record, so an ended mark that no CLICKED consumed cannot swallow a later
    // click.
    drag = {index, pointer_design_x(), false, false, 0.0f, 0.0f};
}

void box_pressing(int index) {
    if (drag.box != index) return;
    const peq_value_box_t &box = peq_boxes[index];
    const float x = pointer_design_x();
    if (!drag.dragging) {
        if (std::fabs(x - drag.press_x) < DRAG_DEAD_ZONE) return;
        drag.dragging = true;
        // Travel counts from where the dead zone was left, not from the press, so the value does
        // not jump by 12 units when the drag starts.
        drag.start_x = x;
        // Must come before the conversions: ui_scale_pos_to_value is given no kind and depends on
        // the selection.
        peq_value_box_select(index);
        drag.start_pos = ui_scale_value_to_pos(box.kind, param_get(box.id));
        // A click before the drag must not pair with one after it as a double click.
        last_click.box = -1;
    }
    // 420 design units cover the full range: from 0.5, moving 105 to the right gives 0.75.
    const float pos = std::clamp(drag.start_pos + (x - drag.start_x) / DRAG_TRAVEL, 0.0f, 1.0f);
    const uint16_t value = ui_scale_pos_to_value(pos);
    // PRESSING repeats while the finger rests, so an unchanged value is not written again.
    if (value != param_get(box.id)) param_set(box.id, value);
}

void box_released(void) {
    if (!drag.dragging) return;
    drag.dragging = false;
    drag.ended = true;
}

void box_clicked(int index) {
    // This CLICKED belongs to the release that ended a drag and must not count as a click.
    if (drag.ended) {
        drag.ended = false;
        return;
    }
    const peq_value_box_t &box = peq_boxes[index];
    const uint32_t now = host_tick_ms();
    // The unsigned difference stays right when the tick counter wraps. A gap of 399 ms still
    // counts, 400 ms does not.
    if (box.kind == PEQ_BOX_GAIN && last_click.box == index &&
        now - last_click.tick <= DOUBLE_CLICK_MS) {
        param_set(box.id, PEQ_GAIN_ZERO);
        // A third quick click starts a new pair instead of resetting the gain again.
        last_click.box = -1;
        return;
    }
    peq_value_box_select(index);
    last_click = {index, now};
}

void box_event_cb(lv_event_t *e) {
    const int index = ui_event_user_int(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_PRESSED: box_pressed(index); break;
    case LV_EVENT_PRESSING: box_pressing(index); break;
    case LV_EVENT_RELEASED: box_released(); break;
    case LV_EVENT_CLICKED: box_clicked(index); break;
    default: break;
    }
}

void box_param_cb(uint16_t, uint16_t, void *user) {
    peq_value_box_update(int(reinterpret_cast<intptr_t>(user)));
    peq_refresh();
}

int selected_kind(void) {
    return peq_box_kind;
}

// The selected box is a Q box on a shelf: its band's type word lies three words before it.
int selected_shelf_case(void) {
    if (peq_box_selected < 0 || peq_box_selected >= peq_box_count) return 0;
    const peq_value_box_t &box = peq_boxes[peq_box_selected];
    // Band 2's Q at B + 7 leads to its type at B + 4. On other kinds the word read is not a type
    // word, so box.kind is passed with it.
    return ui_scale_shelf_case(box.kind, param_get(uint16_t(box.id - PEQ_BAND_Q)));
}

} // namespace

void peq_value_text(int kind, uint16_t v, char *out, size_t size) {
    switch (kind) {
    case PEQ_BOX_HPF_FREQ:
    case PEQ_BOX_LPF_FREQ:
        if (kind == PEQ_BOX_HPF_FREQ ? peq_hpf_is_off(v) : peq_lpf_is_off(v)) {
            std::snprintf(out, size, "%s", ui_text_translate("OFF"));
            return;
        }
        freq_with_space(v, out, size);
        return;
    case PEQ_BOX_FREQ: freq_with_space(v, out, size); return;
    case PEQ_BOX_GAIN: {
        // Sign and digits are printed apart, so the word 495 reads -0.5 dB and does not lose its
        // minus in -5 / 10.
        const int d = int(v) - PEQ_GAIN_ZERO;
        std::snprintf(out, size, "%s%d.%d dB",
                      d > 0   ? "+"
                      : d < 0 ? "-"
                              : "",
                      std::abs(d) / 10, std::abs(d) % 10);
        return;
    }
    default: {
        const int q = ui_q_word_hundredths(v);
        std::snprintf(out, size, "Q %d.%02d", q / 100, q % 100);
    }
    }
}

// Appends a box and returns its index, or -1 when the list is full. The EQ target must already be
// set, because band_of compares id with the target's addresses.
int peq_value_box_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t id,
                         int kind) {
    if (peq_box_count >= PEQ_BOXES_MAX) return -1;
    const int index = peq_box_count++;
    peq_value_box_t &box = peq_boxes[index];
    box = {};
    ui_button_create(&box.button, parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h), "", 3);
    ui_select_highlight(&box.button, false);
    lv_obj_clear_flag(box.button.btn,
                      lv_obj_flag_t(LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_GESTURE_BUBBLE));
    // Starts with width 0; peq_value_box_update at the end gives the bar its real length.
    box.bar = ui_panel_create(box.button.btn, ui_du_x(BAR_INSET), ui_du_y(h - BAR_FROM_BOTTOM), 0,
                              ui_du_y(BAR_H));
    ui_bg_color_set_565(box.bar, UI_COLOR_ACCENT);
    lv_obj_set_style_radius(box.bar, BAR_RADIUS, UI_SEL_MAIN);
    box.id = id;
    box.kind = kind;
    box.bar_full_w = ui_du_x(w - 2 * BAR_INSET);
    box.band = band_of(id);
    // Callbacks carry the index, not a pointer, so a box must keep its place in peq_boxes.
    void *user = ui_user_from_int(index);
    for (lv_event_code_t code :
         {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_CLICKED})
        lv_obj_add_event_cb(box.button.btn, box_event_cb, code, user);
    if (peq_value_editor) ui_fader_subscribe(peq_value_editor, id);
    ui_obj_param_subscribe(box.button.btn, id, box_param_cb, user);
    ui_panel_key_bind(box.button.btn, id);
    peq_value_box_update(index);
    return index;
}

void peq_value_box_update(int index) {
    if (index < 0 || index >= peq_box_count) return;
    const peq_value_box_t &box = peq_boxes[index];
    const uint16_t v = param_get(box.id);
    char text[32];
    peq_value_text(box.kind, v, text, sizeof text);
    lv_label_set_text(box.button.label, text);
    const float pos = ui_scale_value_to_pos(box.kind, v);
    lv_obj_set_width(box.bar, lv_coord_t(std::lround(float(box.bar_full_w) * pos)));
}

void peq_value_box_select(int index) {
    if (index < 0 || index >= peq_box_count) return;
    // The old index is checked against the count, since the list may have become shorter than it.
    if (peq_box_selected >= 0 && peq_box_selected != index && peq_box_selected < peq_box_count)
        ui_select_highlight(&peq_boxes[peq_box_selected].button, false);
    const peq_value_box_t &box = peq_boxes[index];
    ui_select_highlight(&box.button, true);
    peq_box_selected = index;
    // Set before the editor is bound below, because its mapping functions learn the kind from
    // here.
    peq_box_kind = box.kind;
    if (peq_value_editor) {
        ui_fader_set_mapping(peq_value_editor, ui_scale_pos_to_value, ui_scale_value_to_pos_cb);
        ui_fader_set_overrange(peq_value_editor, 0);
        ui_fader_bind_param(peq_value_editor, box.id);
    }
    // True only for an input channel target; buses and effects returns use the callback, if one is
    // set.
    if (!peq_bus_base && peq_fx_index < 0)
        chan_send_editor_hide();
    else if (peq_after_select_cb)
        peq_after_select_cb();
    peq_band_tabs_highlight(box.band);
}

void peq_value_box_deselect(void) {
    if (peq_box_selected >= 0 && peq_box_selected < peq_box_count)
        ui_select_highlight(&peq_boxes[peq_box_selected].button, false);
    // peq_box_kind keeps its last value, so the box_kind hook still reports the kind last
    // selected, while the shelf hook returns 0.
    peq_box_selected = -1;
}

void peq_hooks_fill_law(void) {
    ui_scale_hooks.box_kind = selected_kind;
    ui_scale_hooks.shelf_case = selected_shelf_case;
}
