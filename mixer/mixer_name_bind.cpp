// Bound names: the press that opens the name editor, the colour bars and the header name button.
#include "mixer/mixer_name_bind.h"

#include "mixer/mixer_name_editor.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The console name as the editor shows it, and the dialog's title.
constexpr size_t CURRENT_NAME_SIZE = 40;
constexpr size_t TITLE_SIZE = UI_RENAME_DEFAULT_MAX + 8;
constexpr lv_coord_t HEADER_NARROW_W = 150;
// The wide header's room for its texts: its width less the bar, the margins and the edit mark.
constexpr lv_coord_t HEADER_TEXT_LESS = 74;

ui_rename_target_t *rename_record_add(lv_obj_t *obj, int slot, const char *default_name, int flag,
                                      lv_event_code_t code) {
    auto *target = static_cast<ui_rename_target_t *>(lv_mem_alloc(sizeof(ui_rename_target_t)));
    if (!target) return nullptr;
    target->slot = slot;
    target->flag = flag;
    std::snprintf(target->default_name, sizeof target->default_name, "%s",
                  default_name ? default_name : "");
    lv_obj_add_event_cb(obj, namedit_label_clicked_cb, code, target);
    lv_obj_add_event_cb(obj, namedit_label_delete_cb, LV_EVENT_DELETE, target);
    return target;
}

// A label of a name as it is (names are not translated), on one line cut with dots.
lv_obj_t *name_label_create(lv_obj_t *parent, const char *text, int font, uint32_t rgb,
                            lv_text_align_t align, lv_coord_t w) {
    lv_obj_t *label = lv_label_create(parent);
    const lv_font_t *f = font_get(font);
    lv_obj_set_style_text_font(label, f, UI_SEL_MAIN);
    lv_obj_set_style_text_color(label, ui_color_theme(rgb), UI_SEL_MAIN);
    lv_obj_set_style_text_align(label, align, UI_SEL_MAIN);
    lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
    lv_obj_set_size(label, w, lv_font_get_line_height(f));
    lv_label_set_text(label, text ? text : "");
    return label;
}

void header_texts_create(lv_obj_t *btn, lv_coord_t w, lv_coord_t h, lv_coord_t text_x, bool narrow,
                         const char *name, const char *default_name) {
    if (narrow) {
        const lv_coord_t text_w = static_cast<lv_coord_t>(w - text_x - 3);
        lv_obj_t *label = name_label_create(btn, name, namedit_name_font_fit(name, text_w),
                                            0xF5F7F9, LV_TEXT_ALIGN_CENTER, text_w);
        lv_obj_align(label, LV_ALIGN_LEFT_MID, text_x, 0);
        return;
    }
    const lv_coord_t text_w = static_cast<lv_coord_t>(w - HEADER_TEXT_LESS);
    const lv_coord_t y0 = h < 66 ? 28 : static_cast<lv_coord_t>(h / 2 - 5);
    lv_obj_t *def = name_label_create(btn, default_name, 2, 0xB3B9C0, LV_TEXT_ALIGN_LEFT, text_w);
    lv_obj_set_pos(def, 30, static_cast<lv_coord_t>(y0 - 24));
    lv_obj_t *label = name_label_create(btn, name, 4, 0xF5F7F9, LV_TEXT_ALIGN_LEFT, text_w);
    lv_obj_set_pos(label, 30, y0);
    lv_obj_t *edit =
        ui_icon_label_create(btn, LV_SYMBOL_EDIT, &lv_font_montserrat_14, ui_theme_color(0xC9CED4));
    lv_obj_align(edit, LV_ALIGN_RIGHT_MID, -16, 0);
}

// Whether the wide header's texts fit beside the edit mark: the name in 20 px, the default name
// above it in 14 px.
bool header_wide_fits(lv_coord_t w, const char *name, const char *default_name) {
    const lv_coord_t text_w = static_cast<lv_coord_t>(w - HEADER_TEXT_LESS);
    return font_text_width(name ? name : "", font_get(4)) <= text_w &&
           font_text_width(default_name ? default_name : "", font_get(2)) <= text_w;
}

} // namespace

