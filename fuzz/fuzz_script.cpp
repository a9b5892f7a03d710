// The automation script (ZM_R): its lines read and run step by step as the main loop runs
// them, in demonstration mode, with or without the edit field shown.
//
// Input: [setup][the script's bytes]. Setup bit 0: the edit field is shown; bit 1: it holds a
// password. Properties: the script ends; the field's state line never shows a password's text.
// No window and no canvas exist, so "c" captures fail without writing a file.
#include "fuzz/fuzz_support.h"

#include "host/host_canvas.h"
#include "host/host_edit.h"
#include "host/host_log.h"
#include "host/host_script.h"
#include "link/link_state.h"
#include "lvgl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr uint32_t START_MS = 100000;
// Steps are many more than the longest script's lines and gestures.
constexpr int STEPS_MAX = 200000;
constexpr char FIELD_LINE[] = "roteiro: campo '";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    lv_init();
    if (host_framebuffer) fuzz_fail(__FILE__, __LINE__, "a canvas would let captures write");
    link_state = LINK_STATE_DEMO;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_reader in{data, size};
    const uint8_t setup = in.byte();
    fuzz_file_write(in.rest());
    host_edit = {};
    host_edit.created = host_edit.visible = setup & 1;
    host_edit.password = (setup >> 1) & 1;
    char *log = nullptr;
    size_t log_size = 0;
    host_log_file = open_memstream(&log, &log_size);

    uint32_t now = START_MS;
    FUZZ_CHECK(host_script_open(fuzz_file_path(), now) == 0, "the script does not open");
    int steps = 0;
    while (host_script_step(now) == 0) {
        FUZZ_CHECK(++steps < STEPS_MAX, "the script does not end");
        // Waits are skipped: the next step is due at once.
        now = host_script.due - now < 0x80000000u ? host_script.due : now + 1;
    }
    host_log_close();
    const std::string text(log, log_size);
    std::free(log);
    // The field's state lines of a password field show an empty text.
    std::string_view lines = text;
    while (host_edit.password && !lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(line.size() + 1, lines.size()));
        if (line.starts_with(FIELD_LINE))
            FUZZ_CHECK(line.substr(sizeof FIELD_LINE - 1).starts_with("' "),
                       "a password is logged");
    }
    return 0;
}
