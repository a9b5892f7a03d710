// The head of the detail pages' strip column, and the input-channel pages' name card.
#include "mixer/mixer_chan_box.h"

#include "channel/chan_page.h"
#include "channel/chan_state.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_names.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

namespace {

// Builds the head of a strip column from top to bottom and handles the tap that gives the channel
// fader its editor place back. Creation order matters in the head, since later siblings lie over
// earlier ones. INNER_W is W less an INSET on both sides, 80 - 2 * 3 = 74, and has to follow when
// either changes.
constexpr int32_t W = 80, INSET = 3, INNER_W = 74;
constexpr uint32_t LANE_RGB = 0x183041;

} // namespace

mixer_strip_head_t mixer_strip_head_create(lv_obj_t *parent, int32_t x, int slot,
                                           const char *fallback, uint16_t level_id,
                                           uint16_t mute_id, lv_event_cb_t click_cb) {
    mixer_strip_head_t head = {};
    char name[MODEL_NAME_LEN_MAX + 1];
    model_slot_name(slot, fallback, name, sizeof name);
    // The card is given design units as they are, while the calls below get pixels from ui_du_x
    // and ui_du_y.
    head.card = ui_card_create(parent, x, 68, W, 56, "");
    lv_obj_add_flag(head.card, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(head.card, click_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *caption = ui_label_fit_create(parent, ui_du_x(x), ui_du_y(70), ui_du_x(W), name, 3,
                                            0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_obj_set_style_text_color(caption, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_obj_t *rename = namedit_box_create(parent, ui_du_x(x), ui_du_y(68), ui_du_x(W), ui_du_y(24),
                                          slot, fallback);
    // The rename box lies over the card's top 24 units and takes the presses there, so it needs
    // its own handler. LV_EVENT_SHORT_CLICKED is not sent after a long press, so holding the box
    // does not run click_cb.
    lv_obj_add_event_cb(rename, click_cb, LV_EVENT_SHORT_CLICKED, nullptr);
    lv_obj_t *readout =
        ui_value_box_create(parent, ui_du_x(x + 6), ui_du_y(96), ui_du_x(68), ui_du_y(24), 3);
    ui_obj_param_bind(readout, level_id, ui_db_label_param_cb, readout);
    // Created before MUTE and SOLO, which stand inside its area; its opaque background would
    // otherwise cover them.
    lv_obj_t *lane = ui_panel_create(parent, ui_du_x(x), ui_du_y(128), ui_du_x(W), ui_du_y(558));
    ui_bg_color_set(lane, LANE_RGB, LV_OPA_COVER);
    lv_obj_set_style_radius(lane, 4, UI_SEL_MAIN);
    ui_button_t mute;
    ui_button_create_fit(&mute, parent, ui_du_x(x + INSET), ui_du_y(131), ui_du_x(INNER_W),
                         ui_du_y(32), "MUTE", 3);
    ui_button_bind_param(&mute, mute_id, UI_BTN_RED, 1);
    ui_button_create_fit(&head.solo, parent, ui_du_x(x + INSET), ui_du_y(171), ui_du_x(INNER_W),
                         ui_du_y(32), "SOLO", 3);
    return head;
}

void mixer_name_box_look(lv_obj_t *box, int selected) {
    ui_bg_color_set_565(box, selected ? UI_COLOR_SELECTED_BG : UI_COLOR_CARD_BG);
    lv_obj_set_style_bg_opa(box, LV_OPA_COVER, UI_SEL_MAIN);
    // The border's colour and opacity are set in both states; a width of 0 is what hides it.
    lv_obj_set_style_border_width(box, selected ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(box, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(box, LV_OPA_COVER, UI_SEL_MAIN);
}

void mixer_chan_box_style(int selected) {
    if (chan_name_card) mixer_name_box_look(chan_name_card, selected);
}

void mixer_chan_box_clicked_cb(lv_event_t *) {
    if (chan_knob_target >= 0) {
        // The target is stored first because chan_knob_target_select takes no argument. A target
        // already below 0 skips the call.
        chan_knob_target = CHAN_KNOB_NONE;
        chan_knob_target_select();
    }
    chan_send_cell_deselect();
    // The hook is optional, and it runs while the panel it leaves is still shown.
    if (chan_proc_leave_cb) chan_proc_leave_cb();
    chan_obj_show(chan_proc_panel, false);
    chan_obj_show(chan_send_editor, false);
    chan_obj_show(chan_fader_editor, true);
    mixer_chan_box_style(1);
}
