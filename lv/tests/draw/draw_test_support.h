// Small draw targets and fonts with known glyphs for the renderer's tests.
#pragma once

#include "../lv_test_colours.h"
#include "lvgl.h"

#include <vector>

// A buffer of w x h pixels whose top-left pixel is (x0, y0), cleared to a colour; the clip area
// starts as the whole buffer.
struct TestCanvas {
    std::vector<lv_color_t> px;
    lv_area_t area;
    lv_area_t clip;
    lv_draw_ctx_t ctx;

    TestCanvas(int w, int h, uint16_t bg = WHITE, int x0 = 0, int y0 = 0)
        : px((size_t)(w * h)), area{(lv_coord_t)x0, (lv_coord_t)y0, (lv_coord_t)(x0 + w - 1),
                                    (lv_coord_t)(y0 + h - 1)},
          clip(area), ctx{} {
        for (lv_color_t &c : px) c.full = bg;
        ctx.buf = px.data();
        ctx.buf_area = &area;
        ctx.clip_area = &clip;
    }
    int width() const { return area.x2 - area.x1 + 1; }
    // The pixel at absolute (x, y).
    uint16_t at(int x, int y) const {
        return px[(size_t)((y - area.y1) * width() + (x - area.x1))].full;
    }
    int count(uint16_t colour) const {
        int n = 0;
        for (const lv_color_t &c : px) n += c.full == colour;
        return n;
    }
};

// A font whose printable letters are all one glyph: adv_w wide with a box_w x box_h bitmap of
// bpp-bit coverage values; a space is as wide but empty, control characters take no room.
struct TestFont {
    lv_font_t font{};
    lv_font_glyph_dsc_t glyph{};
    std::vector<uint8_t> bitmap;

    TestFont(lv_coord_t line_height, lv_coord_t base_line, lv_font_glyph_dsc_t g,
             std::vector<uint8_t> packed)
        : glyph(g), bitmap(std::move(packed)) {
        font.get_glyph_dsc = get_dsc;
        font.get_glyph_bitmap = get_bitmap;
        font.line_height = line_height;
        font.base_line = base_line;
        font.dsc = this;
    }
    // Letters 5 px apart, each a covering 3 x 10 box filling the 10 px line.
    static TestFont boxes() {
        lv_font_glyph_dsc_t g{};
        g.adv_w = 5;
        g.box_w = 3;
        g.box_h = 10;
        g.bpp = 8;
        return TestFont(10, 0, g, std::vector<uint8_t>(30, 255));
    }
    TestFont(const TestFont &) = delete; // font.dsc points at this object

private:
    static bool get_dsc(const lv_font_t *f, lv_font_glyph_dsc_t *d, uint32_t letter, uint32_t) {
        *d = letter < 0x20 ? lv_font_glyph_dsc_t{} : ((const TestFont *)f->dsc)->glyph;
        if (letter == ' ') d->box_w = d->box_h = 0;
        return true;
    }
    static const uint8_t *get_bitmap(const lv_font_t *f, uint32_t) {
        return ((const TestFont *)f->dsc)->bitmap.data();
    }
};

// fg over bg at a = 0..255 as LVGL mixes: (fg * a + bg * (255 - a) + 128) / 255 per RGB565
// channel.
inline uint16_t expect_mix(uint16_t fg, uint16_t bg, int a) {
    auto ch = [&](int shift, int max) {
        int f = (fg >> shift) & max, b = (bg >> shift) & max;
        return ((f * a + b * (255 - a) + 128) / 255) << shift;
    };
    return (uint16_t)(ch(11, 31) | ch(5, 63) | ch(0, 31));
}
