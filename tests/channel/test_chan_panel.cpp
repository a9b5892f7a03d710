// The channel strip panel and the sends grid: the editors that share the value editor's place,
// POS/PRE and the cell selection, a linked aux pair and its watcher, the group memberships, copy
// and paste, and the channel arrows' steps.
#include "channel/dyn_editor.h"
#include "mixer/mixer_test_env.h"
#include "support/scoped_model.h"
#include "ui/nav_strip_nav.h"
#include "ui/nav_test_env.h"
#include "ui/ui_binding.h"

#include "chan_screen_env.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each group has a block of words kDcaStride apart, with channel slots 0 to 15 in its first word
// and 16 to 31 in the next, at bit slot & 15. DCA 2 of slot 19, for example, is word 3023 + 9 + 1
// = 3033, bit 3.
constexpr uint16_t kDcaMembers = 3019 + 4, kDcaStride = 9;
// The tests reach slots 0 to 15 of a mute or phantom group one word past the group's start, unlike
// the DCA groups. Mute group 4 of slot 3 is word 3057 + 3 * 5 + 1 = 3073, bit 3.
constexpr uint16_t kMuteGroups = 3057, kMuteStride = 5, kPhantomGroups = 3078, kPhantomStride = 3;

// The strip panel's COPY and PASTE buttons.
constexpr ui_test_rect_t kCopyButton = {1444, 482, 72, 58}, kPasteButton = {1520, 482, 72, 58};

// The fixture finds widgets by where they stand and what they say, since the buttons of a send
// cell are not kept in any variable the tests use. chan_send_cells supplies the cell panels, and
// everything else is measured from their coordinates.
class ChanPanel : public ChanScreenTest {
protected:
    // The POS or PRE button of send cell i.
    static lv_obj_t *prepost(int cell, bool pre) {
        // The search covers the whole page and keeps a label only if it lies between the cell's
        // left and right edges. Height is not compared, so a cell may hold just one label with
        // this text. The label's parent is returned because that is the object with the background
        // and the click. Nothing is cached, so a call after a rebuild finds the new button.
        lv_obj_t *panel = chan_send_cells.cells[cell].panel;
        const lv_area_t p = ui_test_coords(panel);
        const char *text = pre ? "PRE" : "POS";
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == text && n.coords.x1 >= p.x1 && n.coords.x2 <= p.x2)
                return lv_obj_get_parent(n.obj);
        return nullptr;
    }
    // Presses send cell i's fader and lets go without moving it.
    static void press_send_fader(int cell) {
        // The point is 53 % across the panel, rounded by the + 50, and 200 design units below its
        // top. A panel from x 8 to 134 gives 8 + (53 * 126 + 50) / 100 = 75. Both scale with the
        // panel, so the press lands on the fader at each cell width.
        const lv_area_t p = ui_test_coords(chan_send_cells.cells[cell].panel);
        const lv_coord_t x = lv_coord_t(p.x1 + (53 * (p.x2 - p.x1) + 50) / 100),
                         y = lv_coord_t(p.y1 + ui_du_y(200));
        ui_test_press(x, y);
        ui_test_release();
    }
};

TEST_F(ChanPanel, PosAndPreWriteBitFifteenAndSelectTheirCell) {
    // The third aux send of channel slot 1, which cell 2 of the grid shows. Cells count from 0 in
    // the order of the aux words.
    const uint16_t aux3 = uint16_t(chan_block(1) + kAuxOfs + 2);
    hold(aux3, 1200);
    open_channel(1);
    const struct {
        const char *what;
        uint16_t stored;
        bool pre;
        // Bit 15 is the pre-fader flag and shares the word with the level. Only that bit may
        // change: 1200 is 0x04B0, so PRE must send 0x84B0, and with bit 14 set beforehand 0xC4B0.
        uint16_t written;
    } cases[] = {
        {"PRE on a post-fader send", 1200, true, 0x8000 | 1200},
        {"POS on it again", 0x8000 | 1200, false, 1200},
        {"POS once more writes again", 1200, false, 1200},
        {"bit 14 passes through PRE", 0x4000 | 1200, true, 0xC000 | 1200},
        {"and through POS", 0xC000 | 1200, false, 0x4000 | 1200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The word is set afresh for each case, so no case leans on what the tap before it left
        // behind.
        param_set_local(aux3, c.stored);
        tap(prepost(2, c.pre));
        // The whole list is compared, so a tap has to send exactly one write. That holds for POS
        // on a send that is post-fader already: the value stays 1200 and is sent all the same.
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{aux3, c.written}}));
        // The PRE button is looked at after either tap. It is green while bit 15 is set and grey
        // otherwise, so a POS tap has to repaint it too.
        EXPECT_EQ(ui_test_bg(prepost(2, true)),
                  c.written & 0x8000 ? ui_rgb565(0x3DBE6B) : ui_rgb565(0x353A41));
        EXPECT_EQ(chan_send_cells.selected, 2);
        EXPECT_FALSE(hidden(chan_send_editor));
        EXPECT_EQ(chan_send_fader->id, aux3);
    }
}

