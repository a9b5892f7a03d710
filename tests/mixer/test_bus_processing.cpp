// The bus page's processing controls: the MODE dialog (on the page, so that it goes with it) and
// its choices, the DELAY readouts, mapping and selection, PHASE and the PAN of a linked pair.
#include "bus_page_env.h"

#include <string>
#include <vector>

namespace {

// These points lie inside the overview's cards. The compact column puts the same controls
// elsewhere, so a test that changes the view must change the point as well.
constexpr lv_point_t kModeCard = {813, 179}, kDelayCard = {330, 440}, kPhaseCard = {623, 179};
// The compact column's PHASE, MODE and (below MODE) PAN sections.
constexpr lv_point_t kColumnPhase = {139, 100}, kColumnMode = {94, 250};

// Every label on the screen (pages and top layer) showing text.
int screen_texts(const char *text) {
    // Each match adds 1. The top layer is counted too, so a dialog placed there and left behind by
    // a page change could not go unseen.
    int n = 0;
    for (lv_obj_t *root : {lv_scr_act(), lv_layer_top()})
        for (const lv_headless_node_t &node : lv_headless_tree(root)) n += node.text == text;
    return n;
}

// The search starts at the dialog's backdrop and not at the page, since AUX can also stand on the
// page as the MODE caption. The label's parent is the button. The result is null when no dialog is
// open or no label has the text.
lv_obj_t *dialog_button(const char *text) {
    if (!bus_mode_dialog.backdrop) return nullptr;
    lv_obj_t *label = lv_headless_find_text(bus_mode_dialog.backdrop, text);
    return label ? lv_obj_get_parent(label) : nullptr;
}

} // namespace

