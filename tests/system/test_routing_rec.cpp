// Recorder routing: the maps made on the first visit, the grid's rules, APPLY and its refusal,
// RECOVER, the tabs, and the layout.
#include "group_test_env.h"

#include "ui/ui_lang.h"

#include <string>

namespace {

using writes_t = std::vector<std::pair<uint16_t, uint16_t>>;

// Helpers for comparing whole maps and whole register write lists at once. A map entry is a
// zero-based source column, with -1 for a track that has no source.
class RoutingRec : public GroupPageTest {
protected:
    // The length follows the model's current track count, so a test that changes rec_count has to
    // compare with an identity of the same number of tracks.
    static std::vector<int> sources(int map) {
        std::vector<int> out;
        for (int t = 0; t < routing_rec_tracks(); t++)
            out.push_back(routing_rec_maps[map].source[t]);
        return out;
    }
    // Tracks from n upward get -1. For example identity(16, 18) is 0 to 15 followed by two entries
    // of -1.
    static std::vector<int> identity(int n, int tracks = 16) {
        std::vector<int> out;
        for (int t = 0; t < tracks; t++) out.push_back(t < n ? t : -1);
        return out;
    }
    // Lists one write per track at consecutive addresses from base. Comparing against this list
    // also pins the order and the number of the writes, not just the values.
    static writes_t track_writes(uint16_t base, const std::vector<uint16_t> &values) {
        writes_t out;
        for (size_t t = 0; t < values.size(); t++) out.emplace_back(uint16_t(base + t), values[t]);
        return out;
    }
    // Returns an empty string when no toast is up, so a missing toast fails the text comparison
    // instead of dereferencing null.
    static std::string toast(void) {
        if (!ui_toast_box) return "";
        return lv_label_get_text(lv_obj_get_child(ui_toast_box, 0));
    }
};

} // namespace

TEST_F(RoutingRec, TheFirstVisitMakesBothMapsTheIdentityAndSendsNothing) {
    page_open(SETTINGS_PAGE_RECORD);
    EXPECT_EQ(routing_rec_sources_list.count, 16);
    // REC IN offers the 16 channels plus L and R, which sit in columns 16 and 17. REC OUT has no
    // such pair, hence its 16.
    EXPECT_EQ(routing_rec_maps[ROUTING_REC_IN].source_count, 18);
    EXPECT_EQ(routing_rec_maps[ROUTING_REC_OUT].source_count, 16);
    EXPECT_EQ(sources(ROUTING_REC_IN), identity(16));
    EXPECT_EQ(sources(ROUTING_REC_OUT), identity(16));
    EXPECT_EQ(matrix_spec.columns, 18);
    EXPECT_NE(lv_headless_find_text(nav_root, "L"), nullptr);
    EXPECT_NE(lv_headless_find_text(nav_root, "R"), nullptr);
    EXPECT_NE(lv_headless_find_text(nav_root, "REC 16"), nullptr);
    cell_tap(0, 0, 16);
    EXPECT_TRUE(take_writes().empty()) << "edits stay in the program";
}

TEST_F(RoutingRec, ApplyWritesTheShownMapWithTheMainCodes) {
    page_open(SETTINGS_PAGE_RECORD);
    cell_tap(0, 0, 16); // track 1 on L
    cell_tap(0, 1, 17); // track 2 on R
    // Drained here so that the comparison below sees nothing but what APPLY sends.
    take_writes();
    tap_text(ui_text_translate("APPLY"));
    // L and R do not follow the column + 1 rule of the channels: columns 16 and 17 go out as 25
    // and 26, while track 3 on column 2 goes out as 3.
    std::vector<uint16_t> values = {25, 26};
    for (uint16_t t = 3; t <= 16; t++) values.push_back(t);
    EXPECT_EQ(writes(), track_writes(kRecIn, values));
    EXPECT_EQ(toast(), ui_text_translate("Recording settings are active!"));
}

TEST_F(RoutingRec, TwoTracksOnOneSourceShowRedAndApplyRefusesThem) {
    page_open(SETTINGS_PAGE_RECORD);
    // Track 3 already had a source (column 2), so the tap moves it without taking column 4 away
    // from track 5. The duplicate stays in the map until the user resolves it.
    cell_tap(0, 2, 4); // track 3 takes channel 5, which track 5 keeps
    EXPECT_EQ(routing_rec_maps[ROUTING_REC_IN].source[4], 4);
    EXPECT_EQ(routing_rec_cell_color_cb(2, 4), 0xE5484Du);
    EXPECT_EQ(routing_rec_cell_color_cb(4, 4), 0xE5484Du);
    // The contrast case: track 6 is alone on its source and keeps the normal colour, so red marks
    // the two clashing cells and not the whole grid.
    EXPECT_EQ(routing_rec_cell_color_cb(5, 5), 0x03B1E7u);
    take_writes();
    tap_text(ui_text_translate("APPLY"));
    EXPECT_TRUE(take_writes().empty());
    EXPECT_EQ(toast(), ui_text_translate("ERROR! Channel multiplexing not supported."));
    // A refused APPLY must leave the edit in place, so that the user can correct the clash instead
    // of starting again.
    EXPECT_EQ(routing_rec_maps[ROUTING_REC_IN].source[2], 4) << "kept as edited";
}