int namedit_name_font_fit(const char *name, lv_coord_t w) {
    for (int font : {3, 2, 1})
        if (font_text_width(name, font_get(font)) <= w) return font;
    return 0;
}

void namedit_name_label_fit(lv_obj_t *label, const char *name, lv_coord_t w) {
    lv_obj_set_style_text_font(label, font_get(namedit_name_font_fit(name, w)), UI_SEL_MAIN);
    lv_label_set_text(label, name);
    ui_label_cut_to(label, w);
}

ui_rename_target_t *ui_rename_attach(lv_obj_t *obj, int slot, const char *default_name, int flag) {
    lv_obj_add_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    return rename_record_add(obj, slot, default_name, flag, LV_EVENT_LONG_PRESSED);
}

void namedit_bind(lv_obj_t *obj, int slot, const char *default_name) {
    ui_rename_attach(obj, slot, default_name, 0);
}

void namedit_bind_click(lv_obj_t *obj, int slot, const char *default_name) {
    ui_rename_attach(obj, slot, default_name, 1);
    rename_record_add(obj, slot, default_name, 1, LV_EVENT_SHORT_CLICKED);
}

lv_obj_t *namedit_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, int slot, const char *default_name) {
    lv_obj_t *box = ui_panel_create(parent, x, y, w, h);
    namedit_bind(box, slot, default_name);
    return box;
}

void namedit_color_bar_bind(lv_obj_t *obj, int slot, int style) {
    const uint16_t id = namedit_color_param(slot);
    if (!id) return;
    auto *tag = static_cast<ui_color_tag_t *>(ui_record_new(obj, sizeof(ui_color_tag_t)));
    if (!tag) return;
    *tag = {obj, style};
    ui_obj_param_subscribe(obj, id, ui_color_tag_param_cb, tag);
    if (const uint16_t value = param_get(id)) ui_color_tag_param_cb(id, value, tag);
}

lv_obj_t *namedit_header_create(lv_obj_t *parent, int slot, const char *name,
                                const char *default_name, int32_t x, int32_t y, int32_t w,
                                int32_t h) {
    const lv_coord_t bw = ui_du_x(w), bh = ui_du_y(h);
    ui_button_t button;
    ui_button_create(&button, parent, ui_du_x(x), ui_du_y(y), bw, bh, "", 4);
    ui_bg_color_set_565(button.btn, UI_COLOR_CARD_BG);
    namedit_bind_click(button.btn, slot, default_name);
    // A narrow header keeps its bar and margins in proportion, so that the name has its room;
    // so does one too few pixels wide for the names beside the edit mark (a narrow canvas).
    const bool narrow = w < HEADER_NARROW_W || !header_wide_fits(bw, name, default_name);
    const lv_coord_t bar_x = narrow ? ui_du_x(12) : 12;
    const lv_coord_t bar_w = narrow ? std::max<lv_coord_t>(3, ui_du_x(6)) : 6;
    lv_obj_t *bar = ui_panel_create(button.btn, bar_x, 14, bar_w, static_cast<lv_coord_t>(bh - 28));
    lv_obj_set_style_radius(bar, 3, UI_SEL_MAIN);
    namedit_color_bar_bind(bar, slot, UI_COLOR_TAG_FILLED);
    header_texts_create(button.btn, bw, bh, lv_coord_t(bar_x + bar_w + 3), narrow, name,
                        default_name);
    return button.btn;
}

void namedit_label_clicked_cb(lv_event_t *e) {
    const auto *target = static_cast<const ui_rename_target_t *>(lv_event_get_user_data(e));
    char current[CURRENT_NAME_SIZE];
    model_slot_name(target->slot, target->default_name, current, sizeof current);
    // The rest of this press, its release included, must not reach the dialog or the name.
    if (lv_indev_t *indev = lv_indev_get_act()) lv_indev_wait_release(indev);
    char title[TITLE_SIZE];
    std::snprintf(title, sizeof title, "%s NAME", target->default_name);
    const int mode = std::strcmp(current, target->default_name) == 0 ? 1 : 0;
    namedit_dialog_open(title, current, NAMEDIT_NAME_MAX, mode, target->slot, namedit_name_done_cb,
                        ui_user_from_int(target->slot));
}
