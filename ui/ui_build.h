// The builders that pages compose their screens from. Each creates its objects under parent,
// gives them the kit's look and returns the object the caller goes on to fill. Texts are
// English and shown translated unless said otherwise; fonts are size indexes; rgb arguments are
// theme colours (RGB888 through ui_theme_color) unless said otherwise.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Builders in pixels, given coordinates already scaled by their caller.

// A transparent, borderless object that neither takes clicks nor scrolls.
lv_obj_t *ui_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
// A label in the font and colour; with w > 0 it is w wide and wraps, else it takes its text's
// size.
lv_obj_t *ui_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          const char *text, int font, uint32_t rgb, lv_text_align_t align);
// A label on one line in a box w wide and one line high that cuts it at its right edge. Mode 1
// aligns it left, 3 right, any other centres it; a text wider than the box is aligned left so
// that its beginning shows. Returns the label.
lv_obj_t *ui_label_boxed_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                const char *text, int font, uint32_t rgb, int mode);
// Room a fitted text leaves at each side of its box.
enum { UI_TEXT_FIT_MARGIN = 2 };
// A label of the text, w wide, in the largest size index of class cls (font_fit_select) at
// which it fits w less UI_TEXT_FIT_MARGIN each side; a text too wide even at 10 px stays on
// one line, cut with dots. The other arguments as ui_label_create.
lv_obj_t *ui_label_fit_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                              const char *text, int cls, uint32_t rgb, lv_text_align_t align);
// A label whose text is wider than w in its font: one line, w wide, cut with dots.
void ui_label_cut_to(lv_obj_t *label, lv_coord_t w);
// A card-coloured panel with rounded corners.
lv_obj_t *ui_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
// A dark box showing a value in the accent colour, empty at first. Returns its centred label.
lv_obj_t *ui_value_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                              lv_coord_t h, int font);
// A value box 38 px high in font index 3 that shows parameter id in dB and follows it.
void ui_db_readout_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, uint16_t id);
// Parameter subscriber: the label given as user data shows the level in dB.
void ui_db_label_param_cb(uint16_t id, uint16_t value, void *label);
// A clickable grey panel with a centred white text in font index 4.
lv_obj_t *ui_big_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h, const char *text);
// A clickable button panel, lighter while pressed, with a centred text.
lv_obj_t *ui_text_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h, const char *text, int font);
// A framed inner panel with an optional caption on its left (none for null or "").
lv_obj_t *ui_caption_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, const char *caption);
// A label of symbol glyphs: the text as it is, in an LVGL font, in the literal colour rgb, not
// clickable; the caller places it.
lv_obj_t *ui_icon_label_create(lv_obj_t *parent, const char *text, const lv_font_t *font,
                               uint32_t rgb);

// Builders in design units of the 1600 x 1000 grid, scaled when they are called.

// A card with a small caption over its top left (the caption is a sibling on parent).
lv_obj_t *ui_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                         const char *caption);
lv_obj_t *ui_card_create_2(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                           const char *caption);
// A card with a title and an inner panel (siblings on parent); with a callback the card is
// clickable, calls it on LV_EVENT_CLICKED with user and shows the pressed row look. Returns the
// inner panel, which clips its content to its rounded corners.
lv_obj_t *ui_titled_card_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                const char *title, lv_event_cb_t cb, void *user);
// A section box with a title strip and a centred title (siblings on parent). Returns the box.
lv_obj_t *ui_section_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                            const char *title);

// The title font index of ui_section_fit_create; UI_SECTION_TITLE_FIT fits each title to its
// section.
enum { UI_SECTION_TITLE_FIT = 10 };
extern int ui_section_title_font;

// A section 64/1000 of the screen high whose title strip, kept as the box's user data, callers
// may recolour. Returns the box.
lv_obj_t *ui_section_fit_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                const char *title);
// A caption from x with a rule from x_rule to x_end on its right: a thin grey one, or with arrow
// a thicker accent one ending in a ">".
void ui_caption_rule_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t x_rule, int32_t x_end,
                            const char *text, bool arrow);
// The title block at the top left of a detail page: places icon (an image of 32 px, zoomed down
// on narrow canvases) and shows title over value in the largest of font index 3, 2, 1, 0 that
// fits the title. Returns the value label.
lv_obj_t *ui_page_title_create(lv_obj_t *parent, lv_obj_t *icon, const char *title,
                               const char *value);
