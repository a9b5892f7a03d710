// A small RGB565 draw buffer for painter tests, and the colour LVGL leaves when it blends.
#pragma once

#include "lvgl.h"

#include <string>
#include <utility>
#include <vector>

inline lv_color_t c565(uint16_t full) {
    lv_color_t c;
    c.full = full;
    return c;
}

// What lv_draw_rect leaves when it paints fg over bg at opa.
inline uint16_t drawn(uint16_t fg, uint16_t bg, lv_opa_t opa) {
    return lv_color_mix(c565(fg), c565(bg), opa).full;
}

// A 16 x 12 draw buffer placed at (10, 20) of the display, as a strip of the refresh would be.
struct Canvas {
    static constexpr int W = 16, H = 12, X0 = 10, Y0 = 20;
    lv_color_t px[W * H];
    lv_area_t buf_area = {X0, Y0, X0 + W - 1, Y0 + H - 1};
    lv_area_t clip = buf_area;
    lv_draw_ctx_t ctx;

    explicit Canvas(uint16_t bg = 0x0000) {
        for (lv_color_t &p : px) p.full = bg;
        ctx.buf = px;
        ctx.buf_area = &buf_area;
        ctx.clip_area = &clip;
        ctx.user_data = nullptr;
    }
    uint16_t at(int x, int y) const { return px[(y - Y0) * W + (x - X0)].full; }
    int count_not(uint16_t bg) const {
        int n = 0;
        for (const lv_color_t &p : px) n += p.full != bg;
        return n;
    }
    // Rows of the buffer as text: '.' for bg, the letter of a listed colour, '?' otherwise.
    std::vector<std::string> map(uint16_t bg, const std::vector<std::pair<uint16_t, char>> &keys) {
        std::vector<std::string> rows;
        for (int y = 0; y < H; y++) {
            std::string row;
            for (int x = 0; x < W; x++) {
                uint16_t v = px[y * W + x].full;
                char ch = v == bg ? '.' : '?';
                for (const auto &k : keys)
                    if (k.first == v) ch = k.second;
                row += ch;
            }
            rows.push_back(row);
        }
        return rows;
    }
};
