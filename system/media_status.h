// The console's media player as its status frames report it, the requests the program sends it,
// and the 20 ms media timer that watches the player and drives the USB scan.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Command 0x71 carries the status, command 0x72 the requests.
enum {
    MEDIA_CMD_STATUS = 0x71,
    MEDIA_CMD_REQUEST = 0x72,
};

// Codes of the 3-byte requests [a][0x00][code].
enum {
    MEDIA_MODE_PLAYER = 0xA8,
    MEDIA_MODE_RECORDER = 0xC8,
    MEDIA_MODE_BLUETOOTH = 0xC7,
    MEDIA_MODE_INPUT = 0xC3, // a = MEDIA_INPUT_OPTICAL or MEDIA_INPUT_COAX
    MEDIA_KEY_PLAY = 0xA0,
    MEDIA_KEY_PAUSE = 0xA1,
    MEDIA_KEY_BT_PLAY = 0xA2,
    MEDIA_KEY_PREV = 0xA4,
    MEDIA_KEY_NEXT = 0xA6,
    MEDIA_KEY_REPEAT = 0xAA,
    MEDIA_KEY_RECORD = 0xE0,
};
enum { MEDIA_INPUT_COAX = 1, MEDIA_INPUT_OPTICAL = 3 };

// Status payloads are exactly this long; byte 0 is the kind.
enum {
    MEDIA_STATUS_LEN = 12,
    MEDIA_KIND_POSITION = 0x80,
    MEDIA_KIND_LIST = 0x82,
    // Stream bytes a list chunk carries at most.
    MEDIA_CHUNK_MAX = 10,
};

enum { MEDIA_DISK_PRESENT = 2 };

// Play device codes; the page's source follows them.
enum {
    MEDIA_DEVICE_NONE = 0,
    MEDIA_DEVICE_UDISK = 2,
    MEDIA_DEVICE_RECORDER = 5,
    MEDIA_DEVICE_BLUETOOTH = 6,
    MEDIA_DEVICE_SPDIF = 10,
};

// Play states: 3 counts as active too (for the song log), 5 is recording.
enum {
    MEDIA_STATE_STOPPED = 1,
    MEDIA_STATE_PLAYING = 2,
    MEDIA_STATE_ACTIVE = 3,
    MEDIA_STATE_RECORDING = 5,
};

// Format codes 1..5 (high nibble of status byte 11); 8 in the low nibble repeats one track.
enum { MEDIA_FORMAT_COUNT = 5, MEDIA_REPEAT_ONE = 8 };

// Time rules in ms.
enum {
    MEDIA_TIMER_MS = 20,
    // The player counts as gone after this long without a status frame.
    MEDIA_GONE_MS = 4000,
    // The tab does not follow the device this long after a source was chosen.
    MEDIA_SOURCE_HOLD_MS = 3000,
    // The scan waits this long after a user's request.
    MEDIA_REQUEST_HOLD_MS = 2000,
    // The play-list counter is refreshed at most this often while entries arrive.
    MEDIA_COUNTER_MS = 500,
};

// Sources, the page's tabs.
enum {
    MEDIA_SOURCE_PLAYER = 0,
    MEDIA_SOURCE_RECORDER = 1,
    MEDIA_SOURCE_BLUETOOTH = 2,
    MEDIA_SOURCE_OPTICAL = 3,
    MEDIA_SOURCE_COAX = 4,
    MEDIA_SOURCE_COUNT = 5,
};

// The player as its status frames report it; survives page switches.
struct media_status_t {
    uint8_t disk_state = 0; // 2 = USB drive present
    uint8_t play_device = MEDIA_DEVICE_NONE;
    uint8_t play_state = 0;
    bool bt_connected = false;
    bool bt_playing = false;
    bool disk_present = false;
    bool auto_scan_done = false;
    bool recording = false;
    uint8_t format = 0;
    bool repeat_one = false;
    uint16_t total_tracks = 0;
    uint16_t current_track = 0;
    int last_logged_track = -1; // -1: none since the drive arrived
    uint8_t elapsed_min = 0, elapsed_sec = 0, total_min = 0, total_sec = 0;
    uint32_t file_id = 0;
    // The time of the last status frame; has_frame is clear before the first and once the
    // player counts as gone.
    bool has_frame = false;
    uint32_t frame_ms = 0;
};

// A flag with the time it was set.
struct media_hold_t {
    bool pending;
    uint32_t since_ms;
};

extern media_status_t media_status;
// The page's tab.
extern int media_source;
// A user's request (keys, plays), and a source chosen by the user.
extern media_hold_t media_request_pending;
extern media_hold_t media_source_pending;
// The 20 ms timer, created by the first status frame; null before.
extern lv_timer_t *media_timer;

// The name of a play device for the log line ("unknown" above 10).
const char *media_play_device_name(int device);
// The tab a play device selects, or -1 when the tab stays.
int media_device_source(int device, int play_state);

// Every command-0x71 payload; any length other than 12 is ignored.
void media_status_frame_cb(const uint8_t *payload, int len);

// [a][0x00][code] as command 0x72.
void media_request_send(uint8_t a, uint8_t code);
// A key of the panel or the page: [0x00 0x00 code], and a user request pending from now.
void media_remote_key_send(uint8_t code);

// One line on standard output, flushed at once (tests read it through a pipe).
void media_print(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The 20 ms timer's work at now: the player-gone rule, the counter refresh, the request hold-off,
// then the scan and the list stream.
void media_timer_step(uint32_t now);
void media_timer_cb(lv_timer_t *timer);
