// The source selector of a mono channel: the live input (MIC/LINE) or the recorder track that
// plays into the channel (REC PLAY), which enables the PLAY LEVEL row.
#include "channel/chan_page.h"
#include "channel/chan_views.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Finds the recorder track routed to a channel, offers two buttons that write that track's switch
// word, and lets the word's subscriber light them and enable the level row. Creation and binding
// are separate steps, so the slider can be attached to the record before the first state is shown.
// The track is looked up once at creation and again on each click, and a click counts only if both
// agree.
constexpr lv_opa_t ROW_DIM_OPA = 90, ROW_OPA = LV_OPA_COVER;

// Routing words hold channel numbers from 1, so channel 4 is found by the value 5 and a word of 0
// matches no channel. The lowest matching track wins. The result counts from 0, and -1 stands for
// no track or a model without these words.
int track_of(uint16_t base, int channel) {
    const model_desc_t &m = *model_desc;
    if (!base) return -1;
    for (int j = 0; j < m.rec_count; j++)
        if (param_get(uint16_t(base + j)) == channel + 1) return j;
    return -1;
}

void row_parts_opa(const ui_percent_slider_t *row, lv_opa_t opa) {
    for (lv_obj_t *part : {row->fill, row->knob, row->value_label})
        lv_obj_set_style_opa(part, opa, UI_SEL_MAIN);
}

} // namespace

int chan_rec_in_track(int channel) {
    return track_of(model_desc->rec_source_base, channel);
}

int chan_rec_out_track(int channel) {
    return track_of(model_desc->rec_output_base, channel);
}

chan_source_sel_t *chan_source_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    const int k = chan_rec_out_track(channel);
    char text[24];
    ui_button_t mic, play;
    std::snprintf(text, sizeof text, "MIC/LINE %d", channel + 1);
    ui_button_create_fit(&mic, parent, ui_du_x(495), ui_du_y(136), ui_du_x(200), ui_du_y(41), text,
                         3);
    if (k >= 0)
        std::snprintf(text, sizeof text, "REC%d PLAY", k + 1);
    else
        std::snprintf(text, sizeof text, "REC PLAY");
    ui_button_create_fit(&play, parent, ui_du_x(495), ui_du_y(181), ui_du_x(200), ui_du_y(41), text,
                         3);
    // The record belongs to the MIC/LINE button, yet both buttons' handlers use it, so the two
    // have to be deleted together. If it can't be allocated, the buttons stay visible without
    // handlers.
    auto *sel = static_cast<chan_source_sel_t *>(ui_record_new(mic.btn, sizeof(chan_source_sel_t)));
    if (!sel) return nullptr;
    // The switch words lie three group strides after the routing words, one per track. With a
    // stride of 16, track index 2 would be at base + 50. Without a track the id is 0.
    const uint16_t switch_id =
        k >= 0 ? uint16_t(m.rec_output_base + 3 * m.rec_group_stride + k) : 0;
    *sel = {mic, play, nullptr, switch_id, channel, k};
    lv_obj_add_event_cb(mic.btn, chan_source_clicked_cb, LV_EVENT_CLICKED, sel);
    lv_obj_add_event_cb(play.btn, chan_source_clicked_cb, LV_EVENT_CLICKED, sel);
    return sel;
}

void chan_source_bind(chan_source_sel_t *sel, ui_percent_slider_t *play_level) {
    // Accepts the null that chan_source_create returns on failure, so a caller can pass its result
    // straight on.
    if (!sel) return;
    sel->play_level = play_level;
    // With no switch word there is nothing to subscribe to, so the callback is run once by hand
    // with 1, which shows the live input and dims the row.
    if (sel->switch_id)
        ui_obj_param_bind(sel->mic_line.btn, sel->switch_id, chan_source_param_cb, sel);
    else
        chan_source_param_cb(0, 1, sel);
}

void chan_source_param_cb(uint16_t, uint16_t value, void *selector) {
    const auto *sel = static_cast<const chan_source_sel_t *>(selector);
    const bool live = value != 0;
    ui_button_set_state(&sel->mic_line, live ? UI_BTN_ACCENT : UI_BTN_OFF);
    ui_button_set_state(&sel->rec_play, live ? UI_BTN_OFF : UI_BTN_GREEN);
    ui_percent_slider_t *row = sel->play_level;
    // The buttons are already updated here, so a selector without a level row still shows its
    // source.
    if (!row) return;
    row_parts_opa(row, live ? ROW_DIM_OPA : ROW_OPA);
    // The row takes touches only while the recorder plays and it has a parameter of its own. With
    // id 0 it stays locked even at full opacity.
    if (!live && row->id)
        lv_obj_add_flag(row->touch, LV_OBJ_FLAG_CLICKABLE);
    else
        lv_obj_clear_flag(row->touch, LV_OBJ_FLAG_CLICKABLE);
}

void chan_source_clicked_cb(lv_event_t *e) {
    const auto *sel = static_cast<const chan_source_sel_t *>(lv_event_get_user_data(e));
    const int k = chan_rec_out_track(sel->channel);
    // The routing may have changed since the buttons were built. The caption and the switch id
    // would then belong to another track, so the click is dropped.
    if (k < 0 || !sel->switch_id || k != sel->rec_out_track) return;
    const uint16_t wanted = lv_event_get_target(e) == sel->mic_line.btn ? 1 : 0;
    // Writes only a real change. The buttons are not restyled here; that is left to
    // chan_source_param_cb.
    if (param_get(sel->switch_id) != wanted) param_set(sel->switch_id, wanted);
}
