// The simulated USB drive and its list records.
#include "sim/sim_media_tree.h"

namespace {

constexpr uint8_t RECORD_START = 0xAA;
constexpr int ALBUM_TRACKS = 30;
constexpr uint32_t FILE_ID_FIRST = 0x10000001;
constexpr uint8_t MP3 = 1, WAV = 2;

sim_media_name_t text(std::string s) {
    return {false, std::move(s), {}};
}
sim_media_name_t units(std::u16string s) {
    return {true, {}, std::move(s)};
}

struct tree_builder_t {
    sim_media_tree_t tree;
    uint32_t next_file_id = FILE_ID_FIRST;

    int folder(uint32_t id) {
        tree.folders.push_back({id, {}});
        return int(tree.folders.size() - 1);
    }
    void sub(int parent, sim_media_name_t name, int child) {
        tree.folders[parent].entries.push_back({std::move(name), child, 0, 0, 0});
    }
    void file(int parent, sim_media_name_t name, uint8_t format) {
        const int n = int(next_file_id - FILE_ID_FIRST);
        tree.folders[parent].entries.push_back(
            {std::move(name), -1, next_file_id++, 150 + 7 * n, format});
    }
};

// The walk the application makes: a folder's listing, then its sub-folders in order.
void tracks_collect(sim_media_tree_t &tree, int folder) {
    for (const sim_media_entry_t &e : tree.folders[folder].entries) {
        if (e.folder >= 0) continue;
        tree.file_count++;
        const bool hidden = !e.name.utf16 && e.name.text.rfind("._", 0) == 0;
        if (!hidden) tree.tracks.push_back(e);
    }
    for (const sim_media_entry_t &e : tree.folders[folder].entries)
        if (e.folder >= 0) tracks_collect(tree, e.folder);
}

// ROOT: Album (30 tracks and a "._" file), Intro.wav and its "._" file, an empty folder, and a
// folder of UTF-16 names with a sub-folder; names with surrogate pairs among them.
sim_media_tree_t tree_build(void) {
    tree_builder_t b;
    const int root = b.folder(0);
    const int album = b.folder(0x00000101);
    const int empty = b.folder(0x00000102);
    const int live = b.folder(0x00000103);
    const int night = b.folder(0x00000104);
    b.sub(root, text("Album"), album);
    b.file(root, text("Intro.wav"), WAV);
    b.file(root, text("._Intro.wav"), WAV);
    b.sub(root, text("Vazia"), empty);
    b.sub(root, units(u"M\u00fasica ao vivo"), live);
    for (int i = 1; i <= ALBUM_TRACKS; i++) {
        if (i == 2) b.file(album, text("._Faixa 01.mp3"), MP3);
        b.file(album, text((i < 10 ? "Faixa 0" : "Faixa ") + std::to_string(i) + ".mp3"), MP3);
    }
    b.sub(live, units(u"Noite \U0001F3B5"), night);
    b.file(live, units(u"Abertura.mp3"), MP3);
    b.file(night, units(u"Can\u00e7\u00e3o \U0001F3B8.mp3"), MP3);
    b.file(night, units(u"Final.wav"), WAV);
    tracks_collect(b.tree, root);
    return b.tree;
}

void put32(std::vector<uint8_t> &r, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) r.push_back(uint8_t(v >> shift));
}

void name_put(std::vector<uint8_t> &r, const sim_media_name_t &name) {
    if (!name.utf16) {
        r.insert(r.end(), name.text.begin(), name.text.end());
        return;
    }
    for (char16_t u : name.units) {
        r.push_back(uint8_t(u));
        r.push_back(uint8_t(u >> 8));
    }
}

// Length and sum around a record's body (bytes 3 on).
std::vector<uint8_t> record_close(std::vector<uint8_t> r) {
    const size_t l = r.size() - 2;
    r[1] = uint8_t(l >> 8);
    r[2] = uint8_t(l);
    unsigned sum = 0;
    for (uint8_t b : r) sum += b;
    r.push_back(uint8_t(sum));
    return r;
}

} // namespace

const sim_media_tree_t &sim_media_tree(void) {
    static const sim_media_tree_t tree = tree_build();
    return tree;
}

int sim_media_folder_find(const sim_media_tree_t &tree, uint32_t id) {
    for (size_t i = 0; i < tree.folders.size(); i++)
        if (tree.folders[i].id == id) return int(i);
    return -1;
}

int sim_media_track_find(const sim_media_tree_t &tree, uint32_t file_id) {
    for (size_t i = 0; i < tree.tracks.size(); i++)
        if (tree.tracks[i].file_id == file_id) return int(i);
    return -1;
}

std::vector<uint8_t> sim_media_entry_record(const sim_media_tree_t &tree,
                                            const sim_media_entry_t &entry, uint16_t token,
                                            bool last) {
    const bool file = entry.folder < 0;
    uint8_t flags = file ? SIM_LIST_FILE : 0;
    if (last) flags |= SIM_LIST_LAST;
    if (entry.name.utf16) flags |= SIM_LIST_UTF16;
    std::vector<uint8_t> r = {RECORD_START,   0,     0, SIM_LIST_KIND_ENTRY, uint8_t(token >> 8),
                              uint8_t(token), flags, 0};
    put32(r, file ? entry.file_id : tree.folders[entry.folder].id);
    name_put(r, entry.name);
    return record_close(std::move(r));
}

std::vector<uint8_t> sim_media_empty_record(uint32_t folder_id) {
    std::vector<uint8_t> r = {RECORD_START, 0, 0, SIM_LIST_KIND_EMPTY, 0, 0, SIM_LIST_LAST, 0};
    put32(r, folder_id);
    return record_close(std::move(r));
}
