// Text: lines broken as lv_txt breaks them, aligned, with selection and decoration; glyphs are
// blended from their coverage bitmaps.
#include "lv_draw_label.h"
#include "lv_draw_rect.h"
#include "lv_draw_sw.h"

#include "../misc/lv_txt.h"

#include <string.h>

#include <algorithm>

// A hint is recomputed when the label moved more than this since it was taken.
#define LABEL_HINT_UPDATE_TH 1024

void lv_draw_label_dsc_init(lv_draw_label_dsc_t *dsc) {
    memset(dsc, 0, sizeof(*dsc));
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
    dsc->font = LV_FONT_DEFAULT;
    dsc->sel_start = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_end = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_color = lv_color_black();
    dsc->sel_bg_color = lv_palette_main(LV_PALETTE_BLUE);
    dsc->bidi_dir = LV_BASE_DIR_LTR;
}

// Coverage row of a glyph bitmap with bpp 1, 2 or 4, expanded to 0..255.
static void label_unpack_row(const uint8_t *bitmap, uint32_t bpp, int32_t box_w, int32_t row,
                             int32_t col1, int32_t len, uint8_t *out) {
    uint32_t max = (1u << bpp) - 1;
    size_t bit = ((size_t)row * (size_t)box_w + (size_t)col1) * bpp;
    for (int32_t i = 0; i < len; i++, bit += bpp) {
        uint32_t v = (bitmap[bit >> 3] >> (8 - bpp - (bit & 7))) & max;
        out[i] = (uint8_t)(v * 255 / max);
    }
}

static void label_placeholder(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc,
                              const lv_point_t *pos, const lv_font_glyph_dsc_t *g) {
    if (g->box_w == 0 || g->box_h == 0) return;
    lv_draw_rect_dsc_t box;
    lv_draw_rect_dsc_init(&box);
    box.bg_opa = LV_OPA_TRANSP;
    box.border_color = dsc->color;
    box.border_opa = dsc->opa;
    box.border_width = 1;
    lv_area_t a = {pos->x, pos->y, (lv_coord_t)(pos->x + g->box_w - 1),
                   (lv_coord_t)(pos->y + g->box_h - 1)};
    lv_draw_rect(draw_ctx, &box, &a);
}

// Blends one glyph into dest; pos is the top left of the line box.
static void label_letter(lv_draw_ctx_t *draw_ctx, const lv_draw_sw_dest_t *dest,
                         const lv_draw_label_dsc_t *dsc, const lv_point_t *pos, uint32_t letter,
                         lv_color_t color) {
    const lv_font_t *font = dsc->font;
    lv_font_glyph_dsc_t g;
    if (!lv_font_get_glyph_dsc(font, &g, letter, 0)) {
        lv_draw_label_dsc_t box_dsc = *dsc;
        box_dsc.color = color;
        label_placeholder(draw_ctx, &box_dsc, pos, &g);
        return;
    }
    if (g.box_w == 0 || g.box_h == 0) return;
    int32_t gx = pos->x + g.ofs_x;
    int32_t gy = pos->y + (font->line_height - font->base_line) - g.box_h - g.ofs_y;
    int32_t x1 = std::max<int32_t>(gx, dest->clip.x1),
            x2 = std::min<int32_t>(gx + g.box_w - 1, dest->clip.x2);
    int32_t y1 = std::max<int32_t>(gy, dest->clip.y1),
            y2 = std::min<int32_t>(gy + g.box_h - 1, dest->clip.y2);
    if (x1 > x2 || y1 > y2) return;
    const uint8_t *bitmap = lv_font_get_glyph_bitmap(g.resolved_font, letter);
    if (bitmap == NULL) return;
    if (g.bpp == 8) {
        // Coverage bytes as they are, the whole box at once.
        lv_area_t box = {(lv_coord_t)gx, (lv_coord_t)gy, (lv_coord_t)(gx + g.box_w - 1),
                         (lv_coord_t)(gy + g.box_h - 1)};
        lv_draw_sw_fill_cov_area(dest, &box, bitmap, g.box_w, color, dsc->opa);
        return;
    }
    // Packed bitmaps are expanded row by row.
    int32_t len = x2 - x1 + 1;
    uint8_t *buf = lv_draw_sw_scratch(5, (size_t)len);
    for (int32_t y = y1; y <= y2; y++) {
        label_unpack_row(bitmap, g.bpp, g.box_w, y - gy, x1 - gx, len, buf);
        lv_draw_sw_fill_cov(dest, x1, y, len, buf, color, dsc->opa);
    }
}

