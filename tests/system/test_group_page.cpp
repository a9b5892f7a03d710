// The MUTE GROUP and PHANTOM GROUP sections: their rows, the grid's writes of the member words,
// switching groups on and off, the guarded RESET, the selection and the layout.
#include "group_test_env.h"

#include "proto/model_names.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"

#include <cstring>
#include <string>

namespace {

using writes_t = std::vector<std::pair<uint16_t, uint16_t>>;

// Target words: a channel's mute word, an effects return's, an aux bus's, main L's.
constexpr uint16_t mute_of(int c) {
    // Takes the channel from 0. In the mute words 0 means muted and 1 means open, the reverse of
    // the group switches, where 1 is on.
    return uint16_t(ch_block(c) + kMute);
}
// Each is a block's first id plus the place of its mute within the block. Aux blocks lie 109 ids
// apart and AUX3 is two blocks after AUX1, so its word is 1676 + 218 + 2 = 1896.
constexpr uint16_t kFx1Mute = 2899 + 1, kAux3Mute = 1676 + 2 * 109 + 2, kMainLMute = 2548 + 2;

// Fixture shared by the mute and phantom sections, which fill the same group_state and
// matrix_spec. The helpers read whichever section was opened last, so they are used only after
// section_open.
class GroupPage : public GroupPageTest {
protected:
    void SetUp() override {
        GroupPageTest::SetUp();
        // Every switch and member word starts at 0, so the exact write lists below depend only on
        // what a test stores itself. A mute group has three member words, a phantom group two.
        for (int g = 0; g < 4; g++) {
            hold(kMuteOn(g), 0);
            hold(kPhantomOn(g), 0);
            for (int w = 0; w < 3; w++) hold(kMuteWord(g, w), 0);
            for (int w = 0; w < 2; w++) hold(kPhantomWord(g, w), 0);
        }
    }
    static std::vector<std::string> row_names(void) {
        std::vector<std::string> out;
        for (int r = 0; r < group_state.row_count; r++) out.push_back(group_state.rows[r].name);
        return out;
    }
    static int row_of(int index) {
        for (int r = 0; r < group_state.row_count; r++)
            if (group_state.rows[r].index == index) return r;
        return -1;
    }
    static void tap_row(int index, int group) {
        const int row = row_of(index);
        ASSERT_GE(row, 0) << index;
        // PHANTOM GROUP has a single band, where band_starts[1] does not separate anything; the
        // test of the band count then selects band 0.
        cell_tap(row < matrix_spec.band_starts[1] || matrix_spec.bands == 1 ? 0 : 1, row, group);
    }
    // The n-th label (from 0) showing text, and its holder.
    static lv_obj_t *nth_holder(const char *text, int n) {
        // n goes down only on a matching label, because && stops at the text test first.
        for (const lv_headless_node_t &node : lv_headless_tree(nav_root))
            if (node.text == text && n-- == 0) return lv_obj_get_parent(node.obj);
        return nullptr;
    }
    // Counts on the four switches being the first labels with this text, in group order, so that
    // group 0 is the first match.
    static void on_tap(int group, const char *text = "MUTE") {
        lv_obj_t *on = nth_holder(ui_text_translate(text), group);
        ASSERT_NE(on, nullptr);
        lv_headless_click(on);
    }
    // Read afresh on each call, because building or leaving the page changes the pointer.
    static lv_obj_t *reset_button(void) { return group_reset.btn; }
};

} // namespace

