// Toasts, the full-screen message and dialogs on LVGL's top layer, above every page, so that they
// outlive a page switch; and the closing of the text entry's overlays. Texts are English, shown
// translated; rgb is the text colour of ui_popup_style (0x00FF00 and 0xFF0000 the popup green and
// red).
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

// The toast on show: its box, its veil while modal, and the timer that closes it; null otherwise.
extern lv_obj_t *ui_toast_box;
extern lv_obj_t *ui_toast_veil;
extern lv_timer_t *ui_toast_timer;
// The message on show and the timer that closes it.
extern lv_obj_t *ui_message_layer;
extern lv_timer_t *ui_message_timer;

// How long a message stays.
enum { UI_MESSAGE_MS = 2000 };

// A clear object over the whole display on the top layer that takes every press.
lv_obj_t *ui_top_cover_create(void);

// A centred note that closes after ms; modal, it lies on a dimming veil that takes every press.
// It replaces the toast on show.
void ui_toast_show_ex(const char *text, uint32_t rgb, uint32_t ms, int font, bool modal);
// Font index 4, not modal.
void ui_toast_show(const char *text, uint32_t rgb, uint32_t ms);
void ui_toast_show_font(const char *text, uint32_t rgb, uint32_t ms, int font);
void ui_toast_timer_cb(lv_timer_t *timer);

// A centred message in 24 px over a clear layer that takes every press, for UI_MESSAGE_MS from
// its own start; it replaces the message on show.
void ui_message_show(const char *text, uint32_t rgb);
void ui_message_close_cb(lv_timer_t *timer);

// Makes the full-screen layer a dimming, press-taking backdrop and centres on it a w x h box
// with the title (null: none) at its top left. Returns the box. A press on the layer outside the
// box is the caller's to handle.
lv_obj_t *ui_dialog_create(lv_obj_t *layer, lv_coord_t w, lv_coord_t h, const char *title);
// A 200 x 64 button along the box's bottom, index 0 the rightmost. rgb 0x03B1E7 is the accent
// state, another non-zero rgb that background (as it is) with white text, 0 the plain look.
ui_button_t *ui_dialog_button_create(ui_button_t *out, lv_obj_t *box, int index, const char *text,
                                     uint32_t rgb);
// A wrapping text across the box at y: normal, or smaller and grey when dim.
lv_obj_t *ui_dialog_text_add(lv_obj_t *box, lv_coord_t y, const char *text, bool dim);

// A guarded RESET button: a first click arms it (red, "CONFIRM") for UI_CONFIRM_RESET_MS, and
// only a click while armed acts. The page keeps the record in its own storage and gives it to
// the callbacks as user data.
struct ui_confirm_reset_t {
    lv_obj_t *btn; // its label is its first child; null once deleted
    int32_t armed;
    lv_timer_t *timer; // the pending disarm, null when none
};
enum { UI_CONFIRM_RESET_MS = 3000 };
// Red with "CONFIRM", armed, and the one-shot disarm timer started afresh.
void ui_confirm_reset_arm(ui_confirm_reset_t *reset);
// Disarmed at once: the timer deleted, the button grey with "RESET".
void ui_confirm_reset_disarm(ui_confirm_reset_t *reset);
// The disarm timer (user data: the record): forgets itself, disarms, and gives the button, when
// it exists, its grey "RESET" look.
void ui_confirm_reset_timer_cb(lv_timer_t *timer);
// LV_EVENT_DELETE of the button (user data: the record): forgets the button, disarms and
// deletes a pending timer.
void ui_confirm_reset_delete_cb(lv_event_t *e);

// Closes the text entry's overlays: the one being pressed turns inert and goes when the press
// ends (deleting it inside its own press would leave the input device a dangling object), the
// others at the next timer run.
void ui_text_entry_close_all(void);
// Clear, not clickable, children hidden; deleted once the press on it ends.
void ui_overlay_dismiss_on_release(lv_obj_t *obj);
// RELEASED and PRESS_LOST of such an overlay.
void ui_overlay_release_cb(lv_event_t *e);
// READY, CANCEL and VALUE_CHANGED of the fallback text area and keyboard (user data: the text
// area): READY finishes the entry with the text, CANCEL ends it without text, and the first
// change after an entry opened with its initial text selected replaces that text with what was
// typed.
void ui_text_entry_event_cb(lv_event_t *e);

// What the detail pages' selection calls in the EQ editor, which fills it when it initialises;
// an empty entry is not called.
struct ui_detail_hooks_t {
    // Clears the EQ value-box selection and its highlight (peq_value_box_deselect).
    void (*eq_box_deselect)(void);
};
extern ui_detail_hooks_t ui_detail_hooks;
// The bus and FX pages call it when another control takes the shared value editor: a selected
// EQ value box loses its highlight and the selection becomes none.
void ui_detail_select_clear(void);
