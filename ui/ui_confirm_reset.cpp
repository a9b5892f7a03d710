// The guarded RESET button: armed by a first click, disarmed by its timer, by the action, or by
// its deletion with the page.
#include "ui/ui_lang.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"

namespace {

constexpr uint32_t IDLE_RGB = 0x353A41, ARMED_RGB = 0xE5484D;

void look_set(const ui_confirm_reset_t *reset, uint32_t rgb, const char *text) {
    if (!reset->btn) return;
    ui_bg_color_set_raw(reset->btn, rgb);
    if (lv_obj_t *label = lv_obj_get_child(reset->btn, 0))
        lv_label_set_text(label, ui_text_translate(text));
}

void timer_delete(ui_confirm_reset_t *reset) {
    if (reset->timer) lv_timer_del(reset->timer);
    reset->timer = nullptr;
}

} // namespace

void ui_confirm_reset_arm(ui_confirm_reset_t *reset) {
    timer_delete(reset);
    reset->armed = 1;
    look_set(reset, ARMED_RGB, "CONFIRM");
    reset->timer = lv_timer_create(ui_confirm_reset_timer_cb, UI_CONFIRM_RESET_MS, reset);
    lv_timer_set_repeat_count(reset->timer, 1);
}

void ui_confirm_reset_disarm(ui_confirm_reset_t *reset) {
    timer_delete(reset);
    reset->armed = 0;
    look_set(reset, IDLE_RGB, "RESET");
}

void ui_confirm_reset_timer_cb(lv_timer_t *timer) {
    auto *reset = static_cast<ui_confirm_reset_t *>(timer->user_data);
    // One-shot: the timer deletes itself after this call.
    reset->timer = nullptr;
    reset->armed = 0;
    look_set(reset, IDLE_RGB, "RESET");
}

void ui_confirm_reset_delete_cb(lv_event_t *e) {
    auto *reset = static_cast<ui_confirm_reset_t *>(lv_event_get_user_data(e));
    if (reset->btn != lv_event_get_target(e)) return;
    reset->btn = nullptr;
    reset->armed = 0;
    timer_delete(reset);
}
