// The environment options as the start-up reads them: ZM_W (canvas size), ZM_CS (capture
// delay), ZM_P (console port), ZM_B (discovery address) and ZM_A, ZM_C, ZM_R.
//
// Input: the values of ZM_W, ZM_CS, ZM_P, ZM_B, ZM_A, ZM_C and ZM_R, separated by zero bytes;
// a missing value leaves its variable unset. Properties: a canvas size taken lies inside its
// bounds; the delay is whole seconds that fit the 32-bit tick; the port is 1..65535, and is
// ZM_P exactly when ZM_P is a plain decimal number in that range; the probe goes to ZM_B alone
// when it is a dotted address, and nowhere otherwise.
#include "fuzz/fuzz_support.h"

#include "host/host_canvas.h"
#include "host/host_options.h"
#include "link/link_discovery.h"
#include "link/link_state.h"
#include "support/test_capture.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char *NAMES[] = {"ZM_W", "ZM_CS", "ZM_P", "ZM_B", "ZM_A", "ZM_C", "ZM_R"};
constexpr int COUNT = int(sizeof NAMES / sizeof NAMES[0]);
constexpr size_t ENV_TEXT_MAX = 512;

bool plain_port(const std::string &text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 10);
    return v >= 1 && v <= 65535;
}

// setenv keeps every value it replaces, so a long run would grow without bound: each variable
// lives in a buffer of its own, given to putenv once and rewritten in place.
char env_texts[COUNT][ENV_TEXT_MAX];

void env_put(int i, bool set, std::string &value) {
    if (!set) {
        unsetenv(NAMES[i]);
        return;
    }
    value.resize(std::min(value.size(), ENV_TEXT_MAX - std::strlen(NAMES[i]) - 2));
    std::snprintf(env_texts[i], ENV_TEXT_MAX, "%s=%s", NAMES[i], value.c_str());
    putenv(env_texts[i]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    test_capture_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string values[COUNT];
    bool set[COUNT] = {};
    int n = 0;
    for (size_t i = 0; i < size && n < COUNT; i++) {
        set[n] = true;
        if (data[i] == 0)
            n++;
        else
            values[n] += char(data[i]);
    }
    // Without ZM_B the probe would be broadcast: the capture takes it, but the harness asks
    // only for what a test may send.
    if (!set[3]) {
        set[3] = true;
        values[3] = "127.0.0.1";
    }
    for (int i = 0; i < COUNT; i++) env_put(i, set[i], values[i]);

    int w = -1, h = -1;
    if (host_canvas_size_parse(std::getenv("ZM_W"), &w, &h))
        FUZZ_CHECK(w >= HOST_CANVAS_W_MIN && w <= HOST_CANVAS_W_MAX && h >= HOST_CANVAS_H_MIN &&
                       h <= HOST_CANVAS_H_MAX,
                   "a canvas size outside its bounds");
    else
        FUZZ_CHECK(w == -1 && h == -1, "a refused size was stored");

    host_options_read(0);
    FUZZ_CHECK(host_options.capture_ms % 1000 == 0, "the delay is not whole seconds");
    FUZZ_CHECK(set[1] || host_options.capture_ms == HOST_CAPTURE_DELAY_S_DEFAULT * 1000u,
               "no ZM_CS does not give the default delay");
    FUZZ_CHECK(host_options.auto_start.has_value() == set[4], "ZM_A read wrongly");
    FUZZ_CHECK(host_options.capture == values[5] && host_options.script == values[6],
               "ZM_C or ZM_R read wrongly");

    const uint16_t port = link_console_port();
    FUZZ_CHECK(port >= 1, "port 0");
    if (set[2] && plain_port(values[2]))
        FUZZ_CHECK(port == std::strtoul(values[2].c_str(), nullptr, 10), "ZM_P was not taken");
    else if (set[2] && values[2].find_first_not_of("0123456789") != std::string::npos)
        FUZZ_CHECK(port == LINK_PORT_DEFAULT, "a ZM_P that is not a number was taken");

    test_captured().clear();
    link_discovery_send();
    in_addr b{};
    if (inet_pton(AF_INET, values[3].c_str(), &b) == 1) {
        FUZZ_CHECK(test_captured().size() == 1, "not one probe to ZM_B");
        FUZZ_CHECK(test_captured()[0].to.sin_addr.s_addr == b.s_addr &&
                       test_captured()[0].to.sin_port == htons(port),
                   "the probe goes elsewhere than to ZM_B");
    } else {
        FUZZ_CHECK(test_captured().empty(), "a probe for a ZM_B that is no address");
    }
    return 0;
}
