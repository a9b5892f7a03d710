// Channel mapping: the grid over the console's mapping words both ways, RESET over the whole
// table, and the two pages' layout.
#include "group_test_env.h"

#include "ui/ui_font.h"
#include "ui/ui_lang.h"

#include <string>

namespace {

using writes_t = std::vector<std::pair<uint16_t, uint16_t>>;

// The tests start from an identity mapping on the console: word i holds i + 1. A mapping word
// holds the source's column plus one, so 0 is left to mean no source.
class RoutingMap : public GroupPageTest {
protected:
    void SetUp() override {
        GroupPageTest::SetUp();
        // All 26 input words and 10 output words are filled, although the pages list only 16 and 8
        // of them.
        for (int i = 0; i < 26; i++) hold(uint16_t(kInputMap + i), uint16_t(i + 1));
        for (int i = 0; i < 10; i++) hold(uint16_t(kOutputMap + i), uint16_t(i + 1));
    }
    // The colour drawn at the centre of a cell.
    static uint16_t cell_px(int32_t row, int32_t column) {
        // The drawing must be up to date before a pixel is read, or the colour from before the
        // last change would be returned.
        lv_headless_refresh();
        const lv_area_t a = ui_test_coords(matrix_bands[0]);
        // The columns share the band's width evenly. Half a column and half a row lead to the
        // centre, so row 2 is read 2.5 row heights below the band's top. Only the first band is
        // measured.
        const lv_coord_t cw = lv_coord_t(lv_area_get_width(&a) / matrix_spec.columns);
        return ui_test_px(lv_coord_t(a.x1 + column * cw + cw / 2),
                          lv_coord_t(a.y1 + row * matrix_row_px + matrix_row_px / 2));
    }
};

} // namespace

TEST_F(RoutingMap, TheInputPageShowsEachListedChannelsSourceAndFollowsTheConsole) {
    page_open(SETTINGS_PAGE_INPUT);
    EXPECT_NE(lv_headless_find_text(nav_root, ui_text_translate("INPUT CHANNEL MAPPING")), nullptr);
    ASSERT_EQ(routing_map_count, 16);
    EXPECT_EQ(matrix_spec.items, 16);
    EXPECT_EQ(matrix_spec.columns, 16);
    EXPECT_NE(lv_headless_find_text(nav_root, "CH16"), nullptr);
    EXPECT_EQ(cell_px(2, 2), ui_rgb565(0x03B1E7)) << "its own input: blue";

    // CH3 fed by hardware input 5 (value 6) from the console: an amber dot at column 5.
    console_sends(0x25, test_pairs({{kInputMap + 2, 6}}));
    // The word holds 6, so the cell callback returns column 6 - 1 = 5.
    EXPECT_EQ(routing_map_cell_get_cb(2, 0), 5);
    EXPECT_EQ(cell_px(2, 5), ui_rgb565(0xF2B53A));
    // A row has one source, so the dot at its old column must be gone.
    EXPECT_NE(cell_px(2, 2), ui_rgb565(0x03B1E7));

    // Nothing, or a source beyond the page's sixteen, shows no dot.
    for (uint16_t v : {uint16_t(0), uint16_t(17)}) {
        console_sends(0x25, test_pairs({{kInputMap + 5, v}}));
        EXPECT_EQ(routing_map_cell_get_cb(5, 0), -1) << v;
    }
}

TEST_F(RoutingMap, ATapAndADiagonalDragWriteTheSourcesOfTheirRows) {
    page_open(SETTINGS_PAGE_INPUT);
    // Discards anything sent while the page opened, so the checks see only the writes of the
    // gestures.
    take_writes();
    // Row 2, column 5 becomes word kInputMap + 2 with value 5 + 1 = 6.
    cell_tap(0, 2, 5);
    EXPECT_EQ(writes(), (writes_t{{kInputMap + 2, 6}}));
    // CH2..CH5 onto inputs 3..6.
    cells_drag(0, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    EXPECT_EQ(
        writes(),
        (writes_t{{kInputMap + 1, 3}, {kInputMap + 2, 4}, {kInputMap + 3, 5}, {kInputMap + 4, 6}}));
}

TEST_F(RoutingMap, ResetWritesTheIdentityOverTheWholeTable) {
    const struct {
        int page;
        uint16_t base;
        int count;
    } cases[] = {{SETTINGS_PAGE_INPUT, kInputMap, 26}, {SETTINGS_PAGE_OUTPUT, kOutputMap, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        page_open(c.page);
        take_writes();
        // The words already hold the identity from SetUp, yet every one of them is expected here.
        // RESET therefore writes without comparing, and it also covers words that have no row on
        // the page, such as input words 16 to 25.
        tap_text("RESET");
        writes_t expected;
        for (int i = 0; i < c.count; i++) expected.emplace_back(uint16_t(c.base + i), i + 1);
        EXPECT_EQ(writes(), expected);
    }
}

TEST_F(RoutingMap, TheOutputPageMapsTheAuxBusesOntoTheOutputs) {
    page_open(SETTINGS_PAGE_OUTPUT);
    EXPECT_EQ(routing_map_count, 8);
    EXPECT_NE(lv_headless_find_text(nav_root, "OUT 8"), nullptr);
    EXPECT_NE(lv_headless_find_text(nav_root, "SOURCE: AUX BUSES"), nullptr);
    take_writes();
    // The last row with the first column: output word 7 gets source 1.
    cell_tap(0, 7, 0);
    EXPECT_EQ(writes(), (writes_t{{kOutputMap + 7, 1}}));
}

TEST_F(RoutingMap, WithoutMappingWordsNothingIsWritten) {
    ScopedModel model;
    // A base of 0 means that the console has no mapping words. Without that check the tap on row 2
    // would go to id 0 + 2. The base is changed before the page opens.
    model->input_map_base = 0;
    page_open(SETTINGS_PAGE_INPUT);
    take_writes();
    cell_tap(0, 2, 4);
    tap_text("RESET");
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(RoutingMap, BothPagesShowEveryTextWholeOnEveryCanvasAndLeadBack) {
    const lv_point_t sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const lv_point_t size : sizes)
        for (int page : {SETTINGS_PAGE_INPUT, SETTINGS_PAGE_OUTPUT}) {
            for (int lang : {0, 1}) {
                SCOPED_TRACE(std::to_string(size.x) + " page " + std::to_string(page) +
                             " language " + std::to_string(lang));
                // Size and language are set before the page opens, so it is laid out for both.
                lv_headless_resize(size.x, size.y);
                lang_index_set(lang);
                page_open(page);
                expect_texts_whole(nav_root);
                // The title's text ends left of RESET.
                const char *title = page == SETTINGS_PAGE_INPUT ? "INPUT CHANNEL MAPPING"
                                                                : "OUTPUT CHANNEL MAPPING";
                lv_obj_t *label = lv_headless_find_text(nav_root, ui_text_translate(title));
                ASSERT_NE(label, nullptr);
                // The end is measured from the text itself, as the label's box can be wider than
                // its text.
                const lv_coord_t text_end =
                    lv_coord_t(ui_test_rect(label).x +
                               font_text_width(ui_text_translate(title), ui_test_font(label)));
                EXPECT_LT(text_end, ui_test_rect(lv_obj_get_parent(mixer_test_text("RESET"))).x);
                // Going back also returns each round to the settings home before the next page
                // opens.
                tap_text(LV_SYMBOL_LEFT);
                EXPECT_EQ(settings_page_current(), SETTINGS_HOME);
            }
        }
}
