// MODE of an aux bus: AUX or GROUP operation in bit 13 of the bus flags, shown in the overview's
// card or the compact column's section and chosen in a dialog. The dialog lies on the page root,
// so that a rebuild or a page switch deletes it with the page.
#include "channel/dyn_caps.h"
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

// Ties one bit of the bus flags to a caption and a dialog. A click on the card or the section
// opens the dialog, a choice there writes the flags parameter, and the callback bound to that
// parameter sets the caption and the button states. The caption and dialog variables are shared by
// these callbacks and emptied when their objects are deleted, so code that runs later tests them
// for null first. The parameter id is worked out afresh from the selected bus at each use.
lv_obj_t *bus_mode_caption = nullptr;
// The backdrop doubles as the open flag: while it is null there is no dialog and the two buttons
// must not be touched.
bus_mode_dialog_t bus_mode_dialog = {};

namespace {

// Pixels of the dialog.
constexpr lv_coord_t DIALOG_W = 520, DIALOG_H = 290, NAME_X = 32, NAME_Y = 64, NAME_W = 456;
// The two choices stand 16 px apart: AUX ends at 32 + 198 = 230 and GROUP starts at 246.
constexpr lv_coord_t CHOICE_Y = 98, CHOICE_W = 198, CHOICE_H = 62, AUX_X = 32, GROUP_X = 246;
// Design units of the card and the section.
constexpr int32_t CARD_Y = 136, CARD_H = 86, CARD_CAPTION_Y = 174;
constexpr int32_t SECTION_X = 4, SECTION_Y = 204, SECTION_W = 180, SECTION_H = 64;
constexpr uint32_t CAPTION_RGB = 0xF5F7F9, NAME_RGB = 0xB3B9C0, PANEL_RGB = 0x393C41;

uint16_t flags_id(void) {
    return uint16_t(bus_block() + BUS_OFS_FLAGS);
}

// Reads the parameter store, not the look of the buttons, so the store alone decides which mode is
// shown.
bool group_mode(void) {
    return (param_get(flags_id()) & BUS_FLAGS_GROUP) != 0;
}

// The object right under the screen that holds obj: the page's root.
lv_obj_t *page_root_of(lv_obj_t *obj) {
    // Climbs while there is a grandparent, so it ends at the object whose parent is the screen. A
    // screen has no parent and would come back unchanged.
    while (lv_obj_get_parent(obj) && lv_obj_get_parent(lv_obj_get_parent(obj)))
        obj = lv_obj_get_parent(obj);
    return obj;
}

// The pointer is set before the bind because bus_mode_param_cb finds the caption through it, not
// through its user data.
void caption_bind(lv_obj_t *caption) {
    bus_mode_caption = caption;
    ui_obj_param_bind(caption, flags_id(), bus_mode_param_cb, nullptr);
}

void caption_deleted_cb(lv_event_t *e) {
    // The test matters when a new caption has already been registered: the late deletion of the
    // old one must not clear the newer pointer.
    if (bus_mode_caption == lv_event_get_target(e)) bus_mode_caption = nullptr;
}

// The label starts empty; its text comes from bus_mode_param_cb.
lv_obj_t *caption_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, uint32_t rgb) {
    lv_obj_t *caption = ui_label_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), "", 6, rgb,
                                        LV_TEXT_ALIGN_CENTER);
    lv_obj_add_event_cb(caption, caption_deleted_cb, LV_EVENT_DELETE, nullptr);
    return caption;
}

void choice_create(ui_button_t *out, lv_obj_t *box, lv_coord_t x, const char *text, int choice) {
    ui_button_create(out, box, x, CHOICE_Y, CHOICE_W, CHOICE_H, text, 4);
    lv_obj_add_event_cb(out->btn, bus_mode_choice_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(choice));
}

} // namespace

// Both the overview and the compact column ask this before they build the MODE part, and move the
// PAN part according to the answer.
bool bus_mode_shown(void) {
    return !bus_is_main() && dyn_caps_get(1) != 0;
}

