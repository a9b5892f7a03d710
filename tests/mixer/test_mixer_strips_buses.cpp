#include "mixer/mixer_name_editor.h"
#include "mixer/strip_builders.h"
#include "ui/ui_meter.h"

#include "test_mixer_page_env.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// FX returns on DIGI-FX start the second row; aux strips fill two rows of four 349/352 px
// columns on the AUX page; DCA strips are 180 px wide from x 4.
constexpr ui_test_rect_t kFx1 = {4, 433, 308, 375}, kFx2 = {315, 433, 308, 375};
constexpr ui_test_rect_t kAux1 = {4, 56, 349, 374}, kAux2 = {356, 56, 349, 374};
constexpr ui_test_rect_t kDca2 = {188, 56, 180, 752};
constexpr uint16_t kFx1Block = 2899, kAux1Block = 1676, kAux2Block = 1676 + 109;
constexpr uint16_t kDca2Block = 3019 + 9;
constexpr uint16_t kAuxBalance12 = 3206;

bool contains(const std::vector<std::string> &texts, const std::string &t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

std::vector<int32_t> sources_of_bars_in(ui_test_rect_t r) {
    std::vector<int32_t> out;
    for (int i = 0; i < meter_bar_count; i++) {
        const ui_test_rect_t b = ui_test_rect(lv_obj_get_parent(meter_bars[i]->mask));
        if (b.x >= r.x && b.x < r.x + r.w && b.y >= r.y && b.y < r.y + r.h)
            out.push_back(meter_bars[i]->source);
    }
    return out;
}

void click_text_in(ui_test_rect_t r, const char *text) {
    lv_obj_t *holder = mixer_test_holder_in(r, text);
    ASSERT_NE(holder, nullptr) << text;
    lv_headless_click(holder);
}

std::vector<uint16_t> ids_of(const std::vector<param_write> &writes) {
    std::vector<uint16_t> ids;
    for (const param_write &w : writes) ids.push_back(w.id);
    return ids;
}

// The thumbnail's flat line (one row across the strip's column) inside a strip, null when it
// has none.
lv_obj_t *flat_line_in(ui_test_rect_t r) {
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (lv_obj_get_style_bg_color(n.obj, 0).full == ui_color_theme(0x2196F3).full &&
            n.coords.y1 == n.coords.y2 && n.coords.x2 - n.coords.x1 > 100 && n.coords.x1 >= r.x &&
            n.coords.x2 < r.x + r.w && n.coords.y1 >= r.y)
            return n.obj;
    return nullptr;
}

class MixerBusStrips : public MixerPagesTest {};

} // namespace

TEST_F(MixerBusStrips, AnFxReturnMetersBothBytesOfItsWordBeforeTheFader) {
    show(NAV_SCREEN_MIXER, 2);
    // Bridge entry 17 (FX1) reads the low byte of word 41: its pre-fader entry on the left, the
    // word's high byte on the right.
    EXPECT_EQ(sources_of_bars_in(kFx1),
              (std::vector<int32_t>{METER_SRC_BRIDGE_PRE + 17, meter_src_word(41, 1)}));
    const std::vector<std::string> texts = mixer_test_texts_in(kFx1);
    for (const char *t : {"FX1", "M", "S"}) EXPECT_TRUE(contains(texts, t)) << t;
    EXPECT_EQ(flat_line_in(kFx1), nullptr) << "an FX return with EQ shows its curve";
}

TEST_F(MixerBusStrips, AnFxReturnWithoutEqShowsTheFlatLine) {
    ScopedModel model;
    model->fx_eq_limit = 0;
    show(NAV_SCREEN_MIXER, 2);
    EXPECT_NE(flat_line_in(kFx1), nullptr);
}

TEST_F(MixerBusStrips, AnFxReturnsControlsWriteItsBlock) {
    hold(kFx1Block + 1, 1);
    hold(kFx1Block + 12, 0);
    hold(kFx1Block + 13, 0);
    show(NAV_SCREEN_MIXER, 2);
    click_text_in(kFx1, "M");
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kFx1Block + 1, 0}}));
    click_text_in(kFx1, "S");
    EXPECT_EQ(ids_of(take_writes()), (std::vector<uint16_t>{kFx1Block + 12, kFx1Block + 13}));
    mixer_test_fader_drag(kFx1.x + 25, kFx1.y + 120, -60);
    const std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().id, kFx1Block);
}

