// The scene file's writer and reader.
#include "system/scene_file.h"

#include "proto/proto_crc.h"
#include "system/scene_json.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Turns one scene into the scrambled scene file and back, in memory. Building writes the text in a
// fixed order, checks that it fitted and only then scrambles it. Parsing unscrambles the buffer,
// walks the whole text once for syntax, and then walks it again for the header and the first
// scene. What it reads is gathered in header_t and scene_read_t, which hold pointers into the
// caller's buffer, and image_store copies it into the image only after every check has passed.
// Both directions use the same table and the same checksum, so a change to one side's text needs
// the matching change on the other.
scene_image_t scene_image;

namespace {

// scene_file_build spells this key out inside its own text, so the two must change together.
constexpr char FLAG_KEY[] = "korva_rd";
// The code and type texts of a header together, as its checksum covers them.
constexpr size_t HEADER_TEXT_MAX = 15;
// Larger than HEADER_TEXT_MAX on purpose: an overlong code or type stays visibly too long for
// header_check instead of being cut to a length that passes.
constexpr int HEADER_FIELD_MAX = 23;
// Hex digits of one data word: its index, then its value.
constexpr int DATA_GROUP = 8;
// Nested values inside a member are skipped from this depth.
constexpr int MEMBER_DEPTH = 2;

// The has_ flags record that a key was present, even when its value had the wrong type. The magic
// of -1 equals no 16-bit checksum, so a header without a usable number fails.
struct header_t {
    char code[HEADER_FIELD_MAX + 1] = "";
    char type[HEADER_FIELD_MAX + 1] = "";
    int32_t magic = -1;
    bool has_code = false, has_type = false, has_magic = false, has_scenes = false;
    // Points at the opening bracket inside the caller's buffer.
    const uint8_t *scenes = nullptr; // the scenes array, when the value is one
    uint8_t maker_flag = 0;
};

// Holding area for one scene, so that a file refused halfway leaves the image as it was. Here the
// has_ flags are set only when the value also had the right type.
struct scene_read_t {
    bool has_num = false, has_name = false, has_text = false, has_data = false;
    uint8_t num = 0;
    char name[SCENE_NAME_SIZE] = "";
    char names[SCENE_IMAGE_NAMES][SCENE_IMAGE_NAME_SIZE] = {};
    // Elements seen, which can exceed the names kept.
    int text_count = 0;
    // The undecoded bytes between the quotes, inside the caller's buffer and without a terminator.
    const uint8_t *data = nullptr;
    int data_len = 0;
    int32_t magic = -1;
};

// Keeps loops over names inside the fixed array whatever the image says: -1 gives 0 and 70 gives
// 64.
int clamp_names(int count) {
    return std::clamp(count, 0, static_cast<int>(SCENE_IMAGE_NAMES));
}

bool key_is(const uint8_t *key, int len, const char *want) {
    return static_cast<size_t>(len) == std::strlen(want) && std::memcmp(key, want, len) == 0;
}

bool member_key(json_reader_t *r, const uint8_t **key, int *len) {
    return json_expect_char(r, '"') && json_read_string(r, nullptr, 0, key, len) &&
           json_expect_char(r, ':');
}

// Asked before json_read_int, which sets the error flag when no digit follows; a value of another
// type can then be skipped instead.
bool starts_number(json_reader_t *r, bool minus) {
    const int c = json_peek(r);
    return (c >= '0' && c <= '9') || (minus && c == '-');
}

// A string value into buf (cap bytes), or the value skipped; 1 when it was a string.
bool string_or_skip(json_reader_t *r, char *buf, int cap) {
    // json_peek has already passed the white space, so the cursor stands exactly on the quote. In
    // the other case buf is left untouched.
    if (json_peek(r) != '"') {
        json_skip_value(r, MEMBER_DEPTH);
        return false;
    }
    r->pos++;
    // The result is not looked at because a broken string leaves r->error set, which the callers'
    // loops test. buf needs cap + 1 bytes for the terminator.
    json_read_string(r, buf, cap, nullptr, nullptr);
    return true;
}

void header_member(json_reader_t *r, const uint8_t *key, int len, header_t *h) {
    if (key_is(key, len, "code")) {
        string_or_skip(r, h->code, HEADER_FIELD_MAX);
        h->has_code = true;
    } else if (key_is(key, len, "type")) {
        string_or_skip(r, h->type, HEADER_FIELD_MAX);
        h->has_type = true;
    } else if (key_is(key, len, "magic")) {
        if (starts_number(r, true)) {
            h->magic = json_read_int(r);
        } else {
            json_skip_value(r, MEMBER_DEPTH);
            // A magic that is not a number also cancels one read earlier from a repeated key.
            h->magic = -1;
        }
        h->has_magic = true;
    } else if (key_is(key, len, "scenes")) {
        // The position is noted before the array is skipped, because the code and type may come
        // later in the file and must be checked before the scene is read.
        if (json_peek(r) == '[') h->scenes = r->pos;
        json_skip_value(r, MEMBER_DEPTH);
        h->has_scenes = true;
    } else if (key_is(key, len, FLAG_KEY) && starts_number(r, false)) {
        // Only the number 1 sets the flag. A value that does not start with a digit falls to the
        // last branch and is skipped.
        h->maker_flag = json_read_int(r) == 1;
    } else {
        json_skip_value(r, MEMBER_DEPTH);
    }
}

// A non-empty object, each member's key handed to read with the cursor on its value: 0, fault
// for a bad key or value, SCENE_FILE_ERR_FORMAT for anything but a non-empty object.
template <typename F>
int object_read(json_reader_t *r, int fault, F read) {
    if (json_peek(r) != '{') return SCENE_FILE_ERR_FORMAT;
    r->pos++;
    if (json_peek(r) == '}') return SCENE_FILE_ERR_FORMAT;
    do {
        const uint8_t *key = nullptr;
        int len = 0;
        if (!member_key(r, &key, &len)) return fault;
        read(key, len);
        // The callback returns nothing; a bad value reaches this function through the sticky error
        // flag.
        if (r->error) return fault;
    } while (json_expect_char(r, ','));
    // The closing brace is not tested here, since the first pass of scene_file_parse has already
    // accepted the whole text.
    return 0;
}

int header_read(json_reader_t *r, header_t *h) {
    return object_read(r, SCENE_FILE_ERR_SYNTAX,
                       [&](const uint8_t *key, int len) { header_member(r, key, len, h); });
}

// The order of the tests decides the error: a missing key is a format fault, a foreign code or
// type is a device fault even if the checksum is wrong too, and only then is the checksum
// compared.
int header_check(const header_t &h, uint8_t type_code) {
    if (!h.has_code || !h.has_type || !h.has_magic || !h.has_scenes) return SCENE_FILE_ERR_FORMAT;
    if ((json_hex_parse(h.code) & 0xFFFF) != SCENE_FILE_CODE ||
        (json_hex_parse(h.type) & 0xFF) != type_code)
        return SCENE_FILE_ERR_DEVICE;
    // The bound must hold before the copies below, as text has just 15 bytes. A built header such
    // as "0xE001" and "0x05" takes 6 + 4 = 10.
    const size_t code_len = std::strlen(h.code), type_len = std::strlen(h.type);
    if (!h.scenes || code_len + type_len > HEADER_TEXT_MAX) return SCENE_FILE_ERR_FORMAT;
    uint8_t text[HEADER_TEXT_MAX];
    std::memcpy(text, h.code, code_len);
    std::memcpy(text + code_len, h.type, type_len);
    return h.magic == scene_crc16(text, code_len + type_len) ? 0 : SCENE_FILE_ERR_FORMAT;
}

// The text array: names below the image's name count are kept, every element is counted.
void text_read(json_reader_t *r, int name_count, scene_read_t *s) {
    r->pos++;
    s->has_text = true;
    if (json_expect_char(r, ']')) return;
    int i = 0;
    do {
        if (i >= name_count)
            json_skip_value(r, MEMBER_DEPTH);
        else if (!string_or_skip(r, s->names[i], SCENE_IMAGE_NAME_SIZE - 1))
            s->names[i][0] = 0;
        i++;
    } while (!r->error && json_expect_char(r, ','));
    if (!json_expect_char(r, ']')) r->error = 1;
    s->text_count = i;
}

void scene_member(json_reader_t *r, const uint8_t *key, int len, int name_count, scene_read_t *s) {
    if (key_is(key, len, "num") && starts_number(r, true)) {
        // Cut to eight bits without a range test: 257 is read as 1.
        s->num = static_cast<uint8_t>(json_read_int(r));
        s->has_num = true;
    } else if (key_is(key, len, "name")) {
        if (string_or_skip(r, s->name, SCENE_NAME_SIZE - 1)) s->has_name = true;
    } else if (key_is(key, len, "text") && json_peek(r) == '[') {
        text_read(r, name_count, s);
    } else if (key_is(key, len, "data") && json_peek(r) == '"') {
        r->pos++;
        // No buffer is passed, so only the raw span is noted; the checksum and the word groups
        // work on these bytes as they stand in the file.
        s->has_data = json_read_string(r, nullptr, 0, &s->data, &s->data_len);
    } else if (key_is(key, len, "magic") && starts_number(r, true)) {
        s->magic = json_read_int(r);
    } else {
        json_skip_value(r, MEMBER_DEPTH);
    }
}

// The first element of the scenes array.
int scene_read(json_reader_t *r, const uint8_t *scenes, int name_count, scene_read_t *s) {
    // Steps over the opening bracket. An empty array then shows a closing bracket where
    // object_read wants a brace, which is a format fault.
    r->pos = scenes + 1;
    const int err = object_read(r, SCENE_FILE_ERR_FORMAT, [&](const uint8_t *key, int len) {
        scene_member(r, key, len, name_count, s);
    });
    if (err) return err;
    if (!s->has_name || !s->has_text || !s->has_data || s->magic < 0) return SCENE_FILE_ERR_FORMAT;
    // 0xFFFF is the start value of CRC-16/MODBUS and so the checksum of no bytes.
    const int32_t want =
        s->data_len == 0 ? 0xFFFF : scene_crc16(s->data, static_cast<size_t>(s->data_len));
    return s->magic == want ? 0 : SCENE_FILE_ERR_FORMAT;
}

// The data's words over a copy of the image's; false unless every word is given.
bool data_words(const scene_read_t &s, int word_count, std::vector<uint16_t> *words) {
    // One mark per word, since counting groups would let a repeated index hide a missing one. With
    // two words, "0000000A" alone leaves word 1 unmarked and fails.
    std::vector<bool> given(static_cast<size_t>(word_count));
    for (int at = 0; at + DATA_GROUP <= s.data_len; at += DATA_GROUP) {
        const int index = json_hex4_parse(s.data + at);
        const int value = json_hex4_parse(s.data + at + DATA_GROUP / 2);
        // A group with a bad digit or an index past the image is passed over; it fails the file
        // only if its word is not given elsewhere. For a repeated index the last value stays.
        if (index < 0 || value < 0 || index >= word_count) continue;
        (*words)[static_cast<size_t>(index)] = static_cast<uint16_t>(value);
        given[static_cast<size_t>(index)] = true;
    }
    return std::find(given.begin(), given.end(), false) == given.end();
}

void image_store(const header_t &h, const scene_read_t &s, const std::vector<uint16_t> &words,
                 scene_image_t *image) {
    std::copy(words.begin(), words.end(), image->words);
    const int name_count = clamp_names(image->name_count);
    // With 16 names in the image and 12 in the file, names 0 to 11 are copied and 12 to 15 are
    // emptied by writing just their terminator.
    const int carried = std::min(s.text_count, name_count);
    for (int i = 0; i < name_count; i++)
        std::memcpy(image->names[i], i < carried ? s.names[i] : "",
                    i < carried ? SCENE_IMAGE_NAME_SIZE : 1);
    // A file without a number keeps the scene number the caller had set.
    if (s.has_num) image->scene = s.num;
    std::memcpy(image->name, s.name, SCENE_NAME_SIZE);
    image->maker_flag = h.maker_flag;
}

// XOR undoes itself, so the same call scrambles and unscrambles. The table repeats every 128
// bytes: byte 130 uses entry 2.
void scramble(uint8_t *buf, int len, const uint8_t *table) {
    for (int i = 0; i < len; i++) buf[i] ^= table[i & 0x7F];
}

std::string data_text(const scene_image_t *image) {
    std::string text;
    // A negative count would turn into a huge size in the cast, hence the lower bound of 0.
    text.reserve(static_cast<size_t>(std::max(image->word_count, 0)) * DATA_GROUP);
    char group[DATA_GROUP + 1];
    for (int i = 0; i < image->word_count; i++) {
        // Word 3 with the value 500 becomes "000301F4".
        std::snprintf(group, sizeof group, "%04X%04X", i & 0xFFFF, image->words[i]);
        text += group;
    }
    return text;
}

} // namespace

