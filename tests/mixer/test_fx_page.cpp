// The effects page through the page switcher: the rows, texts and TAP of every type, the type
// grid and the console's type, the value editor on a row's range, TAP's measure, the views and
// the close button, the analyser source, every text whole at each canvas size, and the doors that
// lead to the page and back.
#include "fx_page_env.h"

#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "mixer/mixer_fader_page.h"
#include "mixer/mixer_page.h"
#include "ui/nav_header.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The label of a type button: the child that is not its number.
std::string type_label(int n) {
    // Types count from 1 and the button array from 0, so type 16 is entry 15. A type of 0 would
    // read before the array.
    return lv_label_get_text(fx_type_buttons[n - 1].label);
}

// A border 2 wide is the mark of the chosen button. It is read from the style, so the test sees
// what the user sees and not the stored type.
bool type_chosen(int n) {
    return lv_obj_get_style_border_width(fx_type_buttons[n - 1].btn, LV_PART_MAIN) == 2;
}

// Rows count from 0, unlike the types above.
bool row_chosen(int r) {
    return lv_obj_get_style_border_width(fx_param_rows[r].box, LV_PART_MAIN) == 2;
}

} // namespace

// The name, unit and range of a row depend on both the type and the processor: type 16 is TREMOLO
// in Hz on FX1 but TAP DELAY on FX2, where 20 reads 100ms. A bar is 232 units at the row's
// maximum, so 100 of 135 gives 172. A value above the maximum fills the bar but is still printed
// as it is, like 40ms in a range of 30. Types outside 1 to 16, here 0 and 17, show as type 1.
TEST_F(FxPageTest, EachTypeShowsItsRowsInTheirUnitsAndTapOnlyForTheDelays) {
    const struct {
        int fx, type;
        uint16_t v0, v1;
        int shown; // the type the grid highlights
        const char *grid, *name0, *text0, *name1, *text1;
        bool tap;
        int bar0; // row 0's bar, design units
    } cases[] = {
        {0, 8, 100, 40, 8, "DELAY1", "ECHO DELAY", "500ms", "ECHO REPEAT", "40%", true, 172},
        {1, 16, 20, 100, 16, "TAP DELAY", "FREQUENCY", "100ms", "DEPTH", "100%", false, 34},
        {0, 16, 127, 0, 16, "TREMOLO", "FREQUENCY", "127Hz", "DEPTH", "0%", false, 232},
        {0, 11, 25, 60, 11, "REVERB GATE", "ECHO DELAY", "2.5s", "ECHO DELAY", "60%", false, 58},
        {1, 11, 25, 60, 11, "GATE REVERB", "ECHO DELAY", "2.5s", "ECHO DELAY", "60%", false, 58},
        {0, 0, 12, 37, 1, "REVERB HALL", "REVERB PREDELAY", "12ms", "REVERB DURATION", "3.7s",
         false, 93},
        {1, 17, 40, 3, 1, "REVERB HALL", "REVERB PREDELAY", "40ms", "REVERB DURATION", "0.3s",
         false, 232},
        {0, 12, 7, 5, 12, "PITCH CHANGE", "SLOPE", "7", "DEPTH", "5%", false, 26},
        {1, 12, 42, 5, 12, "VOCAL DOUBLER", "SLOPE", "42Hz", "DEPTH", "5%", false, 232},
        {1, 14, 10, 5, 14, "SYMPHONIC", "FREQUENCY", "50ms", "DEPTH", "5%", false, 55},
        {0, 6, 68, 100, 6, "VOCAL ECHO1", "ECHO DELAY", "340ms", "ECHO REPEAT", "100%", true, 232},
        {1, 10, 9, 1, 10, "EARLY REF.", "ECHO DELAY", "0.9s", "ECHO REPEAT", "1%", false, 21},
        {0, 10, 9, 1, 10, "MOD.DELAY", "ECHO DELAY", "45ms", "ECHO REPEAT", "1%", true, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "FX" << c.fx + 1 << " type " << c.type);
        hold(fx_type_word(c.fx), uint16_t(c.type));
        hold(fx_row_word(c.fx, 0), c.v0);
        hold(fx_row_word(c.fx, 1), c.v1);
        open_fx(c.fx);
        // The whole grid is walked, so a second highlighted button fails as well as a missing one.
        for (int n = 1; n <= FX_TYPE_COUNT; n++) EXPECT_EQ(type_chosen(n), n == c.shown) << n;
        EXPECT_EQ(type_label(c.shown), c.grid);
        EXPECT_EQ(text_of(fx_param_rows[0].name), c.name0);
        EXPECT_EQ(text_of(fx_param_rows[0].value), c.text0);
        EXPECT_EQ(text_of(fx_param_rows[1].name), c.name1);
        EXPECT_EQ(text_of(fx_param_rows[1].value), c.text1);
        // TAP is hidden and not left out, so its button exists for every type. Its presence
        // follows the type and not the name: TAP DELAY on FX2 has none.
        EXPECT_EQ(!hidden(fx_tap_button.btn), c.tap);
        EXPECT_EQ(lv_obj_get_width(fx_param_rows[0].bar), c.bar0);
    }
}

