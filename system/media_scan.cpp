// The drive's walk: list requests, the node tree, the play list and how a scan ends.
#include "system/media_scan.h"

#include "host/host_clock.h"
#include "proto/proto_send.h"
#include "system/media_page.h"
#include "system/media_status.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Walks the drive's folders depth first by request and answer, and collects the play list on the
// way. media_scan_start() requests the root; media_list_stream_parse() then hands each received
// record to record_handle(), which adds a folder node or a track and either asks for the next
// entry or moves to another folder. media_scan_supervise() has to be called regularly, as it
// repeats unanswered requests and moves on from empty folders. All functions share media_scan and
// the three tables, and media_scan_folder alone tells whether a scan runs. The scan ends through
// media_scan_finish(), which keeps the list for the browser, or media_scan_abort(), which empties
// it.
media_table_t<media_entry_t, MEDIA_NODES_MAX> media_scan_nodes;
media_table_t<media_folder_t, MEDIA_FOLDERS_MAX> media_folders;
media_table_t<media_track_t, MEDIA_TRACKS_MAX> media_tracks;
int media_scan_folder = -1;
media_scan_t media_scan;
int media_browser_folder = -1;
int media_browser_first_row = 0;
bool media_browser_play_set = false;
uint32_t media_browser_play_id = 0;

// Sizes run 64, 128, 256 and so on, with the last step cut to Cap: the node table goes from 1024
// to 2000. Growing can move the items, so pointers and references into a table hold only until its
// next add(); that is why the tree is linked by index. The new entry is not initialised and the
// caller must fill every field. If realloc fails, the old items stay valid.
template <typename T, int Cap>
T *media_table_t<T, Cap>::add() {
    if (count >= Cap) return nullptr;
    if (count == capacity) {
        const int grown = capacity ? std::min(capacity * 2, Cap) : MEDIA_TABLE_FIRST;
        void *p = std::realloc(items, sizeof(T) * size_t(grown));
        if (!p) return nullptr;
        items = static_cast<T *>(p);
        capacity = grown;
    }
    return &items[count++];
}

// The body of add() is visible in this source file only, so each table type that other files use
// has to be instantiated here or it will not link.
template struct media_table_t<media_entry_t, MEDIA_NODES_MAX>;
template struct media_table_t<media_folder_t, MEDIA_FOLDERS_MAX>;
template struct media_table_t<media_track_t, MEDIA_TRACKS_MAX>;