// Three editors compete for one place on the page: the channel fader, the send fader and the
// processing knob. Each way of choosing one is followed by a check that the others are hidden and
// that the loser's selection is dropped.
TEST_F(ChanPanel, TheValueEditorsPlaceGoesToOneEditorAtATime) {
    open_processing(4, DYN_MODE_COMP);
    // Knobs and cell 9 are used by index below, so the test stops here if the page was built
    // without them.
    ASSERT_GT(dyn_knob_count, 0);
    ASSERT_GE(chan_send_cells.count, 12);
    EXPECT_FALSE(hidden(chan_fader_editor));
    EXPECT_TRUE(hidden(chan_send_editor));
    EXPECT_TRUE(hidden(chan_proc_panel));

    dyn_knob_select(0);
    EXPECT_FALSE(hidden(chan_proc_panel));
    EXPECT_TRUE(hidden(chan_fader_editor));

    // A send cell takes the place from the compressor's knob.
    press_send_fader(9);
    EXPECT_EQ(chan_send_cells.selected, 9);
    // -1 means no knob is selected. Without this reset the knob would still look chosen while its
    // editor is hidden.
    EXPECT_EQ(dyn_knob_sel, -1);
    EXPECT_TRUE(hidden(chan_proc_panel));
    EXPECT_FALSE(hidden(chan_send_editor));
    // The eight aux cells take indices 0 to 7, so cell 9 is the second FX send and its word is
    // kFxOfs + 1.
    EXPECT_EQ(chan_send_fader->id, chan_block(4) + kFxOfs + 1);
    EXPECT_EQ(ui_test_bg(chan_send_cells.cells[9].panel), ui_rgb565(ui_theme_color(0x29597B)));
    // The same cell again changes nothing.
    dyn_knob_select(1);
    chan_send_select(9);
    EXPECT_EQ(dyn_knob_sel, 1);
    EXPECT_FALSE(hidden(chan_proc_panel));

    // The name card hands it to the channel fader editor.
    chan_send_select(3);
    tap(chan_name_card);
    EXPECT_EQ(chan_send_cells.selected, -1);
    // The cell that loses the selection has to return to its plain colour, not only to leave the
    // selected index.
    EXPECT_EQ(ui_test_bg(chan_send_cells.cells[3].panel), ui_rgb565(ui_theme_color(0x183041)));
    EXPECT_FALSE(hidden(chan_fader_editor));
    EXPECT_TRUE(hidden(chan_send_editor));
    EXPECT_TRUE(hidden(chan_proc_panel));
    EXPECT_EQ(ui_test_bg(chan_name_card), UI_COLOR_SELECTED_BG);
    EXPECT_EQ(lv_obj_get_style_border_width(chan_name_card, LV_PART_MAIN), 2);
    // A knob takes it back and the card shows not selected.
    dyn_knob_select(0);
    EXPECT_EQ(ui_test_bg(chan_name_card), UI_COLOR_CARD_BG);
    EXPECT_FALSE(hidden(chan_proc_panel));
}