TEST_F(MixerBusStrips, AnFxNameOpensItsPageOnlyOnAModelWithEffectsParameters) {
    show(NAV_SCREEN_MIXER, 2);
    click_text_in(kFx2, "FX2");
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_FX);
    EXPECT_EQ(nav_row, 1);

    ScopedModel model;
    model->fx_param_base = 0;
    show(NAV_SCREEN_MIXER, 2);
    click_text_in(kFx2, "FX2");
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
    EXPECT_EQ(mixer_test_detail_builds, 1);
}

TEST_F(MixerBusStrips, AnFxFrameSelectsTheReturnAndDropsTheChannelsSelection) {
    show(NAV_SCREEN_MIXER, 2);
    ui_test_tap(kFx2.x + 3, kFx2.y + 100);
    EXPECT_EQ(mixer_fx_selected_get(), 1);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MIXER);
    EXPECT_FALSE(mixer_test_frame_selected({4, 56, 308, 374})) << "the DIGI strip";
    EXPECT_TRUE(mixer_test_frame_selected(kFx2));
}

TEST_F(MixerBusStrips, AuxStripsWriteTheirBusAndOpenItsPage) {
    hold(kAux2Block + 2, 0);
    show(NAV_SCREEN_MIXER, 3);
    EXPECT_EQ(sources_of_bars_in(kAux2), (std::vector<int32_t>{METER_SRC_BRIDGE_PRE + 20}));
    const std::vector<std::string> texts = mixer_test_texts_in(kAux2);
    for (const char *t : {"AUX2", "COMP", "M", "S"}) EXPECT_TRUE(contains(texts, t)) << t;
    EXPECT_FALSE(contains(texts, "L")) << "no balance row while the pair is unlinked";
    // The fixed red box beside COMP: a design colour, so the theme's red.
    lv_obj_t *comp = mixer_test_label_in(kAux2, "COMP");
    ASSERT_NE(comp, nullptr);
    lv_obj_t *box = lv_obj_get_child(nav_root, int32_t(lv_obj_get_index(comp) + 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ui_test_rect(box).w, 14);
    EXPECT_EQ(ui_test_rect(box).h, 10);
    EXPECT_EQ(ui_test_bg(box), ui_rgb565(0xE5484D));
    click_text_in(kAux2, "M");
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kAux2Block + 2, 1}}));
    click_text_in(kAux2, "S");
    EXPECT_EQ(ids_of(take_writes()), (std::vector<uint16_t>{kAux2Block + 12, kAux2Block + 13}));
    ui_test_tap(kAux2.x + 3, kAux2.y + 200);
    EXPECT_EQ(nav_selected_aux, 1);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_AUX);
    click_text_in(kAux2, "AUX2");
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_BUS);
    EXPECT_EQ(nav_row, 1);
}

TEST_F(MixerBusStrips, ALinkedAuxPairIsSelectedTogetherAndGetsABalanceRow) {
    hold(kBusLinks, 1); // aux 1 and 2
    hold(kAuxBalance12, 100);
    nav_selected_aux = 0;
    show(NAV_SCREEN_MIXER, 3);
    EXPECT_TRUE(mixer_test_frame_selected(kAux1));
    EXPECT_TRUE(mixer_test_frame_selected(kAux2));
    const std::vector<std::string> texts = mixer_test_texts_in(kAux2);
    EXPECT_TRUE(contains(texts, "L"));
    EXPECT_TRUE(contains(texts, "R"));
    // The balance row lies 48 above the readout (385): its slider 108/132 of the 237 px column
    // from 483, the knob from 10 to 32 below the row's slider top.
    const lv_coord_t x = 483 + 96, y = 337 + 8 + 13;
    ui_test_drag({{x, y}, {lv_coord_t(x + 20), y}, {lv_coord_t(x + 40), y}});
    const std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().id, kAuxBalance12);
}

TEST_F(MixerBusStrips, ADcaStripTogglesItsOnWordAndMovesItsLevel) {
    hold(kDca2Block, 0);
    show(NAV_SCREEN_MIXER, 4);
    EXPECT_NE(mixer_test_holder_in(kDca2, "OFF"), nullptr);
    click_text_in(kDca2, "OFF");
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kDca2Block, 1}}));
    lv_obj_t *on = mixer_test_holder_in(kDca2, "ON");
    ASSERT_NE(on, nullptr) << "the label follows the word";
    EXPECT_EQ(ui_test_rect(on), (ui_test_rect_t{188 + 9, 56 + 103, 162, 48}));
    mixer_test_fader_drag(188 + 90, 56 + 400, -60);
    const std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().id, kDca2Block + 1);
}

