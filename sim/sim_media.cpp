// The simulated media player: status, keys, modes, the drive's listing and the claim words.
#include "sim/sim_media.h"

#include "sim/sim_control.h"
#include "sim/sim_media_tree.h"
#include "sim/sim_parse.h"
#include "sim/sim_state.h"

#include <algorithm>

namespace {

constexpr uint8_t CMD_STATUS = 0x71;
constexpr uint8_t KIND_POSITION = 0x80, KIND_LIST = 0x82;
constexpr size_t PAYLOAD_LEN = 12, CHUNK_MAX = 10;
constexpr uint8_t DISK_PRESENT = 2;
constexpr uint8_t REPEAT_ONE = 8, REPEAT_ALL = 0;
constexpr uint8_t REQ_D1 = 0xD1, REQ_D2 = 0xD2, REQ_END = 0xD0, CONTINUE_MARK = 0x08;
constexpr uint8_t OP_PLAY = 0x01, OP_LIST = 0x02;

enum : uint8_t {
    MODE_PLAYER = 0xA8,
    MODE_RECORDER = 0xC8,
    MODE_BLUETOOTH = 0xC7,
    MODE_INPUT = 0xC3,
    KEY_PLAY = 0xA0,
    KEY_PAUSE = 0xA1,
    KEY_BT_PLAY = 0xA2,
    KEY_PREV = 0xA4,
    KEY_NEXT = 0xA6,
    KEY_REPEAT = 0xAA,
    KEY_RECORD = 0xE0,
};

bool running(const sim_media_t &m) {
    return m.state == SIM_MEDIA_PLAYING || m.state == SIM_MEDIA_RECORDING;
}

uint32_t seconds_at(const sim_media_t &m, uint64_t now) {
    return m.played_s + (running(m) ? uint32_t((now - m.started_ms) / 1000) : 0);
}

const sim_media_entry_t *current_track(const sim_media_t &m) {
    const sim_media_tree_t &tree = sim_media_tree();
    return m.plugged && m.track >= 0 && m.track < int(tree.tracks.size()) ? &tree.tracks[m.track]
                                                                          : nullptr;
}

void clock_start(sim_media_t &m, uint8_t state, uint64_t now) {
    m.state = state;
    m.played_s = 0;
    m.started_ms = now;
}

// A finished track gives way to the next one (or starts again when repeating one).
void track_follow(sim_media_t &m, uint64_t now) {
    const sim_media_entry_t *t = current_track(m);
    if (!t || m.state != SIM_MEDIA_PLAYING || int(seconds_at(m, now)) < t->seconds) return;
    if (!m.repeat_one) m.track = (m.track + 1) % int(sim_media_tree().tracks.size());
    clock_start(m, SIM_MEDIA_PLAYING, now);
}

// The status and the position frames, in one datagram to the console's peer.
void status_send(sim_t &sim, int console, uint64_t now) {
    sim_console_t &c = sim.consoles[console];
    if (!c.has_peer || !c.media.addressed || !c.media.status_on) return;
    track_follow(c.media, now);
    std::vector<uint8_t> datagram;
    sim_frame_append(datagram, CMD_STATUS, sim_media_status_payload(c.media, now));
    sim_frame_append(datagram, CMD_STATUS, sim_media_position_payload(c.media, now));
    sim_send(sim, console, c.peer, std::move(datagram), now);
    c.media.next_status_ms = now + SIM_MEDIA_STATUS_MS;
}

// A record as list chunks [0x82][n][up to 10 bytes] in one datagram, a reply to from.
void record_send(sim_t &sim, int console, const sockaddr_in &from,
                 const std::vector<uint8_t> &record, uint64_t now) {
    std::vector<uint8_t> datagram;
    for (size_t at = 0; at < record.size(); at += CHUNK_MAX) {
        const size_t n = std::min(CHUNK_MAX, record.size() - at);
        std::vector<uint8_t> payload(PAYLOAD_LEN, 0);
        payload[0] = KIND_LIST;
        payload[1] = uint8_t(n);
        std::copy(record.begin() + long(at), record.begin() + long(at + n), payload.begin() + 2);
        sim_frame_append(datagram, CMD_STATUS, payload);
    }
    sim_reply(sim, console, from, std::move(datagram), now, sim.controls.reply_delay_ms);
}

// Entry index of the folder being listed, as a record: its token is the next index.
void entry_send(sim_t &sim, int console, const sockaddr_in &from, size_t index, uint64_t now) {
    const sim_media_tree_t &tree = sim_media_tree();
    const sim_media_folder_t &f = tree.folders[sim.consoles[console].media.listing];
    if (index >= f.entries.size()) return;
    const bool last = index + 1 == f.entries.size();
    record_send(sim, console, from,
                sim_media_entry_record(tree, f.entries[index], uint16_t(index + 1), last), now);
}

void list_request(sim_t &sim, int console, const sockaddr_in &from, uint32_t id, uint64_t now) {
    sim_media_t &m = sim.consoles[console].media;
    const int folder = m.plugged ? sim_media_folder_find(sim_media_tree(), id) : -1;
    m.listing = folder;
    if (folder < 0) return;
    if (sim_media_tree().folders[folder].entries.empty())
        record_send(sim, console, from, sim_media_empty_record(id), now);
    else
        entry_send(sim, console, from, 0, now);
}

void play_request(sim_media_t &m, uint32_t id, uint64_t now) {
    const int track = m.plugged ? sim_media_track_find(sim_media_tree(), id) : -1;
    if (track < 0) return;
    m.device = SIM_MEDIA_DEVICE_UDISK;
    m.track = track;
    clock_start(m, SIM_MEDIA_PLAYING, now);
}

void track_step(sim_media_t &m, int step, uint64_t now) {
    const int n = int(sim_media_tree().tracks.size());
    if (!m.plugged || m.device != SIM_MEDIA_DEVICE_UDISK) return;
    m.track = m.track < 0 ? 0 : (m.track + step + n) % n;
    const uint8_t state = m.state == SIM_MEDIA_PLAYING ? SIM_MEDIA_PLAYING : SIM_MEDIA_STOPPED;
    clock_start(m, state, now);
}

void device_set(sim_media_t &m, uint8_t device, uint8_t state, uint64_t now) {
    if (m.device == device && device != SIM_MEDIA_DEVICE_SPDIF) return;
    m.device = device;
    m.bt_playing = false;
    clock_start(m, state, now);
}

void key_press(sim_media_t &m, uint8_t a, uint8_t code, uint64_t now) {
    switch (code) {
    case MODE_PLAYER: device_set(m, SIM_MEDIA_DEVICE_UDISK, SIM_MEDIA_STOPPED, now); break;
    case MODE_RECORDER: device_set(m, SIM_MEDIA_DEVICE_RECORDER, SIM_MEDIA_STOPPED, now); break;
    case MODE_BLUETOOTH: device_set(m, SIM_MEDIA_DEVICE_BLUETOOTH, SIM_MEDIA_STOPPED, now); break;
    case MODE_INPUT:
        if (a == 1 || a == 3) device_set(m, SIM_MEDIA_DEVICE_SPDIF, SIM_MEDIA_PLAYING, now);
        break;
    case KEY_PLAY:
        if (m.device != SIM_MEDIA_DEVICE_UDISK || !m.plugged || m.state == SIM_MEDIA_PLAYING) break;
        if (m.track < 0) m.track = 0;
        if (m.state == SIM_MEDIA_PAUSED) {
            m.state = SIM_MEDIA_PLAYING;
            m.started_ms = now;
        } else {
            clock_start(m, SIM_MEDIA_PLAYING, now);
        }
        break;
    case KEY_PAUSE:
        if (m.state != SIM_MEDIA_PLAYING) break;
        m.played_s = seconds_at(m, now);
        m.state = SIM_MEDIA_PAUSED;
        break;
    case KEY_BT_PLAY:
        if (m.device == SIM_MEDIA_DEVICE_BLUETOOTH) m.bt_playing = !m.bt_playing;
        break;
    case KEY_PREV: track_step(m, -1, now); break;
    case KEY_NEXT: track_step(m, 1, now); break;
    case KEY_REPEAT: m.repeat_one = !m.repeat_one; break;
    case KEY_RECORD:
        if (m.device != SIM_MEDIA_DEVICE_RECORDER) break;
        clock_start(m, m.state == SIM_MEDIA_RECORDING ? SIM_MEDIA_STOPPED : SIM_MEDIA_RECORDING,
                    now);
        break;
    default: break;
    }
}

bool id_request_shape(std::span<const uint8_t> p) {
    return p.size() == 9 && p[2] == REQ_D1 && p[5] == REQ_D2 && p[7] == 0x00 && p[8] == REQ_END;
}

bool continue_shape(std::span<const uint8_t> p) {
    return p.size() == 6 && p[2] == REQ_D1 && p[3] == CONTINUE_MARK && p[4] == 0x00 &&
           p[5] == REQ_END;
}

} // namespace

