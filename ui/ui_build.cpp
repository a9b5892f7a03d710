// Builders in pixels: panels, labels, boxes and plain buttons.
#include "ui/ui_build.h"

#include "ui/ui_binding.h"
#include "ui/ui_font.h"
#include "ui/ui_format.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

namespace {

lv_obj_t *text_label(lv_obj_t *parent, const char *text, const lv_font_t *font, lv_color_t color) {
    lv_obj_t *label = lv_label_create(parent);
    lv_obj_set_style_text_font(label, font, UI_SEL_MAIN);
    lv_obj_set_style_text_color(label, color, UI_SEL_MAIN);
    lv_label_set_text(label, text);
    return label;
}

lv_obj_t *clickable_panel(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          lv_coord_t h) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, w, h);
    lv_obj_add_flag(panel, LV_OBJ_FLAG_CLICKABLE);
    return panel;
}

} // namespace

lv_obj_t *ui_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          lv_coord_t h) {
    lv_obj_t *panel = lv_obj_create(parent);
    lv_obj_clear_flag(panel, LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_pos(panel, x, y);
    lv_obj_set_size(panel, w, h);
    return panel;
}

lv_obj_t *ui_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          const char *text, int font, uint32_t rgb, lv_text_align_t align) {
    lv_obj_t *label = lv_label_create(parent);
    lv_label_set_text_static(label, "");
    lv_obj_set_style_text_font(label, font_get(font), UI_SEL_MAIN);
    lv_obj_set_style_text_color(label, ui_color_theme(rgb), UI_SEL_MAIN);
    lv_obj_set_style_text_align(label, align, UI_SEL_MAIN);
    if (w > 0) lv_obj_set_width(label, w);
    lv_obj_set_pos(label, x, y);
    lv_label_set_text(label, ui_text_translate(text));
    return label;
}

lv_obj_t *ui_label_fit_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                              const char *text, int cls, uint32_t rgb, lv_text_align_t align) {
    const lv_coord_t room = static_cast<lv_coord_t>(w - 2 * UI_TEXT_FIT_MARGIN);
    lv_obj_t *label =
        ui_label_create(parent, x, y, w, text, font_fit_select(text, room, cls), rgb, align);
    ui_label_cut_to(label, w);
    return label;
}

void ui_label_cut_to(lv_obj_t *label, lv_coord_t w) {
    const lv_font_t *font = lv_obj_get_style_text_font(label, LV_PART_MAIN);
    if (font_text_width(lv_label_get_text(label), font) <= w) return;
    lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
    lv_obj_set_size(label, w, lv_font_get_line_height(font));
}

lv_obj_t *ui_label_boxed_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                const char *text, int font, uint32_t rgb, int mode) {
    const lv_font_t *f = font_get(font);
    lv_obj_t *box = ui_panel_create(parent, x, y, w, lv_font_get_line_height(f));
    const char *shown = ui_text_translate(text);
    lv_obj_t *label = text_label(box, shown, f, ui_color_theme(rgb));
    lv_align_t align = LV_ALIGN_CENTER;
    if (font_text_width(shown, f) > w || mode == 1)
        align = LV_ALIGN_LEFT_MID;
    else if (mode == 3)
        align = LV_ALIGN_RIGHT_MID;
    lv_obj_align(label, align, 0, 0);
    return label;
}

lv_obj_t *ui_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *box = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(box, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(box, 12, UI_SEL_MAIN);
    return box;
}

lv_obj_t *ui_value_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                              lv_coord_t h, int font) {
    lv_obj_t *box = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(box, UI_COLOR_VALUE_BG);
    lv_obj_set_style_radius(box, 4, UI_SEL_MAIN);
    lv_obj_t *label = text_label(box, "", font_get(font), ui_color_565(UI_COLOR_ACCENT));
    lv_obj_center(label);
    return label;
}

void ui_db_label_param_cb(uint16_t, uint16_t value, void *label) {
    char text[16];
    ui_db_format(text, sizeof text, value);
    lv_label_set_text(static_cast<lv_obj_t *>(label), text);
}

void ui_db_readout_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, uint16_t id) {
    lv_obj_t *label = ui_value_box_create(parent, x, y, w, 38, 3);
    ui_obj_param_bind(label, id, ui_db_label_param_cb, label);
}

lv_obj_t *ui_big_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h, const char *text) {
    lv_obj_t *button = clickable_panel(parent, x, y, w, h);
    ui_bg_color_set(button, 0x52595A, LV_OPA_COVER);
    lv_obj_set_style_radius(button, 3, UI_SEL_MAIN);
    lv_obj_t *label =
        text_label(button, ui_text_translate(text), font_get(4), ui_color_theme(0xFFFFFF));
    lv_obj_center(label);
    return button;
}

lv_obj_t *ui_text_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h, const char *text, int font) {
    lv_obj_t *button = clickable_panel(parent, x, y, w, h);
    ui_bg_color_set_565(button, UI_COLOR_BUTTON_BG);
    lv_obj_set_style_bg_color(button, ui_color_565(UI_COLOR_BUTTON_PRESSED),
                              ui_sel(LV_PART_MAIN, LV_STATE_PRESSED));
    lv_obj_set_style_bg_opa(button, LV_OPA_COVER, ui_sel(LV_PART_MAIN, LV_STATE_PRESSED));
    lv_obj_set_style_radius(button, 8, UI_SEL_MAIN);
    lv_obj_set_style_border_width(button, 0, UI_SEL_MAIN);
    lv_obj_t *label = text_label(button, ui_text_translate(text), font_get(font),
                                 ui_color_565(UI_COLOR_BUTTON_TEXT));
    lv_obj_center(label);
    return button;
}

lv_obj_t *ui_caption_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, const char *caption) {
    lv_obj_t *panel = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(panel, UI_COLOR_PANEL_BG);
    lv_obj_set_style_border_width(panel, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(panel, ui_color_565(UI_COLOR_FRAME), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(panel, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(panel, 8, UI_SEL_MAIN);
    if (caption && caption[0])
        ui_label_create(panel, 10, static_cast<lv_coord_t>((h - 28) / 2),
                        static_cast<lv_coord_t>(w - 20), caption, 4, 0xF5F7F9, LV_TEXT_ALIGN_LEFT);
    return panel;
}

lv_obj_t *ui_icon_label_create(lv_obj_t *parent, const char *text, const lv_font_t *font,
                               uint32_t rgb) {
    lv_obj_t *label = text_label(parent, text, font, ui_color_literal(rgb));
    lv_obj_clear_flag(label, LV_OBJ_FLAG_CLICKABLE);
    return label;
}
