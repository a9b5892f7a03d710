// The setup column and the processing page: the 48 V button and its confirmation (also across a
// rebuild of the page), the column's rows by channel and view, GAIN and DELAY on the page's value
// editor, the section taps, the editor a row opens, and the laws.
#include "channel/dyn_params.h"
#include "channel/peq_editor.h"
#include "mixer/mixer_test_env.h"
#include "ui/nav_strip_nav.h"
#include "ui/nav_test_env.h"
#include "ui/ui_theme.h"

#include "chan_screen_env.h"

#include <string>
#include <vector>

namespace {

// The fixture adds the two things the phantom power tests repeat: a channel whose 48 V is off, so
// that a tap asks first, and a way to find a button of the dialog.
class ChanSetup : public ChanScreenTest {
protected:
    // The 48 V word of channel c, off for the test.
    uint16_t phantom_off(int c) {
        // The word's id is returned so that a test can compare it with the id of the write it
        // receives.
        const uint16_t id = uint16_t(chan_block(c) + kPhantom);
        hold(id, 0);
        return id;
    }
    // The dialog lives on LVGL's top layer and not under the page root, so the search has to start
    // there.
    static lv_obj_t *dialog_button(const char *text) { return holder_of(text, lv_layer_top()); }
};

// The four answers are tried on both pages that carry the button. Asking writes nothing; only TURN
// ON 48V sends the word, once. The label is 48V on the channel page and 48v on the processing
// page.
TEST_F(ChanSetup, PhantomPowerAsksBeforeSwitchingOnAndTheAnswerWritesOnce) {
    enum { CANCEL, BACKDROP, INSIDE, CONFIRM };
    const struct {
        const char *what;
        int answer;
        bool open_after;
        uint16_t written; // 0xFFFF for nothing
    } cases[] = {
        {"CANCEL", CANCEL, false, 0xFFFF},
        {"a tap beside the box", BACKDROP, false, 0xFFFF},
        {"a tap inside the box", INSIDE, true, 0xFFFF},
        {"TURN ON 48V", CONFIRM, false, 1},
    };
    for (const auto &page : {std::pair{NAV_SCREEN_CHANNEL, 5}, std::pair{NAV_SCREEN_PROCESSING, 5}})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << page.first << ": " << c.what);
            // The confirming case leaves the word at 1, and a tap would then switch off without
            // asking. It is put back to 0 before each page is opened.
            const uint16_t id = phantom_off(5);
            open(page.first, page.second);
            tap_text(page.first == NAV_SCREEN_CHANNEL ? "48V" : "48v");
            ASSERT_NE(chan_phantom_dialog, nullptr);
            EXPECT_NE(label_of("Are you sure to turn on the phantom power?", lv_layer_top()),
                      nullptr);
            EXPECT_TRUE(sent_writes().empty()) << "nothing before the answer";
            switch (c.answer) {
            case CANCEL: tap(dialog_button("CANCEL")); break;
            // The point lies in the screen's corner, outside the box, and counts as a refusal.
            case BACKDROP: ui_test_tap(20, 20); break;
            // The tap on the title has to be kept from the backdrop behind the box, or it would
            // close the dialog like a tap beside it.
            case INSIDE: tap_text("PHANTOM POWER", lv_layer_top()); break;
            case CONFIRM: tap(dialog_button("TURN ON 48V")); break;
            }
            EXPECT_EQ(chan_phantom_dialog != nullptr, c.open_after);
            const std::vector<param_write> w = sent_writes();
            // 0xFFFF marks a case without a write, since 0 and 1 are real values of the word.
            if (c.written == 0xFFFF)
                EXPECT_TRUE(w.empty());
            else
                EXPECT_EQ(w, (std::vector<param_write>{{id, c.written}}));
            // The tap inside the box leaves its dialog open, and it would lie over the page of the
            // next case.
            chan_phantom_dialog_close();
        }
}

TEST_F(ChanSetup, PhantomPowerSwitchesOffAtOnceAndOneDialogAtATime) {
    const uint16_t id = uint16_t(chan_block(5) + kPhantom);
    // With the power on, the tap goes the other way: it writes 0 directly and no dialog may
    // appear.
    hold(id, 1);
    open_channel(5);
    lv_obj_t *button = holder_of("48V");
    tap(button);
    EXPECT_EQ(chan_phantom_dialog, nullptr);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{id, 0}}));
    // Asked twice: the second dialog replaces the first.
    const uint32_t before = lv_obj_get_child_cnt(lv_layer_top());
    // The click is sent to the button itself, because an open dialog covers the page and would
    // catch a tap. The word is 0 by now, so both clicks ask.
    lv_event_send(button, LV_EVENT_CLICKED, nullptr);
    lv_event_send(button, LV_EVENT_CLICKED, nullptr);
    // One more child than before, not two, shows that the first dialog was removed.
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), before + 1);
}

