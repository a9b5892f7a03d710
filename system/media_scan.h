// The walk of the USB drive: folder by folder with list requests, the tree of its folders, and
// the play list (folders with their tracks) that the browser shows.
#pragma once

#include "system/media_list.h"

#include <cstddef>
#include <cstdint>

enum {
    MEDIA_NODES_MAX = 2000,
    MEDIA_FOLDERS_MAX = 1000,
    MEDIA_TRACKS_MAX = 10000,
    // Tables start with this many entries and double up to their cap.
    MEDIA_TABLE_FIRST = 64,
    // A request unanswered this long is sent again; after more than MEDIA_RETRIES_MAX times the
    // scan gives up.
    MEDIA_RETRY_MS = 2000,
    MEDIA_RETRIES_MAX = 9,
    // The walk moves on this long after an empty listing.
    MEDIA_EMPTY_WAIT_MS = 100,
};

// How a scan ended.
enum {
    MEDIA_SCAN_DONE = 0,
    MEDIA_SCAN_EXCEEDED = 1, // more files than the drive announced, or the drive removed
    MEDIA_SCAN_NO_ANSWER = 2,
    MEDIA_SCAN_NODES_FULL = 3,
    MEDIA_SCAN_DEVICE_CHANGED = 4,
};

// Scan steps.
enum {
    MEDIA_STEP_FIRST = 0, // waiting for the first answer to a folder request
    MEDIA_STEP_LISTING = 1,
    MEDIA_STEP_EMPTY = 2, // an empty listing was seen
};

struct media_entry_t {
    uint8_t id[4]; // as received, sent back in the folder request
    char name[MEDIA_NAME_SIZE];
    int32_t parent, first_child, next_sibling; // -1: none
};

struct media_folder_t {
    char name[MEDIA_NAME_SIZE];
    int32_t track_count;
    int32_t first_track; // index into media_tracks
};

struct media_track_t {
    uint32_t file_id;
    char name[MEDIA_NAME_SIZE];
};

// A table grown with realloc, from MEDIA_TABLE_FIRST entries doubling up to Cap.
template <typename T, int Cap>
struct media_table_t {
    T *items = nullptr;
    int count = 0;
    int capacity = 0;

    // The new last entry, or null when the table is full or cannot grow.
    T *add();
    void clear() { count = 0; }
    T &operator[](int i) { return items[i]; }
};

extern media_table_t<media_entry_t, MEDIA_NODES_MAX> media_scan_nodes;
extern media_table_t<media_folder_t, MEDIA_FOLDERS_MAX> media_folders;
extern media_table_t<media_track_t, MEDIA_TRACKS_MAX> media_tracks;

// The node being listed; -1 while no scan runs.
extern int media_scan_folder;

struct media_scan_t {
    int last_child = -1; // the last child added to the current node, -1 none
    int step = MEDIA_STEP_FIRST;
    uint8_t token[2] = {0, 0}; // of the last record, stream order
    int retries = 0;
    uint32_t request_ms = 0;
    uint32_t empty_ms = 0;
    // A folder record is due at the next file of the listing.
    bool folder_due = false;
    // The folder table was full: no tracks are added until the next scan.
    bool folders_full = false;
    int counted = 0;     // file entries, skipped ones too
    int last_total = -1; // the announced total of the last finished scan, -1 none
    bool count_exceeded = false;
    bool list_kept = false;
    bool counter_dirty = false;
    uint32_t counter_ms = 0; // the last counter refresh
};

extern media_scan_t media_scan;

// The browser: the folder shown (-1 the folder list), its first row, the file of the last play
// request.
extern int media_browser_folder;
extern int media_browser_first_row;
extern bool media_browser_play_set;
extern uint32_t media_browser_play_id;

// Appends a node; its index, or -1 when the table is full or cannot grow.
int media_file_add(const uint8_t id[4], const char *name, int parent);
// The 9-byte list request of a node; the node gets no child yet, the request is timed.
void media_folder_request(int node);
void media_scan_start(void);
void media_scan_next_folder(void);
void media_scan_finish(int code);
// Another client holds the player: the scan stops and its tables are emptied, without a line.
void media_scan_abort(void);
void media_usb_removed(void);
bool media_scan_running(void);

// The scan's supervision at now: retries, give-up and the wait after an empty listing.
void media_scan_supervise(uint32_t now);
// Reads every complete record of the stream and acts on it.
void media_list_stream_parse(void);

// The play request of a file: [i1][i0][0xD1][i3][i2][0xD2][0x01][0x00][0xD0].
void media_play_request(uint32_t file_id);
