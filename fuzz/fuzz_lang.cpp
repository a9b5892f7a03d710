// The language file: lang.txt's first word read as the application reads it at start, and the
// language it selects.
//
// Input: the file's bytes. Properties: the word read is not empty exactly when 1 is returned,
// holds no CR, LF or space and fits the start-up's buffer; the language chosen is the one whose
// code is exactly that word, English otherwise.
#include "fuzz/fuzz_support.h"

#include "host/host_files.h"
#include "ui/ui_lang.h"

#include <cstring>

namespace {

// The start-up reads lang.txt's first word into this many bytes.
constexpr size_t CODE_BUF = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_file_write(std::span(data, size));
    char code[CODE_BUF + 1];
    std::memset(code, '#', sizeof code);
    const int read = host_line_file_read(fuzz_file_path(), code, CODE_BUF);
    FUZZ_CHECK(code[CODE_BUF] == '#', "the word was written past the buffer");
    FUZZ_CHECK(std::memchr(code, 0, CODE_BUF), "the word is not 0-terminated");
    FUZZ_CHECK(read == (code[0] != 0), "the result does not say whether a word was read");
    FUZZ_CHECK(std::strcspn(code, "\r\n ") == std::strlen(code), "the word holds a separator");

    lang_index_set(0);
    if (read == 1) lang_index_set(lang_code_parse(code));
    const bool portuguese = std::strcmp(code, lang_code_get(1)) == 0;
    FUZZ_CHECK(lang_get() == (portuguese ? 1 : 0), "another language than the word's");
    // The translation lookup of the chosen language.
    FUZZ_CHECK(ui_text_translate("OK") != nullptr, "a text translates to nothing");
    return 0;
}
