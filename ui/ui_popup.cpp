// Toasts, the message, dialogs and the closing of the text entry's overlays.
#include "ui/ui_popup.h"

#include "host/host_text_entry.h"
#include "host/host_utf8.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstring>
#include <initializer_list>

lv_obj_t *ui_toast_box;
lv_obj_t *ui_toast_veil;
lv_timer_t *ui_toast_timer;
lv_obj_t *ui_message_layer;
lv_timer_t *ui_message_timer;

namespace {

constexpr uint32_t VEIL_RGB = 0x050607;
constexpr lv_opa_t VEIL_OPA = 170;
constexpr uint16_t DIALOG_BACKDROP = 0x0020;
constexpr lv_coord_t DIALOG_BUTTON_W = 200, DIALOG_BUTTON_H = 64, DIALOG_BUTTON_STEP = 216;
constexpr uint32_t DIALOG_ACCENT_RGB = 0x03B1E7;
constexpr int MESSAGE_FONT = 6, DIALOG_TITLE_FONT = 6;

// What a popup's object leaves behind when it goes, whichever way it goes: the pointer to it,
// and the timer that would have closed it.
struct popup_ref_t {
    lv_obj_t **obj;
    lv_timer_t **timer; // may be null
};

constexpr popup_ref_t TOAST_BOX_REF = {&ui_toast_box, &ui_toast_timer};
constexpr popup_ref_t TOAST_VEIL_REF = {&ui_toast_veil, nullptr};
constexpr popup_ref_t MESSAGE_REF = {&ui_message_layer, &ui_message_timer};

void timer_delete(lv_timer_t **timer) {
    if (*timer) lv_timer_del(*timer);
    *timer = nullptr;
}

void forget_cb(lv_event_t *e) {
    const auto *ref = static_cast<const popup_ref_t *>(lv_event_get_user_data(e));
    if (*ref->obj != lv_event_get_target(e)) return;
    *ref->obj = nullptr;
    if (ref->timer) timer_delete(ref->timer);
}

void remember(const popup_ref_t &ref, lv_obj_t *obj) {
    *ref.obj = obj;
    lv_obj_add_event_cb(obj, forget_cb, LV_EVENT_DELETE, const_cast<popup_ref_t *>(&ref));
}

void obj_delete(lv_obj_t *obj) {
    if (obj) lv_obj_del(obj);
}

lv_timer_t *one_shot(lv_timer_cb_t cb, uint32_t ms) {
    lv_timer_t *timer = lv_timer_create(cb, ms, nullptr);
    lv_timer_set_repeat_count(timer, 1);
    return timer;
}

// A box as large as its centred text with the given padding, centred on parent.
lv_obj_t *popup_box(lv_obj_t *parent, const char *text, int font, uint32_t rgb, lv_coord_t pad_x,
                    lv_coord_t pad_y) {
    lv_obj_t *box = lv_obj_create(parent);
    lv_obj_clear_flag(box, LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_size(box, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_obj_set_style_pad_left(box, pad_x, UI_SEL_MAIN);
    lv_obj_set_style_pad_right(box, pad_x, UI_SEL_MAIN);
    lv_obj_set_style_pad_top(box, pad_y, UI_SEL_MAIN);
    lv_obj_set_style_pad_bottom(box, pad_y, UI_SEL_MAIN);
    lv_obj_t *label = lv_label_create(box);
    lv_obj_set_style_text_font(label, font_get(font), UI_SEL_MAIN);
    lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_CENTER, UI_SEL_MAIN);
    lv_label_set_text(label, ui_text_translate(text));
    ui_popup_style(box, label, rgb);
    lv_obj_center(box);
    return box;
}

void toast_close(void) {
    timer_delete(&ui_toast_timer);
    // The box of a modal toast lies on its veil and goes with it.
    obj_delete(ui_toast_veil);
    obj_delete(ui_toast_box);
}

lv_coord_t layout_width(lv_obj_t *obj) {
    lv_obj_update_layout(obj);
    return lv_obj_get_width(obj);
}

lv_coord_t layout_height(lv_obj_t *obj) {
    lv_obj_update_layout(obj);
    return lv_obj_get_height(obj);
}

// The text typed over a selected initial text: what follows the initial text, when the text
// still begins with it.
const char *typed_part(const char *text, const char *initial) {
    const size_t n = std::strlen(initial);
    return std::strncmp(text, initial, n) == 0 && std::strlen(text) > n ? text + n : "";
}

void first_change_replace(lv_obj_t *textarea) {
    host_text_entry_ui_t &ui = host_text_entry_ui;
    if (!ui.initial_selected) return;
    ui.initial_selected = 0;
    lv_textarea_clear_selection(textarea);
    lv_obj_t *label = lv_textarea_get_label(textarea);
    lv_label_set_text_sel_start(label, LV_DRAW_LABEL_NO_TXT_SEL);
    lv_label_set_text_sel_end(label, LV_DRAW_LABEL_NO_TXT_SEL);
    const char *typed = typed_part(lv_textarea_get_text(textarea), ui.initial);
    char kept[HOST_TEXT_INITIAL_MAX + 1];
    const size_t n = host_utf8_cut(typed, std::strlen(typed), HOST_TEXT_INITIAL_MAX);
    std::memcpy(kept, typed, n);
    kept[n] = 0;
    lv_textarea_set_text(textarea, kept);
}

} // namespace

lv_obj_t *ui_top_cover_create(void) {
    lv_obj_t *cover = lv_obj_create(lv_layer_top());
    lv_obj_clear_flag(cover, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_flag(cover, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_pos(cover, 0, 0);
    lv_obj_set_size(cover, lv_disp_get_hor_res(nullptr), lv_disp_get_ver_res(nullptr));
    return cover;
}

void ui_toast_show_ex(const char *text, uint32_t rgb, uint32_t ms, int font, bool modal) {
    toast_close();
    lv_obj_t *parent = lv_layer_top();
    if (modal) {
        lv_obj_t *veil = ui_top_cover_create();
        ui_bg_color_set(veil, VEIL_RGB, VEIL_OPA);
        remember(TOAST_VEIL_REF, veil);
        parent = veil;
    }
    remember(TOAST_BOX_REF, popup_box(parent, text, font, rgb, 48, 16));
    ui_toast_timer = one_shot(ui_toast_timer_cb, ms);
}

void ui_toast_show(const char *text, uint32_t rgb, uint32_t ms) {
    ui_toast_show_ex(text, rgb, ms, 4, false);
}

void ui_toast_show_font(const char *text, uint32_t rgb, uint32_t ms, int font) {
    ui_toast_show_ex(text, rgb, ms, font, false);
}

void ui_toast_timer_cb(lv_timer_t *) {
    // The timer runs once and deletes itself.
    ui_toast_timer = nullptr;
    toast_close();
}

void ui_message_show(const char *text, uint32_t rgb) {
    timer_delete(&ui_message_timer);
    obj_delete(ui_message_layer);
    lv_obj_t *layer = ui_top_cover_create();
    remember(MESSAGE_REF, layer);
    popup_box(layer, text, MESSAGE_FONT, rgb, 16, 16);
    ui_message_timer = one_shot(ui_message_close_cb, UI_MESSAGE_MS);
}

void ui_message_close_cb(lv_timer_t *) {
    ui_message_timer = nullptr;
    obj_delete(ui_message_layer);
}

lv_obj_t *ui_dialog_create(lv_obj_t *layer, lv_coord_t w, lv_coord_t h, const char *title) {
    lv_obj_add_flag(layer, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_bg_color(layer, ui_color_565(DIALOG_BACKDROP), UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(layer, VEIL_OPA, UI_SEL_MAIN);
    lv_obj_t *box = ui_panel_create(layer, static_cast<lv_coord_t>((layout_width(layer) - w) / 2),
                                    static_cast<lv_coord_t>((layout_height(layer) - h) / 2), w, h);
    ui_popup_style(box, nullptr, 0);
    // Presses on the box stay off the layer.
    lv_obj_add_flag(box, LV_OBJ_FLAG_CLICKABLE);
    if (title)
        ui_label_create(box, 32, 30, static_cast<lv_coord_t>(w - 64), title, DIALOG_TITLE_FONT,
                        0xF5F7F9, LV_TEXT_ALIGN_LEFT);
    return box;
}

ui_button_t *ui_dialog_button_create(ui_button_t *out, lv_obj_t *box, int index, const char *text,
                                     uint32_t rgb) {
    const lv_coord_t x =
        static_cast<lv_coord_t>(layout_width(box) - index * DIALOG_BUTTON_STEP - 232);
    ui_button_create(out, box, x, static_cast<lv_coord_t>(layout_height(box) - 92), DIALOG_BUTTON_W,
                     DIALOG_BUTTON_H, text, 4);
    if (rgb == DIALOG_ACCENT_RGB) {
        ui_button_set_state(out, UI_BTN_ACCENT);
    } else if (rgb) {
        ui_bg_color_set_raw(out->btn, rgb);
        lv_obj_set_style_text_color(out->label, ui_color_565(UI_COLOR_WHITE), UI_SEL_MAIN);
    }
    return out;
}

lv_obj_t *ui_dialog_text_add(lv_obj_t *box, lv_coord_t y, const char *text, bool dim) {
    lv_obj_t *label =
        ui_label_create(box, 32, y, static_cast<lv_coord_t>(layout_width(box) - 64), text,
                        dim ? 3 : 4, dim ? 0xB3B9C0 : 0xF5F7F9, LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(label, LV_LABEL_LONG_WRAP);
    return label;
}

void ui_text_entry_close_all(void) {
    host_text_entry_ui_t &ui = host_text_entry_ui;
    for (lv_obj_t *obj : {ui.overlay, ui.catcher}) {
        if (!obj) continue;
        if (obj == ui.pressed && lv_indev_get_act())
            ui_overlay_dismiss_on_release(obj);
        else
            lv_obj_del_async(obj);
    }
    ui.overlay = ui.textarea = ui.catcher = nullptr;
}

void ui_overlay_dismiss_on_release(lv_obj_t *obj) {
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_bg_opa(obj, LV_OPA_TRANSP, UI_SEL_MAIN);
    const uint32_t n = lv_obj_get_child_cnt(obj);
    for (uint32_t i = 0; i < n; i++)
        lv_obj_add_flag(lv_obj_get_child(obj, static_cast<int32_t>(i)), LV_OBJ_FLAG_HIDDEN);
    lv_obj_add_event_cb(obj, ui_overlay_release_cb, LV_EVENT_RELEASED, nullptr);
    lv_obj_add_event_cb(obj, ui_overlay_release_cb, LV_EVENT_PRESS_LOST, nullptr);
}

void ui_overlay_release_cb(lv_event_t *e) {
    lv_obj_t *obj = lv_event_get_current_target(e);
    // Hidden once its deletion is due, so that a second end of the press does not delete it
    // twice.
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_HIDDEN);
    if (host_text_entry_ui.pressed == obj) host_text_entry_ui.pressed = nullptr;
    lv_obj_del_async(obj);
}

void ui_text_entry_event_cb(lv_event_t *e) {
    auto *textarea = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    switch (lv_event_get_code(e)) {
    case LV_EVENT_READY: host_text_entry_finish(lv_textarea_get_text(textarea)); break;
    case LV_EVENT_CANCEL:
        // Ending without text clears the pending callback and the dismiss hook, closes the
        // overlays and hides the edit field before the callback hears of it.
        if (host_text_entry_done.cb) host_text_entry_finish(nullptr);
        break;
    case LV_EVENT_VALUE_CHANGED: first_change_replace(textarea); break;
    default: break;
    }
}

ui_detail_hooks_t ui_detail_hooks;

void ui_detail_select_clear(void) {
    if (ui_detail_hooks.eq_box_deselect) ui_detail_hooks.eq_box_deselect();
}
