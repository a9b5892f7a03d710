// The scene-file reader on arbitrary bytes, unscrambled and not: it must stay inside its input,
// leave the image alone unless it succeeds, and read back what the writer wrote.
#include "proto/model_scene.h"
#include "system/scene_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A small image, so that whole files (every word given) are within the fuzzer's reach.
constexpr int kWords = 2, kNames = 2;
constexpr uint8_t kType = 0x3A;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::vector<uint8_t> plain_table(SCENE_SCRAMBLE_SIZE, 0);
    std::vector<uint16_t> words(kWords, 0x5A5A);
    scene_image_t image{};
    image.words = words.data();
    image.word_count = kWords;
    image.name_count = kNames;
    // The input as a file of this program and as the text inside one.
    for (const uint8_t *table : {scene_scramble_table, plain_table.data()}) {
        // A heap block of exactly the input's size, so that a read past it is caught.
        std::vector<uint8_t> file(data, data + size);
        const scene_image_t before = image;
        const int r =
            scene_file_parse(file.data(), static_cast<int>(file.size()), &image, kType, table);
        if (r != 0 && std::memcmp(&before, &image, sizeof image) != 0) std::abort();
        if (r == 0) {
            // What was read is written and read again unchanged.
            std::vector<uint8_t> out(8 * kWords + 226 * kNames + 512);
            const int n =
                scene_file_build(out.data(), static_cast<int>(out.size()), &image, kType, table);
            if (n <= 0) std::abort();
            std::vector<uint16_t> again(kWords, 0);
            scene_image_t copy = image;
            copy.words = again.data();
            if (scene_file_parse(out.data(), n, &copy, kType, table) != 0 || again != words)
                std::abort();
        }
    }
    return 0;
}
