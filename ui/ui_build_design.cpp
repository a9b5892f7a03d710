// Builders in design units: cards, sections, caption rules and the detail-page title block.
#include "ui/ui_build.h"

#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>

int ui_section_title_font = UI_SECTION_TITLE_FIT;

namespace {

constexpr uint32_t CAPTION_GREY = 0xB3B9C0;
constexpr uint32_t SECTION_GREY = 0x393C41;

// Each of x, y, w and h is scaled on its own.
lv_obj_t *design_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    return ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(h));
}

lv_obj_t *card_panel(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    lv_obj_t *card = design_panel(parent, x, y, w, h);
    ui_bg_color_set_565(card, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(card, 8, UI_SEL_MAIN);
    return card;
}

// The strip along the top of a section, 22/1000 of the screen high.
lv_obj_t *section_strip(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, uint32_t rgb) {
    lv_obj_t *strip =
        ui_panel_create(parent, ui_du_x(x + 1), ui_du_y(y + 1), ui_du_x(w - 2), ui_du_y(22));
    ui_bg_color_set(strip, rgb, LV_OPA_COVER);
    return strip;
}

lv_obj_t *section_box(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    lv_obj_t *box = design_panel(parent, x, y, w, h);
    ui_bg_color_set(box, SECTION_GREY, LV_OPA_COVER);
    lv_obj_set_style_radius(box, 4, UI_SEL_MAIN);
    return box;
}

lv_coord_t line_height(int font) {
    return lv_font_get_line_height(font_get(font));
}

} // namespace

lv_obj_t *ui_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                         const char *caption) {
    lv_obj_t *card = card_panel(parent, x, y, w, h);
    ui_label_boxed_create(parent, ui_du_x(x + 12), ui_du_y(y + 8), ui_du_x(w - 24), caption, 2,
                          CAPTION_GREY, 1);
    return card;
}

lv_obj_t *ui_card_create_2(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                           const char *caption) {
    return ui_card_create(parent, x, y, w, h, caption);
}

lv_obj_t *ui_titled_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                const char *title, lv_event_cb_t cb, void *user) {
    lv_obj_t *card = card_panel(parent, x, y, w, h);
    if (cb) {
        lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(card, cb, LV_EVENT_CLICKED, user);
        ui_row_press_style(card);
    }
    ui_label_create(parent, ui_du_x(x + 16), ui_du_y(y + 17), ui_du_x(w - 100), title, 2,
                    CAPTION_GREY, LV_TEXT_ALIGN_LEFT);
    lv_obj_t *inner = design_panel(parent, x + 16, y + 54, w - 32, h - 70);
    ui_bg_color_set_565(inner, UI_COLOR_PANEL_BG);
    lv_obj_set_style_radius(inner, 4, UI_SEL_MAIN);
    lv_obj_set_style_clip_corner(inner, true, UI_SEL_MAIN);
    return inner;
}

lv_obj_t *ui_section_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                            const char *title) {
    lv_obj_t *box = section_box(parent, x, y, w, h);
    section_strip(parent, x, y, w, SECTION_GREY);
    ui_label_boxed_create(parent, ui_du_x(x), ui_du_y(y + 1), ui_du_x(w), title, 3, 0xFFFFFF, 2);
    return box;
}

lv_obj_t *ui_section_fit_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                const char *title) {
    lv_obj_t *box = section_box(parent, x, y, w, 64);
    lv_obj_set_user_data(box, section_strip(parent, x, y, w, 0x52595A));
    int font = ui_section_title_font;
    if (font == UI_SECTION_TITLE_FIT)
        font = font_fit_select(title, static_cast<lv_coord_t>(ui_du_x(w) - 2), 3);
    // A smaller title sits on the line of the 16 px one.
    lv_coord_t drop = static_cast<lv_coord_t>((line_height(3) - line_height(font)) / 2);
    ui_label_boxed_create(parent, ui_du_x(x), static_cast<lv_coord_t>(ui_du_y(y + 1) + drop),
                          ui_du_x(w), title, font, 0xFFFFFF, 2);
    return box;
}

void ui_caption_rule_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t x_rule, int32_t x_end,
                            const char *text, bool arrow) {
    // The caption takes a smaller size where the gap before the rule is too narrow for it, and
    // pushes the rule on where even the smallest is too wide.
    const lv_coord_t left = ui_du_x(x), gap = ui_du_x(x_rule - x);
    const int font = font_fit_select(text, lv_coord_t(gap - UI_TEXT_FIT_MARGIN), 2);
    const lv_coord_t text_w = font_text_width(ui_text_translate(text), font_get(font));
    const lv_coord_t w = std::max<lv_coord_t>(gap, lv_coord_t(text_w + UI_TEXT_FIT_MARGIN));
    ui_label_create(parent, left, ui_du_y(y), w, text, font, CAPTION_GREY, LV_TEXT_ALIGN_LEFT);
    const lv_coord_t pushed = lv_coord_t(w - gap), rule_x = lv_coord_t(ui_du_x(x_rule) + pushed);
    if (!arrow) {
        lv_obj_t *rule = ui_panel_create(parent, rule_x, ui_du_y(y + 9),
                                         lv_coord_t(ui_du_x(x_end - x_rule) - pushed), 1);
        ui_bg_color_set_565(rule, UI_COLOR_RULE);
        return;
    }
    lv_obj_t *rule = ui_panel_create(parent, rule_x, ui_du_y(y + 9),
                                     lv_coord_t(ui_du_x(x_end - x_rule - 12) - pushed), 2);
    ui_bg_color_set_565(rule, UI_COLOR_ACCENT);
    ui_label_create(parent, ui_du_x(x_end - 20), ui_du_y(y - 1), ui_du_x(20), ">", 3, 0x03B1E7,
                    LV_TEXT_ALIGN_RIGHT);
}

lv_obj_t *ui_page_title_create(lv_obj_t *parent, lv_obj_t *icon, const char *title,
                               const char *value) {
    // The icon's room between the close button and the labels.
    int32_t left = ui_du_x(68) + 2;
    int32_t room = ui_du_x(105) - 1 - left;
    if (room >= 32) {
        lv_obj_set_pos(icon, ui_du_x(71), ui_du_y(20));
    } else {
        // Zoom 256 is full size and scales about the centre: the 32 px icon fills room pixels.
        lv_img_set_zoom(icon, static_cast<uint16_t>(room * 8));
        lv_obj_set_pos(icon, static_cast<lv_coord_t>(left + (room - 32) / 2), ui_du_y(20));
    }
    lv_coord_t width = ui_du_x(77);
    const char *shown = ui_text_translate(title);
    // The largest of 16, 14, 12 and 10 px that fits.
    int font = 3;
    while (font > 0 && font_text_width(shown, font_get(font)) > width) font--;
    lv_coord_t x = ui_du_x(106);
    lv_coord_t base = static_cast<lv_coord_t>(ui_du_y(12) + line_height(3));
    ui_label_boxed_create(parent, x, static_cast<lv_coord_t>(base - line_height(font)), width,
                          title, font, 0xFFFFFF, 2);
    return ui_label_boxed_create(parent, x, base, width, value, font, 0xFFFFFF, 2);
}
