// Style helpers shared by the kit and the pages.
#include "ui/ui_style.h"

#include "ui/ui_font.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A plain background: a gradient set earlier is dropped.
void bg_set(lv_obj_t *obj, lv_color_t color, lv_opa_t opa) {
    lv_obj_set_style_bg_color(obj, color, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(obj, opa, UI_SEL_MAIN);
    lv_obj_set_style_bg_grad_dir(obj, LV_GRAD_DIR_NONE, UI_SEL_MAIN);
}

void border_set(lv_obj_t *obj, lv_coord_t width, uint16_t color, lv_style_selector_t selector) {
    lv_obj_set_style_border_width(obj, width, selector);
    lv_obj_set_style_border_color(obj, ui_color_565(color), selector);
    lv_obj_set_style_border_opa(obj, LV_OPA_COVER, selector);
}

} // namespace

void ui_bg_color_set(lv_obj_t *obj, uint32_t rgb, lv_opa_t opa) {
    bg_set(obj, ui_color_theme(rgb), opa);
}

void ui_bg_color_set_opaque(lv_obj_t *obj, uint32_t rgb) {
    ui_bg_color_set(obj, rgb, LV_OPA_COVER);
}

void ui_bg_color_set_raw(lv_obj_t *obj, uint32_t rgb) {
    bg_set(obj, ui_color_literal(rgb), LV_OPA_COVER);
}

void ui_bg_color_set_565(lv_obj_t *obj, uint16_t color) {
    lv_obj_set_style_bg_color(obj, ui_color_565(color), UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, UI_SEL_MAIN);
}

void ui_bg_gradient_set(lv_obj_t *obj, uint32_t top_rgb, uint32_t bottom_rgb) {
    lv_obj_set_style_bg_color(obj, ui_color_literal(top_rgb), UI_SEL_MAIN);
    lv_obj_set_style_bg_grad_color(obj, ui_color_literal(bottom_rgb), UI_SEL_MAIN);
    lv_obj_set_style_bg_grad_dir(obj, LV_GRAD_DIR_VER, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, UI_SEL_MAIN);
}

