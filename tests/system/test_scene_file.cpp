// The scene file: the text the writer produces, round trips through the reader, the reader's
// verdicts on damaged and edited files, and its bounds.
#include "proto/model_scene.h"
#include "system/scene_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A table that leaves the bytes as they are, so that the texts can be read and edited.
const std::array<uint8_t, SCENE_SCRAMBLE_SIZE> kPlain{};
// Must agree with the type string 0x3A in kGolden, since the reader compares the file's type with
// the one it is given.
constexpr uint8_t kType = 0x3A;

// The golden image: scene 3 "A", one name "K", words 0..1 = 1, 2.
constexpr char kGolden[] =
    "{\"code\":\"0xE001\",\"type\":\"0x3A\",\"magic\":7077,\"scenes\":[{\"num\":3,\"name\":\"A\","
    "\"text\":[\"K\"],\"data\":\"0000000100010002\",\"magic\":59356}],\"korva_rd\":1}";

// Owns the word storage that image.words points into. A move keeps the vector's heap block and so
// the pointer stays good, but a copy would leave its image pointing at the words of the source
// holder.
struct image_holder {
    scene_image_t image{};
    std::vector<uint16_t> words;

    // The words start at zero, and so do the scene number, the names and the flag. The two counts
    // set how many words and names the writer puts out and the reader accepts.
    image_holder(int word_count, int name_count) : words(size_t(word_count)) {
        image.words = words.data();
        image.word_count = word_count;
        image.name_count = name_count;
    }
};

// If the writer fails, n is negative. The expectation records that, and max(n, 0) keeps the range
// valid, so the caller gets an empty string.
std::string build_text(const scene_image_t &image, const uint8_t *table = kPlain.data()) {
    std::vector<uint8_t> buf(1 << 16);
    const int n = scene_file_build(buf.data(), int(buf.size()), &image, kType, table);
    EXPECT_GT(n, 0);
    return std::string(buf.begin(), buf.begin() + std::max(n, 0));
}

// Parses a plain text into holder's image; the result code.
int parse_text(const std::string &text, image_holder *h) {
    // The vector holds exactly the text's bytes without a closing zero, so the reader has nothing
    // but the length to stop at.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    return scene_file_parse(bytes.data(), int(bytes.size()), &h->image, kType, kPlain.data());
}

// The image behind kGolden; change both together. Each word is written as a group of eight hex
// digits, four for the index and four for the value, so the words 1 and 2 become 00000001 and
// 00010002.
image_holder golden_image() {
    image_holder h(2, 1);
    h.image.scene = 3;
    std::strcpy(h.image.name, "A");
    std::strcpy(h.image.names[0], "K");
    // Two values into a vector that already has room for two, so the block that image.words points
    // to is reused. A longer list could reallocate and leave the pointer behind.
    h.words = {1, 2};
    h.image.maker_flag = 1;
    return h;
}

// Replaces the first occurrence and nothing after it. A pattern that is not found fails the test
// and hands the text back unchanged, so a mistyped case cannot pass unnoticed.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Balanced empty arrays: nested(3) is [[[]]].
std::string nested(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

} // namespace

TEST(SceneFile, TheHeaderChecksumOfThisModelIs7077) {
    // The header checksum runs over the code and type strings as they stand in the file, joined
    // without quotes or separator: 6 + 4 = 10 characters, the closing zero left out.
    const char text[] = "0xE0010x3A";
    EXPECT_EQ(scene_crc16(reinterpret_cast<const uint8_t *>(text), 10), 7077);
    // No bytes give the start value 0xFFFF, which is 65535. The empty data string further down
    // carries that number as its checksum.
    EXPECT_EQ(scene_crc16(nullptr, 0), 0xFFFF);
}

TEST(SceneFile, TheWriterProducesTheFixedShapeWithoutWhiteSpace) {
    const image_holder h = golden_image();
    EXPECT_EQ(build_text(h.image), kGolden);
}

TEST(SceneFile, WithoutTheMakerFlagTheFlagKeyIsLeftOut) {
    image_holder h = golden_image();
    h.image.maker_flag = 0;
    const std::string text = build_text(h.image);
    EXPECT_EQ(text.find("korva_rd"), std::string::npos);
    // The scene, the scenes array and the file close directly after one another, so no comma is
    // left behind where the flag key would have stood.
    EXPECT_EQ(text.substr(text.size() - 3), "}]}");
}

