// The bus PEQ editor on a page root: the bus geometry by bus kind, the editor built on it, its
// after-select hook, the analyser's buttons and bars, a node drag on the bus axis, and the small
// EQ graph of the bus column and of the setup column.
#include "channel/chan_setup.h"
#include "channel/dyn_graph.h"
#include "channel/peq_bus.h"
#include "channel/rta.h"
#include "proto/model_desc.h"
#include "support/scoped_model.h"
#include "ui/ui_theme.h"

#include "peq_editor_env.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Aux bus 4's and main R's blocks, and their band 1 type words.
constexpr uint16_t kAux3Block = 1676 + 3 * 109, kMainRBlock = 2657;
// A bus block's band words start 21 words past the block's first word: 1676 + 21 = 1697 for aux
// bus 1. A band's type is followed by its frequency, gain and Q at +1, +2 and +3.
constexpr uint16_t kAux0Band = kAux0Block + 21;

// The object of exactly this place and size under root, and the holder of a label's text.
bool has_rect(lv_obj_t *root, const ui_test_rect_t &r) {
    for (const lv_headless_node_t &n : lv_headless_tree(root))
        if (ui_test_rect_t{n.coords.x1, n.coords.y1, lv_coord_t(lv_area_get_width(&n.coords)),
                           lv_coord_t(lv_area_get_height(&n.coords))} == r)
            return true;
    return false;
}
lv_obj_t *holder_of(lv_obj_t *root, const char *text) {
    lv_obj_t *label = lv_headless_find_text(root, text);
    return label ? lv_obj_get_parent(label) : nullptr;
}

// The hook is a plain function pointer without user data, so its count lives outside the fixture
// and SetUp puts it back to 0.
int after_selects = 0;
void count_after_select(void) {
    after_selects++;
}

class PeqBus : public PeqEditorTest {
protected:
    void SetUp() override {
        PeqEditorTest::SetUp();
        ui_editor_fader_place_2(root, UI_FADER_EDITOR, kAux0Block + 22, &bus_editor);
        after_selects = 0;
    }
    void TearDown() override {
        // Both are globals and would otherwise carry this test's graph object and meter id into
        // the next one.
        peq_mini_graph_obj = nullptr;
        peq_bus_out_meter_set(-1);
        PeqEditorTest::TearDown();
    }
    // The target comes first because the geometry the editor is laid out on follows the bus kind.
    // Layout and refresh then give the objects their coordinates and pixels, and the last call
    // empties the log of sent writes, so a test sees just what its own input causes.
    void build_bus(uint16_t block, bool main) {
        peq_bus_target_set(block, main);
        peq_bus_out_meter_set(2019);
        peq_bus_editor_create(root, bus_editor, count_after_select);
        lv_obj_update_layout(screen);
        lv_headless_refresh();
        sent_writes();
    }

    ui_fader_t *bus_editor = nullptr;
};

} // namespace

TEST_F(PeqBus, TheGeometryAndItsAxisFollowTheBusKind) {
    // 20 Hz and 20 kHz lie three decades apart, so the two x values fix the scale: (1078.1 -
    // 304.4) / 3 = 257.9 units per decade on an aux bus, (1213.7 - 311.1) / 3 = 300.9 on a main.
    const struct {
        uint16_t block;
        bool main;
        int16_t w;
        float x20, x20k;
    } cases[] = {{kAux3Block, false, 957, 304.4f, 1078.1f},
                 {kMainRBlock, true, 1096, 311.1f, 1213.7f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.w);
        peq_bus_target_set(c.block, c.main);
        const peq_graph_geom_t &g = peq_geom();
        // Compared by address: one geometry object serves both bus kinds and is refilled when the
        // target changes, so a reference kept across a change shows the new values.
        EXPECT_EQ(&g, &peq_bus_geom);
        EXPECT_EQ(peq_bus_base, c.block);
        EXPECT_EQ(peq_fx_index, -1);
        EXPECT_EQ(g.layout_w, c.w);
        EXPECT_EQ(g.graph_x1, c.w + 142);
        EXPECT_EQ(g.plot_x1, c.w + 141);
        EXPECT_EQ(g.zero_y, 224);
        EXPECT_FLOAT_EQ(g.units_per_db, 8.3f);
        EXPECT_NEAR(peq_geom_freq_x(g, 20.0f), c.x20, 0.5f);
        EXPECT_NEAR(peq_geom_freq_x(g, 20000.0f), c.x20k, 0.5f);
        EXPECT_EQ(g.mini_bottom, 318);
        EXPECT_EQ(g.mini_zero, 274);
    }
}