uint16_t scene_crc16(const uint8_t *bytes, size_t len) {
    return proto_crc16(bytes, len);
}

int scene_file_build(uint8_t *buf, int cap, const scene_image_t *image, uint8_t type_code,
                     const uint8_t *table) {
    char code[8], type[8];
    std::snprintf(code, sizeof code, "0x%04X", SCENE_FILE_CODE);
    std::snprintf(type, sizeof type, "0x%02X", type_code);
    // The checksum covers the two texts joined without quotes or separator, exactly as
    // header_check joins them.
    const std::string header = std::string(code) + type;
    const std::string data = data_text(image);
    json_writer_t w{buf, 0, cap};
    json_write_text(&w, "{\"code\":");
    json_write_string(&w, code, sizeof code);
    json_write_text(&w, ",\"type\":");
    json_write_string(&w, type, sizeof type);
    json_write_text(&w, ",\"magic\":");
    json_write_uint(&w,
                    scene_crc16(reinterpret_cast<const uint8_t *>(header.data()), header.size()));
    json_write_text(&w, ",\"scenes\":[{\"num\":");
    json_write_uint(&w, image->scene);
    json_write_text(&w, ",\"name\":");
    json_write_string(&w, image->name, SCENE_NAME_SIZE - 1);
    json_write_text(&w, ",\"text\":[");
    for (int i = 0; i < clamp_names(image->name_count); i++) {
        if (i) json_write_raw(&w, ",", 1);
        json_write_string(&w, image->names[i], SCENE_IMAGE_NAME_SIZE - 1);
    }
    json_write_text(&w, "],\"data\":\"");
    json_write_raw(&w, data.data(), data.size());
    json_write_text(&w, "\",\"magic\":");
    json_write_uint(&w, scene_crc16(reinterpret_cast<const uint8_t *>(data.data()), data.size()));
    json_write_text(&w, "}]");
    if (image->maker_flag) json_write_text(&w, ",\"korva_rd\":1");
    json_write_raw(&w, "}", 1);
    // Must come before the scrambling, which would otherwise run past the end of buf: w.len counts
    // the bytes that did not fit as well.
    if (w.len > cap) return SCENE_FILE_ERR_SPACE;
    scramble(buf, w.len, table);
    return w.len;
}

