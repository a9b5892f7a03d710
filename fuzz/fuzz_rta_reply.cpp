// The analyser's reply handler on any payload a console could send with command 0x46: the bands
// it carries, then their fall; every level stays a percentage.
#include "channel/rta.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A frame holds at most 250 payload bytes; longer inputs are cut, as no frame carries them.
    const int len = size > 250 ? 250 : int(size);
    rta_levels_frame_cb(RTA_CMD_LEVELS, data, len);
    rta_levels_decay(0.05f);
    for (int b = 0; b < RTA_BANDS; b++)
        if (rta_levels[b] > 100 || rta_latest[b] > 100.0f || rta_shown[b] < rta_latest[b])
            __builtin_trap();
    return 0;
}
