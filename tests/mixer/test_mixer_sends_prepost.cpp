/*
 * Checks the POS/PRE button pair that clears and sets bit 15 of a send word, first alone and then
 * on two fader strips. A test creates a pair on kSend, changes the word with param_set_local as
 * the console would or clicks a button, and compares the writes, the lit button and the family's
 * callbacks. The probe family only records its clicks, so the common part is tested without a
 * page; the last test uses real strips, whose family moves the shared highlight.
 */
#include "mixer/mixer_fader_target.h"
#include "mixer/sends_prepost.h"
#include "mixer/strip_fader.h"

#include "mixer_test_env.h"

#include <vector>

namespace {

constexpr uint16_t kSend = 64 + 13; // channel 1's send to AUX 1
constexpr uint16_t kPosLit = ui_rgb565(0x03B1E7), kPreLit = ui_rgb565(0x3DBE6B);

// A family of the machinery that records its clicks in place of selecting something.
std::vector<std::pair<char, int>> family_clicks;

// Writes through the record first and notes the click after it, tagged 'o' for POS with the index
// given at creation, so a test can tell whose button ran.
void probe_post_cb(lv_event_t *e) {
    sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_post(rec);
    family_clicks.push_back({'o', rec->index});
}

void probe_pre_cb(lv_event_t *e) {
    sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_pre(rec);
    family_clicks.push_back({'r', rec->index});
}

constexpr sends_prepost_family_t kProbe = {probe_post_cb, probe_pre_cb, sends_prepost_param_cb};

class MixerSendsPrepost : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        family_clicks.clear();
        // A global that outlives a test, so it goes back to -1, no highlight, both here and in
        // TearDown.
        mixer_fader_highlight = -1;
        strip_fader_registry_clear();
        hold(kSend, 0);
    }
    void TearDown() override {
        mixer_fader_highlight = -1;
        MixerPageTest::TearDown();
    }
    sends_prepost_t *pair(const sends_prepost_family_t *family = &kProbe, int32_t index = 7) {
        sends_prepost_t *rec =
            sends_prepost_create(screen, 100, 100, 141, 43, 2, kSend, index, family);
        lv_obj_update_layout(screen);
        return rec;
    }
    // Which button is lit: 'o' POS, 'r' PRE, '?' anything else.
    static char lit(const sends_prepost_t *rec) {
        // A pair with both or neither button lit gives '?', which fails a comparison with 'o' or
        // 'r'.
        const uint16_t pos = ui_test_bg(rec->pos.btn), pre = ui_test_bg(rec->pre.btn);
        if (pos == kPosLit && pre == kButtonOff) return 'o';
        if (pos == kButtonOff && pre == kPreLit) return 'r';
        return '?';
    }
};

} // namespace

TEST_F(MixerSendsPrepost, PosClearsAndPreSetsBit15WritingEvenWhenTheBitHasThatValue) {
    sends_prepost_t *rec = pair();
    const struct {
        const char *what;
        uint16_t stored;
        char click;
        uint16_t written;
    } cases[] = {
        {"PRE on a post-fader send at 0 dB", 1200, 'r', 0x84B0},
        {"POS on it again", 0x84B0, 'o', 1200},
        {"a second POS writes once more", 1200, 'o', 1200},
        {"a second PRE writes once more", 0x84B0, 'r', 0x84B0},
        {"bit 14 stays through PRE", 0x44B0, 'r', 0xC4B0},
        {"bit 14 stays through POS", 0xC4B0, 'o', 0x44B0},
        {"an off send", 0, 'r', 0x8000},
    };
    // 1200 is 0x04B0, so PRE gives 0x84B0 and POS takes it back. Bit 14 and the level pass through
    // unchanged, as 0x44B0 to 0xC4B0 shows.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        param_set_local(kSend, c.stored);
        // Drops whatever storing the word left, so the one write compared is the click's, even
        // where the bit does not change.
        take_writes();
        lv_headless_click(c.click == 'o' ? rec->pos.btn : rec->pre.btn);
        EXPECT_EQ(take_writes(), (std::vector<param_write>{{kSend, c.written}}));
        EXPECT_EQ(lit(rec), (c.written & 0x8000) ? 'r' : 'o');
        ASSERT_EQ(family_clicks.size(), 1u);
        EXPECT_EQ(family_clicks[0], (std::pair<char, int>{c.click, 7})) << "then the family";
        family_clicks.clear();
    }
}

