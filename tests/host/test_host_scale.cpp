#include "host/host_scale.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct stretch_case {
    int src_w, src_h, dst_w, dst_h;
};

// Shrinking by 4/5 (the start-up window), by odd ratios, growing, and one to one.
constexpr stretch_case stretch_cases[] = {
    {1600, 1000, 1280, 800}, {1600, 1000, 1279, 799},  {900, 1350, 800, 1200},
    {320, 240, 1023, 767},   {1600, 1000, 1600, 1000}, {7, 5, 3, 2},
};

std::vector<uint32_t> stretch_whole(host_scale_t *s, const std::vector<uint16_t> &src) {
    std::vector<uint32_t> out(size_t(s->dst_w) * size_t(s->dst_h));
    const lv_area_t all{0, 0, lv_coord_t(s->dst_w - 1), lv_coord_t(s->dst_h - 1)};
    host_scale_area(s, src.data(), &all, out.data(), s->dst_w * 4);
    return out;
}

} // namespace

// Canvas areas change one after the other; stretching only the window pixels they weigh in
// leaves the window as a whole stretch of the changed canvas would.
TEST(HostScale, AreasStretchedAloneMatchAWholeStretch) {
    std::mt19937 random(16);
    for (const stretch_case &c : stretch_cases) {
        host_scale_t s;
        host_scale_setup(&s, c.src_w, c.src_h, c.dst_w, c.dst_h);
        std::vector<uint16_t> canvas(size_t(c.src_w) * size_t(c.src_h));
        for (uint16_t &px : canvas) px = uint16_t(random());
        std::vector<uint32_t> window = stretch_whole(&s, canvas);
        for (int change = 0; change < 40; change++) {
            const int x1 = int(random() % unsigned(c.src_w)),
                      y1 = int(random() % unsigned(c.src_h));
            const int x2 = std::min(c.src_w - 1, x1 + int(random() % 9));
            const int y2 = std::min(c.src_h - 1, y1 + int(random() % 9));
            for (int y = y1; y <= y2; y++)
                for (int x = x1; x <= x2; x++)
                    canvas[size_t(y) * size_t(c.src_w) + size_t(x)] = uint16_t(random());
            const lv_area_t changed{lv_coord_t(x1), lv_coord_t(y1), lv_coord_t(x2), lv_coord_t(y2)};
            // Shrunk to less than half, a window pixel may weigh in none of them.
            lv_area_t dst;
            if (!host_scale_dst_area(&s, &changed, &dst)) continue;
            host_scale_area(&s, canvas.data(), &dst,
                            window.data() + size_t(dst.y1) * size_t(c.dst_w) + size_t(dst.x1),
                            c.dst_w * 4);
        }
        EXPECT_EQ(window, stretch_whole(&s, canvas))
            << c.src_w << "x" << c.src_h << " to " << c.dst_w << "x" << c.dst_h;
    }
}

// Beyond the centres of the outer canvas pixels the window holds their colours; one to one it
// holds every pixel widened from 5 and 6 bits.
TEST(HostScale, EdgesHoldTheOuterPixelsAndOneToOneWidensEachPixel) {
    const std::vector<uint16_t> canvas = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    host_scale_t grown;
    host_scale_setup(&grown, 2, 2, 8, 8);
    const std::vector<uint32_t> big = stretch_whole(&grown, canvas);
    EXPECT_EQ(big[0], 0xFF0000u);
    EXPECT_EQ(big[7], 0x00FF00u);
    EXPECT_EQ(big[7 * 8], 0x0000FFu);
    EXPECT_EQ(big[7 * 8 + 7], 0xFFFFFFu);
    host_scale_t same;
    host_scale_setup(&same, 2, 2, 2, 2);
    const std::vector<uint16_t> levels = {0x0841, 0x8410, 0x4208, 0x0000};
    EXPECT_EQ(stretch_whole(&same, levels),
              (std::vector<uint32_t>{0x080808, 0x848284, 0x424142, 0x000000}));
}
