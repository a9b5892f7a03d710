/*
 * Checks the FADER page's arithmetic and its strip lists without building a page. The layout tests
 * feed canvas sizes and counts to pure functions and compare pixels. The source tests follow the
 * lists from the model record: sources are collected, then turned into level strip descriptors or
 * into the send entries of one target. Both kinds read the global model_desc, so variants run on a
 * ScopedModel copy, and the name cache is emptied around each source test.
 */
#include "mixer/mixer_fader_page.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"

#include "mixer_test_env.h"
#include "test_mixer_fader_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Blocks of this model: channel c at 64 + 62c, FX f at 2899 + 45f, aux a at 1676 + 109a,
// main L 2548, main R 2657.

class MixerFaderSources : public ::testing::Test {
protected:
    // An empty name slot lets the built-in name show, as with AUX8 below, so a name stored by one
    // test must not reach the next.
    void SetUp() override {
        for (model_name_t &n : model_names) n = {};
    }
    void TearDown() override {
        for (model_name_t &n : model_names) n = {};
    }
};

// Keeps the order of the build, which is the order in which the page fills its rows.
std::vector<int> desc_ids(int source_set) {
    strip_fader_desc_t descs[MIXER_FADER_DESCS_MAX];
    const int n = mixer_fader_descs_build(source_set, descs);
    std::vector<int> ids;
    for (int i = 0; i < n; i++) ids.push_back(descs[i].ui_id);
    return ids;
}

// The struct has no comparison of its own. Comparing with an all-zero value is how the tests ask
// for "no partner".
bool operator==(const strip_fader_ids_t &a, const strip_fader_ids_t &b) {
    return a.mute == b.mute && a.solo_l == b.solo_l && a.solo_r == b.solo_r && a.level == b.level;
}

} // namespace

// The area is the canvas height less the bridge and 68 px, but at least 300: 1000 - 180 - 68 =
// 752, while 400 - 180 - 68 = 152 becomes 300. The two rows and the gap of 6 between them fill it
// exactly, as in 374 + 6 + 372 = 752. Widths shrink with the canvas, so 800 px halves 1408, 1416
// and 180 to 704, 708 and 90.
TEST(MixerFaderLayout, RowsAndTheRightColumnFollowTheCanvasAndTheBridgeHeight) {
    ScopedModel model;
    const struct {
        const char *what;
        lv_coord_t w, h;
        uint16_t bridge;
        lv_coord_t bh, a, r0, r1, sa, x1, c1;
    } cases[] = {
        {"the design canvas", 1600, 1000, 0, 180, 752, 374, 372, 1408, 1416, 180},
        {"a smaller canvas scales the columns", 800, 600, 0, 180, 352, 175, 171, 704, 708, 90},
        {"a wider canvas never scales them up", 2000, 1000, 0, 180, 752, 374, 372, 1408, 1416, 180},
        {"a model's own bridge height", 1600, 1000, 120, 120, 812, 403, 403, 1408, 1416, 180},
        {"the rows never shrink below 300", 1600, 400, 0, 180, 300, 149, 145, 1408, 1416, 180},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A record value of 0 selects the default height of 180, so writing it in each pass also
        // undoes the 120 of an earlier case.
        model->bridge_height = c.bridge;
        const mixer_fader_layout_t l = mixer_fader_layout(c.w, c.h);
        EXPECT_EQ(l.bridge_h, c.bh);
        EXPECT_EQ(l.area_h, c.a);
        EXPECT_EQ(l.row_y[0], 56);
        EXPECT_EQ(l.row_h[0], c.r0);
        EXPECT_EQ(l.row_y[1], c.r0 + 62);
        EXPECT_EQ(l.row_h[1], c.r1);
        EXPECT_EQ(l.strips_w, c.sa);
        EXPECT_EQ(l.column_x, c.x1);
        EXPECT_EQ(l.column_w, c.c1);
    }
}

