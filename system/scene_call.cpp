// The CALL/SAVE transaction and the channel-name reload after a CALL.
#include "system/scene_call.h"

#include "host/host_clock.h"
#include "proto/model_desc.h"
#include "proto/proto_send.h"
#include "system/scene_section.h"
#include "ui/ui_busy.h"
#include "ui/ui_font.h"
#include "ui/ui_popup.h"
#include "ui/ui_theme.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Runs one scene CALL or SAVE at a time: the start sends the request, one timer repeats it and a
// second one counts towards failure. The result callback ends the wait when the answer comes;
// otherwise the watch timer does. The pending field says the user is still waiting and resend_cmd
// that requests still go out, so repeats can end while the wait goes on. An accepted CALL answer
// also starts a reload of the names, one query at a time on the repeat timer; name_reload is -1
// while none runs.
scene_call_t scene_call = {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, nullptr, nullptr};

namespace {

constexpr uint32_t GREEN_RGB = 0x00FF00, RED_RGB = 0xFF0000, WHITE_RGB = 0xFFFFFF;
constexpr uint32_t STATUS_GREEN_RGB = 0x3DBE6B, STATUS_RED_RGB = 0xE5484D;
constexpr int STATUS_FONT = 4;
constexpr lv_coord_t STATUS_PAD = 20;
constexpr char DEVNAME_QUERY[] = "DEVNAME=";

const char *kind_name(uint32_t kind) {
    return kind == SCENE_CMD_SAVE ? "SAVE" : "CALL";
}

// Clearing the pointer matters as much as the deletion: timer_ensure creates a timer only when it
// finds null.
void timer_delete(lv_timer_t **timer) {
    if (*timer) lv_timer_del(*timer);
    *timer = nullptr;
}

void timer_ensure(void) {
    if (!scene_call.timer)
        scene_call.timer = lv_timer_create(scene_call_timer_cb, SCENE_CALL_PERIOD_MS, nullptr);
}

void overlay_remove_cb(lv_timer_t *) {
    ui_busy_hide();
}

// The answer has come: said at once, before a page rebuild that the console's CALL answer also
// starts (a new read-back) can drop the transaction.
void call_confirm(void) {
    scene_call_t &c = scene_call;
    // Kept in a local because pending is cleared before the messages that need the kind.
    const uint32_t kind = c.pending;
    c.confirmed = 1;
    c.pending = 0;
    timer_delete(&c.watch);
    ui_busy_hide();
    scene_out("cena: %s confirmado\n", kind_name(kind));
    ui_toast_show(kind == SCENE_CMD_SAVE ? "SAVE SUCCESS!" : "CALL SUCCESS!", GREEN_RGB,
                  SCENE_CALL_TOAST_MS);
}

// No answer in 5 s: the transaction is over, and so are its repeats, so that no request goes
// out after the user has been told it failed.
void call_fail(void) {
    scene_call_t &c = scene_call;
    scene_out("cena: %s sem resposta em 5 s (%u envios)\n", kind_name(c.pending), c.sends);
    // The texts read pending, so they must come before it is cleared.
    scene_status_show(c.pending == SCENE_CMD_SAVE ? "SAVE FAIL!" : "CALL FAIL!", RED_RGB);
    timer_delete(&c.watch);
    c.pending = 0;
    c.resend_cmd = 0;
    lv_timer_t *t = lv_timer_create(overlay_remove_cb, SCENE_CALL_FAIL_OVERLAY_MS, nullptr);
    // One run hides the failure text, after which LVGL deletes the timer itself.
    lv_timer_set_repeat_count(t, 1);
}

void name_reload_step(uint32_t now) {
    scene_call_t &c = scene_call;
    // The unsigned difference stays right when the tick wraps: 5 - 0xFFFFFFFB gives 10.
    if (c.name_reload < 0 || now - c.last_name_ms < SCENE_NAME_RELOAD_MS) return;
    const uint8_t index = static_cast<uint8_t>(c.name_reload);
    proto_send(PROTO_CMD_NAME, &index, 1);
    c.last_name_ms = now;
    // With a name count of 3 the indices 0, 1 and 2 are sent, then the reload goes back to -1.
    c.name_reload = c.name_reload + 1 >= model_desc->name_count ? -1 : c.name_reload + 1;
}

void call_answered(const uint8_t *payload, int len) {
    scene_call_t &c = scene_call;
    // The answer must name the requested scene while the CALL is still being repeated. Clearing
    // resend_cmd below makes a duplicate answer fail this test, so it cannot restart the name
    // reload.
    if (c.resend_cmd != SCENE_CMD_CALL || len < 1 || payload[0] == 0 ||
        payload[0] != c.resend_scene)
        return;
    c.resend_cmd = 0;
    scene_out("call scene %d success!\n", payload[0]);
    if (c.pending == SCENE_CMD_CALL) call_confirm();
    proto_send(PROTO_CMD_TEXT_QUERY, reinterpret_cast<const uint8_t *>(DEVNAME_QUERY),
               std::strlen(DEVNAME_QUERY));
    scene_keylock_query_send();
    c.name_reload = 0;
    // Counting from now puts one interval between the queries above and the first name query.
    c.last_name_ms = host_tick_ms();
    timer_ensure();
}

} // namespace