// The press only sends the type. The page's texts and highlight are checked after the console's
// value arrives, which takes the same path whether the change began here or on the console.
TEST_F(FxPageTest, ATypeButtonWritesTheTypeAndTheConsolesTypeChangesThePageInPlace) {
    hold(fx_row_word(1, 0), 30);
    open_fx(1);
    tap_at(type_at(13));
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{fx_type_word(1), 13}}));

    // The console's answer (or its own surface) moves the highlight and renames the rows; the
    // page is not rebuilt: the row selection stays.
    tap_at(kRow[1]);
    lv_obj_t *root = nav_root;
    console(fx_type_word(1), 13);
    // An unchanged root object shows that no new page was built.
    EXPECT_EQ(nav_root, root);
    EXPECT_TRUE(type_chosen(13));
    EXPECT_FALSE(type_chosen(1));
    EXPECT_EQ(text_of(fx_param_rows[0].name), "FREQUENCY");
    EXPECT_EQ(text_of(fx_param_rows[0].value), "30Hz");
    EXPECT_EQ(text_of(fx_param_rows[1].name), "DEPTH");
    EXPECT_TRUE(row_chosen(1));
    console(fx_type_word(1), 8);
    EXPECT_FALSE(hidden(fx_tap_button.btn));
    // The stored 30 has not changed; only its reading has, from 30Hz to 30 x 5 = 150ms.
    EXPECT_EQ(text_of(fx_param_rows[0].value), "150ms");
    // A parameter of the console follows in its row.
    console(fx_row_word(1, 0), 135);
    EXPECT_EQ(text_of(fx_param_rows[0].value), "675ms");
    // LVGL works out sizes late, so without this call the width read next could still be the one
    // from before the new value.
    lv_obj_update_layout(nav_root);
    EXPECT_EQ(lv_obj_get_width(fx_param_rows[0].bar), 232);
}

// fx_row_max is shared by the value editor's mapping. It must follow both the row selected and the
// type, even when the type changes while the row is being edited, or the fader would write values
// that the new type does not have.
TEST_F(FxPageTest, TheSelectedRowGivesTheValueEditorItsRangeAcrossTypeChanges) {
    hold(fx_type_word(0), 13);
    hold(fx_row_word(0, 0), 10);
    open_fx(0);
    EXPECT_FALSE(hidden(fx_refs.fader_editor));
    tap_at(kRow[0]);
    EXPECT_TRUE(row_chosen(0));
    EXPECT_FALSE(row_chosen(1));
    EXPECT_TRUE(hidden(fx_refs.fader_editor));
    EXPECT_FALSE(hidden(fx_refs.value_editor));
    ASSERT_NE(fx_refs.value_fader, nullptr);
    EXPECT_EQ(fx_refs.value_fader->id, fx_row_word(0, 0));
    EXPECT_EQ(fx_row_max, 42);
    editor_to_top(fx_refs.value_fader);
    std::vector<param_write> w = sent_writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), (param_write{fx_row_word(0, 0), 42}));
    // No value along the way may pass the maximum either, since each of them is sent to the
    // console.
    for (const param_write &p : w) EXPECT_LE(p.value, 42);

    console(fx_type_word(0), 16);
    EXPECT_EQ(fx_row_max, 127);
    // The parameter stays the same over the type change; only its range grows from 42 to 127.
    EXPECT_EQ(fx_refs.value_fader->id, fx_row_word(0, 0));
    editor_to_top(fx_refs.value_fader);
    w = sent_writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), (param_write{fx_row_word(0, 0), 127}));

    // Row 1 takes the editor over; the name box gives it back to the return's level.
    tap_at(kRow[1]);
    EXPECT_FALSE(row_chosen(0));
    EXPECT_TRUE(row_chosen(1));
    EXPECT_EQ(fx_refs.value_fader->id, fx_row_word(0, 1));
    // The second row brings its own range, 100, in place of the first row's 127.
    EXPECT_EQ(fx_row_max, 100);
    tap_at(kNameBox);
    EXPECT_FALSE(row_chosen(1));
    EXPECT_FALSE(hidden(fx_refs.fader_editor));
    EXPECT_TRUE(hidden(fx_refs.value_editor));
    EXPECT_EQ(lv_obj_get_style_border_width(fx_refs.name_box, LV_PART_MAIN), 2);
}