namespace {

// The request trailers: a list or play request by id, and the continue request.
constexpr uint8_t REQ_D1 = 0xD1, REQ_D2 = 0xD2, REQ_END = 0xD0;
constexpr uint8_t OP_PLAY = 0x01, OP_LIST = 0x02;
constexpr uint8_t CONTINUE_MARK = 0x08;

// The id goes out with the bytes of each half swapped: id 01 02 03 04 with OP_PLAY becomes 02 01
// D1 04 03 D2 01 00 D0.
void id_request_send(const uint8_t id[4], uint8_t op) {
    const uint8_t payload[9] = {id[1], id[0], REQ_D1, id[3], id[2], REQ_D2, op, 0x00, REQ_END};
    proto_send(MEDIA_CMD_REQUEST, payload, sizeof payload);
}

// Asks for the entry after the last record by returning that record's token, bytes swapped.
// Restarting request_ms gives the answer a full MEDIA_RETRY_MS.
void continue_request_send(void) {
    const uint8_t payload[6] = {
        media_scan.token[1], media_scan.token[0], REQ_D1, CONTINUE_MARK, 0x00, REQ_END};
    proto_send(MEDIA_CMD_REQUEST, payload, sizeof payload);
    media_scan.request_ms = host_tick_ms();
}

void tables_clear(void) {
    media_scan_nodes.clear();
    media_folders.clear();
    media_tracks.clear();
}

void browser_home(void) {
    media_browser_folder = -1;
    media_browser_first_row = 0;
}

// The walk goes into node: it is listed from its first entry.
void listing_enter(int node) {
    media_scan_folder = node;
    media_scan.step = MEDIA_STEP_FIRST;
    // The folder record waits for a first track, so folders without any playable entry never show
    // up in the browser's list.
    media_scan.folder_due = true;
    media_folder_request(node);
}

// The current node's folder record, made at its listing's first file that is not skipped.
void folder_record_make(void) {
    media_scan.folder_due = false;
    media_folder_t *f = media_folders.add();
    if (!f) {
        media_scan.folders_full = true;
        return;
    }
    std::memcpy(f->name, media_scan_nodes[media_scan_folder].name, sizeof f->name);
    f->track_count = 0;
    // Taken before the track is added, so it is that track's index. One folder is listed to its
    // end before the next begins, so its tracks lie together from first_track on, track_count of
    // them.
    f->first_track = media_tracks.count;
}

void track_add(const media_list_record_t &r) {
    if (media_scan.folder_due) folder_record_make();
    // With no record for this folder, its tracks would otherwise be counted to the previous one.
    if (media_scan.folders_full) return;
    media_track_t *t = media_tracks.add();
    // A full track table drops the track before track_count goes up, so the count matches what is
    // stored. The walk itself continues.
    if (!t) return;
    // The first id byte becomes the highest: 00 01 02 03 gives 0x00010203. media_play_request()
    // splits it in the same order.
    t->file_id =
        uint32_t(r.id[0]) << 24 | uint32_t(r.id[1]) << 16 | uint32_t(r.id[2]) << 8 | r.id[3];
    media_name_copy(t->name, r.name);
    media_folders[media_folders.count - 1].track_count++;
}

// A folder entry of the current node's listing; false when the scan ended.
bool folder_entry(const media_list_record_t &r) {
    const int node = media_file_add(r.id, r.name, media_scan_folder);
    if (node < 0) {
        media_scan_finish(MEDIA_SCAN_NODES_FULL);
        return false;
    }
    // Appends the node to the parent's chain of children: the first one is linked from the parent,
    // later ones from the sibling before.
    if (media_scan.last_child < 0)
        media_scan_nodes[media_scan_folder].first_child = node;
    else
        media_scan_nodes[media_scan.last_child].next_sibling = node;
    media_scan.last_child = node;
    // The listing ended with a folder, so there is at least one child to go down into. The false
    // result keeps record_handle() from sending a continue request after the new folder request.
    if (r.flags & MEDIA_LIST_LAST) {
        listing_enter(media_scan_nodes[media_scan_folder].first_child);
        return false;
    }
    return true;
}

// A file entry; false when the listing or the scan ended.
bool file_entry(const media_list_record_t &r) {
    // Names starting with "._" get no track but are still counted below, as the comparison is with
    // the drive's announced total.
    if (std::strncmp(r.name, "._", 2) != 0) track_add(r);
    media_scan.counted++;
    const int total = media_status.total_tracks;
    // A total of 0 switches the check off. With 12 announced, the twelfth file passes and the
    // thirteenth ends the scan.
    if (total != 0 && total < media_scan.counted) {
        media_scan_finish(MEDIA_SCAN_EXCEEDED);
        return false;
    }
    media_scan.counter_dirty = true;
    if (!(r.flags & MEDIA_LIST_LAST)) return true;
    const int first = media_scan_nodes[media_scan_folder].first_child;
    if (media_scan.step == MEDIA_STEP_LISTING && first >= 0)
        listing_enter(first);
    else
        media_scan_next_folder();
    return false;
}

// Records that arrive when no scan runs are dropped. Any other record that is not ignored proves
// that the drive answers and resets the retries, even while the wait after an empty listing is on.
void record_handle(const media_list_record_t &r) {
    if (r.kind == MEDIA_LIST_KIND_IGNORE || !media_scan_running()) return;
    media_scan.retries = 0;
    if (media_scan.step == MEDIA_STEP_EMPTY) return;
    if (media_scan.step == MEDIA_STEP_FIRST && r.kind == MEDIA_LIST_KIND_EMPTY) {
        media_scan.step = MEDIA_STEP_EMPTY;
        media_scan.empty_ms = host_tick_ms();
        return;
    }
    // Stored before the entry is handled, because the continue request below, and any repeat of
    // it, sends this token.
    media_scan.token[0] = r.token[0];
    media_scan.token[1] = r.token[1];
    const bool more = (r.flags & MEDIA_LIST_FILE) ? file_entry(r) : folder_entry(r);
    if (!more) return;
    // Reached only while the same listing goes on. After a change of folder, listing_enter() has
    // already set the step to FIRST, which must not be overwritten.
    media_scan.step = MEDIA_STEP_LISTING;
    continue_request_send();
}

void scan_end_state(void) {
    media_scan_folder = -1;
    media_scan.last_child = -1;
}

} // namespace

bool media_scan_running(void) {
    return media_scan_folder >= 0;
}

// Sets the parent but does not link the node into the parent's children; folder_entry() does that.
int media_file_add(const uint8_t id[4], const char *name, int parent) {
    media_entry_t *e = media_scan_nodes.add();
    if (!e) return -1;
    std::memcpy(e->id, id, sizeof e->id);
    media_name_copy(e->name, name);
    e->parent = parent;
    e->first_child = -1;
    e->next_sibling = -1;
    return media_scan_nodes.count - 1;
}

void media_folder_request(int node) {
    id_request_send(media_scan_nodes[node].id, OP_LIST);
    media_scan.last_child = -1;
    media_scan.request_ms = host_tick_ms();
}

