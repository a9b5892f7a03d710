// The input-channel page: its sections and cards by kind of channel, their places, the texts at
// every canvas size, the GAIN and DELAY boxes with the shared knob, the source selector and the
// list of channel buttons.
#include "mixer/mixer_test_env.h"

#include "chan_screen_env.h"

#include "support/scoped_model.h"
#include "ui/ui_button.h"
#include "ui/ui_grid.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class ChanPage : public ChanScreenTest {};

TEST_F(ChanPage, SectionsAndCardsFollowTheKindOfChannel) {
    // An empty places list means that the case checks texts alone. The rectangles are x, y, width
    // and height: with HI-Z the two buttons take 78 each with a gap of 4, and without it 48V alone
    // fills the same 160. The link word has one bit per pair, so channel index 2 belongs to bit 1,
    // the pair CH3&4.
    const struct {
        const char *what;
        int channel;
        uint16_t links;
        std::vector<const char *> shown, absent;
        std::vector<ui_test_rect_t> places;
    } cases[] = {
        {"channel 1, with HI-Z",
         0,
         0,
         {"MIC/LINE 1", "REC PLAY", "48V", "HI-Z", "GAIN", "PHASE", "DELAY", "RECORD / OUTPUT",
          "CH1&2", "COPY", "PASTE", "DCA GROUP", "MUTE GROUP"},
         {},
         {{707, 136, 78, 86},
          {789, 136, 78, 86},
          {879, 136, 170, 86},
          {1061, 136, 173, 86},
          {542, 292, 135, 200},
          {263, 548, 743, 86},
          {1018, 548, 216, 86},
          {263, 292, 259, 200},
          {697, 292, 259, 200},
          {976, 292, 258, 200},
          {1356, 68, 80, 56}}},
        {"channel 6, a 48V button alone",
         5,
         0,
         {"MIC/LINE 6", "48V", "GAIN", "CH5&6"},
         {"HI-Z"},
         {{707, 136, 160, 86}, {879, 136, 170, 86}}},
        {"channel 3 of a linked pair", 2, 1 << 1, {"MIC/LINE 3", "CH3&4"}, {}, {}},
        {"DIGI",
         kDigiSlot,
         0,
         {"PHASE", "PAN", "GATE", "PEQ", "COMP", "DCA GROUP"},
         {"MIC/LINE 25", "48V", "GAIN", "DELAY", "RECORD / OUTPUT", "LINK", "COPY", "PASTE"},
         {{583, 136, 300, 86},
          {903, 136, 331, 86},
          {263, 292, 310, 200},
          {593, 292, 310, 200},
          {923, 292, 311, 200}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The link word is written for every case, even when it is 0, so that the DIGI case does
        // not inherit the pair linked just before it. It has to be in place before the page is
        // opened.
        param_set_local(kLinkWord, c.links);
        open_channel(c.channel);
        for (const char *t : c.shown) EXPECT_NE(label_of(t), nullptr) << t;
        for (const char *t : c.absent) EXPECT_EQ(label_of(t), nullptr) << t;
        for (const ui_test_rect_t &r : c.places) EXPECT_TRUE(has_rect(r)) << r;
    }
    // The pair's LINK button shows the link.
    for (uint16_t links : {0, 1 << 1}) {
        // The page is opened again for each state of the link, and the button is looked up
        // afterwards, since the one from the earlier build is gone.
        param_set_local(kLinkWord, links);
        open_channel(2);
        EXPECT_EQ(ui_test_bg(holder_of("CH3&4")), links ? ui_rgb565(0x03B1E7) : kButtonOff);
    }
}

TEST_F(ChanPage, DigiShowsTwoMetersAndItsPageWritesReachBothChannels) {
    open_channel(kDigiSlot);
    // A set of left edges counts objects of the same size stacked at one place as a single bar, so
    // exactly two entries mean two meters side by side.
    std::set<lv_coord_t> bars;
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (n.coords.y1 == ui_du_y(377) && lv_area_get_width(&n.coords) == 12 &&
            lv_area_get_height(&n.coords) == 298)
            bars.insert(n.coords.x1);
    EXPECT_EQ(bars, (std::set<lv_coord_t>{1303, 1336}));
    // The channel fader editor on DIGI L's level moves DIGI R's as well.
    ASSERT_NE(chan_fader_editor, nullptr);
    // A negative distance drags upwards, as the rising gains in the knob test show.
    mixer_test_knob_drag(chan_fader_editor, -80);
    const std::vector<param_write> w = sent_writes();
    ASSERT_GE(w.size(), 2u);
    // The writes come in pairs, the left level and then the right one with the same value, hence
    // the step of two. The size check above makes sure that at least one pair is compared.
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
        EXPECT_EQ(w[i].id, chan_block(kDigiSlot) + kLevelOfs);
        EXPECT_EQ(w[i + 1],
                  (param_write{uint16_t(chan_block(kDigiRSlot) + kLevelOfs), w[i].value}));
    }
    // Its main sends feed one side each: the left one clears R's left send after it.
    hold(chan_block(kDigiSlot) + kMainLOfs, 0);
    // This uses param_set and not param_set_local, because only the former sends writes and brings
    // in the paired channel. The whole list is compared, so the 900 must come first, the clearing
    // 0 second, and nothing else may follow.
    param_set(chan_block(kDigiSlot) + kMainLOfs, 900);
    EXPECT_EQ(sent_writes(),
              (std::vector<param_write>{{uint16_t(chan_block(kDigiSlot) + kMainLOfs), 900},
                                        {uint16_t(chan_block(kDigiRSlot) + kMainLOfs), 0}}));
}

TEST_F(ChanPage, EveryTextIsWholeAtEachCanvasSize) {
    // Values at their widest.
    hold(chan_block(0) + kDelayOfs, 400);
    hold(chan_block(0) + kGainOfs, 63);
    // With three sizes, three channels and two views the page is built 18 times. Channels 0, 5 and
    // DIGI stand for the three layouts: 48V with HI-Z, 48V alone, and neither.
    for (lv_coord_t w : {1600, 1280, 900}) {
        // The two wider canvases are landscape at 16:10, while 900 x 1350 is upright, so width and
        // height scale by different factors there.
        const lv_coord_t h = w == 900 ? 1350 : w == 1280 ? 800 : 1000;
        lv_headless_resize(w, h);
        for (int c : {0, 5, kDigiSlot})
            for (int view : {CHAN_VIEW_PARAMETERS, CHAN_VIEW_FADER}) {
                SCOPED_TRACE(testing::Message()
                             << w << " wide, channel " << c << ", view " << view);
                // The view is chosen before the page is opened, because the build reads it.
                chan_view = view;
                open_channel(c);
                chan_expect_texts_whole(nav_root, w);
            }
    }
}

TEST_F(ChanPage, ProcessingSwitchesStayInsideTheirBoxesAtEachCanvasSize) {
    for (lv_coord_t w : {1600, 1280, 900}) {
        const lv_coord_t h = w == 900 ? 1350 : w == 1280 ? 800 : 1000;
        lv_headless_resize(w, h);
        for (int c : {0, kDigiSlot}) {
            SCOPED_TRACE(testing::Message() << w << " wide, channel " << c);
            chan_view = CHAN_VIEW_PARAMETERS;
            open_channel(c);
            // Coordinates are only current after a layout pass, and everything below compares
            // coordinates.
            lv_obj_update_layout(nav_root);
            // The boxes are recognised by their design height of 200 and top of 292, scaled to the
            // canvas, so the same search works at each size.
            std::vector<lv_area_t> boxes;
            const auto nodes = lv_headless_tree(nav_root);
            for (const lv_headless_node_t &n : nodes)
                if (lv_area_get_height(&n.coords) == ui_du_y(200) && n.coords.y1 == ui_du_y(292))
                    boxes.push_back(n.coords);
            // DIGI has three such boxes, while channel 0 has a fourth, narrower one between the
            // first two. The check also protects the use of boxes[0] below.
            ASSERT_GE(boxes.size(), 3u);
            int switches = 0;
            for (const lv_headless_node_t &n : nodes) {
                // A switch is known by its exact size. Since the boxes share one row, the first
                // one gives the vertical limits for all. A switch reaching above or below the row
                // is skipped here and then shows up as a wrong count at the end.
                if (lv_area_get_width(&n.coords) != UI_SWITCH_W ||
                    lv_area_get_height(&n.coords) != UI_SWITCH_H || n.coords.y1 < boxes[0].y1 ||
                    n.coords.y2 > boxes[0].y2)
                    continue;
                // The left edge alone decides which box owns the switch. Its right edge is then
                // tested against that box, so a switch running over the side is reported instead
                // of finding no owner.
                const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const lv_area_t &b) {
                    return n.coords.x1 >= b.x1 && n.coords.x1 <= b.x2;
                });
                ASSERT_NE(box, boxes.end());
                EXPECT_LE(n.coords.x2, box->x2);
                switches++;
            }
            // Without this count the test would pass if no switch were found at all.
            EXPECT_EQ(switches, 3); // GATE, PEQ, COMP
        }
    }
}

