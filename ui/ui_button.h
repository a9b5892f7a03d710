// The kit's labelled button with its colour states, the looks that act on a button, and the drawn
// switch (a track and a knob, not LVGL's switch widget). Coordinates are pixels.
#pragma once

#include "lvgl.h"

#include <cstdint>

struct ui_button_t {
    lv_obj_t *btn;
    lv_obj_t *label; // may be null
};

// Colour states: background and label text, RGB888 used as they are.
enum {
    UI_BTN_OFF = 0,      // 0x353A41 / 0xF5F7F9
    UI_BTN_ACCENT = 1,   // 0x03B1E7 / 0x06121C
    UI_BTN_RED = 2,      // 0xE5484D / 0xFFFFFF
    UI_BTN_GREEN = 3,    // 0x3DBE6B / 0x05140B
    UI_BTN_ACCENT_2 = 4, // 0x03B1E7 / 0x06121C
    UI_BTN_AMBER = 5,    // 0xF2B53A / 0x1A1200
    UI_BTN_STATE_COUNT = 6,
};

// The switch's size and on-colour of the bound switches.
enum { UI_SWITCH_W = 44, UI_SWITCH_H = 24, UI_SWITCH_KNOB = 18 };

enum { UI_CHANNEL_COLOR_COUNT = 12 };
// The name colours of parameter values 1..12 (index value - 1), RGB888 used as they are.
extern const uint32_t ui_channel_colors[UI_CHANNEL_COLOR_COUNT];

// Radius 6, no border, background 0x31C8; initialised on the first button.
extern lv_style_t ui_button_style;
extern bool ui_button_style_ready;

// A clickable, non-scrolling button with the shared style, lighter while pressed, and a centred
// label of the translated text in font index font. Fills out and returns it.
ui_button_t *ui_button_create(ui_button_t *out, lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                              lv_coord_t w, lv_coord_t h, const char *text, int font);
// As ui_button_create, the label in the largest size index of class cls (font_fit_select) at
// which the text fits the button less UI_TEXT_FIT_MARGIN each side; a text too wide even at
// 10 px is cut with dots.
ui_button_t *ui_button_create_fit(ui_button_t *out, lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                  lv_coord_t w, lv_coord_t h, const char *text, int cls);
// Colour state 0..5 (other values change nothing); without a label only the background.
void ui_button_set_state(const ui_button_t *button, int state);
// The selected look of a knob, value box or control: a dark accent background, a 2 px accent
// border and white text; unselected the state-0 look without border.
void ui_select_highlight(const ui_button_t *button, bool selected);
// Two buttons stacked as a selector on a shared rounded backdrop (drawn behind the first);
// which (0 or 1) is the chosen one, any other value chooses neither.
void ui_segment_pair_style(const ui_button_t *first, const ui_button_t *second, int which);
// No background, border or shadow, also while pressed; the label small, dim and at the left.
void ui_button_flat_style(const ui_button_t *button);
// Two tabs side by side on a rounded dark bar w x h at (x, y): each (w - 8) / 2 x (h - 8), 4 px
// in, with the translated texts centred in font index font; the chosen one (0 or 1) dark accent
// with accent text, the other with text in the literal other_rgb. CLICKED of tab i calls cb with
// user data i. Returns the bar.
lv_obj_t *ui_tab_pair_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, const char *const texts[2], int chosen,
                             uint32_t other_rgb, int font, lv_event_cb_t cb);

// A switch track at (x, y), off; on_rgb is its on colour, kept as the track's user data.
lv_obj_t *ui_switch_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, uint32_t on_rgb);
void ui_switch_set(lv_obj_t *track, bool on);
// A switch centred near the bottom of the button, its label made small. Returns the switch.
lv_obj_t *ui_button_add_switch(const ui_button_t *button, uint32_t on_rgb);
// A flat row with its switch at the right end (or centred, the label hidden), off. Returns the
// switch.
lv_obj_t *ui_button_make_switch_row(const ui_button_t *button, uint32_t on_rgb, bool show_label);
// A dark button with a symbol label under a small caption (returned), or without icon_text a
// switch button, off (its switch returned).
lv_obj_t *ui_button_set_icon(const ui_button_t *button, uint32_t on_rgb, const char *icon_text);
// Shows on or off on a button that carries a switch: 1 then; 0 and nothing done for any other
// button.
int ui_switch_button_refresh(const ui_button_t *button, bool on);
