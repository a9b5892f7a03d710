// The bus page through the page switcher: the stepping rule, the rows it accepts, every text whole
// in every view at each canvas size, the overview and its cards, the views and the close button,
// the FADER view, the selection model, SENDS ON FADERS with its POS/PRE, the analyser source and
// the doors that lead to the page.
#include "bus_page_env.h"

#include "channel/peq_editor.h"
#include "mixer/bus_main_strip.h"
#include "ui/nav_header.h"
#include "ui/ui_meter.h"

#include <string>
#include <vector>

namespace {

// The send of input channel c to aux bus b and to main L; of effects return f to aux bus b.
constexpr uint16_t chan_aux_send(int c, int b) {
    // The sum is computed as int, so the result is cast back to the 16-bit parameter id. Both
    // indices count from 0: chan_aux_send(2, 2) is the third channel's send to the third aux bus.
    return uint16_t(chan_block(c) + kAuxOfs + b);
}
// Each return owns a block of 45 words from 2899, with its aux sends starting 2 words in. Return 1
// to bus 3 is 2899 + 45 + 2 + 3 = 2949. Neither index is checked, so a b that is too large would
// silently name another word of the block.
constexpr uint16_t fx_aux_send(int f, int b) {
    return uint16_t(2899 + 45 * f + 2 + b);
}

} // namespace

// Targets from 0 up are buses and negative ones are exits from the buses. Read with the arrow test
// at the end of this suite, -1000 is the first DCA group, -1001 the last one, -1 the second
// effects return and -2 the first channel. Buses 256 and 257 are the left and right main sides, so
// without DCAs bus 7 steps straight to 256 and back.
TEST_F(BusPageTest, StepsThroughTheBusesToTheDcasTheEffectsAndTheChannels) {
    const struct {
        int bus, direction, target;
        bool dcas, single_main;
    } cases[] = {
        {7, +1, -1000, true, false}, {256, -1, -1001, true, false}, {0, -1, -1, true, false},
        {257, +1, -2, true, false},  {256, +1, 257, true, false},   {3, +1, 4, true, false},
        {257, -1, 256, true, false}, {7, +1, 256, false, false},    {256, -1, 7, false, false},
        {256, +1, -2, false, true},  {0, +1, 1, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " " << c.direction);
        // Each case gets its own ScopedModel because dca_count is only ever cleared below. A model
        // shared by the loop would leave the later cases without DCAs too.
        ScopedModel model;
        if (!c.dcas) model->dca_count = 0;
        // With a single main, stepping right from 256 passes over 257 and leaves the buses at
        // once, with target -2.
        model->single_main = c.single_main;
        EXPECT_EQ(bus_step(c.bus, c.direction), c.target);
    }
}

