// Parameter subscribers that show a value on a label, a button or a colour tag.
#include "ui/ui_binding.h"
#include "ui/ui_format.h"
#include "ui/ui_lang.h"
#include "ui/ui_law.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstring>

namespace {

constexpr uint16_t TAG_NONE_FILL = UI_COLOR_SWITCH_TRACK_OFF;

lv_obj_t *as_label(void *label) {
    return static_cast<lv_obj_t *>(label);
}

// The colour of a tag value, 0 for a value outside the table.
uint32_t tag_color(uint16_t value) {
    return value >= 1 && value <= UI_CHANNEL_COLOR_COUNT ? ui_channel_colors[value - 1] : 0;
}

} // namespace

void ui_db_label_nounit_param_cb(uint16_t, uint16_t value, void *label) {
    char text[16];
    ui_db_format(text, sizeof text, value);
    if (char *unit = std::strchr(text, 'd')) *unit = 0;
    lv_label_set_text(as_label(label), text);
}

void ui_db_short_param_cb(uint16_t id, uint16_t value, void *label) {
    ui_db_label_nounit_param_cb(id, static_cast<uint16_t>(value & UI_LEVEL_MASK), label);
}

void ui_onoff_label_param_cb(uint16_t, uint16_t value, void *button) {
    const auto *b = static_cast<const ui_button_t *>(button);
    ui_button_set_state(b, value ? UI_BTN_GREEN : UI_BTN_OFF);
    if (b->label) lv_label_set_text(b->label, ui_text_translate(value ? "ON" : "OFF"));
}

void ui_color_tag_param_cb(uint16_t, uint16_t value, void *tag) {
    const auto *t = static_cast<const ui_color_tag_t *>(tag);
    const uint32_t rgb = tag_color(value);
    if (t->mode == UI_COLOR_TAG_FILLED) {
        if (rgb)
            ui_bg_color_set_raw(t->obj, rgb);
        else
            ui_bg_color_set_565(t->obj, TAG_NONE_FILL);
        return;
    }
    ui_bg_color_set_565(t->obj, UI_COLOR_BUTTON_BG);
    lv_obj_set_style_bg_grad_dir(t->obj, LV_GRAD_DIR_NONE, UI_SEL_MAIN);
    if (!rgb) {
        lv_obj_set_style_border_width(t->obj, 0, UI_SEL_MAIN);
        return;
    }
    lv_obj_set_style_border_side(t->obj, LV_BORDER_SIDE_TOP, UI_SEL_MAIN);
    lv_obj_set_style_border_width(t->obj, t->mode == UI_COLOR_TAG_BAR_4 ? 4 : 6, UI_SEL_MAIN);
    lv_obj_set_style_border_color(t->obj, ui_color_literal(rgb), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(t->obj, LV_OPA_COVER, UI_SEL_MAIN);
}

void ui_invalidate_param_cb(uint16_t, uint16_t, void *obj) {
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}
