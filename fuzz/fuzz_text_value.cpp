// proto_text_value_get on the KEY=value texts of the console's text frames.
//
// Input: [key length][key][destination size][text]. Properties: a value found is a 0-terminated
// text shorter than the destination, and the text has a line that starts with the key, "=" and
// that value; a key that is not found has no such line.
#include "fuzz/fuzz_support.h"

#include "proto/proto_text.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr size_t KEY_MAX = 16;

// Some line of text starts with prefix.
bool line_starts(std::string_view text, std::string_view prefix) {
    for (size_t at = 0; at <= text.size();) {
        const size_t lf = text.find('\n', at);
        const std::string_view line = text.substr(at, lf == text.npos ? text.npos : lf - at);
        if (line.starts_with(prefix)) return true;
        if (lf == text.npos) break;
        at = lf + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_reader in{data, size};
    const size_t key_len = in.byte() % (KEY_MAX + 1);
    std::string key;
    for (size_t i = 0; i < key_len && !in.empty(); i++) key += char(in.byte());
    // The key is a C string: it ends at its first zero byte.
    key.resize(std::strlen(key.c_str()));
    const size_t dst_size = in.byte();
    const std::span<const uint8_t> rest = in.rest();
    // The text in a buffer of its own size, so that any read past it is caught.
    std::vector<char> text(rest.begin(), rest.end());
    std::vector<char> dst(dst_size + 1, '#');

    const int found = proto_text_value_get(text.data(), text.size(), key.c_str(),
                                           dst_size ? dst.data() : nullptr, dst_size);
    const std::string_view all(text.data(), text.size());
    if (!found) {
        FUZZ_CHECK(!line_starts(all, key + "="), "a present key was not found");
        return 0;
    }
    if (!dst_size) return 0;
    FUZZ_CHECK(dst[dst_size] == '#', "the value was written past the destination");
    const char *end = static_cast<const char *>(std::memchr(dst.data(), 0, dst_size));
    FUZZ_CHECK(end, "the value is not 0-terminated inside the destination");
    const std::string_view value(dst.data(), size_t(end - dst.data()));
    FUZZ_CHECK(value.find('\n') == value.npos, "the value runs into the next line");
    FUZZ_CHECK(line_starts(all, key + "=" + std::string(value)),
               "the value is not the rest of a line of the key");
    return 0;
}
