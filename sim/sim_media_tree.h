// The USB drive that the simulated media player holds: a fixed tree of folders and files, and
// the list records that describe its entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A name as the drive stores it: 8-bit text, or UTF-16 (surrogate pairs included).
struct sim_media_name_t {
    bool utf16;
    std::string text;     // 8-bit
    std::u16string units; // UTF-16
};

struct sim_media_entry_t {
    sim_media_name_t name;
    int folder;       // a folder: its index in sim_media_tree_t::folders; a file: -1
    uint32_t file_id; // a file's id
    int seconds;      // a file's length
    uint8_t format;   // a file's format code (1 MP3, 2 WAV ...)
};

struct sim_media_folder_t {
    uint32_t id; // the 4 id bytes, big-endian; 0 for the root
    std::vector<sim_media_entry_t> entries;
};

struct sim_media_tree_t {
    std::vector<sim_media_folder_t> folders; // 0 is the root
    // Every file, "._" ones too, and the playable ones in the order a walk meets them.
    int file_count = 0;
    std::vector<sim_media_entry_t> tracks;
};

// The drive's tree (sim/README.md, "Media player").
const sim_media_tree_t &sim_media_tree(void);
// The index of the folder with this id, -1 for none.
int sim_media_folder_find(const sim_media_tree_t &tree, uint32_t id);
// The index in tracks of the file with this id, -1 for none.
int sim_media_track_find(const sim_media_tree_t &tree, uint32_t file_id);

// List record kinds and flags.
inline constexpr uint8_t SIM_LIST_KIND_ENTRY = 1;
inline constexpr uint8_t SIM_LIST_KIND_EMPTY = 2;
inline constexpr uint8_t SIM_LIST_FILE = 0x01;
inline constexpr uint8_t SIM_LIST_LAST = 0x40;
inline constexpr uint8_t SIM_LIST_UTF16 = 0x80;

// The record of an entry: [0xAA][L][kind 1][token][flags][0][id][name][sum]; a folder entry
// carries its folder's id, a file its file id.
std::vector<uint8_t> sim_media_entry_record(const sim_media_tree_t &tree,
                                            const sim_media_entry_t &entry, uint16_t token,
                                            bool last);
// The answer to a folder request for an empty folder: kind 2 with the folder's id, no name.
std::vector<uint8_t> sim_media_empty_record(uint32_t folder_id);