// A start during an open transaction is ignored. The fields are set before the send because
// scene_call_request_send reads the command and scene from them and counts the send.
void scene_call_start(uint8_t kind, int scene) {
    scene_call_t &c = scene_call;
    if (c.pending) return;
    c.pending = c.resend_cmd = kind;
    c.scene = c.resend_scene = static_cast<uint32_t>(scene);
    c.confirmed = c.watch_ticks = c.sends = 0;
    scene_call_request_send();
    timer_ensure();
    timer_delete(&c.watch);
    c.watch = lv_timer_create(scene_call_watch_timer_cb, SCENE_CALL_WATCH_MS, nullptr);
}

void scene_call_request_send(void) {
    scene_call_t &c = scene_call;
    const uint8_t scene = static_cast<uint8_t>(c.resend_scene);
    proto_send(static_cast<uint8_t>(c.resend_cmd), &scene, 1);
    c.last_send_ms = host_tick_ms();
    // The first send counts too: a maximum of 3 means the start's request and two repeats.
    // Reaching it stops the repeats but leaves the watch running.
    if (++c.sends >= SCENE_CALL_SENDS_MAX) c.resend_cmd = 0;
}

void scene_call_timer_cb(lv_timer_t *) {
    scene_call_t &c = scene_call;
    const uint32_t now = host_tick_ms();
    if (c.resend_cmd && now - c.last_send_ms >= SCENE_CALL_RESEND_MS) scene_call_request_send();
    name_reload_step(now);
    // Checked after both jobs, so the timer goes in the same run that finishes the last of them.
    if (!c.resend_cmd && c.name_reload < 0) timer_delete(&c.timer);
}

void scene_call_watch_timer_cb(lv_timer_t *) {
    scene_call_t &c = scene_call;
    c.watch_ticks++;
    // Equality shows the overlay once; an answer before this tick ends the wait without it.
    if (c.watch_ticks == SCENE_CALL_OVERLAY_TICK) {
        char text[UI_BUSY_TEXT_MAX + 1];
        std::snprintf(text, sizeof text,
                      c.pending == SCENE_CMD_SAVE ? "SAVING TO SCENE %u..." : "CALLING SCENE %u...",
                      c.scene);
        ui_busy_show(text);
        scene_status_show(text, WHITE_RGB);
    } else if (c.watch_ticks >= SCENE_CALL_FAIL_TICK) {
        call_fail();
    }
}

// A CALL answer is matched by scene, a SAVE answer by its command alone, without reading the
// payload.
void scene_call_result_frame_cb(uint8_t command, const uint8_t *payload, int len) {
    scene_call_t &c = scene_call;
    if (command == SCENE_CMD_CALL) {
        call_answered(payload, len);
        return;
    }
    if (command != SCENE_CMD_SAVE) return;
    scene_out("save scene success!\n");
    if (c.resend_cmd == SCENE_CMD_SAVE) c.resend_cmd = 0;
    if (c.pending == SCENE_CMD_SAVE) call_confirm();
}

void scene_call_abandon(void) {
    scene_call_t &c = scene_call;
    // Read before pending is cleared. Without an open transaction the overlay is left alone, so a
    // failure text still on show is not cut short.
    const bool was_open = c.pending != 0;
    timer_delete(&c.timer);
    timer_delete(&c.watch);
    c.pending = c.resend_cmd = 0;
    c.name_reload = -1;
    if (was_open) ui_busy_hide();
}

void scene_status_show(const char *text, uint32_t rgb) {
    lv_obj_t *label = ui_busy_label;
    // Without an overlay label there is nowhere to write, so the call does nothing.
    if (!label) return;
    lv_label_set_text(label, text);
    lv_obj_set_style_text_color(label, ui_color_literal(scene_status_color_map(rgb)), LV_PART_MAIN);
    lv_obj_t *box = lv_obj_get_parent(label);
    const lv_coord_t w =
        static_cast<lv_coord_t>(font_text_width(text, font_get(STATUS_FONT)) + STATUS_PAD);
    lv_obj_set_width(box, w);
    // The box is resized to the text and centred again: a text of 200 gives a width of 220 and, on
    // a 1280 wide display, x = 530.
    lv_obj_set_x(box, static_cast<lv_coord_t>((lv_disp_get_hor_res(nullptr) - w) / 2));
    lv_obj_center(label);
}

uint32_t scene_status_color_map(uint32_t rgb) {
    if (rgb == GREEN_RGB) return STATUS_GREEN_RGB;
    if (rgb == RED_RGB) return STATUS_RED_RGB;
    return rgb;
}

void scene_out(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Flushed at once, so a line is not held in the buffer when stdout is a pipe or file.
    std::fflush(stdout);
}
