// The input channel strip and its clicks.
#include "channel/chan_phantom.h"
#include "mixer/mixer_page.h"
#include "mixer/mixer_solo.h"
#include "mixer/panel_slots.h"
#include "mixer/strip_builders.h"
#include "mixer/strip_frame.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_slider.h"
#include "ui/ui_user_data.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr size_t NAME_SIZE = MODEL_NAME_LEN_MAX + 1;
// The gate-on word's fixed offset in a channel block, and the compressor-on word's from the PEQ.
constexpr int GATE_ON_OFFSET = 2, COMP_ON_FROM_PEQ = 13;

int channel_of(lv_event_t *e) {
    return ui_event_user_int(e);
}

// Selected while no FX return is, when it is the selected strip or the linked partner of it.
bool input_selected(int c, uint16_t block) {
    // A selected FX return takes precedence, so no input strip is lit beside it even though a
    // strip number may still be stored.
    if (mixer_fx_selected_get() >= 0) return false;
    const int s = nav_strip_selected_get();
    // c ^ 1 flips the lowest bit and so pairs 4 with 5. With 4 selected, strip 5 is lit only if
    // its own block decodes as linked.
    return s == c || (s == (c ^ 1) && param_channel_link_decode(block, nullptr, nullptr));
}

// Every write to the strip's controls repeats on its fixed partner. The main sends are left out:
// the side panel feeds main L from the lower channel and main R from the upper one only.
void partner_mirrors_add(uint16_t b, uint16_t p) {
    const model_desc_t &m = *model_desc;
    for (int offset : {m.ch_mute, m.ch_pan, m.ch_level})
        param_mirror_add(uint16_t(b + offset), uint16_t(p + offset));
    // Aux sends occupy consecutive words from ch_aux_send, one per bus, and the FX sends below
    // follow the same pattern.
    for (int k = 0; k < m.aux_count; k++)
        param_mirror_add(uint16_t(b + m.ch_aux_send + k), uint16_t(p + m.ch_aux_send + k));
    for (int k = 0; k < m.fx_count; k++)
        param_mirror_add(uint16_t(b + m.ch_fx_send + k), uint16_t(p + m.ch_fx_send + k));
}