TEST(SceneFile, EveryByteIsXoredWithTheTableByItsPositionModulo128) {
    const image_holder h = golden_image();
    const std::string plain = build_text(h.image);
    const std::string scrambled = build_text(h.image, scene_scramble_table);
    ASSERT_EQ(scrambled.size(), plain.size());
    // The text has to be longer than the table, otherwise the wrap would go untested. Byte 128
    // must use entry 0 again.
    ASSERT_GT(plain.size(), 128u);
    for (size_t i = 0; i < plain.size(); i++)
        ASSERT_EQ(uint8_t(scrambled[i]), uint8_t(plain[i]) ^ scene_scramble_table[i % 128]) << i;
}

TEST(SceneFile, TheWriterGivenOneByteTooLittleRefusesAndWritesNoFurther) {
    const image_holder h = golden_image();
    const size_t need = std::strlen(kGolden);
    // Eight bytes more than the text needs, all filled with a marker, so that a write beyond the
    // stated capacity shows up in the loop below.
    std::vector<uint8_t> buf(need + 8, 0xEE);
    EXPECT_EQ(scene_file_build(buf.data(), int(need - 1), &h.image, kType, kPlain.data()),
              SCENE_FILE_ERR_SPACE);
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + long(need - 1)),
              std::string(kGolden, need - 1))
        << "the partial text stays unscrambled";
    for (size_t i = need - 1; i < buf.size(); i++) EXPECT_EQ(buf[i], 0xEE) << i;
    // The exact length is enough: the writer needs no room for a closing zero, and the result
    // counts just the text.
    EXPECT_EQ(scene_file_build(buf.data(), int(need), &h.image, kType, kPlain.data()), int(need));
}

TEST(SceneFile, AFullSceneComesBackAsItWasWritten) {
    // The scene has 3630 words and 60 names, to run writer and reader at full size.
    image_holder out(3630, 60);
    out.image.scene = 12;
    // One name with a quote, a backslash, a control byte and a two-byte character, so that
    // escaping and unescaping have to be exact opposites.
    std::strcpy(out.image.name, "Show \"B\" \\ \x01 \xC3\xA9");
    for (int i = 0; i < 60; i++) std::snprintf(out.image.names[i], 32, "Ch %d\t\xE2\x82\xAC", i);
    std::strcpy(out.image.names[7], "");
    // The odd indexes get the top bit added and the cast wraps large products, so the values
    // spread over the 16-bit range. Index 1 gives 37 + 32768 = 32805.
    for (int i = 0; i < 3630; i++) out.words[size_t(i)] = uint16_t(i * 37 + 0x8000 * (i & 1));
    out.image.maker_flag = 1;
    std::vector<uint8_t> buf(size_t(8 * 3630 + 226 * 60 + 512));
    const int n =
        scene_file_build(buf.data(), int(buf.size()), &out.image, kType, scene_scramble_table);
    // The data digits alone take 8 * 3630 = 29040 bytes, so a shorter result would mean that words
    // are missing.
    ASSERT_GT(n, 8 * 3630);

    // A separate, zeroed image: whatever is compared below can have come only from the file.
    image_holder in(3630, 60);
    ASSERT_EQ(scene_file_parse(buf.data(), n, &in.image, kType, scene_scramble_table), 0);
    EXPECT_EQ(in.image.scene, 12);
    EXPECT_STREQ(in.image.name, out.image.name);
    for (int i = 0; i < 60; i++) EXPECT_STREQ(in.image.names[i], out.image.names[i]) << i;
    EXPECT_EQ(in.words, out.words);
    EXPECT_EQ(in.image.maker_flag, 1);
}

TEST(SceneFile, AFileReadWithAnotherTableIsNotAScene) {
    const image_holder h = golden_image();
    std::string text = build_text(h.image, scene_scramble_table);
    image_holder in(2, 1);
    // The wrong table yields bytes that do not parse as JSON, so the verdict is a syntax error and
    // the device check is never reached.
    EXPECT_EQ(parse_text(text, &in), SCENE_FILE_ERR_SYNTAX);
}

