// The KEY=value texts the SYSTEM page reads from the console (0x39 replies and 0x3A results),
// on arbitrary bytes: the device information, the device-name echo, the factory-reset result
// and the scene key lock.
#include "lv_headless.h"
#include "proto/proto_commands.h"
#include "system/scene_section.h"
#include "system/settings_page.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A toast needs a display to lie on.
    lv_headless_init(320, 240);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A heap block of exactly the input's size, so that a read past it is caught.
    const std::vector<uint8_t> text(data, data + size);
    const int len = static_cast<int>(text.size());
    settings_query_frame_cb(PROTO_CMD_TEXT_QUERY, text.data(), len);
    settings_command_frame_cb(PROTO_CMD_TEXT, text.data(), len);
    scene_keylock_frame_cb(PROTO_CMD_TEXT_QUERY, text.data(), len);
    scene_keylock_frame_cb(PROTO_CMD_TEXT, text.data(), len);
    // The stored texts stay terminated within their buffers.
    if (!std::memchr(settings_devname, 0, sizeof settings_devname) ||
        !std::memchr(settings_fw_version, 0, sizeof settings_fw_version))
        std::abort();
    lv_timer_handler();
    return 0;
}