TEST_F(BusPageTest, TheModeDialogLiesOnThePageSoThatARebuildOrASwitchTakesItAway) {
    dyn_caps[1] = DYN_CAPS_DEMO;
    const struct {
        const char *what;
        // A lambda without captures converts to a plain function pointer, so each case can carry
        // its own way of leaving.
        void (*away)(void);
    } cases[] = {
        {"a rebuild of the page", [] { nav_screen_rebuild(); }},
        {"a switch to the mixer", [] { nav_screen_switch(NAV_SCREEN_MIXER, 0); }},
        {"a switch to another bus", [] { nav_screen_switch(NAV_SCREEN_BUS, 5); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open_bus(2);
        ui_test_tap(kModeCard.x, kModeCard.y);
        ASSERT_NE(bus_mode_dialog.backdrop, nullptr);
        // LVGL deletes an object's children with it. As a child of nav_root the dialog goes
        // whenever the page goes, without any closing code in the three cases.
        EXPECT_EQ(lv_obj_get_parent(bus_mode_dialog.backdrop), nav_root);
        EXPECT_EQ(screen_texts("CLOSE"), 1);
        c.away();
        // LVGL gets 50 ms to finish the change before the screen is searched.
        lv_headless_run(50);
        // The pointer must be cleared along with the object, or MODE would find a dialog that no
        // longer exists. The second opening below checks the same from the user's side.
        EXPECT_EQ(bus_mode_dialog.backdrop, nullptr);
        EXPECT_EQ(screen_texts("CLOSE"), 0) << "no dialog is left under the new page";
        // MODE opens a dialog again.
        open_bus(2);
        ui_test_tap(kModeCard.x, kModeCard.y);
        EXPECT_NE(bus_mode_dialog.backdrop, nullptr);
        EXPECT_EQ(screen_texts("CLOSE"), 1);
        // The dialog opened last is removed here so that the next case starts without one.
        nav_screen_rebuild();
    }
}

// Bit 13 set is GROUP and clear is AUX. From 0xC005, GROUP writes 0x2005: the low bits 5 are kept,
// while bits 14 and 15 do not come along. AUX then writes 0x0005, and choosing AUX again writes
// nothing.
TEST_F(BusPageTest, ModeChoicesWriteBit13KeepTheLowBitsAndTheDialogStays) {
    dyn_caps[1] = DYN_CAPS_DEMO;
    const uint16_t flags = uint16_t(aux_block(2) + BUS_OFS_FLAGS);
    hold(flags, 0xC005);
    open_bus(2);
    ASSERT_NE(bus_mode_caption, nullptr);
    EXPECT_EQ(std::string(lv_label_get_text(bus_mode_caption)), "AUX");
    ui_test_tap(kModeCard.x, kModeCard.y);
    const struct {
        const char *choice;
        std::vector<param_write> writes;
        const char *caption;
    } steps[] = {{"GROUP", {{flags, 0x2005}}, "GROUP"},
                 {"AUX", {{flags, 0x0005}}, "AUX"},
                 {"AUX", {}, "AUX"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.choice);
        lv_obj_t *button = dialog_button(s.choice);
        // A missing button ends the test here, because the click and the colour check both use it.
        ASSERT_NE(button, nullptr);
        lv_headless_click(button);
        // The whole list is compared, so one extra write fails as much as a missing one.
        EXPECT_EQ(sent_writes(), s.writes);
        EXPECT_EQ(std::string(lv_label_get_text(bus_mode_caption)), s.caption);
        EXPECT_EQ(ui_test_bg(button), ui_rgb565(0x03B1E7)) << "the choice shows chosen";
        EXPECT_NE(bus_mode_dialog.backdrop, nullptr) << "the dialog stays";
    }
    // The console's change shows in the open dialog.
    param_set_local(flags, 0x2000);
    // The value is stored first and announced second, so anything that reads the parameter when
    // notified finds 0x2000. No button is pressed here: the highlight must follow the parameter
    // and not the click.
    param_notify(flags, 0x2000);
    EXPECT_EQ(ui_test_bg(dialog_button("GROUP")), ui_rgb565(0x03B1E7));
    lv_headless_click(dialog_button("CLOSE"));
    lv_headless_run(50);
    EXPECT_EQ(bus_mode_dialog.backdrop, nullptr);
    EXPECT_EQ(screen_texts("CLOSE"), 0);
    // A tap beside the box closes it too.
    ui_test_tap(kModeCard.x, kModeCard.y);
    ASSERT_NE(bus_mode_dialog.backdrop, nullptr);
    // This point is on the backdrop but outside the dialog's box.
    ui_test_tap(40, 960);
    lv_headless_run(50);
    EXPECT_EQ(bus_mode_dialog.backdrop, nullptr);
    // Opening and closing the dialog sends nothing; only a choice that changes the mode does.
    EXPECT_TRUE(sent_writes().empty());
}

// The order of the cases matters for the caption pointer. Cases without MODE follow cases that
// have it, so a pointer left over from the earlier page would fail as shown.
TEST_F(BusPageTest, ModeShowsOnlyOnAuxBusesOfAConsoleWithBusDynamics) {
    const struct {
        int bus;
        uint8_t caps;
        int view;
        bool shown;
    } cases[] = {{2, 0, BUS_VIEW_OVERVIEW, false},
                 {2, DYN_CAPS_DEMO, BUS_VIEW_OVERVIEW, true},
                 {2, DYN_CAPS_DEMO, BUS_VIEW_PEQ, true},
                 {2, 0, BUS_VIEW_PEQ, false},
                 {BUS_MAIN_L, DYN_CAPS_DEMO, BUS_VIEW_OVERVIEW, false},
                 {BUS_MAIN_R, DYN_CAPS_DEMO, BUS_VIEW_PEQ, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bus << " caps " << int(c.caps) << " view " << c.view);
        dyn_caps[1] = c.caps;
        bus_proc_view = c.view;
        bus_keep_state = 1;
        open_bus(c.bus);
        bus_keep_state = 0;
        EXPECT_EQ(bus_mode_caption != nullptr, c.shown);
        // The card's tap is covered by the other dialog tests, so here only the compact column's
        // section is pressed.
        if (c.shown && c.view == BUS_VIEW_PEQ) {
            ui_test_tap(kColumnMode.x, kColumnMode.y);
            EXPECT_NE(bus_mode_dialog.backdrop, nullptr) << "the column's MODE opens the dialog";
        }
    }
}

TEST_F(BusPageTest, DelayReadoutsAndTheValueEditorsDelayLaw) {
    const struct {
        uint16_t value;
        const char *ms, *metres, *column;
    } cases[] = {{0, "0.0ms", "0.00 m", "0.0mS"},
                 {1, "0.1ms", "0.03 m", "0.1mS"},
                 {400, "40.0ms", "13.72 m", "40.0mS"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        hold(uint16_t(aux_block(1) + BUS_OFS_DELAY), c.value);
        open_bus(1);
        EXPECT_NE(label_of(c.ms), nullptr);
        EXPECT_NE(label_of(c.metres), nullptr);
        // The second open keeps this view to reach the column's readout. The next case opens
        // without the keep flag and so is back at the overview's card.
        bus_proc_view = BUS_VIEW_GEQ;
        bus_keep_state = 1;
        open_bus(1);
        bus_keep_state = 0;
        EXPECT_NE(label_of(c.column), nullptr);
    }
    const struct {
        float fraction;
        uint16_t value;
    } law[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 200}, {1.0f, 400}, {1.5f, 400}};
    // The law is the fraction times 400, held within 0 and 400, so a drag beyond either end of the
    // fader stays in range.
    for (const auto &l : law) EXPECT_EQ(bus_delay_from_fraction(l.fraction), l.value) << l.fraction;
    EXPECT_FLOAT_EQ(bus_delay_to_fraction(100), 0.25f);
    EXPECT_FLOAT_EQ(bus_delay_to_fraction(400), 1.0f);
    // A value above the range, such as 900, shows as a full fader and not as 2.25.
    EXPECT_FLOAT_EQ(bus_delay_to_fraction(900), 1.0f);
}

TEST_F(BusPageTest, TheDelayTakesTheValueEditorAndShowsItWhileItDoes) {
    const uint16_t delay = uint16_t(aux_block(1) + BUS_OFS_DELAY);
    hold(delay, 0);
    open_bus(1);
    ASSERT_NE(bus_delay_box.card, nullptr);
    EXPECT_TRUE(hidden(bus_delay_box.bar));
    ui_test_tap(kDelayCard.x, kDelayCard.y);
    EXPECT_FALSE(hidden(bus_delay_box.bar));
    EXPECT_EQ(lv_obj_get_style_border_width(bus_delay_box.card, LV_PART_MAIN), 2);
    // The value editor's knob dragged past its top writes the maximum, never more.
    lv_obj_t *editor = bus_refs.value_fader->container;
    // The knob is taken as the container's third child, so this index must follow any change in
    // the order in which the fader builds its parts.
    const lv_area_t a = ui_test_coords(lv_obj_get_child(editor, 2));
    const lv_coord_t kx = lv_coord_t((a.x1 + a.x2) / 2), ky = lv_coord_t((a.y1 + a.y2) / 2);
    // The drag goes on to the top of the screen, far beyond the fader's end, so the limit of 400
    // has to come from the delay's law.
    ui_test_drag({{kx, ky}, {kx, lv_coord_t(ky - 200)}, {kx, 0}});
    const std::vector<param_write> w = sent_writes();
    ASSERT_FALSE(w.empty());
    for (const param_write &p : w) EXPECT_EQ(p.id, delay);
    EXPECT_EQ(w.back().value, 400);
    // The name box ends the delay edit, and both marks of the card, its bar and its border, must
    // go with it.
    ui_test_tap(1396, 110);
    EXPECT_TRUE(hidden(bus_delay_box.bar));
    EXPECT_EQ(lv_obj_get_style_border_width(bus_delay_box.card, LV_PART_MAIN), 0);

    // The compact column's section lights its strip and frame instead.
    bus_proc_view = BUS_VIEW_GEQ;
    bus_keep_state = 1;
    open_bus(1);
    bus_keep_state = 0;
    ui_test_tap(48, 100);
    // The section sets the same edit flag as the card. Only the marks differ, because this view
    // builds a strip, a value panel and a section where the overview builds a bar and a card.
    EXPECT_EQ(bus_delay_edit, 1);
    EXPECT_EQ(ui_test_bg(bus_delay_box.strip), ui_color_theme(0xFF9900).full);
    EXPECT_EQ(ui_test_bg(bus_delay_box.value_panel), ui_color_theme(0x108D52).full);
    EXPECT_EQ(lv_obj_get_style_border_width(bus_delay_box.section, LV_PART_MAIN), 1);
    EXPECT_EQ(bus_refs.value_fader->id, delay);
}

// The control switches between zero and one and does not flip a bit: any value other than 0 counts
// as on, so 7 becomes 0 and not 6.
TEST_F(BusPageTest, PhaseToggles) {
    const uint16_t phase = uint16_t(kMainR + BUS_OFS_PHASE);
    const struct {
        int view;
        lv_point_t at;
        uint16_t before, written;
    } cases[] = {{BUS_VIEW_OVERVIEW, kPhaseCard, 0, 1},
                 {BUS_VIEW_OVERVIEW, kPhaseCard, 1, 0},
                 {BUS_VIEW_COMP, kColumnPhase, 0, 1},
                 {BUS_VIEW_COMP, kColumnPhase, 7, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.before);
        hold(phase, c.before);
        bus_proc_view = c.view;
        bus_keep_state = 1;
        open_bus(BUS_MAIN_R);
        bus_keep_state = 0;
        ui_test_tap(c.at.x, c.at.y);
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{phase, c.written}}));
    }
}

