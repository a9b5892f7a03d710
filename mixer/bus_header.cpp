// The bus page's header in the right column (name box, level, MUTE, SOLO) and the aux mini strips
// of the FADER view.
#include "mixer/bus_page.h"
#include "mixer/mixer_chan_box.h"
#include "mixer/mixer_solo.h"
#include "mixer/strip_builders.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/ui_grid.h"

#include <algorithm>

namespace {

// The mini strips' row, design units.
constexpr int32_t STRIPS_X = 188, STRIPS_W = 1164, STRIPS_GAP = 2;

} // namespace

void bus_header_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = bus_block();
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    const int slot = bus_name_get(bus_selected, name, sizeof name, fallback);
    mixer_strip_head_t head = mixer_strip_head_create(
        parent, bus_layout->column_x, slot, fallback, uint16_t(b + m.bus_level),
        uint16_t(b + m.bus_mute), bus_name_box_clicked_cb);
    bus_refs.name_box = head.card;
    // An aux bus solos on both words, a main side on its own.
    solo_btn_bind(&head.solo, uint16_t(b + m.bus_solo_l), uint16_t(b + m.bus_solo_r),
                  bus_is_main() ? 0 : 1);
}

void bus_aux_strips_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const int n = std::max<int>(m.aux_count, m.strip_row_min_slots);
    for (int a = 0; a < m.aux_count; a++) {
        const ui_span_t s = ui_slot_span(STRIPS_X, STRIPS_W, n, STRIPS_GAP, a);
        strip_mini_create(parent, s.x, s.w, STRIP_ADDR_AUX | a);
    }
}
