// Shared by the widgets' tests: a font whose glyphs are plain boxes, pixel queries on the
// headless display, and the keys of a button matrix.
#pragma once

#include "../core/lv_test_support.h"

#include <string>
#include <vector>

// A font of 10 px lines: a letter advances 6 px and covers a 4 x 8 box at the line's top; '.'
// advances 2 px and covers 1 x 2 px at the bottom of that box; ' ' advances 4 px and covers
// nothing; control characters take no room.
struct BoxFont {
    static constexpr lv_coord_t line_height = 10;
    static constexpr lv_coord_t letter_w = 6;
    static constexpr lv_coord_t dot_w = 2;
    static constexpr lv_coord_t space_w = 4;
    lv_font_t font{};
    BoxFont();
    BoxFont(const BoxFont &) = delete;
};

// The area of the pixels in region that differ from bg ({0, 0, -1, -1} when none).
lv_area_t drawn_extent(const lv_area_t &region, uint16_t bg);
// Writes a PNG file of w x h pixels given as 0xRRGGBBAA, row after row.
void write_png(const char *path, unsigned w, unsigned h, const std::vector<uint32_t> &rgba);
// Taps the centre of the button matrix's button with this text.
void tap_key(lv_obj_t *btnm, const char *txt);
// The absolute area of the button with this text; fails the test when there is none.
lv_area_t key_area(lv_obj_t *btnm, const char *txt);