// On the channel page the rival for the place is a knob target instead of a dynamics knob. The
// test goes both ways: the send cell clears the target, then the GAIN box clears the cell.
TEST_F(ChanPanel, ASendCellDropsTheKnobTargetOfTheChannelPage) {
    open_channel(4);
    tap(chan_value_labels[CHAN_KNOB_GAIN]);
    // Without a visible knob fader at this point, the later check that it is hidden would prove
    // nothing.
    ASSERT_FALSE(hidden(chan_knob_fader->container));
    press_send_fader(0);
    EXPECT_EQ(chan_knob_target, CHAN_KNOB_NONE);
    EXPECT_TRUE(hidden(chan_knob_fader->container));
    EXPECT_FALSE(hidden(chan_send_editor));
    EXPECT_EQ(chan_send_fader->id, chan_block(4) + kAuxOfs);
    // The box takes it again.
    tap(chan_value_labels[CHAN_KNOB_GAIN]);
    EXPECT_EQ(chan_send_cells.selected, -1);
    EXPECT_TRUE(hidden(chan_send_editor));
}

TEST_F(ChanPanel, ALinkedAuxPairSharesAPanAndAConsoleUnlinkRebuildsTheGrid) {
    // Each bit of the link word joins one pair of aux buses, and bit 0 is the first pair.
    hold(kBusLinkWord, 1); // AUX 1/2
    // The pair's own pan word for channel slot 6: pair 0, and four words for each channel before
    // it, so 3100 + 0 + 24 = 3124.
    const uint16_t pan = uint16_t(3100 + 0 + 4 * 6);
    hold(pan, 100);
    open_channel(6);
    const lv_area_t cell0 = ui_test_coords(chan_send_cells.cells[0].panel);
    // The pair's faders are the short ones; AUX 3 keeps the full height.
    int short_faders = 0, pan_sliders = 0;
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root)) {
        short_faders +=
            n.coords.y1 == ui_du_y(802) && lv_area_get_height(&n.coords) == ui_du_y(159);
        // The slider is known by its left edge, 22 units into cell 0 less 6 pixels of touch area,
        // and by its top edge. One slider has to serve both cells, so a second match would mean
        // one per cell.
        pan_sliders += n.coords.x1 == cell0.x1 + ui_du_x(22) - 6 && n.coords.y1 == ui_du_y(777);
    }
    EXPECT_EQ(short_faders, 2);
    EXPECT_EQ(pan_sliders, 1) << "one slider's touch area across both cells";

    // A rebuild replaces the page's root object, so comparing this pointer shows whether one took
    // place.
    lv_obj_t *root_before = nav_root;
    // The word changes in the local store, as it does when the console reports an unlink. The page
    // notices by a timed check, so nothing may happen after 5 ms, while 5 + 10 = 15 ms is past the
    // 10 ms limit.
    param_set_local(kBusLinkWord, 0);
    step(5);
    EXPECT_EQ(nav_root, root_before) << "not before 10 ms";
    step(10);
    EXPECT_NE(nav_root, root_before);
    // The rebuild has to stay on the channel that was open.
    EXPECT_EQ(nav_row, 6);
    short_faders = 0;
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        short_faders +=
            n.coords.y1 == ui_du_y(802) && lv_area_get_height(&n.coords) == ui_du_y(159);
    EXPECT_EQ(short_faders, 0);
    // A change of another bit (main L/R) rebuilds nothing.
    root_before = nav_root;
    // The four aux pairs use bits 0 to 3 and bit 4 lies beyond them. Thirty milliseconds give the
    // watcher time for several checks, so an unwanted rebuild would show.
    param_set_local(kBusLinkWord, 1 << 4);
    step(30);
    EXPECT_EQ(nav_root, root_before);
}