TEST_F(ChanSetup, TheDialogOutlivesARebuildOfItsPageAndWritesItsOwnId) {
    // Rebuilds of the page on screen leave the dialog open; its button and record are gone.
    const struct {
        const char *what;
        void (*rebuild)(void);
    } rebuilds[] = {
        {"the page built again", nav_screen_rebuild},
        {"the screen refresh", ui_screen_refresh},
    };
    for (const auto &r : rebuilds) {
        SCOPED_TRACE(r.what);
        const uint16_t id = phantom_off(5);
        open_channel(5);
        tap_text("48V");
        ASSERT_NE(chan_phantom_dialog, nullptr);
        // The pointer is kept to show that the same dialog stays through the rebuilds, and not a
        // new one in its place.
        lv_obj_t *dialog = chan_phantom_dialog;
        r.rebuild();
        // The second rebuild removes a page that did not open the dialog, so the dialog may not
        // depend on either page's objects.
        r.rebuild();
        lv_obj_update_layout(screen);
        ASSERT_EQ(chan_phantom_dialog, dialog) << "a rebuild of the same page keeps it";
        tap(dialog_button("TURN ON 48V"));
        // A rebuild without kept state also chooses the analyser's source again.
        std::vector<param_write> w = sent_writes();
        // These writes come from the rebuild and not from the answer, so they are taken out before
        // the list is compared.
        std::erase_if(w, [](const param_write &x) { return x.id == kRtaSource; });
        EXPECT_EQ(w, (std::vector<param_write>{{id, 1}}));
        // The button is looked up again, as the one that was tapped went with its page. Its last
        // child is the switch, which has to show the state written through the dialog.
        EXPECT_EQ(ui_test_bg(lv_obj_get_child(holder_of("48V"), -1)), ui_rgb565(0xE5484D))
            << "the new page's switch shows it on";
    }
    // Another channel's page closes it.
    phantom_off(5);
    open_channel(5);
    tap_text("48V");
    open_channel(6);
    EXPECT_EQ(chan_phantom_dialog, nullptr);
}