// Edits of the golden text and what the reader makes of them.
TEST(SceneFile, DamagedAndEditedFilesGetTheirErrorCodes) {
    const std::string g = kGolden;
    // Data and checksum are replaced as a pair. An edit of the digits alone would be rejected for
    // its checksum and would never reach the rule that the case is about.
    const std::string data = "\"data\":\"0000000100010002\",\"magic\":59356";
    // Device cases keep the old header checksum 7077 and still get the device error, so that
    // comparison comes before the checksum. Type and code are compared as hex values, but the
    // checksum covers their spelling: 3A and 0x3a pass once the number is recomputed. The top
    // object counts as level 1, so nested(31) reaches the limit of 32 and nested(32) passes it,
    // even under an unknown key.
    const struct {
        const char *what;
        std::string text;
        int result;
    } cases[] = {
        {"the golden file", g, 0},
        {"cut short", g.substr(0, g.size() - 1), SCENE_FILE_ERR_SYNTAX},
        {"cut inside the data", g.substr(0, 120), SCENE_FILE_ERR_SYNTAX},
        {"not JSON", "scene", SCENE_FILE_ERR_SYNTAX},
        {"empty", "", SCENE_FILE_ERR_SYNTAX},
        {"a member without colon", replaced(g, "\"num\":3", "\"num\" 3"), SCENE_FILE_ERR_SYNTAX},
        {"32 levels deep", replaced(g, "{\"code\"", "{\"x\":" + nested(31) + ",\"code\""), 0},
        {"33 levels deep", replaced(g, "{\"code\"", "{\"x\":" + nested(32) + ",\"code\""),
         SCENE_FILE_ERR_SYNTAX},
        {"an array at the top", "[" + g + "]", SCENE_FILE_ERR_FORMAT},
        {"an empty object", "{}", SCENE_FILE_ERR_FORMAT},
        {"no code", replaced(g, "\"code\":", "\"kode\":"), SCENE_FILE_ERR_FORMAT},
        {"no scenes", replaced(g, "\"scenes\":", "\"scene\":"), SCENE_FILE_ERR_FORMAT},
        {"another model type", replaced(g, "\"0x3A\"", "\"0x3B\""), SCENE_FILE_ERR_DEVICE},
        {"the code as a number", replaced(g, "\"0xE001\"", "57345"), SCENE_FILE_ERR_DEVICE},
        {"another file code", replaced(g, "0xE001", "0xE002"), SCENE_FILE_ERR_DEVICE},
        {"the type without 0x, its checksum", replaced(replaced(g, "0x3A", "3A"), "7077", "34431"),
         0},
        {"lower case, its checksum",
         replaced(replaced(replaced(g, "0x3A", "0x3a"), "0xE001", "0xe001"), "7077", "56230"), 0},
        {"lower case, the old checksum", replaced(g, "0x3A", "0x3a"), SCENE_FILE_ERR_FORMAT},
        {"header magic -1", replaced(g, "7077", "-1"), SCENE_FILE_ERR_FORMAT},
        {"header magic a string", replaced(g, "7077", "\"7077\""), SCENE_FILE_ERR_FORMAT},
        {"scenes not an array", replaced(g, "[{\"num\"", "{\"s\":[{\"num\"") + "}",
         SCENE_FILE_ERR_FORMAT},
        {"scenes an object", replaced(replaced(g, "[{\"num\"", "{\"num\""), "}],", "},"),
         SCENE_FILE_ERR_FORMAT},
        {"scenes empty", replaced(g, "[{\"num\":3", "[],\"x\":[{\"num\":3"), SCENE_FILE_ERR_FORMAT},
        {"no scene magic", replaced(g, ",\"magic\":59356", ""), SCENE_FILE_ERR_FORMAT},
        {"a wrong scene magic", replaced(g, "59356", "59357"), SCENE_FILE_ERR_FORMAT},
        {"a data digit changed", replaced(g, "00010002", "00010003"), SCENE_FILE_ERR_FORMAT},
        {"no name", replaced(g, "\"name\":\"A\",", ""), SCENE_FILE_ERR_FORMAT},
        {"no text", replaced(g, "\"text\":[\"K\"],", ""), SCENE_FILE_ERR_FORMAT},
        {"no data", replaced(g, data, "\"magic\":59356"), SCENE_FILE_ERR_FORMAT},
        {"a word left out", replaced(g, data, "\"data\":\"00000001\",\"magic\":13292"),
         SCENE_FILE_ERR_FORMAT},
        {"empty data", replaced(g, data, "\"data\":\"\",\"magic\":65535"), SCENE_FILE_ERR_FORMAT},
        {"an extra group with a bad value half",
         replaced(g, data, "\"data\":\"000000010001ZZZZ00010002\",\"magic\":58336"), 0},
    };
    // A checksum that fits is not enough: 00000001 with magic 13292 is refused because word 1 is
    // missing. The extra group with ZZZZ is accepted because its bad value is passed over and the
    // later group 00010002 supplies word 1.
    for (const auto &c : cases) {
        // A fresh holder for each case, so the zeros expected after a failure cannot be left over
        // from an earlier success.
        image_holder h(2, 1);
        EXPECT_EQ(parse_text(c.text, &h), c.result) << c.what;
        // A file may fail late, for instance on its scene checksum, when most of it has already
        // been read. The caller's image must still be untouched at that point.
        if (c.result != 0) {
            EXPECT_EQ(h.image.scene, 0) << c.what << ": the image is left alone";
            EXPECT_EQ(h.words, (std::vector<uint16_t>{0, 0})) << c.what;
        } else {
            EXPECT_EQ(h.words, (std::vector<uint16_t>{1, 2})) << c.what;
        }
    }
}

