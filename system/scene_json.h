// The small JSON reader and writer of the scene file. The reader walks a byte range and keeps a
// sticky error flag; the writer measures past its capacity, so that its final length tells
// whether the text fitted.
#pragma once

#include <cstddef>
#include <cstdint>

// Values nested deeper than this are a syntax fault.
enum { JSON_DEPTH_MAX = 32 };

struct json_reader_t {
    const uint8_t *pos;
    const uint8_t *end;
    int error; // set by any syntax fault, never cleared by the helpers
};

struct json_writer_t {
    uint8_t *buf;
    int len; // grows with every append, also past the capacity
    int cap;
};

// Tab, line feed, carriage return and space.
void json_skip_ws(json_reader_t *r);
// After white space: the next byte, or -1 at the end.
int json_peek(json_reader_t *r);
// Skips white space; consumes c and gives 1 when it is next, else 0.
int json_expect_char(json_reader_t *r, char c);
// The cursor stands after an opening quote. Reads to the closing quote, decoding the escapes
// (\u as UTF-8 of up to 3 bytes); stores at most cap bytes and a terminator into buf (null:
// none), cut back to a whole character when the text is longer. start_out and len_out (null:
// not wanted) receive the raw bytes between the quotes. 0 and the error flag for a bad escape
// or a missing closing quote.
int json_read_string(json_reader_t *r, char *buf, int cap, const uint8_t **start_out, int *len_out);
// Skips white space; an optional '-', at least one digit (else an error and 0), decimal digits
// accumulated in 32 bits (wrapping), a fraction or exponent skipped. The signed integer part.
int32_t json_read_int(json_reader_t *r);
// Skips white space and one value: object, array, string, true, false, null or number. A value
// at a depth above JSON_DEPTH_MAX, a missing separator or closer sets the error flag.
void json_skip_value(json_reader_t *r, int depth);

// An optional 0x or 0X, then hex digits of either case up to the first other byte; "" gives 0.
uint32_t json_hex_parse(const char *text);
// Exactly four hex digits of either case give 0..0xFFFF; anything else -1.
int json_hex4_parse(const uint8_t *p);

// Appends n bytes, storing those that fit.
void json_write_raw(json_writer_t *w, const void *bytes, size_t n);
void json_write_text(json_writer_t *w, const char *text);
void json_write_uint(json_writer_t *w, uint32_t value);
// A quoted string of the n bytes at text (up to a zero byte): backspace, tab, line feed, form
// feed, carriage return, quote and backslash escaped by a backslash, the other bytes below 0x20
// as a \u escape, every other byte as it is.
void json_write_string(json_writer_t *w, const char *text, size_t n);