void media_scan_start(void) {
    // The tables and the stream are emptied before the first request, so that the root becomes
    // node 0 and leftover bytes are not taken for its answer.
    tables_clear();
    media_stream_clear();
    // What the last scans found survives.
    media_scan_t fresh;
    fresh.last_total = media_scan.last_total;
    fresh.count_exceeded = media_scan.count_exceeded;
    media_scan = fresh;
    browser_home();
    const uint8_t root_id[4] = {0, 0, 0, 0};
    listing_enter(media_file_add(root_id, "ROOT", -1));
    media_playlist_counter_update();
    media_browser_rebuild();
}

// Goes to the next sibling, or to that of the nearest ancestor that has one. The current node's
// children are not considered, so callers enter those first. If ROOT holds A and B, and A holds C,
// the order is ROOT, A, C, B: from C the climb reaches A and finds B. After B it passes ROOT,
// whose parent is -1, and the scan is done.
void media_scan_next_folder(void) {
    for (int node = media_scan_folder; node >= 0; node = media_scan_nodes[node].parent) {
        const int next = media_scan_nodes[node].next_sibling;
        if (next >= 0) {
            listing_enter(next);
            return;
        }
    }
    media_scan_finish(MEDIA_SCAN_DONE);
}

void media_scan_finish(int code) {
    media_print("scan finished! count: %d    err: %d\n", media_scan.counted, code);
    const int total = media_status.total_tracks;
    switch (code) {
    case MEDIA_SCAN_DONE:
        media_scan.last_total = total;
        media_scan.list_kept = false;
        break;
    case MEDIA_SCAN_EXCEEDED:
        // The first time the total is forgotten, so that a new total scans again.
        media_scan.list_kept = media_scan.count_exceeded;
        // Both lines read count_exceeded before it is set below. The first overrun stores -1 and
        // does not keep the list; a later one stores the total and does. The flag outlives
        // media_scan_start().
        media_scan.last_total = media_scan.count_exceeded ? total : -1;
        media_scan.count_exceeded = true;
        break;
    case MEDIA_SCAN_NO_ANSWER:
    case MEDIA_SCAN_NODES_FULL:
        media_scan.last_total = total;
        media_scan.list_kept = true;
        break;
    default:
        media_scan.last_total = -1;
        media_scan.list_kept = false;
        break;
    }
    // From here on media_scan_running() is false, which holds when the browser is rebuilt below.
    // The tables stay filled.
    scan_end_state();
    // The play list is not stored anywhere; the lines tell that the scan is complete.
    media_print("saving play list...\n");
    media_print("save play list finish!\n");
    if (media_status.disk_present) media_status.auto_scan_done = false;
    media_scan.counter_dirty = false;
    media_playlist_counter_update();
    media_browser_rebuild();
}

void media_scan_abort(void) {
    // Unlike media_scan_finish(), this leaves last_total and list_kept as they were and redraws
    // nothing.
    scan_end_state();
    tables_clear();
    media_stream_clear();
    browser_home();
}

void media_usb_removed(void) {
    media_print("==== usb disk pull out ====\n");
    media_scan.list_kept = false;
    // Cleared before the scan is finished, because media_scan_finish() resets auto_scan_done while
    // a disk is present and would undo the next line.
    media_status.disk_present = false;
    media_status.auto_scan_done = true;
    if (media_scan_running()) media_scan_finish(MEDIA_SCAN_EXCEEDED);
    // Set after media_scan_finish(), which can store the removed drive's total here.
    media_scan.last_total = -1;
    tables_clear();
    media_stream_clear();
    browser_home();
    media_status.last_logged_track = -1;
    media_browser_rebuild();
    media_player_status_update();
}

// now must come from the same clock as host_tick_ms(). The unsigned differences stay right when
// the counter wraps: 500 minus 0xFFFFFF00 is 756.
void media_scan_supervise(uint32_t now) {
    if (!media_scan_running()) return;
    // The counter goes up with each repeat, so a silent drive gets ten of them, 2 seconds apart,
    // and the call after the tenth gives up.
    if (media_scan.retries > MEDIA_RETRIES_MAX) {
        media_scan_finish(MEDIA_SCAN_NO_ANSWER);
        return;
    }
    if (media_scan.step == MEDIA_STEP_EMPTY) {
        if (now - media_scan.empty_ms >= MEDIA_EMPTY_WAIT_MS) media_scan_next_folder();
        return;
    }
    if (now - media_scan.request_ms < MEDIA_RETRY_MS) return;
    media_scan.retries++;
    // Without a first answer there is no token for this folder yet, so the folder request is
    // repeated; later the listing resumes at the last token.
    if (media_scan.step == MEDIA_STEP_FIRST)
        media_folder_request(media_scan_folder);
    else
        continue_request_send();
}

void media_list_stream_parse(void) {
    media_list_record_t r;
    while (media_list_record_take(media_stream, r)) record_handle(r);
}

void media_play_request(uint32_t file_id) {
    const uint8_t id[4] = {uint8_t(file_id >> 24), uint8_t(file_id >> 16), uint8_t(file_id >> 8),
                           uint8_t(file_id)};
    id_request_send(id, OP_PLAY);
}
