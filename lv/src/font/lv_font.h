// Fonts: glyph descriptions and bitmaps behind two callbacks.
#pragma once

#include "../misc/lv_area.h"
#include "../misc/lv_types.h"
#include "lv_symbol_def.h"

struct _lv_font_t;

typedef struct {
    const struct _lv_font_t *resolved_font; // the font of the fallback chain that has the glyph
    uint16_t adv_w; // advance in whole pixels
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;  // from the pen position to the box's left edge
    int16_t ofs_y;  // from the baseline to the box's bottom edge
    uint8_t bpp : 4; // bits per coverage value: 1, 2, 4 or 8
    uint8_t is_placeholder : 1;
} lv_font_glyph_dsc_t;

enum {
    LV_FONT_SUBPX_NONE,
    LV_FONT_SUBPX_HOR,
    LV_FONT_SUBPX_VER,
    LV_FONT_SUBPX_BOTH,
};
typedef uint8_t lv_font_subpx_t;

typedef struct _lv_font_t {
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t letter,
                          uint32_t letter_next);
    // Coverage values of the glyph, rows of box_w values packed at bpp bits, top row first.
    const uint8_t *(*get_glyph_bitmap)(const struct _lv_font_t *, uint32_t);
    lv_coord_t line_height;
    lv_coord_t base_line; // from the bottom of the line box to the baseline
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
    const void *dsc;
    const struct _lv_font_t *fallback; // asked for glyphs this font lacks
    void *user_data;
} lv_font_t;

const uint8_t *lv_font_get_glyph_bitmap(const lv_font_t *font_p, uint32_t letter);
bool lv_font_get_glyph_dsc(const lv_font_t *font_p, lv_font_glyph_dsc_t *dsc_out, uint32_t letter,
                           uint32_t letter_next);
uint16_t lv_font_get_glyph_width(const lv_font_t *font, uint32_t letter, uint32_t letter_next);

static inline lv_coord_t lv_font_get_line_height(const lv_font_t *font_p) {
    return font_p->line_height;
}

#define LV_FONT_DECLARE(font_name) extern const lv_font_t font_name;

// The built-in fonts: the interface face at 14, 20 and 24 px with the symbol glyphs.
LV_FONT_DECLARE(lv_font_montserrat_14)
LV_FONT_DECLARE(lv_font_montserrat_20)
LV_FONT_DECLARE(lv_font_montserrat_24)

#define LV_FONT_DEFAULT (&lv_font_montserrat_14)

static inline const lv_font_t *lv_font_default(void) { return LV_FONT_DEFAULT; }