TEST_F(MixerBusStrips, ALongPressOnADcaNamesTextRenamesItButNotBesideIt) {
    show(NAV_SCREEN_MIXER, 4);
    lv_obj_t *name = mixer_test_text("DCA2");
    ASSERT_NE(name, nullptr);
    const lv_area_t a = ui_test_coords(name);
    const lv_coord_t y = lv_coord_t((a.y1 + a.y2) / 2);
    // Beside the text, inside the name's line (188 + 6 .. 188 + 174), then on the text.
    const struct {
        lv_coord_t x;
        bool opens;
    } presses[] = {{lv_coord_t(188 + 8), false}, {lv_coord_t((a.x1 + a.x2) / 2), true}};
    ASSERT_GT(a.x1, 188 + 8);
    for (const auto &p : presses) {
        SCOPED_TRACE(p.x);
        ui_test_press(p.x, y);
        lv_headless_run(LV_INDEV_DEF_LONG_PRESS_TIME + 2 * LV_INDEV_DEF_READ_PERIOD);
        ui_test_release();
        ui_test_release();
        EXPECT_EQ(namedit_dialog.layer != nullptr, p.opens);
        EXPECT_EQ(nav_screen_kind, NAV_SCREEN_DCA);
    }
    namedit_cancel_cb(nullptr);
    lv_headless_run(2 * LV_INDEV_DEF_READ_PERIOD);
}

TEST_F(MixerBusStrips, TheStripRowOfAnFxReturnIsItsLayersInputsAndReturnsInEightSlots) {
    EXPECT_EQ(strip_nav_row_create(screen, 100), 0) << "a channel in no layer";
    EXPECT_EQ(strip_nav_row_create(screen, 512), 0) << "an aux bus has no strips layer";
    EXPECT_EQ(lv_obj_get_child_cnt(screen), 0u);
    ASSERT_EQ(strip_nav_row_create(screen, 256), 1);
    // (1164 - 14) / 8 = 143 remainder 6: slots 2..7 one wider, at 188, 333, 478, 624 ...
    const struct {
        const char *name;
        lv_coord_t x, w;
    } strips[] = {{"DIGI", 188, 143}, {"FX1", 333, 143}, {"FX2", 478, 144}};
    for (const auto &s : strips) {
        SCOPED_TRACE(s.name);
        lv_obj_t *name = mixer_test_holder_in({s.x, 78, s.w, 40}, s.name, screen);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(ui_test_rect(name),
                  ui_test_line_rect({lv_coord_t(s.x + 3), 78, lv_coord_t(s.w - 6), 0}, 3));
        lv_obj_t *mute = mixer_test_holder_in({s.x, 109, s.w, 32}, "MUTE", screen);
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(ui_test_rect(mute),
                  (ui_test_rect_t{lv_coord_t(s.x + 3), 109, lv_coord_t(s.w - 6), 32}));
        EXPECT_NE(mixer_test_holder_in({s.x, 149, s.w, 32}, "SOLO", screen), nullptr);
    }
    EXPECT_TRUE(mixer_test_texts_in({623, 0, 977, 1000}, screen).empty()) << "slots 3..7 empty";
}

TEST_F(MixerBusStrips, TheDigiMiniStripMovesItsPartnerAndSolosAsAPair) {
    for (uint16_t id :
         {uint16_t(kDigi + kMute), uint16_t(kDigi2 + kMute), uint16_t(kDigi + kSoloL),
          uint16_t(kDigi + kSoloR), uint16_t(kDigi2 + kSoloL), uint16_t(kDigi2 + kSoloR)})
        hold(id, 0);
    // Reached through the partner: 25 is in no layer, 24 is on DIGI-FX.
    ASSERT_EQ(strip_nav_row_create(screen, 25), 1);
    lv_headless_click(mixer_test_holder_in({188, 109, 143, 32}, "MUTE", screen));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kDigi + kMute, 1}, {kDigi2 + kMute, 1}}));
    lv_headless_click(mixer_test_holder_in({188, 149, 143, 32}, "SOLO", screen));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kDigi + kSoloL, 1200},
                                                       {kDigi + kSoloR, 0},
                                                       {kDigi2 + kSoloL, 0},
                                                       {kDigi2 + kSoloR, 1200}}));
    hold(kDigi + kLevel, 0);
    hold(kDigi2 + kLevel, 0);
    mixer_test_fader_drag(188 + 70, 189 + 300, -100);
    const std::vector<param_write> writes = take_writes();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[0].id, kDigi + kLevel);
    EXPECT_EQ(writes[1], (param_write{kDigi2 + kLevel, writes[0].value}));
}
