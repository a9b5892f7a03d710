/*
 * Binds buttons to solo words and checks which words a click writes, in which order, and what the
 * buttons show. A solo word has its level in the low 14 bits and flags in the upper two: any level
 * bit makes it set, switching on writes level 1200 and switching off level 0. Tests put words in
 * place, drop earlier writes with take_writes(), act, and compare what follows. Beside the strip
 * buttons they cover the exclusive solo of the fader targets, the any-solo query, the clear button
 * with its periodic watcher, and the solo mode cards.
 */
#include "mixer/mixer_fader_target.h"
#include "mixer/mixer_solo.h"

#include "mixer_test_env.h"

#include <functional>
#include <vector>

namespace {

// Solo words of this model: channel c at 87 + 62c / 88 + 62c, FX f at 2911 + 45f / 2912 + 45f,
// aux a at 1688 + 109a / 1689 + 109a, main L 2560 / 2561, main R 2669 / 2670.
constexpr uint16_t kCh1L = 87, kCh1R = 88, kCh2L = 149, kCh2R = 150;
constexpr uint16_t kCh1Block = 64, kCh2Block = 126;
constexpr uint16_t kDigiL = kDigi + kSoloL, kDigiR = kDigi + kSoloR;
constexpr uint16_t kDigi2L = kDigi2 + kSoloL, kDigi2R = kDigi2 + kSoloR;
constexpr uint16_t kFx1L = 2911, kFx1R = 2912, kFx2L = 2956, kFx2R = 2957;
constexpr uint16_t kAux1L = 1688, kAux1R = 1689, kAux3L = 1906, kAux3R = 1907;
constexpr uint16_t kAux8R = 1676 + 109 * 7 + 13;

using binder_t = std::function<void(const ui_button_t &)>;

// Captures the ids by value, since the binder is kept in a case table and runs after this call has
// returned. With both at 1 the two words are switched together; with 0 the right word only loses
// its level.
binder_t mono(uint16_t a, uint16_t b, int both) {
    return [=](const ui_button_t &btn) { solo_btn_bind(&btn, a, b, both); };
}

// Every solo word of the model that a test may touch, at 0 unless it says otherwise.
constexpr uint16_t kTouched[] = {kCh1L,   kCh1R,  kCh2L,  kCh2R,   kDigiL,  kDigiR,  kDigi2L,
                                 kDigi2R, kFx1L,  kFx1R,  kFx2L,   kFx2R,   kAux1L,  kAux1R,
                                 kAux3L,  kAux3R, kAux8R, kMainLL, kMainLR, kMainRL, kMainRR};

class MixerSolo : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        // The built-in defaults have main L's left and main R's right word on.
        for (uint16_t id : kTouched) hold(id, 0);
    }
    void store(const std::vector<param_write> &words) {
        for (const param_write &w : words) param_set_local(w.id, w.value);
    }
};

} // namespace

