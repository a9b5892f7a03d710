/*
 * Checks where the mixer pages put their strips and how moving between layers, detail pages and
 * back changes the shared navigation state. A test calls show() to build a page for a kind and
 * row, then reads rectangles, labels or the nav_ globals, or taps and looks at what changed. The
 * expected positions are absolute pixels for the one screen size and model described below, so a
 * layout change shows up here as different numbers. State that matters to a page has to be set
 * before show(), which builds from it.
 */
#include "mixer/mixer_page.h"
#include "mixer/mixer_pages.h"
#include "ui/nav_header.h"

#include "test_mixer_page_env.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// 1600 x 1000, this model: MAIN 180, bridge 180, strips 752 high in rows of 374 and 375 at y 56
// and 433; four columns of the 1244 px strip area (1408 without the side panel).
constexpr lv_coord_t kRow0 = 56, kRow1 = 433, kRow0H = 374, kRow1H = 375;

// The columns are 3 px apart: (1244 - 9) / 4 is 308 with 3 left over, which the last column takes,
// giving 311. The rows split 752 - 3 = 749 the same way into 374 and 375.
ui_test_rect_t cell(int column, int row) {
    constexpr lv_coord_t xs[] = {4, 315, 626, 937};
    return {xs[column], row ? kRow1 : kRow0, lv_coord_t(column == 3 ? 311 : 308),
            row ? kRow1H : kRow0H};
}

// Taps a strip frame beside its controls.
void tap_frame(ui_test_rect_t r) {
    // 3 px from the left edge is still outside the meter column, which starts 7 px in, so the
    // press lands on the frame itself.
    ui_test_tap(lv_coord_t(r.x + 3), lv_coord_t(r.y + r.h / 2));
}

class MixerPage : public MixerPagesTest {};

} // namespace

TEST_F(MixerPage, TheStripLayersFillTwoRowsOfFourColumnsBesideMainAndTheSidePanel) {
    show(NAV_SCREEN_MIXER, 0);
    std::vector<ui_test_rect_t> expected;
    for (int p = 0; p < 8; p++) expected.push_back(cell(p % 4, p / 4));
    // The frames come in child order of the page root, so this pins the order in which the strips
    // are built as well as their places.
    EXPECT_EQ(mixer_test_frames(), expected);
    // The controls column starts after the 79 px meter column of a 308 px strip.
    EXPECT_EQ(mixer_test_holder_rect("CH1").x, 4 + 7 + 79 + 4);
    // CH6 is position 5: column 1 of row 1.
    EXPECT_EQ(mixer_test_holder_rect("CH6").y, kRow1 + 7);
    EXPECT_EQ(mixer_test_holder_rect("MAIN"), ui_test_line_rect({1252 + 6, 56 + 66, 168, 0}, 4));
}

TEST_F(MixerPage, DigiFxPutsTheEffectsReturnsAtTheStartOfTheSecondRow) {
    show(NAV_SCREEN_MIXER, 2);
    // DIGI is alone in the first row; the returns start again at column 0 of the second, so cells
    // 1 to 3 of row 0 stay empty.
    EXPECT_EQ(mixer_test_frames(),
              (std::vector<ui_test_rect_t>{cell(0, 0), cell(0, 1), cell(1, 1)}));
    EXPECT_EQ(mixer_test_holder_rect("DIGI").x, 94);
    EXPECT_EQ(mixer_test_holder_rect("DIGI").y, kRow0 + 7);
    EXPECT_EQ(mixer_test_holder_rect("FX1").x, 94);
    EXPECT_EQ(mixer_test_holder_rect("FX1").y, kRow1 + 7);
    EXPECT_EQ(mixer_test_holder_rect("FX2").x, 315 + 90);
}

TEST_F(MixerPage, AModelWithoutEffectsBlocksSkipsTheReturns) {
    ScopedModel model;
    // Set before show(), because the page decides on the returns while it is built.
    model->fx_stride = 0;
    show(NAV_SCREEN_MIXER, 2);
    EXPECT_EQ(mixer_test_frames(), (std::vector<ui_test_rect_t>{cell(0, 0)}));
}

