// The scene file's JSON reader and writer.
#include "system/scene_json.h"

#include "host/host_utf8.h"

#include <cstring>

namespace {

// Reads JSON by moving one cursor through a byte range and writes it by appending to a fixed
// buffer. Skipping is recursive: json_skip_value hands objects and arrays to container_skip, which
// calls it back one level deeper for each member. Strings are all read by json_read_string, which
// decodes through string_sink_t and can also report the raw span. Faults are left in the reader's
// error flag, so callers may make several calls and test it afterwards. The writer likewise has no
// error result: its length goes on growing past the capacity, and the caller compares the two at
// the end.
bool is_ws(uint8_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool is_digit(uint8_t c) {
    return c >= '0' && c <= '9';
}

// The -1 for any other byte, the zero terminator included, is what ends the loop in
// json_hex_parse.
int hex_digit(uint8_t c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where a decoded string goes: buf keeps cap bytes and the byte after them, so that a text cut
// at cap can be cut back to a whole character.
struct string_sink_t {
    char *buf;
    int cap;
    int len;

    void put(uint8_t c) {
        // With cap 3 and the bytes 61 62 C3 A9, all four are stored; finish then sees that the cut
        // would split the last character and keeps two.
        if (buf && len <= cap) buf[len] = static_cast<char>(c);
        len++;
    }
    // The value comes from four hex digits, so it is at most 0xFFFF and three bytes are enough.
    // 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    void put_utf8(uint32_t cp) {
        if (cp < 0x80) {
            put(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
            put(static_cast<uint8_t>(0xC0 | cp >> 6));
            put(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        } else {
            put(static_cast<uint8_t>(0xE0 | cp >> 12));
            put(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
        }
    }
    void finish() {
        // Without a buffer the string was only walked over, and there is nothing to terminate.
        if (!buf) return;
        const size_t n =
            len > cap ? host_utf8_cut(buf, static_cast<size_t>(cap) + 1, static_cast<size_t>(cap))
                      : static_cast<size_t>(len);
        buf[n] = 0;
    }
};

// The escape after a backslash (the cursor on the escaped byte); false for a bad one.
bool escape_read(json_reader_t *r, string_sink_t *sink) {
    if (r->pos >= r->end) return false;
    const uint8_t c = *r->pos++;
    switch (c) {
    case 'b': sink->put('\b'); return true;
    case 'f': sink->put('\f'); return true;
    case 'n': sink->put('\n'); return true;
    case 'r': sink->put('\r'); return true;
    case 't': sink->put('\t'); return true;
    case 'u': {
        // json_hex4_parse reads four bytes without knowing the end of the range, so they must be
        // there first.
        if (r->end - r->pos < 4) return false;
        const int cp = json_hex4_parse(r->pos);
        if (cp < 0) return false;
        r->pos += 4;
        sink->put_utf8(static_cast<uint32_t>(cp));
        return true;
    }
    default: sink->put(c); return true;
    }
}

// Skips the exact word (true, false, null).
void word_skip(json_reader_t *r, const char *word) {
    const size_t n = std::strlen(word);
    // The length test comes first so that the comparison stays inside the range. The byte after
    // the word is left to the caller, which expects a separator or closer there.
    if (static_cast<size_t>(r->end - r->pos) < n || std::memcmp(r->pos, word, n) != 0) {
        r->error = 1;
        return;
    }
    r->pos += n;
}

// Members or elements up to the closer, each skipped at depth; key-value pairs for objects.
void container_skip(json_reader_t *r, int depth, bool object) {
    const char closer = object ? '}' : ']';
    r->pos++;
    // An empty container is accepted only here, before the loop. After a comma a further member
    // must follow, so "[1,]" fails when the bracket is read as a number.
    if (json_expect_char(r, closer)) return;
    while (!r->error) {
        if (object) {
            if (!json_expect_char(r, '"') || !json_read_string(r, nullptr, 0, nullptr, nullptr) ||
                !json_expect_char(r, ':')) {
                r->error = 1;
                return;
            }
        }
        json_skip_value(r, depth + 1);
        if (r->error) return;
        if (json_expect_char(r, ',')) continue;
        if (!json_expect_char(r, closer)) r->error = 1;
        return;
    }
}

} // namespace

void json_skip_ws(json_reader_t *r) {
    while (r->pos < r->end && is_ws(*r->pos)) r->pos++;
}

// White space is consumed but the byte itself is not, so peeking repeatedly gives the same answer.
// The -1 cannot be mistaken for a byte.
int json_peek(json_reader_t *r) {
    json_skip_ws(r);
    return r->pos < r->end ? *r->pos : -1;
}

int json_expect_char(json_reader_t *r, char c) {
    if (json_peek(r) != static_cast<uint8_t>(c)) return 0;
    r->pos++;
    return 1;
}

int json_read_string(json_reader_t *r, char *buf, int cap, const uint8_t **start_out,
                     int *len_out) {
    // A negative capacity counts as 0, so a given buffer still gets its terminator.
    string_sink_t sink{buf, cap < 0 ? 0 : cap, 0};
    const uint8_t *start = r->pos;
    // An escaped quote does not end the loop, because escape_read consumes it together with its
    // backslash.
    while (r->pos < r->end && *r->pos != '"') {
        const uint8_t c = *r->pos++;
        if (c != '\\') {
            sink.put(c);
        } else if (!escape_read(r, &sink)) {
            r->error = 1;
            // Terminates what was decoded so far, so buf is a valid string even after a fault.
            sink.finish();
            return 0;
        }
    }
    if (start_out) *start_out = start;
    // The cursor still stands on the closing quote, so the quote is not part of the length.
    if (len_out) *len_out = static_cast<int>(r->pos - start);
    sink.finish();
    if (r->pos >= r->end) {
        r->error = 1;
        return 0;
    }
    r->pos++;
    return 1;
}

int32_t json_read_int(json_reader_t *r) {
    json_skip_ws(r);
    bool negative = false;
    if (r->pos < r->end && *r->pos == '-') {
        negative = true;
        r->pos++;
    }
    if (r->pos >= r->end || !is_digit(*r->pos)) {
        r->error = 1;
        return 0;
    }
    // Unsigned, so that too many digits wrap in a defined way: 4294967297 gives 1.
    uint32_t value = 0;
    while (r->pos < r->end && is_digit(*r->pos)) value = value * 10 + (*r->pos++ - '0');
    if (r->pos < r->end && (*r->pos == '.' || *r->pos == 'E' || *r->pos == 'e')) {
        r->pos++;
        // Passes over digits, signs and exponent letters in any order without checking their form;
        // "2.75e3" gives 2.
        while (r->pos < r->end && (is_digit(*r->pos) || *r->pos == '+' || *r->pos == '-' ||
                                   *r->pos == 'E' || *r->pos == 'e'))
            r->pos++;
    }
    // Negating while still unsigned lets -2147483648 through without a signed overflow.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

void json_skip_value(json_reader_t *r, int depth) {
    // Each nested container adds one level, so this also bounds the recursion and the stack it
    // uses. A walk begun at depth 1 accepts 32 levels.
    if (depth > JSON_DEPTH_MAX) {
        r->error = 1;
        return;
    }
    switch (json_peek(r)) {
    case '{': container_skip(r, depth, true); return;
    case '[': container_skip(r, depth, false); return;
    case '"':
        r->pos++;
        json_read_string(r, nullptr, 0, nullptr, nullptr);
        return;
    case 't': word_skip(r, "true"); return;
    case 'f': word_skip(r, "false"); return;
    case 'n': word_skip(r, "null"); return;
    // Any other byte, and the end of the range, lands here too; json_read_int sets the error flag
    // when it finds no digit.
    default: json_read_int(r); return;
    }
}

uint32_t json_hex_parse(const char *text) {
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    uint32_t value = 0;
    // Digits beyond eight push the oldest ones out at the top: "123456789" gives 0x23456789.
    for (int d; (d = hex_digit(static_cast<uint8_t>(*text))) >= 0; text++)
        value = value << 4 | static_cast<uint32_t>(d);
    return value;
}

// The caller guarantees four readable bytes, as escape_read does by its test and data_words by its
// loop bound.
int json_hex4_parse(const uint8_t *p) {
    int value = 0;
    for (int i = 0; i < 4; i++) {
        const int d = hex_digit(p[i]);
        if (d < 0) return -1;
        value = value << 4 | d;
    }
    return value;
}

void json_write_raw(json_writer_t *w, const void *bytes, size_t n) {
    const auto *b = static_cast<const uint8_t *>(bytes);
    // The length advances for bytes that are dropped too, which is how the caller learns the size
    // needed.
    for (size_t i = 0; i < n; i++, w->len++)
        if (w->len >= 0 && w->len < w->cap) w->buf[w->len] = b[i];
}

void json_write_text(json_writer_t *w, const char *text) {
    json_write_raw(w, text, std::strlen(text));
}

void json_write_uint(json_writer_t *w, uint32_t value) {
    // Ten digits hold the largest value, 4294967295. They come out lowest first and are written
    // backwards; the loop runs at least once, so 0 gives one digit.
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    while (n) json_write_raw(w, &digits[--n], 1);
}

void json_write_string(json_writer_t *w, const char *text, size_t n) {
    static const char hex[] = "0123456789abcdef";
    json_write_raw(w, "\"", 1);
    for (size_t i = 0; i < n && text[i]; i++) {
        // Unsigned, because bytes of 0x80 and above could be negative as char and would then be
        // taken for control bytes below.
        const auto c = static_cast<uint8_t>(text[i]);
        const char *named = nullptr;
        switch (c) {
        case '\b': named = "\\b"; break;
        case '\t': named = "\\t"; break;
        case '\n': named = "\\n"; break;
        case '\f': named = "\\f"; break;
        case '\r': named = "\\r"; break;
        case '"': named = "\\\""; break;
        case '\\': named = "\\\\"; break;
        default: break;
        }
        if (named) {
            json_write_text(w, named);
        } else if (c < 0x20) {
            const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            json_write_raw(w, u, sizeof u);
        } else {
            json_write_raw(w, &c, 1);
        }
    }
    json_write_raw(w, "\"", 1);
}