// The value is divided by the maximum and held at 1, so 90 in a range of 42 gives 1.0. A maximum
// of 0 gives 0 in both directions and never a division by zero. The way back rounds to the nearest
// step: 127 x 0.004 = 0.508 becomes 1.
TEST_F(FxPageTest, TheMappingOfARowsRange) {
    const struct {
        int max;
        uint16_t value;
        float fraction;
    } to_fraction[] = {
        {42, 21, 0.5f}, {42, 42, 1.0f}, {42, 90, 1.0f}, {0, 5, 0.0f}, {135, 0, 0.0f}};
    for (const auto &c : to_fraction) {
        fx_row_max = c.max;
        EXPECT_FLOAT_EQ(fx_value_to_fraction(c.value), c.fraction) << c.max << " " << c.value;
    }
    const struct {
        int max;
        float fraction;
        uint16_t value;
    } to_value[] = {{42, 1.0f, 42}, {42, 0.5f, 21}, {127, 0.004f, 1}, {30, 0.0f, 0}, {0, 1.0f, 0}};
    for (const auto &c : to_value) {
        fx_row_max = c.max;
        EXPECT_EQ(fx_fraction_to_value(c.fraction), c.value) << c.max << " " << c.fraction;
    }
}

// The interval is divided by 5 with the rest dropped and then held at the row's maximum. 333 ms
// gives 66, 7 ms gives 1 and 4 ms gives 0, while 1000 ms would be 200 but stops at 135, or at 68
// for type 6.
TEST_F(FxPageTest, TapWritesTheIntervalInFiveMillisecondStepsUpToRow0sMaximum) {
    const struct {
        int fx, type;
        std::vector<uint32_t> gaps; // between presses, ms of LVGL's tick
        std::vector<uint16_t> written;
    } cases[] = {
        {0, 8, {400}, {80}},
        {0, 8, {1000}, {135}},
        {0, 8, {400, 1000, 7, 4}, {80, 135, 1, 0}},
        {0, 6, {1000, 250}, {68, 50}},
        {1, 9, {333}, {66}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "FX" << c.fx + 1 << " type " << c.type);
        hold(fx_type_word(c.fx), uint16_t(c.type));
        open_fx(c.fx);
        ASSERT_FALSE(hidden(fx_tap_button.btn));
        // Off tick 0, which the measure would keep as 1. The first press only starts it.
        lv_tick_inc(100);
        // The click is sent straight to the button, so the time between two presses is exactly the
        // tick added here and does not depend on when input is read.
        lv_event_send(fx_tap_button.btn, LV_EVENT_CLICKED, nullptr);
        EXPECT_TRUE(sent_writes().empty());
        std::vector<uint16_t> got;
        // Each press ends one interval and starts the next. The 7 ms gap after one of 1000 ms
        // therefore writes 1, measured from the press before it and not from the first.
        for (uint32_t gap : c.gaps) {
            lv_tick_inc(gap);
            lv_event_send(fx_tap_button.btn, LV_EVENT_CLICKED, nullptr);
            for (const param_write &w : sent_writes()) {
                EXPECT_EQ(w.id, fx_row_word(c.fx, 0));
                got.push_back(w.value);
            }
        }
        EXPECT_EQ(got, c.written);
    }
}

TEST_F(FxPageTest, TapsOnTheButtonMeasureTheirIntervalAndANewBuildForgetsIt) {
    hold(fx_type_word(0), 8);
    open_fx(0);
    // Input reads come every 30 ms: taps 420 ms apart.
    tap_at(kTap);
    // A tap takes two input reads, 60 ms in all. Waiting 420 - 60 = 360 ms puts the presses 420 ms
    // apart, which gives 84.
    lv_headless_run(420 - 2 * LV_INDEV_DEF_READ_PERIOD);
    tap_at(kTap);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{fx_row_word(0, 0), 84}}));
    open_fx(0);
    // The pause is short enough to count as an interval, so if the new build still knew the
    // earlier tap, the next one would write a value.
    lv_headless_run(300);
    tap_at(kTap);
    EXPECT_TRUE(sent_writes().empty());
}