TEST_F(PeqBus, SelectingMainRAfterAux4RebuildsTheEditorOnTheWideGraph) {
    const struct {
        uint16_t block;
        bool main;
        // Listed rather than derived from w, since they don't grow alike: from 957 to 1096 the
        // graph gains 139 units and RESET moves by 139, but the bars gain 138.
        lv_coord_t w, bars_w, reset_x;
    } cases[] = {{kAux3Block, false, 957, 829, 1028}, {kMainRBlock, true, 1096, 967, 1167}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.w);
        lv_obj_clean(root);
        // Cleaning the root deletes the fader placed by SetUp as well, so a new one has to exist
        // before build_bus hands it to the editor.
        ui_editor_fader_place_2(root, UI_FADER_EDITOR, kAux0Block + 22, &bus_editor);
        build_bus(c.block, c.main);
        EXPECT_EQ(ui_test_rect(peq_graph_obj), (ui_test_rect_t{196, 68, c.w, 281}));
        EXPECT_TRUE(has_rect(root, {232, 112, lv_coord_t(c.w + 142 - 219), 237})) << "backdrop";
        ASSERT_NE(rta_bars_box, nullptr);
        EXPECT_EQ(ui_test_rect(rta_bars_box).w, c.bars_w);
        EXPECT_EQ(ui_test_rect(holder_of(root, "RESET")).x, c.reset_x);
        // Seven bands between the filters: L is node 8; the bus has an OUT meter only.
        EXPECT_EQ(peq_lpf_node(), 8);
        for (int i = 0; i < 9; i++) EXPECT_NE(peq_nodes[i], nullptr) << i;
        EXPECT_NE(lv_headless_find_text(root, "OUT"), nullptr);
        EXPECT_EQ(lv_headless_find_text(root, "IN"), nullptr);
        EXPECT_EQ(lv_headless_find_text(root, "MID"), nullptr) << "seven bands have no titles";
        EXPECT_EQ(peq_box_count, 2 + 21);
    }
}

TEST_F(PeqBus, TheAfterSelectHookRunsOnEveryBusBoxSelection) {
    build_bus(kAux0Block, false);
    for (int box : {0, 3, 5, 10}) lv_headless_click(peq_boxes[box].button.btn);
    EXPECT_EQ(after_selects, 4);
    EXPECT_EQ(bus_editor->id, peq_boxes[10].id);
    // A node's press selects its column's box, and the hook runs with it.
    ui_test_tap(centre(peq_nodes[2]).x, centre(peq_nodes[2]).y);
    EXPECT_EQ(after_selects, 5);
}

TEST_F(PeqBus, WithoutItsOptionsTheAnalyserHasNoButtonsButKeepsItsBars) {
    ScopedModel model;
    model->peq_opt_a = 0;
    model->peq_opt_b = 0;
    build_bus(kAux0Block, false);
    EXPECT_EQ(lv_headless_find_text(root, "RTA"), nullptr);
    EXPECT_EQ(lv_headless_find_text(root, "COLOR"), nullptr);
    EXPECT_NE(rta_bars_box, nullptr);
}

