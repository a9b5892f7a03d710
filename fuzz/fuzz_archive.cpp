// The resource archive's index, the 'A' drive over it and the PNG decoder behind LVGL's image
// API, as the application reads its images.
//
// Input: the archive's bytes. Properties: every indexed entry lies inside the archive; the name
// of an entry finds the first entry of that name, also through "./"; the drive gives exactly
// an entry's bytes, and its seeks stop at the end; a decoded PNG has the size that its header
// announced.
#include "fuzz/fuzz_support.h"

#include "host/host_archive.h"
#include "host/host_archive_fs.h"
#include "lvgl.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Entries looked at per input: enough for the archive's own dozen.
constexpr int ENTRIES_CHECKED = 32;
constexpr size_t READ_CHUNK = 1000;

bool ends_with(const std::string &s, const char *tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

const host_archive_entry_t *first_named(const std::string &name) {
    for (int i = 0; i < host_archive_count; i++)
        if (host_archive[i].name_len == name.size() &&
            std::memcmp(host_archive[i].name, name.data(), name.size()) == 0)
            return &host_archive[i];
    return nullptr;
}

void drive_check(const std::string &path, const host_archive_entry_t &e) {
    lv_fs_file_t f;
    FUZZ_CHECK(lv_fs_open(&f, path.c_str(), LV_FS_MODE_RD) == LV_FS_RES_OK,
               "the drive does not open an entry");
    std::vector<uint8_t> got;
    uint8_t chunk[READ_CHUNK];
    uint32_t br = 0;
    do {
        FUZZ_CHECK(lv_fs_read(&f, chunk, sizeof chunk, &br) == LV_FS_RES_OK, "a read fails");
        got.insert(got.end(), chunk, chunk + br);
    } while (br == sizeof chunk);
    FUZZ_CHECK(std::equal(got.begin(), got.end(), e.data, e.data + e.size),
               "the drive gives other bytes than the entry's");
    uint32_t pos = 0;
    lv_fs_seek(&f, e.size / 2, LV_FS_SEEK_SET);
    lv_fs_seek(&f, UINT32_MAX, LV_FS_SEEK_CUR);
    FUZZ_CHECK(lv_fs_tell(&f, &pos) == LV_FS_RES_OK && pos == e.size, "a seek passes the end");
    FUZZ_CHECK(lv_fs_read(&f, chunk, sizeof chunk, &br) == LV_FS_RES_OK && br == 0,
               "a read past the end gives bytes");
    lv_fs_close(&f);
}

void png_check(const std::string &path) {
    lv_img_header_t header{};
    const bool known = lv_img_decoder_get_info(path.c_str(), &header) == LV_RES_OK;
    lv_img_decoder_dsc_t dsc{};
    if (lv_img_decoder_open(&dsc, path.c_str(), lv_color_white(), 0) != LV_RES_OK) return;
    FUZZ_CHECK(known, "an image opens whose header was refused");
    FUZZ_CHECK(dsc.header.w == header.w && dsc.header.h == header.h,
               "the decoded size differs from the header's");
    FUZZ_CHECK(dsc.img_data, "a decoded image has no pixels");
    lv_img_decoder_close(&dsc);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    lv_init();
    lv_png_init();
    // The drive is registered only over an archive with entries; it serves every later index.
    size_t size = 0;
    const uint8_t *embedded = host_archive_embedded(&size);
    host_archive_load(embedded, size);
    if (!host_archive_fs_register()) fuzz_fail(__FILE__, __LINE__, "no drive over the archive");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The archive in a buffer of its own size, so that any read past it is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    host_archive_load(bytes.data(), bytes.size());
    for (int i = 0; i < host_archive_count && i < ENTRIES_CHECKED; i++) {
        const host_archive_entry_t &e = host_archive[i];
        FUZZ_CHECK(reinterpret_cast<const uint8_t *>(e.name) >= bytes.data() &&
                       e.data >= bytes.data() && e.data + e.size <= bytes.data() + bytes.size(),
                   "an entry lies outside the archive");
        const std::string name(e.name, e.name_len);
        // A name with a zero byte cannot be asked for by a C string.
        if (name.find('\0') != name.npos) continue;
        const host_archive_entry_t *first = first_named(name);
        uint32_t found_size = 0;
        const uint8_t *found = host_archive_find(name.c_str(), &found_size);
        if (!name.starts_with("./")) {
            FUZZ_CHECK(found == first->data && found_size == first->size,
                       "a name does not find its first entry");
            FUZZ_CHECK(host_archive_find(("./" + name).c_str(), nullptr) == found,
                       "\"./\" changes what a name finds");
        }
        // "./" names are found without it, and later entries of a name are never found.
        if (name.starts_with("./") || found != e.data) continue;
        const std::string path = "A:" + name;
        drive_check(path, e);
        if (ends_with(name, ".png")) png_check(path);
    }
    return 0;
}
