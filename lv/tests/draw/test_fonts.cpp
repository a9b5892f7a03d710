#include "draw_test_support.h"

#include "src/font/lv_font_ft.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> read_font_file() {
    std::ifstream in(LV_TEST_FONT_FILE, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(BuiltinFonts, LineMetricsFollowLvglsFonts) {
    EXPECT_EQ(lv_font_montserrat_14.line_height, 16);
    EXPECT_EQ(lv_font_montserrat_14.base_line, 3);
    EXPECT_EQ(lv_font_montserrat_20.line_height, 22);
    EXPECT_EQ(lv_font_montserrat_20.base_line, 4);
    EXPECT_EQ(lv_font_montserrat_24.line_height, 27);
    EXPECT_EQ(lv_font_montserrat_24.base_line, 5);
    EXPECT_EQ(LV_FONT_DEFAULT, &lv_font_montserrat_14);
}

TEST(BuiltinFonts, LettersComeFromTheTextFaceAt8Bpp) {
    for (const lv_font_t *font :
         {&lv_font_montserrat_14, &lv_font_montserrat_20, &lv_font_montserrat_24}) {
        lv_font_glyph_dsc_t g;
        ASSERT_TRUE(lv_font_get_glyph_dsc(font, &g, 'A', 0));
        EXPECT_EQ(g.resolved_font, font);
        EXPECT_EQ(g.bpp, 8);
        EXPECT_FALSE(g.is_placeholder);
        EXPECT_GT(g.box_w, 0);
        EXPECT_LE(g.box_h, font->line_height);
        EXPECT_NE(lv_font_get_glyph_bitmap(g.resolved_font, 'A'), nullptr);
        EXPECT_EQ(lv_font_get_glyph_width(font, '\n', 0), 0);
        EXPECT_GT(lv_font_get_glyph_width(font, ' ', 0), 0);
    }
    EXPECT_GT(lv_font_get_glyph_width(&lv_font_montserrat_20, 'M', 0),
              lv_font_get_glyph_width(&lv_font_montserrat_14, 'M', 0));
}

TEST(BuiltinFonts, EverySymbolHasAGlyph) {
    const char *symbols[] = {
        LV_SYMBOL_AUDIO,         LV_SYMBOL_VIDEO,      LV_SYMBOL_LIST,      LV_SYMBOL_OK,
        LV_SYMBOL_CLOSE,         LV_SYMBOL_POWER,      LV_SYMBOL_SETTINGS,  LV_SYMBOL_HOME,
        LV_SYMBOL_DOWNLOAD,      LV_SYMBOL_DRIVE,      LV_SYMBOL_REFRESH,   LV_SYMBOL_MUTE,
        LV_SYMBOL_VOLUME_MID,    LV_SYMBOL_VOLUME_MAX, LV_SYMBOL_IMAGE,     LV_SYMBOL_TINT,
        LV_SYMBOL_PREV,          LV_SYMBOL_PLAY,       LV_SYMBOL_PAUSE,     LV_SYMBOL_STOP,
        LV_SYMBOL_NEXT,          LV_SYMBOL_EJECT,      LV_SYMBOL_LEFT,      LV_SYMBOL_RIGHT,
        LV_SYMBOL_PLUS,          LV_SYMBOL_MINUS,      LV_SYMBOL_EYE_OPEN,  LV_SYMBOL_EYE_CLOSE,
        LV_SYMBOL_WARNING,       LV_SYMBOL_SHUFFLE,    LV_SYMBOL_UP,        LV_SYMBOL_DOWN,
        LV_SYMBOL_LOOP,          LV_SYMBOL_DIRECTORY,  LV_SYMBOL_UPLOAD,    LV_SYMBOL_CALL,
        LV_SYMBOL_CUT,           LV_SYMBOL_COPY,       LV_SYMBOL_SAVE,      LV_SYMBOL_BARS,
        LV_SYMBOL_ENVELOPE,      LV_SYMBOL_CHARGE,     LV_SYMBOL_PASTE,     LV_SYMBOL_BELL,
        LV_SYMBOL_KEYBOARD,      LV_SYMBOL_GPS,        LV_SYMBOL_FILE,      LV_SYMBOL_WIFI,
        LV_SYMBOL_BATTERY_FULL,  LV_SYMBOL_BATTERY_3,  LV_SYMBOL_BATTERY_2, LV_SYMBOL_BATTERY_1,
        LV_SYMBOL_BATTERY_EMPTY, LV_SYMBOL_USB,        LV_SYMBOL_BLUETOOTH, LV_SYMBOL_TRASH,
        LV_SYMBOL_EDIT,          LV_SYMBOL_BACKSPACE,  LV_SYMBOL_SD_CARD,   LV_SYMBOL_NEW_LINE,
        LV_SYMBOL_BULLET};
    for (const lv_font_t *font :
         {&lv_font_montserrat_14, &lv_font_montserrat_20, &lv_font_montserrat_24}) {
        for (const char *s : symbols) {
            uint32_t cp = _lv_txt_encoded_next(s, NULL);
            lv_font_glyph_dsc_t g;
            ASSERT_TRUE(lv_font_get_glyph_dsc(font, &g, cp, 0)) << std::hex << cp;
            EXPECT_FALSE(g.is_placeholder) << std::hex << cp;
            EXPECT_GT(g.box_w, 0) << std::hex << cp;
            EXPECT_LE(g.box_h, font->line_height) << std::hex << cp;
        }
        // The dummy symbol takes no room.
        EXPECT_EQ(lv_font_get_glyph_width(font, 0xF8FF, 0), 0);
    }
}

struct FreeTypeFixture : ::testing::Test {
    std::vector<uint8_t> face = read_font_file();
    static void SetUpTestSuite() { ASSERT_TRUE(lv_freetype_init(10, 10, 262144)); }
};

TEST_F(FreeTypeFixture, FontFromMemoryOrFile) {
    ASSERT_GT(face.size(), 1000u);
    lv_ft_info_t mem = {"roboto", face.data(), face.size(), NULL, 16, FT_FONT_STYLE_NORMAL};
    ASSERT_TRUE(lv_ft_font_init(&mem));
    ASSERT_NE(mem.font, nullptr);
    lv_ft_info_t file = {LV_TEST_FONT_FILE, NULL, 0, NULL, 16, FT_FONT_STYLE_NORMAL};
    ASSERT_TRUE(lv_ft_font_init(&file));
    // Roboto: ascender 1900, descender 500 of 2048 units at 16 px.
    EXPECT_EQ(mem.font->line_height, 19);
    EXPECT_EQ(mem.font->base_line, 4);
    EXPECT_EQ(lv_font_get_glyph_width(mem.font, 'W', 0),
              lv_font_get_glyph_width(file.font, 'W', 0));
    lv_point_t size;
    lv_txt_get_size(&size, "Gain", mem.font, 0, 0, 8191, 0);
    EXPECT_EQ(size.y, 19);
    EXPECT_GT(size.x, 20);
    lv_ft_font_destroy(mem.font);
    lv_ft_font_destroy(file.font);
}

TEST_F(FreeTypeFixture, BadFacesFailCleanly) {
    std::vector<uint8_t> garbage(4096, 0x5A);
    std::vector<uint8_t> truncated(face.begin(), face.begin() + 64);
    lv_ft_info_t cases[] = {
        {"garbage", garbage.data(), garbage.size(), NULL, 16, 0},
        {"truncated", truncated.data(), truncated.size(), NULL, 16, 0},
        {"empty", face.data(), 0, NULL, 16, 0},
        {"/nonexistent/font.ttf", NULL, 0, NULL, 16, 0},
        {NULL, NULL, 0, NULL, 16, 0},
        {"no size", face.data(), face.size(), NULL, 0, 0},
        {NULL, face.data(), face.size(), NULL, 16, 0}, // a good face without a name
    };
    for (lv_ft_info_t &info : cases) {
        EXPECT_FALSE(lv_ft_font_init(&info));
        EXPECT_EQ(info.font, nullptr);
    }
}

TEST_F(FreeTypeFixture, MissingLettersFallBack) {
    lv_ft_info_t info = {"roboto", face.data(), face.size(), NULL, 14, 0};
    ASSERT_TRUE(lv_ft_font_init(&info));
    info.font->fallback = &lv_font_montserrat_14;
    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(info.font, &g, 0xF00C, 0)); // LV_SYMBOL_OK
    EXPECT_NE(g.resolved_font, info.font);
    EXPECT_FALSE(g.is_placeholder);
    ASSERT_TRUE(lv_font_get_glyph_dsc(info.font, &g, 'x', 0));
    EXPECT_EQ(g.resolved_font, info.font);
    lv_ft_font_destroy(info.font);
}