void lv_draw_letter(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc,
                    const lv_point_t *pos_p, uint32_t letter) {
    if (dsc->font == NULL || dsc->opa <= LV_OPA_MIN) return;
    lv_draw_sw_dest_t dest;
    if (!lv_draw_sw_dest_init(&dest, draw_ctx, draw_ctx->clip_area)) return;
    label_letter(draw_ctx, &dest, dsc, pos_p, letter, dsc->color);
}

// The x where a line starts under the alignment.
static int32_t label_line_x(const lv_draw_label_dsc_t *dsc, const lv_area_t *coords,
                            const char *line, uint32_t len, lv_text_align_t align) {
    if (align != LV_TEXT_ALIGN_CENTER && align != LV_TEXT_ALIGN_RIGHT) return coords->x1;
    int32_t line_w = lv_txt_get_width(line, len, dsc->font, dsc->letter_space, dsc->flag);
    int32_t room = lv_area_get_width(coords) - line_w;
    return coords->x1 + (align == LV_TEXT_ALIGN_CENTER ? room / 2 : room);
}

// Underline and strike-through from the line's start to the pen position.
static void label_decor(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, int32_t x1,
                        int32_t x2, int32_t y, lv_color_t color) {
    const lv_font_t *font = dsc->font;
    lv_draw_rect_dsc_t line;
    lv_draw_rect_dsc_init(&line);
    line.bg_color = color;
    line.bg_opa = dsc->opa;
    int32_t thickness = font->underline_thickness > 0 ? font->underline_thickness : 1;
    if (x2 <= x1) return;
    if (dsc->decor & LV_TEXT_DECOR_STRIKETHROUGH) {
        int32_t ly = y + font->line_height / 2 + thickness / 2;
        lv_area_t a = {(lv_coord_t)x1, (lv_coord_t)(ly - thickness + 1), (lv_coord_t)(x2 - 1),
                       (lv_coord_t)ly};
        lv_draw_rect(draw_ctx, &line, &a);
    }
    if (dsc->decor & LV_TEXT_DECOR_UNDERLINE) {
        int32_t ly = y + font->line_height - font->base_line - font->underline_position;
        lv_area_t a = {(lv_coord_t)x1, (lv_coord_t)ly, (lv_coord_t)(x2 - 1),
                       (lv_coord_t)(ly + thickness - 1)};
        lv_draw_rect(draw_ctx, &line, &a);
    }
}

// What drawing the lines of one text needs.
typedef struct {
    lv_draw_ctx_t *draw_ctx;
    lv_draw_sw_dest_t dest;
    const lv_draw_label_dsc_t *dsc;
    const lv_area_t *coords;
    const char *txt;
    lv_text_align_t align;
    lv_coord_t wrap_w;           // lines wrap at this width
    int32_t line_height;         // the font's line and the line space
    uint32_t sel_start, sel_end; // selected characters, or none when has_sel is false
    bool has_sel;
    lv_draw_rect_dsc_t sel_rect;
} label_pass_t;

static uint32_t label_next_line(const label_pass_t *p, uint32_t start) {
    return start + _lv_txt_get_next_line(&p->txt[start], p->dsc->font, p->dsc->letter_space,
                                         p->wrap_w, NULL, p->dsc->flag);
}

// The first line that reaches into the clip area: its start, end and top. A hint remembers the
// first line near the top of a long text that scrolled up. False when no line is left.
static bool label_first_line(const label_pass_t *p, lv_draw_label_hint_t *hint, uint32_t *start,
                             uint32_t *end, int32_t *pos_y) {
    const lv_area_t *coords = p->coords;
    *start = 0;
    *pos_y = coords->y1 + p->dsc->ofs_y;
    if (hint != NULL && p->dsc->ofs_y == 0 && coords->y1 < 0) {
        if (LV_ABS(hint->coord_y - coords->y1) > LABEL_HINT_UPDATE_TH - 2 * p->line_height)
            hint->line_start = -1;
        if (hint->line_start >= 0) {
            *start = (uint32_t)hint->line_start;
            *pos_y += hint->y;
        }
    }
    *end = label_next_line(p, *start);
    int32_t font_h = lv_font_get_line_height(p->dsc->font);
    while (*pos_y + font_h < p->draw_ctx->clip_area->y1) {
        *start = *end;
        *end = label_next_line(p, *start);
        *pos_y += p->line_height;
        if (hint != NULL && *pos_y >= -LABEL_HINT_UPDATE_TH && hint->line_start < 0) {
            hint->line_start = (int32_t)*start;
            hint->y = *pos_y - coords->y1;
            hint->coord_y = coords->y1;
        }
        if (p->txt[*start] == '\0') return false;
    }
    return true;
}

