// The 48 V button and its confirmation dialog.
#include "channel/chan_phantom.h"

#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_focus.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

// A click on a bound button either writes 0 to its word at once or opens a modal layer whose
// confirm button writes 1. The button's look follows only the parameter subscription, so no click
// handler restyles it. One global pointer tracks the open layer: opening closes any earlier one
// first, and deleting the layer by any route clears the pointer. The layer owns a small record
// with the id, which the confirm handler must read before it closes the dialog.
lv_obj_t *chan_phantom_dialog = nullptr;

namespace {

// The dialog in pixels: its box, the badge and the texts' column.
constexpr lv_coord_t BOX_W = 660, BOX_H = 300, BADGE = 52, BADGE_X = 32, BADGE_Y = 30;
constexpr lv_coord_t TEXT_X = 104, TEXT_W = 524, TITLE_Y = 30, QUESTION_Y = 70, NOTE_Y = 130;
constexpr uint16_t BADGE_565 = 0xF5A7, BADGE_TEXT_565 = 0x1880, CONFIRM_PRESSED_565 = 0xC1C7;
constexpr uint32_t CONFIRM_RGB = 0xE5484D, TEXT_RGB = 0xF5F7F9, NOTE_RGB = 0xB3B9C0;

// What the dialog switches, freed with its layer.
struct dialog_t {
    uint16_t id;
};

chan_phantom_btn_t *record_of(lv_event_t *e) {
    return static_cast<chan_phantom_btn_t *>(lv_event_get_user_data(e));
}

void dialog_deleted_cb(lv_event_t *e) {
    // The comparison lets the deletion of some other object leave the pointer alone. It covers
    // deletions that bypass chan_phantom_dialog_close, after which a stale pointer would be
    // deleted a second time.
    if (lv_event_get_target(e) == chan_phantom_dialog) chan_phantom_dialog = nullptr;
}

void badge_create(lv_obj_t *box) {
    lv_obj_t *badge = ui_panel_create(box, BADGE_X, BADGE_Y, BADGE, BADGE);
    ui_bg_color_set_565(badge, BADGE_565);
    lv_obj_set_style_radius(badge, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_t *mark = ui_label_create(badge, 0, 0, 0, "!", 7, 0, LV_TEXT_ALIGN_CENTER);
    lv_obj_set_style_text_color(mark, ui_color_565(BADGE_TEXT_565), UI_SEL_MAIN);
    lv_obj_center(mark);
}

void texts_create(lv_obj_t *box) {
    ui_label_create(box, TEXT_X, TITLE_Y, TEXT_W, "PHANTOM POWER", 6, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
    lv_obj_t *question = ui_label_create(box, TEXT_X, QUESTION_Y, TEXT_W,
                                         "Are you sure to turn on the phantom power?", 4, TEXT_RGB,
                                         LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(question, LV_LABEL_LONG_WRAP);
    lv_obj_t *note = ui_label_create(box, TEXT_X, NOTE_Y, TEXT_W,
                                     "Make sure the device on this input accepts 48V.", 3, NOTE_RGB,
                                     LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(note, LV_LABEL_LONG_WRAP);
}

void dialog_open(uint16_t id) {
    // At most one dialog exists, so the id written by confirm is that of the last button clicked.
    chan_phantom_dialog_close();
    lv_obj_t *layer = ui_top_cover_create();
    auto *d = static_cast<dialog_t *>(ui_record_new(layer, sizeof(dialog_t)));
    if (!d) {
        // Without a record there is no id to confirm, so the bare layer is removed again and the
        // click has no effect. The global is still null here, since the close above reset it.
        lv_obj_del(layer);
        return;
    }
    d->id = id;
    chan_phantom_dialog = layer;
    lv_obj_add_event_cb(layer, dialog_deleted_cb, LV_EVENT_DELETE, nullptr);
    lv_obj_add_event_cb(layer, chan_phantom_cancel_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *box = ui_dialog_create(layer, BOX_W, BOX_H, nullptr);
    badge_create(box);
    texts_create(box);
    ui_button_t cancel, confirm;
    ui_dialog_button_create(&cancel, box, 1, "CANCEL", 0);
    lv_obj_add_event_cb(cancel.btn, chan_phantom_cancel_cb, LV_EVENT_CLICKED, nullptr);
    ui_dialog_button_create(&confirm, box, 0, "TURN ON 48V", CONFIRM_RGB);
    lv_obj_set_style_bg_color(confirm.btn, ui_color_565(CONFIRM_PRESSED_565), UI_SEL_PRESSED);
    // Confirm alone gets the record as user data. The two cancel paths pass nullptr because
    // closing needs no id.
    lv_obj_add_event_cb(confirm.btn, chan_phantom_confirm_cb, LV_EVENT_CLICKED, d);
}

} // namespace

chan_phantom_btn_t *chan_phantom_btn_bind(const ui_button_t *button, uint16_t id) {
    // The record copies the two object pointers, so the caller's ui_button_t may be a local, as it
    // is in phantom_rows_create. It is filled before any callback receives it.
    auto *r =
        static_cast<chan_phantom_btn_t *>(ui_record_new(button->btn, sizeof(chan_phantom_btn_t)));
    if (!r) return nullptr;
    *r = {button->btn, button->label, id};
    lv_obj_add_event_cb(button->btn, chan_phantom_clicked_cb, LV_EVENT_CLICKED, r);
    ui_panel_key_bind(button->btn, id);
    ui_obj_param_bind(button->btn, id, chan_phantom_param_cb, r);
    return r;
}

void chan_phantom_clicked_cb(lv_event_t *e) {
    const uint16_t id = record_of(e)->id;
    // The word is read at click time rather than taken from the button's look. Any non-zero value
    // counts as on.
    if (param_get(id))
        param_set(id, 0);
    else
        dialog_open(id);
}

void chan_phantom_param_cb(uint16_t, uint16_t value, void *record) {
    const auto *r = static_cast<const chan_phantom_btn_t *>(record);
    const ui_button_t button = {r->btn, r->label};
    // A button that carries a switch is done after this call; the red or off state is only for
    // plain buttons.
    if (ui_switch_button_refresh(&button, value != 0)) return;
    ui_button_set_state(&button, value ? UI_BTN_RED : UI_BTN_OFF);
}

void chan_phantom_cancel_cb(lv_event_t *) {
    chan_phantom_dialog_close();
}

void chan_phantom_confirm_cb(lv_event_t *e) {
    // Read before the dialog, which owns the record, is deleted.
    const uint16_t id = static_cast<const dialog_t *>(lv_event_get_user_data(e))->id;
    chan_phantom_dialog_close();
    param_set(id, 1);
}

void chan_phantom_dialog_close(void) {
    // With no dialog open this does nothing, which is why dialog_open can call it unconditionally.
    if (chan_phantom_dialog) lv_obj_del(chan_phantom_dialog);
    chan_phantom_dialog = nullptr;
}
