// Style helpers shared by the kit and the pages. Unless a state or part is named they act on
// the main part in the default state. rgb arguments are design colours (RGB888): theme ones go
// through ui_theme_color, literal ones are converted as they are.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Style selectors. Parts and states are separate enumerations, so a part is widened to the
// selector type before a state is or'ed into it.
constexpr lv_style_selector_t ui_sel(lv_style_selector_t part, lv_style_selector_t state) {
    return part | state;
}
inline constexpr lv_style_selector_t UI_SEL_MAIN = ui_sel(LV_PART_MAIN, LV_STATE_DEFAULT);
inline constexpr lv_style_selector_t UI_SEL_PRESSED = ui_sel(LV_PART_MAIN, LV_STATE_PRESSED);
inline constexpr lv_style_selector_t UI_SEL_CHECKED = ui_sel(LV_PART_MAIN, LV_STATE_CHECKED);

// Background in the theme colour of rgb at opacity opa, without gradient.
void ui_bg_color_set(lv_obj_t *obj, uint32_t rgb, lv_opa_t opa);
void ui_bg_color_set_opaque(lv_obj_t *obj, uint32_t rgb);
// Background in the literal colour rgb, opaque, without gradient.
void ui_bg_color_set_raw(lv_obj_t *obj, uint32_t rgb);
// Opaque background in an RGB565 word of the kit (a gradient set earlier stays).
void ui_bg_color_set_565(lv_obj_t *obj, uint16_t color);
// Opaque vertical gradient between two literal colours.
void ui_bg_gradient_set(lv_obj_t *obj, uint32_t top_rgb, uint32_t bottom_rgb);
// A border in the theme colour of rgb only for a saturated rgb; a grey or black removes the
// border (width 0) and leaves its colour and opacity alone.
void ui_border_set(lv_obj_t *obj, lv_coord_t width, uint32_t rgb, lv_opa_t opa);

// The selected look of a header tab: its background and an accent bar along its top.
void ui_tab_underline_add(lv_obj_t *tab);
// An accent selection marker (beside value boxes and rows); not clickable.
void ui_marker_style(lv_obj_t *obj);
// The small caption of a button: font index 2, content width, left, at (12, 7) in its parent.
void ui_label_small_style(lv_obj_t *label);
// The pressed look of a clickable row; the object after it in its parent, when there is one,
// lights up in the accent colour while the row is pressed.
void ui_row_press_style(lv_obj_t *row);
// Mirrors the row's press onto the sibling given as user data.
void ui_press_mirror_cb(lv_event_t *e);
// The box of a toast, message or dialog; label (may be null) takes its text colour from rgb:
// 0x00FF00 and 0xFF0000 give the popup green and red, anything else its literal colour.
void ui_popup_style(lv_obj_t *box, lv_obj_t *label, uint32_t rgb);
// The icon look: recoloured to the theme white, drawn at 3/4 size.
void ui_icon_image_style(lv_obj_t *img);
void ui_icon_image_style_2(lv_obj_t *img);
// A dropdown as a dark rounded button with its list styled to match; arrow_label (may be null)
// is dimmed and put at the right end.
void ui_dropdown_style(lv_obj_t *dropdown, lv_obj_t *arrow_label);
// Turns a back/close panel into a round close button with a cross in place of its image, and
// restyles the title boxes beside it: frame as a card, inner transparent.
void ui_close_button_style(lv_obj_t *button, lv_obj_t *image, lv_obj_t *frame, lv_obj_t *inner);