TEST_F(ChanPage, ValueBoxesTargetTheKnobWithTheirLaws) {
    hold(chan_block(4) + kGainOfs, 20);
    hold(chan_block(4) + kDelayOfs, 10);
    open_channel(4);
    ASSERT_NE(chan_knob_fader, nullptr);
    EXPECT_TRUE(hidden(chan_knob_fader->container)) << "no target at first";
    EXPECT_FALSE(hidden(chan_fader_editor));
    // The delay word counts tenths of a millisecond, so 10 reads as 1.0ms. Sound travels about
    // 0.34 m in that time, which is the second text.
    EXPECT_NE(label_of("1.0ms"), nullptr);
    EXPECT_NE(label_of("0.34 m"), nullptr);

    tap(chan_value_labels[CHAN_KNOB_GAIN]);
    EXPECT_EQ(chan_knob_target, CHAN_KNOB_GAIN);
    // The knob's fader and the channel fader editor take turns: choosing a value box shows the
    // first and hides the second.
    EXPECT_FALSE(hidden(chan_knob_fader->container));
    EXPECT_TRUE(hidden(chan_fader_editor));
    EXPECT_EQ(chan_knob_fader->id, chan_block(4) + kGainOfs);
    // The gain's position is its word divided by 64, so 20 lies at 0.3125 of the travel.
    EXPECT_FLOAT_EQ(ui_fader_value_pos(chan_knob_fader, 20), 20.0f / 64.0f);
    // The knob dragged up writes rising gains to the channel's gain word only.
    mixer_test_knob_drag(chan_knob_fader->container, -120);
    std::vector<param_write> w = sent_writes();
    ASSERT_FALSE(w.empty());
    // Each write must be strictly greater than the one before, so a value sent twice fails as well
    // as one that falls.
    for (size_t i = 0; i < w.size(); i++) {
        EXPECT_EQ(w[i].id, chan_block(4) + kGainOfs);
        if (i) {
            EXPECT_GT(w[i].value, w[i - 1].value);
        }
    }
    EXPECT_GT(w.back().value, 20);
    EXPECT_EQ(lv_label_get_text(chan_value_labels[CHAN_KNOB_GAIN]), std::to_string(w.back().value));

    // The target moves straight from GAIN to DELAY, and the fader must take both the new id and
    // the new law: 200, or 20.0 ms, lies at half travel.
    tap(chan_value_labels[CHAN_KNOB_DELAY]);
    EXPECT_EQ(chan_knob_fader->id, chan_block(4) + kDelayOfs);
    EXPECT_FLOAT_EQ(ui_fader_value_pos(chan_knob_fader, 200), 0.5f);
    mixer_test_knob_drag(chan_knob_fader->container, -60);
    w = sent_writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back().id, chan_block(4) + kDelayOfs);
}