// Eight columns in 1408 px leave 1408 - 42 = 1366 for the slots, which is 170 each with 6 over.
// The last six slots therefore get 171, and slot 7 starts at 7 x 176 + 5 = 1237, counting the
// extra pixels of slots 2 to 6 before it.
TEST(MixerFaderLayout, SlotsShareTheAreaWithGapsOfSixAndTheLastOnesTakeTheRemainder) {
    const struct {
        int cols, i;
        lv_coord_t area, x, w;
    } cases[] = {
        {8, 0, 1408, 0, 170},    {8, 1, 1408, 176, 170},   {8, 2, 1408, 352, 171},
        {8, 7, 1408, 1237, 171}, {9, 7, 1408, 1099, 151},  {9, 8, 1408, 1256, 152},
        {10, 6, 1408, 846, 136}, {10, 9, 1408, 1272, 136}, {1, 0, 704, 0, 704},
    };
    for (const auto &c : cases) {
        const mixer_fader_slot_t s = mixer_fader_slot(c.i, c.cols, c.area);
        EXPECT_EQ(s.x, c.x) << c.cols << " cols, slot " << c.i;
        EXPECT_EQ(s.w, c.w) << c.cols << " cols, slot " << c.i;
    }
    // Every column count fills the area exactly.
    for (int cols = 1; cols <= 20; cols++) {
        // If the remainder were dropped, the row would end short of the column beside it, by up to
        // cols - 1 pixels.
        const mixer_fader_slot_t last = mixer_fader_slot(cols - 1, cols, 1408);
        EXPECT_EQ(last.x + last.w, 1408) << cols;
    }
}

// The pitches fit (row height - 140) / rows, with a floor of 22. Ten targets in two columns give
// 234 / 5 = 46. Twenty would get only 234 / 10 = 23 that way, so they take three columns and seven
// rows, 234 / 7 = 33. In the row of 175 even three columns leave 35 / 4 = 8, and the floor
// applies. A button is 4 px lower than its pitch.
TEST(MixerFaderLayout, TargetButtonsTakeThreeColumnsWhenTwoWouldBeTooLow) {
    const struct {
        const char *what;
        int count;
        lv_coord_t r0, c1;
        int cols, rows;
        lv_coord_t pitch, w, h;
        int font;
    } cases[] = {
        {"ten targets on the design canvas", 10, 374, 180, 2, 5, 46, 84, 42, 3},
        {"two columns, but buttons below 28 take font 2", 10, 280, 180, 2, 5, 28, 84, 24, 2},
        {"twenty targets", 20, 374, 180, 3, 7, 33, 55, 29, 2},
        {"a low row keeps the pitch at 22", 10, 175, 90, 3, 4, 22, 25, 18, 2},
        {"one target", 1, 374, 180, 2, 1, 234, 84, 230, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const mixer_fader_targets_layout_t t = mixer_fader_targets_layout(c.count, c.r0, c.c1);
        EXPECT_EQ(t.cols, c.cols);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.pitch, c.pitch);
        EXPECT_EQ(t.btn_w, c.w);
        EXPECT_EQ(t.btn_h, c.h);
        EXPECT_EQ(t.font, c.font);
    }
    EXPECT_EQ(mixer_fader_targets_layout(0, 374, 180).cols, 0) << "no targets, no division";
}

// The two lists number FX returns differently: a collected source is 256 + f, while its strip
// carries ui id 200 + f. Aux buses are not among the collected sources; they join set 1 as 300 + a
// when the descriptors are built.
TEST_F(MixerFaderSources, TheSourceSetsOfThisModel) {
    mixer_fader_sources_t src;
    mixer_fader_sources_collect(&src);
    EXPECT_EQ(std::vector<int>(src.mono, src.mono + src.mono_count), range(0, 15));
    EXPECT_EQ(std::vector<int>(src.stereo, src.stereo + src.stereo_count),
              (std::vector<int>{24, 256, 257}));

    EXPECT_EQ(desc_ids(0), range(0, 15));
    EXPECT_EQ(desc_ids(1), (std::vector<int>{24, 200, 201}) + range(300, 307));
}