TEST_F(MixerSendsPrepost, ThePairShowsTheStoredWordAndFollowsTheConsole) {
    param_set_local(kSend, 0x84B0);
    sends_prepost_t *rec = pair();
    EXPECT_EQ(lit(rec), 'r') << "drawn at once";
    const struct {
        uint16_t value;
        char lit;
    } cases[] = {{0x04B0, 'o'}, {0xC000, 'r'}, {0x4000, 'o'}, {0xFFFF, 'r'}, {0, 'o'}};
    // Bit 15 alone decides: 0xC000 lights PRE, while 0x4000 and 0x04B0 light POS.
    for (const auto &c : cases) {
        param_set_local(kSend, c.value);
        EXPECT_EQ(lit(rec), c.lit) << c.value;
    }
    EXPECT_TRUE(take_writes().empty()) << "a console change is not written back";
}

TEST_F(MixerSendsPrepost, TheButtonsSplitTheWidthAroundAGapOfTwo) {
    sends_prepost_t *rec = pair();
    // 141 less the gap of 2 leaves 139, split into 69 and 70, which puts PRE at 100 + 69 + 2 =
    // 171.
    EXPECT_EQ(ui_test_rect(rec->pos.btn), (ui_test_rect_t{100, 100, 69, 43}));
    EXPECT_EQ(ui_test_rect(rec->pre.btn), (ui_test_rect_t{171, 100, 70, 43}));
    EXPECT_STREQ(lv_label_get_text(rec->pos.label), "POS");
    EXPECT_STREQ(lv_label_get_text(rec->pre.label), "PRE");
    EXPECT_EQ(ui_test_font(rec->pos.label), font_get(2));
}

TEST_F(MixerSendsPrepost, TheRecordEndsWithThePosButton) {
    sends_prepost_t *rec = pair();
    // Copied before the deletion, because the record ends with the POS button and must not be read
    // after it.
    ui_button_t pre = rec->pre;
    lv_obj_del(rec->pos.btn);
    const uint16_t before = ui_test_bg(pre.btn);
    param_set_local(kSend, 0x84B0);
    EXPECT_EQ(ui_test_bg(pre.btn), before) << "nothing follows the word any more";
}

TEST_F(MixerSendsPrepost, TheFaderPageFamilyHighlightsTheStripOfThePair) {
    // Both strips carry the same send, so only ui_id can tell them apart; 201 also shows that the
    // highlight holds the id and not the strip's position.
    strip_fader_send_t sends[2] = {};
    sends[0].ui_id = 0;
    sends[0].send_id = kSend;
    sends[1].ui_id = 201;
    sends[1].send_id = kSend;
    lv_obj_t *frames[2] = {strip_fader_send_create(screen, 4, 56, 151, 374, &sends[0]),
                           strip_fader_send_create(screen, 200, 56, 151, 374, &sends[1])};
    lv_obj_update_layout(screen);
    auto highlighted = [&] {
        std::vector<int> on;
        for (int i = 0; i < 2; i++)
            if (lv_obj_get_style_border_width(frames[i], 0) == 2) on.push_back(i);
        return on;
    };
    EXPECT_TRUE(highlighted().empty());

    lv_obj_t *pre = lv_obj_get_parent(lv_headless_find_text(nullptr, "PRE"));
    lv_headless_click(pre);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kSend, 0x8000}}));
    EXPECT_EQ(mixer_fader_highlight, 0);
    EXPECT_EQ(highlighted(), (std::vector<int>{0}));

    // The second strip's POS, then a click on its bare frame.
    std::vector<lv_obj_t *> pos;
    for (const lv_headless_node_t &n : lv_headless_tree(screen))
        if (n.text == "POS") pos.push_back(lv_obj_get_parent(n.obj));
    ASSERT_EQ(pos.size(), 2u);
    lv_headless_click(pos[1]);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kSend, 0}}));
    EXPECT_EQ(mixer_fader_highlight, 201);
    EXPECT_EQ(highlighted(), (std::vector<int>{1}));

    // 2 px inside the first frame's left edge at 4 and 2 px above its bottom at 430, so the tap
    // reaches the frame and not a control.
    ui_test_tap(6, 56 + 372);
    EXPECT_EQ(highlighted(), (std::vector<int>{0}));
}