TEST(SceneFile, AnEmptyDataStringIsAWholeSceneOnlyForAnImageWithoutWords) {
    // With no words expected, none can be missing, so the empty string is complete. For the
    // two-word image above the same data is a format error.
    image_holder h(0, 1);
    const std::string text = replaced(kGolden, "\"data\":\"0000000100010002\",\"magic\":59356",
                                      "\"data\":\"\",\"magic\":65535");
    EXPECT_EQ(parse_text(text, &h), 0);
    // A checksum of 0 is compared like any other number and does not mean that the check is
    // skipped.
    EXPECT_EQ(parse_text(replaced(text, "65535", "0"), &h), SCENE_FILE_ERR_FORMAT);
}

TEST(SceneFile, DataGroupsAreReadByIndexWithinTheWordCount) {
    // Index 3630 (0E2E) lies past a 3630-word image; 3629 (0E2D) is its last word.
    image_holder out(3630, 1);
    // One value everywhere, so that a word changed by the extra groups stands out from its
    // neighbours.
    for (int i = 0; i < 3630; i++) out.words[size_t(i)] = 7;
    std::string text = build_text(out.image);
    // The search starts at the data key to get past the header's magic. The position found is the
    // quote that closes the digits, which is where the extra groups go in.
    const size_t end = text.find("\",\"magic\"", text.find("\"data\""));
    // Two groups: index 0E2E (3630) with 1234, one past the end, and index 0E2D (3629) with 4321,
    // which repeats a word already given as 7.
    const std::string extra = "0E2E12340E2D4321";
    text.insert(end, extra);
    // 8 is the length of the key with its quotes, the colon and the opening quote, so data_at is
    // the first digit.
    const size_t data_at = text.find("\"data\":\"") + 8;
    const std::string data = text.substr(data_at, end + extra.size() - data_at);
    // The scene checksum covers the digits between the quotes and nothing else, so it has to be
    // computed again after the insertion.
    const uint16_t magic = scene_crc16(reinterpret_cast<const uint8_t *>(data.data()), data.size());
    const size_t magic_at = text.find("\"magic\":", end) + 8;
    // The magic is the last member of the scene object, so its number runs up to the next closing
    // brace.
    text.replace(magic_at, text.find('}', magic_at) - magic_at, std::to_string(magic));

    image_holder in(3630, 1);
    // The group for index 3630 is dropped without failing the file. Storing it would write behind
    // the vector.
    ASSERT_EQ(parse_text(text, &in), 0);
    EXPECT_EQ(in.words[3629], 0x4321) << "a later group of an index wins";
    EXPECT_EQ(in.words[3628], 7);
}

