// The frame receiver.
#include "proto/proto_receive.h"
#include "proto/proto_commands.h"

#include "host/host_clock.h"
#include "link/link_meters.h"
#include "link/link_session.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "proto/proto_crc.h"
#include "proto/proto_handlers.h"
#include "proto/proto_hooks.h"
#include "proto/proto_send.h"

#include <cstring>

namespace {

constexpr size_t FRAME_MIN = 5;
constexpr size_t FRAME_HEADER = 3;
constexpr size_t FRAME_CRC = 2;
constexpr int PAIR_BYTES = 4;

struct frame_ref {
    const uint8_t *frame; // from the start byte to the CRC
    int frame_len;
    uint8_t command;
    const uint8_t *payload;
    int len;
};

uint16_t be16(const uint8_t *p) {
    return (uint16_t)(p[0] << 8 | p[1]);
}

// Stores a console value; a changed one is announced when announce is set.
void store_pair(uint16_t id, uint16_t value, bool announce) {
    param_defaults_init();
    uint16_t *word = param_word(id);
    if (!word) return;
    const bool changed = *word != value;
    *word = value;
    if (changed && announce) param_notify(id, value);
}

// The reply retires the read-back request it answers. Only a reply whose shape matches the
// request counts: one pair for a request of one id, consecutive ids for a longer one. The
// start sequence's read of id 0 must not retire the read-back request that starts at id 0.
// Returns the request's written mask: ids written here since it went out, whose values in the
// reply the console may have read before the write reached it.
uint64_t readback_retire(const uint8_t *payload, int pairs) {
    if (!param_readback.count) return 0;
    const uint16_t first = be16(payload);
    const bool consecutive = pairs >= 2 && be16(payload + PAIR_BYTES) == (uint16_t)(first + 1);
    if (pairs != 1 && !consecutive) return 0;
    for (int i = 0; i < param_readback.count; i++) {
        const param_readback_t &r = param_readback.requests[i];
        if (r.first != first) continue;
        if ((pairs == 1) == (r.count == 1)) return param_readback_answer(i);
        return 0;
    }
    return 0;
}

bool stale(uint16_t id, uint16_t first, uint64_t written) {
    const int bit = id - first;
    return bit >= 0 && bit < 64 && (written >> bit & 1);
}

void console_values(const frame_ref &f) {
    param_defaults_init();
    for (int off = 0; off + PAIR_BYTES <= f.len; off += PAIR_BYTES)
        store_pair(be16(f.payload + off), be16(f.payload + off + 2), link_read_done);
}

void read_reply(const frame_ref &f) {
    if (f.len < 2) return;
    param_defaults_init();
    const uint16_t first = be16(f.payload);
    for (param_poll_pending_t &p : param_poll_pending)
        if (p.first_id == first) p.pending = 0;
    const int pairs = f.len / PAIR_BYTES;
    if (!pairs) return;
    const uint64_t written = readback_retire(f.payload, pairs);
    const uint16_t lock = model_desc->lock_param;
    for (int k = 0; k < pairs; k++) {
        const uint16_t id = be16(f.payload + PAIR_BYTES * k);
        const uint16_t value = be16(f.payload + PAIR_BYTES * k + 2);
        // The value written here stands: the console has it, or will once the write arrives.
        if (stale(id, first, written)) continue;
        if (proto_hooks.dyn_caps_param_in) proto_hooks.dyn_caps_param_in(id, value);
        if (lock && id == lock && proto_hooks.lock_state_apply) proto_hooks.lock_state_apply(value);
        store_pair(id, value, link_read_done);
    }
}

// Changes made on the console (or by another client) are announced at once and acknowledged by
// echoing them.
void console_changes(const frame_ref &f) {
    const uint16_t scene = model_desc->scene_param;
    for (int off = 0; off + PAIR_BYTES <= f.len; off += PAIR_BYTES) {
        const uint16_t id = be16(f.payload + off);
        store_pair(id, be16(f.payload + off + 2), true);
        // A new scene changes everything: read it all again.
        if (scene && id == scene && link_read_done) link_reread_start();
    }
    // The longest payloads cannot be echoed in one frame and get no acknowledgement.
    if (f.len <= PROTO_PAYLOAD_MAX) proto_send(f.command, f.payload, (size_t)f.len);
}

void scene_name(const frame_ref &f) {
    if (f.len < 1) return;
    const int slot = f.payload[0];
    if (slot < 1 || slot > SCENE_NAME_SLOTS) return;
    model_name_store(&scene_name_cache[slot - 1], f.payload + 1, f.len - 1);
    proto_block_requests_answer(&model_scene_name_requests, slot - 1);
}

void console_name(const frame_ref &f) {
    if (f.len < 1) return;
    const int slot = f.payload[0];
    if (slot >= MODEL_NAME_SLOTS) return;
    model_name_t &name = model_names[slot];
    const model_name_t before = name;
    model_name_store(&name, f.payload + 1, f.len - 1);
    const bool changed =
        before.len != name.len || std::memcmp(before.text, name.text, name.len) != 0;
    if (changed && link_read_done && !link_names_reload) model_names_dirty_ms = host_tick_ms() | 1;
    proto_block_requests_answer(&model_name_requests, slot);
}

void scene_call_result(const frame_ref &) {
    link_reread_start();
}

void media_status(const frame_ref &f) {
    if (proto_hooks.media_status_frame) proto_hooks.media_status_frame(f.payload, f.len);
}

void panel_controls(const frame_ref &f) {
    if (proto_hooks.panel_frame) proto_hooks.panel_frame(f.frame, f.frame_len);
}

void subscribe_ack(const frame_ref &f) {
    if (f.len > 5 && f.payload[0] == 1 && proto_subscribe_state == PROTO_SUBSCRIBE_SENT)
        proto_subscribe_state = PROTO_SUBSCRIBE_ACKED;
}

// When the page's handlers see a frame relative to the receiver's own work.
enum offer_t { OFFER_NEVER, OFFER_BEFORE, OFFER_AFTER };

struct command_rule {
    uint8_t command;
    void (*process)(const frame_ref &);
    offer_t offer;
};

constexpr command_rule command_rules[] = {
    {PROTO_CMD_SCENE_CALL, scene_call_result, OFFER_AFTER},
    {PROTO_CMD_WRITE, console_values, OFFER_NEVER},
    {PROTO_CMD_SCENE_NAME, scene_name, OFFER_AFTER},
    {PROTO_CMD_READ, read_reply, OFFER_NEVER},
    {PROTO_CMD_CHANGES, console_changes, OFFER_BEFORE},
    {PROTO_CMD_NAME, console_name, OFFER_AFTER},
    {PROTO_CMD_PANEL_IN, panel_controls, OFFER_AFTER},
    {PROTO_CMD_MEDIA_STATUS, media_status, OFFER_AFTER},
    {PROTO_CMD_SUBSCRIBE, subscribe_ack, OFFER_BEFORE},
};

void frame_dispatch(const frame_ref &f) {
    for (const command_rule &rule : command_rules) {
        if (rule.command != f.command) continue;
        if (rule.offer == OFFER_BEFORE) proto_handlers_offer(f.command, f.payload, f.len);
        rule.process(f);
        if (rule.offer == OFFER_AFTER) proto_handlers_offer(f.command, f.payload, f.len);
        return;
    }
    proto_handlers_offer(f.command, f.payload, f.len);
}

} // namespace

void proto_frames_receive(const uint8_t *data, size_t len) {
    size_t pos = 0;
    while (len - pos >= FRAME_MIN && data[pos] == PROTO_FRAME_START) {
        const uint8_t *frame = data + pos;
        const size_t n = frame[1];
        if (len - pos < n + FRAME_CRC) return;
        pos += n + FRAME_CRC;
        // A length below the header would leave a negative payload.
        if (n < FRAME_HEADER) continue;
        if (proto_crc16(frame, n) != be16(frame + n)) continue;
        frame_dispatch(
            {frame, (int)(n + FRAME_CRC), frame[2], frame + FRAME_HEADER, (int)(n - FRAME_HEADER)});
    }
}
