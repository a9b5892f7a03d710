// The stereo links of the output buses, frame by frame: the aux pair's LINK copies the sends, the
// block and the group words before it sets the link bit and spreads the send pans; unlinking
// centres them; the MAIN strip's LINK L&R copies main L onto main R before its bit and keeps main
// R's solo when it unlinks; a link changed on the console rebuilds the aux page once.
#include "bus_page_env.h"

#include "mixer/bus_main_strip.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint16_t kDcaBase = 3019, kMuteBase = 3057, kPhantomBase = 3078, kSendPans = 3100;
constexpr int kBlockWords = 109;

// The listed input slots: the sixteen mono inputs and the DIGI pair.
std::vector<int> listed_slots(void) {
    std::vector<int> slots;
    for (int c = 0; c < 16; c++) slots.push_back(c);
    slots.push_back(kDigiSlot);
    slots.push_back(kDigiRSlot);
    return slots;
}

size_t index_of(const std::vector<param_write> &w, uint16_t id, size_t from = 0) {
    for (size_t i = from; i < w.size(); i++)
        if (w[i].id == id) return i;
    return w.size();
}

} // namespace

TEST_F(BusPageTest, LinkingAnAuxPairCopiesSendsBlockAndGroupsBeforeTheBitThenSpreadsThePans) {
    hold(kLinkWord, 0x0001); // channels 1 and 2 linked
    hold(kBusLinkWord, 0);
    const uint16_t left = aux_block(2), right = aux_block(3);
    for (int k = 0; k < kBlockWords; k++) {
        hold(uint16_t(left + k), uint16_t(100 + k));
        hold(uint16_t(right + k), 0);
    }
    // The linked channels 1 and 2 send alike (the store repeats a write on the partner).
    auto left_send = [](int c) { return uint16_t(700 + (c == 1 ? 0 : c)); };
    for (int c : listed_slots()) {
        hold(uint16_t(chan_block(c) + kAuxOfs + 2), left_send(c));
        hold(uint16_t(chan_block(c) + kAuxOfs + 3), 0);
    }
    open_bus(2);
    tap_label("AUX3&4");
    const std::vector<param_write> w = sent_writes();

    // The sends: every listed channel's send to AUX 3, then the same value to AUX 4, all before
    // the block.
    const size_t block = index_of(w, right);
    ASSERT_LT(block + kBlockWords, w.size());
    for (int c : listed_slots()) {
        SCOPED_TRACE(c);
        const uint16_t send = uint16_t(chan_block(c) + kAuxOfs + 2);
        const size_t own = index_of(w, send), next = index_of(w, uint16_t(send + 1), own);
        ASSERT_LT(next, block);
        EXPECT_EQ(w[own].value, left_send(c));
        EXPECT_EQ(w[next].value, left_send(c));
    }
    // Then the block, word by word.
    for (int k = 0; k < kBlockWords; k++)
        EXPECT_EQ(w[block + k], (param_write{uint16_t(right + k), uint16_t(100 + k)})) << k;
    // Then the member words of AUX 3's index (u = 30, word 1) of every DCA, mute and phantom
    // group, unchanged, and the link bit.
    std::vector<uint16_t> groups;
    for (int g = 0; g < 4; g++) groups.push_back(uint16_t(kDcaBase + 4 + 1 + 9 * g));
    for (int g = 0; g < 4; g++) groups.push_back(uint16_t(kMuteBase + 1 + 1 + 5 * g));
    for (int g = 0; g < 4; g++) groups.push_back(uint16_t(kPhantomBase + 1 + 1 + 3 * g));
    size_t next = block + kBlockWords;
    for (uint16_t id : groups) {
        SCOPED_TRACE(id);
        ASSERT_LT(next, w.size());
        EXPECT_EQ(w[next].id, id);
        EXPECT_EQ(w[next].value, param_get(id));
        next++;
    }
    ASSERT_LT(next, w.size());
    EXPECT_EQ(w[next++], (param_write{kBusLinkWord, 0x0002}));
    // Last the pair's send pans: the linked channel pair spread, every other channel centred;
    // DIGI R follows its partner.
    std::vector<param_write> pans;
    for (int c : listed_slots()) {
        if (c == kDigiRSlot) continue;
        pans.push_back({uint16_t(kSendPans + 1 + 4 * c), uint16_t(c == 0   ? 0
                                                                  : c == 1 ? 200
                                                                           : 100)});
    }
    EXPECT_EQ(std::vector<param_write>(w.begin() + long(next), w.end()), pans);
    // The page shows the linked pair.
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
    EXPECT_NE(label_of("PAN"), nullptr);
    EXPECT_EQ(bus_link_shown, 1);
}

TEST_F(BusPageTest, UnlinkingAnAuxPairLeavesTheBlocksAndCentresThePairsSendPans) {
    hold(kLinkWord, 0x0001);
    hold(kBusLinkWord, 0x0003);
    open_bus(1);
    tap_label("AUX1&2");
    std::vector<param_write> expected = {{kBusLinkWord, 0x0002}};
    for (int c : listed_slots())
        if (c != kDigiRSlot) expected.push_back({uint16_t(kSendPans + 4 * c), 100});
    EXPECT_EQ(sent_writes(), expected);
    EXPECT_EQ(label_of("PAN"), nullptr);
}