TEST_F(MixerSolo, AClickWritesTheWordsOfItsRuleInOrderAndTheButtonFollowsTheFirst) {
    const struct {
        const char *what;
        binder_t bind;
        uint16_t input_links, bus_links;
        // stored is laid over words that are all 0; writes lists ids and values in the exact order
        // expected. Flags stay while the level changes: 0x4000 switched on is 0x4000 + 0x04B0 =
        // 0x44B0. In the linked MAIN case main L takes over main R's words instead: its right
        // word, stored as 0, gets the 0x4000 just written to main R's left word, flag included.
        std::vector<param_write> stored, writes;
        bool lit;
    } cases[] = {
        {"mono: bit 14 with level 0 turns on, each word keeping its own flags",
         mono(kCh1L, kCh1R, 1),
         0,
         0,
         {{kCh1L, 0x4000}, {kCh1R, 0x8000}},
         {{kCh1L, 0x44B0}, {kCh1R, 0x84B0}},
         true},
        {"mono: the second click writes the levels back to 0",
         mono(kCh1L, kCh1R, 1),
         0,
         0,
         {{kCh1L, 0x44B0}, {kCh1R, 0x84B0}},
         {{kCh1L, 0x4000}, {kCh1R, 0x8000}},
         false},
        {"mono: only the left word decides, a set right word alone is off",
         mono(kCh1L, kCh1R, 1),
         0,
         0,
         {{kCh1R, 1200}},
         {{kCh1L, 1200}, {kCh1R, 1200}},
         true},
        {"FX return 2", mono(kFx2L, kFx2R, 1), 0, 0, {}, {{kFx2L, 1200}, {kFx2R, 1200}}, true},
        {"own side only: the left word toggles, the right word loses its level",
         mono(kMainLL, kMainLR, 0),
         0,
         0,
         {{kMainLR, 0x84B0}},
         {{kMainLL, 1200}, {kMainLR, 0x8000}},
         true},
        {"DIGI 24/25: lower L and upper R on, the cross words cleared but keep their flags",
         [](const ui_button_t &b) { solo_btn_bind_pair(&b, kDigi, kDigi2); },
         0,
         0,
         {{kDigiR, 0x84B0}, {kDigi2L, 0x44B0}, {kDigi2R, 0x8000}},
         {{kDigiL, 1200}, {kDigiR, 0x8000}, {kDigi2L, 0x4000}, {kDigi2R, 0x84B0}},
         true},
        {"DIGI 24/25 off again",
         [](const ui_button_t &b) { solo_btn_bind4(&b, kDigiL, kDigiR, kDigi2L, kDigi2R); },
         0,
         0,
         {{kDigiL, 1200}, {kDigi2R, 1200}},
         {{kDigiL, 0}, {kDigiR, 0}, {kDigi2L, 0}, {kDigi2R, 0}},
         false},
        {"linked pair 1/2: each word once, no repetition on the partner channel",
         [](const ui_button_t &b) { solo_btn_bind_pair(&b, kCh1Block, kCh2Block); },
         1,
         0,
         {},
         {{kCh1L, 1200}, {kCh1R, 0}, {kCh2L, 0}, {kCh2R, 1200}},
         true},
        {"FADER page stereo strip: the pair rule",
         [](const ui_button_t &b) {
             // Only the upper channel's left word is stored in this case, and the click still
             // switches on, since the lower channel's left word is the one that decides.
             solo_fader_pair_btn_bind(&b, kDigiL, kDigiR, kDigi2L, kDigi2R);
         },
         0,
         0,
         {{kDigi2L, 1200}},
         {{kDigiL, 1200}, {kDigiR, 0}, {kDigi2L, 0}, {kDigi2R, 1200}},
         true},
        {"MAIN with main L/R linked: main R's right word toggles, its left word is cleared, "
         "and main L follows crosswise",
         [](const ui_button_t &b) { solo_main_btn_bind(&b); },
         0,
         kMainLinked,
         {{kMainRL, 0x44B0}},
         {{kMainRR, 1200}, {kMainLL, 1200}, {kMainRL, 0x4000}, {kMainLR, 0x4000}},
         true},
        {"FADER page main R: its right word toggles and its left word is cleared",
         [](const ui_button_t &b) { solo_right_btn_bind(&b, kMainRL, kMainRR); },
         0,
         0,
         {{kMainRL, 1200}, {kMainRR, 0x8000}},
         {{kMainRR, 0x84B0}, {kMainRL, 0}},
         true},
        {"FADER page main R off",
         [](const ui_button_t &b) { solo_right_btn_bind(&b, kMainRL, kMainRR); },
         0,
         0,
         {{kMainRR, 1200}},
         {{kMainRR, 0}, {kMainRL, 0}},
         false},
    };
    for (const auto &c : cases) {
        param_set_local(kInputLinks, c.input_links);
        param_set_local(kBusLinks, c.bus_links);
        for (uint16_t id : kTouched) param_set_local(id, 0);
        store(c.stored);
        ui_button_t b = button();
        c.bind(b);
        // Drops what storing and binding may have left, so the list compared is the click's alone.
        take_writes();
        lv_headless_click(b.btn);
        EXPECT_EQ(take_writes(), c.writes) << c.what;
        EXPECT_EQ(ui_test_bg(b.btn), c.lit ? kButtonLit : kButtonOff) << c.what;
        lv_obj_del(b.btn);
    }
}

