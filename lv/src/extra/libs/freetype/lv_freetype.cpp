// The FreeType binding: fonts from TrueType files or memory, sharing one bounded cache.
#include "lv_freetype.h"

#include "../../../font/lv_font_ft.h"
#include "../../../misc/lv_mem.h"

#include <string.h>

static lv_font_ft_pool_t *ft_pool;

bool lv_freetype_init(uint16_t max_faces, uint16_t max_sizes, uint32_t max_bytes) {
    if (ft_pool != NULL) return true;
    ft_pool = lv_font_ft_pool_create(max_faces, max_sizes, max_bytes);
    return ft_pool != NULL;
}

void lv_freetype_destroy(void) {
    lv_font_ft_pool_destroy(ft_pool);
    ft_pool = NULL;
}

bool lv_ft_font_init(lv_ft_info_t *info) {
    info->font = NULL;
    if (ft_pool == NULL || info->name == NULL) return false;
    lv_font_t *font = (lv_font_t *)lv_mem_alloc(sizeof(lv_font_t));
    if (font == NULL) return false;
    lv_font_ft_src_t src = {};
    src.name = info->name;
    src.mem = info->mem;
    src.mem_size = info->mem_size;
    src.px = info->weight;
    src.style = info->style;
    if (!lv_font_ft_create(font, ft_pool, &src)) {
        lv_mem_free(font);
        return false;
    }
    info->font = font;
    return true;
}

void lv_ft_font_destroy(lv_font_t *font) {
    if (font == NULL) return;
    lv_font_ft_delete(font);
    lv_mem_free(font);
}
