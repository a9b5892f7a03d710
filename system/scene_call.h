// CALL and SAVE: a request repeated until the console answers or 5 s pass, a busy overlay after
// half a second, the outcome in a toast or in the overlay, and after a confirmed CALL the reload
// of the console's channel names. Scene numbers are 1-based.
#pragma once

#include "lvgl.h"
#include "proto/proto_commands.h"

#include <cstdint>

enum : uint8_t {
    SCENE_CMD_CALL = PROTO_CMD_SCENE_CALL,
    SCENE_CMD_SAVE = PROTO_CMD_SCENE_SAVE,
    SCENE_CMD_NAME = PROTO_CMD_SCENE_NAME,
    SCENE_CMD_RENAME = PROTO_CMD_SCENE_RENAME,
};

enum {
    SCENE_CALL_PERIOD_MS = 10,
    SCENE_CALL_WATCH_MS = 100,
    SCENE_CALL_RESEND_MS = 3300,
    SCENE_CALL_SENDS_MAX = 3,
    // Watch ticks: the overlay, and the failure.
    SCENE_CALL_OVERLAY_TICK = 5,
    SCENE_CALL_FAIL_TICK = 50,
    SCENE_CALL_FAIL_OVERLAY_MS = 1000,
    SCENE_CALL_TOAST_MS = 1000,
    // Channel names requested after a confirmed CALL are at least this far apart.
    SCENE_NAME_RELOAD_MS = 32,
};

struct scene_call_t {
    uint32_t pending;      // SCENE_CMD_CALL or SCENE_CMD_SAVE while open, 0 when idle
    uint32_t scene;        // of the transaction
    uint32_t confirmed;    // the console has answered
    uint32_t watch_ticks;  // of the watch timer
    uint32_t resend_cmd;   // the request still repeated, 0 once repeating has stopped
    uint32_t resend_scene; // its scene, which a CALL reply must name
    uint32_t sends;
    int32_t name_reload; // next channel name to ask for after a CALL, -1: none
    uint32_t last_send_ms;
    uint32_t last_name_ms;
    lv_timer_t *timer; // the 10 ms timer: repeats and the name reload
    lv_timer_t *watch; // the 100 ms watch timer
};
extern scene_call_t scene_call;

// Opens a CALL or SAVE (kind SCENE_CMD_CALL or SCENE_CMD_SAVE) of scene 1..12 and sends the
// first request; nothing while one is open.
void scene_call_start(uint8_t kind, int scene);
// The request once more; the third is the last.
void scene_call_request_send(void);
void scene_call_timer_cb(lv_timer_t *timer);
void scene_call_watch_timer_cb(lv_timer_t *timer);
// Commands 0x01 [scene] and 0x11: the console's answer to a request.
void scene_call_result_frame_cb(uint8_t command, const uint8_t *payload, int len);
// The section goes: an open transaction is dropped without a message, its timers stop.
void scene_call_abandon(void);

// The busy overlay's text, when the overlay is up, in the colour (the popup green and red
// mapped), its box fitted to the text and centred across the display.
void scene_status_show(const char *text, uint32_t rgb);
uint32_t scene_status_color_map(uint32_t rgb);

// A scene line on standard output, flushed at once.
void scene_out(const char *format, ...) __attribute__((format(printf, 1, 2)));
