// The focused control, its memory per screen kind, and encoder steps.
#include "ui/ui_focus.h"

#include "host/host_platform.h"
#include "ui/ui_screen.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

lv_obj_t *ui_focus_obj;
ui_focus_step_fn_t ui_focus_step_fn;
void *ui_focus_user;
int32_t ui_focus_memory[UI_SCREEN_KIND_COUNT];
ui_panel_hooks_t ui_panel_hooks;

namespace {

// The memory slot of the screen kind on show; null for a kind outside the table.
int32_t *memory_slot(void) {
    int kind = ui_screen_hooks.kind_get ? ui_screen_hooks.kind_get() : 0;
    return kind >= 0 && kind < UI_SCREEN_KIND_COUNT ? &ui_focus_memory[kind] : nullptr;
}

bool hidden_up_the_tree(lv_obj_t *obj) {
    for (; obj; obj = lv_obj_get_parent(obj))
        if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return true;
    return false;
}

// The outline of the focused control, shown only where a panel can move it.
void panel_outline_add(lv_obj_t *obj) {
    lv_obj_set_style_outline_width(obj, 2, UI_SEL_CHECKED);
    lv_obj_set_style_outline_color(obj, ui_color_theme(0xFF9900), UI_SEL_CHECKED);
    lv_obj_set_style_outline_opa(obj, LV_OPA_COVER, UI_SEL_CHECKED);
    lv_obj_set_style_outline_pad(obj, 1, UI_SEL_CHECKED);
    lv_obj_add_state(obj, LV_STATE_CHECKED);
}

} // namespace

void ui_focus_register(lv_obj_t *obj, int32_t id, ui_focus_step_fn_t step_fn, void *user) {
    if (!obj) return;
    if (ui_panel_hooks.control_register) ui_panel_hooks.control_register(obj, id, step_fn, user);
    int32_t *memory = memory_slot();
    if (!ui_focus_obj && memory && *memory == id + 1) ui_focus_set(obj, id, step_fn, user);
}

void ui_focus_set(lv_obj_t *obj, int32_t id, ui_focus_step_fn_t step_fn, void *user) {
    if (ui_focus_obj && ui_focus_obj != obj) {
        if (host_has_panel()) lv_obj_clear_state(ui_focus_obj, LV_STATE_CHECKED);
        lv_obj_remove_event_cb(ui_focus_obj, ui_focus_deleted_cb);
    }
    if (obj) {
        lv_obj_remove_event_cb(obj, ui_focus_deleted_cb);
        lv_obj_add_event_cb(obj, ui_focus_deleted_cb, LV_EVENT_DELETE, nullptr);
    }
    ui_focus_obj = obj;
    ui_focus_step_fn = step_fn;
    ui_focus_user = user;
    if (int32_t *memory = memory_slot()) *memory = id + 1;
    if (obj && host_has_panel()) panel_outline_add(obj);
}

void ui_focus_set_if_input(lv_obj_t *obj, int32_t id, ui_focus_step_fn_t step_fn, void *user) {
    if (!obj) return;
    bool synthetic = ui_panel_hooks.click_synthetic && ui_panel_hooks.click_synthetic();
    if (lv_indev_get_act() || synthetic) ui_focus_set(obj, id, step_fn, user);
}

void ui_focus_deleted_cb(lv_event_t *e) {
    if (lv_event_get_target(e) == ui_focus_obj) ui_focus_obj = nullptr;
}

int ui_focus_step(int delta) {
    if (!ui_focus_obj || !ui_focus_step_fn || delta == 0) return 0;
    if (hidden_up_the_tree(ui_focus_obj)) return 0;
    return ui_focus_step_fn(ui_focus_user, delta < 0 ? -1 : 1);
}

void ui_panel_key_bind(lv_obj_t *obj, int32_t key) {
    if (obj && ui_panel_hooks.control_register)
        ui_panel_hooks.control_register(obj, key, nullptr, nullptr);
}