TEST_F(ChanPage, AReopenKeepsTheKnobOnItsBoxAndTheViewButtonsDropIt) {
    open_channel(4);
    tap(chan_value_labels[CHAN_KNOB_DELAY]);
    ui_screen_refresh();
    lv_obj_update_layout(screen);
    // The refresh rebuilds the page, so the fader is read again from its global. The chosen target
    // has to outlive the objects that showed it.
    ASSERT_NE(chan_knob_fader, nullptr);
    EXPECT_EQ(chan_knob_target, CHAN_KNOB_DELAY);
    EXPECT_EQ(chan_knob_fader->id, chan_block(4) + kDelayOfs);
    EXPECT_FALSE(hidden(chan_knob_fader->container));
    // The marker's user data points to the box it belongs to, which is the object that carries the
    // selected colour.
    lv_obj_t *delay_box = static_cast<lv_obj_t *>(lv_obj_get_user_data(chan_value_markers[1]));
    EXPECT_EQ(ui_test_bg(delay_box), UI_COLOR_SELECTED_BG);

    tap_text("PARAMETERS");
    lv_obj_update_layout(screen);
    EXPECT_EQ(chan_knob_target, CHAN_KNOB_NONE);
    EXPECT_TRUE(hidden(chan_knob_fader->container));
    EXPECT_FALSE(hidden(chan_fader_editor));
}