// Rows 0 to 7, 256 and 257 are the only valid ones. Row 8 is just past the aux buses and 255 just
// before the main sides, so both edges of the gap are covered. Row 257 opens even with a single
// main, although stepping never lands on it then.
TEST_F(BusPageTest, OutOfRangeRowsOpenAux0AndBothMainSidesAlwaysOpen) {
    const struct {
        int row, bus;
        bool single_main;
    } cases[] = {{300, 0, false}, {-3, 0, false},   {8, 0, false},    {255, 0, false},
                 {5, 5, false},   {256, 256, true}, {257, 257, true}, {257, 257, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        ScopedModel model;
        model->single_main = c.single_main;
        open_bus(c.row);
        EXPECT_EQ(bus_selected, c.bus);
        EXPECT_EQ(bus_refs.fader_editor != nullptr, true);
        // A null fader must stop the test here, as the next line reads through it.
        ASSERT_NE(bus_refs.value_fader, nullptr);
        // The shared value fader has an id in the opened bus's own block before anything is
        // selected, so an id left over from the row opened before would fail here.
        EXPECT_EQ(bus_refs.value_fader->id, model_bus_base(c.bus) + BUS_OFS_VALUE);
    }
}

TEST_F(BusPageTest, EveryTextIsWholeInEveryViewAtEachCanvasSize) {
    // Without these capability bits MODE is not built, and its texts would go unmeasured.
    dyn_caps[1] = DYN_CAPS_DEMO;
    hold(kBusLinkWord, 0x0002); // AUX 3 and 4 linked
    // 400 is the top of the delay's range and gives the widest readouts, 40.0ms and 13.72 m. Buses
    // 2 and 3 also have the PAN of a linked pair, while bus 1 covers the page without one.
    for (int b : {2, 3}) hold(uint16_t(aux_block(b) + BUS_OFS_DELAY), 400);
    for (lv_coord_t w : {1600, 1280, 900}) {
        // The sizes are 1600 by 1000, 1280 by 800 and the upright 900 by 1350.
        const lv_coord_t h = w == 900 ? 1350 : w == 1280 ? 800 : 1000;
        lv_headless_resize(w, h);
        for (int bus : {1, 2, 3, int(BUS_MAIN_L), int(BUS_MAIN_R)})
            for (int view : {int(BUS_VIEW_OVERVIEW), int(BUS_VIEW_PEQ), int(BUS_VIEW_COMP),
                             int(BUS_VIEW_GEQ), 9}) {
                // View 9 is this loop's own mark for the FADER mode and not a BUS_VIEW value. It
                // runs for the aux buses only.
                if (view == 9 && bus >= BUS_MAIN_L) continue;
                SCOPED_TRACE(testing::Message() << w << " wide, bus " << bus << ", view " << view);
                bus_page_mode = view == 9 ? BUS_PAGE_FADER : BUS_PAGE_PARAMETERS;
                // The mark must not reach bus_proc_view, so the FADER pass stores the valid PEQ
                // view there.
                bus_proc_view = view == 9 ? BUS_VIEW_PEQ : view;
                // With bus_keep_state set, the open counts as the page's own rebuild and keeps the
                // mode and view chosen above. An ordinary open starts from the overview, which
                // would make every pass measure the same view. The flag is cleared straight after
                // so that it cannot leak into a later open.
                bus_keep_state = 1;
                open_bus(bus);
                bus_keep_state = 0;
                chan_expect_texts_whole(nav_root, w);
            }
    }
}

// MODE needs both an aux bus and the capability bits. PAN needs the link bit of the bus's own
// pair: bit 1 is AUX 3 and 4, bit 4 the two main sides. Either side of a pair shows it, as bus 3
// does with 0x0002. In each row rule_end is comp_x + comp_w, for example 974 + 260 = 1234 and 1146
// + 344 = 1490.
TEST_F(BusPageTest, TheOverviewShowsTheBusesOutputAndProcessing) {
    hold(uint16_t(aux_block(2) + BUS_OFS_DELAY), 400);
    const struct {
        int bus;
        uint8_t caps;
        uint16_t links;
        bool mode, pan;
        lv_coord_t rule_end, comp_x, comp_w;
    } cases[] = {
        {2, 0, 0, false, false, 1234, 974, 260},
        {2, DYN_CAPS_DEMO, 0, true, false, 1234, 974, 260},
        {2, DYN_CAPS_DEMO, 0x0002, true, true, 1234, 974, 260},
        {3, 0, 0x0002, false, true, 1234, 974, 260},
        {BUS_MAIN_L, DYN_CAPS_DEMO, 0x0010, false, true, 1490, 1146, 344},
        {BUS_MAIN_R, 0, 0, false, false, 1490, 1146, 344},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bus << " caps " << int(c.caps) << " links " << c.links);
        dyn_caps[1] = c.caps;
        // The link word is written for every case, zero included, because a link set by one case
        // would otherwise still show PAN in the next.
        param_set_local(kBusLinkWord, c.links);
        open_bus(c.bus);
        EXPECT_NE(label_of("OUTPUT"), nullptr);
        EXPECT_NE(label_of("PROCESSING"), nullptr);
        EXPECT_EQ(label_of("MODE") != nullptr, c.mode);
        EXPECT_EQ(label_of("PAN") != nullptr, c.pan);
        // The COMP card reaches the row's end, where the OUTPUT rule ends too.
        EXPECT_TRUE(has_rect({c.comp_x, 292, c.comp_w, 200}));
        // The rule is one unit high and starts at x 345, so its width is 1234 - 345 = 889 on an
        // aux bus and 1145 on a main side.
        EXPECT_TRUE(has_rect({345, 119, lv_coord_t(c.rule_end - 345), 1}));
        // Only bus 2 was given a delay. Its 400 tenths of a millisecond are 0.04 s, and at 343 m/s
        // sound covers 13.72 m in that time.
        if (c.bus == 2) {
            EXPECT_NE(label_of("40.0ms"), nullptr);
            EXPECT_NE(label_of("13.72 m"), nullptr);
        }
        // The selector marks the bus shown.
        char name[16];
        // Names count from 1 and bus numbers from 0, so bus 2 is AUX3.
        std::snprintf(name, sizeof name, "%s",
                      c.bus < 256    ? (c.bus == 2 ? "AUX3" : "AUX4")
                      : c.bus == 256 ? "LEFT"
                                     : "RIGHT");
        bool marked = false;
        // The same name can stand elsewhere on the page, so a label counts only if its parent's x
        // is below 190, where the selector lies. The parent is the button that carries the
        // highlight colour. If no label matches, marked stays false and the check fails.
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == name && lv_obj_get_x(lv_obj_get_parent(n.obj)) < 190)
                marked = ui_test_bg(lv_obj_get_parent(n.obj)) == ui_rgb565(0x03B1E7);
        EXPECT_TRUE(marked) << name;
    }
}

