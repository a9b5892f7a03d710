// The channel strip panel: the right-hand column of the input-channel and processing pages with
// the name card, the level, MUTE, SOLO, the editors at the value editor's place and the meters.
#include "channel/chan_page.h"
#include "channel/chan_panel.h"
#include "channel/chan_state.h"
#include "mixer/mixer_chan_box.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_solo.h"
#include "mixer/sends_grid.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int32_t X = 1356;
constexpr uint32_t SCALE_RGB = 0xC6C3C6;
constexpr int32_t METER_Y = 377, METER_H = 298, METER_W = 12, SCALE_PITCH = 24;

// What a fixed stereo pair keeps equal while the panel is shown, from ch to its partner.
void partner_mirrors_add(int ch, int partner) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = model_channel_base(ch), p = model_channel_base(partner);
    auto same = [&](int offset) { param_mirror_add(uint16_t(b + offset), uint16_t(p + offset)); };
    for (int offset : {m.ch_mute, m.ch_level, m.ch_phase, m.ch_pan}) same(offset);
    for (int k = 0; k < m.aux_count; k++) same(m.ch_aux_send + k);
    for (int k = 0; k < m.fx_count; k++) same(m.ch_fx_send + k);
    if (m.send_pan_base && m.send_pan_count)
        for (int i = 0; i < m.aux_count / 2; i++)
            param_mirror_add(uint16_t(m.send_pan_base + ch * m.send_pan_count + i),
                             uint16_t(m.send_pan_base + partner * m.send_pan_count + i));
    // Each channel of the pair feeds one main side: a send written on one clears the other.
    const uint16_t lower = model_pair_lower_base(ch), upper = model_pair_upper_base(ch);
    param_mirror_add_clear(uint16_t(lower + m.ch_main_send_l), uint16_t(upper + m.ch_main_send_l),
                           0);
    param_mirror_add_clear(uint16_t(upper + m.ch_main_send_r), uint16_t(lower + m.ch_main_send_r),
                           1);
    if (m.ch_peq <= 12) return;
    for (int offset = 2; offset <= 7; offset++) same(offset);
    const int eq_end = m.ch_peq + 4 * std::max<int>(m.peq_band_count, 5);
    for (int offset = m.ch_peq - 13; offset < eq_end; offset++) same(offset);
}

// The strip head of the channel: its name card, level, MUTE and SOLO.
void head_create(lv_obj_t *parent, int channel, int partner) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = model_channel_base(channel);
    char fallback[MODEL_DEFAULT_NAME_SIZE];
    model_channel_default_name(fallback, channel);
    mixer_strip_head_t head = mixer_strip_head_create(
        parent, X, model_channel_name_slot(channel), fallback, uint16_t(b + m.ch_level),
        uint16_t(b + m.ch_mute), mixer_chan_box_clicked_cb);
    chan_name_card = head.card;
    lv_obj_add_event_cb(head.card, chan_page_refs_clear_cb, LV_EVENT_DELETE, nullptr);
    if (partner >= 0) {
        partner_mirrors_add(channel, partner);
        solo_btn_bind_pair(&head.solo, model_pair_lower_base(channel),
                           model_pair_upper_base(channel));
    } else {
        solo_btn_bind(&head.solo, uint16_t(b + m.ch_solo_l), uint16_t(b + m.ch_solo_r), 1);
    }
}

// The knob that the GAIN and DELAY boxes target, over the channel fader editor.
void knob_create(lv_obj_t *parent) {
    ui_editor_fader_place_2(parent, UI_FADER_EDITOR, chan_value_ids[CHAN_KNOB_GAIN],
                            &chan_knob_fader);
    if (!chan_knob_fader) return;
    ui_fader_set_overrange(chan_knob_fader, 1);
    for (int t = CHAN_KNOB_DELAY; t < CHAN_KNOB_TARGETS; t++)
        if (chan_value_ids[t]) ui_fader_subscribe(chan_knob_fader, chan_value_ids[t]);
    chan_knob_target_select();
}

// One bar per channel of the pair, with the scale's texts left of them.
void meters_create(lv_obj_t *parent, int channel, int partner) {
    const bool two = partner >= 0;
    if (two)
        meter_bar_create(parent, ui_du_x(1303), ui_du_y(METER_Y), ui_du_x(METER_W),
                         ui_du_y(METER_H), channel);
    meter_bar_create(parent, ui_du_x(1336), ui_du_y(METER_Y), ui_du_x(METER_W), ui_du_y(METER_H),
                     two ? partner : channel);
    // Right-aligned on the column's right edge; wider texts grow to the left.
    const lv_coord_t right = ui_du_x(two ? 1316 + 19 : 1313 + 21);
    for (int i = 0; i < METER_SCALE_SEGMENTS; i++) {
        const char *text = meter_scale_labels[i];
        const lv_coord_t w = font_text_width(text, font_get(5));
        ui_label_create(parent, lv_coord_t(right - w), ui_du_y(METER_Y + SCALE_PITCH * i), w, text,
                        5, SCALE_RGB, LV_TEXT_ALIGN_RIGHT);
    }
}

int fixed_partner(int channel) {
    if (!model_channel_is_fixed_stereo(channel)) return -1;
    const int p = model_desc->stereo_partner[channel];
    return p >= 0 && p < model_desc->input_slots ? p : -1;
}

} // namespace

void chan_strip_panel_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    const uint16_t level = uint16_t(model_channel_base(channel) + m.ch_level);
    const int partner = fixed_partner(channel);
    head_create(parent, channel, partner);
    chan_fader_editor = ui_editor_fader_place_2(parent, UI_FADER_EDITOR_LEVEL, level, nullptr);
    const bool parameters = chan_proc_mode < 0 && chan_view == CHAN_VIEW_PARAMETERS;
    if (parameters && chan_value_markers[CHAN_KNOB_GAIN]) knob_create(parent);
    if (parameters) meters_create(parent, channel, partner);
    chan_panel_groups_create(parent, channel);
    if (partner < 0) chan_panel_link_copy_create(parent, channel);
    chan_panel_view_select_create(parent);
}

void chan_proc_sends_create(lv_obj_t *parent, int channel) {
    sends_grid_create(parent, channel);
    meter_bars_start();
}