TEST(SceneFile, NamesAreKeptUpToTheNameCountAndTheRestAreEmptied) {
    image_holder out(1, 60);
    for (int i = 0; i < 60; i++) std::snprintf(out.image.names[i], 32, "N%d", i);
    // Builds "T0","T1" and so on up to "T69", with a comma before all but the first.
    std::string seventy;
    for (int i = 0; i < 70; i++)
        seventy += (i ? ",\"" : "\"") + std::string("T") + std::to_string(i) + "\"";
    // The original array is pushed under the unknown key x, which the reader skips, so the text
    // stays valid JSON. The scene magic needs no change because names are not part of that
    // checksum.
    const std::string text =
        replaced(build_text(out.image), "\"text\":[", "\"text\":[" + seventy + "],\"x\":[");

    image_holder many(1, 60);
    // Ten names too many are no error; T60 to T69 are dropped.
    ASSERT_EQ(parse_text(text, &many), 0);
    EXPECT_STREQ(many.image.names[0], "T0");
    EXPECT_STREQ(many.image.names[59], "T59");

    // Two names, one of them not a string, into an image that held names before.
    image_holder few(1, 60);
    // Old names are put in first, because a zeroed image could not show whether the reader clears
    // the names that the file does not supply.
    for (int i = 0; i < 60; i++) std::strcpy(few.image.names[i], "old");
    const std::string two =
        replaced(build_text(out.image), "\"text\":[", "\"text\":[\"Kick\",5],\"x\":[");
    // The number 5 still takes up its place in the array: name 1 becomes empty and is not filled
    // by a later element.
    ASSERT_EQ(parse_text(two, &few), 0);
    EXPECT_STREQ(few.image.names[0], "Kick");
    EXPECT_STREQ(few.image.names[1], "") << "an element that is not a string";
    EXPECT_STREQ(few.image.names[2], "") << "a name the file does not carry";
    EXPECT_STREQ(few.image.names[59], "");
}

TEST(SceneFile, LongNamesAreCutToWholeCharacters) {
    // Names hold up to 32 bytes of UTF-8. A cut must never leave half a character behind, since
    // the result has to stay valid text.
    image_holder h(2, 1);
    // 31 letters and a two-byte character: 33 bytes, of which 32 would split the character.
    const std::string name = std::string(31, 'a') + "\xC3\xA9";
    const std::string text = replaced(kGolden, "\"name\":\"A\"", "\"name\":\"" + name + "\"");
    // 31 + 2 = 33 bytes is one too many, so the two-byte character goes as a whole and 31 bytes
    // remain.
    ASSERT_EQ(parse_text(text, &h), 0);
    EXPECT_EQ(std::string(h.image.name), std::string(31, 'a'));

    const std::string forty(40, 'b');
    // With one-byte letters the limit itself is reached: 32 of the 40 are kept.
    ASSERT_EQ(parse_text(replaced(text, name, forty), &h), 0);
    EXPECT_EQ(std::string(h.image.name), std::string(32, 'b'));
}

TEST(SceneFile, TheMakerFlagComesOnlyFromTheFlagKeyAtOne) {
    // The value is read as an integer that drops its fraction, so 1.5 counts as 1. The string "1"
    // does not count, and neither does 2.
    const struct {
        const char *tail;
        uint8_t flag;
    } cases[] = {{",\"korva_rd\":1}", 1},
                 {"}", 0},
                 {",\"korva_rd\":2}", 0},
                 {",\"korva_rd\":\"1\"}", 0},
                 {",\"korva_rd\":1.5}", 1}};
    for (const auto &c : cases) {
        image_holder h(2, 1);
        // Set beforehand so that the reader has to clear it: a file without the key must end at 0
        // and not keep the caller's old flag.
        h.image.maker_flag = 1;
        ASSERT_EQ(parse_text(replaced(kGolden, ",\"korva_rd\":1}", c.tail), &h), 0) << c.tail;
        EXPECT_EQ(h.image.maker_flag, c.flag) << c.tail;
    }
}

TEST(SceneFile, TheReaderStaysInsideEveryCutOfAFile) {
    const image_holder g = golden_image();
    const std::string text = build_text(g.image, scene_scramble_table);
    // Runs over all proper prefixes, from no bytes to one byte short, and none may be accepted. At
    // n = 0 the vector's data() may be null, so the reader has to go by the length before it
    // touches the pointer.
    for (size_t n = 0; n < text.size(); n++) {
        // A heap block of exactly n bytes: the sanitizer build catches a read past it.
        std::vector<uint8_t> cut(text.begin(), text.begin() + long(n));
        image_holder h(2, 1);
        EXPECT_NE(scene_file_parse(cut.data(), int(n), &h.image, kType, scene_scramble_table), 0)
            << n;
    }
}
