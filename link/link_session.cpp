// The session driver's pass: connection start, start sequence, read-back, names, and the
// hand-over to the meter, motor and gain-reduction work.
#include "link/link_session.h"
#include "proto/proto_commands.h"

#include "host/host_clock.h"
#include "host/host_log.h"
#include "host/host_platform.h"
#include "host/host_text_entry.h"
#include "link/link_block_requests.h"
#include "link/link_hooks.h"
#include "link/link_meters.h"
#include "link/link_motor.h"
#include "link/link_state.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "proto/proto_send.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

int link_session_active;
int link_init_step;
int link_init_done;
int link_read_done;
int link_reread_pending;
int link_names_reload;
param_readback_list_t param_readback;

namespace {

constexpr uint32_t NAMES_REFRESH_DELAY_MS = 150;
constexpr uint32_t PERIODIC_READ_MS = 500;
constexpr uint32_t PERIODIC_READ_WIDE_MS = 1000;
// The pacing tolerance is half the time between passes, at most this.
constexpr uint32_t PACE_TOLERANCE_MAX_MS = 10;

uint32_t previous_pass_ms;
uint32_t periodic_read_ms;
// The console's silence has been logged on this connection.
bool silence_logged;

const model_desc_t &m() {
    return *model_desc;
}

void send_text(uint8_t command, const char *text) {
    proto_send(command, reinterpret_cast<const uint8_t *>(text), std::strlen(text));
}

void send_media_request(uint8_t code) {
    const uint8_t payload[3] = {0x00, 0x00, code};
    proto_send(PROTO_CMD_MEDIA, payload, sizeof payload);
}

void write_media_claim(uint16_t value) {
    if (m().media_claim_param) param_set(m().media_claim_param, value);
}

bool readback_complete(void) {
    return param_readback.next_id >= m().param_count && param_readback.count == 0;
}

// Requests dropped after their re-sends leave their ids at what they were before: say so.
void print_read_finished(void) {
    std::fputs("read finished!\n", stdout);
    std::fflush(stdout);
    if (param_readback.dropped)
        host_log("leitura: %d pedidos sem resposta", param_readback.dropped);
}

void readback_reset(void) {
    param_readback.next_id = 0;
    param_readback.count = 0;
    param_readback.answered = 0;
    param_readback.dropped = 0;
}

// Not one request answered through all its re-sends: the console does not answer at all (or
// refuses everything this side sends). The read-back starts over rather than finish on values
// that were never read.
void console_silent(void) {
    readback_reset();
    if (silence_logged) return;
    silence_logged = true;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &link_peer.sin_addr, text, sizeof text);
    host_log("mesa %s nao responde", text);
}

void page_rebuild(void) {
    if (link_hooks.page_rebuild) link_hooks.page_rebuild();
}

void session_start(uint32_t now) {
    if (link_hooks.dyn_caps_reset) link_hooks.dyn_caps_reset();
    link_meters_reset(now);
    link_motor_reset(now);
    link_init_step = 0;
    link_init_done = 0;
    link_read_done = 0;
    link_reread_pending = 0;
    link_names_reload = 0;
    readback_reset();
    silence_logged = false;
    periodic_read_ms = now;
    link_session_active = 1;
}

void init_finish(void) {
    link_init_done = 1;
    if (host_names_reload_enabled()) link_names_reload_start();
}

} // namespace

void link_init_short_step(void) {
    switch (link_init_step++) {
    case 0: {
        const uint16_t first = 0;
        param_read_request_send(&first, 1);
        return;
    }
    case 1: send_text(PROTO_CMD_TEXT_QUERY, "DEVNAME=\nFW_VER=\nFW_BUILD="); return;
    case 2: send_media_request(0xC7); return;
    case 3: send_media_request(0xA8); return;
    default: init_finish(); return;
    }
}

