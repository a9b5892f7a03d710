// The channel strip panel's group-member buttons, built by ui_bit_button_create_2 on a page
// root: a click changes the channel's whole stereo unit in one write, in the direction of the
// button's own bit, and the button follows its own bit.
#include "group_test_env.h"

namespace {

using writes_t = std::vector<std::pair<uint16_t, uint16_t>>;

// Builds single buttons at one fixed place. The caller passes the member word that holds unified
// index u, and the button's own bit is u % 16: 24 is bit 8 of word 1.
class GroupMember : public GroupPageTest {
protected:
    ui_bit_button_t *button(uint16_t id, int u) {
        return ui_bit_button_create_2(screen, 1444, 98, 72, "1", id, u);
    }
};

} // namespace

// The own bit alone picks the direction, and the whole unit then follows. With CH3 and CH4 linked,
// 0x0008 has CH3's bit clear, so both join and give 0x000C; 0x0004 has it set, so both leave. Bits
// of other channels, such as CH1's 0x0001, are kept.
TEST_F(GroupMember, AClickWritesTheUnitsBitsTogetherInTheDirectionOfItsOwnBit) {
    const uint16_t kWord0 = kMuteWord(0, 0), kWord1 = kMuteWord(0, 1);
    const struct {
        const char *what;
        uint16_t input_links;
        uint16_t id, before;
        int u;
        uint16_t after;
    } cases[] = {
        {"a mono channel joins", 0, kWord0, 0x0001, 4, 0x0011},
        {"a mono channel leaves", 0, kWord0, 0x0011, 4, 0x0001},
        {"linked CH3/4 join together", 1 << 1, kWord0, 0x0000, 2, 0x000C},
        {"the partner's bit alone: both join", 1 << 1, kWord0, 0x0008, 2, 0x000C},
        {"the own bit alone: both leave", 1 << 1, kWord0, 0x0004, 2, 0x0000},
        {"unlinked CH3 alone", 0, kWord0, 0x0000, 2, 0x0004},
        {"DIGI and its fixed partner", 0, kWord1, 0x0000, 24, 0x0300},
        {"the upper DIGI slot", 0, kWord1, 0x0300, 25, 0x0000},
        {"an effects return alone", 0, kWord1, 0x0000, 26, 0x0400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        hold(kInputLinks, c.input_links);
        hold(c.id, c.before);
        ui_bit_button_t *b = button(c.id, c.u);
        ASSERT_NE(b, nullptr);
        take_writes();
        lv_headless_click(b->btn);
        EXPECT_EQ(writes(), (writes_t{{c.id, c.after}}));
        // Deleted so that the next case does not put its button on top of this one.
        lv_obj_del(b->btn);
    }
}

TEST_F(GroupMember, TheButtonFollowsItsOwnBitOnly) {
    const uint16_t kWord = kDcaWord(1, 0);
    hold(kWord, 0x0002);
    ui_bit_button_t *b = button(kWord, 0);
    EXPECT_EQ(ui_test_bg(b->btn), ui_rgb565(0x353A41)) << "the partner's bit is not its own";
    // Bit 0 is the button's own. Adding it to the 0x0002 already held turns the button blue.
    console_sends(0x25, test_pairs({{kWord, 0x0003}}));
    EXPECT_EQ(ui_test_bg(b->btn), ui_rgb565(0x03B1E7));
    console_sends(0x25, test_pairs({{kWord, 0x0000}}));
    EXPECT_EQ(ui_test_bg(b->btn), ui_rgb565(0x353A41));
}

TEST_F(GroupMember, WithoutTheGroupsModuleOrAWordItIsAPlainButton) {
    const uint16_t kWord = kMuteWord(2, 0);
    hold(kWord, 0);
    // Id 0 stands for no word. This button is created while the hooks are still set, the next one
    // after they are cleared.
    ui_bit_button_t *no_word = button(0, 3);
    ui_bit_button_hooks = {};
    ui_bit_button_t *no_hooks = button(kWord, 3);
    take_writes();
    lv_headless_click(no_word->btn);
    lv_headless_click(no_hooks->btn);
    EXPECT_TRUE(take_writes().empty());
    // Without hooks the mask is the button's own bit, not widened to a partner.
    EXPECT_EQ(no_hooks->mask, 1 << 3);
}
