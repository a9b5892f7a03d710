// The list stream of the USB drive: the bytes that list chunks carry, and the reader that takes
// list records out of them.
//
// A record, big-endian: [0xAA][L, 16-bit][kind][token, 2][flags][-][id, 4][name][sum], L + 3
// bytes long; sum is the 8-bit sum of the bytes before it. Flags: bit 0 a file (else a folder),
// bit 6 the last entry of a listing, bit 7 a UTF-16LE name (else 8-bit text).
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    MEDIA_STREAM_SIZE = 1024,
    MEDIA_RECORD_START = 0xAA,
    // Records longer than this are refused.
    MEDIA_RECORD_MAX = 256,
    // Records this long or shorter carry nothing.
    MEDIA_RECORD_EMPTY_MAX = 12,
    MEDIA_RECORD_NAME_AT = 12,
    // A decoded name is at most 126 bytes.
    MEDIA_NAME_DECODED = 127,
    // A stored name, NUL included.
    MEDIA_NAME_SIZE = 64,
};

// Record kinds and flags.
enum {
    MEDIA_LIST_KIND_IGNORE = 0,
    MEDIA_LIST_KIND_EMPTY = 2,
    MEDIA_LIST_FILE = 0x01,
    MEDIA_LIST_LAST = 0x40,
    MEDIA_LIST_UTF16 = 0x80,
};

struct media_stream_t {
    uint8_t bytes[MEDIA_STREAM_SIZE];
    size_t fill;
};

// What a record says, its name decoded to UTF-8 (8-bit names as they are).
struct media_list_record_t {
    uint8_t kind;
    uint8_t token[2]; // stream order
    uint8_t flags;
    uint8_t id[4]; // stream order
    char name[MEDIA_NAME_DECODED];
};

extern media_stream_t media_stream;

// Appends len bytes when they fit; false (nothing appended) when they do not.
bool media_stream_append(const uint8_t *bytes, size_t len);
void media_stream_clear(void);

// Takes the next record of more than 12 bytes out of the stream into out. Bytes before a record
// start, a start whose length says more than 256 bytes and a start whose sum is wrong lose one
// byte each; shorter records are taken and skipped. False when no complete record is held: what
// remains waits for more bytes.
bool media_list_record_take(media_stream_t &stream, media_list_record_t &out);

// The name of a record of len bytes: 8-bit text up to its first NUL, or UTF-16LE converted unit
// by unit (a surrogate is written as it stands, 3 bytes); at most 126 bytes and a NUL.
void media_name_decode(const uint8_t *record, size_t len, char out[MEDIA_NAME_DECODED]);
// Copies src into a stored name, cut before a character that would not fit whole.
void media_name_copy(char dst[MEDIA_NAME_SIZE], const char *src);