// Each case starts from a known word, taps one group button and expects a single write in which
// only the channel's own bits differ. In 0x8000 to 0x8008, bit 15 belongs to another channel and
// has to survive. A linked or fixed stereo pair changes two bits in the same write.
TEST_F(ChanPanel, GroupButtonsChangeTheChannelsMembershipInTheirWord) {
    const struct {
        const char *what;
        int channel;
        uint16_t input_links;
        int group;
        uint16_t word, before, after;
        const char *caption;
    } cases[] = {
        {"DCA 2 of channel 4 joins", 3, 0, 1, uint16_t(kDcaMembers + kDcaStride), 0x8000, 0x8008,
         "DCA GROUP"},
        {"DCA 1 of channel 20, in the second word", 19, 0, 0, uint16_t(kDcaMembers + 1), 0x0000,
         0x0008, "DCA GROUP"},
        {"mute group 4 of channel 4 leaves", 3, 0, 3, uint16_t(kMuteGroups + 3 * kMuteStride + 1),
         0x0018, 0x0010, "MUTE GROUP"},
        {"linked channels 3 and 4 join together", 2, 1 << 1, 0, uint16_t(kDcaMembers), 0x0000,
         0x000C, "DCA GROUP"},
        {"DIGI and its partner", kDigiSlot, 0, 2, uint16_t(kDcaMembers + 2 * kDcaStride + 1),
         0x0000, 0x0300, "DCA GROUP"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The link word is set in each case, zero included, so the link of one case does not reach
        // the next. Bit 1 joins slots 2 and 3, hence the expected 0x000C.
        param_set_local(kLinkWord, c.input_links);
        hold(c.word, c.before);
        // The page is opened after both words are in place, so its buttons are built from the
        // values of this case.
        open_channel(c.channel);
        // The group buttons are identified by their place below this caption, because the DCA and
        // mute rows look alike.
        const lv_area_t caption = ui_test_coords(label_of(c.caption));
        // The buttons under the caption, in their order.
        std::vector<lv_obj_t *> buttons;
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (lv_obj_has_flag(n.obj, LV_OBJ_FLAG_CLICKABLE) && n.coords.x1 >= ui_du_x(1444) &&
                n.coords.y1 > caption.y2 && n.coords.y1 < caption.y2 + ui_du_y(110))
                buttons.push_back(n.obj);
        // The group number indexes this list, so anything but four buttons has to stop the test
        // before the access.
        ASSERT_EQ(buttons.size(), 4u);
        tap(buttons[size_t(c.group)]);
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{c.word, c.after}}));
        // The colour is judged by the channel's bit within its word. Slot 19 has bit 19 & 15 = 3,
        // so 0x0008 counts as a member; for slot 3 the word 0x0010 has bit 3 clear and the button
        // turns grey.
        const bool member = (c.after >> (c.channel & 15)) & 1;
        EXPECT_EQ(ui_test_bg(buttons[size_t(c.group)]),
                  member ? ui_rgb565(0x03B1E7) : ui_rgb565(0x353A41));
    }
}

TEST_F(ChanPanel, CopyAndPasteWriteTheBlockAndTheGroupBitsWithinOneWord) {
    // Channel 3's block and memberships: DCA 2, mute group 1 and phantom group 3.
    for (int i = 0; i < 62; i++) hold(uint16_t(chan_block(3) + i), uint16_t(1000 + i));
    // Channel 5 belongs to exactly the DCA and mute groups that channel 3 does not. Pasting
    // therefore has to set bit 5 in one word of each kind and clear it in the other three, while
    // bit 3 of channel 3 stays.
    for (int g = 0; g < 4; g++) {
        hold(uint16_t(kDcaMembers + g * kDcaStride), g == 1 ? 1 << 3 : 1 << 5);
        hold(uint16_t(kMuteGroups + g * kMuteStride + 1), g == 0 ? 1 << 3 : 1 << 5);
        hold(uint16_t(kPhantomGroups + g * kPhantomStride + 1), g == 2 ? 1 << 3 : 0);
        hold(uint16_t(kDcaMembers + g * kDcaStride + 1), 0);
    }
    // Both targets start with zeros, so a value of 1000 and up in a write can only come from the
    // clipboard.
    for (int c : {5, 20})
        for (int i = 0; i < 62; i++) hold(uint16_t(chan_block(c) + i), 0);
    open_channel(3);
    tap(chan_object_at(kCopyButton));
    // Coordinates are only valid after a layout pass, and has_rect compares coordinates.
    lv_obj_update_layout(screen);
    EXPECT_EQ(chan_clipboard.source, 3);
    EXPECT_TRUE(has_rect({736, 8, 64, 64})) << "the page shows what waits";
    EXPECT_TRUE(sent_writes().empty());

    open_channel(5);
    tap(chan_object_at(kPasteButton));
    // The order is part of the check: 62 block words by rising id, then the four DCA, four mute
    // and four phantom words, 74 writes in all. A group word is sent even if its value does not
    // change, as with the phantom groups that hold 0.
    std::vector<param_write> expected;
    for (int i = 0; i < 62; i++)
        expected.push_back({uint16_t(chan_block(5) + i), uint16_t(1000 + i)});
    for (int g = 0; g < 4; g++)
        expected.push_back(
            {uint16_t(kDcaMembers + g * kDcaStride), uint16_t(g == 1 ? 1 << 3 | 1 << 5 : 0)});
    for (int g = 0; g < 4; g++)
        expected.push_back(
            {uint16_t(kMuteGroups + g * kMuteStride + 1), uint16_t(g == 0 ? 1 << 3 | 1 << 5 : 0)});
    for (int g = 0; g < 4; g++)
        expected.push_back({uint16_t(kPhantomGroups + g * kPhantomStride + 1),
                            uint16_t(g == 2 ? 1 << 3 | 1 << 5 : 0)});
    EXPECT_EQ(sent_writes(), expected);
    lv_obj_update_layout(screen);
    EXPECT_FALSE(has_rect({736, 8, 64, 64})) << "pasted: the indicator goes";
    EXPECT_EQ(nav_row, 5);

    // Into another 16-channel word: the block and no group bits.
    open_channel(20);
    tap(chan_object_at(kPasteButton));
    const std::vector<param_write> w = sent_writes();
    ASSERT_EQ(w.size(), 62u);
    EXPECT_EQ(w.front(), (param_write{chan_block(20), 1000}));
    EXPECT_EQ(w.back(), (param_write{uint16_t(chan_block(20) + 61), 1061}));
}

