/*
 * Checks the parts of a mixer strip and the strips as the pages build them: meter widths, lamps,
 * the EQ thumbnail, names, selection and the parameter words each control writes. The part tests
 * create widgets straight on the test screen or call the sizing functions, while the others open a
 * layer with show() and work on a strip found by its rectangle. Parameters are given start values
 * with hold() before the page is built; a control is then operated and the captured writes are
 * compared. Changes made later with param_set_local() must reach the widgets without a rebuild.
 */
#include "channel/chan_phantom.h"
#include "mixer/mixer_name_editor.h"
#include "mixer/panel_slots.h"
#include "mixer/strip_builders.h"
#include "mixer/strip_parts.h"
#include "ui/ui_meter.h"

#include "test_mixer_page_env.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Strip rectangles on the first layers (1600 x 1000): CH1-8 channels 1..4 in row 0, DIGI on
// DIGI-FX at column 0.
constexpr ui_test_rect_t kStrip0 = {4, 56, 308, 374}, kStrip1 = {315, 56, 308, 374};
// The first two cells of the second row, channels 5 and 6 of CH1-8.
constexpr ui_test_rect_t kStrip4 = {4, 433, 308, 375}, kStrip5 = {315, 433, 308, 375};

// Compares whole texts, so "C" is not found in "CH1", and a gain label must match with its line
// break.
bool contains(const std::vector<std::string> &texts, const std::string &t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The meter bars following a source.
int bars_of(int32_t source) {
    int n = 0;
    for (int i = 0; i < meter_bar_count; i++)
        if (meter_bars[i]->source == source) n++;
    return n;
}

// The width of the box around the mask of the first bar that follows the source, or -1 when no bar
// does.
int32_t bar_width_of(int32_t source) {
    for (int i = 0; i < meter_bar_count; i++)
        if (meter_bars[i]->source == source)
            return ui_test_rect(lv_obj_get_parent(meter_bars[i]->mask)).w;
    return -1;
}

// The strip's controls: tapped by their labels, the fader and the pan knob dragged.
enum control_t { MUTE, SOLO, FADER, PAN };

// Returns nothing because ASSERT_NE needs a void function. A failed assert leaves only this
// helper, and the caller then stops on its empty list of writes.
void act_on(ui_test_rect_t strip, control_t c) {
    // Controls column of a 308 px strip: after the 79 px meters, 211 wide.
    const lv_coord_t cx = lv_coord_t(strip.x + 90), cw = 211;
    // The buttons are looked up inside the strip's rectangle, because each strip on the page has
    // its own M and S.
    switch (c) {
    case MUTE:
    case SOLO: {
        lv_obj_t *button = mixer_test_holder_in(strip, c == MUTE ? "M" : "S");
        ASSERT_NE(button, nullptr);
        lv_headless_click(button);
        break;
    }
    case FADER:
        // The point lies in the meter column, 18 px from its left edge. A negative distance drags
        // the knob upwards, which raises a level held at 0.
        mixer_test_fader_drag(lv_coord_t(strip.x + 7 + 18), lv_coord_t(strip.y + 120), -60);
        break;
    case PAN: {
        // The pan row lies 288 below the strip's top; its knob from 10 to 32 below the row.
        const lv_coord_t x = lv_coord_t(cx + 10 + (cw - 23) / 2), y = lv_coord_t(strip.y + 309);
        // For the strip at x 315, cx is 405 and the drag starts at 405 + 10 + 94 = 509. It moves
        // right in two steps of 20 px, away from the centre.
        ui_test_drag({{x, y}, {lv_coord_t(x + 20), y}, {lv_coord_t(x + 40), y}});
        break;
    }
    }
}

class MixerStrips : public MixerPagesTest {};

} // namespace

TEST(MixerStripParts, MeterWidthsFollowTheStripWidth) {
    // The cases sit on both sides of each change: the width stays at 42 up to a strip of 171, and
    // the column turns wide when it reaches 60, between strips of 236 and 237.
    const struct {
        lv_coord_t w;
        lv_coord_t width;
        bool wide;
    } input[] = {{100, 42, false}, {170, 42, false}, {171, 42, false},
                 {236, 59, false}, {237, 60, true},  {260, 66, true}};
    for (const auto &c : input) {
        SCOPED_TRACE(c.w);
        const strip_meter_t m = strip_meter_width(c.w);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.wide, c.wide);
    }
    // Aux strips have their own sizing: they become wide at 228 already, 9 px earlier than input
    // strips. The compact cases show that 42 is the least width there too, even for a strip of 60.
    const struct {
        lv_coord_t w;
        uint8_t compact;
        lv_coord_t width;
        bool wide;
    } aux[] = {{120, 0, 42, false}, {227, 0, 59, false}, {228, 0, 60, true},
               {349, 0, 94, true},  {200, 1, 50, false}, {60, 1, 42, false}};
    for (const auto &c : aux) {
        SCOPED_TRACE(c.w);
        ScopedModel model;
        // The flag is read from the model, so it has to be set before the width is asked for.
        model->aux_strip_compact = c.compact;
        const strip_meter_t m = strip_aux_meter_width(c.w);
        EXPECT_EQ(m.width, c.width);
        EXPECT_EQ(m.wide, c.wide);
    }
}