TEST_F(ChanSetup, TheColumnsRowsFollowTheChannelAndTheView) {
    const struct {
        const char *what;
        int kind, channel;
        // Where two buttons share a place, each gets half of it: 48v and HI-Z are 31 high with a
        // gap of 2, and 31 + 2 + 31 = 64 is the height of the single 48v.
        std::vector<ui_test_rect_t> places;
        std::vector<const char *> shown, absent;
    } cases[] = {
        {"channel 1 on the processing page: 48v over HI-Z",
         NAV_SCREEN_PROCESSING,
         0,
         {{4, 136, 59, 31},
          {4, 169, 59, 31},
          {4, 68, 58, 64},
          {64, 68, 59, 64},
          {125, 68, 59, 64},
          {65, 136, 118, 64}},
         {"GAIN", "DELAY", "PHASE", "PAN", "48v", "HI-Z", "PEQ", "GATE", "COMP"},
         {}},
        {"channel 1 in the FADER view: one 48v",
         NAV_SCREEN_CHANNEL,
         0,
         {{4, 136, 59, 64}},
         {"48v"},
         {"HI-Z"}},
        {"channel 6 on the processing page",
         NAV_SCREEN_PROCESSING,
         5,
         {{4, 136, 59, 64}},
         {"48v"},
         {"HI-Z"}},
        {"DIGI: phase and pan across the column",
         NAV_SCREEN_PROCESSING,
         kDigiSlot,
         {{4, 68, 180, 64}, {4, 136, 180, 64}},
         {"PHASE", "PAN", "PEQ", "GATE", "COMP"},
         {"GAIN", "DELAY", "48v", "HI-Z"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The FADER view is set for each case so that the channel page builds this column as well.
        chan_view = CHAN_VIEW_FADER;
        open(c.kind, c.channel);
        for (const ui_test_rect_t &r : c.places) EXPECT_TRUE(has_rect(r)) << r;
        for (const char *t : c.shown) EXPECT_NE(label_of(t), nullptr) << t;
        for (const char *t : c.absent) EXPECT_EQ(label_of(t), nullptr) << t;
    }
}

TEST_F(ChanSetup, GainAndDelayHandTheValueEditorTheirLawAndId) {
    const uint16_t gain = uint16_t(chan_block(2) + kGainOfs),
                   delay = uint16_t(chan_block(2) + kDelayOfs);
    // Gain 12 lies well below its top value 63. The delay counts tenths of a millisecond, so 399
    // reads 39.9ms and is one step short of its top value 400.
    hold(gain, 12);
    hold(delay, 399);
    open_processing(2, CHAN_PROC_EQ);
    ASSERT_NE(chan_proc_fader, nullptr);
    EXPECT_TRUE(hidden(chan_proc_fader->container));
    EXPECT_NE(label_of("39.9ms"), nullptr);
    // The delay's text takes the largest size that fits 53 units.
    const lv_font_t *font = ui_test_font(label_of("39.9ms"));
    EXPECT_LE(font_text_width("39.9ms", font), ui_du_x(53));
    // An EQ box is selected first to show that the setup boxes take the shared fader away from it.
    peq_value_box_select(0);
    ASSERT_EQ(peq_box_selected, 0);

    tap(chan_setup_boxes[CHAN_SETUP_GAIN]);
    EXPECT_EQ(peq_box_selected, -1) << "the EQ's box lets go";
    EXPECT_EQ(chan_setup_sel, CHAN_SETUP_GAIN);
    EXPECT_EQ(ui_test_bg(chan_setup_boxes[0]), ui_rgb565(ui_theme_color(0x108D52)));
    EXPECT_EQ(ui_test_bg(chan_setup_boxes[1]), ui_rgb565(ui_theme_color(0x393C41)));
    EXPECT_FALSE(hidden(chan_proc_fader->container));
    EXPECT_TRUE(hidden(chan_fader_editor));
    EXPECT_EQ(chan_proc_fader->id, gain);
    // The gain law divides by 64, so 12 stands at 0.1875 of the travel.
    EXPECT_FLOAT_EQ(ui_fader_value_pos(chan_proc_fader, 12), 12.0f / 64.0f);
    // A drag far beyond the fader's length has to stop at the law's end. It may send several
    // writes on the way, so only the last one is compared.
    mixer_test_knob_drag(chan_proc_fader->container, -900);
    std::vector<param_write> w = sent_writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), (param_write{gain, 63}));

    tap(chan_setup_boxes[CHAN_SETUP_DELAY]);
    // The same fader is bound to another word, and from here on the delay's law decides its end
    // value, 400 instead of 63.
    EXPECT_EQ(chan_proc_fader->id, delay);
    mixer_test_knob_drag(chan_proc_fader->container, -900);
    w = sent_writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), (param_write{delay, 400}));
    EXPECT_NE(label_of("40.0ms"), nullptr);

    // Without the processing page's editor (the FADER view) a tap does nothing.
    chan_view = CHAN_VIEW_FADER;
    open_channel(2);
    tap(chan_setup_boxes[CHAN_SETUP_GAIN]);
    EXPECT_EQ(chan_setup_sel, -1);
    EXPECT_TRUE(sent_writes().empty());
}

TEST_F(ChanSetup, SectionTapsOpenTheProcessingPageInTheirMode) {
    const struct {
        // Each height falls into one section of the column: 280 into the EQ, 440 into the gate and
        // 600 into the compressor.
        int32_t y;
        int mode;
    } taps[] = {{280, CHAN_PROC_EQ}, {440, DYN_MODE_GATE}, {600, DYN_MODE_COMP}};
    for (int from : {NAV_SCREEN_PROCESSING, NAV_SCREEN_CHANNEL})
        for (const auto &t : taps) {
            SCOPED_TRACE(testing::Message() << "from kind " << from << ", y " << t.y);
            chan_view = CHAN_VIEW_FADER;
            // A processing row holds the channel in its low byte and the mode above it. 9 | 2 << 8
            // is 0x0209, channel 9 in the compressor mode, so the EQ and gate taps have to replace
            // a mode and not just add one.
            open(from, from == NAV_SCREEN_PROCESSING ? 9 | 2 << 8 : 9);
            ui_test_tap(ui_du_x(90), ui_du_y(t.y));
            EXPECT_EQ(nav_screen_kind, NAV_SCREEN_PROCESSING);
            EXPECT_EQ(nav_row, 9 | t.mode << 8);
        }
}

