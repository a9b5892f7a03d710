// The dynamics capability bytes and the gain-reduction stream.
#include "channel/dyn_caps.h"

#include "host/host_window.h"
#include "link/link_meters.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "proto/proto_send.h"
#include "ui/nav_screen.h"

uint8_t dyn_caps[2];
dyn_gr_target_t dyn_gr_target = {0, 0, -1, 0, 0};
dyn_gr_poll_state_t dyn_gr_poll_state;

namespace {

// The console answers the meter words quickly; a gap of 20 ms keeps the stream light.
constexpr uint32_t POLL_PACE_MS = 20, POLL_PACE_TOLERANCE_MS = 10;
// A capability byte is valid in 1..127; 0 and 128 and above are ignored.
constexpr uint8_t CAPS_VALID_MAX = 0x7F;
constexpr uint8_t NO_READING = 128;

const model_desc_t &m() {
    return *model_desc;
}

bool has_feature(void) {
    return m().gr_meter_input != 0;
}

// The meter word of a strip kind; the next word carries the tag and the capability byte.
uint16_t meter_word(int bus) {
    return bus ? m().gr_meter_bus : m().gr_meter_input;
}

// Command 3 of the pseudo id and the target, both big-endian. Sent raw: the store refuses the id.
void target_send(uint16_t target) {
    const uint8_t payload[] = {DYN_GR_TARGET_ID >> 8, DYN_GR_TARGET_ID & 0xFF,
                               static_cast<uint8_t>(target >> 8),
                               static_cast<uint8_t>(target & 0xFF)};
    proto_frame_send(0x03, payload, sizeof payload);
    dyn_gr_target.last_sent = target;
}

// The target message step; false when the poll stops here. A console that does not stream gain
// reduction is told to stop once and is not polled.
bool target_tell(void) {
    dyn_gr_target_t &t = dyn_gr_target;
    const bool streams = dyn_caps_get(t.bus) & DYN_CAP_GR_METER;
    if (streams && (t.target != t.last_sent || (t.resend && t.target)))
        target_send(t.target);
    else if (!streams && t.last_sent)
        target_send(0);
    t.resend = 0;
    return streams && t.target != 0;
}

} // namespace

uint8_t dyn_caps_get(int bus) {
    if (!has_feature()) return 0;
    return dyn_caps[bus ? 1 : 0];
}

void dyn_caps_set_all(void) {
    if (!has_feature()) return;
    dyn_caps[0] = dyn_caps[1] = DYN_CAPS_DEMO;
}

void dyn_caps_reset(void) {
    dyn_caps[0] = dyn_caps[1] = 0;
    dyn_gr_target.last_sent = 0;
    dyn_gr_poll_state.outstanding = 0;
}

void dyn_caps_param_in(uint16_t id, uint16_t value) {
    if (!has_feature()) return;
    if (dyn_gr_poll_state.outstanding && (id == m().gr_meter_input || id == m().gr_meter_bus))
        dyn_gr_poll_state.outstanding = 0;
    const uint8_t h = static_cast<uint8_t>(value >> 8);
    if (h == 0 || h > CAPS_VALID_MAX) return;
    bool changed = false;
    for (int k = 0; k < 2; k++)
        if (id == meter_word(k) + 1 && dyn_caps[k] != h) {
            dyn_caps[k] = h;
            changed = true;
        }
    // The page shows or hides what depends on the capability; during the read-back the build
    // that ends it reads the new bytes anyway.
    if (changed && link_read_done) nav_screen_rebuild();
}

int dyn_caps_poll_ids(uint16_t *out) {
    if (!has_feature()) return 0;
    int n = 0;
    out[n++] = static_cast<uint16_t>(m().gr_meter_input + 1);
    if (m().gr_meter_bus != m().gr_meter_input)
        out[n++] = static_cast<uint16_t>(m().gr_meter_bus + 1);
    return n;
}

void dyn_gr_target_set(uint16_t target, int bus, int tag) {
    dyn_gr_target.target = target;
    dyn_gr_target.bus = bus ? 1 : 0;
    if (target) {
        dyn_gr_target.resend = 1;
        dyn_gr_target.tag = static_cast<int16_t>(tag);
    } else {
        dyn_gr_target.tag = -1;
    }
}

int dyn_gr_meter_get(int high) {
    const dyn_gr_target_t &t = dyn_gr_target;
    if (t.tag < 0 || !has_feature() || !(dyn_caps_get(t.bus) & DYN_CAP_GR_METER)) return -1;
    const uint16_t w = meter_word(t.bus);
    // The console says whose values the word carries; another strip's reduction is not shown.
    if ((param_get(static_cast<uint16_t>(w + 1)) & 0xFF) != t.tag + 1) return -1;
    const uint16_t reading = param_get(w);
    const uint8_t byte = static_cast<uint8_t>(high ? reading >> 8 : reading & 0xFF);
    return byte < NO_READING ? byte : -1;
}

void dyn_gr_poll(uint32_t now) {
    if (!has_feature() || !link_is_connected() || !link_read_done) return;
    if (!target_tell()) return;
    dyn_gr_poll_state_t &p = dyn_gr_poll_state;
    if (!host_window_visible()) return;
    if (!link_pace_due(&p.pace, now, POLL_PACE_MS, POLL_PACE_TOLERANCE_MS)) return;
    if (p.outstanding && now - p.sent_ms < DYN_GR_POLL_MS) return;
    const uint16_t w = meter_word(dyn_gr_target.bus);
    const uint16_t ids[] = {w, static_cast<uint16_t>(w + 1)};
    param_read_request_send(ids, 2);
    p.sent_ms = now;
    p.outstanding = 1;
}