TEST(MixerStripParts, OnlyInputStripsDriveThePanelsEightChannelMotors) {
    const struct {
        // The slot is 66 plus the strip's place in its bank of eight: strip 9 is place 1 and gives
        // 67, strip 24 is place 0 and gives 66 again. Buses, DCAs and no strip at all give -1.
        int strip, slot;
    } cases[] = {{0, 66}, {7, 73}, {9, 67}, {24, 66}, {256, -1}, {513, -1}, {768, -1}, {-1, -1}};
    for (const auto &c : cases) EXPECT_EQ(panel_slot_of_strip(c.strip), c.slot) << c.strip;
    ScopedModel model;
    model->panel_layered = 1;
    EXPECT_EQ(panel_slot_of_strip(0), -1) << "a layered panel assigns its faders itself";
}

TEST_F(MixerStrips, LampsShowTheirColourWhileTheWordIsSet) {
    constexpr uint16_t kGate = 66, kComp = 93;
    hold(kGate, 0);
    hold(kComp, 0);
    lv_obj_t *g = strip_lamp_create(screen, 10, 10, STRIP_LAMP_GREEN, kGate);
    lv_obj_t *c = strip_lamp_create(screen, 30, 10, STRIP_LAMP_RED, kComp);
    EXPECT_EQ(ui_test_rect(g), (ui_test_rect_t{10, 10, 14, 10}));
    // Both lamps share one dark colour. The row with 7 shows that a lamp tests for a nonzero word,
    // not for exactly 1, and that each lamp follows its own word only.
    const struct {
        uint16_t gate, comp, g_shown, c_shown;
    } cases[] = {{0, 0, 0x39E8, 0x39E8}, {1, 0, 0x3DED, 0x39E8}, {0, 7, 0x39E8, 0x059C}};
    for (const auto &k : cases) {
        param_set_local(kGate, k.gate);
        param_set_local(kComp, k.comp);
        EXPECT_EQ(ui_test_bg(g), k.g_shown);
        EXPECT_EQ(ui_test_bg(c), k.c_shown);
    }
}

TEST_F(MixerStrips, TheThumbnailIsAtMost90HighAndFlatOnlyWithoutASource) {
    // Given 150 px of height, the thumbnail keeps 90 and is centred: 100 + (150 - 90) / 2 = 130.
    // The second one gets 60, below the limit, and fills its area.
    lv_obj_t *flat = strip_eq_thumb_create(screen, 10, 100, 200, 150, STRIP_EQ_NONE);
    lv_obj_t *real = strip_eq_thumb_create(screen, 300, 100, 200, 60, 3);
    EXPECT_EQ(ui_test_rect(flat), (ui_test_rect_t{10, 130, 200, 90}));
    EXPECT_EQ(ui_test_rect(real), (ui_test_rect_t{300, 100, 200, 60}));
    ASSERT_EQ(lv_obj_get_child_cnt(flat), 1u);
    // The flat curve is a single 1 px line at half height: 130 + 45 = 175.
    EXPECT_EQ(ui_test_rect(lv_obj_get_child(flat, 0)), (ui_test_rect_t{10, 175, 200, 1}));
    EXPECT_EQ(lv_obj_get_child_cnt(real), 0u) << "the curve is drawn by the EQ";
}

TEST_F(MixerStrips, AMonoStripShowsGainLampsAndThreeButtonsAPairStripOnlyCMAndS) {
    // Held before show(), so the label must display it from the first build; the later change to
    // 24 tests the update.
    hold(ch_block(0) + 8, 23);
    show(NAV_SCREEN_MIXER, 0);
    std::vector<std::string> mono = mixer_test_texts_in(kStrip0);
    for (const char *t : {"CH1", "GAIN\n23.0dB", "G", "C", "48v", "M", "S", "L", "R"})
        EXPECT_TRUE(contains(mono, t)) << t;
    EXPECT_EQ(bars_of(0), 1);
    param_set_local(ch_block(0) + 8, 24);
    EXPECT_TRUE(contains(mixer_test_texts_in(kStrip0), "GAIN\n24.0dB")) << "the gain follows";

    show(NAV_SCREEN_MIXER, 2);
    std::vector<std::string> pair = mixer_test_texts_in(kStrip0);
    for (const char *t : {"DIGI", "C", "M", "S", "L", "R"}) EXPECT_TRUE(contains(pair, t)) << t;
    for (const char *t : {"G", "48v"}) EXPECT_FALSE(contains(pair, t)) << t;
    // rfind with position 0 only tries the start of the text, so a result of 0 means the text
    // begins with GAIN, whatever value follows.
    for (const std::string &t : pair) EXPECT_NE(t.rfind("GAIN", 0), 0u) << t;
    EXPECT_EQ(bars_of(24), 1);
    EXPECT_EQ(bars_of(25), 1) << "the partner's meter beside the channel's";
}