int scene_file_parse(uint8_t *buf, int len, scene_image_t *image, uint8_t type_code,
                     const uint8_t *table) {
    if (len < 0) len = 0;
    // Happens even if the parse then fails, so a second call on the same buffer would scramble it
    // again.
    scramble(buf, len, table);
    json_reader_t r{buf, buf + len, 0};
    json_skip_value(&r, 1);
    if (r.error) return SCENE_FILE_ERR_SYNTAX;

    // A fresh reader starts again at the first byte; the pass above only proved the syntax.
    r = {buf, buf + len, 0};
    header_t h;
    if (const int err = header_read(&r, &h)) return err;
    if (const int err = header_check(h, type_code)) return err;

    const int name_count = clamp_names(image->name_count);
    scene_read_t s;
    if (const int err = scene_read(&r, h.scenes, name_count, &s)) return err;
    // Tested before the copy below, which would otherwise build a vector from a null pointer or a
    // negative length.
    if (image->word_count < 0 || (image->word_count > 0 && !image->words))
        return SCENE_FILE_ERR_FORMAT;
    std::vector<uint16_t> words(image->words, image->words + image->word_count);
    if (!data_words(s, image->word_count, &words)) return SCENE_FILE_ERR_FORMAT;
    image_store(h, s, words, image);
    return 0;
}
