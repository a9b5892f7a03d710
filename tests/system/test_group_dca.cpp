// The DCA group page: its rows and their member bits, the selectors, RESET, the FADERS view,
// the way in from a DCA strip and the ways out, and its layout on the narrow canvas.
#include "group_test_env.h"

#include "proto/model_names.h"
#include "ui/ui_lang.h"

#include <cstring>
#include <string>

namespace {

// Fixture that finds grid rows and labels by what they hold rather than by fixed positions,
// because linking channels or changing the model moves the rows. The row helpers read
// group_dca_rows and matrix_spec as the page last filled them, so a test opens the page before
// using them.
class GroupDca : public GroupPageTest {
protected:
    static std::vector<std::string> row_names(void) {
        std::vector<std::string> out;
        for (int r = 0; r < group_dca_rows.count; r++) out.push_back(group_dca_rows.rows[r].name);
        return out;
    }
    // Hands over the bytes and their count without the terminator. Tests call it before dca_open,
    // so that the rows are built with the name.
    static void name_set(int slot, const char *text) {
        model_name_store(&model_names[slot], reinterpret_cast<const uint8_t *>(text),
                         int(std::strlen(text)));
    }
    // The grid row of a unified index.
    static int row_of(int index) {
        // Matches a unit's first index only. The second half of a pair has no row of its own, so
        // row_of(25) gives -1 while DIGI's row holds index 24 with partner 25.
        for (int r = 0; r < group_dca_rows.count; r++)
            if (group_dca_rows.rows[r].index == index) return r;
        return -1;
    }
    // The band holding a row.
    static int band_of(int row) {
        // Takes the last band that starts at or before the row. With starts 0 and 16, row 15 is in
        // band 0 and row 16 in band 1; the count is checked first, so no start past the last band
        // is read.
        int band = 0;
        while (band + 1 < matrix_spec.bands && matrix_spec.band_starts[band + 1] <= row) band++;
        return band;
    }
    // The last label showing text (a selector's or a strip's after the navigator's), and its
    // holder.
    static lv_obj_t *last_label(const char *text) {
        // Runs through the whole tree without stopping, so a later match replaces an earlier one;
        // stopping at the first would return the navigator's label. Null when nothing shows the
        // text.
        lv_obj_t *label = nullptr;
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == text) label = n.obj;
        return label;
    }
    static lv_obj_t *last_holder(const char *text) {
        lv_obj_t *label = last_label(text);
        return label ? lv_obj_get_parent(label) : nullptr;
    }
    // A failed ASSERT returns from this helper only, and the calling test goes on; it also needs
    // the helper to return void.
    static void tap_row(int index, int dca) {
        const int row = row_of(index);
        ASSERT_GE(row, 0) << index;
        cell_tap(band_of(row), row, dca);
    }
};

} // namespace

