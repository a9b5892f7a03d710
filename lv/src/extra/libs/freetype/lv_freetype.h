// TrueType fonts through FreeType, with a glyph cache.
#pragma once

#include "../../../font/lv_font.h"

typedef enum {
    FT_FONT_STYLE_NORMAL = 0,
    FT_FONT_STYLE_ITALIC = 1 << 0,
    FT_FONT_STYLE_BOLD = 1 << 1,
} LV_FT_FONT_STYLE;

typedef struct {
    const char *name; // file path, read when mem is null; required also with mem
    const void *mem;  // the font file in memory (kept by the caller)
    size_t mem_size;
    lv_font_t *font; // set by lv_ft_font_init
    uint16_t weight; // pixel size
    uint16_t style;  // LV_FT_FONT_STYLE
} lv_ft_info_t;

// Cache limits: faces, sizes and bytes of glyph bitmaps.
bool lv_freetype_init(uint16_t max_faces, uint16_t max_sizes, uint32_t max_bytes);
void lv_freetype_destroy(void);
// Creates info->font for the face at info->weight pixels; false on failure, also for a null name
// (as LVGL 8.3, which names every face by it, even one in memory).
bool lv_ft_font_init(lv_ft_info_t *info);
void lv_ft_font_destroy(lv_font_t *font);
