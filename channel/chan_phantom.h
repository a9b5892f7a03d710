// The 48 V phantom power button: a lit button switches off at once, an unlit one asks first in a
// dialog on the top layer. The dialog keeps the id it switches by value, so it outlives a
// rebuild of the page that opened it.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

// Freed with the button.
struct chan_phantom_btn_t {
    lv_obj_t *btn;
    lv_obj_t *label;
    uint16_t id;
};

// The open dialog's full-screen layer, null when none is open.
extern lv_obj_t *chan_phantom_dialog;

// Binds button to the 48 V word id: it shows the word (on its switch when it carries one, else
// red while on), a click switches it, and the hardware panel's key reaches it. Null when the
// heap is exhausted.
chan_phantom_btn_t *chan_phantom_btn_bind(const ui_button_t *button, uint16_t id);
// CLICKED of the button (user data: its record).
void chan_phantom_clicked_cb(lv_event_t *e);
// Subscriber of the button (user data: its record).
void chan_phantom_param_cb(uint16_t id, uint16_t value, void *record);
// CLICKED of the dialog's backdrop and CANCEL: closes it.
void chan_phantom_cancel_cb(lv_event_t *e);
// CLICKED of TURN ON 48V: closes the dialog and writes 1 to its id.
void chan_phantom_confirm_cb(lv_event_t *e);
// Deletes the open dialog, if any.
void chan_phantom_dialog_close(void);