TEST_F(MixerStrips, StripControlsWriteTheirChannelsWordsAndAFixedPairsPartnersToo) {
    const struct {
        const char *what;
        int layer;
        ui_test_rect_t strip;
        control_t control;
        // The expected ids in the order of writing. For a fixed pair the channel's own words come
        // first and the partner's follow; solo has a left and a right word, so DIGI solo writes
        // four.
        std::vector<uint16_t> ids;
    } cases[] = {
        {"CH2 mute", 0, kStrip1, MUTE, {ch_block(1) + kMute}},
        {"CH2 solo", 0, kStrip1, SOLO, {ch_block(1) + kSoloL, ch_block(1) + kSoloR}},
        {"CH2 fader", 0, kStrip1, FADER, {ch_block(1) + kLevel}},
        {"CH2 pan", 0, kStrip1, PAN, {ch_block(1) + kPan}},
        {"DIGI mute", 2, kStrip0, MUTE, {kDigi + kMute, kDigi2 + kMute}},
        {"DIGI solo: the pair rule",
         2,
         kStrip0,
         SOLO,
         {kDigi + kSoloL, kDigi + kSoloR, kDigi2 + kSoloL, kDigi2 + kSoloR}},
        {"DIGI fader", 2, kStrip0, FADER, {kDigi + kLevel, kDigi2 + kLevel}},
        {"DIGI pan", 2, kStrip0, PAN, {kDigi + kPan, kDigi2 + kPan}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Pans start at the centre, everything else at 0.
        for (uint16_t id : c.ids) hold(id, c.control == PAN ? 100 : 0);
        show(NAV_SCREEN_MIXER, c.layer);
        act_on(c.strip, c.control);
        const std::vector<param_write> writes = take_writes();
        ASSERT_FALSE(writes.empty());
        // Each drag step writes the whole pattern again; the first one shows it.
        std::vector<uint16_t> ids;
        // Stops at the shorter list, so too few writes end in a mismatch below and not in a read
        // past the end.
        for (size_t i = 0; i < c.ids.size() && i < writes.size(); i++) ids.push_back(writes[i].id);
        EXPECT_EQ(ids, c.ids);
        // The word is 0 while the channel is muted, and the click must turn it to 1.
        if (c.control == MUTE) {
            EXPECT_EQ(writes[0].value, 1) << "M of a muted channel unmutes";
        }
    }
}

TEST_F(MixerStrips, The48vButtonShowsPhantomPowerAndAsksBeforeSwitchingItOn) {
    constexpr uint16_t kPhantom = ch_block(1) + 1;
    hold(kPhantom, 0);
    show(NAV_SCREEN_MIXER, 0);
    lv_obj_t *button = mixer_test_holder_in(kStrip1, "48v");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ui_test_bg(button), kButtonOff);
    lv_headless_click(button);
    // The first click may only open the dialog; a write here would switch the power on without
    // being asked.
    EXPECT_TRUE(take_writes().empty());
    ASSERT_NE(chan_phantom_dialog, nullptr);
    // The dialog is on the top layer, outside the page, so the search starts there. It finds the
    // label, and its parent is the button to click.
    lv_obj_t *confirm = lv_obj_get_parent(lv_headless_find_text(lv_layer_top(), "TURN ON 48V"));
    lv_headless_click(confirm);
    EXPECT_EQ(chan_phantom_dialog, nullptr);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kPhantom, 1}}));
    // The same button object is read again, so its colour must follow the word without the page
    // being rebuilt.
    EXPECT_EQ(ui_test_bg(button), ui_rgb565(0xE5484D)) << "lit red while on";
    lv_headless_click(button);
    EXPECT_EQ(chan_phantom_dialog, nullptr) << "switching off asks nothing";
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kPhantom, 0}}));
}