TEST_F(ChanPanel, PasteOfAnEmptyClipboardWritesNothing) {
    open_channel(5);
    tap(chan_object_at(kPasteButton));
    EXPECT_TRUE(sent_writes().empty());
    // The panel's keys act only on a channel page of a channel that is not fixed stereo.
    chan_panel_copy_paste(0);
    EXPECT_EQ(chan_clipboard.source, 5);
    open_channel(kDigiSlot);
    // The clipboard is emptied again, with -1 for no source. Otherwise a copy refused on DIGI
    // could not be told from the earlier one.
    chan_clipboard = {{}, -1, 0};
    chan_panel_copy_paste(0);
    EXPECT_EQ(chan_clipboard.source, -1);
}

TEST_F(ChanPanel, StepsSkipTheChannelsNoLayerLists) {
    const struct {
        // The reached value -2 means there is no channel to go to. It has to differ from -1, which
        // is passed through for a step to before channel 0.
        int current, target, reached;
    } cases[] = {
        {0, -1, -1}, // a negative target as it is: before channel 0
        {4, 5, 5},
        {5, 4, 4},
        {15, 16, kDigiSlot},
        {kDigiSlot, 23, 15},
        {kDigiSlot, kDigiRSlot, -2},
        {15, 26, -2},
        {3, 40, -2},
    };
    for (const auto &c : cases) {
        // The step's direction follows from the current channel. Target 16 from 15 moves up to
        // DIGI, while 23 from DIGI moves down past the unlisted slots to 15.
        chan_current = c.current;
        EXPECT_EQ(chan_step_to_valid(c.target), c.reached) << c.current << " -> " << c.target;
    }
    // The arrows: from channel 16 on to DIGI, and from DIGI back to channel 16.
    open_channel(15);
    // The second argument is the channel the arrow aims at, one beside the open one. The callback
    // has to correct it by the same rule before it opens the page.
    nav_test_click(nav_channel_step_clicked_cb, 16);
    EXPECT_EQ(nav_row, kDigiSlot);
    nav_test_click(nav_channel_step_clicked_cb, kDigiSlot - 1);
    EXPECT_EQ(nav_row, 15);
}

} // namespace

