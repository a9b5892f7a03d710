// Tests of the media player's logic: the media state at its start values, a connected link whose
// frames are captured, the fake clock, standard output captured, and builders of status
// payloads, list records and list chunks.
#pragma once

#include "host/host_clock.h"
#include "proto/proto_test_env.h"
#include "proto/test_frames.h"
#include "system/media_list.h"
#include "system/media_page.h"
#include "system/media_scan.h"
#include "system/media_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <string>
#include <vector>

inline constexpr uint32_t kMediaStart = 500000;

// Every media global at its start value; the timers' pointers forgotten (the display that ran
// them is gone or new).
inline void media_state_reset(void) {
    media_status = {};
    media_source = MEDIA_SOURCE_PLAYER;
    media_request_pending = {};
    media_source_pending = {};
    media_timer = nullptr;
    media_widgets = {};
    media_page_open = false;
    media_in_use = false;
    media_claim_timer = nullptr;
    media_claim_ticks = 0;
    media_scan_nodes.clear();
    media_folders.clear();
    media_tracks.clear();
    media_scan_folder = -1;
    media_scan = {};
    media_browser_folder = -1;
    media_browser_first_row = 0;
    media_browser_play_set = false;
    media_browser_play_id = 0;
    media_stream_clear();
}

// A status payload: disk state, device, play state, total and current track (little-endian),
// elapsed minutes and seconds, the format and repeat byte.
inline bytes media_status_bytes(uint8_t disk, uint8_t device, uint8_t state, uint16_t total = 0,
                                uint16_t current = 0, uint8_t min = 0, uint8_t sec = 0,
                                uint8_t format = 0) {
    return {disk,
            device,
            state,
            0,
            0,
            uint8_t(total),
            uint8_t(total >> 8),
            uint8_t(current),
            uint8_t(current >> 8),
            min,
            sec,
            format};
}

// A position payload: elapsed seconds, total minutes and seconds, the file id.
inline bytes media_position_bytes(uint8_t sec, uint8_t total_min, uint8_t total_sec, uint32_t id) {
    return {0x80,
            sec,
            total_min,
            total_sec,
            uint8_t(id >> 24),
            uint8_t(id >> 16),
            uint8_t(id >> 8),
            uint8_t(id),
            0,
            0,
            0,
            0};
}

inline void media_frame(const bytes &payload) {
    media_status_frame_cb(payload.data(), int(payload.size()));
}

// A list record with its length and sum: [0xAA][L][kind][token][flags][0][id][name][sum].
inline bytes media_record(uint8_t kind, uint16_t token, uint8_t flags, uint32_t id,
                          const bytes &name) {
    const size_t l = 10 + name.size();
    bytes r = {0xAA,
               uint8_t(l >> 8),
               uint8_t(l),
               kind,
               uint8_t(token >> 8),
               uint8_t(token),
               flags,
               0,
               uint8_t(id >> 24),
               uint8_t(id >> 16),
               uint8_t(id >> 8),
               uint8_t(id)};
    for (uint8_t b : name) r.push_back(b);
    unsigned sum = 0;
    for (uint8_t b : r) sum += b;
    r.push_back(uint8_t(sum));
    return r;
}

inline bytes media_text(const std::string &s) {
    return bytes(s.begin(), s.end());
}

// UTF-16LE bytes of units.
inline bytes media_utf16(std::initializer_list<uint16_t> units) {
    bytes b;
    for (uint16_t u : units) {
        b.push_back(uint8_t(u));
        b.push_back(uint8_t(u >> 8));
    }
    return b;
}

// The stream bytes as list chunks of up to 10 bytes, through the status handler.
inline void media_chunks(const bytes &stream, size_t chunk = 10) {
    for (size_t at = 0; at < stream.size(); at += chunk) {
        bytes p(12, 0);
        p[0] = 0x82;
        const size_t n = std::min(chunk, stream.size() - at);
        p[1] = uint8_t(n);
        std::copy(stream.begin() + long(at), stream.begin() + long(at + n), p.begin() + 2);
        media_frame(p);
    }
}

// The media requests sent since the last call (payloads of command 0x72); anything else sent is
// left out.
inline std::vector<bytes> media_requests(void) {
    std::vector<bytes> out;
    for (const sent_frame &f : sent_frames())
        if (f.command == 0x72) out.push_back(f.payload);
    test_captured().clear();
    return out;
}

inline bytes media_folder_request_bytes(uint32_t id) {
    return {uint8_t(id >> 16),
            uint8_t(id >> 24),
            0xD1,
            uint8_t(id),
            uint8_t(id >> 8),
            0xD2,
            0x02,
            0x00,
            0xD0};
}

// Standard output captured for a test. Failures are reported there too, so after a failure what
// is taken is shown on standard error as well, and what is left when the capture stops is shown.
struct media_stdout_t {
    void start() { testing::internal::CaptureStdout(); }
    std::string take(bool failed) {
        std::string text = testing::internal::GetCapturedStdout();
        if (failed) std::fputs(text.c_str(), stderr);
        testing::internal::CaptureStdout();
        return text;
    }
    void stop(bool failed) {
        const std::string rest = testing::internal::GetCapturedStdout();
        if (failed) std::fputs(rest.c_str(), stdout);
    }
};

class MediaLogicTest : public ConnectedStore {
protected:
    void SetUp() override {
        ConnectedStore::SetUp();
        media_state_reset();
        host_clock_fake_set(kMediaStart);
        stdout_capture.start();
    }
    void TearDown() override {
        stdout_capture.stop(HasFailure());
        media_state_reset();
        host_clock_real();
        ConnectedStore::TearDown();
    }
    // Standard output since the last call.
    std::string out() { return stdout_capture.take(HasFailure()); }

    media_stdout_t stdout_capture;
};