// The row alone decides what the page builds: 0x0203 splits into channel 3 and mode 2, the
// compressor. With no mode in the upper byte the EQ opens, and then the dynamics editor has no
// mode.
TEST_F(ChanSetup, TheRowChoosesTheChannelAndTheEditor) {
    const struct {
        int row, channel, proc_mode, dyn_mode;
        bool peq;
    } cases[] = {
        {0x0203, 3, DYN_MODE_COMP, DYN_MODE_COMP, false},
        {0x0103, 3, DYN_MODE_GATE, DYN_MODE_GATE, false},
        {0x0003, 3, CHAN_PROC_EQ, DYN_MODE_NONE, true},
        {0x000C, 12, CHAN_PROC_EQ, DYN_MODE_NONE, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.row);
        open(NAV_SCREEN_PROCESSING, c.row);
        EXPECT_EQ(chan_proc_channel, c.channel);
        EXPECT_EQ(chan_current, c.channel);
        EXPECT_EQ(chan_proc_mode, c.proc_mode);
        EXPECT_EQ(dyn_mode, c.dyn_mode);
        EXPECT_EQ(peq_graph_obj != nullptr, c.peq);
        // The analyser's sources count channels from 1, so slot 3 is source 4.
        EXPECT_EQ(rta_source, c.channel + 1);
        ASSERT_NE(chan_proc_fader, nullptr);
        EXPECT_EQ(chan_proc_panel, chan_proc_fader->container);
        // LVGL draws later children over earlier ones, so the greater index puts the panel on top.
        EXPECT_GT(lv_obj_get_index(chan_proc_panel), lv_obj_get_index(chan_fader_editor))
            << "drawn over the channel fader editor";
    }
    open(NAV_SCREEN_MIXER, 0);
    // The pointer has to be cleared with the page, since code that tests it for null would
    // otherwise use a deleted fader.
    EXPECT_EQ(chan_proc_fader, nullptr) << "gone with its page";
}

TEST_F(ChanSetup, BusSectionTapsOpenTheBusPageKeepingItsState) {
    // The page builder is a plain function pointer, so the lambda cannot capture a local. A static
    // variable carries the value out.
    static int keep_seen;
    keep_seen = -1;
    // This builder stands in for the bus page and notes the flag at the moment the page is built.
    nav_page_register(NAV_SCREEN_BUS, [](lv_obj_t *, int) { keep_seen = bus_keep_state; });
    bus_selected = 3;
    lv_obj_t *frame = chan_bus_section_header_create(root, 300, "COMP");
    EXPECT_EQ(ui_test_rect(frame), (ui_test_rect_t{4, 300, 180, 118}));
    nav_test_click(chan_bus_proc_box_clicked_cb, 1);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
    EXPECT_EQ(nav_row, 3);
    // The flag is 1 only while the page is being built. If it stayed set, the next opening of the
    // page would keep old state as well.
    EXPECT_EQ(keep_seen, 1);
    EXPECT_EQ(bus_keep_state, 0);
    bus_selected = 0;
}

TEST(ChanLaws, GainPercentAndDelayLaws) {
    // Position is value / 64 up to 62, which gives 0.96875. From 63 on it is 1, so the top value
    // reaches the end of the travel and larger values stay there.
    const struct {
        uint16_t value;
        float pos;
    } gain[] = {{0, 0.0f}, {32, 0.5f}, {62, 62.0f / 64.0f}, {63, 1.0f}, {90, 1.0f}};
    for (const auto &c : gain) EXPECT_FLOAT_EQ(chan_gain_to_pos(c.value), c.pos) << c.value;
    const struct {
        float pos;
        uint16_t gain, percent, delay;
    } back[] = {
        {-0.2f, 0, 0, 0},    {0.0f, 0, 0, 0},      {0.25f, 15, 25, 100},
        {0.5f, 31, 50, 200}, {1.0f, 63, 100, 400}, {1.3f, 63, 100, 400},
    };
    // Positions are held to 0 to 1 and the gain is cut, not rounded: 0.25 * 63 = 15.75 gives 15.
    // Gain divides by 64 one way and multiplies by 63 the other, so 32 goes to 0.5 and returns as
    // 31. This is why the round trips below leave gain out.
    for (const auto &c : back) {
        EXPECT_EQ(chan_pos_to_gain(c.pos), c.gain) << c.pos;
        EXPECT_EQ(chan_pos_to_percent(c.pos), c.percent) << c.pos;
        EXPECT_EQ(chan_setup_pos_to_delay(c.pos), c.delay) << c.pos;
    }
    // Every percent and delay value comes back from its own position.
    for (uint16_t v = 0; v <= 100; v++) EXPECT_EQ(chan_pos_to_percent(chan_percent_to_pos(v)), v);
    // The delay law has 401 values, and each has to survive the float position without slipping to
    // its neighbour.
    for (uint16_t v = 0; v <= 400; v++)
        EXPECT_EQ(chan_setup_pos_to_delay(chan_setup_delay_to_pos(v)), v);
}

} // namespace
