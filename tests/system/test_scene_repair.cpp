// Normalising a scene written without the maker's flag, on this model's repair record: the
// channel words by each kind of rule, the dB conversion, the pairs and the masked words.
#include "system/scene_file.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The full word count of a scene, the same as in the scene file tests.
constexpr int kWords = 3630;
// Channel 0's block and its words A, B, C; its pair group's masked word; bus 0's masked word.
constexpr int kBlock = 64, kA = kBlock + 4, kB = kBlock + 5, kC = kBlock + 6;
// Absolute word indexes: 98 for the channel pair group and 1679 for bus 0. The value pair
// belonging to a masked word lies 3 and 2 words before it for a channel, but 5 and 6 words after
// it for a bus.
constexpr int kPair = 64 + 34, kBus = 1676 + 3;

// Takes the model's own layout and swaps the rule, so that all three kinds can be tried on the
// same offsets.
scene_repair_desc_t record_of(uint8_t kind) {
    scene_repair_desc_t r = model_desc->scene_repair;
    r.kind = kind;
    return r;
}

// Words that the rule of kind leaves as they are.
std::vector<uint16_t> settled(uint8_t kind) {
    // The baseline for the tests below. Each case starts from words that need no repair, so a
    // change can come only from the words it edits.
    std::vector<uint16_t> w(kWords, 0);
    const scene_repair_desc_t r = record_of(kind);
    for (int i = 0; i < r.channel_count; i++) {
        const int block = r.channel_base + i * r.channel_stride;
        w[size_t(block + r.b_offset)] = 3;
        // 5000 is the upper limit of kinds 0 and 1: times B it would be 15000, is limited to 5000
        // again and so stays put. Kind 2 leaves 50 alone.
        w[size_t(block + r.c_offset)] = kind == 2 ? 50 : 5000;
        const int p = r.pair_base + r.pair_offset + i * r.pair_stride;
        w[size_t(p - 3)] = 10;
        w[size_t(p - 2)] = 500;
        // Both top bits set, which the mask keeps. The buses use 0x4000 below so that a single
        // flag is covered too.
        w[size_t(p)] = 0xC000;
    }
    for (int j = 0; j < r.bus_count; j++) {
        const int q = r.bus_base + r.bus_offset + j * r.bus_stride;
        w[size_t(q)] = 0x4000;
        w[size_t(q + 5)] = 10;
        w[size_t(q + 6)] = 500;
    }
    return w;
}

} // namespace

TEST(SceneRepair, SettledWordsStayAsTheyAre) {
    for (uint8_t kind : {0, 1, 2}) {
        std::vector<uint16_t> w = settled(kind);
        const scene_repair_desc_t r = record_of(kind);
        // The return value counts changed words, so 0 says the same as the comparison that
        // follows.
        EXPECT_EQ(scene_values_repair(w.data(), kWords, &r), 0) << int(kind);
        EXPECT_EQ(w, settled(kind));
    }
}

