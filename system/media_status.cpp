// The media status frames, the requests and the 20 ms media timer.
#include "system/media_status.h"

#include "host/host_clock.h"
#include "proto/model_desc.h"
#include "proto/proto_send.h"
#include "system/media_page.h"
#include "system/media_scan.h"

#include <cstdarg>
#include <cstdio>

// Turns the player's 12-byte payloads into media_status and acts on what changed: page, labels,
// USB scan and log. media_status_frame_cb sorts a payload by its first byte, and status_apply
// compares drive, device, Bluetooth and play state with the stored values, so the work of a change
// runs once and not with each frame. The first status frame also creates the timer, whose step
// declares the player gone when frames stop and drives the scan and the list stream. Two timed
// holds keep the tab and the scan from cutting in just after a user's action.
media_status_t media_status;
int media_source = MEDIA_SOURCE_PLAYER;
// Both holds are zero-initialised as globals, so neither is active at the start.
media_hold_t media_request_pending;
media_hold_t media_source_pending;
lv_timer_t *media_timer = nullptr;

namespace {

// Device names by code, and the tab each selects (-1: none; the SPDIF input has its own rule).
constexpr struct {
    const char *name;
    int source;
} devices[] = {
    {"none", -1},
    {"sd card", MEDIA_SOURCE_PLAYER},
    {"u-disk", MEDIA_SOURCE_PLAYER},
    {"fm", MEDIA_SOURCE_PLAYER},
    {"linein", MEDIA_SOURCE_PLAYER},
    {"unknown", MEDIA_SOURCE_RECORDER}, // the recorder reports as device 5
    {"bluetooth", MEDIA_SOURCE_BLUETOOTH},
    {"linein to u-disk", MEDIA_SOURCE_PLAYER},
    {"linein to sd card", MEDIA_SOURCE_PLAYER},
    {"usb audio", MEDIA_SOURCE_PLAYER},
    {"spdif", -1},
};
// Device codes index the table directly, so the order of its rows must stay: row 6 is bluetooth
// and row 10 is spdif.
constexpr int DEVICE_COUNT = int(sizeof devices / sizeof devices[0]);

// The unsigned difference stays right when the millisecond counter wraps: set at 0xFFFFFF00 and
// asked at 0x100, a hold is 512 ms old.
bool hold_active(const media_hold_t &hold, uint32_t now, uint32_t ms) {
    return hold.pending && now - hold.since_ms < ms;
}

// Works on edges: a repeated state returns at once. A change between two states other than 2 while
// no drive is present, such as 0 to 1, is stored and has no further effect.
void disk_state_apply(uint8_t state) {
    if (state == media_status.disk_state) return;
    media_status.disk_state = state;
    if (state == MEDIA_DISK_PRESENT && !media_status.disk_present) {
        media_print("==== usb disk plug in ====\n");
        media_scan.count_exceeded = false;
        media_status.disk_present = true;
        media_status.auto_scan_done = false;
    } else if (state != MEDIA_DISK_PRESENT && media_status.disk_present) {
        media_usb_removed();
    }
}

void play_device_set(uint8_t device) {
    // Stored before the scan is ended, so code reached from media_scan_finish already reads the
    // new device.
    media_status.play_device = device;
    if (device != MEDIA_DEVICE_UDISK && media_scan_running())
        media_scan_finish(MEDIA_SCAN_DEVICE_CHANGED);
    media_print("play device: %s\n", media_play_device_name(device));
}

void bt_flags_set(bool connected, bool playing) {
    if (connected == media_status.bt_connected && playing == media_status.bt_playing) return;
    media_status.bt_connected = connected;
    media_status.bt_playing = playing;
    media_bt_labels_update();
}

// Recording starts with state 5 and ends with state 1; either rebuilds the page.
void play_state_set(uint8_t state) {
    if (state == media_status.play_state) return;
    media_status.play_state = state;
    if (state == MEDIA_STATE_RECORDING) {
        media_status.recording = true;
        media_page_rebuild_later();
    } else if (state == MEDIA_STATE_STOPPED && media_status.recording) {
        // The recording flag outlasts the states in between: 5, 3, 1 ends the recording at the 1,
        // while a 1 with no 5 before it rebuilds nothing.
        media_status.recording = false;
        media_page_rebuild_later();
    }
    media_recorder_labels_update();
}

void track_bytes_take(const uint8_t *p) {
    // The track numbers are little-endian, unlike the file id in position_apply: bytes 0x2C 0x01
    // give 300. Byte 11 holds two values, so 0x38 means format 3 with one track repeated.
    media_status.total_tracks = uint16_t(p[5] | p[6] << 8);
    media_status.current_track = uint16_t(p[7] | p[8] << 8);
    media_status.elapsed_min = p[9];
    media_status.elapsed_sec = p[10];
    media_status.format = p[11] >> 4;
    media_status.repeat_one = (p[11] & 0x0F) == MEDIA_REPEAT_ONE;
}

// The automatic scan needs an open page, an idle player (media_in_use clear) and a track total
// that differs from the one in media_scan.last_total, so an unchanged total starts no new scan.
bool auto_scan_due(void) {
    return media_page_open && !media_in_use && !media_status.auto_scan_done &&
           media_status.total_tracks != 0 && !media_scan_running() &&
           int(media_status.total_tracks) != media_scan.last_total;
}

void usb_status_apply(void) {
    const uint8_t state = media_status.play_state;
    if ((state == MEDIA_STATE_PLAYING || state == MEDIA_STATE_ACTIVE) &&
        int(media_status.current_track) != media_status.last_logged_track) {
        media_status.last_logged_track = media_status.current_track;
        media_print("song change: %d\n", media_status.current_track);
    }
    if (auto_scan_due()) {
        // Marked before the start, so the following frames do not start it again; disk_state_apply
        // clears the mark when a drive arrives.
        media_status.auto_scan_done = true;
        media_scan_start();
    }
}

// The tab follows the device unless the user chose one a moment ago.
void source_follow(uint32_t now) {
    if (!media_page_open || hold_active(media_source_pending, now, MEDIA_SOURCE_HOLD_MS)) return;
    // An expired hold is cleared, because its age would look small again once the millisecond
    // counter has gone round, after about 49.7 days.
    media_source_pending.pending = false;
    const int source = media_device_source(media_status.play_device, media_status.play_state);
    if (source < 0 || source == media_source) return;
    media_source = source;
    media_page_create();
}

// The order matters: device and play state are stored before usb_status_apply and source_follow,
// which decide from them. The track bytes must also be in before auto_scan_due looks at the total.
void status_apply(const uint8_t *p, uint32_t now) {
    if (!media_timer) media_timer = lv_timer_create(media_timer_cb, MEDIA_TIMER_MS, nullptr);
    media_status.has_frame = true;
    media_status.frame_ms = now;
    disk_state_apply(p[0]);
    if (p[1] != media_status.play_device) play_device_set(p[1]);
    // Bytes 10 and 11 depend on the device. For Bluetooth a zero means connected and playing; for
    // the drive and the recorder they are the elapsed seconds and the format, which is why
    // track_bytes_take runs for those two alone.
    const bool bt = p[1] == MEDIA_DEVICE_BLUETOOTH && p[10] == 0;
    bt_flags_set(bt, bt && p[11] == 0);
    play_state_set(p[2]);
    if (p[1] == MEDIA_DEVICE_UDISK || p[1] == MEDIA_DEVICE_RECORDER) {
        track_bytes_take(p);
        if (p[1] == MEDIA_DEVICE_RECORDER)
            media_recorder_labels_update();
        else
            usb_status_apply();
    }
    media_player_status_update();
    source_follow(now);
}

// Leaves frame_ms alone, so position frames by themselves do not keep the player from counting as
// gone.
void position_apply(const uint8_t *p) {
    const uint32_t id = uint32_t(p[4]) << 24 | uint32_t(p[5]) << 16 | uint32_t(p[6]) << 8 | p[7];
    const bool changed = id != media_status.file_id;
    media_status.file_id = id;
    media_status.elapsed_sec = p[1];
    media_status.total_min = p[2];
    media_status.total_sec = p[3];
    if (changed && media_widgets.browser) media_browser_rebuild();
    media_player_status_update();
}

// The player counts as gone: stopped, no device, no Bluetooth, no drive.
void player_gone(void) {
    play_state_set(MEDIA_STATE_STOPPED);
    media_player_status_update();
    if (media_status.play_device != MEDIA_DEVICE_NONE) play_device_set(MEDIA_DEVICE_NONE);
    bt_flags_set(false, false);
    if (media_status.disk_present && media_status.disk_state != 0) {
        // Zeroed so that the next frame reporting state 2 counts as a change and gets past the
        // early return of disk_state_apply.
        media_status.disk_state = 0;
        media_usb_removed();
    }
    // Stops media_timer_step from coming here again on every tick; the next status frame sets it
    // back.
    media_status.has_frame = false;
}

} // namespace

