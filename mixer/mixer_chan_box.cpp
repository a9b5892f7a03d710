// The name card of the input-channel pages' strip panel.
#include "mixer/mixer_chan_box.h"

#include "channel/chan_page.h"
#include "channel/chan_state.h"
#include "ui/nav_state.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

void mixer_chan_box_style(int selected) {
    lv_obj_t *card = chan_name_card;
    if (!card) return;
    ui_bg_color_set_565(card, selected ? UI_COLOR_SELECTED_BG : UI_COLOR_CARD_BG);
    lv_obj_set_style_bg_opa(card, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_border_width(card, selected ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(card, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(card, LV_OPA_COVER, UI_SEL_MAIN);
}

void mixer_chan_box_clicked_cb(lv_event_t *) {
    if (chan_knob_target >= 0) {
        chan_knob_target = CHAN_KNOB_NONE;
        chan_knob_target_select();
    }
    chan_send_cell_deselect();
    if (chan_proc_leave_cb) chan_proc_leave_cb();
    chan_obj_show(chan_proc_panel, false);
    chan_obj_show(chan_send_editor, false);
    chan_obj_show(chan_fader_editor, true);
    mixer_chan_box_style(1);
}
