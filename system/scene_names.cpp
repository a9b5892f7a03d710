// Scene-slot names: the local store, the display rule and the walk over the console's names.
#include "system/scene_names.h"

#include "host/host_clock.h"
#include "host/host_utf8.h"
#include "proto/model_names.h"
#include "proto/proto_commands.h"
#include "proto/proto_send.h"

#include <algorithm>
#include <cstring>

// Keeps the names of the scene slots, shows them in their labels and fetches them from the
// console. Each slot takes its name from one of two places, its local text or the cache of console
// names, and its length byte says which: 0xFF has every bit set, the cache bit too, so all slots
// start on the cache. Renames write the local text, while a reply during the walk turns the slot
// back to the cache. The walk has one request open at a time: the reply to it sends the next, and
// a timer repeats it when no reply comes. Slots count from 0, the scene numbers in the messages
// from 1.
scene_local_names_t scene_local_names = {
    {}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
scene_slot_labels_t scene_slot_labels;
scene_names_walk_t scene_names_walk;

namespace {

bool slot_valid(int slot) {
    return slot >= 0 && slot < SCENE_SLOTS;
}

// Bytes that follow a lead byte of the form 110xxxxx, 1110xxxx, 11110xxx; -1 for any other byte
// of 0x80 or more.
int continuation_count(uint8_t lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

// No control bytes, and every multi-byte sequence complete within the length.
bool name_shows(const uint8_t *text, int len) {
    for (int i = 0; i < len; i++) {
        if (text[i] < 0x20) return false;
        const int more = continuation_count(text[i]);
        // A lead byte at 1 that needs two more in a text of 3 gives 1 + 2 >= 3: the sequence is
        // cut off and the name is refused. The test also keeps the loop below inside the text.
        if (more < 0 || i + more >= len) return false;
        for (int k = 1; k <= more; k++)
            if ((text[i + k] & 0xC0) != 0x80) return false;
        i += more;
    }
    return true;
}

void walk_request_send(void) {
    const uint8_t scene = static_cast<uint8_t>(scene_names_walk.next);
    proto_send(PROTO_CMD_SCENE_NAME, &scene, 1);
    // Restarts the resend interval for first requests and repeats alike.
    scene_names_walk.last_ms = host_tick_ms();
}

} // namespace

void model_scene_name_store(int slot, const uint8_t *bytes, int len) {
    if (!slot_valid(slot)) return;
    const int n = std::clamp(len, 0, static_cast<int>(SCENE_NAME_MAX));
    // With length 0 the source is not touched, and the slot gets an empty name.
    if (n) std::memcpy(scene_local_names.text[slot], bytes, static_cast<size_t>(n));
    scene_local_names.text[slot][n] = 0;
    // A plain length replaces the cache mark, so scene_name_get now reads the local text. The
    // refresh has to come after it, or the label would show the old name.
    scene_local_names.len[slot] = static_cast<uint8_t>(n);
    scene_slot_label_refresh(slot);
}

void scene_name_get(char *buf, size_t size, int slot) {
    if (!buf || size == 0) return;
    // Every early return below leaves this empty string, so callers can use buf without a result
    // to test.
    buf[0] = 0;
    if (!slot_valid(slot)) return;
    const uint8_t *text = nullptr;
    int len = 0;
    if (scene_local_names.len[slot] & SCENE_NAME_FROM_CACHE) {
        text = scene_name_cache_get(slot, &len);
        // A cached name may end at a zero byte before its stored length; what follows is not part
        // of the name.
        if (const void *zero = std::memchr(text, 0, static_cast<size_t>(len)))
            len = static_cast<int>(static_cast<const uint8_t *>(zero) - text);
    } else {
        text = reinterpret_cast<const uint8_t *>(scene_local_names.text[slot]);
        len = std::min<int>(scene_local_names.len[slot], SCENE_NAME_MAX);
    }
    // A name that does not fit with its terminator is left out, not shortened: a buffer of 33
    // bytes takes at most 32.
    if (len <= 0 || static_cast<size_t>(len) >= size || !name_shows(text, len)) return;
    std::memcpy(buf, text, static_cast<size_t>(len));
    buf[len] = 0;
}

const uint8_t *scene_name_cache_get(int index, int *out_len) {
    if (index < 0 || index >= SCENE_NAME_SLOTS) {
        if (out_len) *out_len = 0;
        return nullptr;
    }
    if (out_len) *out_len = scene_name_cache[index].len;
    return scene_name_cache[index].text;
}

void scene_slot_label_refresh(int slot) {
    // A slot without a label is passed over, so names may be stored while no labels exist.
    if (!slot_valid(slot) || !scene_slot_labels.labels[slot]) return;
    char name[SCENE_LABEL_NAME_SIZE];
    scene_name_get(name, sizeof name, slot);
    lv_label_set_text(scene_slot_labels.labels[slot], name);
}

void scene_rename_done_cb(const char *text, void *slot) {
    if (!text) return;
    // The pointer carries the slot number itself and is never dereferenced.
    const int s = static_cast<int>(reinterpret_cast<intptr_t>(slot));
    // The limit is in bytes, so the cut falls back to a whole character instead of splitting one.
    const size_t n = host_utf8_cut(text, std::strlen(text), SCENE_NAME_MAX);
    uint8_t payload[1 + SCENE_NAME_MAX];
    payload[0] = static_cast<uint8_t>(s + 1);
    std::memcpy(payload + 1, text, n);
    proto_send(PROTO_CMD_SCENE_RENAME, payload, n + 1);
    // Shown at once, without waiting for the console, and from the same cut bytes that were sent.
    model_scene_name_store(s, payload + 1, static_cast<int>(n));
}

void scene_rename_frame_cb(uint8_t, const uint8_t *payload, int len) {
    if (len < 1 || payload[0] < 1 || payload[0] > SCENE_SLOTS) return;
    // A payload holding just the scene number stores an empty name.
    model_scene_name_store(payload[0] - 1, payload + 1, len - 1);
}

void scene_names_walk_start(void) {
    // Set before the request, which reads it. Starting again during a walk goes back to scene 1
    // and keeps the running timer.
    scene_names_walk.next = 1;
    walk_request_send();
    if (!scene_names_walk.timer)
        scene_names_walk.timer =
            lv_timer_create(scene_names_timer_cb, SCENE_WALK_PERIOD_MS, nullptr);
}

void scene_name_frame_cb(uint8_t, const uint8_t *payload, int len) {
    scene_names_walk_t &w = scene_names_walk;
    // Only the reply to the open request moves the walk on. Repeated or late replies are dropped,
    // as is everything while next is 0, the idle state.
    if (len < 1 || w.next == 0 || payload[0] != w.next) return;
    const int n = payload[0];
    // The walk runs up to SCENE_WALK_LAST, but only scenes with a slot here have a mark to set and
    // a label to refresh.
    if (n <= SCENE_SLOTS) {
        scene_local_names.len[n - 1] = 0xFF;
        scene_slot_label_refresh(n - 1);
    }
    w.next = n + 1;
    // After the last scene nothing is sent; next stays past the end until the timer's next run
    // sees it and stops the walk.
    if (w.next <= SCENE_WALK_LAST) walk_request_send();
}

void scene_names_timer_cb(lv_timer_t *) {
    scene_names_walk_t &w = scene_names_walk;
    if (w.next > SCENE_WALK_LAST) {
        scene_names_walk_stop();
        return;
    }
    // There is no limit on repeats: a scene that is never answered is asked for again until
    // scene_names_walk_stop is called.
    if (host_tick_ms() - w.last_ms >= SCENE_WALK_RESEND_MS) walk_request_send();
}

void scene_names_walk_stop(void) {
    if (scene_names_walk.timer) lv_timer_del(scene_names_walk.timer);
    // Cleared so that a later start creates a new timer and a second stop does not delete the old
    // one again.
    scene_names_walk.timer = nullptr;
    scene_names_walk.next = 0;
}
