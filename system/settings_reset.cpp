// The factory reset's confirmation dialog.
#include "system/settings_page.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_popup.h"
#include "ui/ui_user_data.h"

// Asks for confirmation on a layer over the whole page and writes the model's reset word only on
// RESTORE. Both buttons and the layer itself end in settings_reset_confirm_cb, which closes the
// dialog before it acts. The pointer below is null whenever no dialog is open.
lv_obj_t *settings_reset_dialog = nullptr;

namespace {

constexpr uint32_t RESTORE_RGB = 0xE5484D;
constexpr lv_coord_t DIALOG_W = 640, DIALOG_H = 250, TEXT_Y = 80;

void choice_cb(lv_event_t *e) {
    // A click on the layer beside the box reaches the layer itself: that is a cancel too.
    settings_reset_confirm_cb(ui_event_user_int(e));
}

void dialog_deleted_cb(lv_event_t *e) {
    // The comparison keeps a layer that is no longer the current one from clearing the pointer of
    // its successor.
    if (lv_event_get_target(e) == settings_reset_dialog) settings_reset_dialog = nullptr;
}

void button_add(lv_obj_t *box, int index, const char *text, uint32_t rgb, int choice) {
    ui_button_t button;
    ui_dialog_button_create(&button, box, index, text, rgb);
    lv_obj_add_event_cb(button.btn, choice_cb, LV_EVENT_CLICKED, ui_user_from_int(choice));
}

} // namespace

void settings_reset_dialog_show(void) {
    // Closes an open dialog first, so that two never lie on top of each other.
    settings_reset_dialog_close();
    lv_obj_t *layer = ui_top_cover_create();
    settings_reset_dialog = layer;
    lv_obj_add_event_cb(layer, dialog_deleted_cb, LV_EVENT_DELETE, nullptr);
    lv_obj_add_event_cb(layer, choice_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *box = ui_dialog_create(layer, DIALOG_W, DIALOG_H, "Restore Factory Settings?");
    ui_dialog_text_add(box, TEXT_Y, "The device restarts after restoring the factory settings.",
                       true);
    button_add(box, 0, "RESTORE", RESTORE_RGB, 1);
    button_add(box, 1, "CANCEL", 0, 0);
}

void settings_reset_dialog_close(void) {
    if (settings_reset_dialog) lv_obj_del(settings_reset_dialog);
    settings_reset_dialog = nullptr;
}

void settings_reset_confirm_cb(int choice) {
    settings_reset_dialog_close();
    // An id of 0 stands for a model without this parameter: the dialog closes and nothing is
    // written.
    const uint16_t id = model_desc->factory_reset_param;
    if (choice == 1 && id) param_set(id, SETTINGS_FACTORY_RESET);
}
