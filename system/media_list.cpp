// The list stream and its record reader.
#include "system/media_list.h"

#include <algorithm>
#include <cstring>

media_stream_t media_stream;

namespace {

// Name bytes a record gives at most: its length capped at 139, less the 12 before the name and
// the sum after it.
constexpr size_t NAME_LEN_CAP = 139;
// A UTF-16 name stops once more than this many bytes are written.
constexpr size_t UTF16_WRITTEN_MAX = 123;
// A character of UTF-8 takes at most this many continuation bytes.
constexpr size_t UTF8_CONTINUATIONS_MAX = 3;

void stream_drop(media_stream_t &s, size_t n) {
    std::memmove(s.bytes, s.bytes + n, s.fill - n);
    s.fill -= n;
}

uint8_t sum8(const uint8_t *bytes, size_t n) {
    unsigned sum = 0;
    for (size_t i = 0; i < n; i++) sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

size_t utf8_put(char *out, unsigned unit) {
    if (unit < 0x80) {
        out[0] = static_cast<char>(unit);
        return 1;
    }
    if (unit < 0x800) {
        out[0] = static_cast<char>(0xC0 | unit >> 6);
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | unit >> 12);
    out[1] = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
    return 3;
}

void record_read(const uint8_t *r, size_t len, media_list_record_t &out) {
    out.kind = r[3];
    out.token[0] = r[4];
    out.token[1] = r[5];
    out.flags = r[6];
    std::memcpy(out.id, r + 8, sizeof out.id);
    media_name_decode(r, len, out.name);
}

} // namespace

bool media_stream_append(const uint8_t *bytes, size_t len) {
    if (len > MEDIA_STREAM_SIZE - media_stream.fill) return false;
    std::memcpy(media_stream.bytes + media_stream.fill, bytes, len);
    media_stream.fill += len;
    return true;
}

void media_stream_clear(void) {
    media_stream.fill = 0;
}

bool media_list_record_take(media_stream_t &s, media_list_record_t &out) {
    while (s.fill > 0) {
        if (s.bytes[0] != MEDIA_RECORD_START) {
            stream_drop(s, 1);
            continue;
        }
        // A length over the limit is refused as soon as it is known: waiting for a false
        // header's bytes would fill the buffer and starve every later chunk.
        if (s.fill >= 3) {
            const size_t len = (size_t(s.bytes[1]) << 8 | s.bytes[2]) + 3;
            if (len > MEDIA_RECORD_MAX) {
                stream_drop(s, 1);
                continue;
            }
            if (s.fill >= 4 && s.fill >= len) {
                if (sum8(s.bytes, len - 1) != s.bytes[len - 1]) {
                    stream_drop(s, 1);
                    continue;
                }
                const bool empty = len <= MEDIA_RECORD_EMPTY_MAX;
                if (!empty) record_read(s.bytes, len, out);
                stream_drop(s, len);
                if (empty) continue;
                return true;
            }
        }
        return false;
    }
    return false;
}

void media_name_decode(const uint8_t *r, size_t len, char out[MEDIA_NAME_DECODED]) {
    out[0] = '\0';
    if (len <= MEDIA_RECORD_NAME_AT) return;
    const size_t n = std::min(len, NAME_LEN_CAP) - (MEDIA_RECORD_NAME_AT + 1);
    const uint8_t *name = r + MEDIA_RECORD_NAME_AT;
    if (!(r[6] & MEDIA_LIST_UTF16)) {
        std::memcpy(out, name, n);
        out[n] = '\0';
        return;
    }
    size_t written = 0;
    for (size_t i = 0; i + 1 < n && written <= UTF16_WRITTEN_MAX; i += 2) {
        const unsigned unit = name[i] | unsigned(name[i + 1]) << 8;
        if (unit == 0) break;
        written += utf8_put(out + written, unit);
    }
    out[written] = '\0';
}

void media_name_copy(char dst[MEDIA_NAME_SIZE], const char *src) {
    size_t n = std::strlen(src);
    if (n >= MEDIA_NAME_SIZE) {
        n = MEDIA_NAME_SIZE - 1;
        // Back off the continuation bytes of a character cut in two.
        for (size_t k = 0; k < UTF8_CONTINUATIONS_MAX && n > 0 && (src[n] & 0xC0) == 0x80; k++) n--;
    }
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}