// The long sequence claims the media player, asks for the layer, and loads the scene names and
// console names before the start counts as done.
void link_init_long_step(uint32_t now) {
    switch (link_init_step) {
    case 0: write_media_claim(1); break;
    case 1: {
        const uint8_t payload = 0x00;
        proto_send(PROTO_CMD_PROBE, &payload, 1);
        break;
    }
    case 2: send_text(PROTO_CMD_TEXT_QUERY, "LAYER="); break;
    case 3: write_media_claim(0); break;
    case 4:
        write_media_claim(1);
        proto_block_requests_reset(&model_scene_name_requests, SCENE_NAME_SLOTS);
        model_name_requests_reset();
        break;
    default: {
        if (link_init_step == 5) {
            send_text(PROTO_CMD_TEXT_QUERY, "DEVNAME=");
            send_text(PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n");
        }
        int open =
            proto_block_requests_pump(&model_scene_name_requests, PROTO_CMD_SCENE_NAME, 1, now);
        open += proto_block_requests_pump(&model_name_requests, PROTO_CMD_NAME, 0, now);
        if (!open) init_finish();
        // The step stays past 5 while the pumps run, so the two texts go once.
        link_init_step = 6;
        return;
    }
    }
    link_init_step++;
}

namespace {

void names_tick(uint32_t now) {
    // Signed: the mark has its lowest bit set and may lie 1 ms ahead of now.
    const int32_t since_change = (int32_t)(now - model_names_dirty_ms);
    if (model_names_dirty_ms && link_read_done && !link_names_reload &&
        since_change >= (int32_t)NAMES_REFRESH_DELAY_MS && !host_text_entry_is_open()) {
        model_names_dirty_ms = 0;
        if (link_hooks.names_changed) link_hooks.names_changed();
    }
    if (!link_names_reload || !link_read_done) return;
    int unanswered = proto_block_requests_pump(&model_name_requests, PROTO_CMD_NAME, 0, now);
    if (!unanswered && readback_complete() && !link_reread_pending) {
        link_names_reload = 0;
        page_rebuild();
    }
}

void send_readback(const param_readback_t &r) {
    uint16_t ids[PARAM_READBACK_IDS];
    for (int i = 0; i < r.count; i++) ids[i] = (uint16_t)(r.first + i);
    param_read_request_send(ids, r.count);
}

void readback_tick(uint32_t now) {
    for (int i = 0; i < param_readback.count;) {
        param_readback_t &r = param_readback.requests[i];
        if (now - r.sent_ms < PARAM_READBACK_RESEND_MS) {
            i++;
            continue;
        }
        if (r.tries >= PARAM_READBACK_RESENDS) {
            if (!param_readback.answered) {
                console_silent();
                return;
            }
            param_readback.dropped++;
            param_readback_remove(i);
            continue;
        }
        r.sent_ms = now;
        r.tries++;
        send_readback(r);
        i++;
    }
    const int window = proto_subscribe_state == PROTO_SUBSCRIBE_ACKED ? PARAM_READBACK_WINDOW_ACKED
                                                                      : PARAM_READBACK_WINDOW;
    while (param_readback.next_id < m().param_count && param_readback.count < window) {
        int n = std::min((int)PARAM_READBACK_IDS, m().param_count - param_readback.next_id);
        param_readback_t &r = param_readback.requests[param_readback.count++];
        r = {param_readback.next_id, (uint8_t)n, 0, now, 0};
        param_readback.next_id = (uint16_t)(param_readback.next_id + n);
        send_readback(r);
    }
}

void periodic_read_tick(uint32_t now) {
    uint32_t period = m().wide_meters ? PERIODIC_READ_WIDE_MS : PERIODIC_READ_MS;
    if (now - periodic_read_ms < period) return;
    periodic_read_ms = now;
    uint16_t ids[PARAM_READ_IDS_MAX];
    int n = std::min((int)m().poll_count, (int)PARAM_READ_IDS_MAX - LINK_CAPS_POLL_IDS_MAX);
    std::copy(m().poll_ids, m().poll_ids + n, ids);
    if (link_hooks.dyn_caps_poll_ids)
        n += std::clamp(link_hooks.dyn_caps_poll_ids(ids + n), 0, (int)LINK_CAPS_POLL_IDS_MAX);
    param_read_request_send(ids, n);
}

// Half the time since the previous pass, at most PACE_TOLERANCE_MAX_MS.
uint32_t pace_tolerance(uint32_t now) {
    uint32_t gap = now - previous_pass_ms;
    previous_pass_ms = now;
    return std::min(gap / 2, PACE_TOLERANCE_MAX_MS);
}

} // namespace

void link_session_tick(void) {
    if (link_state != LINK_STATE_CONNECTED) {
        link_session_active = 0;
        link_read_done = 0;
        return;
    }
    const uint32_t now = host_tick_ms();
    const uint32_t tolerance = pace_tolerance(now);
    if (!link_session_active) {
        session_start(now);
    } else if (!link_read_done && link_init_done && readback_complete()) {
        link_read_done = 1;
        print_read_finished();
        page_rebuild();
        if (link_hooks.panel_motor_sync_main) link_hooks.panel_motor_sync_main();
    }
    if (!link_init_done) {
        if (host_use_long_init())
            link_init_long_step(now);
        else
            link_init_short_step();
    }
    link_motor_send(now);
    if (link_read_done) {
        if (link_hooks.panel_leds_send) link_hooks.panel_leds_send();
        if (link_reread_pending && readback_complete()) {
            link_reread_pending = 0;
            print_read_finished();
        }
    }
    names_tick(now);
    readback_tick(now);
    link_meters_tick(now, tolerance);
    periodic_read_tick(now);
    if (link_hooks.dyn_gr_poll) link_hooks.dyn_gr_poll(now);
}

int link_read_done_get(void) {
    return link_read_done;
}

void link_reread_start(void) {
    readback_reset();
    link_reread_pending = 1;
    link_names_reload_start();
}

void link_names_reload_start(void) {
    model_name_requests_reset();
    link_names_reload = 1;
}

void param_readback_remove(int index) {
    if (index < 0 || index >= param_readback.count) return;
    param_readback.requests[index] = param_readback.requests[--param_readback.count];
}

uint64_t param_readback_answer(int index) {
    if (index < 0 || index >= param_readback.count) return 0;
    const uint64_t written = param_readback.requests[index].written;
    param_readback.answered++;
    param_readback_remove(index);
    return written;
}

void param_readback_written(uint16_t id) {
    for (int i = 0; i < param_readback.count; i++) {
        param_readback_t &r = param_readback.requests[i];
        if (id >= r.first && id - r.first < r.count) r.written |= uint64_t(1) << (id - r.first);
    }
}
