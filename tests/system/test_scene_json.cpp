// The scene file's JSON helpers: strings with their escapes and cuts, numbers, hex fields and
// the value skipper's bounds.
#include "system/scene_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reader points into the given string and copies nothing. The string has to outlive the
// reader, so a temporary must not be passed.
json_reader_t reader_of(const std::string &text) {
    const auto *p = reinterpret_cast<const uint8_t *>(text.data());
    return {p, p + text.size(), 0};
}

} // namespace

TEST(SceneJson, StringsDecodeTheirEscapes) {
    // cap counts text bytes without the closing zero: abcdef with cap 3 gives abc, which takes
    // four bytes of buffer. A character that does not fit whole is left out, so two letters and a
    // three-byte euro sign with cap 4 leave ab.
    const struct {
        const char *raw; // after the opening quote
        int cap;
        const char *text;
        bool ok;
    } cases[] = {
        {"plain\"", 32, "plain", true},
        {"a\\tb\\nc\\\"d\\\\e\\/\"", 32, "a\tb\nc\"d\\e/", true},
        {"\\b\\f\\r\"", 32, "\b\f\r", true},
        {"\\u0041\\u00e9\\u20AC\"", 32, "A\xC3\xA9\xE2\x82\xAC", true},
        {"\\q\"", 32, "q", true},
        {"abcdef\"", 3, "abc", true},
        {"ab\\u20ac\"", 4, "ab", true}, // the euro sign does not fit whole
        {"no closing quote", 32, "no closing quote", false},
        {"ends in a backslash\\", 32, "ends in a backslash", false},
        {"\\u12\"", 32, "", false},
        {"\\u12G4\"", 32, "", false},
    };
    for (const auto &c : cases) {
        const std::string text = c.raw;
        json_reader_t r = reader_of(text);
        char buf[40];
        EXPECT_EQ(json_read_string(&r, buf, c.cap, nullptr, nullptr), c.ok ? 1 : 0) << c.raw;
        EXPECT_EQ(r.error != 0, !c.ok) << c.raw;
        // The buffer is compared only after success. The text column of the failing rows is not
        // checked and promises nothing about partial results.
        if (c.ok) {
            EXPECT_STREQ(buf, c.text) << c.raw;
        }
    }
}

TEST(SceneJson, AStringReportsItsRawBytes) {
    const std::string text = "a\\u0042c\"rest";
    json_reader_t r = reader_of(text);
    const uint8_t *start = nullptr;
    int len = -1;
    // A null buffer with cap 0 skips the decoding but still reports the raw span. That span is
    // what a checksum over the file's own bytes needs.
    ASSERT_EQ(json_read_string(&r, nullptr, 0, &start, &len), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(start), size_t(len)), "a\\u0042c");
    // The reader ends up just behind the closing quote, ready for the next token.
    EXPECT_EQ(*r.pos, 'r');
}

TEST(SceneJson, IntegersKeepTheirWholePart) {
    // Fraction and exponent are consumed but not applied, so 3e5 is 3 and not 300000. Too many
    // digits wrap without an error: 4294967297 is 2^32 + 1 and reads as 1. Blanks may come before
    // the number but not after its minus sign.
    const struct {
        const char *text;
        int32_t value;
        bool ok;
    } cases[] = {
        {"0", 0, true},   {" 7077", 7077, true}, {"-1", -1, true},        {"12.75", 12, true},
        {"3e5", 3, true}, {"1E+2x", 1, true},    {"-", 0, false},         {"- 1", 0, false},
        {"x", 0, false},  {"", 0, false},        {"4294967297", 1, true}, // wraps in 32 bits
    };
    for (const auto &c : cases) {
        const std::string text = c.text;
        json_reader_t r = reader_of(text);
        EXPECT_EQ(json_read_int(&r), c.value) << c.text;
        EXPECT_EQ(r.error != 0, !c.ok) << c.text;
    }
}

TEST(SceneJson, ValuesAreSkippedWholeOrFlagged) {
    // The skipper stops right after the value and leaves the blank behind it unread, so " tail"
    // counts as 5 bytes left.
    const struct {
        std::string text;
        bool ok;
        size_t rest; // bytes left after the value
    } cases[] = {
        {"{\"a\":[1,true,false,null,\"x\",{}]} tail", true, 5},
        {"[]", true, 0},
        {"[1,]", false, 0},
        {"{\"a\" 1}", false, 0},
        {"{\"a\":1", false, 0},
        {"{1:2}", false, 0},
        {"tru", false, 0},
        {std::string(32, '[') + std::string(32, ']'), true, 0},
        {std::string(33, '[') + std::string(33, ']'), false, 0},
    };
    for (const auto &c : cases) {
        json_reader_t r = reader_of(c.text);
        // The 1 is the level of the value itself. Counting from there, 32 nested arrays are
        // accepted and the 33rd sets the error, which bounds the recursion on a hostile or damaged
        // file.
        json_skip_value(&r, 1);
        EXPECT_EQ(r.error == 0, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(size_t(r.end - r.pos), c.rest) << c.text;
        }
    }
}

TEST(SceneJson, HexFieldsReadAsTheFileWritesThem) {
    EXPECT_EQ(json_hex_parse("0xE001"), 0xE001u);
    EXPECT_EQ(json_hex_parse("0X3a"), 0x3Au);
    EXPECT_EQ(json_hex_parse("3A"), 0x3Au);
    // Parsing ends at the first character that is not a hex digit and keeps what came before. An
    // empty field or a bare 0x gives 0 and no error, so callers cannot tell it from a real zero.
    EXPECT_EQ(json_hex_parse("12G4"), 0x12u);
    EXPECT_EQ(json_hex_parse(""), 0u);
    EXPECT_EQ(json_hex_parse("0x"), 0u);
    // Stricter than the field parser: all four characters must be hex digits, otherwise -1. The
    // result is wider than 16 bits so that ffff (65535) and the failure value stay apart.
    const auto hex4 = [](const char *p) {
        return json_hex4_parse(reinterpret_cast<const uint8_t *>(p));
    };
    EXPECT_EQ(hex4("0E2D"), 0x0E2D);
    EXPECT_EQ(hex4("ffff"), 0xFFFF);
    EXPECT_EQ(hex4("12 4"), -1);
    EXPECT_EQ(hex4("-123"), -1);
}

TEST(SceneJson, TheWriterEscapesAndMeasuresPastItsCapacity) {
    uint8_t buf[8];
    json_writer_t w{buf, 0, sizeof buf};
    json_write_string(&w, "a\"\\\b\t\n\f\r\x01\x1f\xC3\xA9", 64);
    // len keeps counting after the buffer is full, which is how a caller notices that the text did
    // not fit. Here 2 quotes, the letter, 7 two-byte escapes, 2 six-byte escapes and the two-byte
    // character make 2 + 1 + 14 + 12 + 2 = 31.
    EXPECT_EQ(w.len, 31);
    // Only the first 8 of those bytes are stored: the quote, the letter and three two-byte
    // escapes.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buf), sizeof buf), "\"a\\\"\\\\\\b");

    uint8_t big[64];
    json_writer_t all{big, 0, sizeof big};
    json_write_string(&all, "a\"\\\b\t\n\f\r\x01\x1f\xC3\xA9", 64);
    json_write_uint(&all, 4294967295u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(big), size_t(all.len)),
              "\"a\\\"\\\\\\b\\t\\n\\f\\r\\u0001\\u001f\xC3\xA9\"4294967295");
}