// The steps share one page and run in order. The close button looks at the state from the inside
// out: it leaves an open editor first, and only then the page.
TEST_F(FxPageTest, TheViewsOpenAndTheCloseButtonLeavesTheEditorFirst) {
    open_fx(0);
    tap_at(kPeqCard);
    ASSERT_EQ(nav_screen_kind, NAV_SCREEN_FX);
    EXPECT_EQ(fx_peq_edit, 1);
    EXPECT_EQ(peq_fx_index, 0);
    EXPECT_NE(label_of("EFFECT\nTYPES"), nullptr);
    EXPECT_NE(label_of("PARAMETRIC EQUALIZER"), nullptr);
    // The type grid is not built beside the editor, and its button pointers are cleared. Code that
    // walks the buttons must allow for null in this view.
    EXPECT_EQ(fx_type_buttons[0].btn, nullptr);
    // An EQ value box takes the value editor; the compact column's PEQ picture gives the place
    // back to the return's level and the box loses its selection.
    tap_at(kEqBox);
    EXPECT_GE(peq_box_selected, 0);
    EXPECT_FALSE(hidden(fx_refs.value_editor));
    EXPECT_EQ(lv_obj_get_style_border_width(fx_refs.name_box, LV_PART_MAIN), 0);
    tap_at(kPeqFrame);
    EXPECT_FALSE(hidden(fx_refs.fader_editor));
    EXPECT_EQ(peq_box_selected, -1);
    // Giving up the value box must not close the editor itself.
    EXPECT_EQ(fx_peq_edit, 1);

    // The editor survives the FADER view and comes back with PARAMETERS.
    tap_at(kFader);
    EXPECT_EQ(fx_page_mode, FX_PAGE_FADER);
    EXPECT_NE(label_of("DIGI"), nullptr);
    EXPECT_EQ(label_of("PARAMETRIC EQUALIZER"), nullptr);
    tap_at(kParameters);
    EXPECT_NE(label_of("PARAMETRIC EQUALIZER"), nullptr);
    // The close button leaves the editor, then the page, for the layer of the return.
    tap_at(kClose);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_FX);
    EXPECT_EQ(fx_peq_edit, 0);
    EXPECT_NE(fx_type_buttons[0].btn, nullptr);
    tap_at(kClose);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
    // Tab 2 is the mixer layer that holds the effects returns' strips.
    EXPECT_EQ(nav_tab_get(), 2);

    // EFFECT TYPES leaves both the editor and the FADER view.
    for (int mode : {FX_PAGE_PARAMETERS, FX_PAGE_FADER}) {
        // The editor is open only in the first pass, so each pass has exactly one thing to leave:
        // the editor in one, the FADER view in the other.
        fx_peq_edit = mode == FX_PAGE_PARAMETERS;
        fx_page_mode = mode;
        reopen_fx();
        tap_at(kTypesButton);
        EXPECT_EQ(fx_peq_edit, 0);
        EXPECT_EQ(fx_page_mode, FX_PAGE_PARAMETERS);
        // The last of the sixteen buttons stands for the whole grid having been built again.
        EXPECT_NE(fx_type_buttons[15].btn, nullptr);
    }
    // In FADER the close button leaves the page at once.
    fx_page_mode = FX_PAGE_FADER;
    // The editor flag is set here too, to show that an editor hidden by the FADER view does not
    // cost a second tap.
    fx_peq_edit = 1;
    reopen_fx();
    tap_at(kClose);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
}