TEST_F(ChanPage, PanCardsWriteThePanWord) {
    for (int c : {3, kDigiSlot}) {
        SCOPED_TRACE(c);
        hold(chan_block(c) + kPanOfs, 100);
        open_channel(c);
        // The PAN card's slider: drag its knob to the left end of the card.
        lv_obj_t *pan = holder_of("PAN");
        ASSERT_NE(pan, nullptr);
        const lv_area_t card = ui_test_coords(pan);
        const lv_coord_t y = lv_coord_t(card.y1 + ui_du_y(50));
        const lv_coord_t mid = lv_coord_t(c == kDigiSlot ? ui_du_x(941 + 129) : ui_du_x(1052 + 73));
        // The drag passes through a middle point 40 pixels to the left and ends 2 pixels inside
        // the card's edge, where the pan word has to reach 0.
        ui_test_drag({{mid, y}, {lv_coord_t(mid - 40), y}, {lv_coord_t(card.x1 + 2), y}});
        std::vector<param_write> w = sent_writes();
        ASSERT_FALSE(w.empty());
        // DIGI R's pan follows DIGI L's.
        if (c == kDigiSlot) {
            // DIGI R's write follows DIGI L's, so it is the last one. Taking it off leaves the
            // channel's own write at the end for the check shared by both cases.
            EXPECT_EQ(w.back(), (param_write{uint16_t(chan_block(kDigiRSlot) + kPanOfs), 0}));
            w.pop_back();
        }
        EXPECT_EQ(w.back(), (param_write{uint16_t(chan_block(c) + kPanOfs), 0}));
    }
}

TEST_F(ChanPage, TheSourceSelectorSwitchesOnlyTheChannelsOwnTrack) {
    // REC OUT track 3 plays into channel 5; REC IN track 2 records it.
    constexpr uint16_t kRecIn = 2783, kRecOut = 2799, kSwitch = 2799 + 48 + 2;
    // These words hold a channel number counted from 1, with 0 for none, so 5 means channel index
    // 4. All 16 tracks are set so that no other track can claim the channel.
    for (int t = 0; t < 16; t++) {
        hold(uint16_t(kRecIn + t), t == 1 ? 5 : 0);
        hold(uint16_t(kRecOut + t), t == 2 ? 5 : 0);
    }
    hold(kSwitch, 1);
    open_channel(4);
    EXPECT_NE(label_of("REC3 PLAY"), nullptr);
    EXPECT_NE(label_of("RECORD LEVEL  >  REC2 IN"), nullptr);
    EXPECT_NE(label_of("PLAY LEVEL  <  REC3"), nullptr);
    // The record level follows the track that records the channel, index 1, giving 2816. The play
    // level follows the track that plays into it, index 2, giving 2833. Mixing up the two tracks
    // would show here.
    EXPECT_EQ(chan_value_ids[CHAN_KNOB_RECORD], 2799 + 16 + 1);
    EXPECT_EQ(chan_value_ids[CHAN_KNOB_PLAY], 2799 + 32 + 2);
    EXPECT_EQ(ui_test_bg(holder_of("MIC/LINE 5")), ui_rgb565(0x03B1E7));

    tap_text("MIC/LINE 5");
    EXPECT_TRUE(sent_writes().empty()) << "the switch reads live already";
    tap_text("REC3 PLAY");
    // On this switch 1 means the live input and 0 the track, so the tap sends a single 0.
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{kSwitch, 0}}));
    EXPECT_EQ(ui_test_bg(holder_of("REC3 PLAY")), ui_rgb565(0x3DBE6B));
    // Once the track plays into another channel, the buttons do nothing.
    param_set_local(uint16_t(kRecOut + 2), 9);
    // The page is not reopened, so the button must look at the routing when it is tapped. The
    // switch now holds 0, and a button relying on the routing at build time would send a 1.
    tap_text("MIC/LINE 5");
    EXPECT_TRUE(sent_writes().empty());

    // Without a track: "REC PLAY", the rows disabled, the buttons inert.
    open_channel(6);
    EXPECT_NE(label_of("REC PLAY"), nullptr);
    EXPECT_NE(label_of("RECORD LEVEL  >  REC -"), nullptr);
    tap_text("REC PLAY");
    tap_text("MIC/LINE 7");
    EXPECT_TRUE(sent_writes().empty());
}