namespace {

// The send cells' places and the main cells' names, by the model's aux count.
TEST_F(ChanPanel, TheGridSharesItsWidthByTheAuxCount) {
    ScopedModel model;
    const struct {
        const char *what;
        int aux, fx, single_main;
        ui_test_rect_t first_aux, last_aux, left, right;
        const char *left_name;
        int prepost_font;
    } cases[] = {
        {"eight: the fixed places",
         8,
         2,
         0,
         {8, 694, 127, 298},
         {928, 694, 128, 298},
         {1328, 694, 130, 298},
         {1462, 694, 130, 298},
         "LEFT",
         2},
        {"four, single main: three groups",
         4,
         2,
         1,
         {8, 694, 232, 298},
         {717, 694, 233, 298},
         {1274, 694, 157, 298},
         {1435, 694, 157, 298},
         "MAIN(L)",
         2},
        {"twelve: one shared width",
         12,
         2,
         0,
         {8, 694, 96, 298},
         {1087, 694, 97, 298},
         {1388, 694, 99, 298},
         {1489, 694, 99, 298},
         "LEFT",
         5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        model->aux_count = uint8_t(c.aux);
        model->fx_count = uint8_t(c.fx);
        model->single_main = uint8_t(c.single_main);
        open_channel(3);
        // Two main cells follow the aux and FX sends even on a single-main model, where only the
        // name changes: 8 + 2 + 2 = 12 cells, 4 + 2 + 2 = 8 and 12 + 2 + 2 = 16.
        const int n = c.aux + c.fx + 2;
        ASSERT_EQ(chan_send_cells.count, n);
        const auto rect = [](int i) { return ui_test_rect(chan_send_cells.cells[i].panel); };
        EXPECT_EQ(rect(0), c.first_aux);
        EXPECT_EQ(rect(c.aux - 1), c.last_aux);
        // The mains are the last two cells, so they are counted from the end and not from the aux
        // count.
        EXPECT_EQ(rect(n - 2), c.left);
        EXPECT_EQ(rect(n - 1), c.right);
        EXPECT_NE(label_of(c.left_name), nullptr);
        // The button's first child is its label. At 96 units wide the cells need another font than
        // at 127 or 232.
        EXPECT_EQ(ui_test_font(lv_obj_get_child(prepost(0, false), 0)), font_get(c.prepost_font));
        // Cells never overlap and keep within the canvas.
        for (int i = 1; i < n; i++) EXPECT_LT(rect(i - 1).x + rect(i - 1).w, rect(i).x + 1) << i;
        // With twelve aux buses the last cell ends at 1489 + 99 = 1588.
        EXPECT_LE(rect(n - 1).x + rect(n - 1).w, 1600);
    }
}

TEST_F(ChanPanel, ALinkedAuxPairWithoutSendPansGetsNoPanSlider) {
    ScopedModel model;
    // A base of 0 stands for a model that has no send pan words, so a slider would have nothing to
    // write to. The aux pair itself is still linked.
    model->send_pan_base = 0;
    hold(kBusLinkWord, 1);
    open_channel(6);
    const lv_area_t cell0 = ui_test_coords(chan_send_cells.cells[0].panel);
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        EXPECT_FALSE(n.coords.x1 == cell0.x1 + ui_du_x(22) - 6 && n.coords.y1 == ui_du_y(777))
            << "a pan slider on a model without send pans";
    // The pair keeps its short faders and its L and R.
    int short_faders = 0;
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        short_faders +=
            n.coords.y1 == ui_du_y(802) && lv_area_get_height(&n.coords) == ui_du_y(159);
    EXPECT_EQ(short_faders, 2);
}

TEST_F(ChanPanel, WithoutTheLayersRowTheFaderViewBuildsItsOwnRowOfFourteen) {
    ScopedModel model;
    model->strip_row_min_slots = 0;
    // The view decides what the page builds, so it is set before a channel is opened.
    chan_view = CHAN_VIEW_FADER;
    const struct {
        int channel;
        std::vector<ui_test_rect_t> columns;
        size_t count;
    } cases[] = {
        // Channels 1..14: from column 10 on one unit wider, each one unit further on.
        {3, {{188, 68, 81, 618}, {1018, 68, 82, 618}, {1270, 68, 82, 618}}, 14},
        // Channels 15 and 16, the last mono inputs.
        {15, {{188, 68, 81, 618}, {271, 68, 81, 618}}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        open_channel(c.channel);
        // Columns stand 83 units apart from 188, so column 10 starts at 188 + 10 * 83 = 1018. From
        // there the step is 84, which puts column 13 at 1018 + 3 * 84 = 1270.
        for (const ui_test_rect_t &r : c.columns) EXPECT_TRUE(has_rect(r)) << r;
        // The strips are counted by their shared top edge and height. This catches surplus strips
        // that the listed rectangles would miss: 14 on the first page, and 2 on the page that
        // holds slots 14 and 15.
        size_t panels = 0;
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            panels += n.coords.y1 == 68 && lv_area_get_height(&n.coords) == 618;
        EXPECT_EQ(panels, c.count);
    }
}

} // namespace
