// The secrets file's parser (tools/secrets), as the build tool and the simulator read it.
//
// Input: the file's text. Properties: a failure leaves the set untouched and says why; a text
// that parses gives a set whose own file text parses back to the same set.
#include "fuzz/fuzz_support.h"

#include "tools/secrets/secrets.h"

#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<char> text(data, data + size);
    secrets_set_t set;
    std::memset(&set, 0xA5, sizeof set);
    const secrets_set_t untouched = set;
    std::string err;
    if (secrets_file_parse(std::string_view(text.data(), text.size()), &set, &err) != 0) {
        FUZZ_CHECK(std::memcmp(&set, &untouched, sizeof set) == 0, "a failed parse wrote the set");
        FUZZ_CHECK(!err.empty(), "a failed parse gives no reason");
        return 0;
    }
    FUZZ_CHECK(err.empty(), "a good parse gives a reason");
    const std::string again = secrets_file_format(set);
    secrets_set_t reread{};
    FUZZ_CHECK(secrets_file_parse(again, &reread, &err) == 0, "the set's own text does not parse");
    FUZZ_CHECK(std::memcmp(&set, &reread, sizeof set) == 0, "the set's own text gives another set");
    return 0;
}