TEST_F(ChanPage, ChannelButtonsFillTheirRowsAndOpenTheirChannel) {
    ScopedModel model;
    const struct {
        const char *what;
        int mono_inputs, channel;
        size_t buttons;
    } cases[] = {
        {"sixteen in eight rows", 16, 3, 16},
        {"an odd count keeps its last button in the list", 15, 3, 15},
        {"a channel past them lists its layer", 8, 9, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        model->mono_inputs = uint8_t(c.mono_inputs);
        open_channel(c.channel);
        std::vector<lv_area_t> buttons;
        // The list is picked out by position: clickable objects ending left of 190 units. The
        // search accepts tops down to 694, beyond the list's end at 70 + 614 = 684, so that a
        // button slipping out below is still counted and then fails the check on its bottom edge.
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (lv_obj_has_flag(n.obj, LV_OBJ_FLAG_CLICKABLE) && n.coords.x2 < ui_du_x(190) &&
                n.coords.y1 >= ui_du_y(70) && n.coords.y1 < ui_du_y(694))
                buttons.push_back(n.coords);
        EXPECT_EQ(buttons.size(), c.buttons);
        for (const lv_area_t &a : buttons) {
            EXPECT_GE(a.y1, ui_du_y(70));
            EXPECT_LE(a.y2, ui_du_y(684)) << "inside the list's 614 units";
        }
    }
    // The count goes back to 16, as the last case left 8 and CH11 would have no button. The page
    // is reopened to build the list anew.
    model->mono_inputs = 16;
    open_channel(3);
    // The list's buttons, by their names.
    auto list_button = [](const char *name) -> lv_obj_t * {
        // The same name may stand elsewhere on the page, so the position limits the match to the
        // list. The text belongs to a label, and its parent is the button.
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == name && n.coords.x2 < ui_du_x(190) && n.coords.y1 >= ui_du_y(70))
                return lv_obj_get_parent(n.obj);
        return nullptr;
    };
    EXPECT_EQ(ui_test_bg(list_button("CH4")), ui_rgb565(0x03B1E7)) << "the current channel";
    EXPECT_NE(ui_test_bg(list_button("CH5")), ui_rgb565(0x03B1E7));
    tap(list_button("CH11"));
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_CHANNEL);
    EXPECT_EQ(nav_row, 10);
}

TEST_F(ChanPage, TheProcessingBoxesOpenTheirEditorsAndDimWhileOff) {
    hold(chan_block(7) + 2, 0); // gate off
    open_channel(7);
    lv_obj_t *gate = nullptr;
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (n.coords.x1 == 263 && n.coords.y1 == 292 && lv_area_get_height(&n.coords) == 200)
            gate = n.obj;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(lv_obj_get_style_opa(gate, LV_PART_MAIN), 90);
    // Only the word changes and the page stays open, so the box must follow the parameter by
    // itself, from an opacity of 90 out of 255 to full.
    param_set_local(chan_block(7) + 2, 1);
    EXPECT_EQ(lv_obj_get_style_opa(gate, LV_PART_MAIN), LV_OPA_COVER);
    // The row packs the channel into the low byte and the editor above it: for channel index 7,
    // PEQ is 7, GATE is 7 + 256 = 263 and COMP is 7 + 512 = 519.
    const struct {
        const char *title;
        int row;
    } boxes[] = {{"GATE", 7 | 1 << 8}, {"PEQ", 7}, {"COMP", 7 | 2 << 8}};
    for (const auto &b : boxes) {
        // Each tap leaves for the processing screen, so the channel page is opened again before
        // the next title is looked up.
        open_channel(7);
        tap(label_of(b.title)); // the title lies on its box
        EXPECT_EQ(nav_screen_kind, NAV_SCREEN_PROCESSING) << b.title;
        EXPECT_EQ(nav_row, b.row) << b.title;
    }
}

TEST_F(ChanPage, TheClipboardIndicatorShowsTheCopiedChannel) {
    name_set(2, "Snare");
    open_channel(5);
    EXPECT_FALSE(has_rect({736, 8, 64, 64}));
    chan_clipboard.source = 2;
    chan_clipboard.valid = 1;
    // The indicator is set up when the page is built, so each change of the clipboard is followed
    // by a new opening.
    open_channel(5);
    lv_obj_t *indicator = chan_object_at({736, 8, 64, 64});
    ASSERT_NE(indicator, nullptr);
    EXPECT_NE(lv_headless_find_text(indicator, "Snare"), nullptr);
    // The source stays at 2, which shows that the valid flag alone hides the indicator.
    chan_clipboard.valid = 0;
    open_channel(5);
    EXPECT_FALSE(has_rect({736, 8, 64, 64})) << "a pasted clipboard waits no more";
    name_set(2, "");
}

} // namespace
