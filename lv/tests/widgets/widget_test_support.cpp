// Shared test helpers of the widgets.
#include "widget_test_support.h"

#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const uint8_t box_bitmap[32] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

bool box_glyph(const lv_font_t *, lv_font_glyph_dsc_t *d, uint32_t letter, uint32_t) {
    *d = lv_font_glyph_dsc_t{};
    d->bpp = 8;
    if (letter < 0x20) return true;
    if (letter == ' ') {
        d->adv_w = BoxFont::space_w;
        return true;
    }
    // Boxes hang from the line's top: 8 rows above the 2 px under the baseline.
    if (letter == '.') {
        d->adv_w = BoxFont::dot_w;
        d->box_w = 1;
        d->box_h = 2;
        return true;
    }
    d->adv_w = BoxFont::letter_w;
    d->box_w = 4;
    d->box_h = 8;
    return true;
}

const uint8_t *box_bitmap_cb(const lv_font_t *, uint32_t) {
    return box_bitmap;
}

} // namespace

BoxFont::BoxFont() {
    font.get_glyph_dsc = box_glyph;
    font.get_glyph_bitmap = box_bitmap_cb;
    font.line_height = line_height;
    font.base_line = 2;
}

lv_area_t drawn_extent(const lv_area_t &region, uint16_t bg) {
    lv_area_t res = {LV_COORD_MAX, LV_COORD_MAX, LV_COORD_MIN, LV_COORD_MIN};
    for (lv_coord_t y = region.y1; y <= region.y2; y++) {
        for (lv_coord_t x = region.x1; x <= region.x2; x++) {
            if (px(x, y) == bg) continue;
            res.x1 = LV_MIN(res.x1, x);
            res.y1 = LV_MIN(res.y1, y);
            res.x2 = LV_MAX(res.x2, x);
            res.y2 = LV_MAX(res.y2, y);
        }
    }
    if (res.x1 > res.x2) return {0, 0, -1, -1};
    return res;
}

lv_area_t key_area(lv_obj_t *btnm, const char *txt) {
    auto *m = reinterpret_cast<lv_btnmatrix_t *>(btnm);
    for (uint16_t i = 0; i < m->btn_cnt; i++) {
        if (strcmp(lv_btnmatrix_get_btn_text(btnm, i), txt) != 0) continue;
        lv_area_t a = m->button_areas[i];
        lv_area_move(&a, btnm->coords.x1, btnm->coords.y1);
        return a;
    }
    ADD_FAILURE() << "no key " << txt;
    return {0, 0, 0, 0};
}

void tap_key(lv_obj_t *btnm, const char *txt) {
    lv_area_t a = key_area(btnm, txt);
    lv_headless_tap((lv_coord_t)((a.x1 + a.x2) / 2), (lv_coord_t)((a.y1 + a.y2) / 2));
}

void write_png(const char *path, unsigned w, unsigned h, const std::vector<uint32_t> &rgba) {
    std::vector<uint8_t> bytes;
    for (uint32_t p : rgba) {
        for (int shift : {24, 16, 8, 0}) bytes.push_back((uint8_t)(p >> shift));
    }
    unsigned char *png = nullptr;
    size_t size = 0;
    ASSERT_EQ(lodepng_encode32(&png, &size, bytes.data(), w, h), 0u);
    FILE *f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(png, 1, size, f);
    fclose(f);
    free(png);
}
