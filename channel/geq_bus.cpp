// The bus graphic EQ: the operations table over the block of the bus page's bus, and the small
// picture on its GEQ card.
#include "channel/geq_panel.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/ui_graph.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Offsets in a bus block: ON, then four words per band (type, frequency, gain, Q).
constexpr int ON_OFFSET = 14, BANDS_OFFSET = 49, BAND_WORDS = 4;
constexpr uint16_t GAIN_ZERO = 500, TYPE_BELL = 7, Q_ONE = 100;
constexpr lv_opa_t BAR_OPA = 200;

uint16_t gain_id(int band) {
    return uint16_t(geq_bus_band_id(band) + 2);
}

} // namespace

const geq_ops_t geq_bus_ops = {geq_bus_band_get, geq_bus_band_set, geq_bus_on_get,
                               geq_bus_on_toggle, geq_bus_reset};

uint16_t geq_bus_on_id(void) {
    return uint16_t(model_bus_base(bus_selected) + ON_OFFSET);
}

uint16_t geq_bus_band_id(int band) {
    return uint16_t(model_bus_base(bus_selected) + BANDS_OFFSET + BAND_WORDS * band);
}

int32_t geq_bus_band_get(int band) {
    return int32_t(param_get(gain_id(band))) - GAIN_ZERO;
}

void geq_bus_band_set(int band, int32_t value) {
    const uint16_t id = gain_id(band), word = uint16_t(value + GAIN_ZERO);
    if (param_get(id) != word) param_set(id, word);
}

int32_t geq_bus_on_get(void) {
    return param_get(geq_bus_on_id()) != 0;
}

void geq_bus_on_toggle(void) {
    param_set(geq_bus_on_id(), param_get(geq_bus_on_id()) == 0 ? 1 : 0);
}

void geq_bus_reset(void) {
    param_set(geq_bus_on_id(), 1);
    for (int i = 0; i < GEQ_BANDS; i++) {
        const uint16_t b = geq_bus_band_id(i);
        param_set(b, TYPE_BELL);
        param_set(uint16_t(b + 1), geq_band_freqs[i]);
        param_set(uint16_t(b + 2), GAIN_ZERO);
        param_set(uint16_t(b + 3), Q_ONE);
    }
}

void geq_panel_param_cb(uint16_t, uint16_t, void *) {
    geq_panel_refresh();
}

// Bars 3/5 of their slot wide, up for a boost and down for a cut, full scale 4 px inside the
// half height; a flat band stays a 1 px line.
void geq_bus_mini_draw_cb(lv_event_t *e) {
    lv_draw_ctx_t *ctx = lv_event_get_draw_ctx(e);
    lv_area_t a;
    lv_obj_get_coords(lv_event_get_target(e), &a);
    ui_area_grid_draw(ctx, &a, 4, 4);
    const int32_t w = lv_area_get_width(&a), h = lv_area_get_height(&a);
    const int32_t g = w / GEQ_BANDS, left = a.x1 + (w - g * GEQ_BANDS) / 2;
    const int32_t bar_w = 3 * g <= 9 ? 2 : 3 * g / 5, centre = a.y1 + h / 2;
    for (int i = 0; i < GEQ_BANDS; i++) {
        const int32_t d = int32_t(param_get(gain_id(i))) - GAIN_ZERO;
        const int32_t len = d * (h / 2 - 4) / 120;
        const int32_t x1 = left + i * g + (g - bar_w) / 2;
        const int32_t y_top = len > 0 ? centre - len : centre;
        const int32_t y_bottom = len < 0 ? centre - len : centre;
        ui_fill_rect_565(ctx, lv_coord_t(x1), lv_coord_t(y_top), lv_coord_t(x1 + bar_w - 1),
                         lv_coord_t(std::max(y_top, y_bottom - (len ? 1 : 0))), UI_COLOR_ACCENT,
                         BAR_OPA);
    }
}

void geq_mini_param_cb(uint16_t, uint16_t, void *card) {
    lv_obj_invalidate(static_cast<lv_obj_t *>(card));
}