TEST_F(FreeTypeFixture, GlyphCacheReusesAndStaysWithinItsBytes) {
    lv_font_ft_pool_t *pool = lv_font_ft_pool_create(2, 2, 8192);
    ASSERT_NE(pool, nullptr);
    lv_font_t font;
    lv_font_ft_src_t src = {};
    src.mem = face.data();
    src.mem_size = face.size();
    src.px = 24;
    ASSERT_TRUE(lv_font_ft_create(&font, pool, &src));
    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(&font, &g, 'Q', 0));
    const uint8_t *first = lv_font_get_glyph_bitmap(&font, 'Q');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lv_font_get_glyph_bitmap(&font, 'Q'), first); // cached, not rendered again
    std::vector<uint8_t> q(first, first + g.box_w * g.box_h);
    size_t peak = 0;
    for (uint32_t letter = 0x21; letter < 0x250; letter++) {
        lv_font_glyph_dsc_t other;
        lv_font_get_glyph_dsc(&font, &other, letter, 0);
        peak = std::max(peak, lv_font_ft_pool_bytes(pool));
    }
    // One glyph may exceed the limit until it is in; then the oldest give way.
    EXPECT_LE(peak, 8192u + 24 * 24 + 64);
    EXPECT_GT(lv_font_ft_pool_bytes(pool), 0u);
    // A glyph that was dropped comes back the same.
    lv_font_glyph_dsc_t again;
    ASSERT_TRUE(lv_font_get_glyph_dsc(&font, &again, 'Q', 0));
    ASSERT_EQ(again.box_w * again.box_h, (int)q.size());
    const uint8_t *back = lv_font_get_glyph_bitmap(&font, 'Q');
    EXPECT_EQ(std::vector<uint8_t>(back, back + q.size()), q);
    lv_font_ft_delete(&font);
    EXPECT_EQ(lv_font_ft_pool_bytes(pool), 0u);
    lv_font_ft_pool_destroy(pool);
}

} // namespace
