// The row of mini strips at the top of the detail pages' FADER view.
#include "mixer/mixer_solo.h"
#include "mixer/strip_builders.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"

#include <algorithm>

namespace {

constexpr size_t NAME_SIZE = MODEL_NAME_LEN_MAX + 1;
// Design units: the row's span and the mini strip's parts.
constexpr int ROW_X = 188, ROW_W = 1164, SLOT_GAP = 2;
// Parts are 8 units apart from MUTE down: MUTE ends at 141, SOLO runs from 149 to 181 and the
// fader from 189 to 683, INSET above the box's end at 686.
constexpr int BOX_Y = 68, BOX_H = 618, NAME_Y = 78, MUTE_Y = 109, SOLO_Y = 149, BUTTON_H = 32;
constexpr int FADER_Y = 189, FADER_H = 494, INSET = 3;
constexpr uint32_t BOX_RGB = 0x183041;

// The first layer of kind 0 that holds the strip, or the fixed partner of an input slot.
const model_layer_t *row_layer_of(int strip) {
    const model_desc_t &m = *model_desc;
    const int partner = strip < STRIP_ADDR_FX ? strip_fixed_partner(strip) : -1;
    for (int l = 0; l < m.layer_count; l++) {
        const model_layer_t &layer = m.layers[l];
        if (layer.kind != MODEL_LAYER_STRIPS) continue;
        if (model_layer_holds(layer, strip) || (partner >= 0 && model_layer_holds(layer, partner)))
            return &layer;
    }
    return nullptr;
}

bool is_row_strip(int strip) {
    // Strip addresses are ordered inputs, FX returns, then aux buses, so one comparison drops the
    // buses.
    return strip < STRIP_ADDR_AUX;
}

// Whether a strip of the row leaves its slot empty.
bool slot_left_empty(int strip) {
    const model_desc_t &m = *model_desc;
    // Tested first so that an FX address is never measured against input_slots. A stride of 0
    // leaves the FX slots empty.
    if (strip >= STRIP_ADDR_FX) return !m.fx_stride;
    if (strip >= m.input_slots) return true;
    return m.aux_name_slots == 16 && model_channel_is_digi(strip);
}

// The ids a mini strip shows, and its solo rule.
struct mini_ids_t {
    uint16_t mute, level, solo_l, solo_r;
    int partner; // fixed stereo partner of an input slot, -1 for none
};

// Tests the address ranges from the highest down, since an aux address would also pass the FX
// test. For both kinds the low byte is the index. Only inputs can have a partner.
mini_ids_t mini_ids_of(int strip) {
    const model_desc_t &m = *model_desc;
    if (strip >= STRIP_ADDR_AUX) {
        const uint16_t a = model_aux_base(strip & 0xFF);
        return {uint16_t(a + m.bus_mute), uint16_t(a + m.bus_level), uint16_t(a + m.bus_solo_l),
                uint16_t(a + m.bus_solo_r), -1};
    }
    if (strip >= STRIP_ADDR_FX) {
        const uint16_t f = model_fx_base(strip & 0xFF);
        return {uint16_t(f + m.fx_mute), uint16_t(f + m.fx_level), uint16_t(f + m.fx_solo_l),
                uint16_t(f + m.fx_solo_r), -1};
    }
    const uint16_t b = model_channel_base(strip);
    return {uint16_t(b + m.ch_mute), uint16_t(b + m.ch_level), uint16_t(b + m.ch_solo_l),
            uint16_t(b + m.ch_solo_r), strip_fixed_partner(strip)};
}

} // namespace

void strip_mini_create(lv_obj_t *parent, int x, int w, int strip) {
    const model_desc_t &m = *model_desc;
    lv_obj_t *box = ui_panel_create(parent, ui_du_x(x), ui_du_y(BOX_Y), ui_du_x(w), ui_du_y(BOX_H));
    ui_bg_color_set_opaque(box, BOX_RGB);
    lv_obj_set_style_radius(box, 4, 0);

    char name[NAME_SIZE];
    if (strip >= STRIP_ADDR_AUX)
        model_aux_name(strip & 0xFF, name, sizeof name);
    else if (strip >= STRIP_ADDR_FX)
        model_fx_name(strip & 0xFF, name, sizeof name);
    else
        model_channel_name(strip, name, sizeof name);
    const lv_coord_t ix = ui_du_x(x + INSET), iw = ui_du_x(w - 2 * INSET);
    ui_label_boxed_create(parent, ix, ui_du_y(NAME_Y), iw, name, 3, 0xFFFFFF, 0);

    const mini_ids_t ids = mini_ids_of(strip);
    ui_button_t mute, solo;
    ui_button_create(&mute, parent, ix, ui_du_y(MUTE_Y), iw, ui_du_y(BUTTON_H), "MUTE", 3);
    ui_button_bind_param(&mute, ids.mute, UI_BTN_RED, 1);
    ui_button_create(&solo, parent, ix, ui_du_y(SOLO_Y), iw, ui_du_y(BUTTON_H), "SOLO", 3);
    // Mute and level are copied one way to the partner, while S is bound to the pair by its lower
    // and upper blocks, whichever of the two channels this strip shows.
    if (ids.partner >= 0) {
        const uint16_t p = model_channel_base(ids.partner);
        param_mirror_add(ids.mute, uint16_t(p + m.ch_mute));
        param_mirror_add(ids.level, uint16_t(p + m.ch_level));
        solo_btn_bind_pair(&solo, model_pair_lower_base(strip), model_pair_upper_base(strip));
    } else {
        solo_btn_bind(&solo, ids.solo_l, ids.solo_r, 1);
    }
    ui_fader_create(parent, ix, ui_du_y(FADER_Y), iw, ui_du_y(FADER_H), UI_FADER_MINI, ids.level,
                    -1);
}

// Returns 0 only if no layer holds the strip; a row without slots still returns 1.
int strip_nav_row_create(lv_obj_t *parent, int strip) {
    const model_layer_t *layer = row_layer_of(strip);
    if (!layer) return 0;
    int n = 0;
    for (int i = 0; i < layer->strip_count; i++)
        if (is_row_strip(layer->strips[i])) n++;
    // n includes the slots that will stay empty. A minimum above n narrows the strips and leaves
    // the right end of the row blank.
    const int slots = std::max(n, int(model_desc->strip_row_min_slots));
    // Also keeps the divisions below from dividing by zero.
    if (slots == 0) return 1;
    const int room = ROW_W - SLOT_GAP * (slots - 1);
    // For 16 slots the room is 1164 - 30 = 1134, so sw is 70 and rest 14: slots 0 and 1 are 70
    // wide, the others 71.
    const int sw = room / slots, rest = room % slots;
    // The last `rest` slots are one unit wider.
    int slot = 0;
    for (int i = 0; i < layer->strip_count; i++) {
        const int s = layer->strips[i];
        if (!is_row_strip(s)) continue;
        // Counts the wider slots already passed, each of which shifts this one by a unit. With 16
        // slots, slot 3 starts at 188 + 216 + 1 = 405 and slot 15 ends at 1352, the exact end of
        // the row.
        const int wider = std::max(0, slot - (slots - rest));
        const int x = ROW_X + slot * (sw + SLOT_GAP) + wider;
        const int w = sw + (slot >= slots - rest ? 1 : 0);
        // Advanced before the empty test, so a slot left empty keeps its place and the strips
        // after it do not move up.
        slot++;
        if (!slot_left_empty(s)) strip_mini_create(parent, x, w, s);
    }
    return 1;
}