void bus_mode_card_create(lv_obj_t *parent, int32_t x, int32_t w) {
    lv_obj_t *card = ui_card_create(parent, x, CARD_Y, w, CARD_H, "MODE");
    lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
    ui_row_press_style(card);
    lv_obj_add_event_cb(card, bus_mode_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // The caption is a child of the parent, not of the card, so its y is a page position: 174 is
    // 38 units below the card's top at 136.
    caption_bind(caption_create(parent, x, CARD_CAPTION_Y, w, CAPTION_RGB));
}

void bus_mode_section_create(lv_obj_t *parent) {
    lv_obj_t *strip = ui_panel_create(parent, ui_du_x(SECTION_X + 1), ui_du_y(SECTION_Y + 1),
                                      ui_du_x(SECTION_W - 2), ui_du_y(22));
    ui_bg_color_set(strip, PANEL_RGB, LV_OPA_COVER);
    ui_label_boxed_create(parent, ui_du_x(SECTION_X), ui_du_y(SECTION_Y + 1), ui_du_x(SECTION_W),
                          "MODE", 3, 0xFFFFFF, 2);
    lv_obj_t *panel = ui_panel_create(parent, ui_du_x(SECTION_X + 1), ui_du_y(SECTION_Y + 23),
                                      ui_du_x(SECTION_W - 2), ui_du_y(40));
    ui_bg_color_set(panel, PANEL_RGB, LV_OPA_COVER);
    caption_bind(caption_create(parent, SECTION_X, SECTION_Y + 29, SECTION_W, 0xFFFFFF));
    // Created last so that it lies over the strip, the panel and the caption and takes the tap for
    // the whole section. It spans y 204 to 268; the strip (205 to 227) and the panel (227 to 267)
    // sit one unit inside it.
    lv_obj_t *section = ui_panel_create(parent, ui_du_x(SECTION_X), ui_du_y(SECTION_Y),
                                        ui_du_x(SECTION_W), ui_du_y(SECTION_H));
    lv_obj_add_flag(section, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(section, bus_mode_clicked_cb, LV_EVENT_CLICKED, nullptr);
}

void bus_mode_clicked_cb(lv_event_t *e) {
    // One dialog at a time: a further click while it is open does nothing.
    if (bus_mode_dialog.backdrop) return;
    lv_obj_t *root = page_root_of(lv_event_get_target(e));
    lv_obj_t *backdrop =
        ui_panel_create(root, 0, 0, lv_obj_get_width(root), lv_obj_get_height(root));
    lv_obj_t *box = ui_dialog_create(backdrop, DIALOG_W, DIALOG_H, "MODE");
    lv_obj_add_event_cb(backdrop, bus_mode_close_cb, LV_EVENT_CLICKED, nullptr);
    // Covers the deletion that does not come from CLOSE, when the page goes with the dialog still
    // open; without it the state would point to deleted objects.
    lv_obj_add_event_cb(backdrop, bus_mode_delete_cb, LV_EVENT_DELETE, nullptr);
    char name[MODEL_NAME_LEN_MAX + 1];
    model_aux_name(bus_selected, name, sizeof name);
    lv_obj_t *label =
        ui_label_create(box, NAME_X, NAME_Y, NAME_W, "", 3, NAME_RGB, LV_TEXT_ALIGN_LEFT);
    // A console name is shown as it is, never translated.
    lv_label_set_text(label, name);
    // Must be set before bus_mode_update below, which returns at once while the backdrop is null.
    bus_mode_dialog.backdrop = backdrop;
    choice_create(&bus_mode_dialog.aux, box, AUX_X, "AUX", BUS_MODE_AUX);
    choice_create(&bus_mode_dialog.group, box, GROUP_X, "GROUP", BUS_MODE_GROUP);
    ui_button_t close;
    ui_dialog_button_create(&close, box, 0, "CLOSE", 0);
    lv_obj_add_event_cb(close.btn, bus_mode_close_cb, LV_EVENT_CLICKED, nullptr);
    bus_mode_update();
}

void bus_mode_choice_clicked_cb(lv_event_t *e) {
    const int choice = ui_event_user_int(e);
    const uint16_t id = flags_id(), old = param_get(id);
    // The bits in BUS_FLAGS_KEPT carry over from the old value and the group bit is set or left
    // clear by the choice. If the result equals the old value, nothing is written.
    const uint16_t next = uint16_t((old & BUS_FLAGS_KEPT) | (choice ? BUS_FLAGS_GROUP : 0));
    if (next != old) param_set(id, next);
    bus_mode_update();
}

void bus_mode_update(void) {
    if (!bus_mode_dialog.backdrop) return;
    const bool group = group_mode();
    ui_button_set_state(&bus_mode_dialog.aux, group ? UI_BTN_OFF : UI_BTN_ACCENT);
    ui_button_set_state(&bus_mode_dialog.group, group ? UI_BTN_ACCENT : UI_BTN_OFF);
}

void bus_mode_close_cb(lv_event_t *) {
    if (!bus_mode_dialog.backdrop) return;
    // The click being handled comes from the backdrop or a button inside it, so the deletion is
    // put off until the event is over. The state is emptied at once, so a new dialog can open
    // before the old one is gone.
    lv_obj_del_async(bus_mode_dialog.backdrop);
    bus_mode_dialog = {};
}

void bus_mode_delete_cb(lv_event_t *e) {
    // After a normal close the state is already empty or belongs to a newer dialog, and the
    // comparison leaves that one alone.
    if (bus_mode_dialog.backdrop == lv_event_get_target(e)) bus_mode_dialog = {};
}

void bus_mode_param_cb(uint16_t, uint16_t value, void *) {
    // The caption follows the value handed in, while bus_mode_update reads the store for the
    // buttons. Either may be absent when the value changes.
    if (bus_mode_caption)
        lv_label_set_text(bus_mode_caption, (value & BUS_FLAGS_GROUP) ? "GROUP" : "AUX");
    bus_mode_update();
}