// Buses 6 and 7 form one pair, so both pages must show the same text, with the lower bus first.
TEST_F(BusPageTest, TheLinkButtonNamesThePairOnBothPagesAndActsOnlyWithALinkWord) {
    for (int b : {6, 7}) {
        open_bus(b);
        EXPECT_NE(label_of("AUX7&8"), nullptr) << b;
    }
    ScopedModel model;
    // A link_param of 0 means that the console has no link word. The button is still there, but a
    // tap must neither send a write nor change the bus shown.
    model->link_param = 0;
    open_bus(6);
    tap_label("AUX7&8");
    EXPECT_TRUE(sent_writes().empty());
    EXPECT_EQ(bus_selected, 6);
}

// Closing takes two steps from an editor: the first tap at (34, 34) only returns to the overview,
// the second leaves for the AUX layer. Each case ends outside the bus page, so the next open_bus
// comes in from a layer and shows the overview with its cards again.
TEST_F(BusPageTest, ProcessingCardsOpenTheirEditorsAndCloseGoesBackToTheOverviewThenTheLayer) {
    const struct {
        const char *card;
        int view;
        const char *shows;
    } cases[] = {{"PEQ", BUS_VIEW_PEQ, "PARAMETRIC EQUALIZER"},
                 {"GEQ", BUS_VIEW_GEQ, "GRAPHIC EQUALIZER"},
                 {"COMP", BUS_VIEW_COMP, "COMPRESSOR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        open_bus(2);
        tap_label(c.card);
        EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
        EXPECT_EQ(bus_proc_view, c.view);
        EXPECT_NE(label_of(c.shows), nullptr);
        // The heading PROCESSING belongs to the overview alone, so its absence shows that the
        // editor replaced the overview and was not drawn over it.
        EXPECT_EQ(label_of("PROCESSING"), nullptr) << "the overview gives way to the editor";
        EXPECT_NE(label_of("PHASE"), nullptr) << "the compact column";
        ui_test_tap(34, 34);
        EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
        EXPECT_EQ(bus_proc_view, BUS_VIEW_OVERVIEW);
        EXPECT_NE(label_of("PROCESSING"), nullptr);
        ui_test_tap(34, 34);
        EXPECT_EQ(nav_screen_kind, NAV_SCREEN_AUX);
    }
}

TEST_F(BusPageTest, TheCompactColumnsSectionsOpenTheirViews) {
    const struct {
        lv_point_t at; // design units
        int view;
        const char *shows;
    } cases[] = {{{40, 168}, BUS_VIEW_GEQ, "GRAPHIC EQUALIZER"},
                 {{94, 260}, BUS_VIEW_PEQ, "PARAMETRIC EQUALIZER"},
                 {{94, 380}, BUS_VIEW_COMP, "COMPRESSOR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shows);
        // The start view always differs from the one expected, so a tap that does nothing cannot
        // pass. The GEQ case starts in PEQ, the other two in GEQ.
        bus_proc_view = BUS_VIEW_GEQ == c.view ? BUS_VIEW_PEQ : BUS_VIEW_GEQ;
        bus_keep_state = 1;
        open_bus(4);
        bus_keep_state = 0;
        // This stands in for a send that is being edited. It is set after the open and directly in
        // the state, so the tap below has something to give up; 0 is the value for no send.
        bus_source_send_id = chan_aux_send(0, 4);
        ui_test_tap(c.at.x, c.at.y);
        EXPECT_EQ(bus_proc_view, c.view);
        EXPECT_EQ(bus_source_send_id, 0) << "the send editor is given up";
        EXPECT_NE(label_of(c.shows), nullptr);
    }
}

// The processing view is remembered apart from the page mode. Opening PEQ first gives the FADER
// view something to hide and PARAMETERS something to bring back.
TEST_F(BusPageTest, TheFaderViewShowsEveryAuxBusAndKeepsTheEditorForTheParametersView) {
    open_bus(2);
    tap_label("PEQ");
    tap_label("FADER");
    EXPECT_EQ(bus_page_mode, BUS_PAGE_FADER);
    for (const char *name : {"AUX1", "AUX2", "AUX4", "AUX8"}) EXPECT_NE(label_of(name), nullptr);
    EXPECT_EQ(label_of("PARAMETRIC EQUALIZER"), nullptr);
    EXPECT_NE(label_of("GEQ"), nullptr) << "the compact column stays";
    EXPECT_EQ(label_of("SENDS ON FADERS"), nullptr) << "no layer buttons in the FADER view";
    // The eight mini strips share 1164 units from x 188: two slots 143 wide, then six 144 wide.
    EXPECT_TRUE(has_rect({188, 68, 143, 618}));
    // The eight widths add up to 2 x 143 + 6 x 144 = 1150, and seven gaps of 2 make the 1164. The
    // last strip therefore starts at 188 + 2 x 145 + 5 x 146 = 1208 and ends at 1352.
    EXPECT_TRUE(has_rect({1208, 68, 144, 618}));
    tap_label("PARAMETERS");
    EXPECT_NE(label_of("PARAMETRIC EQUALIZER"), nullptr);
    EXPECT_EQ(bus_proc_view, BUS_VIEW_PEQ);
}

// The bus fader, the shared value editor and the send editor take turns in one place, and the name
// box is lit only while the bus fader has it. The steps build on each other: each starts from the
// selection the one before left, so their order matters.
TEST_F(BusPageTest, TheValueEditorsPlaceGoesToTheSelection) {
    open_bus(2);
    EXPECT_TRUE(shown(bus_refs.fader_editor));
    EXPECT_FALSE(shown(bus_refs.value_editor));
    EXPECT_EQ(ui_test_bg(bus_refs.name_box), UI_COLOR_SELECTED_BG);

    // DELAY takes the shared value editor with the delay's law.
    ui_test_tap(330, 440);
    EXPECT_EQ(bus_delay_edit, 1);
    EXPECT_TRUE(shown(bus_refs.value_editor));
    EXPECT_FALSE(shown(bus_refs.fader_editor));
    EXPECT_EQ(bus_refs.value_fader->id, aux_block(2) + BUS_OFS_DELAY);
    // The delay's range ends at 400, so a value of 200 stands halfway up the fader.
    EXPECT_FLOAT_EQ(ui_fader_value_pos(bus_refs.value_fader, 200), 0.5f);
    EXPECT_EQ(ui_test_bg(bus_refs.name_box), UI_COLOR_CARD_BG);

    // A source strip's fader takes the send editor and ends the delay edit.
    ASSERT_GE(bus_sources.count, 3);
    lv_obj_t *panel = bus_sources.items[2].panel;
    // The strip is found by its real coordinates. It reaches from y 694 to about 992, so a drag
    // from 900 to 890 stays inside it and lands on its fader.
    const lv_area_t a = ui_test_coords(panel);
    ui_test_drag({{lv_coord_t((a.x1 + a.x2) / 2), 900}, {lv_coord_t((a.x1 + a.x2) / 2), 890}});
    EXPECT_EQ(bus_delay_edit, 0);
    EXPECT_EQ(bus_source_index, 2);
    // On the first layer the strip index equals the channel, so strip 2 edits the third channel's
    // send to this bus.
    EXPECT_EQ(bus_source_send_id, chan_aux_send(2, 2));
    EXPECT_TRUE(shown(bus_refs.send_editor));
    EXPECT_FALSE(shown(bus_refs.value_editor));
    EXPECT_EQ(bus_refs.send_fader->id, chan_aux_send(2, 2));
    EXPECT_EQ(ui_test_bg(panel), ui_color_theme(0x29597B).full);

    // A layer button rebuilds the page: the send editor keeps its send, nothing is highlighted.
    tap_layer_button("CH9-16");
    EXPECT_EQ(bus_source_page, 1);
    // The strip index belongs to the layer shown, and the edited strip is not on the new one. The
    // send id names the send itself and so outlives the rebuild; the editor is bound again from
    // it.
    EXPECT_EQ(bus_source_index, -1);
    EXPECT_EQ(bus_source_send_id, chan_aux_send(2, 2));
    EXPECT_TRUE(shown(bus_refs.send_editor));
    EXPECT_EQ(bus_refs.send_fader->id, chan_aux_send(2, 2));
    EXPECT_EQ(ui_test_bg(bus_refs.name_box), UI_COLOR_CARD_BG);

    // The name box gives the place back to the bus fader.
    ui_test_tap(1396, 110);
    // Clearing the send id matters as much as swapping the editors, since a rebuild would
    // otherwise bring the send editor back.
    EXPECT_EQ(bus_source_send_id, 0);
    EXPECT_TRUE(shown(bus_refs.fader_editor));
    EXPECT_FALSE(shown(bus_refs.send_editor));
    EXPECT_EQ(ui_test_bg(bus_refs.name_box), UI_COLOR_SELECTED_BG);
}

// The PEQ editor's boxes have no editor of their own. Selecting one binds the page's value fader
// to the box's parameter, the same fader that DELAY borrows.
TEST_F(BusPageTest, AnEditorsOwnValueBoxTakesTheSharedValueEditor) {
    bus_proc_view = BUS_VIEW_PEQ;
    bus_keep_state = 1;
    open_bus(BUS_MAIN_R);
    bus_keep_state = 0;
    // Without a box the click below would go to an entry that this page has not built.
    ASSERT_GT(peq_box_count, 0);
    lv_headless_click(peq_boxes[0].button.btn);
    EXPECT_EQ(peq_box_selected, 0);
    EXPECT_TRUE(shown(bus_refs.value_editor));
    EXPECT_FALSE(shown(bus_refs.fader_editor));
    EXPECT_EQ(bus_refs.value_fader->id, peq_boxes[0].id);
    EXPECT_EQ(ui_test_bg(bus_refs.name_box), UI_COLOR_CARD_BG);
    // The name box clears the box's selection.
    ui_test_tap(1556, 110);
    // -1 means that no box is selected. It cannot be 0, because that is the first box.
    EXPECT_EQ(peq_box_selected, -1);
    EXPECT_TRUE(shown(bus_refs.fader_editor));
}

// Bit 15 set means PRE and clear means POS; the other bits belong to the level and must come
// through. PRE on 1200 writes 0x8000 | 1200 = 33968. Bit 14 is kept as well, so 0x4000 turns into
// 0xC000. POS on a send that is already POS still writes its unchanged value once.
TEST_F(BusPageTest, PosAndPreWriteBitFifteenAndSelectTheirStrip) {
    const uint16_t send = chan_aux_send(1, 5);
    const struct {
        const char *button;
        uint16_t before, written;
    } cases[] = {{"PRE", 1200, 0x8000 | 1200},
                 {"POS", 0x8000 | 1200, 1200},
                 {"POS", 1200, 1200},
                 {"PRE", 0x4000 | 1200, 0xC000 | 1200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on " << c.before);
        hold(send, c.before);
        open_bus(5);
        // The second strip's pair: every strip has one.
        std::vector<lv_obj_t *> buttons;
        // The buttons come in the order of the object tree, which is taken as the order of the
        // strips. The count of eight is checked before buttons[1] is used, so a missing button
        // cannot shift the index unnoticed.
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == c.button) buttons.push_back(lv_obj_get_parent(n.obj));
        ASSERT_EQ(buttons.size(), 8u);
        lv_headless_click(buttons[1]);
        const std::vector<param_write> w = sent_writes();
        // Exactly one write may go out: selecting the strip along with the press must send nothing
        // of its own.
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].id, send);
        EXPECT_EQ(w[0].value, c.written);
        EXPECT_EQ(bus_source_index, 1);
        EXPECT_EQ(bus_source_send_id, send);
    }
}