TEST_F(GroupPage, MuteRowsListEveryChannelKindAndPhantomRowsOnlyThePreamps) {
    section_open("MUTE GROUP");
    std::vector<std::string> expected;
    for (int c = 1; c <= 16; c++) expected.push_back("CH" + std::to_string(c));
    for (const char *name :
         {"DIGI", "FX1", "FX2", "AUX1", "AUX2", "AUX3", "AUX4", "AUX5", "AUX6", "AUX7", "AUX8"})
        expected.push_back(name);
    char left[40], right[40];
    model_main_name(0, left, sizeof left);
    model_main_name(1, right, sizeof right);
    expected.push_back(left);
    expected.push_back(right);
    EXPECT_EQ(row_names(), expected);
    const group_row_t &digi = group_state.rows[row_of(24)];
    EXPECT_EQ(digi.partner, 25);
    EXPECT_EQ(digi.kind, GROUP_KIND_STEREO);
    EXPECT_EQ(group_state.rows[row_of(36)].kind, GROUP_KIND_MAIN);
    ASSERT_EQ(matrix_spec.bands, 2) << "the inputs in a band of their own";
    EXPECT_EQ(matrix_spec.band_starts[1], 16);
    EXPECT_EQ(matrix_spec.columns, 4);
    EXPECT_EQ(group_state.word_count, 3);

    section_open("PHANTOM GROUP");
    // The first sixteen names are CH1 to CH16; effects, buses and mains have no preamp and drop
    // out.
    expected.resize(16);
    EXPECT_EQ(row_names(), expected);
    EXPECT_EQ(matrix_spec.bands, 1);
    EXPECT_EQ(group_state.word_count, 2);
}