void ui_border_set(lv_obj_t *obj, lv_coord_t width, uint32_t rgb, lv_opa_t opa) {
    if (!ui_rgb_tinted(ui_rgb_split(rgb))) {
        lv_obj_set_style_border_width(obj, 0, UI_SEL_MAIN);
        return;
    }
    lv_obj_set_style_border_width(obj, width, UI_SEL_MAIN);
    lv_obj_set_style_border_color(obj, ui_color_theme(rgb), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(obj, opa, UI_SEL_MAIN);
}

void ui_tab_underline_add(lv_obj_t *tab) {
    ui_bg_color_set_565(tab, UI_COLOR_TAB_SELECTED);
    lv_obj_set_style_border_width(tab, 0, UI_SEL_MAIN);
    lv_obj_t *bar = lv_obj_create(tab);
    lv_obj_clear_flag(bar, LV_OBJ_FLAG_CLICKABLE | LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_pos(bar, 8, 0);
    lv_obj_set_size(bar, static_cast<lv_coord_t>(lv_obj_get_style_width(tab, LV_PART_MAIN) - 16),
                    4);
    ui_bg_color_set_565(bar, UI_COLOR_ACCENT);
    lv_obj_set_style_radius(bar, 2, UI_SEL_MAIN);
}

void ui_marker_style(lv_obj_t *obj) {
    ui_bg_color_set_565(obj, UI_COLOR_ACCENT);
    lv_obj_set_style_radius(obj, 2, UI_SEL_MAIN);
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
}

void ui_label_small_style(lv_obj_t *label) {
    lv_obj_set_style_text_font(label, font_get(2), UI_SEL_MAIN);
    lv_obj_set_width(label, LV_SIZE_CONTENT);
    lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_LEFT, UI_SEL_MAIN);
    lv_obj_align(label, LV_ALIGN_TOP_LEFT, 12, 7);
}

void ui_press_mirror_cb(lv_event_t *e) {
    auto *sibling = static_cast<lv_obj_t *>(lv_event_get_user_data(e));
    if (lv_event_get_code(e) == LV_EVENT_PRESSED)
        lv_obj_add_state(sibling, LV_STATE_PRESSED);
    else
        lv_obj_clear_state(sibling, LV_STATE_PRESSED);
}

void ui_row_press_style(lv_obj_t *row) {
    lv_obj_set_style_bg_color(row, ui_color_565(UI_COLOR_ROW_PRESSED), UI_SEL_PRESSED);
    border_set(row, 1, UI_COLOR_ACCENT, UI_SEL_PRESSED);
    lv_obj_t *parent = lv_obj_get_parent(row);
    if (!parent) return;
    uint32_t next = lv_obj_get_index(row) + 1;
    if (next >= lv_obj_get_child_cnt(parent)) return;
    lv_obj_t *sibling = lv_obj_get_child(parent, static_cast<int32_t>(next));
    lv_obj_set_style_bg_color(sibling, ui_color_565(UI_COLOR_ACCENT), UI_SEL_PRESSED);
    for (lv_event_code_t code : {LV_EVENT_PRESSED, LV_EVENT_RELEASED, LV_EVENT_PRESS_LOST})
        lv_obj_add_event_cb(row, ui_press_mirror_cb, code, sibling);
}

void ui_popup_style(lv_obj_t *box, lv_obj_t *label, uint32_t rgb) {
    ui_bg_color_set_565(box, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(box, 12, UI_SEL_MAIN);
    border_set(box, 1, UI_COLOR_FRAME, UI_SEL_MAIN);
    lv_obj_set_style_shadow_width(box, 0, UI_SEL_MAIN);
    if (!label) return;
    lv_color_t text = rgb == 0x00FF00   ? ui_color_565(UI_COLOR_POPUP_GREEN)
                      : rgb == 0xFF0000 ? ui_color_565(UI_COLOR_POPUP_RED)
                                        : ui_color_literal(rgb);
    lv_obj_set_style_text_color(label, text, UI_SEL_MAIN);
}

void ui_icon_image_style(lv_obj_t *img) {
    lv_obj_set_style_img_recolor(img, ui_color_theme(0xFFFFFF), UI_SEL_MAIN);
    lv_obj_set_style_img_recolor_opa(img, LV_OPA_COVER, UI_SEL_MAIN);
    lv_img_set_zoom(img, 192);
}

void ui_icon_image_style_2(lv_obj_t *img) {
    ui_icon_image_style(img);
}

void ui_dropdown_style(lv_obj_t *dropdown, lv_obj_t *arrow_label) {
    ui_bg_color_set_565(dropdown, UI_COLOR_BUTTON_BG);
    lv_obj_set_style_bg_color(dropdown, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_PRESSED);
    lv_obj_set_style_text_color(dropdown, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_obj_set_style_text_font(dropdown, font_get(4), UI_SEL_MAIN);
    lv_obj_set_style_radius(dropdown, 8, UI_SEL_MAIN);
    lv_obj_set_style_border_width(dropdown, 0, UI_SEL_MAIN);
    lv_obj_set_style_pad_left(dropdown, 14, UI_SEL_MAIN);
    lv_obj_set_style_pad_right(dropdown, 14, UI_SEL_MAIN);
    // Top and bottom padding leave 28 px for the text.
    lv_coord_t pad =
        static_cast<lv_coord_t>((lv_obj_get_style_height(dropdown, LV_PART_MAIN) - 28) / 2);
    lv_obj_set_style_pad_top(dropdown, pad, UI_SEL_MAIN);
    lv_obj_set_style_pad_bottom(dropdown, pad, UI_SEL_MAIN);
    if (arrow_label) {
        lv_obj_set_style_text_color(arrow_label, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
        lv_obj_align(arrow_label, LV_ALIGN_RIGHT_MID, 0, 0);
    }
    lv_obj_t *list = lv_dropdown_get_list(dropdown);
    ui_bg_color_set_565(list, UI_COLOR_CARD_BG);
    lv_obj_set_style_text_color(list, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_obj_set_style_radius(list, 10, UI_SEL_MAIN);
    border_set(list, 1, UI_COLOR_FRAME, UI_SEL_MAIN);
    lv_obj_set_style_pad_all(list, 12, UI_SEL_MAIN);
    constexpr lv_style_selector_t SELECTED = ui_sel(LV_PART_SELECTED, LV_STATE_CHECKED);
    lv_obj_set_style_bg_color(list, ui_color_565(UI_COLOR_SELECTED_BG), SELECTED);
    lv_obj_set_style_text_color(list, ui_color_565(UI_COLOR_ACCENT), SELECTED);
    constexpr lv_style_selector_t SELECTED_PRESSED = ui_sel(LV_PART_SELECTED, LV_STATE_PRESSED);
    lv_obj_set_style_bg_color(list, ui_color_565(UI_COLOR_BUTTON_BG), SELECTED_PRESSED);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER, SELECTED_PRESSED);
    lv_obj_set_style_bg_color(list, ui_color_565(UI_COLOR_BUTTON_PRESSED), LV_PART_SCROLLBAR);
    lv_obj_set_style_bg_opa(list, LV_OPA_COVER, LV_PART_SCROLLBAR);
}

void ui_close_button_style(lv_obj_t *button, lv_obj_t *image, lv_obj_t *frame, lv_obj_t *inner) {
    bg_set(button, ui_color_565(UI_COLOR_BUTTON_BG), LV_OPA_COVER);
    lv_obj_set_style_radius(button, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    // The largest square centred in the panel's set area.
    lv_coord_t w = lv_obj_get_style_width(button, LV_PART_MAIN);
    lv_coord_t h = lv_obj_get_style_height(button, LV_PART_MAIN);
    lv_coord_t side = std::min(w, h);
    lv_obj_set_pos(
        button, static_cast<lv_coord_t>(lv_obj_get_style_x(button, LV_PART_MAIN) + (w - side) / 2),
        static_cast<lv_coord_t>(lv_obj_get_style_y(button, LV_PART_MAIN) + (h - side) / 2));
    lv_obj_set_size(button, side, side);
    lv_obj_set_style_bg_color(button, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_PRESSED);
    lv_obj_add_flag(image, LV_OBJ_FLAG_HIDDEN);
    lv_obj_t *cross = lv_label_create(button);
    lv_label_set_text(cross, LV_SYMBOL_CLOSE);
    lv_obj_set_style_text_font(cross, &lv_font_montserrat_20, UI_SEL_MAIN);
    lv_obj_set_style_text_color(cross, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_obj_clear_flag(cross, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_center(cross);
    ui_bg_color_set_565(frame, UI_COLOR_CARD_BG);
    lv_obj_set_style_border_width(frame, 0, UI_SEL_MAIN);
    lv_obj_set_style_radius(frame, 8, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(inner, LV_OPA_TRANSP, UI_SEL_MAIN);
    lv_obj_set_style_border_width(inner, 0, UI_SEL_MAIN);
}