// The sends of one strip lie at different offsets for an aux bus and for each main side, so the
// same layer must list different ids per bus. On the effects returns the send to main R is 11
// words into the block: 2910 for the first and 2955 for the second.
TEST_F(BusPageTest, SendsOnFadersListsTheLayersStripsWithTheirSendsToTheBus) {
    const struct {
        int bus, layer;
        std::vector<uint16_t> sends; // the first, the second and the last strip's
    } cases[] = {
        {3, 0, {chan_aux_send(0, 3), chan_aux_send(1, 3), chan_aux_send(7, 3)}},
        {3, 2, {chan_aux_send(kDigiSlot, 3), fx_aux_send(0, 3), fx_aux_send(1, 3)}},
        {BUS_MAIN_L,
         1,
         {uint16_t(chan_block(8) + kMainLOfs), uint16_t(chan_block(9) + kMainLOfs),
          uint16_t(chan_block(15) + kMainLOfs)}},
        {BUS_MAIN_R,
         2,
         {uint16_t(chan_block(kDigiSlot) + kMainROfs), uint16_t(2899 + 11),
          uint16_t(2899 + 45 + 11)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " layer " << c.layer);
        // The layer is set before the open because the page reads it while building its strips. An
        // ordinary open keeps it, unlike the processing view.
        bus_source_page = c.layer;
        open_bus(c.bus);
        // The indexes below need at least three strips. The DIGI and effects layer is listed in
        // full by its three sends, the channel layers only by their first two and their last.
        ASSERT_GE(bus_sources.count, int(c.sends.size()));
        EXPECT_EQ(bus_sources.items[0].send_id, c.sends[0]);
        EXPECT_EQ(bus_sources.items[1].send_id, c.sends[1]);
        EXPECT_EQ(bus_sources.items[bus_sources.count - 1].send_id, c.sends.back());
        // At least eight slots share 1584 units from x 8: four 194 wide, then four 195 wide.
        EXPECT_EQ(ui_test_rect(bus_sources.items[0].panel), (ui_test_rect_t{8, 694, 194, 298}));
    }
    // The DIGI pair's strip carries L and R tags; the layer of another kind falls back to 0.
    bus_source_page = 2;
    open_bus(0);
    EXPECT_TRUE(has_rect({13, 778, 20, 18}));
    EXPECT_TRUE(has_rect({13, 798, 20, 18}));
    bus_source_page = 3;
    open_bus(0);
    // The fallback is also stored, so the layer buttons and the next build agree with the strips
    // shown.
    EXPECT_EQ(bus_source_page, 0);
}

// Bit 2 of the link word joins AUX 5 and 6, which is pair 2, and bus 5 is the second of them. The
// send pan belongs to the pair and not to one bus, so its id is made from the pair and the source
// slot: 3100 + 2 + 96 = 3198 for DIGI.
TEST_F(BusPageTest, ALinkedAuxPairsStripsHaveASendPanThatMovesTheFixedPartnersToo) {
    hold(kBusLinkWord, 0x0004); // AUX 5 and 6
    bus_source_page = 2;
    open_bus(5);
    // DIGI (slot 24) to pair 2: 3100 + 2 + 4 x 24; a shorter fader below the slider.
    EXPECT_TRUE(has_rect({8 + (194 - 66) / 2 + 11, 802, 56, 159}));
    // The slider: 120 wide centred in the strip.
    const lv_coord_t r = lv_coord_t(8 + (194 - 120) / 2);
    // r is 45, so the drag runs from the slider's middle at x 105 to 145, which is 40 units to the
    // right.
    ui_test_drag({{lv_coord_t(r + 60), 788}, {lv_coord_t(r + 100), 788}});
    const std::vector<param_write> w = sent_writes();
    // A drag may write several times, each time DIGI and then its partner. Only the last two
    // writes are compared, and their values must be equal.
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[w.size() - 2].id, 3100 + 2 + 4 * kDigiSlot);
    EXPECT_EQ(w.back().id, 3100 + 2 + 4 * kDigiRSlot);
    EXPECT_EQ(w.back().value, w[w.size() - 2].value);
    EXPECT_GT(w.back().value, 100) << "moved right";
}