std::vector<uint8_t> sim_media_status_payload(const sim_media_t &m, uint64_t now) {
    std::vector<uint8_t> p(PAYLOAD_LEN, 0);
    p[0] = m.plugged ? DISK_PRESENT : 0;
    p[1] = m.device;
    p[2] = m.state;
    const sim_media_tree_t &tree = sim_media_tree();
    const uint16_t total = m.plugged ? uint16_t(tree.file_count) : 0;
    const sim_media_entry_t *t = current_track(m);
    const uint16_t current = t ? uint16_t(m.track + 1) : 0;
    p[5] = uint8_t(total);
    p[6] = uint8_t(total >> 8);
    p[7] = uint8_t(current);
    p[8] = uint8_t(current >> 8);
    const uint32_t s = seconds_at(m, now);
    p[9] = uint8_t(s / 60);
    p[10] = uint8_t(s % 60);
    p[11] = uint8_t((t ? t->format : 0) << 4 | (m.repeat_one ? REPEAT_ONE : REPEAT_ALL));
    if (m.device == SIM_MEDIA_DEVICE_BLUETOOTH) {
        // Connected, and playing while its flag is up.
        p[10] = 0;
        p[11] = m.bt_playing ? 0 : 1;
    }
    return p;
}

std::vector<uint8_t> sim_media_position_payload(const sim_media_t &m, uint64_t now) {
    std::vector<uint8_t> p(PAYLOAD_LEN, 0);
    p[0] = KIND_POSITION;
    const sim_media_entry_t *t = current_track(m);
    if (!t) return p;
    p[1] = uint8_t(seconds_at(m, now) % 60);
    p[2] = uint8_t(t->seconds / 60);
    p[3] = uint8_t(t->seconds % 60);
    for (int i = 0; i < 4; i++) p[4 + i] = uint8_t(t->file_id >> (24 - 8 * i));
    return p;
}

