// The edit field's text, caret and selection, and its pixels.
#include "host/host_edit.h"

#include "host/host_canvas.h"
#include "host/host_hooks.h"
#include "host/host_utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

host_edit_t host_edit;

namespace {

// One character as shown: where it starts in the text, the letter drawn and its place.
struct shown_char_t {
    size_t offset;
    uint32_t letter;
    int x;
    int adv;
};

const lv_font_t *edit_font(void) {
    const lv_font_t *font =
        host_hooks.font_get ? host_hooks.font_get(HOST_EDIT_FONT_INDEX) : nullptr;
    return font ? font : &lv_font_montserrat_20;
}

bool is_continuation(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

size_t next_offset(size_t i) {
    const std::string &t = host_edit.text;
    if (i >= t.size()) return t.size();
    ++i;
    while (i < t.size() && is_continuation(t[i])) ++i;
    return i;
}

size_t prev_offset(size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && is_continuation(host_edit.text[i])) --i;
    return i;
}

// The text holds whole, well-formed characters only.
uint32_t decode(const std::string &t, size_t i, size_t len) {
    const auto *p = reinterpret_cast<const uint8_t *>(t.data() + i);
    if (len == 1) return p[0];
    uint32_t c = p[0] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) c = c << 6 | (p[k] & 0x3F);
    return c;
}

uint32_t mask_letter(const lv_font_t *font) {
    lv_font_glyph_dsc_t g;
    bool has = lv_font_get_glyph_dsc(font, &g, HOST_EDIT_MASK_BULLET, 0) && !g.is_placeholder;
    return has ? HOST_EDIT_MASK_BULLET : HOST_EDIT_MASK_ASTERISK;
}

std::vector<shown_char_t> layout(const lv_font_t *font) {
    std::vector<shown_char_t> chars;
    const std::string &t = host_edit.text;
    const uint32_t mask = host_edit.password ? mask_letter(font) : 0;
    for (size_t i = 0; i < t.size();) {
        size_t len = next_offset(i) - i;
        uint32_t letter = host_edit.password ? mask : decode(t, i, len);
        chars.push_back({i, letter, 0, 0});
        i += len;
    }
    int x = 0;
    for (size_t k = 0; k < chars.size(); ++k) {
        uint32_t next = k + 1 < chars.size() ? chars[k + 1].letter : 0;
        chars[k].x = x;
        chars[k].adv = lv_font_get_glyph_width(font, chars[k].letter, next);
        x += chars[k].adv;
    }
    return chars;
}

int x_of(const std::vector<shown_char_t> &chars, size_t offset) {
    for (const shown_char_t &c : chars)
        if (c.offset >= offset) return c.x;
    return chars.empty() ? 0 : chars.back().x + chars.back().adv;
}

std::pair<size_t, size_t> selection(void) {
    return std::minmax(host_edit.caret, host_edit.anchor);
}

size_t char_count(const std::string &s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i) n += !is_continuation(s[i]);
    return n;
}

void replace_selection(const std::string &with) {
    auto [lo, hi] = selection();
    host_edit.text.replace(lo, hi - lo, with);
    host_edit.caret = host_edit.anchor = lo + with.size();
}

// Keeps the caret inside the text's visible width, scrolling no further than the text needs.
void scroll_to_caret(void) {
    const lv_font_t *font = edit_font();
    std::vector<shown_char_t> chars = layout(font);
    int avail = std::max(1, lv_area_get_width(&host_edit.box) - 2 * HOST_EDIT_MARGIN);
    int caret_x = x_of(chars, host_edit.caret);
    int text_w = x_of(chars, host_edit.text.size());
    int &scroll = host_edit.scroll;
    if (caret_x + HOST_EDIT_CARET_W > scroll + avail) scroll = caret_x + HOST_EDIT_CARET_W - avail;
    if (caret_x < scroll) scroll = caret_x;
    scroll = std::clamp(scroll, 0, std::max(0, text_w + HOST_EDIT_CARET_W - avail));
}

