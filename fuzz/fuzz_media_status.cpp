// The media status frames: a run of command-0x71 payloads of any length and content, each
// followed by a tick of the media timer, with a scan running among them.
#include "lvgl.h"
#include "system/media_scan.h"
#include "system/media_status.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The first status frame creates the media timer.
    static const bool started = (lv_init(), true);
    (void)started;
    media_status = {};
    media_scan_abort();
    media_scan = {};
    media_scan_start();
    // Each payload is [length][bytes]; a length past the input takes what is left.
    uint32_t now = 0;
    for (size_t at = 0; at < size;) {
        const size_t len = data[at++];
        const size_t n = len < size - at ? len : size - at;
        media_status_frame_cb(data + at, int(n));
        at += n;
        media_timer_step(now += 20);
    }
    return 0;
}