void sim_media_request(sim_t &sim, int console, const sockaddr_in &from, std::span<const uint8_t> p,
                       uint64_t now) {
    sim_media_t &m = sim.consoles[console].media;
    m.addressed = true;
    if (p.size() == 3 && p[1] == 0x00) {
        key_press(m, p[0], p[2], now);
    } else if (continue_shape(p)) {
        // The token, the next entry's index, comes swapped: [t1][t0].
        if (m.listing >= 0) entry_send(sim, console, from, size_t(p[1] << 8 | p[0]), now);
        return;
    } else if (id_request_shape(p)) {
        // The id's halves come swapped: [i1][i0] ... [i3][i2].
        const uint32_t id =
            uint32_t(p[1]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[4]) << 8 | p[3];
        if (p[6] == OP_LIST) {
            list_request(sim, console, from, id, now);
            return;
        }
        if (p[6] != OP_PLAY) return;
        play_request(m, id, now);
    } else {
        return;
    }
    status_send(sim, console, now);
}

void sim_media_advance(sim_t &sim, uint64_t now) {
    for (size_t c = 0; c < sim.consoles.size(); c++)
        if (now >= sim.consoles[c].media.next_status_ms) status_send(sim, int(c), now);
}

int64_t sim_media_wait_ms(const sim_t &sim, uint64_t now) {
    int64_t wait = -1;
    for (const sim_console_t &c : sim.consoles) {
        if (!c.has_peer || !c.media.addressed || !c.media.status_on) continue;
        const int64_t d = c.media.next_status_ms > now ? int64_t(c.media.next_status_ms - now) : 0;
        if (wait < 0 || d < wait) wait = d;
    }
    return wait;
}

bool sim_media_command(sim_t &sim, const std::vector<std::string_view> &words, uint64_t now) {
    sim_media_t &m = sim.consoles[sim.selected].media;
    if (words.size() == 1 && (words[0] == "plug" || words[0] == "unplug")) {
        m.plugged = words[0] == "plug";
        m.listing = -1;
        if (!m.plugged && m.device == SIM_MEDIA_DEVICE_UDISK)
            clock_start(m, SIM_MEDIA_STOPPED, now);
        if (!m.plugged) m.track = -1;
    } else if (words.size() == 2 && words[0] == "status" &&
               (words[1] == "on" || words[1] == "off")) {
        m.status_on = words[1] == "on";
        if (!m.status_on) return true;
    } else if (words.size() == 1 + SIM_MEDIA_IDENTITY_WORDS && words[0] == "claim") {
        uint64_t values[SIM_MEDIA_IDENTITY_WORDS];
        for (size_t i = 0; i < SIM_MEDIA_IDENTITY_WORDS; i++)
            if (!sim_parse_uint(words[1 + i], 0xFFFF, values[i])) return false;
        for (size_t i = 0; i < SIM_MEDIA_IDENTITY_WORDS; i++)
            sim_param_set(sim.consoles[sim.selected].params, uint16_t(SIM_MEDIA_IDENTITY_FIRST + i),
                          uint16_t(values[i]));
        return true;
    } else {
        return false;
    }
    status_send(sim, sim.selected, now);
    return true;
}