TEST_F(PeqBus, ADraggedNodeWritesOnTheBusAxis) {
    // The gains are all 500, which is 0 dB, so the band nodes start on the zero line. Band 3's
    // neighbours at 300 Hz and 3 kHz lie more than 120 units away, clear of the press.
    words.block(kAux0Band,
                eq_bands({{7, 100, 500, 100},
                          {7, 300, 500, 100},
                          {7, 1000, 500, 100},
                          {7, 3000, 500, 100},
                          {7, 6000, 500, 100},
                          {7, 9000, 500, 100},
                          {7, 15000, 500, 100}}),
                7);
    build_bus(kAux0Block, false);
    const peq_graph_geom_t &g = peq_bus_geom;
    const lv_point_t from = centre(peq_nodes[3]);
    EXPECT_NEAR(from.x, peq_geom_freq_x(g, 1000.0f), 1.5) << "band 3 at 1 kHz";
    EXPECT_NEAR(from.y, 224, 1.5);
    ui_test_drag({from, {700, 180}});
    // The axis x = offset + scale * log10(Hz), solved for Hz: x = 700 gives about 684 Hz. Below
    // 100 Hz a word would hold tenths of a hertz under its top bit; this one stays in whole hertz.
    const double hz = std::pow(10.0, (700 - g.axis_offset) / g.axis_scale);
    const uint16_t freq =
        hz * 10 < 1000 ? uint16_t(0x8000 | std::lround(hz * 10)) : uint16_t(std::lround(hz));
    // Gain words count tenths of a dB from 500: 44 units up at 8.3 units per dB is +5.3 dB, so
    // 553.
    const uint16_t gain = uint16_t(std::lround((224 - 180) * 10 / 8.3) + 500);
    const std::vector<param_write> w = sent_writes();
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[w.size() - 2], (param_write{uint16_t(kAux0Band + 9), freq}));
    EXPECT_EQ(w.back(), (param_write{uint16_t(kAux0Band + 10), gain}));
}

TEST_F(PeqBus, TheSmallGraphDrawsItsTargetsCurveInBlueAndFollowsItsWords) {
    ui_test_backdrop(root, 0x0000);
    const struct {
        const char *what;
        bool bus;
        int zero;
        float units;
    } cases[] = {{"the bus column's", true, 274, 3.75f},
                 {"the setup column's", false, 294, 5.4166665f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        lv_obj_clean(root);
        ui_test_backdrop(root, 0x0000);
        // A bell of +6 dB at 1 kHz.
        if (c.bus) {
            words.block(kAux0Band, eq_bands({{7, 1000, 560, 100}}), 7);
            peq_bus_target_set(kAux0Block, false);
            peq_mini_graph_create(root, 0);
        } else {
            words.block(kCh0Eq, eq_bands({{7, 1000, 560, 100}}), 5);
            chan_proc_editor_reset(0);
            chan_setup_section_create(root, 0);
            EXPECT_EQ(dyn_graph_objs[DYN_SLOT_PEQ_MINI], peq_mini_graph_obj);
        }
        ASSERT_NE(peq_mini_graph_obj, nullptr);
        lv_obj_update_layout(screen);
        lv_obj_invalidate(root);
        lv_headless_refresh();
        // The curve's column at 1 kHz: x = 15 + 53.7 log10(1000 / 20).
        const lv_coord_t x = lv_coord_t(std::lround(15 + 53.7 * std::log10(50.0)));
        // 274 - 6 * 3.75 = 251.5 becomes row 252 in the bus column, and 294 - 32.5 = 261.5 becomes
        // 262 in the setup column. The search below allows two rows either way.
        const int peak = int(std::lround(c.zero - 6 * c.units));
        const uint16_t blue = ui_color_theme(0x03B1E7).full;
        bool found = false;
        for (int y = peak - 2; y <= peak + 2; y++) found |= ui_test_px(x, lv_coord_t(y)) == blue;
        EXPECT_TRUE(found) << "the line at +6 dB";
        // A word of the EQ redraws the graph.
        lv_headless_take_flushes();
        const uint16_t gain = uint16_t((c.bus ? kAux0Band : kCh0Eq) + 2);
        param_set_local(gain, 440);
        param_notify(gain, 440);
        lv_headless_refresh();
        // The line leaves the +6 dB point for -6 dB, so a flushed area has to cover the old point,
        // or the old line would stay on screen.
        bool redrawn = false;
        for (const lv_area_t &a : lv_headless_take_flushes())
            redrawn |= a.x1 <= x && a.x2 >= x && a.y1 <= peak && a.y2 >= peak;
        EXPECT_TRUE(redrawn);
    }
}