// The open editor is kept for two reasons only: the arrow flag, set on the way to the neighbouring
// page, and the keep flag of a rebuild. With neither of them the page closes the editor as it
// opens.
TEST_F(FxPageTest, TheEditorStaysOpenOnlyThroughThePagesOwnRebuildsAndTheArrows) {
    const struct {
        const char *what;
        bool arrow, keep;
        int peq_edit;
    } entries[] = {
        {"an arrow", true, false, 1},
        {"the page's own rebuild", false, true, 1},
        {"any other door", false, false, 0},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.what);
        fx_peq_edit = 1;
        fx_dca_arrow_flag = e.arrow;
        fx_keep_state = e.keep;
        open_fx(1);
        fx_keep_state = 0;
        EXPECT_EQ(fx_peq_edit, e.peq_edit);
        // The build uses the arrow flag up. If it stayed set, the next ordinary door would wrongly
        // keep the editor as well.
        EXPECT_EQ(fx_dca_arrow_flag, 0);
        EXPECT_EQ(label_of("PARAMETRIC EQUALIZER") != nullptr, e.peq_edit == 1);
    }
    // A return without EQ cannot stay in the editor.
    ScopedModel model;
    // The limit counts the returns that have an EQ. With 1 the first still has it and the second
    // does not, so opening the second must clear the editor flag even though keep is set.
    model->fx_eq_limit = 1;
    fx_peq_edit = 1;
    fx_keep_state = 1;
    open_fx(1);
    fx_keep_state = 0;
    EXPECT_EQ(fx_peq_edit, 0);
    EXPECT_EQ(label_of("EFFECT\nTYPES"), nullptr);
    EXPECT_EQ(label_of("PEQ"), nullptr);
    // Its grid takes the whole width.
    EXPECT_EQ(ui_test_rect(fx_type_buttons[3].btn), (ui_test_rect_t{997, 292, 237, 70}));
    // The columns are 237 wide with gaps of 8, a step of 245. The second starts at 507 and the
    // fourth at 507 + 2 x 245 = 997, ending at 1234.
    EXPECT_EQ(ui_test_rect(fx_type_buttons[1].btn), (ui_test_rect_t{507, 292, 237, 70}));
}

// The builds depend on each other and must run in this order: only the first finds the source at 0
// and has something to send.
TEST_F(FxPageTest, TheAnalyserSourceIsSentOnTheFirstBuildOnly) {
    const struct {
        const char *what;
        bool arrow;
        std::vector<param_write> sent;
    } builds[] = {
        {"the first build", false, {{kAnalyserSource, 1}}},
        {"another build", false, {}},
        {"an arrow", true, {}},
    };
    hold(kAnalyserSource, 0);
    for (const auto &b : builds) {
        SCOPED_TRACE(b.what);
        fx_dca_arrow_flag = b.arrow;
        nav_screen_switch(NAV_SCREEN_FX, 0);
        std::vector<param_write> sources;
        // Opening the page may send other parameters too, so only writes of the analyser source
        // are kept for the comparison.
        for (const param_write &w : sent_writes())
            if (w.id == kAnalyserSource) sources.push_back(w);
        EXPECT_EQ(sources, b.sent);
        EXPECT_EQ(param_get(kAnalyserSource), 1);
    }
}

// The rows hold 135 and 100, the largest values among the ranges tested above. A value beyond a
// type's range is printed unclamped, so the texts are at least as wide as those in range.
TEST_F(FxPageTest, EveryTextIsWholeForEveryTypeInEveryViewAtEachCanvasSize) {
    for (lv_coord_t w : {1600, 1280, 900}) {
        const lv_coord_t h = w == 900 ? 1350 : w == 1280 ? 800 : 1000;
        lv_headless_resize(w, h);
        for (int fx : {0, 1})
            for (int type = 1; type <= FX_TYPE_COUNT; type++) {
                SCOPED_TRACE(testing::Message() << w << " wide, FX" << fx + 1 << " type " << type);
                hold(fx_type_word(fx), uint16_t(type));
                hold(fx_row_word(fx, 0), 135);
                hold(fx_row_word(fx, 1), 100);
                open_fx(fx);
                chan_expect_texts_whole(nav_root, w);
            }
        // View 0 is the overview, 1 the EQ editor and 2 the FADER view, each with all four source
        // layers. reopen_fx keeps the state set here, where open_fx would close the editor.
        for (int view = 0; view < 3; view++)
            for (int page = 0; page < 4; page++) {
                SCOPED_TRACE(testing::Message() << w << " wide, view " << view << " page " << page);
                fx_page_mode = view == 2 ? FX_PAGE_FADER : FX_PAGE_PARAMETERS;
                fx_peq_edit = view == 1;
                fx_source_page = page;
                reopen_fx();
                chan_expect_texts_whole(nav_root, w);
            }
        // These are put back before the next size, whose first loop opens the page for its type
        // rows and needs the plain PARAMETERS view.
        fx_page_mode = FX_PAGE_PARAMETERS;
        fx_peq_edit = 0;
        fx_source_page = 0;
    }
}

