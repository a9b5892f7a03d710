// The sidechain box and its popup, and the display names of input channels.
#include "channel/chan_names.h"
#include "link/link_meters.h"

#include "dyn_test_env.h"

#include <cstring>
#include <vector>

namespace {

// Channel 24 and 25 are the DIGI pair; channel 1 is channel 0's pair partner.
constexpr uint16_t kDigiLCompSource = 8192 + 64 + 62 * 24 + 29;
// One block of 62 words after the left side's word: 9773 + 62 = 9835.
constexpr uint16_t kDigiRCompSource = 8192 + 64 + 62 * 25 + 29;
// Comes to 8347, which is 8192 plus channel 1's compressor on word, 155.
constexpr uint16_t kCh1CompSource = 8192 + 64 + 62 + 29;

// Opens the compressor editor on a page and drives the sidechain box and popup through the widgets
// they publish in dyn_controls and dyn_sc_popup. Writes are then compared with the words expected
// for the channel and its pair partner.
class DynSidechain : public DynPageTest {
protected:
    void SetUp() override {
        DynPageTest::SetUp();
        for (uint16_t id : {kDigiLCompSource, kDigiRCompSource, kCh1CompSource}) hold(id, 0);
        // The offer has to be in place before an editor is opened, since the box stays hidden
        // without it.
        hold(kSidechainCaps, 0x81);
        // A length of 0 means no console name, so labels fall back to the built-in CH and DIGI
        // names that the tests look for.
        for (model_name_t &n : model_names) n.len = 0;
    }
    void TearDown() override {
        for (model_name_t &n : model_names) n.len = 0;
        DynPageTest::TearDown();
    }
    void channel_open(int channel) {
        dyn_editor_create(root, channel, DYN_MODE_COMP, editor);
        settle();
    }
    // Calls the click handler directly, without an event. A failed ASSERT leaves just this helper,
    // not the calling test.
    void popup_open(void) {
        dyn_sidechain_clicked_cb(nullptr);
        ASSERT_NE(dyn_sc_popup.layer, nullptr);
    }
    std::vector<std::string> item_texts(void) {
        std::vector<std::string> t;
        for (int k = 0; k < dyn_sc_popup.count; k++)
            t.push_back(lv_label_get_text(dyn_sc_popup.items[k].label));
        return t;
    }
    // The item showing text; null when there is none.
    lv_obj_t *item(const char *text) {
        // Items are found by the label the user sees, so a lookup also depends on the names being
        // the built-in ones.
        for (int k = 0; k < dyn_sc_popup.count; k++)
            if (std::strcmp(lv_label_get_text(dyn_sc_popup.items[k].label), text) == 0)
                return dyn_sc_popup.items[k].btn;
        return nullptr;
    }
    std::string button_text(void) { return lv_label_get_text(dyn_controls.sidechain.label); }
    static constexpr uint16_t lit_bg = ui_rgb565(0x03B1E7), plain_bg = ui_rgb565(0x353A41);
};

TEST_F(DynSidechain, ThePopupListsTheStripLayersChannelsOnceWithDigiAsOnePair) {
    channel_open(0);
    popup_open();
    std::vector<std::string> expected = {"SELF"};
    // Labels count from 1, and so do the source values: CH3 is written as 3, which leaves 0 for
    // SELF.
    for (int c = 1; c <= 16; c++) expected.push_back("CH" + std::to_string(c));
    expected.push_back("DIGI");
    EXPECT_EQ(item_texts(), expected);
    // 17 channels: (17 / 7) x 60 + 268 units high, three rows of items below SELF's row.
    lv_obj_t *box = lv_obj_get_child(dyn_sc_popup.layer, 0);
    // The division is a whole-number one: 17 / 7 = 2, and 2 x 60 + 268 = 388.
    EXPECT_EQ(ui_test_rect(box).h, 388);
    EXPECT_EQ(ui_test_rect(item("DIGI")).y - ui_test_rect(item("SELF")).y, 120);
    EXPECT_NE(lv_headless_find_text(box, "CH1  -  COMP"), nullptr);
    // The edited channel's own item is faded and cannot be chosen.
    EXPECT_FALSE(lv_obj_has_flag(item("CH1"), LV_OBJ_FLAG_CLICKABLE));
    // Fading and refusing clicks are separate properties of the item, so both are checked; 90 is
    // out of a full opacity of 255.
    EXPECT_EQ(lv_obj_get_style_opa(item("CH1"), LV_PART_MAIN), 90);
    EXPECT_TRUE(lv_obj_has_flag(item("CH2"), LV_OBJ_FLAG_CLICKABLE));
}

TEST_F(DynSidechain, TheDigiPairIsItsOwnChannelOnEitherSide) {
    // Both sides of the pair share one item, so it has to be blocked whichever side is being
    // edited.
    for (int channel : {24, 25}) {
        channel_open(channel);
        popup_open();
        EXPECT_FALSE(lv_obj_has_flag(item("DIGI"), LV_OBJ_FLAG_CLICKABLE)) << channel;
        EXPECT_EQ(lv_obj_get_style_opa(item("DIGI"), LV_PART_MAIN), 90) << channel;
        page_clear();
    }
}

TEST_F(DynSidechain, ChoosingASourceWritesItAndShowsItsName) {
    channel_open(0);
    EXPECT_EQ(button_text(), "SELF");
    // The border marks a foreign source: 0 wide for SELF, 2 wide once another channel is chosen.
    EXPECT_EQ(lv_obj_get_style_border_width(dyn_controls.sidechain.btn, LV_PART_MAIN), 0);
    popup_open();
    lv_headless_click(item("CH3"));
    // Taking the writes also empties the record, so the next check sees just what the second click
    // sent.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kCompSource, 3}}));
    EXPECT_EQ(ui_test_bg(item("CH3")), lit_bg);
    EXPECT_EQ(ui_test_bg(item("SELF")), plain_bg);
    EXPECT_EQ(button_text(), "CH3");
    EXPECT_EQ(lv_obj_get_style_border_width(dyn_controls.sidechain.btn, LV_PART_MAIN), 2);
    // Works without opening the popup again, because choosing an item leaves it open.
    lv_headless_click(item("SELF"));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kCompSource, 0}}));
    EXPECT_EQ(button_text(), "SELF");
}