// Name slot 28 belongs to the first aux bus, so a stored name replaces AUX1 there. The ids stand
// in the order mute, solo left, solo right, level, and the offsets differ by block: a channel has
// its level at + 12, an FX or aux block at + 0. Only DIGI, a fixed pair, carries the ids of a
// second block.
TEST_F(MixerFaderSources, DescriptorsCarryTheBlockIdsAndTheFixedPartnersIds) {
    model_name_store(&model_names[28], reinterpret_cast<const uint8_t *>("MON"), 3);
    strip_fader_desc_t d[MIXER_FADER_DESCS_MAX];
    ASSERT_EQ(mixer_fader_descs_build(1, d), 11);
    const struct {
        int i;
        const char *name;
        strip_fader_ids_t ids, partner;
    } cases[] = {
        {0,
         "DIGI",
         {kDigi + 10, kDigi + 23, kDigi + 24, kDigi + 12},
         {kDigi2 + 10, kDigi2 + 23, kDigi2 + 24, kDigi2 + 12}},
        {2, "FX2", {2944 + 1, 2944 + 12, 2944 + 13, 2944}, {}},
        {3, "MON", {1676 + 2, 1676 + 12, 1676 + 13, 1676}, {}},
        {10, "AUX8", {2439 + 2, 2439 + 12, 2439 + 13, 2439}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(d[c.i].name, c.name);
        EXPECT_TRUE(d[c.i].ids == c.ids);
        EXPECT_TRUE(d[c.i].partner == c.partner);
    }

    strip_fader_desc_t ch;
    strip_fader_desc_fill(&ch, "CH3", 2);
    EXPECT_TRUE(ch.ids == (strip_fader_ids_t{188 + 10, 188 + 23, 188 + 24, 188 + 12}));
    EXPECT_TRUE(ch.partner == strip_fader_ids_t{}) << "a mono channel has no partner";

    // The main sides have ui ids 100 and 101 and use the aux blocks' offsets: main L's mute is
    // 2548 + 2 and its solo words are 2548 + 12 and + 13.
    strip_fader_desc_t side[2];
    mixer_fader_main_desc(0, &side[0]);
    mixer_fader_main_desc(1, &side[1]);
    EXPECT_EQ(side[0].ui_id, 100);
    EXPECT_EQ(side[1].ui_id, 101);
    EXPECT_TRUE(side[0].ids == (strip_fader_ids_t{2550, 2560, 2561, 2548}));
    EXPECT_TRUE(side[1].ids == (strip_fader_ids_t{2659, 2669, 2670, 2657}));
}

// Targets 0 to 7 are the aux buses and 8 and up the FX. For target 1 a channel's send is at offset
// 13 + 1 and an FX return's at + 3; for target 8 a channel's is at + 25. FX returns drop out of
// the FX targets' lists, and a partner send id of 0 means there is no partner.
TEST_F(MixerFaderSources, SendEntriesOfATargetAndTheirPartnersSends) {
    const struct {
        const char *what;
        int target;
        std::vector<int> ids;
        std::vector<int> markers; // ui ids with the L/R markers
        // (ui id, send id, partner send id) of some entries
        std::vector<std::vector<int>> sends;
    } cases[] = {
        {"AUX 2: the channels, DIGI with markers, the FX returns",
         1,
         range(0, 15) + std::vector<int>{24, 200, 201},
         {24},
         {{0, 64 + 14, 0},
          {15, 64 + 62 * 15 + 14, 0},
          {24, kDigi + 14, kDigi2 + 14},
          {200, 2899 + 3, 0},
          {201, 2944 + 3, 0}}},
        {"FX 1: the channel sends only, no markers",
         8,
         range(0, 15) + std::vector<int>{24},
         {},
         {{0, 64 + 25, 0}, {24, kDigi + 25, kDigi2 + 25}}},
        {"FX 2", 9, range(0, 15) + std::vector<int>{24}, {}, {{3, 250 + 26, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        strip_fader_send_t s[MIXER_FADER_SENDS_MAX];
        const int n = mixer_fader_send_entries_build(c.target, s);
        std::vector<int> ids, markers;
        for (int i = 0; i < n; i++) {
            ids.push_back(s[i].ui_id);
            if (s[i].markers) markers.push_back(s[i].ui_id);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(markers, c.markers);
        for (const std::vector<int> &e : c.sends) {
            const strip_fader_send_t *found = nullptr;
            for (int i = 0; i < n; i++)
                if (s[i].ui_id == e[0]) found = &s[i];
            // Entries are looked up by ui id, not by position; a missing one has to end the test
            // here, before the pointer is read.
            ASSERT_NE(found, nullptr) << e[0];
            EXPECT_EQ(found->send_id, e[1]) << e[0];
            EXPECT_EQ(found->partner_send_id, e[2]) << e[0];
        }
    }
}

// The blocks share one model copy and run in order, so a block puts back what would disturb a
// later one. The strips per row must be 8 again and DIGI's partners restored before the FX block
// is removed, or the expected lists would change.
TEST_F(MixerFaderSources, OtherModelsRules) {
    ScopedModel model;
    {
        SCOPED_TRACE(
            "14 strips a row when the record has none: both rows of set 0 hold every mono");
        model->fader_page_per_row = 0;
        EXPECT_EQ(mixer_fader_per_row(), 14);
        EXPECT_EQ(desc_ids(0), range(0, 15));
        EXPECT_EQ(desc_ids(1), (std::vector<int>{24, 200, 201}) + range(300, 307));
    }
    {
        SCOPED_TRACE("4 a row: set 1 starts with the monos past the first two rows");
        // Set 0 holds at most two rows, so 2 x 4 = 8 monos stay there and channels 8 to 15 move to
        // the front of set 1.
        model->fader_page_per_row = 4;
        EXPECT_EQ(desc_ids(0), range(0, 7));
        EXPECT_EQ(desc_ids(1), (range(8, 15) + std::vector<int>{24, 200, 201} + range(300, 307)));
        model->fader_page_per_row = 8;
    }
    {
        SCOPED_TRACE("stereo slots: the channel sends to an aux bus get the markers too");
        model->fader_page_stereo_slots = 4;
        strip_fader_send_t s[MIXER_FADER_SENDS_MAX];
        // For an aux target these are 16 monos, DIGI at index 16 and two FX returns, 19 in all.
        // The markers stop at DIGI, since the returns at 17 and 18 are not channels.
        ASSERT_EQ(mixer_fader_send_entries_build(0, s), 19);
        EXPECT_TRUE(s[0].markers && s[16].markers && !s[17].markers);
        ASSERT_EQ(mixer_fader_send_entries_build(8, s), 17);
        EXPECT_FALSE(s[0].markers) << "not for an FX target";
        model->fader_page_stereo_slots = 0;
    }
    {
        SCOPED_TRACE("a DIGI input without a partner is still no mono channel");
        // Both directions of the pair are cut. DIGI must stay in the stereo list, but its strip
        // then has no partner ids to write to.
        model->stereo_partner[24] = model->stereo_partner[25] = -1;
        mixer_fader_sources_t src;
        mixer_fader_sources_collect(&src);
        EXPECT_EQ(src.mono_count, 16);
        ASSERT_EQ(src.stereo_count, 3);
        EXPECT_EQ(src.stereo[0], 24);
        strip_fader_desc_t d[MIXER_FADER_DESCS_MAX];
        ASSERT_GT(mixer_fader_descs_build(1, d), 0);
        EXPECT_TRUE(d[0].partner == strip_fader_ids_t{});
        model->stereo_partner[24] = 25;
        model->stereo_partner[25] = 24;
    }
    {
        SCOPED_TRACE("without an FX block: no FX strips and no FX sends");
        model->fx_stride = 0;
        EXPECT_EQ(desc_ids(1), (std::vector<int>{24}) + range(300, 307));
        strip_fader_send_t s[MIXER_FADER_SENDS_MAX];
        EXPECT_EQ(mixer_fader_send_entries_build(1, s), 17);
    }
}

// The layer lists 60 channels and 50 FX returns, more than the lists hold, and the partner table
// is emptied so that no pairs remain. The arrays below are exactly as long as the limits, so a
// build that ran past its limit would write beyond them.
TEST_F(MixerFaderSources, ListsAndEntriesStopAtTheirBounds) {
    ScopedModel model;
    static uint16_t many[110];
    for (int i = 0; i < 60; i++) many[i] = static_cast<uint16_t>(i);
    for (int i = 0; i < 50; i++) many[60 + i] = static_cast<uint16_t>(256 + i);
    static const model_layer_t layers[] = {{"ALL", MODEL_LAYER_STRIPS, many, 110}};
    model->layers = layers;
    model->layer_count = 1;
    model->input_slots = 64;
    model->fx_count = 50;
    model->fader_page_per_row = 1;
    for (int8_t &p : model->stereo_partner) p = -1;
    for (const char *&n : model->builtin_names) n = nullptr;

    mixer_fader_sources_t src;
    mixer_fader_sources_collect(&src);
    EXPECT_EQ(src.mono_count, MIXER_FADER_SOURCES_MAX);
    EXPECT_EQ(src.stereo_count, MIXER_FADER_SOURCES_MAX);
    // One strip a row leaves set 0 two strips, and the overflow has to be cut off in set 1.
    EXPECT_EQ(desc_ids(0), range(0, 1));
    EXPECT_EQ(desc_ids(1).size(), size_t(MIXER_FADER_DESCS_MAX));

    strip_fader_send_t s[MIXER_FADER_SENDS_MAX];
    ASSERT_EQ(mixer_fader_send_entries_build(0, s), MIXER_FADER_SENDS_MAX);
    EXPECT_EQ(s[MIXER_FADER_CHANNEL_SENDS_MAX - 1].ui_id, 39);
    EXPECT_EQ(s[MIXER_FADER_CHANNEL_SENDS_MAX].ui_id, 200) << "40 channels, then the FX returns";
}
