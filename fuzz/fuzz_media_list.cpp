// The USB drive's list stream during a scan: any bytes, carried in chunks of up to ten, read
// record by record into the drive's tables and answered with list requests.
#include "system/media_scan.h"
#include "system/media_status.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    media_status = {};
    // The first byte chooses the announced total: none, few, or plenty.
    if (size > 0) media_status.total_tracks = uint16_t(data[0] % 3 == 0 ? 0 : data[0] * 7);
    media_scan_start();
    uint32_t now = 0;
    for (size_t at = 0; at < size; at += 10) {
        media_stream_append(data + at, std::min<size_t>(10, size - at));
        media_list_stream_parse();
        media_scan_supervise(now += 20);
    }
    media_scan_abort();
    return 0;
}