void clipboard_put_selection(void) {
    auto [lo, hi] = selection();
    if (host_edit.password || lo == hi) return;
    SDL_SetClipboardText(host_edit.text.substr(lo, hi - lo).c_str());
}

void paste(void) {
    char *clip = SDL_GetClipboardText();
    if (!clip) return;
    // One line: what follows a line break stays out.
    clip[std::strcspn(clip, "\r\n")] = 0;
    host_edit_insert(clip);
    SDL_free(clip);
}

// fg over bg with coverage a (0..255), per channel.
uint16_t mix(uint16_t fg, uint16_t bg, uint32_t a) {
    auto ch = [&](int shift, uint32_t mask) {
        uint32_t f = fg >> shift & mask, b = bg >> shift & mask;
        return ((f * a + b * (255 - a) + 127) / 255) << shift;
    };
    return uint16_t(ch(11, 0x1F) | ch(5, 0x3F) | ch(0, 0x1F));
}

// A target with the columns that may change.
struct target_t {
    uint16_t *px;
    int w, h;
    int x1, x2; // inclusive
};

void fill(const target_t &t, int x, int y, int w, int h, uint16_t color) {
    int x1 = std::max(x, t.x1), x2 = std::min(x + w - 1, t.x2);
    int y1 = std::max(y, 0), y2 = std::min(y + h - 1, t.h - 1);
    for (int row = y1; row <= y2; ++row)
        for (int col = x1; col <= x2; ++col) t.px[row * t.w + col] = color;
}

uint32_t coverage(const uint8_t *bitmap, uint32_t bpp, int box_w, int row, int col) {
    if (bpp == 8) return bitmap[row * box_w + col];
    size_t bit = (size_t(row) * size_t(box_w) + size_t(col)) * bpp;
    uint32_t max = (1u << bpp) - 1;
    uint32_t v = (bitmap[bit >> 3] >> (8 - bpp - (bit & 7))) & max;
    return v * 255 / max;
}

// The letter with its line box's top-left corner at x, y.
void glyph(const target_t &t, const lv_font_t *font, uint32_t letter, int x, int y,
           uint16_t color) {
    lv_font_glyph_dsc_t g;
    if (!lv_font_get_glyph_dsc(font, &g, letter, 0) || g.box_w == 0 || g.box_h == 0) return;
    const uint8_t *bitmap = lv_font_get_glyph_bitmap(g.resolved_font, letter);
    if (!bitmap) return;
    int gx = x + g.ofs_x;
    int gy = y + (font->line_height - font->base_line) - g.box_h - g.ofs_y;
    for (int row = 0; row < g.box_h; ++row) {
        int py = gy + row;
        if (py < 0 || py >= t.h) continue;
        for (int col = 0; col < g.box_w; ++col) {
            int px = gx + col;
            if (px < t.x1 || px > t.x2) continue;
            uint32_t a = coverage(bitmap, g.bpp, g.box_w, row, col);
            if (a) t.px[py * t.w + px] = mix(color, t.px[py * t.w + px], a);
        }
    }
}

} // namespace

lv_area_t host_edit_box(int x, int y, int w, int h, int client_h) {
    int ix = x + HOST_EDIT_INSET, iy = y + HOST_EDIT_INSET;
    int iw = std::max(1, w - 2 * HOST_EDIT_INSET), ih = std::max(1, h - 2 * HOST_EDIT_INSET);
    int client_part =
        client_h > 0 ? HOST_EDIT_LINE_CLIENT_H * host_canvas_h / client_h : HOST_EDIT_LINE_CLIENT_H;
    int line = HOST_EDIT_LINE_H + client_part;
    if (line <= ih) {
        iy += (ih - line) / 2;
        ih = line;
    }
    return {lv_coord_t(ix), lv_coord_t(iy), lv_coord_t(ix + iw - 1), lv_coord_t(iy + ih - 1)};
}

