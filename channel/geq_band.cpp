// The graphic EQ panel's handlers: the band drag, the encoder steps, ON and RESET.
#include "channel/geq_panel.h"

#include "ui/ui_focus.h"
#include "ui/ui_style.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t BAND_KEY = 0x10000;
constexpr float CENTRE_PERMILLE = 156.0f, PERMILLE_PER_STEP = 1.125f;
constexpr lv_coord_t DRAG_BORDER = 2;

geq_band_t *band_of(lv_event_t *e) {
    return static_cast<geq_band_t *>(lv_event_get_user_data(e));
}

lv_point_t pointer(void) {
    lv_point_t p = {0, 0};
    if (lv_indev_t *indev = lv_indev_get_act()) lv_indev_get_point(indev, &p);
    return p;
}

// The display's law in per mille of the screen's height.
float screen_h(void) {
    return float(lv_disp_get_ver_res(nullptr));
}

// Pixels from the slider's top to the knob's centre at value v, unrounded.
float centre_at(int32_t v) {
    return screen_h() * (CENTRE_PERMILLE - PERMILLE_PER_STEP * float(v)) / 1000.0f;
}

void pressed(geq_band_t &b) {
    ui_focus_set_if_input(b.slider, BAND_KEY + b.band, geq_band_encoder_cb, &b);
    lv_area_t knob, a;
    // The knob may have moved since the last layout.
    lv_obj_update_layout(b.knob);
    lv_obj_get_coords(b.knob, &knob);
    lv_obj_get_coords(b.slider, &a);
    const lv_point_t p = pointer();
    if (p.y < knob.y1 || p.y > knob.y2 || b.last_shown == GEQ_NOT_SHOWN) return;
    b.dragging = 1;
    b.grab = float(p.y) - (float(a.y1) + centre_at(b.last_shown));
    lv_obj_set_style_border_width(b.value_box, DRAG_BORDER, UI_SEL_MAIN);
}

// The value whose knob centre lies under the finger less the grab: the display's law inverted,
// so that the knob stays under the finger.
void pressing(const geq_band_t &b) {
    if (!b.dragging || !geq_ops) return;
    lv_area_t a;
    lv_obj_get_coords(b.slider, &a);
    const float h = screen_h();
    const float centre = float(pointer().y) - b.grab;
    const float v =
        (CENTRE_PERMILLE / 1000.0f * h + float(a.y1) - centre) / (PERMILLE_PER_STEP / 1000.0f * h);
    geq_ops->band_set(b.band,
                      std::clamp<int32_t>(int32_t(std::lround(v)), GEQ_GAIN_MIN, GEQ_GAIN_MAX));
}

void released(geq_band_t &b) {
    b.dragging = 0;
    b.grab = 0.0f;
    lv_obj_set_style_border_width(b.value_box, 0, UI_SEL_MAIN);
}

} // namespace

void geq_band_event_cb(lv_event_t *e) {
    geq_band_t &b = *band_of(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_PRESSED: pressed(b); break;
    case LV_EVENT_PRESSING: pressing(b); break;
    case LV_EVENT_RELEASED:
    case LV_EVENT_PRESS_LOST: released(b); break;
    default: break;
    }
}

void geq_band_delete_cb(lv_event_t *e) {
    geq_band_t *b = band_of(e);
    if (b->band >= 0 && b->band < GEQ_BANDS && geq_bands[b->band] == b)
        geq_bands[b->band] = nullptr;
    lv_mem_free(b);
}

int geq_band_encoder_cb(void *band, int steps) {
    const auto *b = static_cast<const geq_band_t *>(band);
    if (!geq_ops) return 0;
    const int32_t old = geq_ops->band_get(b->band);
    const int32_t next = std::clamp<int32_t>(old + steps, GEQ_GAIN_MIN, GEQ_GAIN_MAX);
    if (next == old) return 0;
    geq_ops->band_set(b->band, next);
    return 1;
}

void geq_on_clicked_cb(lv_event_t *) {
    if (geq_ops) geq_ops->on_toggle();
}

void geq_reset_clicked_cb(lv_event_t *) {
    if (geq_ops) geq_ops->reset();
}

void geq_on_delete_cb(lv_event_t *) {
    geq_on_btn = {};
}