const char *media_play_device_name(int device) {
    return device >= 0 && device < DEVICE_COUNT ? devices[device].name : "unknown";
}

int media_device_source(int device, int play_state) {
    // SPDIF selects the COAX tab while it plays on a model with a single digital input whose coax
    // is not hidden; otherwise the tab stays.
    if (device == MEDIA_DEVICE_SPDIF)
        return play_state == MEDIA_STATE_PLAYING && model_desc->media_single_digital &&
                       !model_desc->media_hide_coax
                   ? MEDIA_SOURCE_COAX
                   : -1;
    return device >= 0 && device < DEVICE_COUNT ? devices[device].source : -1;
}

void media_status_frame_cb(const uint8_t *payload, int len) {
    if (len != MEDIA_STATUS_LEN) return;
    const uint8_t kind = payload[0];
    // In a status frame byte 0 is the disk state itself, so any value below 0x80 is one. Kind 0x81
    // and kinds above 0x82 are dropped.
    if (kind < MEDIA_KIND_POSITION) {
        status_apply(payload, host_tick_ms());
    } else if (kind == MEDIA_KIND_POSITION) {
        position_apply(payload);
    } else if (kind == MEDIA_KIND_LIST) {
        // The count comes from the frame, so it is capped at the 10 bytes that follow the two
        // header bytes in a 12-byte payload.
        const uint8_t n = payload[1] < MEDIA_CHUNK_MAX ? payload[1] : uint8_t(MEDIA_CHUNK_MAX);
        media_stream_append(payload + 2, n);
    }
}

void media_request_send(uint8_t a, uint8_t code) {
    const uint8_t payload[3] = {a, 0x00, code};
    proto_send(MEDIA_CMD_REQUEST, payload, sizeof payload);
}

void media_remote_key_send(uint8_t code) {
    media_request_send(0x00, code);
    media_request_pending = {true, host_tick_ms()};
}

void media_print(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

void media_timer_step(uint32_t now) {
    if (media_status.has_frame && now - media_status.frame_ms > MEDIA_GONE_MS) player_gone();
    // Stands ahead of the hold check, so the counter and the browser still catch up while a user's
    // request holds the scan back.
    if (media_scan.counter_dirty && now - media_scan.counter_ms >= MEDIA_COUNTER_MS) {
        media_scan.counter_dirty = false;
        media_playlist_counter_update();
        media_browser_rebuild();
    }
    // For 2000 ms after a key the scan and the list parser both rest; list bytes arriving
    // meanwhile are still appended by the frame callback.
    if (hold_active(media_request_pending, now, MEDIA_REQUEST_HOLD_MS)) return;
    media_request_pending.pending = false;
    media_scan_supervise(now);
    media_list_stream_parse();
}

void media_timer_cb(lv_timer_t *) {
    media_timer_step(host_tick_ms());
}