TEST_F(MixerSolo, ButtonsShowAWordSetByTheConsoleAtOnceAndWhenItChanges) {
    param_set_local(kCh1L, 0x8000 | 1200);
    ui_button_t strip = button("S", 100), panel = button("SOLO", 300);
    solo_btn_bind(&strip, kCh1L, kCh1R, 1);
    solo_btn_bind(&panel, kCh1L, kCh1R, 1);
    EXPECT_EQ(ui_test_bg(strip.btn), kButtonLit);
    param_set_local(kCh1L, 0x8000);
    EXPECT_EQ(ui_test_bg(strip.btn), kButtonOff);
    EXPECT_EQ(ui_test_bg(panel.btn), kButtonOff);
    param_set_local(kCh1L, 1);
    EXPECT_EQ(ui_test_bg(panel.btn), kButtonLit) << "any level bit counts";
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(MixerSolo, MainButtonsShowTheLeftWordOnlyWhileMainLAndRAreLinked) {
    const struct {
        const char *what;
        uint16_t bus_links;
        std::vector<param_write> stored;
        bool lit;
    } cases[] = {
        {"linked, only main R's left word set", kMainLinked, {{kMainRL, 1200}}, true},
        {"unlinked, only main R's left word set", 0, {{kMainRL, 1200}}, false},
        {"unlinked, main R's right word set", 0, {{kMainRR, 1200}}, true},
        {"linked, nothing set", kMainLinked, {}, false},
    };
    // Main R's right word is enough by itself to light the buttons; its left word counts only
    // while the two mains are linked. Both kinds of button have to agree on this.
    for (const auto &c : cases) {
        for (uint16_t id : kTouched) param_set_local(id, 0);
        param_set_local(kBusLinks, c.bus_links);
        store(c.stored);
        ui_button_t main = button("S", 100), right = button("S", 300);
        solo_main_btn_bind(&main);
        solo_right_btn_bind(&right, kMainRL, kMainRR);
        EXPECT_EQ(ui_test_bg(main.btn), c.lit ? kButtonLit : kButtonOff) << c.what;
        EXPECT_EQ(ui_test_bg(right.btn), c.lit ? kButtonLit : kButtonOff) << c.what;
        // The link word is followed as well.
        param_set_local(kBusLinks, c.bus_links ^ kMainLinked);
        // The link has just been flipped, so a bus_links of 0 now means linked. With only the left
        // word set, the first case goes dark and the second lights up; the third stays lit by the
        // right word.
        const bool relit = solo_word_is_set(param_get(kMainRR)) ||
                           (!c.bus_links && solo_word_is_set(param_get(kMainRL)));
        EXPECT_EQ(ui_test_bg(main.btn), relit ? kButtonLit : kButtonOff) << c.what;
        lv_obj_del(main.btn);
        lv_obj_del(right.btn);
    }
}

namespace {

int fader_builds;

// The FADER page as far as the target buttons: one per aux bus and FX unit, rebuilt by a click.
void fader_page_build(lv_obj_t *root, int) {
    ++fader_builds;
    // Targets 0 to 7 are the aux buses, 8 and 9 the FX units. The number itself travels in the
    // user data pointer, so nothing has to be kept alive for the callback.
    for (int t = 0; t < 10; t++) {
        ui_button_t b;
        ui_button_create(&b, root, static_cast<lv_coord_t>(100 + 140 * t), 400, 120, 40, "T", 3);
        lv_obj_add_event_cb(b.btn, solo_target_clicked_cb, LV_EVENT_CLICKED,
                            reinterpret_cast<void *>(static_cast<intptr_t>(t)));
    }
}

void target_click(int t) {
    // The middle of button t: 100 + 60 + 140t across and 400 + 20 down. The tap goes by position
    // because each click rebuilds the page, so a button pointer from before would no longer serve.
    lv_headless_tap(static_cast<lv_coord_t>(160 + 140 * t), 420);
    lv_headless_run(2 * LV_INDEV_DEF_READ_PERIOD);
}

} // namespace

TEST_F(MixerSolo, ATargetStaysSoloedUntilAnotherIsChosenAndEachChoiceRebuildsTheFaderPage) {
    mixer_fader_target = -1;
    fader_builds = 0;
    nav_page_register(NAV_SCREEN_FADER, fader_page_build);
    nav_screen_switch(NAV_SCREEN_FADER, 0);
    // Flags without a level, so the steps can show each word keeping its own: aux 1's left word
    // has bit 14, aux 3's right word bit 15.
    store({{kAux1L, 0x4000}, {kAux3R, 0x8000}});
    take_writes();
    const struct {
        const char *what;
        int t;
        std::vector<param_write> writes;
    } steps[] = {
        {"AUX 1 on, keeping its flags", 0, {{kAux1L, 0x44B0}, {kAux1R, 1200}}},
        {"AUX 3 after AUX 1: AUX 1 loses its level bits, AUX 3 gets 1200",
         2,
         {{kAux1L, 0x4000}, {kAux1R, 0}, {kAux3L, 1200}, {kAux3R, 0x84B0}}},
        {"AUX 3 again changes nothing", 2, {}},
        {"FX 2 after AUX 3", 9, {{kAux3L, 0}, {kAux3R, 0x8000}, {kFx2L, 1200}, {kFx2R, 1200}}},
    };
    int builds = fader_builds;
    // Each step starts from the words the step before left, and the old target is cleared before
    // the new one is set: leaving aux 1 takes 0x44B0 to 0x4000 and 1200 to 0.
    for (const auto &s : steps) {
        // Set to something other than -1, so the check below shows that a choice clears the
        // highlight, even when the target stays the same.
        mixer_fader_highlight = 5;
        target_click(s.t);
        EXPECT_EQ(take_writes(), s.writes) << s.what;
        EXPECT_EQ(mixer_fader_target, s.t) << s.what;
        EXPECT_EQ(mixer_fader_highlight, -1) << s.what;
        // Exactly one rebuild per click, also for the repeated target that writes nothing.
        EXPECT_EQ(fader_builds, ++builds) << s.what;
    }
    mixer_fader_target = -1;
}

TEST_F(MixerSolo, TargetSoloOffClearsOnlyTheWordsThatAreSetAndUnknownTargetsDoNothing) {
    const struct {
        const char *what;
        int t, on;
        std::vector<param_write> stored, writes;
    } cases[] = {
        {"off: only the right word is set", 2, 0, {{kAux3R, 0x84B0}}, {{kAux3R, 0x8000}}},
        {"off: nothing set, nothing written", 8, 0, {{kFx1L, 0xC000}}, {}},
        {"on: FX 1 is target 8", 8, 1, {}, {{kFx1L, 1200}, {kFx1R, 1200}}},
        {"target 10 is past the FX units", 10, 1, {}, {}},
        {"a negative target", -1, 1, {}, {}},
    };
    // Switching off writes only words that have a level: 0x84B0 becomes 0x8000 while its partner
    // at 0 is left alone, and 0xC000 is flags only, so FX 1 gets no write. Switching on writes
    // both words. Targets run from 0 to 9, so -1 and 10 write nothing.
    for (const auto &c : cases) {
        for (uint16_t id : kTouched) param_set_local(id, 0);
        store(c.stored);
        take_writes();
        solo_target_set(c.t, c.on);
        EXPECT_EQ(take_writes(), c.writes) << c.what;
    }
}

TEST_F(MixerSolo, AnySoloCountsTheWordsOfInputsFxReturnsAuxBusesAndMain) {
    const struct {
        const char *what;
        std::vector<param_write> stored;
        int active;
    } cases[] = {
        {"nothing set", {}, 0},
        {"only the right word of FX return 2", {{kFx2R, 1200}}, 1},
        {"flags without a level", {{kCh1L, 0xC000}, {kAux1R, 0x8000}}, 0},
        {"the DIGI pair's lower right word", {{kDigiR, 1}}, 1},
        {"a word of slot 16, which is no input", {{64 + 62 * 16 + 23, 1200}}, 0},
        {"aux 8's right word", {{kAux8R, 1200}}, 1},
        {"main L's right word", {{kMainLR, 1200}}, 1},
    };
    for (const auto &c : cases) {
        for (uint16_t id : kTouched) param_set_local(id, 0);
        // Word 1079 lies in the channel grid but not in kTouched, so it is cleared here in each
        // round; otherwise the slot 16 case would leave its 1200 behind.
        hold(64 + 62 * 16 + 23, 0);
        store(c.stored);
        EXPECT_EQ(solo_any_active(), c.active) << c.what;
    }
}

TEST_F(MixerSolo, ClearSoloWritesTheClearWordAndTheFirstFourButtonsFollowTheWatcher) {
    // One more than the watcher has slots for, so the fifth shows what happens past the limit: it
    // is made and drawn but does not follow.
    lv_obj_t *btns[5];
    for (int i = 0; i < 5; i++)
        btns[i] =
            solo_clear_btn_create(screen, static_cast<lv_coord_t>(20 + 200 * i), 600, 172, 28);
    for (lv_obj_t *b : btns) EXPECT_EQ(ui_test_bg(b), kButtonOff);

    param_set_local(kFx2R, 1200);
    lv_headless_run(SOLO_CLEAR_PERIOD_MS);
    for (int i = 0; i < 4; i++) EXPECT_EQ(ui_test_bg(btns[i]), kButtonLit) << i;
    EXPECT_EQ(ui_test_bg(btns[4]), kButtonOff) << "a fifth button is not registered";

    take_writes();
    lv_headless_click(btns[0]);
    // The click writes 1 to the clear word and leaves the stored solo words as they are; the
    // button goes dark only after the console's own report, played here by param_set_local.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{SOLO_CLEAR_ID, 1}}));
    EXPECT_EQ(ui_test_bg(btns[0]), kButtonLit) << "lit until the console reports the clear";
    param_set_local(kFx2R, 0);
    lv_headless_run(SOLO_CLEAR_PERIOD_MS);
    for (int i = 0; i < 4; i++) EXPECT_EQ(ui_test_bg(btns[i]), kButtonOff) << i;

    // A deleted button frees its slot for the next one.
    lv_obj_del(btns[1]);
    lv_obj_t *next = solo_clear_btn_create(screen, 20, 700, 172, 28);
    param_set_local(kCh1L, 1200);
    lv_headless_run(SOLO_CLEAR_PERIOD_MS);
    // Three of the first four buttons are still registered, so this one can follow only through
    // the slot that the deleted one gave back.
    EXPECT_EQ(ui_test_bg(next), kButtonLit);
}

TEST_F(MixerSolo, ClearSoloTakesItsFontFromItsWidthAndItsFirstLookFromTheWords) {
    const struct {
        lv_coord_t w;
        int font;
    } cases[] = {{172, 3}, {108, 3}, {107, 2}, {92, 2}, {91, 1}};
    param_set_local(kMainRR, 1200);
    // The widths sit on both sides of the limits: 108 still gets font 3 and 107 font 2, 92 still
    // gets font 2 and 91 font 1.
    for (const auto &c : cases) {
        lv_obj_t *b = solo_clear_btn_create(screen, 0, 0, c.w, 28);
        EXPECT_EQ(ui_test_font(lv_obj_get_child(b, 0)), font_get(c.font)) << c.w;
        // No time has run since the button was made, so it has to read the words at creation and
        // not wait for the watcher.
        EXPECT_EQ(ui_test_bg(b), kButtonLit) << c.w;
        lv_obj_del(b);
    }
}

TEST_F(MixerSolo, SoloModeHighlightsMixSoloOnlyForValueOne) {
    solo_mode_cards_t cards;
    for (int i = 0; i < 2; i++) {
        cards.cards[i] =
            ui_panel_create(screen, static_cast<lv_coord_t>(100 + 400 * i), 100, 360, 128);
        cards.titles[i] =
            ui_label_create(cards.cards[i], 108, 30, 200, i ? "LAST SOLO" : "MIX SOLO", 6, 0xF5F7F9,
                            LV_TEXT_ALIGN_LEFT);
    }
    const struct {
        uint16_t value;
        int lit;
    } cases[] = {{1, 0}, {0, 1}, {2, 1}, {1, 0}};
    // Value 1 lights MIX SOLO, card 0; 0 and 2 both light LAST SOLO. The closing 1 checks that the
    // highlight comes back.
    for (const auto &c : cases) {
        solo_mode_param_cb(SOLO_MODE_ID, c.value, &cards);
        for (int i = 0; i < 2; i++) {
            const bool on = i == c.lit;
            EXPECT_EQ(ui_test_bg(cards.cards[i]), on ? 0x09C9 : 0x1904) << c.value << " " << i;
            EXPECT_EQ(lv_obj_get_style_border_width(cards.cards[i], LV_PART_MAIN), on ? 2 : 0)
                << c.value << " " << i;
            // 0xF7BF is the 0xF5F7F9 the title was made with, in RGB565, so a card that loses the
            // highlight gets its first text colour back.
            EXPECT_EQ(ui_test_text_color(cards.titles[i]), on ? 0x059C : 0xF7BF)
                << c.value << " " << i;
        }
    }
}