TEST_F(GroupDca, TheRowsAreTheLayerChannelsThenEffectsDigiAndAuxInTwoBands) {
    dca_open(0);
    std::vector<std::string> expected;
    for (int c = 1; c <= 16; c++) expected.push_back("CH" + std::to_string(c));
    for (const char *name :
         {"FX1", "FX2", "DIGI", "AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "AUX6", "AUX7", "AUX8"})
        expected.push_back(name);
    EXPECT_EQ(row_names(), expected);
    EXPECT_EQ(group_dca_rows.layer_rows, 16);
    ASSERT_EQ(matrix_spec.bands, 2);
    EXPECT_EQ(matrix_spec.band_starts[1], 16);
    EXPECT_EQ(matrix_spec.columns, 4);
    // Unified index 24 is the lower DIGI slot. The two slots are fixed partners, so they share a
    // row without any link bit being set.
    const group_dca_row_t &digi = group_dca_rows.rows[row_of(24)];
    EXPECT_EQ(digi.partner, 25);
    EXPECT_EQ(digi.members, 2);
    // Inputs blue, the fixed pair and the effects returns violet, the aux buses green.
    const struct {
        // Unified indices: 0 is CH1, 24 the DIGI pair, 26 FX1 and 28 AUX1.
        int index;
        uint32_t rgb;
    } colors[] = {{0, 0x03B1E7}, {24, 0xC89AF2}, {26, 0xC89AF2}, {28, 0x3DBE6B}};
    for (const auto &c : colors) EXPECT_EQ(group_dca_row_color_cb(row_of(c.index), 0), c.rgb);
}

// A member word covers sixteen unified indices, so index i is bit i % 16 of word i / 16. DIGI at
// 24 and 25 gives bits 8 and 9 of word 1, which is 0x0300; AUX1 at 28 gives bit 12, 0x1000, and
// with AUX2 0x3000.
TEST_F(GroupDca, ACellSetsTheBitsOfItsWholeStereoUnitInOneWrite) {
    const struct {
        const char *what;
        uint16_t input_links, bus_links;
        int index, dca;
        std::vector<std::pair<uint16_t, uint16_t>> writes;
    } cases[] = {
        {"a mono channel", 0, 0, 4, 0, {{kDcaWord(0, 0), 1 << 4}}},
        {"linked CH1/2", 1, 0, 0, 1, {{kDcaWord(1, 0), 0x0003}}},
        {"the fixed DIGI pair", 0, 0, 24, 3, {{kDcaWord(3, 1), 0x0300}}},
        {"AUX1 linked to AUX2", 0, 1, 28, 2, {{kDcaWord(2, 1), 0x3000}}},
        {"AUX1 alone", 0, 0, 28, 2, {{kDcaWord(2, 1), 0x1000}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The links are stored before the page opens, because they decide which channels form a
        // unit. Bit 0 of the input links joins CH1 and CH2, and bit 0 of the bus links joins AUX1
        // and AUX2.
        hold(kInputLinks, c.input_links);
        hold(kBusLinks, c.bus_links);
        // All sixteen words start empty in each case. A bit left by the case before would make the
        // cell a member already, and the tap would then take it out instead of adding it.
        for (int d = 0; d < 4; d++)
            for (int w = 0; w < 4; w++) hold(kDcaWord(d, w), 0);
        dca_open(0);
        // Discards whatever was recorded up to here, so the comparison below sees the tap alone.
        writes();
        tap_row(c.index, c.dca);
        EXPECT_EQ(writes(), c.writes);
    }
}

TEST_F(GroupDca, ALinkedPairIsOneRowOfBothNamesEachCutToFifteenBytes) {
    hold(kInputLinks, 1);
    name_set(0, "Overhead Left Mic");
    name_set(1, "Overhead Right");
    dca_open(0);
    // "Overhead Left Mic" has 17 bytes and loses its last two; "Overhead Right" has 14 and stays
    // whole. The std::string makes this a comparison of text instead of pointers.
    EXPECT_EQ(group_dca_rows.rows[0].name, std::string("Overhead Left M/Overhead Right"));
    EXPECT_EQ(group_dca_rows.rows[0].partner, 1);
    EXPECT_EQ(group_dca_rows.rows[1].name, std::string("CH3")) << "the odd slot gives no row";
}

// The drag covers three rows and two columns, six cells in all, yet gives one write per DCA word.
// DCA 2 goes from 0x0002 to 0x0007: the bit CH2 already had stays set instead of being toggled.
TEST_F(GroupDca, ADragOverTwoDcasWritesEachChangedWordOnce) {
    for (int d = 0; d < 4; d++) hold(kDcaWord(d, 0), d == 1 ? 0x0002 : 0);
    dca_open(0);
    writes();
    // CH1..CH3 in DCA 1 and 2: CH2 is already in DCA 2.
    cells_drag(0, {{0, 0}, {1, 0}, {2, 1}});
    EXPECT_EQ(writes(), (std::vector<std::pair<uint16_t, uint16_t>>{{kDcaWord(0, 0), 0x0007},
                                                                    {kDcaWord(1, 0), 0x0007}}));
}

TEST_F(GroupDca, ConsoleChangesOfTheMembersShowOnTheGrid) {
    hold(kDcaWord(0, 0), 0);
    dca_open(0);
    EXPECT_EQ(group_dca_cell_get_cb(row_of(3), 0), 0);
    console_sends(0x25, test_pairs({{kDcaWord(0, 0), 1 << 3}}));
    EXPECT_EQ(group_dca_cell_get_cb(row_of(3), 0), 1);
    // The grid is redrawn: its dot is there.
    lv_headless_refresh();
    // Samples the centre of CH4's cell for DCA 1: half a column in, and three and a half rows
    // down. The refresh above has to come first, since a pixel changes only when the display is
    // drawn.
    const lv_area_t band = ui_test_coords(matrix_bands[0]);
    const lv_coord_t cw = lv_coord_t(lv_area_get_width(&band) / 4);
    EXPECT_EQ(ui_test_px(lv_coord_t(band.x1 + cw / 2),
                         lv_coord_t(band.y1 + 3 * matrix_row_px + matrix_row_px / 2)),
              ui_rgb565(0x03B1E7));
}

TEST_F(GroupDca, ResetClearsOnlyTheShownDcasMemberWords) {
    // Each DCA gets members in all four words, so clearing a word of another DCA would show up as
    // an extra write.
    for (int d = 0; d < 4; d++)
        for (int w = 0; w < 4; w++) hold(kDcaWord(d, w), 0x0101);
    hold(kDcaOn(2), 1);
    hold(kDcaLevel(2), 1100);
    dca_open(2);
    writes();
    // One tap is enough here; the RESET of the MUTE GROUP section wants a second tap to confirm.
    tap_text("RESET");
    EXPECT_EQ(
        writes(),
        (std::vector<std::pair<uint16_t, uint16_t>>{
            {kDcaWord(2, 0), 0}, {kDcaWord(2, 1), 0}, {kDcaWord(2, 2), 0}, {kDcaWord(2, 3), 0}}));
    // RESET empties the membership only: the DCA's switch and level keep their values.
    EXPECT_EQ(param_get(kDcaOn(2)), 1);
    EXPECT_EQ(param_get(kDcaLevel(2)), 1100);
}

TEST_F(GroupDca, ADcaBeyondTheCountKeepsTheOneShown) {
    dca_open(2);
    // Index 5 lies past the last of the four DCAs, so the request is ignored and both the current
    // DCA and the highlighted column stay at 2.
    dca_open(5);
    EXPECT_EQ(group_dca_current, 2);
    EXPECT_EQ(matrix_spec.highlighted_column, 2);
}

TEST_F(GroupDca, SelectorsAndHeadersShowAnotherDcaAndTheOnButtonToggles) {
    hold(kDcaOn(1), 0);
    dca_open(0);
    lv_obj_t *selector = last_holder("DCA2");
    EXPECT_EQ(lv_obj_get_style_border_width(selector, LV_PART_MAIN), 0);
    lv_headless_click(selector);
    EXPECT_EQ(group_dca_current, 1);
    EXPECT_EQ(nav_row, 1);
    EXPECT_EQ(group_dca_keep_state, 0) << "set only during the rebuild";
    // Looked up again because the click rebuilt the page, which leaves the earlier pointer naming
    // a deleted object.
    selector = last_holder("DCA2");
    EXPECT_EQ(lv_obj_get_style_border_width(selector, LV_PART_MAIN), 2);

    // The ON button beside it.
    lv_obj_t *on = lv_obj_get_child(nav_root, int32_t(lv_obj_get_index(selector)) + 1);
    // The button is found as the sibling created right after the selector, so this depends on the
    // order in which the page creates them.
    EXPECT_EQ(system_test_label_text(on), ui_text_translate("OFF"));
    writes();
    lv_headless_click(on);
    EXPECT_EQ(writes(), (std::vector<std::pair<uint16_t, uint16_t>>{{kDcaOn(1), 1}}));
    // Read through the same pointer as before the click: toggling changes the label in place and
    // does not rebuild the page.
    EXPECT_EQ(system_test_label_text(on), ui_text_translate("ON"));

    // A grid header opens its DCA too.
    lv_headless_click(mixer_test_text("4"));
    // Headers count from 1 and group_dca_current from 0, so header "4" gives 3.
    EXPECT_EQ(group_dca_current, 3);
}

TEST_F(GroupDca, TheFadersViewSplitsTheRowExactlyAndShowsLevelsWithoutFlags) {
    ScopedModel model;
    model->dca_count = 3;
    // The top bit is a flag stored with the level. The view has to leave it out and show 1100 as
    // -10.0dB.
    hold(kDcaLevel(0), 0x8000 | 1100);
    group_dca_view = GROUP_DCA_VIEW_FADERS;
    dca_open(0);
    // (1248 - 8) / 3 = 413, the remainder of 1 to the last strip.
    const int widths[] = {413, 413, 414};
    // The strips start at x 176 with gaps of 4, and each label is inset by 9 on both sides, hence
    // x + 9 and a width less 18. The starts are 176, 593 and 1010, and the last strip ends at 1010
    // + 414 = 1424, which is 176 + 1248.
    lv_coord_t x = 176;
    for (int d = 0; d < 3; d++) {
        char name[16];
        std::snprintf(name, sizeof name, "DCA%d", d + 1);
        lv_obj_t *label = last_label(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(ui_test_rect(label).x, x + 9) << name;
        EXPECT_EQ(ui_test_rect(label).w, widths[d] - 18) << name;
        x = lv_coord_t(x + widths[d] + 4);
    }
    EXPECT_EQ(x - 4, 1424);
    EXPECT_NE(lv_headless_find_text(nav_root, "-10.0dB"), nullptr);
}

TEST_F(GroupDca, TheTabsSwitchTheViewForTheSameDca) {
    dca_open(1);
    tap_text("FADERS");
    EXPECT_EQ(group_dca_view, GROUP_DCA_VIEW_FADERS);
    // The tab carries the DCA along in nav_row, so changing the view does not fall back to the
    // first one.
    EXPECT_EQ(nav_row, 1);
    EXPECT_EQ(matrix_ready, 0) << "no grid on the FADERS view";
    tap_text("MEMBERS");
    EXPECT_EQ(group_dca_view, GROUP_DCA_VIEW_MEMBERS);
    EXPECT_EQ(matrix_ready, 1);
}

TEST_F(GroupDca, AModelWithoutDcasShowsTheTabsOnly) {
    ScopedModel model;
    model->dca_count = 0;
    dca_open(0);
    EXPECT_NE(lv_headless_find_text(nav_root, "MEMBERS"), nullptr);
    EXPECT_EQ(matrix_ready, 0);
    EXPECT_EQ(lv_headless_find_text(nav_root, "RESET"), nullptr);
    // The other view has to cope with a count of zero as well, where there is no strip width to
    // divide; the title must still appear.
    group_dca_view = GROUP_DCA_VIEW_FADERS;
    dca_open(0);
    EXPECT_EQ(lv_headless_find_text(nav_root, "DCA GROUP") != nullptr, true);
}

TEST_F(GroupDca, TheEditOfADcaStripOpensItsGroupAndTheCloseButtonLeadsBack) {
    nav_tab = 4;
    nav_screen_switch(NAV_SCREEN_MIXER, 4);
    ASSERT_EQ(nav_screen_kind, NAV_SCREEN_DCA);
    // The third DCA strip's EDIT.
    int edits = 0;
    // The counter moves only on labels reading EDIT, because && stops at the text test; the value
    // 2 therefore means the third strip. The loop ends right after the click, since the screen has
    // changed and the remaining nodes may name deleted objects.
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (n.text == ui_text_translate("EDIT") && edits++ == 2) {
            lv_headless_click(lv_obj_get_parent(n.obj));
            break;
        }
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_DCA_GROUP);
    EXPECT_EQ(group_dca_current, 2);
    EXPECT_NE(lv_headless_find_text(nav_root, "DCA GROUP"), nullptr);
    ui_test_tap(34, 34);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_DCA);
    // Closing returns to the tab row the DCA screen was opened from.
    EXPECT_EQ(nav_tab_row, 4);
}

// The order of the cases matters. The write belongs to the first entry of the run, so the later
// cases count on the first one having made it. They still expect rta_source to go from 5 to 1,
// only without a write; a rebuild by the page's own tab leaves the 5 alone.
TEST_F(GroupDca, TheAnalyserFollowsInputOneWrittenOnlyOnTheRunsFirstEntry) {
    constexpr uint16_t kRtaSource = 58;
    const struct {
        const char *what;
        int arrow;
        bool rebuild; // the page built again by its own tab
        int32_t source_before;
        int32_t source_after;
        bool written;
    } cases[] = {
        {"the first entry", 0, false, 0, 1, true},
        {"a later entry", 0, false, 5, 1, false},
        {"an entry by an arrow", 1, false, 5, 1, false},
        {"the page's own rebuild", 0, true, 5, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The page must already be open before the source is set, so that the tap on FADERS is a
        // rebuild and not an entry.
        if (c.rebuild) dca_open(0);
        rta_source = c.source_before;
        fx_dca_arrow_flag = c.arrow;
        take_writes();
        if (c.rebuild)
            tap_text("FADERS");
        else
            nav_screen_switch(NAV_SCREEN_DCA_GROUP, 0);
        bool written = false;
        // Only a write of the value 1 to this id counts; other writes made by the navigation are
        // passed over.
        for (const param_write &w : take_writes()) written |= w.id == kRtaSource && w.value == 1;
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(rta_source, c.source_after);
        // The arrow flag is used up by the entry, so it cannot affect the next one.
        EXPECT_EQ(fx_dca_arrow_flag, 0);
        // The rebuild case leaves the FADERS view selected, so the view is put back.
        group_dca_view = GROUP_DCA_VIEW_MEMBERS;
    }
}

TEST_F(GroupDca, EveryTextShowsWholeOnEveryCanvas) {
    const lv_point_t sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const lv_point_t size : sizes)
        for (int view : {GROUP_DCA_VIEW_MEMBERS, GROUP_DCA_VIEW_FADERS})
            for (int lang : {0, 1}) {
                SCOPED_TRACE(std::to_string(size.x) + " view " + std::to_string(view) +
                             " language " + std::to_string(lang));
                // Size, language and view are set before dca_open, which builds the page from
                // them. The top limit is 7% of the height: 70, 56 and 94 for the three canvases.
                lv_headless_resize(size.x, size.y);
                lang_index_set(lang);
                group_dca_view = view;
                dca_open(0);
                // Below the navigator, whose own layout is the navigators'.
                expect_texts_whole(nav_root, lv_coord_t(size.y * 70 / 1000));
            }
}