TEST_F(DynSidechain, APairKeepsOneSource) {
    struct Case {
        const char *name;
        int channel;
        uint16_t links;
        std::vector<param_write> writes;
    };
    // The link word's value 1 joins channels 0 and 1. Channels 24 and 25 are written together even
    // with no link set. In both pairs the edited channel's word goes out first.
    const Case cases[] = {
        {"unlinked", 0, 0, {{kCompSource, 3}}},
        {"linked", 0, 1, {{kCompSource, 3}, {kCh1CompSource, 3}}},
        {"the fixed pair", 24, 0, {{kDigiLCompSource, 3}, {kDigiRCompSource, 3}}},
    };
    for (const Case &c : cases) {
        param_set_local(kInputLinks, c.links);
        channel_open(c.channel);
        popup_open();
        lv_headless_click(item("CH3"));
        EXPECT_EQ(take_writes(), c.writes) << c.name;
        page_clear();
    }
    // A partner that already has the source is not written again.
    param_set_local(kInputLinks, 1);
    // Relies on the linked case above, which left 3 in channel 1's source word. The edited
    // channel's own word is still written although it holds 3 as well.
    channel_open(0);
    dyn_sidechain_set(3);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kCompSource, 3}}));
}

TEST_F(DynSidechain, TheSourceShowsWhateverTheConsoleSends) {
    struct Case {
        uint16_t source;
        const char *button;
        const char *lit_item; // null: none
    };
    // A source is the channel index plus 1, so 25 and 26 are channels 24 and 25, the two DIGI
    // sides. A number without an item still gets a button text, and then no item may be lit.
    const Case cases[] = {
        {0, "SELF", "SELF"},       {1, "CH1", "CH1"},           {25, "DIGI", "DIGI"}, // DIGI L
        {26, "DIGI", "DIGI"}, // DIGI R lights the pair's item
        {1000, "CH1000", nullptr}, {65535, "CH65535", nullptr},
    };
    // Channel 2's source word, two blocks of 62 after channel 0's.
    hold(kCompSource + 124, 0);
    channel_open(2);
    popup_open();
    for (const Case &c : cases) {
        // The value is stored before subscribers are told, so a handler that reads the store finds
        // the new source.
        param_set_local(kCompSource + 124, c.source);
        param_notify(kCompSource + 124, c.source);
        EXPECT_EQ(button_text(), c.button) << c.source;
        for (int k = 0; k < dyn_sc_popup.count; k++) {
            // The null test must come first, since item() passes its text to strcmp.
            const bool lit = c.lit_item && item(c.lit_item) == dyn_sc_popup.items[k].btn;
            // Going through all items also proves that the one lit by the previous case has gone
            // back to plain.
            EXPECT_EQ(ui_test_bg(dyn_sc_popup.items[k].btn), lit ? lit_bg : plain_bg)
                << c.source << " item " << k;
        }
    }
}

TEST_F(DynSidechain, TheBoxShowsOnlyWhileTheConsoleOffersTheSidechain) {
    struct Case {
        uint16_t caps;
        bool shown;
    };
    // Both 0x80 and 0x01 are needed: 0x80 alone lacks the low bit, and 0x7F has it but lacks the
    // high one.
    const Case cases[] = {{0x81, true}, {0xFF, true}, {0x80, false}, {0x7F, false}, {0, false}};
    channel_open(0);
    for (const Case &c : cases) {
        param_set_local(kSidechainCaps, c.caps);
        param_notify(kSidechainCaps, c.caps);
        EXPECT_EQ(!lv_obj_has_flag(dyn_controls.sidechain.btn, LV_OBJ_FLAG_HIDDEN), c.shown)
            << c.caps;
        // The panel gives up the box's space when it is hidden: 381 - 301 = 80 units.
        EXPECT_EQ(ui_test_rect(dyn_controls.panel).h, c.shown ? 381 : 301) << c.caps;
    }
}