// Main L is unified index 36, which is bit 4 of word 2, or 0x0010. Linked to main R at 37 it
// becomes 0x0030. As on the DCA page, the links are stored before the section is opened.
TEST_F(GroupPage, ACellWritesTheMemberBitsOfItsWholeUnitInOneFrame) {
    const struct {
        const char *what;
        uint16_t input_links, bus_links;
        int index, group;
        writes_t writes;
    } cases[] = {
        {"CH5", 0, 0, 4, 1, {{kMuteWord(1, 0), 1 << 4}}},
        {"the DIGI pair", 0, 0, 24, 0, {{kMuteWord(0, 1), 0x0300}}},
        {"AUX1 linked to AUX2", 0, 1, 28, 2, {{kMuteWord(2, 1), 0x3000}}},
        {"main L linked to main R", 0, kMainLinked, 36, 3, {{kMuteWord(3, 2), 0x0030}}},
        {"main L alone", 0, 0, 36, 3, {{kMuteWord(3, 2), 0x0010}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        hold(kInputLinks, c.input_links);
        hold(kBusLinks, c.bus_links);
        for (int g = 0; g < 4; g++)
            for (int w = 0; w < 3; w++) hold(kMuteWord(g, w), 0);
        section_open("MUTE GROUP");
        tap_row(c.index, c.group);
        EXPECT_EQ(writes(), c.writes);
    }
}

TEST_F(GroupPage, LinkedChannelsAreOneRowOfBothNamesWhoseCellSetsBothBits) {
    hold(kInputLinks, 1 << 1); // channels 3 and 4
    const char *names[] = {"Acoustic Guitar Left", "Acoustic Gtr R"};
    for (int i = 0; i < 2; i++)
        model_name_store(&model_names[2 + i], reinterpret_cast<const uint8_t *>(names[i]),
                         int(std::strlen(names[i])));
    section_open("MUTE GROUP");
    const group_row_t &row = group_state.rows[2];
    // The first name is cut to fifteen bytes, which ends exactly after "Guitar"; the second has
    // fourteen and fits.
    EXPECT_EQ(std::string(row.name), "Acoustic Guitar/Acoustic Gtr R");
    EXPECT_EQ(row.partner, 3);
    EXPECT_EQ(row.members, 2);
    // The pair takes row 2, so every later channel moves up by one and the second band starts at
    // 15 instead of 16.
    EXPECT_EQ(std::string(group_state.rows[3].name), "CH5");
    EXPECT_EQ(matrix_spec.band_starts[1], 15) << "15 input rows now";
    tap_row(2, 0);
    EXPECT_EQ(writes(), (writes_t{{kMuteWord(0, 0), 0x000C}}));
}

TEST_F(GroupPage, AGestureOverTwoGroupsWritesOnlyTheWordsThatDiffer) {
    hold(kMuteWord(1, 0), 0x0007);
    section_open("MUTE GROUP");
    // CH1..CH3 into groups 1..3: group 2 holds them already.
    cells_drag(0, {{0, 0}, {1, 1}, {2, 2}});
    // The drag runs diagonally but covers the full square of nine cells. Group 2 already holds
    // 0x0007, so its word would not change and is not sent.
    EXPECT_EQ(writes(), (writes_t{{kMuteWord(0, 0), 0x0007}, {kMuteWord(2, 0), 0x0007}}));
}

TEST_F(GroupPage, SwitchingAGroupMutesExactlyItsMembersAndReleasesOnlyThoseNotHeld) {
    // Group 1: CH1, CH5, FX1, AUX3 and main L; group 2 holds CH5 as well.
    hold(kMuteWord(0, 0), 0x0011);
    // Bits 10 and 14 of word 1 are unified indices 26 and 30, FX1 and AUX3. Bit 4 of word 2 is
    // main L.
    hold(kMuteWord(0, 1), 0x4400);
    hold(kMuteWord(0, 2), 0x0010);
    hold(kMuteWord(1, 0), 0x0010);
    // The switch is written first, then the members in the order of their indices. When group 1
    // goes off, CH5 is skipped only if group 2 is on and CH5 is still muted. If it was already
    // opened by hand, ch5 is 1 and it is written like the others.
    const struct {
        const char *what;
        uint16_t on1, on2, ch5;
        writes_t writes;
    } cases[] = {
        {"on",
         0,
         0,
         1,
         {{kMuteOn(0), 1},
          {mute_of(0), 0},
          {mute_of(4), 0},
          {kFx1Mute, 0},
          {kAux3Mute, 0},
          {kMainLMute, 0}}},
        {"off, CH5 held muted by group 2",
         1,
         1,
         0,
         {{kMuteOn(0), 0}, {mute_of(0), 1}, {kFx1Mute, 1}, {kAux3Mute, 1}, {kMainLMute, 1}}},
        {"off, group 2 off",
         1,
         0,
         0,
         {{kMuteOn(0), 0},
          {mute_of(0), 1},
          {mute_of(4), 1},
          {kFx1Mute, 1},
          {kAux3Mute, 1},
          {kMainLMute, 1}}},
        {"off, CH5 unmuted by hand",
         1,
         1,
         1,
         {{kMuteOn(0), 0},
          {mute_of(0), 1},
          {mute_of(4), 1},
          {kFx1Mute, 1},
          {kAux3Mute, 1},
          {kMainLMute, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        hold(kMuteOn(0), c.on1);
        hold(kMuteOn(1), c.on2);
        hold(mute_of(4), c.ch5);
        section_open("MUTE GROUP");
        on_tap(0);
        EXPECT_EQ(writes(), c.writes);
    }
}

TEST_F(GroupPage, APhantomGroupSwitchesFortyEightVoltsOfItsListedMembersOnly) {
    // Static because a constexpr table can hold pointers only to objects with static storage, and
    // layers points at both arrays.
    static constexpr uint16_t layer_a[] = {0, 1, 2, 3, 4, 5, 6}, layer_b[] = {8, 9};
    static constexpr model_layer_t layers[] = {
        {"A", MODEL_LAYER_STRIPS, layer_a, 7},
        {"B", MODEL_LAYER_STRIPS, layer_b, 2},
    };
    ScopedModel model;
    model->layers = layers;
    model->layer_count = 2;
    // CH1, CH3 and CH8, which no layer lists.
    hold(kPhantomWord(0, 0), 0x0085);
    section_open("PHANTOM GROUP");
    // Seven channels from layer A and two from layer B. Channel index 7 is in neither, so it gets
    // no row.
    EXPECT_EQ(group_state.row_count, 9);
    EXPECT_EQ(row_of(7), -1);
    on_tap(0, "ON");
    // 0x0085 sets bits 0, 2 and 7, but CH8 is left out because it has no row: a group must not
    // switch 48 V on a channel the page does not show. Here 1 turns the supply on, the opposite
    // sense to a mute word.
    EXPECT_EQ(writes(), (writes_t{{kPhantomOn(0), 1}, {kPhantom(0), 1}, {kPhantom(2), 1}}));
    hold(kPhantom(0), 1);
    hold(kPhantom(2), 1);
    hold(kPhantomOn(0), 1);
    // Opened again so that the page starts from the switched-on state just stored, and the tap
    // switches off.
    section_open("PHANTOM GROUP");
    on_tap(0, "ON");
    EXPECT_EQ(writes(), (writes_t{{kPhantomOn(0), 0}, {kPhantom(0), 0}, {kPhantom(2), 0}}));
}

TEST_F(GroupPage, TheOnButtonsAndTheSelectionFollowTheStore) {
    section_open("MUTE GROUP");
    lv_obj_t *on2 = nth_holder("MUTE", 1);
    ASSERT_NE(on2, nullptr);
    EXPECT_EQ(ui_test_bg(on2), ui_rgb565(0x353A41));
    console_sends(0x25, test_pairs({{kMuteOn(1), 1}}));
    test_captured().clear(); // the acknowledgement
    EXPECT_EQ(ui_test_bg(on2), ui_rgb565(0xE5484D));
    EXPECT_EQ(ui_test_text_color(lv_obj_get_child(on2, 0)), 0xFFFF);

    // Two levels up from the label: its parent is the switch, and the parent of that is the
    // numbered box that selects the group.
    lv_obj_t *number3 = lv_obj_get_parent(nth_holder("MUTE", 2));
    EXPECT_EQ(lv_obj_get_style_border_width(number3, LV_PART_MAIN), 0);
    // Taps near the left edge at half the box's height of 64, so that the touch lands on the box
    // and not on the switch inside it.
    ui_test_tap(lv_coord_t(ui_test_rect(number3).x + 8), lv_coord_t(ui_test_rect(number3).y + 32));
    EXPECT_EQ(group_selected[GROUP_MODE_MUTE], 2);
    EXPECT_EQ(lv_obj_get_style_border_width(number3, LV_PART_MAIN), 2);
    EXPECT_EQ(matrix_spec.highlighted_column, 2);
    // Selecting is local to the page and sends nothing to the console.
    EXPECT_TRUE(take_writes().empty());

    // A grid header selects too, and the choice outlives the page and is the mode's own.
    lv_obj_t *header4 = nullptr;
    int fours = 0;
    // The first "4" belongs to the numbered box and the second to the grid header; fours is 1 when
    // the second is reached.
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (n.text == "4" && fours++ == 1) header4 = n.obj;
    ASSERT_NE(header4, nullptr);
    lv_headless_click(header4);
    EXPECT_EQ(group_selected[GROUP_MODE_MUTE], 3);
    section_open("PHANTOM GROUP");
    // The selection is kept per mode, so choosing group 4 for mutes leaves the phantom section at
    // its first group.
    EXPECT_EQ(group_selected[GROUP_MODE_PHANTOM], 0);
    section_open("MUTE GROUP");
    EXPECT_EQ(matrix_spec.highlighted_column, group_selected[GROUP_MODE_MUTE]);
}

TEST_F(GroupPage, ResetAsksOnceAndDisarmsAfterThreeSecondsWithoutWriting) {
    hold(kMuteWord(0, 0), 1);
    section_open("MUTE GROUP");
    lv_headless_click(reset_button());
    EXPECT_EQ(system_test_label_text(reset_button()), "CONFIRM");
    EXPECT_EQ(ui_test_bg(reset_button()), ui_rgb565(0xE5484D));
    // The clock moves in steps of 10 ms: at 2990 ms RESET is still armed, and at 3010 ms the three
    // seconds have passed.
    advance(2990);
    EXPECT_EQ(group_reset.armed, 1);
    advance(20);
    EXPECT_EQ(group_reset.armed, 0);
    EXPECT_EQ(system_test_label_text(reset_button()), "RESET");
    EXPECT_EQ(ui_test_bg(reset_button()), ui_rgb565(0x353A41));
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(GroupPage, ResetReleasesTheGroupsThatAreOnThenClearsTheirMembers) {
    // Group 1 on with CH1 and CH2; group 3 off with CH2 and AUX1; CH2 muted.
    hold(kMuteOn(0), 1);
    hold(kMuteWord(0, 0), 0x0003);
    hold(kMuteWord(2, 0), 0x0002);
    hold(kMuteWord(2, 1), 0x1000);
    hold(mute_of(0), 0);
    hold(mute_of(1), 0);
    section_open("MUTE GROUP");
    lv_headless_click(reset_button());
    lv_headless_click(reset_button());
    // Members are released before their words are cleared, because the words say whom to release.
    // CH2 is opened although group 3 lists it too, since group 3 is off and holds nothing. Of the
    // twelve member words only the three that are not zero get written.
    EXPECT_EQ(writes(), (writes_t{{kMuteOn(0), 0},
                                  {mute_of(0), 1},
                                  {mute_of(1), 1},
                                  {kMuteWord(0, 0), 0},
                                  {kMuteWord(2, 0), 0},
                                  {kMuteWord(2, 1), 0}}));
    EXPECT_EQ(system_test_label_text(reset_button()), "RESET");
    // The confirming tap also ends the countdown, so nothing is left to fire later.
    EXPECT_EQ(group_reset.timer, nullptr);
}

TEST_F(GroupPage, LeavingWhileArmedDropsTheTimer) {
    section_open("MUTE GROUP");
    lv_headless_click(reset_button());
    ASSERT_NE(group_reset.timer, nullptr);
    tap_text(LV_SYMBOL_LEFT);
    EXPECT_EQ(group_reset.btn, nullptr);
    EXPECT_EQ(group_reset.timer, nullptr);
    EXPECT_EQ(group_reset.armed, 0);
    // Runs past the three seconds. A timer that outlived the page would fire here and reach for a
    // deleted button.
    advance(3100);
    EXPECT_NE(lv_headless_find_text(nav_root, ui_text_translate("NETWORK")), nullptr)
        << "the back button leads to the home grid";
}

TEST_F(GroupPage, AModelWithoutGroupsShowsItsNoteOnly) {
    ScopedModel model;
    // A base id of 0 marks the model as having no phantom groups.
    model->phantom_groups.base = 0;
    section_open("PHANTOM GROUP");
    EXPECT_NE(lv_headless_find_text(
                  nav_root, ui_text_translate("PHANTOM GROUP: not available on this model")),
              nullptr);
    EXPECT_EQ(matrix_ready, 0);
    EXPECT_EQ(group_reset.btn, nullptr);
}

TEST_F(GroupPage, TheButtonsFollowTheTitleAndEveryTextShowsWholeOnEveryCanvas) {
    const lv_point_t sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const lv_point_t size : sizes)
        for (const char *section : {"MUTE GROUP", "PHANTOM GROUP"}) {
            for (int lang : {0, 1}) {
                SCOPED_TRACE(std::to_string(size.x) + " " + section + " " + std::to_string(lang));
                lv_headless_resize(size.x, size.y);
                lang_index_set(lang);
                section_open(section);
                const int W = size.x - 8;
                // The buttons begin after the title, whose width changes with section and
                // language, so x0 is measured and not fixed.
                const int x0 =
                    font_text_width(ui_text_translate(section), font_get(9)) + W / 50 + 96;
                const int gap = W * 12 / 1600;
                // The four boxes share what remains between the title and RESET, up to 200 each.
                // At width 1600, W is 1592 and gap 11, so cw is (1345 - x0) / 4 and reaches the
                // cap once x0 is 545 or less.
                const int cw = std::min((W - 32 - W / 10 - W * 24 / 1600 - x0 - 3 * gap) / 4, 200);
                lv_obj_t *number4 = lv_obj_get_parent(
                    nth_holder(section[0] == 'M' ? "MUTE" : ui_text_translate("ON"), 3));
                // Checking the fourth box covers the start, width and gap together, as an error in
                // any of them adds up by then.
                EXPECT_EQ(ui_test_rect(number4), (ui_test_rect_t{lv_coord_t(x0 + 3 * (cw + gap)),
                                                                 72, lv_coord_t(cw), 64}));
                // RESET is 56 high at y 76 and the boxes 64 high at y 72, so both are centred on y
                // 104.
                EXPECT_EQ(
                    ui_test_rect(reset_button()),
                    (ui_test_rect_t{lv_coord_t(W - 32 - W / 10), 76, lv_coord_t(W / 10), 56}));
                expect_texts_whole(nav_root);
            }
        }
}