TEST_F(BusPageTest, LinkLRCopiesMainLOntoMainRAndWritesTheGroupAndLinkWordsAgainBeforeItsBit) {
    hold(kBusLinkWord, 0x0001);
    for (int k = 0; k < kBlockWords; k++) {
        hold(uint16_t(kMainL + k), uint16_t(300 + k));
        hold(uint16_t(kMainR + k), 0);
    }
    open(NAV_SCREEN_MIXER, 0);
    tap_label("LINK L&R");
    const std::vector<param_write> w = sent_writes();
    ASSERT_GE(w.size(), size_t(kBlockWords));
    for (int k = 0; k < kBlockWords; k++)
        EXPECT_EQ(w[k], (param_write{uint16_t(kMainR + k), uint16_t(300 + k)})) << k;
    std::vector<uint16_t> again;
    for (int g = 0; g < 4; g++) again.push_back(uint16_t(kDcaBase + 7 + 9 * g));
    for (int g = 0; g < 4; g++) again.push_back(uint16_t(kMuteBase + 3 + 5 * g));
    for (int g = 0; g < 3; g++) again.push_back(uint16_t(kPhantomBase + 4 + 3 * g));
    again.push_back(kLinkWord);
    std::vector<param_write> tail;
    for (uint16_t id : again) tail.push_back({id, param_get(id)});
    tail.push_back({kBusLinkWord, 0x0011});
    EXPECT_EQ(std::vector<param_write>(w.begin() + kBlockWords, w.end()), tail);
    // The button follows the word.
    EXPECT_EQ(ui_test_bg(holder_of("LINK L&R")), ui_rgb565(0x03B1E7));
}

TEST_F(BusPageTest, UnlinkingMainLRKeepsMainRsSoloInItsOwnWord) {
    const uint16_t r_left = uint16_t(kMainR + 12), r_right = uint16_t(kMainR + 13);
    const struct {
        uint16_t left, right;
        std::vector<param_write> after_bit;
    } cases[] = {{1200, 0xC000, {{r_right, 0xC000 | 1200}}},
                 {0x4000 | 1200, 0x0000, {{r_right, 1200}}},
                 {0, 0x8000, {}},
                 {0xC000, 0, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        hold(kBusLinkWord, 0x0010);
        hold(r_left, c.left);
        hold(r_right, c.right);
        open(NAV_SCREEN_MIXER, 0);
        tap_label("LINK L&R");
        std::vector<param_write> expected = {{kBusLinkWord, 0}};
        expected.insert(expected.end(), c.after_bit.begin(), c.after_bit.end());
        EXPECT_EQ(sent_writes(), expected);
    }
}

TEST_F(BusPageTest, AConsoleLinkChangeRebuildsTheAuxPageOnce10MsLater) {
    // The bus page's builds, counted.
    static int builds;
    builds = 0;
    nav_page_register(NAV_SCREEN_BUS, [](lv_obj_t *parent, int row) {
        builds++;
        bus_page_create(parent, row);
    });
    hold(kBusLinkWord, 0);
    open_bus(4);
    ASSERT_EQ(builds, 1);
    // Another pair's link: the page shows nothing of it.
    param_set_local(kBusLinkWord, 0x0001);
    param_notify(kBusLinkWord, 0x0001);
    step(30);
    EXPECT_EQ(builds, 1);
    // Its own pair's link: once, 10 ms later.
    param_set_local(kBusLinkWord, 0x0005);
    param_notify(kBusLinkWord, 0x0005);
    EXPECT_EQ(builds, 1) << "not from inside the notification";
    EXPECT_EQ(ui_test_bg(holder_of("AUX5&6")), ui_rgb565(0x03B1E7)) << "the button lights at once";
    step(5);
    EXPECT_EQ(builds, 1);
    step(15);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
    EXPECT_EQ(bus_selected, 4);
    EXPECT_EQ(bus_link_shown, 1);
    EXPECT_NE(label_of("PAN"), nullptr);
    step(100);
    EXPECT_EQ(builds, 2) << "once";
    // On another page nothing follows the bus links.
    open(NAV_SCREEN_MIXER, 0);
    param_set_local(kBusLinkWord, 0);
    param_notify(kBusLinkWord, 0);
    step(50);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
}

TEST_F(BusPageTest, TheMainStripsLinkLRFollowsTheConsole) {
    hold(kBusLinkWord, 0);
    open(NAV_SCREEN_MIXER, 0);
    lv_obj_t *link = holder_of("LINK L&R");
    ASSERT_NE(link, nullptr);
    EXPECT_NE(ui_test_bg(link), ui_rgb565(0x03B1E7));
    for (uint16_t links : {uint16_t(0x0010), uint16_t(0x0001)}) {
        param_set_local(kBusLinkWord, links);
        param_notify(kBusLinkWord, links);
        EXPECT_EQ(ui_test_bg(link) == ui_rgb565(0x03B1E7), links == 0x0010) << links;
    }
}