static void label_draw_line(label_pass_t *p, uint32_t start, uint32_t end, int32_t pos_y) {
    const lv_draw_label_dsc_t *dsc = p->dsc;
    int32_t x_start = label_line_x(dsc, p->coords, &p->txt[start], end - start, p->align);
    lv_point_t pos = {(lv_coord_t)(x_start + dsc->ofs_x), (lv_coord_t)pos_y};
    uint32_t char_id = p->has_sel ? _lv_txt_encoded_get_char_id(p->txt, start) : 0;
    for (uint32_t i = start; i < end; char_id++) {
        uint32_t letter = _lv_txt_encoded_next(p->txt, &i);
        uint32_t j = i;
        uint32_t letter_next = i < end ? _lv_txt_encoded_next(p->txt, &j) : 0;
        int32_t letter_w = lv_font_get_glyph_width(dsc->font, letter, letter_next);
        lv_color_t color = dsc->color;
        if (p->has_sel && char_id >= p->sel_start && char_id < p->sel_end) {
            lv_area_t sel = {pos.x, pos.y, (lv_coord_t)(pos.x + letter_w + dsc->letter_space - 1),
                             (lv_coord_t)(pos.y + p->line_height - 1)};
            lv_draw_rect(p->draw_ctx, &p->sel_rect, &sel);
            color = dsc->sel_color;
        }
        label_letter(p->draw_ctx, &p->dest, dsc, &pos, letter, color);
        if (letter_w > 0) pos.x = (lv_coord_t)(pos.x + letter_w + dsc->letter_space);
    }
    if (dsc->decor != LV_TEXT_DECOR_NONE)
        label_decor(p->draw_ctx, dsc, x_start + dsc->ofs_x, pos.x, pos_y, dsc->color);
}

// Draws the lines that meet the clip area (which the caller narrowed to the label).
static void label_lines(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc,
                        const lv_area_t *coords, const char *txt, lv_draw_label_hint_t *hint) {
    label_pass_t p;
    p.draw_ctx = draw_ctx;
    if (!lv_draw_sw_dest_init(&p.dest, draw_ctx, coords)) return;
    p.dsc = dsc;
    p.coords = coords;
    p.txt = txt;
    p.align = dsc->align == LV_TEXT_ALIGN_AUTO ? (lv_text_align_t)LV_TEXT_ALIGN_LEFT : dsc->align;
    // An expanding text breaks only at line feeds, whatever the width.
    p.wrap_w = lv_area_get_width(coords);
    p.line_height = lv_font_get_line_height(dsc->font) + dsc->line_space;
    p.sel_start = std::min(dsc->sel_start, dsc->sel_end);
    p.sel_end = std::max(dsc->sel_start, dsc->sel_end);
    p.has_sel = p.sel_start != LV_DRAW_LABEL_NO_TXT_SEL && p.sel_end != LV_DRAW_LABEL_NO_TXT_SEL;
    lv_draw_rect_dsc_init(&p.sel_rect);
    p.sel_rect.bg_color = dsc->sel_bg_color;

    uint32_t start, end;
    int32_t pos_y;
    if (!label_first_line(&p, hint, &start, &end, &pos_y)) return;
    while (txt[start] != '\0' && pos_y <= draw_ctx->clip_area->y2) {
        label_draw_line(&p, start, end, pos_y);
        start = end;
        end = label_next_line(&p, start);
        pos_y += p.line_height;
    }
}

void lv_draw_label(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_area_t *coords,
                   const char *txt, lv_draw_label_hint_t *hint) {
    if (dsc->opa <= LV_OPA_MIN || dsc->font == NULL || txt == NULL || txt[0] == '\0') return;
    // Nothing of the text leaves the label's area.
    lv_area_t clipped;
    if (!_lv_area_intersect(&clipped, coords, draw_ctx->clip_area)) return;
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    draw_ctx->clip_area = &clipped;
    label_lines(draw_ctx, dsc, coords, txt, hint);
    draw_ctx->clip_area = clip_ori;
}