// Only rows 0 and 1 exist; 2 is the first beyond them. The mixer's own selection must follow the
// corrected row and not the one asked for.
TEST_F(FxPageTest, OutOfRangeRowsOpenTheFirstProcessor) {
    for (int row : {2, 255, -1, 1}) {
        SCOPED_TRACE(row);
        open_fx(row);
        EXPECT_EQ(fx_current, row == 1 ? 1 : 0);
        EXPECT_EQ(mixer_fx_selected_get(), fx_current);
        ASSERT_NE(fx_refs.value_fader, nullptr);
        // Both editors are bound at build time, before any selection: the value fader to the first
        // row and the send fader to the first channel's send.
        EXPECT_EQ(fx_refs.value_fader->id, fx_row_word(fx_current, 0));
        ASSERT_NE(fx_refs.send_fader, nullptr);
        EXPECT_EQ(fx_refs.send_fader->id, chan_fx_send(0, fx_current));
    }
}

// All doors lead back to the mixer, even those on the channel and bus pages, because the close
// button goes to the layer of the return and not to the page before.
TEST_F(FxPageTest, EveryDoorOpensTheFxPageAndItsCloseButtonLeadsBack) {
    struct door_t {
        const char *what;
        int kind, row;
        void (*prepare)(void);
        lv_point_t at; // null: the FX name button of the FADER page
        int fx, back_kind;
    };
    const door_t doors[] = {
        {"the mixer page's FX1 strip name",
         NAV_SCREEN_MIXER,
         2,
         nullptr,
         {198, 466},
         0,
         NAV_SCREEN_MIXER},
        {"the mixer page's FX2 strip name",
         NAV_SCREEN_MIXER,
         2,
         nullptr,
         {509, 466},
         1,
         NAV_SCREEN_MIXER},
        {"the channel grid's FX1 cell",
         NAV_SCREEN_CHANNEL,
         3,
         nullptr,
         {1125, 717},
         0,
         NAV_SCREEN_MIXER},
        {"the channel grid's FX2 cell",
         NAV_SCREEN_CHANNEL,
         3,
         nullptr,
         {1259, 717},
         1,
         NAV_SCREEN_MIXER},
        {"the bus page's sends list",
         NAV_SCREEN_BUS,
         2,
         [] { bus_source_page = 2; },
         {0, 717},
         0,
         NAV_SCREEN_MIXER},
        {"the bus page's left arrow", NAV_SCREEN_BUS, 0, nullptr, {741, 34}, 1, NAV_SCREEN_MIXER},
        {"DIGI's right arrow", NAV_SCREEN_CHANNEL, 24, nullptr, {1039, 34}, 0, NAV_SCREEN_MIXER},
        {"the FADER page's FX2 strip",
         NAV_SCREEN_FADER,
         5,
         [] { mixer_fader_source_set = 1; },
         {0, 0},
         1,
         NAV_SCREEN_MIXER},
    };
    for (const door_t &d : doors) {
        SCOPED_TRACE(d.what);
        // This has to run before the page opens, because the layer is read while the strips are
        // built.
        if (d.prepare) d.prepare();
        open(d.kind, d.row);
        lv_point_t p = d.at;
        // An x of 0 marks a place to be worked out. With gaps of 4 the second strip starts at 8 +
        // 194 + 4 = 206, so the tap lands at x 246. The other bus door has a real x and keeps it.
        if (d.kind == NAV_SCREEN_BUS && p.x == 0) {
            // The sends list's FX1 strip: the second strip of the DIGI-FX layer.
            p = {lv_coord_t(ui_slot_span(8, 1584, 8, 4, 1).x + 40), 717};
        } else if (d.kind == NAV_SCREEN_FADER) {
            // The strip's name, above the meter bridge and left of the target buttons.
            lv_obj_t *name = nullptr;
            // FX2 can appear more than once on this page. The limits on x and y leave out the
            // target buttons and the meter bridge, and the first label that remains is used.
            for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
                if (!name && n.text == "FX2" && n.coords.x1 < 1400 && n.coords.y1 < 700)
                    name = lv_obj_get_parent(n.obj);
            ASSERT_NE(name, nullptr);
            p = centre_of(name);
        }
        ui_test_tap(p.x, p.y);
        ASSERT_EQ(nav_screen_kind, NAV_SCREEN_FX);
        EXPECT_EQ(fx_current, d.fx);
        ui_test_tap(kClose.x, kClose.y);
        EXPECT_EQ(nav_screen_kind, d.back_kind);
        // Both settings outlive the page, so they are reset here; otherwise the next door would
        // open its page on the wrong layer.
        bus_source_page = 0;
        mixer_fader_source_set = 0;
    }
}
