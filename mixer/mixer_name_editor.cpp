// The name and colour dialog and the done callbacks of names and the device name.
#include "mixer/mixer_name_editor.h"

#include "host/host_utf8.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "proto/proto_commands.h"
#include "proto/proto_send.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_popup.h"
#include "ui/ui_screen.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namedit_dialog_t namedit_dialog;

namespace {

// Dialog sizes with and without the colour row, and the entry box inside.
constexpr lv_coord_t COLOR_DIALOG_W = 576, COLOR_DIALOG_H = 460, COLOR_ENTRY_W = 512;
constexpr lv_coord_t PLAIN_DIALOG_W = 500, PLAIN_DIALOG_H = 264, PLAIN_ENTRY_W = 436;
constexpr lv_coord_t ENTRY_X = 32, ENTRY_Y = 84, ENTRY_H = 60;
constexpr lv_coord_t SWATCH = 56, SWATCH_PITCH = 76, SWATCH_Y = 208;
constexpr lv_coord_t SWATCH_NONE_X = 32, SWATCH_COLOR_X = 108, SWATCHES_PER_ROW = 6;
constexpr uint32_t APPLY_RGB = 0x03B1E7;
// The colour word lies this far below the analyser's colour word, one per name slot.
constexpr int COLOR_PARAM_OFFSET = 66;

lv_point_t swatch_pos(int i) {
    if (i == 0) return {SWATCH_NONE_X, SWATCH_Y};
    return {static_cast<lv_coord_t>(SWATCH_COLOR_X + (i - 1) % SWATCHES_PER_ROW * SWATCH_PITCH),
            static_cast<lv_coord_t>(SWATCH_Y + (i - 1) / SWATCHES_PER_ROW * SWATCH_PITCH)};
}

void objects_forget(void) {
    namedit_dialog_t &d = namedit_dialog;
    d.layer = d.box = d.entry_box = d.check = nullptr;
    for (lv_obj_t *&s : d.swatches) s = nullptr;
}

// The dialog goes at the next timer run: this may run inside one of its own callbacks. Hidden
// at once, so nothing presses it meanwhile, and forgotten at once, so nothing deletes it twice.
void dialog_delete(void) {
    lv_obj_t *layer = namedit_dialog.layer;
    objects_forget();
    if (!layer) return;
    lv_obj_add_flag(layer, LV_OBJ_FLAG_HIDDEN);
    lv_obj_del_async(layer);
}

// Whatever deletes the layer, the objects are forgotten with it.
void layer_deleted_cb(lv_event_t *e) {
    if (lv_event_get_target(e) == namedit_dialog.layer) objects_forget();
}

lv_obj_t *swatch_create(lv_obj_t *box, int i) {
    const lv_point_t p = swatch_pos(i);
    lv_obj_t *s = ui_panel_create(box, p.x, p.y, SWATCH, SWATCH);
    lv_obj_add_flag(s, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(s, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    if (i == 0) {
        ui_bg_color_set_565(s, UI_COLOR_BUTTON_BG);
        lv_obj_set_style_border_width(s, 2, UI_SEL_MAIN);
        lv_obj_set_style_border_color(s, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(s, LV_OPA_COVER, UI_SEL_MAIN);
        lv_obj_t *cross = ui_icon_label_create(s, LV_SYMBOL_CLOSE, &lv_font_montserrat_20, 0);
        lv_obj_set_style_text_color(cross, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
        lv_obj_center(cross);
    } else {
        ui_bg_color_set_raw(s, ui_channel_colors[i - 1]);
    }
    lv_obj_add_event_cb(s, namedit_swatch_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    return s;
}

void color_row_create(lv_obj_t *box) {
    namedit_dialog_t &d = namedit_dialog;
    ui_label_create(box, 32, 172, 200, "COLOR", 2, 0xB3B9C0, LV_TEXT_ALIGN_LEFT);
    for (int i = 0; i < NAMEDIT_SWATCH_COUNT; i++) d.swatches[i] = swatch_create(box, i);
    // As wide as a swatch with its text centred, so that it sits centred on the one it marks.
    d.check = ui_icon_label_create(box, LV_SYMBOL_OK, &lv_font_montserrat_20, 0);
    lv_obj_set_style_text_color(d.check, ui_color_theme(0xFFFFFF), UI_SEL_MAIN);
    lv_obj_set_style_text_align(d.check, LV_TEXT_ALIGN_CENTER, UI_SEL_MAIN);
    lv_obj_set_width(d.check, SWATCH);
    const uint16_t stored = param_get(d.color_id);
    d.chosen = d.initial = stored < NAMEDIT_SWATCH_COUNT ? stored : 0;
    namedit_swatch_highlight(d.chosen);
}

lv_obj_t *entry_box_create(lv_obj_t *box, lv_coord_t w) {
    lv_obj_t *entry = ui_panel_create(box, ENTRY_X, ENTRY_Y, w, ENTRY_H);
    ui_bg_color_set_565(entry, UI_COLOR_BUTTON_BG);
    lv_obj_set_style_radius(entry, 8, UI_SEL_MAIN);
    lv_obj_set_style_border_width(entry, 2, UI_SEL_MAIN);
    lv_obj_set_style_border_color(entry, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(entry, LV_OPA_COVER, UI_SEL_MAIN);
    return entry;
}

// The fallback's keyboard takes the lower part of the display: the box moves up above it and
// the text area lies exactly over the entry box.
void fallback_place(lv_coord_t dialog_h) {
    lv_obj_t *textarea = host_text_entry_textarea();
    if (!textarea) return;
    const namedit_dialog_t &d = namedit_dialog;
    const int y = 3 * lv_disp_get_ver_res(nullptr) / 5 - dialog_h - 16;
    lv_obj_set_y(d.box, static_cast<lv_coord_t>(std::max(8, y)));
    lv_obj_update_layout(d.layer);
    lv_area_t a;
    lv_obj_get_coords(d.entry_box, &a);
    lv_obj_set_pos(textarea, a.x1, a.y1);
    lv_obj_set_size(textarea, lv_area_get_width(&a), lv_area_get_height(&a));
}

lv_obj_t *layer_create(void) {
    lv_obj_t *layer = lv_obj_create(lv_layer_top());
    lv_obj_clear_flag(layer, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_pos(layer, 0, 0);
    lv_obj_set_size(layer, lv_disp_get_hor_res(nullptr), lv_disp_get_ver_res(nullptr));
    lv_obj_add_event_cb(layer, namedit_cancel_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_add_event_cb(layer, layer_deleted_cb, LV_EVENT_DELETE, nullptr);
    return layer;
}

// Keeps at most NAMEDIT_DEVICE_NAME_MAX bytes of the text, whole characters only and without
// control bytes, which would end the line of a KEY=value text.
void device_name_store(char *store, const char *text) {
    std::string kept;
    for (const char *p = text; *p; p++)
        if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) kept += *p;
    const size_t n = host_utf8_cut(kept.data(), kept.size(), NAMEDIT_DEVICE_NAME_MAX);
    std::memcpy(store, kept.data(), n);
    store[n] = 0;
}

} // namespace

uint16_t namedit_color_param(int slot) {
    const int base = model_desc->rta_color_param;
    if (slot < 0 || base <= COLOR_PARAM_OFFSET) return 0;
    return static_cast<uint16_t>(base - COLOR_PARAM_OFFSET + slot);
}

lv_obj_t *namedit_dialog_open(const char *title, const char *text, int max_len, int mode, int slot,
                              host_text_entry_done_cb_t done, void *user) {
    // The open entry's dismiss hook deletes a dialog on show; one left without an entry goes too.
    host_text_entry_cancel();
    dialog_delete();
    namedit_dialog_t &d = namedit_dialog;
    d = {};
    d.color_id = namedit_color_param(slot);
    const bool colors = d.color_id != 0;
    const lv_coord_t w = colors ? COLOR_DIALOG_W : PLAIN_DIALOG_W;
    const lv_coord_t h = colors ? COLOR_DIALOG_H : PLAIN_DIALOG_H;

    d.layer = layer_create();
    d.box = ui_dialog_create(d.layer, w, h, title);
    lv_obj_add_event_cb(d.box, namedit_dialog_clicked_cb, LV_EVENT_CLICKED, nullptr);
    d.entry_box = entry_box_create(d.box, colors ? COLOR_ENTRY_W : PLAIN_ENTRY_W);
    if (colors) color_row_create(d.box);
    ui_button_t button;
    ui_dialog_button_create(&button, d.box, 0, "APPLY", APPLY_RGB);
    lv_obj_add_event_cb(button.btn, namedit_apply_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_dialog_button_create(&button, d.box, 1, "CANCEL", 0);
    lv_obj_add_event_cb(button.btn, namedit_cancel_cb, LV_EVENT_CLICKED, nullptr);
    d.done = done;

    lv_obj_t *layer = d.layer;
    lv_obj_update_layout(layer);
    if (mode >= 0) host_text_entry_set_select_mode(mode);
    host_text_entry_set_dismiss_hook(namedit_close_cb);
    host_text_entry_open_obj(d.entry_box, text, max_len, 0, namedit_done_cb, user);
    fallback_place(h);
    return layer;
}

void namedit_name_done_cb(const char *text, void *slot) {
    if (!text) return;
    // Whole characters only, as the console keeps at most NAMEDIT_NAME_MAX bytes.
    char name[NAMEDIT_NAME_MAX + 1];
    const size_t n = host_utf8_cut(text, std::strlen(text), NAMEDIT_NAME_MAX);
    std::memcpy(name, text, n);
    name[n] = 0;
    model_name_send(static_cast<int>(reinterpret_cast<intptr_t>(slot)), name);
    ui_screen_refresh();
}

void namedit_device_name_done_cb(const char *text, void *store) {
    if (!text || !store) return;
    char *name = static_cast<char *>(store);
    device_name_store(name, text);
    char command[NAMEDIT_DEVNAME_TEXT_MAX + 1];
    const int len = std::snprintf(command, sizeof command, "DEVNAME=%s", name);
    proto_send(PROTO_CMD_TEXT, reinterpret_cast<const uint8_t *>(command),
               static_cast<size_t>(std::clamp(len, 0, static_cast<int>(NAMEDIT_DEVNAME_TEXT_MAX))));
    if (nav_screen_kind_get() == NAV_SCREEN_SYSTEM) nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
}

void namedit_cancel_cb(lv_event_t *) {
    if (host_text_entry_is_open())
        host_text_entry_finish(nullptr);
    else
        dialog_delete();
}

void namedit_apply_clicked_cb(lv_event_t *) {
    host_text_entry_commit();
}

void namedit_swatch_clicked_cb(lv_event_t *e) {
    namedit_dialog.chosen = ui_event_user_int(e);
    namedit_swatch_highlight(namedit_dialog.chosen);
    namedit_entry_place();
}

void namedit_dialog_clicked_cb(lv_event_t *) {
    namedit_entry_place();
}

void namedit_entry_place(void) {
    lv_obj_t *entry = namedit_dialog.entry_box;
    if (!entry) return;
    lv_obj_update_layout(entry);
    lv_area_t a;
    lv_obj_get_coords(entry, &a);
    host_text_entry_move(a.x1, a.y1, lv_area_get_width(&a), lv_area_get_height(&a));
}

void namedit_close_cb(void) {
    dialog_delete();
    namedit_dialog.done = nullptr;
}

void namedit_done_cb(const char *text, void *user) {
    namedit_dialog_t &d = namedit_dialog;
    if (text && d.color_id && d.chosen != d.initial)
        param_set(d.color_id, static_cast<uint16_t>(d.chosen));
    const host_text_entry_done_cb_t done = d.done;
    d.done = nullptr;
    dialog_delete();
    if (done) done(text, user);
}

void namedit_swatch_highlight(int k) {
    const namedit_dialog_t &d = namedit_dialog;
    for (int i = 0; i < NAMEDIT_SWATCH_COUNT; i++) {
        lv_obj_t *s = d.swatches[i];
        if (!s) continue;
        lv_obj_set_style_outline_width(s, i == k ? 3 : 0, UI_SEL_MAIN);
        lv_obj_set_style_outline_pad(s, 3, UI_SEL_MAIN);
        lv_obj_set_style_outline_color(s, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
        lv_obj_set_style_outline_opa(s, LV_OPA_COVER, UI_SEL_MAIN);
    }
    if (!d.check) return;
    if (k < 1 || k >= NAMEDIT_SWATCH_COUNT) {
        lv_obj_add_flag(d.check, LV_OBJ_FLAG_HIDDEN);
        return;
    }
    const lv_point_t p = swatch_pos(k);
    const lv_coord_t line_h = lv_font_get_line_height(&lv_font_montserrat_20);
    lv_obj_set_pos(d.check, p.x, static_cast<lv_coord_t>(p.y + (SWATCH - line_h) / 2));
    lv_obj_clear_flag(d.check, LV_OBJ_FLAG_HIDDEN);
}