// Aux buses use source 27 plus their index, so bus 5 gives 32. The main sides follow the eighth
// aux bus with 35 and 36.
TEST_F(BusPageTest, TheAnalyserSourceIsTheBusAndIsWrittenOnAFreshBuildOnly) {
    const struct {
        int bus;
        uint16_t source;
    } cases[] = {{0, 27}, {5, 32}, {BUS_MAIN_L, 35}, {BUS_MAIN_R, 36}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bus);
        // The page is switched directly because the opening writes are what is checked here. Tests
        // that go through open_bus count their writes without this one.
        nav_screen_switch(NAV_SCREEN_BUS, c.bus);
        const std::vector<param_write> w = sent_writes();
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(w.front().id, kAnalyserSource);
        EXPECT_EQ(w.front().value, c.source);
        EXPECT_EQ(rta_source, c.source);
        tap_layer_button("CH9-16");
        // sent_writes() returns only what was sent since it was last read, so this list covers the
        // layer change alone.
        for (const param_write &kept : sent_writes()) EXPECT_NE(kept.id, kAnalyserSource);
        EXPECT_EQ(rta_source, c.source);
        // The layer button left the second layer selected, and an open keeps the layer, so it is
        // put back for the next case.
        bus_source_page = 0;
    }
}

// Where the close button leads depends on the bus that is open and not on the page the user came
// from. The sends grid of a channel opens AUX5 and LEFT alike, yet the first closes to the AUX
// layer and the second to the mixer.
TEST_F(BusPageTest, EveryDoorOpensTheBusPageAndItsCloseButtonLeadsBack) {
    struct door_t {
        const char *what;
        int kind, row; // the page the door is on
        lv_point_t at;
        int bus;
        int back_kind; // where the close button leads
    };
    const door_t doors[] = {
        {"an aux strip's name", NAV_SCREEN_AUX, 3, {930, 90}, 2, NAV_SCREEN_AUX},
        {"the MAIN label", NAV_SCREEN_MIXER, 0, {1342, 132}, BUS_MAIN_L, NAV_SCREEN_MIXER},
        {"the output navigator's MAIN bank",
         NAV_SCREEN_BUS,
         3,
         {1508, 30},
         BUS_MAIN_L,
         NAV_SCREEN_MIXER},
        {"the output navigator's AUX bank",
         NAV_SCREEN_BUS,
         BUS_MAIN_R,
         {1153, 30},
         0,
         NAV_SCREEN_AUX},
        {"the output navigator's right arrow", NAV_SCREEN_BUS, 2, {1039, 34}, 3, NAV_SCREEN_AUX},
        {"the output navigator's left arrow",
         NAV_SCREEN_BUS,
         BUS_MAIN_R,
         {741, 34},
         BUS_MAIN_L,
         NAV_SCREEN_MIXER},
        {"the input navigator's MAIN bank",
         NAV_SCREEN_CHANNEL,
         0,
         {1508, 30},
         BUS_MAIN_L,
         NAV_SCREEN_MIXER},
        {"the sends grid's LEFT cell",
         NAV_SCREEN_CHANNEL,
         0,
         {1393, 717},
         BUS_MAIN_L,
         NAV_SCREEN_MIXER},
        {"the sends grid's RIGHT cell",
         NAV_SCREEN_CHANNEL,
         0,
         {1527, 717},
         BUS_MAIN_R,
         NAV_SCREEN_MIXER},
        {"the sends grid's AUX5 cell", NAV_SCREEN_CHANNEL, 0, {597, 717}, 4, NAV_SCREEN_AUX},
    };
    for (const door_t &d : doors) {
        SCOPED_TRACE(d.what);
        open(d.kind, d.row);
        ui_test_tap(d.at.x, d.at.y);
        // If the tap missed its door, the next tap at (34, 34) would press something on the wrong
        // page, so the case stops here.
        ASSERT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
        EXPECT_EQ(bus_selected, d.bus);
        ui_test_tap(34, 34);
        EXPECT_EQ(nav_screen_kind, d.back_kind);
    }
}

// The arrow at x 741 steps left and the one at 1039 steps right. These are the four exits of the
// stepping rule followed to a real page: coming from the left opens the first row of the next
// kind, coming from the right its last, such as DCA row 3 or effects row 1.
TEST_F(BusPageTest, TheOutputNavigatorsArrowsLeaveTheBusesForTheDcasChannelsAndEffects) {
    const struct {
        int bus;
        lv_point_t arrow;
        int kind, row;
    } cases[] = {{7, {1039, 34}, NAV_SCREEN_DCA_GROUP, 0},
                 {BUS_MAIN_L, {741, 34}, NAV_SCREEN_DCA_GROUP, 3},
                 {BUS_MAIN_R, {1039, 34}, NAV_SCREEN_CHANNEL, 0},
                 {0, {741, 34}, NAV_SCREEN_FX, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bus);
        open_bus(c.bus);
        ui_test_tap(c.arrow.x, c.arrow.y);
        EXPECT_EQ(nav_screen_kind, c.kind);
        EXPECT_EQ(nav_row, c.row);
    }
}