TEST(SceneRepair, ChannelAndBusWordsAreBroughtIntoRange) {
    using words = std::vector<std::pair<int, uint16_t>>;
    // C is multiplied by the B that results from the repair: B 250 becomes 3 first, then 1000 * 3
    // = 3000. A product below 5 is raised to 5, so 1 * 3 gives 5. A up to 127 turns into 20 *
    // log10(A), rounded: 2 gives 6 and 127 gives 42. Kind 2 divides a large C by ten, rounding
    // 1234.5 up to 1235.
    const struct {
        const char *what;
        uint8_t kind;
        words in, out;
    } cases[] = {
        {"B out of range: 3, C times 3", 0, {{kB, 250}, {kC, 1000}}, {{kB, 3}, {kC, 3000}}},
        {"C times B, limited to 5000", 0, {{kB, 20}, {kC, 1000}}, {{kB, 20}, {kC, 5000}}},
        {"C at least 5", 0, {{kB, 3}, {kC, 1}}, {{kC, 5}}},
        {"kind 1 keeps B up to 200", 1, {{kB, 200}, {kC, 20}}, {{kB, 200}, {kC, 4000}}},
        {"kind 1: B over 200", 1, {{kB, 201}, {kC, 100}}, {{kB, 3}, {kC, 300}}},
        {"kind 2 scales C down", 2, {{kC, 12345}}, {{kC, 1235}}},
        {"kind 2: C out of range", 2, {{kB, 300}, {kC, 100}}, {{kB, 3}, {kC, 50}}},
        {"A of 1 is 0 dB", 0, {{kA, 1}}, {{kA, 0}}},
        {"A of 2 is 6 dB", 0, {{kA, 2}}, {{kA, 6}}},
        {"A of 10 is 20 dB", 0, {{kA, 10}}, {{kA, 20}}},
        {"A of 127 is 42 dB", 0, {{kA, 127}}, {{kA, 42}}},
        {"A of 128 and above", 0, {{kA, 128}}, {{kA, 81}}},
        {"the pair below the masked word",
         0,
         {{kPair - 3, 2}, {kPair - 2, 60000}},
         {{kPair - 3, 10}, {kPair - 2, 500}}},
        {"the masked word keeps its flags", 0, {{kPair, 0x8123}}, {{kPair, 0x8000}}},
        {"a bus word and its pair",
         0,
         {{kBus, 0x4005}, {kBus + 5, 20000}, {kBus + 6, 499}},
         {{kBus, 0x4000}, {kBus + 5, 10}, {kBus + 6, 500}}},
    };
    for (const auto &c : cases) {
        std::vector<uint16_t> w = settled(c.kind);
        for (auto [i, v] : c.in) w[size_t(i)] = v;
        // Starts from the edited input, not from the settled words, so a word that is missing from
        // the out list must stay exactly as the case set it.
        std::vector<uint16_t> want = w;
        for (auto [i, v] : c.out) want[size_t(i)] = v;
        int changes = 0;
        // Counts the words that differ in the end. An entry that appears in both lists with the
        // same value, such as B at 20, is no change.
        for (size_t i = 0; i < w.size(); i++) changes += w[i] != want[i];
        const scene_repair_desc_t r = record_of(c.kind);
        EXPECT_EQ(scene_values_repair(w.data(), kWords, &r), changes) << c.what;
        EXPECT_EQ(w, want) << c.what;
    }
}

TEST(SceneRepair, NothingIsRepairedWithoutAnActiveRecord) {
    // 60000 is a value that an active record would replace in many places, so unchanged words
    // prove that nothing ran.
    std::vector<uint16_t> w(kWords, 60000);
    scene_repair_desc_t off = record_of(0);
    off.enabled = 0;
    EXPECT_EQ(scene_values_repair(w.data(), kWords, &off), 0);
    EXPECT_EQ(scene_values_repair(w.data(), kWords, nullptr), 0);
    EXPECT_EQ(w, std::vector<uint16_t>(kWords, 60000));
}

TEST(SceneRepair, AShortImageStopsAtTheFirstBlockItDoesNotHoldWhole) {
    // Channel 0's block ends at 126; channel 1's would end at 188.
    std::vector<uint16_t> w(200, 250);
    const scene_repair_desc_t r = record_of(0);
    scene_values_repair(w.data(), 126, &r);
    EXPECT_EQ(w[kB], 3);
    // The channel blocks are 62 words apart, so this is channel 1's B. It keeps the 250 that was
    // replaced by 3 in channel 0.
    EXPECT_EQ(w[kB + 62], 250) << "channel 1 is not repaired";
    for (size_t i = 126; i < w.size(); i++) EXPECT_EQ(w[i], 250) << i;
}

TEST(SceneRepair, APairRepairCountsItsChangesAndStaysInsideTheWords) {
    std::vector<uint16_t> w = {2, 600, 9, 40};
    // Each half is judged on its own: 2 becomes 10 while 600 stays, then 9 stays while 40 becomes
    // 500. Hence one change per call.
    EXPECT_EQ(scene_value_pair_repair(w.data(), 4, 0, 1), 1);
    EXPECT_EQ(scene_value_pair_repair(w.data(), 4, 2, 3), 1);
    EXPECT_EQ(w, (std::vector<uint16_t>{10, 600, 9, 500}));
    // Index 3 is valid, but a pair that does not lie wholly inside the four words is not repaired.
    EXPECT_EQ(scene_value_pair_repair(w.data(), 4, 3, 4), 0) << "index 4 lies past the words";
}