// Bit n of the link word and the balance word 3206 + n belong to the same pair: 0x0002 goes with
// 3207, 0x0008 with 3209 and 0x0010 with 3210. Either bus of a pair moves the one shared word, as
// bus 3, the second of its pair, shows.
TEST_F(BusPageTest, ALinkedPairsPanIsTheBalanceOfItsPair) {
    const struct {
        int bus;
        uint16_t links;
        int view;
        uint16_t balance;
        lv_point_t from, to;
    } cases[] = {
        {3, 0x0002, BUS_VIEW_OVERVIEW, 3207, {978, 190}, {1100, 190}},
        {BUS_MAIN_L, 0x0010, BUS_VIEW_OVERVIEW, 3210, {1106, 190}, {1300, 190}},
        {6, 0x0008, BUS_VIEW_GEQ, 3209, {91, 238}, {140, 238}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bus);
        hold(kBusLinkWord, c.links);
        // The balance starts at a known 100, which gives the final check a value to compare the
        // drag with.
        hold(c.balance, 100);
        bus_proc_view = c.view;
        bus_keep_state = 1;
        open_bus(c.bus);
        bus_keep_state = 0;
        EXPECT_NE(label_of("PAN"), nullptr);
        ui_test_drag({c.from, c.to});
        const std::vector<param_write> w = sent_writes();
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(w.back().id, c.balance);
        EXPECT_GT(w.back().value, 100) << "moved right";
    }
}
