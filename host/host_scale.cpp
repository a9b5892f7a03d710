// Linear stretch of the canvas: taps and weights per window column and row, rows stretched across
// once, then blended down.
#include "host/host_scale.h"

#include <algorithm>

namespace {

// The taps of every window pixel of an axis: its centre (i + 1/2) x src / dst - 1/2 in canvas
// pixels, held at the first and last canvas pixel beyond the edges.
void axis_setup(host_scale_axis_t *a, int src, int dst) {
    a->tap0.resize(size_t(dst));
    a->tap1.resize(size_t(dst));
    a->weight1.resize(size_t(dst));
    for (int i = 0; i < dst; i++) {
        const long long pos =
            (2LL * i + 1) * src * HOST_SCALE_ONE / (2LL * dst) - HOST_SCALE_ONE / 2;
        int tap = 0, weight = 0;
        if (pos > 0) {
            tap = int(pos / HOST_SCALE_ONE);
            weight = int(pos % HOST_SCALE_ONE);
        }
        if (tap >= src - 1) {
            tap = src - 1;
            weight = 0;
        }
        a->tap0[size_t(i)] = tap;
        a->tap1[size_t(i)] = std::min(tap + 1, src - 1);
        a->weight1[size_t(i)] = uint16_t(weight);
    }
}

// The window pixels [first, last] of an axis whose taps meet canvas pixels [lo, hi].
bool axis_span(const host_scale_axis_t &a, int lo, int hi, int *first, int *last) {
    // Both taps only grow along the axis.
    const auto f = std::lower_bound(a.tap1.begin(), a.tap1.end(), lo);
    const auto l = std::upper_bound(a.tap0.begin(), a.tap0.end(), hi);
    *first = int(f - a.tap1.begin());
    *last = int(l - a.tap0.begin()) - 1;
    return *first <= *last;
}

// The canvas's 5- and 6-bit channels widened to 8 bits by repeating their top bits.
inline int red8(uint16_t c) {
    const int v = c >> 11;
    return (v << 3) | (v >> 2);
}
inline int green8(uint16_t c) {
    const int v = (c >> 5) & 0x3F;
    return (v << 2) | (v >> 4);
}
inline int blue8(uint16_t c) {
    const int v = c & 0x1F;
    return (v << 3) | (v >> 2);
}

// Canvas row r stretched across window columns [x1, x2] into slot.
void row_stretch(host_scale_t *s, const uint16_t *src, int r, int x1, int x2, int slot) {
    const uint16_t *row = src + size_t(r) * size_t(s->src_w);
    uint16_t *red = s->rows[slot][0].data(), *green = s->rows[slot][1].data();
    uint16_t *blue = s->rows[slot][2].data();
    for (int x = x1; x <= x2; x++) {
        const uint16_t a = row[s->x.tap0[size_t(x)]], b = row[s->x.tap1[size_t(x)]];
        const int w1 = s->x.weight1[size_t(x)], w0 = HOST_SCALE_ONE - w1;
        red[x] = uint16_t(red8(a) * w0 + red8(b) * w1);
        green[x] = uint16_t(green8(a) * w0 + green8(b) * w1);
        blue[x] = uint16_t(blue8(a) * w0 + blue8(b) * w1);
    }
    s->rows_of[slot] = r;
}

// The slot that holds canvas row r stretched, computed unless it is there already; keep is the
// slot that must stay.
int row_slot(host_scale_t *s, const uint16_t *src, int r, int x1, int x2, int keep) {
    for (int slot = 0; slot < 2; slot++)
        if (s->rows_of[slot] == r) return slot;
    const int slot = keep == 0 ? 1 : 0;
    row_stretch(s, src, r, x1, x2, slot);
    return slot;
}

} // namespace

void host_scale_setup(host_scale_t *s, int src_w, int src_h, int dst_w, int dst_h) {
    s->src_w = src_w;
    s->src_h = src_h;
    s->dst_w = dst_w;
    s->dst_h = dst_h;
    axis_setup(&s->x, src_w, dst_w);
    axis_setup(&s->y, src_h, dst_h);
    for (auto &slot : s->rows)
        for (auto &channel : slot) channel.assign(size_t(dst_w), 0);
}

bool host_scale_fits(const host_scale_t *s, int src_w, int src_h, int dst_w, int dst_h) {
    return s->src_w == src_w && s->src_h == src_h && s->dst_w == dst_w && s->dst_h == dst_h;
}

bool host_scale_dst_area(const host_scale_t *s, const lv_area_t *src, lv_area_t *dst) {
    int x1, x2, y1, y2;
    if (!axis_span(s->x, src->x1, src->x2, &x1, &x2)) return false;
    if (!axis_span(s->y, src->y1, src->y2, &y1, &y2)) return false;
    *dst = {lv_coord_t(x1), lv_coord_t(y1), lv_coord_t(x2), lv_coord_t(y2)};
    return true;
}

void host_scale_area(host_scale_t *s, const uint16_t *src, const lv_area_t *dst, uint32_t *out,
                     int pitch) {
    // Both passes' weights: 2 x HOST_SCALE_BITS fraction bits.
    constexpr int SHIFT = 2 * HOST_SCALE_BITS;
    constexpr uint32_t ROUND = 1u << (SHIFT - 1);
    s->rows_of[0] = s->rows_of[1] = -1;
    const int x1 = dst->x1, x2 = dst->x2;
    auto *line = reinterpret_cast<uint8_t *>(out);
    for (int y = dst->y1; y <= dst->y2; y++, line += pitch) {
        const int top = row_slot(s, src, s->y.tap0[size_t(y)], x1, x2, -1);
        const int bottom = row_slot(s, src, s->y.tap1[size_t(y)], x1, x2, top);
        const uint32_t w1 = s->y.weight1[size_t(y)], w0 = HOST_SCALE_ONE - w1;
        auto *px = reinterpret_cast<uint32_t *>(line) - x1;
        const auto &t = s->rows[top], &b = s->rows[bottom];
        for (int x = x1; x <= x2; x++) {
            const uint32_t red = (t[0][size_t(x)] * w0 + b[0][size_t(x)] * w1 + ROUND) >> SHIFT;
            const uint32_t green = (t[1][size_t(x)] * w0 + b[1][size_t(x)] * w1 + ROUND) >> SHIFT;
            const uint32_t blue = (t[2][size_t(x)] * w0 + b[2][size_t(x)] * w1 + ROUND) >> SHIFT;
            px[x] = red << 16 | green << 8 | blue;
        }
    }
}