TEST_F(MixerPage, TheAuxLayerTakesTheWholeWidthLeftOfMain) {
    show(NAV_SCREEN_MIXER, 3);
    // Tab 3 is asked for as a mixer row but resolves to its own kind. The pixel checks below hold
    // only for that page, hence the assert.
    ASSERT_EQ(nav_screen_kind, NAV_SCREEN_AUX);
    // (1408 - 9) / 4 = 349, the last column 352.
    std::vector<ui_test_rect_t> expected;
    constexpr lv_coord_t xs[] = {4, 356, 708, 1060};
    for (int p = 0; p < 8; p++)
        expected.push_back({xs[p % 4], p < 4 ? kRow0 : kRow1, lv_coord_t(p % 4 == 3 ? 352 : 349),
                            p < 4 ? kRow0H : kRow1H});
    EXPECT_EQ(mixer_test_frames(), expected);
    // The strips end at 4 + 1408 = 1412 and MAIN follows 4 px later, 164 px further right than on
    // the input layers.
    EXPECT_EQ(mixer_test_holder_rect("MAIN").x, 1416 + 6);
    // The one slider is the MAIN strip's headphone level.
    lv_obj_t *phones = lv_headless_find_class(nav_root, &lv_slider_class, 0);
    ASSERT_NE(phones, nullptr);
    EXPECT_LT(ui_test_rect(phones).x, 1416 + 180);
    EXPECT_EQ(lv_headless_find_class(nav_root, &lv_slider_class, 1), nullptr)
        << "no side panel on the AUX page";
}

TEST_F(MixerPage, TheDcaLayerIsOneRowOf180PxStripsWhoseEditOpensTheirGroup) {
    show(NAV_SCREEN_MIXER, 4);
    ASSERT_EQ(nav_screen_kind, NAV_SCREEN_DCA);
    // A pitch of 184: the 180 px strip and a 4 px gap.
    const lv_coord_t xs[] = {4, 188, 372, 556};
    for (int d = 0; d < 4; d++) {
        const std::string name = "DCA" + std::to_string(d + 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(mixer_test_holder_rect(name.c_str()),
                  ui_test_line_rect({lv_coord_t(xs[d] + 6), 56 + 14, 168, 0}, 4));
    }
    // The name button is not what the group opens from: a short click on it does nothing.
    lv_headless_click(mixer_test_text("DCA3"));
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_DCA);
    lv_obj_t *edit = lv_headless_find_text(nav_root, "EDIT");
    ASSERT_NE(edit, nullptr);
    // The search returns the first EDIT label, which is DCA1's; its parent is the button.
    const ui_test_rect_t first_edit = ui_test_rect(lv_obj_get_parent(edit));
    EXPECT_EQ(first_edit, (ui_test_rect_t{4 + 9, 56 + 47, 162, 48}));
    // The middle of DCA3's button: the offsets of the first one, moved to the third strip at x
    // 372. The group row counts from 0, so 2 is expected.
    ui_test_tap(lv_coord_t(372 + 9 + 80), lv_coord_t(56 + 47 + 24));
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_DCA_GROUP);
    EXPECT_EQ(nav_row, 2);
}

TEST_F(MixerPage, EachLayerComesBackWithTheSelectionItHadWhenItWasLeft) {
    struct step_t {
        const char *what;
        std::function<void()> act;
        int strip, fx;
    };
    // The steps share one run and build on each other, so their order matters. Channel 11 (10 from
    // 0), for example, is chosen in the fourth step and must return in the sixth after a visit to
    // CH1-8.
    const step_t steps[] = {
        {"tab CH1-8", [] { nav_tab_select(0); }, 0, -1},
        {"select channel 4", [] { tap_frame(cell(3, 0)); }, 3, -1},
        {"tab CH9-16, never seen: its first strip", [] { nav_tab_select(1); }, 8, -1},
        {"select channel 11", [] { tap_frame(cell(2, 0)); }, 10, -1},
        {"back to CH1-8", [] { nav_tab_select(0); }, 3, -1},
        {"back to CH9-16", [] { nav_tab_select(1); }, 10, -1},
        {"first entry to DIGI-FX from the FX page drops its FX, keeps the strip",
         [] {
             // The FX is chosen while CH9-16 is still showing. DIGI-FX has no remembered selection
             // yet, so entering it must reset the FX to -1 and leave strip 10 alone.
             mixer_fx_selected_set(1);
             nav_tab_open(2);
         },
         10, -1},
        {"select FX2", [] { tap_frame(cell(1, 1)); }, 10, 1},
        {"CH1-8", [] { nav_tab_select(0); }, 3, -1},
        {"DIGI-FX again: strip and FX as left", [] { nav_tab_select(2); }, 10, 1},
    };
    for (const step_t &s : steps) {
        s.act();
        EXPECT_EQ(nav_strip_selected_get(), s.strip) << s.what;
        EXPECT_EQ(mixer_fx_selected_get(), s.fx) << s.what;
    }
}

