// The labelled button, its colour states and looks, and the drawn switch.
#include "ui/ui_button.h"

#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>

const uint32_t ui_channel_colors[UI_CHANNEL_COLOR_COUNT] = {
    0x4175C5, 0x5218F6, 0x00D2D5, 0x839931, 0x00C252, 0x00A5FF,
    0xA414F6, 0xEED641, 0xF60041, 0xFF5D62, 0xFF0CF6, 0xC56129,
};

lv_style_t ui_button_style;
bool ui_button_style_ready;

namespace {

struct state_colors_t {
    uint32_t bg, text;
};

constexpr state_colors_t STATE_COLORS[UI_BTN_STATE_COUNT] = {
    {0x353A41, 0xF5F7F9}, {0x03B1E7, 0x06121C}, {0xE5484D, 0xFFFFFF},
    {0x3DBE6B, 0x05140B}, {0x03B1E7, 0x06121C}, {0xF2B53A, 0x1A1200},
};

// The segment pair's backdrop and its two looks (RGB888 backgrounds, RGB565 texts).
constexpr uint16_t SEGMENT_BACKDROP = UI_COLOR_CARD_BG;
constexpr uint32_t SEGMENT_CHOSEN_BG = 0x0B3A4D, SEGMENT_OTHER_BG = 0x1E2126;
constexpr uint16_t SEGMENT_CHOSEN_TEXT = UI_COLOR_ACCENT, SEGMENT_OTHER_TEXT = UI_COLOR_DIM_TEXT;

// A switch sits lower on a button taller than this.
constexpr lv_coord_t SWITCH_BUTTON_LOW_H = 60;
constexpr lv_coord_t KNOB_INSET = 3, KNOB_ON_X = UI_SWITCH_W - UI_SWITCH_KNOB - KNOB_INSET;

void button_style_init(void) {
    if (ui_button_style_ready) return;
    lv_style_init(&ui_button_style);
    lv_style_set_radius(&ui_button_style, 6);
    lv_style_set_border_width(&ui_button_style, 0);
    lv_style_set_bg_color(&ui_button_style, ui_color_565(UI_COLOR_BUTTON_BG));
    lv_style_set_bg_opa(&ui_button_style, LV_OPA_COVER);
    ui_button_style_ready = true;
}

void transparent_look(lv_obj_t *btn) {
    lv_obj_set_style_bg_opa(btn, LV_OPA_TRANSP, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(btn, LV_OPA_TRANSP, UI_SEL_PRESSED);
    lv_obj_set_style_border_width(btn, 0, UI_SEL_MAIN);
    lv_obj_set_style_shadow_width(btn, 0, UI_SEL_MAIN);
}

lv_coord_t style_w(lv_obj_t *obj) {
    return lv_obj_get_style_width(obj, LV_PART_MAIN);
}
lv_coord_t style_h(lv_obj_t *obj) {
    return lv_obj_get_style_height(obj, LV_PART_MAIN);
}

void segment_look(const ui_button_t *b, bool chosen) {
    lv_obj_set_style_border_width(b->btn, 0, UI_SEL_MAIN);
    lv_obj_set_style_radius(b->btn, 9, UI_SEL_MAIN);
    ui_bg_color_set_raw(b->btn, chosen ? SEGMENT_CHOSEN_BG : SEGMENT_OTHER_BG);
    if (b->label)
        lv_obj_set_style_text_color(
            b->label, ui_color_565(chosen ? SEGMENT_CHOSEN_TEXT : SEGMENT_OTHER_TEXT), UI_SEL_MAIN);
}

} // namespace

ui_button_t *ui_button_create(ui_button_t *out, lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                              lv_coord_t w, lv_coord_t h, const char *text, int font) {
    button_style_init();
    lv_obj_t *btn = ui_panel_create(parent, x, y, w, h);
    lv_obj_add_flag(btn, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_style(btn, &ui_button_style, 0);
    lv_obj_set_style_bg_color(btn, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_PRESSED);
    lv_obj_t *label = lv_label_create(btn);
    lv_obj_set_style_text_font(label, font_get(font), UI_SEL_MAIN);
    lv_obj_set_style_text_color(label, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_label_set_text(label, ui_text_translate(text));
    lv_obj_center(label);
    *out = {btn, label};
    return out;
}

ui_button_t *ui_button_create_fit(ui_button_t *out, lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                  lv_coord_t w, lv_coord_t h, const char *text, int cls) {
    const lv_coord_t room = static_cast<lv_coord_t>(w - 2 * UI_TEXT_FIT_MARGIN);
    ui_button_create(out, parent, x, y, w, h, text, font_fit_select(text, room, cls));
    ui_label_cut_to(out->label, room);
    lv_obj_set_style_text_align(out->label, LV_TEXT_ALIGN_CENTER, UI_SEL_MAIN);
    lv_obj_center(out->label);
    return out;
}

void ui_button_set_state(const ui_button_t *button, int state) {
    if (state < 0 || state >= UI_BTN_STATE_COUNT) return;
    ui_bg_color_set_raw(button->btn, STATE_COLORS[state].bg);
    if (button->label)
        lv_obj_set_style_text_color(button->label, ui_color_literal(STATE_COLORS[state].text),
                                    UI_SEL_MAIN);
}

void ui_select_highlight(const ui_button_t *button, bool selected) {
    ui_button_set_state(button, UI_BTN_OFF);
    if (!selected) {
        lv_obj_set_style_border_width(button->btn, 0, UI_SEL_MAIN);
        return;
    }
    ui_bg_color_set_565(button->btn, UI_COLOR_SELECTED_BG);
    lv_obj_set_style_border_width(button->btn, 2, UI_SEL_MAIN);
    lv_obj_set_style_border_color(button->btn, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(button->btn, LV_OPA_COVER, UI_SEL_MAIN);
    if (button->label)
        lv_obj_set_style_text_color(button->label, ui_color_565(UI_COLOR_WHITE), UI_SEL_MAIN);
}

void ui_segment_pair_style(const ui_button_t *first, const ui_button_t *second, int which) {
    lv_obj_update_layout(first->btn);
    const lv_coord_t x = lv_obj_get_x(first->btn), y = lv_obj_get_y(first->btn);
    const lv_coord_t bottom = lv_obj_get_y(second->btn) + lv_obj_get_height(second->btn);
    lv_obj_t *backdrop = ui_panel_create(
        lv_obj_get_parent(first->btn), static_cast<lv_coord_t>(x - 4),
        static_cast<lv_coord_t>(y - 4), static_cast<lv_coord_t>(lv_obj_get_width(first->btn) + 8),
        static_cast<lv_coord_t>(bottom - y + 8));
    ui_bg_color_set_565(backdrop, SEGMENT_BACKDROP);
    lv_obj_set_style_radius(backdrop, 12, UI_SEL_MAIN);
    lv_obj_move_to_index(backdrop, static_cast<int32_t>(lv_obj_get_index(first->btn)));
    segment_look(first, which == 0);
    segment_look(second, which == 1);
}

lv_obj_t *ui_tab_pair_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, const char *const texts[2], int chosen,
                             uint32_t other_rgb, int font, lv_event_cb_t cb) {
    lv_obj_t *bar = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_raw(bar, SEGMENT_OTHER_BG);
    lv_obj_set_style_radius(bar, 12, UI_SEL_MAIN);
    const lv_coord_t tab_w = static_cast<lv_coord_t>((w - 8) / 2);
    for (int i = 0; i < 2; i++) {
        ui_button_t tab;
        ui_button_create(&tab, bar, static_cast<lv_coord_t>(4 + i * tab_w), 4, tab_w,
                         static_cast<lv_coord_t>(h - 8), texts[i], font);
        segment_look(&tab, i == chosen);
        if (i != chosen)
            lv_obj_set_style_text_color(tab.label, ui_color_literal(other_rgb), UI_SEL_MAIN);
        lv_obj_add_event_cb(tab.btn, cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    }
    return bar;
}

void ui_button_flat_style(const ui_button_t *button) {
    transparent_look(button->btn);
    if (!button->label) return;
    lv_obj_set_style_text_font(button->label, font_get(2), UI_SEL_MAIN);
    lv_obj_set_style_text_color(button->label, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
    lv_obj_set_width(button->label, LV_SIZE_CONTENT);
    lv_obj_align(button->label, LV_ALIGN_LEFT_MID, 0, 0);
}

lv_obj_t *ui_switch_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, uint32_t on_rgb) {
    lv_obj_t *track = ui_panel_create(parent, x, y, UI_SWITCH_W, UI_SWITCH_H);
    lv_obj_set_style_radius(track, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_set_user_data(track, reinterpret_cast<void *>(static_cast<uintptr_t>(on_rgb)));
    lv_obj_t *knob = ui_panel_create(track, KNOB_INSET, KNOB_INSET, UI_SWITCH_KNOB, UI_SWITCH_KNOB);
    lv_obj_set_style_radius(knob, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    ui_switch_set(track, false);
    return track;
}

void ui_switch_set(lv_obj_t *track, bool on) {
    lv_obj_t *knob = lv_obj_get_child(track, 0);
    if (on) {
        ui_bg_color_set_raw(
            track, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lv_obj_get_user_data(track))));
        ui_bg_color_set_565(knob, UI_COLOR_WHITE);
    } else {
        ui_bg_color_set_565(track, UI_COLOR_SWITCH_TRACK_OFF);
        ui_bg_color_set_565(knob, UI_COLOR_SWITCH_KNOB_OFF);
    }
    lv_obj_set_x(knob, on ? KNOB_ON_X : KNOB_INSET);
}

lv_obj_t *ui_button_add_switch(const ui_button_t *button, uint32_t on_rgb) {
    lv_obj_add_flag(button->btn, UI_FLAG_SWITCH_BUTTON);
    if (button->label) ui_label_small_style(button->label);
    const lv_coord_t w = style_w(button->btn), h = style_h(button->btn);
    const lv_coord_t y = static_cast<lv_coord_t>(h <= SWITCH_BUTTON_LOW_H ? h - 27 : h - 38);
    return ui_switch_create(button->btn, static_cast<lv_coord_t>((w - UI_SWITCH_W) / 2), y, on_rgb);
}

lv_obj_t *ui_button_make_switch_row(const ui_button_t *button, uint32_t on_rgb, bool show_label) {
    lv_obj_add_flag(button->btn, UI_FLAG_SWITCH_BUTTON | UI_FLAG_FLAT_BUTTON);
    ui_button_flat_style(button);
    const lv_coord_t w = style_w(button->btn), h = style_h(button->btn);
    lv_coord_t x = static_cast<lv_coord_t>(w - UI_SWITCH_W);
    if (!show_label) {
        if (button->label) lv_obj_add_flag(button->label, LV_OBJ_FLAG_HIDDEN);
        x = static_cast<lv_coord_t>((w - UI_SWITCH_W) / 2);
    }
    lv_obj_t *sw =
        ui_switch_create(button->btn, x, static_cast<lv_coord_t>((h - UI_SWITCH_H) / 2), on_rgb);
    ui_switch_button_refresh(button, false);
    return sw;
}

lv_obj_t *ui_button_set_icon(const ui_button_t *button, uint32_t on_rgb, const char *icon_text) {
    lv_obj_add_flag(button->btn, UI_FLAG_DARK_BUTTON);
    if (!icon_text) {
        lv_obj_t *sw = ui_button_add_switch(button, on_rgb);
        ui_switch_button_refresh(button, false);
        return sw;
    }
    ui_bg_color_set_565(button->btn, UI_COLOR_BUTTON_BG);
    if (button->label) {
        ui_label_small_style(button->label);
        lv_obj_set_style_text_color(button->label, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
    }
    lv_obj_t *icon = lv_label_create(button->btn);
    lv_obj_set_style_text_font(icon, &lv_font_montserrat_20, UI_SEL_MAIN);
    lv_obj_set_style_text_color(icon, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_label_set_text(icon, icon_text);
    lv_obj_align(icon, LV_ALIGN_BOTTOM_MID, 0,
                 style_h(button->btn) <= SWITCH_BUTTON_LOW_H ? -3 : -13);
    return icon;
}

int ui_switch_button_refresh(const ui_button_t *button, bool on) {
    lv_obj_t *btn = button->btn;
    if (!lv_obj_has_flag(btn, UI_FLAG_SWITCH_BUTTON)) return 0;
    ui_button_set_state(button, UI_BTN_OFF);
    ui_bg_color_set_565(btn, lv_obj_has_flag(btn, UI_FLAG_DARK_BUTTON) ? UI_COLOR_BUTTON_BG
                                                                       : UI_COLOR_CARD_BG);
    if (lv_obj_has_flag(btn, UI_FLAG_FLAT_BUTTON)) transparent_look(btn);
    if (button->label)
        lv_obj_set_style_text_color(button->label, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
    ui_switch_set(lv_obj_get_child(btn, -1), on);
    return 1;
}