void host_edit_insert(const char *utf8) {
    if (!utf8) return;
    auto [lo, hi] = selection();
    const std::string &t = host_edit.text;
    size_t chars = char_count(t, 0, lo) + char_count(t, hi, t.size());
    std::string add;
    for (size_t i = 0, n = std::strlen(utf8); i < n && chars < HOST_EDIT_CHARS_MAX;) {
        size_t len = host_utf8_char_len(utf8 + i, n - i);
        bool control = len == 1 && (uint8_t(utf8[i]) < 0x20 || utf8[i] == 0x7F);
        if (len == 0 || control) {
            ++i;
            continue;
        }
        add.append(utf8 + i, len);
        ++chars;
        i += len;
    }
    replace_selection(add);
    scroll_to_caret();
}

void host_edit_key(int key, int shift) {
    auto [lo, hi] = selection();
    size_t &caret = host_edit.caret;
    const size_t end = host_edit.text.size();
    switch (key) {
    case HOST_EDIT_KEY_LEFT: caret = !shift && lo != hi ? lo : prev_offset(caret); break;
    case HOST_EDIT_KEY_RIGHT: caret = !shift && lo != hi ? hi : next_offset(caret); break;
    case HOST_EDIT_KEY_HOME: caret = 0; break;
    case HOST_EDIT_KEY_END: caret = end; break;
    case HOST_EDIT_KEY_BACKSPACE:
        if (lo == hi) host_edit.anchor = prev_offset(caret);
        replace_selection("");
        break;
    case HOST_EDIT_KEY_DELETE:
        if (lo == hi) host_edit.anchor = next_offset(caret);
        replace_selection("");
        break;
    case HOST_EDIT_KEY_SELECT_ALL:
        host_edit.anchor = 0;
        caret = end;
        break;
    case HOST_EDIT_KEY_COPY: clipboard_put_selection(); break;
    case HOST_EDIT_KEY_CUT:
        if (host_edit.password) break;
        clipboard_put_selection();
        replace_selection("");
        break;
    case HOST_EDIT_KEY_PASTE: paste(); break;
    default: return;
    }
    bool moves = key == HOST_EDIT_KEY_LEFT || key == HOST_EDIT_KEY_RIGHT ||
                 key == HOST_EDIT_KEY_HOME || key == HOST_EDIT_KEY_END;
    if (moves && !shift) host_edit.anchor = caret;
    scroll_to_caret();
}

size_t host_edit_offset_at(int canvas_x) {
    std::vector<shown_char_t> chars = layout(edit_font());
    int local = canvas_x - host_edit.box.x1 - HOST_EDIT_MARGIN + host_edit.scroll;
    for (const shown_char_t &c : chars)
        if (local < c.x + c.adv / 2) return c.offset;
    return host_edit.text.size();
}

void host_edit_render(uint16_t *px, int w, int h) {
    const lv_font_t *font = edit_font();
    std::fill(px, px + size_t(w) * size_t(h), lv_color_hex(HOST_EDIT_BG_COLOR).full);
    // The text stays between the margins; the caret may stand on the left one.
    target_t text{px, w, h, HOST_EDIT_MARGIN, w - HOST_EDIT_MARGIN - 1};
    target_t caret_area{px, w, h, HOST_EDIT_MARGIN - HOST_EDIT_CARET_W, w - 1};
    std::vector<shown_char_t> chars = layout(font);
    auto [lo, hi] = selection();
    const int line_h = font->line_height;
    const int top = (h - line_h) / 2;
    const int origin = HOST_EDIT_MARGIN - host_edit.scroll;
    for (const shown_char_t &c : chars) {
        bool selected = c.offset >= lo && c.offset < hi;
        if (selected)
            fill(text, origin + c.x, top, c.adv, line_h, lv_color_hex(HOST_EDIT_SEL_BG_COLOR).full);
        glyph(text, font, c.letter, origin + c.x, top,
              lv_color_hex(selected ? HOST_EDIT_SEL_TEXT_COLOR : HOST_EDIT_TEXT_COLOR).full);
    }
    if (lo == hi)
        fill(caret_area, origin + x_of(chars, host_edit.caret) - HOST_EDIT_CARET_W / 2, top,
             HOST_EDIT_CARET_W, line_h, lv_color_hex(HOST_EDIT_TEXT_COLOR).full);
}