TEST_F(RoutingRec, ATrackWithoutSourceTakesItsColumnFromTheOthers) {
    ScopedModel model;
    // Two tracks more than there are channels, which is how this test gets tracks whose entry is
    // -1. The page is opened afterwards because the maps have to be made for 18 tracks.
    model->rec_count = 18; // REC OUT tracks 17 and 18 have no channel
    page_open(SETTINGS_PAGE_RECORD);
    tap_text("REC OUT");
    ASSERT_EQ(routing_rec_map_current, ROUTING_REC_OUT);
    EXPECT_EQ(sources(ROUTING_REC_OUT), identity(16, 18));
    // Track 18 has no source, so here the tap does take the column: track 3 drops to -1. Compare
    // the REC IN test above, where a track that already had a source ends up sharing it.
    cell_tap(0, 17, 2);
    std::vector<int> expected = identity(16, 18);
    expected[2] = -1;
    expected[17] = 2;
    EXPECT_EQ(sources(ROUTING_REC_OUT), expected);
    // A track that has none is skipped by the check and written as 0.
    take_writes();
    tap_text(ui_text_translate("APPLY"));
    std::vector<uint16_t> values;
    // The -1 entries become 0 by the same + 1. Tracks 3 and 17 are written as 0, and track 18 on
    // column 2 is written as 3.
    for (int c : expected) values.push_back(uint16_t(c + 1));
    EXPECT_EQ(writes(), track_writes(kRecOut, values));
}

TEST_F(RoutingRec, RecoverPutsTheShownMapBackAndWritesIt) {
    page_open(SETTINGS_PAGE_RECORD);
    tap_text("REC OUT");
    // An edit that is never applied. RECOVER has to discard it as well as write the registers.
    cell_tap(0, 0, 5);
    take_writes();
    tap_text(ui_text_translate("RECOVER"));
    std::vector<uint16_t> values;
    for (uint16_t t = 1; t <= 16; t++) values.push_back(t);
    // The whole list is compared, so a RECOVER that also wrote the REC IN registers would fail
    // here.
    EXPECT_EQ(writes(), track_writes(kRecOut, values));
    EXPECT_EQ(toast(), ui_text_translate("Recording settings are active!"));
    EXPECT_EQ(sources(ROUTING_REC_OUT), identity(16));
}

TEST_F(RoutingRec, TheMapsAndTheTabOutliveThePage) {
    page_open(SETTINGS_PAGE_RECORD);
    cell_tap(0, 0, 17);
    tap_text("REC OUT");
    // The grid is rebuilt for the tab: 16 columns without L and R, against 18 on REC IN.
    EXPECT_EQ(matrix_spec.columns, 16);
    EXPECT_NE(lv_headless_find_text(nav_root, "SOURCE: RECORDER  (REC OUT to channel)"), nullptr);
    nav_screen_switch(NAV_SCREEN_MIXER, 0);
    page_open(SETTINGS_PAGE_RECORD);
    EXPECT_EQ(routing_rec_map_current, ROUTING_REC_OUT);
    // The page came back on REC OUT, so the REC IN map has to be brought up before its edit is
    // checked. That edit (track 1 on R, column 17) was never applied and still survives.
    tap_text("REC IN");
    EXPECT_EQ(routing_rec_maps[ROUTING_REC_IN].source[0], 17);
}

TEST_F(RoutingRec, AModelWithoutRecorderRoutingShowsItsNote) {
    ScopedModel model;
    // A source base of 0 is what marks a model without recorder routing. The page must then show
    // its note, leave the matrix unbuilt and still offer the way back.
    model->rec_source_base = 0;
    page_open(SETTINGS_PAGE_RECORD);
    EXPECT_NE(lv_headless_find_text(nav_root, "RECORD: not available on this model"), nullptr);
    EXPECT_EQ(matrix_ready, 0);
    tap_text(LV_SYMBOL_LEFT);
    EXPECT_EQ(settings_page_current(), SETTINGS_HOME);
}

TEST_F(RoutingRec, EveryTextShowsWholeOnEveryCanvas) {
    const lv_point_t sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const lv_point_t size : sizes)
        for (int map : {ROUTING_REC_IN, ROUTING_REC_OUT}) {
            for (int lang : {0, 1}) {
                SCOPED_TRACE(std::to_string(size.x) + " map " + std::to_string(map) + " language " +
                             std::to_string(lang));
                lv_headless_resize(size.x, size.y);
                lang_index_set(lang);
                // The tab is chosen through the remembered map index before the page opens, so the
                // layout is built for that map from the start and no tap is needed.
                routing_rec_map_current = map;
                page_open(SETTINGS_PAGE_RECORD);
                expect_texts_whole(nav_root);
                // The tabs, RECOVER and APPLY side by side in one row, inside the page.
                const ui_test_rect_t tabs = ui_test_rect(lv_obj_get_parent(lv_obj_get_parent(
                                         lv_headless_find_text(nav_root, "REC OUT")))),
                                     recover = ui_test_rect(lv_obj_get_parent(lv_headless_find_text(
                                         nav_root, ui_text_translate("RECOVER")))),
                                     apply = ui_test_rect(lv_obj_get_parent(lv_headless_find_text(
                                         nav_root, ui_text_translate("APPLY"))));
                // Strictly less, so neighbours may not even touch. The tab rectangle is that of
                // the container two levels above the REC OUT label, while the two buttons are the
                // direct parents of their labels.
                EXPECT_LT(tabs.x + tabs.w, recover.x);
                EXPECT_LT(recover.x + recover.w, apply.x);
                // At least 8 pixels stay free at the right edge. On the 900 wide canvas APPLY may
                // end at 892 at most.
                EXPECT_LE(apply.x + apply.w, size.x - 8);
            }
        }
}
