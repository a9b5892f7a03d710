// The canvas of a page benchmark: the headless display with the interface font from the
// embedded archive, on the fake clock.
#pragma once

#include "host/host_archive.h"
#include "host/host_clock.h"

#include "lv_headless.h"

inline void bench_canvas_open(int w, int h) {
    lv_headless_init(lv_coord_t(w), lv_coord_t(h));
    lv_freetype_init(10, 10, 262144);
    size_t size = 0;
    const uint8_t *bytes = host_archive_embedded(&size);
    host_archive_load(bytes, size);
    host_clock_fake_set(100000);
}