// GAIN, the gate and compressor lamps and 48v / M / S of a mono strip, from the row top t.
void mono_controls_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t t, lv_coord_t cw,
                          lv_coord_t bh, uint16_t b) {
    const model_desc_t &m = *model_desc;
    const bool narrow = cw < 80;
    // g is the gain label's left inset and e the width kept for the lamps at the right. For cw =
    // 100 the label is 100 - 41 - 11 - 2 = 46 px wide and the lamps start at 59; for cw = 70 it is
    // 40 px wide and they start at 44.
    const lv_coord_t g = narrow ? 2 : 11, e = narrow ? 26 : 41;
    lv_obj_t *gain =
        ui_label_create(parent, lv_coord_t(x + g), lv_coord_t(t + 10), lv_coord_t(cw - e - g - 2),
                        "", narrow ? 0 : 1, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    ui_obj_param_bind(gain, uint16_t(b + m.ch_gain), strip_gain_param_cb, gain);

    const lv_coord_t lx = lv_coord_t(x + cw - e);
    ui_label_create(parent, lx, lv_coord_t(t + 8), 0, "G", 1, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    strip_lamp_create(parent, lv_coord_t(lx + 12), lv_coord_t(t + 11), STRIP_LAMP_GREEN,
                      uint16_t(b + GATE_ON_OFFSET));
    ui_label_create(parent, lx, lv_coord_t(t + 26), 0, "C", 1, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    strip_lamp_create(parent, lv_coord_t(lx + 12), lv_coord_t(t + 29), STRIP_LAMP_RED,
                      uint16_t(b + m.ch_peq - COMP_ON_FROM_PEQ));

    const lv_coord_t y = lv_coord_t(t + 49), i = lv_coord_t((cw - 4) / 3);
    // S takes what rounding leaves, so the row ends exactly at cw: for 101 px, 48v and M get 32
    // each and S gets 33, with two gaps of 2.
    const lv_coord_t h2 = lv_coord_t((cw - i - 4) / 2);
    // Fitted to the longest of the three texts and shared, so the buttons match in size.
    const int font = font_fit_select("48v", lv_coord_t(i - 2), 2);
    ui_button_t phantom, mute, solo;
    ui_button_create(&phantom, parent, x, y, i, bh, "48v", font);
    chan_phantom_btn_bind(&phantom, uint16_t(b + m.ch_phantom));
    ui_button_create(&mute, parent, lv_coord_t(x + i + 2), y, h2, bh, "M", font);
    ui_button_bind_param(&mute, uint16_t(b + m.ch_mute), UI_BTN_RED, 1);
    ui_button_create(&solo, parent, lv_coord_t(x + i + h2 + 4), y, lv_coord_t(cw - i - h2 - 4), bh,
                     "S", font);
    solo_btn_bind(&solo, uint16_t(b + m.ch_solo_l), uint16_t(b + m.ch_solo_r), 1);
}

// The compressor lamp, M and S of a fixed stereo pair; S solos both channels of the pair.
void pair_controls_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t t, lv_coord_t cw,
                          lv_coord_t bh, uint16_t b, uint16_t p) {
    const model_desc_t &m = *model_desc;
    const lv_coord_t y = lv_coord_t(t + 8), mid = lv_coord_t(y + bh / 2);
    ui_label_create(parent, x, lv_coord_t(mid - 8), 0, "C", 1, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    strip_lamp_create(parent, lv_coord_t(x + 12), lv_coord_t(mid - 5), STRIP_LAMP_RED,
                      uint16_t(b + m.ch_peq - COMP_ON_FROM_PEQ));
    // 27 px go to the lamp and 2 to the gap between the buttons. For cw = 100, M is 35 px wide and
    // S takes the remaining 36.
    const lv_coord_t mw = lv_coord_t((cw - 29) / 2);
    ui_button_t mute, solo;
    ui_button_create(&mute, parent, lv_coord_t(x + 27), y, mw, bh, "M", 2);
    ui_button_bind_param(&mute, uint16_t(b + m.ch_mute), UI_BTN_RED, 1);
    ui_button_create(&solo, parent, lv_coord_t(x + 29 + mw), y, lv_coord_t(cw - 29 - mw), bh, "S",
                     2);
    solo_btn_bind4(&solo, uint16_t(b + m.ch_solo_l), uint16_t(b + m.ch_solo_r),
                   uint16_t(p + m.ch_solo_l), uint16_t(p + m.ch_solo_r));
}

// The pan row under the thumbnail (top g) and the level readout below it.
void pan_and_level_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t g, lv_coord_t cw, uint16_t b) {
    const model_desc_t &m = *model_desc;
    ui_label_create(parent, x, lv_coord_t(g + 11), 0, "L", 2, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    ui_pan_slider_create(parent, lv_coord_t(x + 10), lv_coord_t(g + 8), lv_coord_t(cw - 23),
                         uint16_t(b + m.ch_pan), lv_coord_t(x - 1), lv_coord_t(cw - 10), 7, 22, 2,
                         7);
    ui_label_create(parent, lv_coord_t(x + cw - 9), lv_coord_t(g + 11), 0, "R", 2, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    ui_db_readout_create(parent, x, lv_coord_t(g + 41), cw, uint16_t(b + m.ch_level));
}

} // namespace

// Draws one strip from the top down: name, controls, EQ thumbnail, pan and level, with the level
// column at the left. A fixed stereo partner switches to the pair controls and adds the mirrors.
// The selected look is read once, when the frame is made, so showing a new selection takes a new
// build.
void strip_input_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                        int channel) {
    const model_desc_t &m = *model_desc;
    const int c = channel, partner = strip_fixed_partner(c);
    // p stays 0 without a partner and is used only after a partner >= 0 test, so a negative
    // channel never reaches model_channel_base.
    const uint16_t b = model_channel_base(c), p = partner >= 0 ? model_channel_base(partner) : 0;
    strip_frame_create(parent, x, y, w, h, input_selected(c, b), strip_select_clicked_cb, c);
    if (partner >= 0) partner_mirrors_add(b, p);

    const strip_meter_t meter = strip_meter_width(w);
    strip_level_column_create(parent, x, y, h, meter, c, partner, uint16_t(b + m.ch_level),
                              panel_slot_of_strip(c));

    const lv_coord_t cx = lv_coord_t(x + 7 + meter.width + 4);
    // The 18 px are 7 at the left edge, 4 after the meter and 7 at the right. With w = 130 and a
    // 20 px meter, the column starts at 31 and is 92 wide, ending at 123.
    const lv_coord_t cw = lv_coord_t(w - meter.width - 18);
    // The name gets 15 % and the button row 12 % of the height inside the 7 px margins, rounded
    // down: h = 600 gives 586, 87 and 70.
    const lv_coord_t inner = lv_coord_t(h - 14), nh = lv_coord_t(inner * 15 / 100);
    const lv_coord_t bh = lv_coord_t(inner * 12 / 100);
    char name[NAME_SIZE], default_name[MODEL_DEFAULT_NAME_SIZE];
    model_channel_name(c, name, sizeof name);
    model_channel_default_name(default_name, c);
    strip_name_button_create(parent, cx, lv_coord_t(y + 7), cw, nh, model_channel_name_slot(c),
                             name, default_name, strip_name_clicked_cb, c);

    const lv_coord_t t = lv_coord_t(y + 7 + nh);
    lv_coord_t thumb_y, thumb_h;
    // Each branch leaves 8 px under its buttons, and its two constants must change together: 57 -
    // 136 and 16 - 95 both come to -79. The thumbnail therefore ends 86 px above the strip's
    // bottom in both, which keeps the pan rows of mono and pair strips level. With h = 600 and y =
    // 0, the mono thumbnail starts at 221, is 293 high and ends at 514.
    if (partner < 0) {
        mono_controls_create(parent, cx, t, cw, bh, b);
        thumb_y = lv_coord_t(t + bh + 57);
        thumb_h = lv_coord_t(inner - bh - nh - 136);
    } else {
        pair_controls_create(parent, cx, t, cw, bh, b, p);
        thumb_y = lv_coord_t(t + bh + 16);
        thumb_h = lv_coord_t(inner - bh - nh - 95);
    }
    strip_eq_thumb_create(parent, cx, thumb_y, cw, thumb_h, c);
    pan_and_level_create(parent, cx, lv_coord_t(thumb_y + thumb_h), cw, b);
}

// Frames get their selected look only at creation, so after storing the selection this switches to
// the current screen kind again instead of restyling them.
void strip_select_clicked_cb(lv_event_t *e) {
    nav_strip_select(channel_of(e));
    nav_screen_switch(nav_screen_kind_get(), -1);
}

void strip_name_clicked_cb(lv_event_t *e) {
    const int c = channel_of(e);
    // Selected before the switch, so the channel screen already finds this strip as the selection.
    nav_strip_select(c);
    nav_screen_switch(NAV_SCREEN_CHANNEL, c);
}