TEST_F(MixerStrips, ALinkedPairIsSelectedThroughEitherChannelUntilAnFxReturnIs) {
    // Bit n links channels 2n and 2n + 1 counted from 0, so bit 2 joins 4 and 5.
    hold(kInputLinks, 1 << 2); // channels 5 and 6 (4 and 5 from 0)
    // The upper channel of the pair is selected on purpose: the lower one's frame must light up as
    // well.
    nav_selected_strip = 5;
    mixer_last_layer = 0;
    show(NAV_SCREEN_MIXER, 0);
    EXPECT_TRUE(mixer_test_frame_selected(kStrip4));
    EXPECT_TRUE(mixer_test_frame_selected(kStrip5));
    EXPECT_FALSE(mixer_test_frame_selected(kStrip0));
    // A selected FX return takes the marking away from the strips, so after the rebuild neither
    // frame of the pair may be drawn selected.
    mixer_fx_selected_set(0);
    show(NAV_SCREEN_MIXER, 0);
    EXPECT_FALSE(mixer_test_frame_selected(kStrip4));
    EXPECT_FALSE(mixer_test_frame_selected(kStrip5));
}

TEST_F(MixerStrips, AFrameTapSelectsItsChannelAndRebuildsTheSamePage) {
    show(NAV_SCREEN_MIXER, 0);
    ui_test_tap(kStrip5.x + 3, kStrip5.y + 100);
    EXPECT_EQ(nav_strip_selected_get(), 5);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
    // The frame is looked up by position again, because the tap has rebuilt the page and an object
    // found earlier would be gone.
    EXPECT_TRUE(mixer_test_frame_selected(kStrip5));
    EXPECT_FALSE(mixer_test_frame_selected(kStrip0));
}

TEST_F(MixerStrips, ALongPressOnANameRenamesItAndAClickOpensTheChannel) {
    show(NAV_SCREEN_MIXER, 0);
    lv_obj_t *name = mixer_test_holder_in(kStrip1, "CH2");
    ASSERT_NE(name, nullptr);
    // The button's coordinates are inclusive corners; the press goes to their middle and is held
    // there, unlike a click.
    const lv_area_t a = ui_test_coords(name);
    ui_test_press(lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2));
    // The hold lasts two read periods beyond the long press limit, so the input device is polled
    // at least once after the limit has passed.
    lv_headless_run(LV_INDEV_DEF_LONG_PRESS_TIME + 2 * LV_INDEV_DEF_READ_PERIOD);
    ui_test_release();
    ui_test_release();
    EXPECT_NE(namedit_dialog.layer, nullptr);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER) << "the long press clicked through";
    EXPECT_EQ(mixer_test_detail_builds, 0);
    // Closes the editor before the second half, which tests a plain click on the same name.
    namedit_cancel_cb(nullptr);
    lv_headless_run(2 * LV_INDEV_DEF_READ_PERIOD);

    // Both selections start at values that differ from the expected ones, so the checks for strip
    // 1 and FX -1 prove that the click changed them.
    nav_selected_strip = 0;
    mixer_fx_selected = 1;
    lv_headless_click(mixer_test_holder_in(kStrip1, "CH2"));
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_CHANNEL);
    EXPECT_EQ(nav_row, 1);
    EXPECT_EQ(nav_strip_selected_get(), 1);
    EXPECT_EQ(mixer_fx_selected_get(), -1);
}

TEST_F(MixerStrips, ConsoleNamesReplaceTheBuiltInOnesAsTheyStand) {
    // Names are indexed by channel from 0, so entry 1 belongs to CH2. They are stored before
    // show(), and the length is passed separately.
    model_name_store(&model_names[1], reinterpret_cast<const uint8_t *>("ON"), 2);
    // A name of one control character cannot be shown, so the strip must use its built-in name.
    model_name_store(&model_names[24], reinterpret_cast<const uint8_t *>("\x01"), 1);
    show(NAV_SCREEN_MIXER, 0);
    EXPECT_NE(mixer_test_holder_in(kStrip1, "ON"), nullptr) << "a name is not translated";
    show(NAV_SCREEN_MIXER, 2);
    EXPECT_NE(mixer_test_holder_in(kStrip0, "DIGI"), nullptr) << "an unusable name falls back";
}

TEST_F(MixerStrips, AWideStripHasAWideMeterColumn) {
    // The arguments are position, size and channel. The strips are built without a page, so the
    // searches below are given the screen as their root.
    strip_input_create(screen, 0, 0, 260, 374, 0);
    strip_input_create(screen, 300, 0, 170, 374, 1);
    EXPECT_EQ(bar_width_of(0), 6) << "66 px wide mono column";
    EXPECT_EQ(bar_width_of(1), 5) << "42 px narrow mono column";
    // The controls column starts 4 px after the meter column.
    EXPECT_NE(mixer_test_holder_in({0 + 7 + 66 + 4, 7, 260 - 66 - 18, 60}, "CH1", screen), nullptr);
    EXPECT_NE(mixer_test_holder_in({300 + 7 + 42 + 4, 7, 170 - 42 - 18, 60}, "CH2", screen),
              nullptr);
}