TEST_F(DynSidechain, AConsoleThatWithdrawsTheSidechainClosesThePopup) {
    channel_open(0);
    popup_open();
    // Drops 0x80 from the held 0x81 while the popup is open, which ends the offer.
    param_set_local(kSidechainCaps, 0x01);
    param_notify(kSidechainCaps, 0x01);
    lv_headless_run(30);
    EXPECT_EQ(dyn_sc_popup.layer, nullptr);
    EXPECT_TRUE(lv_obj_has_flag(dyn_controls.sidechain.btn, LV_OBJ_FLAG_HIDDEN));
}

TEST_F(DynSidechain, CloseOrATapBesideTheDialogClosesThePopup) {
    channel_open(0);
    popup_open();
    // The text search returns the label, and its parent is the button that takes the click.
    lv_headless_click(lv_obj_get_parent(lv_headless_find_text(dyn_sc_popup.layer, "CLOSE")));
    lv_headless_run(30);
    EXPECT_EQ(dyn_sc_popup.layer, nullptr);
    popup_open();
    ui_test_tap(20, 20);
    lv_headless_run(30);
    EXPECT_EQ(dyn_sc_popup.layer, nullptr);
    EXPECT_TRUE(take_writes().empty());
    // The box opens it again, once.
    lv_headless_click(dyn_controls.sidechain.btn);
    lv_obj_t *layer = dyn_sc_popup.layer;
    ASSERT_NE(layer, nullptr);
    // A second request while the popup is open must keep the same layer instead of stacking
    // another over it.
    dyn_sidechain_clicked_cb(nullptr);
    EXPECT_EQ(dyn_sc_popup.layer, layer);
}

TEST_F(DynSidechain, TheEditorAsksForTheSidechainWordsAndTheOfferAgainLater) {
    // Creates the editor directly instead of through channel_open(), so the first read can be
    // examined before any settling.
    dyn_editor_create(root, 0, DYN_MODE_COMP, editor);
    auto reads = [] {
        std::vector<std::vector<uint16_t>> r;
        for (const test_datagram &d : test_captured()) {
            if (d.bytes[2] != 0x06) continue;
            std::vector<uint16_t> ids;
            // Ids are big-endian pairs from byte 3 on, and the bound leaves out the last two
            // bytes. A nine-byte read gives ids at 3 and 5 and stops at 7, because 7 + 3 is past
            // the end.
            for (size_t i = 3; i + 3 < d.bytes.size(); i += 2)
                ids.push_back(uint16_t(d.bytes[i] << 8 | d.bytes[i + 1]));
            r.push_back(ids);
        }
        return r;
    };
    EXPECT_EQ(reads(), (std::vector<std::vector<uint16_t>>{{kSidechainCaps, kCompSource}}));
    // The record accumulates, so one read after 140 ms means no repeat yet. The next 30 ms bring
    // the repeat, for the capability word alone, and another 500 ms add nothing.
    lv_headless_run(140);
    EXPECT_EQ(reads().size(), 1u);
    lv_headless_run(30);
    EXPECT_EQ(reads(), (std::vector<std::vector<uint16_t>>{{kSidechainCaps, kCompSource},
                                                           {kSidechainCaps}}));
    lv_headless_run(500);
    EXPECT_EQ(reads().size(), 2u) << "once";
}

TEST_F(DynSidechain, DisplayNames) {
    const char *tom = "Tom";
    model_name_store(&model_names[3], reinterpret_cast<const uint8_t *>(tom), 3);
    // The control character 0x01 makes the whole name unusable, so channel 5 shows CH6 and not a
    // lone A.
    const uint8_t bad[] = {'A', 0x01};
    model_name_store(&model_names[5], bad, 2);
    struct Case {
        int channel;
        size_t size;
        const char *name;
    };
    // Built-in names use the index plus 1 even outside the channel range: -1 gives CH0 and 1000
    // gives CH1001. With a size of 3, CH16 is cut to two characters and the terminator.
    const Case cases[] = {
        {0, 32, "CH1"},   {3, 32, "Tom"},   {5, 32, "CH6"}, // an unusable console name
        {24, 32, "DIGI"}, {25, 32, "DIGI"},                 // the partner's built-in name
        {26, 32, "CH27"}, {-1, 32, "CH0"},  {1000, 32, "CH1001"}, {15, 3, "CH"},
    };
    for (const Case &c : cases) {
        char buf[32];
        chan_display_name_get(buf, c.size, c.channel);
        EXPECT_STREQ(buf, c.name) << c.channel;
    }
}

} // namespace