TEST_F(MixerPage, TheRegisteredBuildersAndCloseHooksServeTheirKinds) {
    // SetUp empties nav_hooks before registering the pages, so a match here can only come from the
    // registration.
    EXPECT_EQ(nav_hooks.layer_back_clicked_cb, &mixer_layer_back_clicked_cb);
    EXPECT_EQ(nav_hooks.bus_back_clicked_cb, &mixer_bus_back_clicked_cb);
    show(10, 0);
    EXPECT_NE(lv_headless_find_text(nav_root, "CH1"), nullptr) << "kind 10 shows layer 0";
    show(NAV_SCREEN_MIXER, 4);
    EXPECT_NE(lv_headless_find_text(nav_root, "DCA1"), nullptr);
}

TEST_F(MixerPage, CloseButtonsLeadBackToTheLayerThatShowsWhatThePageShowed) {
    // shown: the bus or FX return the detail page settled on (bus_selected, fx_current), which
    // differs from the row asked for when that row names none.
    const struct {
        const char *what;
        // selected is the strip chosen before the page opens. It decides the layer for the main
        // buses: 10 lies in CH9-16, layer 1, while 20 is in no layer and gives 0.
        int kind, row, shown, selected;
        lv_event_cb_t cb;
        int layer;
    } cases[] = {
        {"channel page: the tab shown last", NAV_SCREEN_CHANNEL, 5, 0, 5,
         mixer_layer_back_clicked_cb, 2},
        {"aux bus: the AUX layer", NAV_SCREEN_BUS, 3, 3, 0, mixer_bus_back_clicked_cb, 3},
        {"main L: the layer of the selected channel", NAV_SCREEN_BUS, 256, 256, 10,
         mixer_bus_back_clicked_cb, 1},
        {"main R with DIGI selected", NAV_SCREEN_BUS, 257, 257, 24, mixer_bus_back_clicked_cb, 2},
        {"main with a channel in no layer: layer 0", NAV_SCREEN_BUS, 256, 256, 20,
         mixer_bus_back_clicked_cb, 0},
        {"row 300 names no bus: the page shows aux 0", NAV_SCREEN_BUS, 300, 0, 10,
         mixer_bus_back_clicked_cb, 3},
        {"DCA group: the DCA layer", NAV_SCREEN_DCA_GROUP, 1, 0, 0, mixer_dca_back_clicked_cb, 4},
        {"FX 2: the layer of its strip", NAV_SCREEN_FX, 1, 1, 0, mixer_fx_back_clicked_cb, 2},
        {"row 5 names no FX: the page shows FX 1", NAV_SCREEN_FX, 5, 0, 0, mixer_fx_back_clicked_cb,
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The tab shown last, which the channel page's close button must return to. The bus, DCA
        // and FX cases must not simply keep it.
        nav_tab = 2;
        nav_selected_strip = c.selected;
        show(c.kind, c.row);
        // What the bus and FX pages set when they build.
        bus_selected = fx_current = c.shown;
        lv_obj_t *close = lv_obj_create(lv_layer_top());
        lv_obj_add_event_cb(close, c.cb, LV_EVENT_CLICKED, nullptr);
        lv_event_send(close, LV_EVENT_CLICKED, nullptr);
        lv_obj_del(close);
        EXPECT_EQ(nav_tab, c.layer);
        EXPECT_EQ(nav_row, c.layer);
        // The kind is taken from the model's layer table, so layers 3 and 4 must open as the AUX
        // and DCA pages.
        EXPECT_EQ(nav_screen_kind, model_desc->layers[c.layer].kind);
    }
}
