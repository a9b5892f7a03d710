/*
 * Tests the mixer's FADER page by building it on a headless LVGL screen, pressing its parts and
 * checking the strips, rectangles and parameter writes that result. The fixture resets three
 * globals, the source set, the send target and the highlight, which together with the model decide
 * what a build shows; a test sets them, opens the page and then looks at it. Strips are found by
 * ui id through strip_fader_registry, their labels, buttons and faders by searching the object
 * tree inside the strip's frame. Writes collect until take_writes fetches them, so a test takes
 * them right after the action it checks.
 */
#include "mixer/mixer_fader_page.h"
#include "mixer/mixer_solo.h"
#include "mixer/strip_fader.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/ui_font.h"
#include "ui/ui_theme.h"

#include "mixer_test_env.h"
#include "test_mixer_fader_lists.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Ids of this model. Channel c's block is 64 + 62c (mute + 10, level + 12, solo + 23 / + 24,
// sends to aux k + 13 + k); aux a's block is 1676 + 109a (solo + 12 / + 13); main L 2548 and
// main R 2657 (mute + 2, solo + 12 / + 13).
constexpr uint16_t kAux2L = 1785 + 12, kAux2R = 1785 + 13;

// The background of whatever is current: the source set's toggle while there is no target,
// otherwise the target's button.
constexpr uint16_t kAccent = ui_rgb565(0x03B1E7);

// Compares screen rectangles, not parentage, so a layout must have run first. LVGL areas include
// their last pixel, hence <= on the right and bottom edges; equal rectangles count as inside.
bool inside(lv_obj_t *obj, lv_obj_t *holder) {
    const lv_area_t a = ui_test_coords(obj), h = ui_test_coords(holder);
    return a.x1 >= h.x1 && a.x2 <= h.x2 && a.y1 >= h.y1 && a.y2 <= h.y2;
}

class MixerFaderPage : public MixerPageTest {
protected:
    // Names are emptied so that the strips show defaults such as CH1, which the tests search for.
    // The solo words of AUX2 and the mains are held at 0, so a tap on a solo there starts from
    // off.
    void SetUp() override {
        MixerPageTest::SetUp();
        for (model_name_t &n : model_names) n = {};
        globals_reset();
        for (uint16_t id : {kAux2L, kAux2R, kMainLL, kMainLR, kMainRL, kMainRR}) hold(id, 0);
        mixer_fader_page_register();
    }
    void TearDown() override {
        globals_reset();
        MixerPageTest::TearDown();
    }
    // -1 stands for no target and for no highlighted strip; 0 would be the first aux and the first
    // channel.
    static void globals_reset() {
        mixer_fader_source_set = 0;
        mixer_fader_target = -1;
        mixer_fader_highlight = -1;
    }

    // Enters the page with a row, as the tab does, which clears the highlight; a test that needs
    // one sets it after this call. The layout pass gives the objects their coordinates, and writes
    // made up to here are thrown away so that the next take_writes holds only what follows.
    void open(int row = 0) {
        nav_screen_switch(NAV_SCREEN_FADER, row);
        lv_obj_update_layout(screen);
        take_writes();
    }
    // A tap that may rebuild the page, laid out afterwards.
    void tap(lv_obj_t *obj) {
        lv_headless_click(obj);
        lv_obj_update_layout(screen);
    }

    // Returns the ids in registry order, which the tests expect to be left to right. Rows are told
    // apart by the exact top of the frames: on the default canvas row 0 starts at 56 and row 1 at
    // 436.
    static std::vector<int> strip_ids(lv_coord_t row_y) {
        std::vector<int> ids;
        for (int i = 0; i < strip_fader_registry.count; i++)
            if (ui_test_rect(strip_fader_registry.entries[i].frame).y == row_y)
                ids.push_back(strip_fader_registry.entries[i].ui_id);
        return ids;
    }
    static lv_obj_t *frame_of(int ui_id) {
        for (int i = 0; i < strip_fader_registry.count; i++)
            if (strip_fader_registry.entries[i].ui_id == ui_id)
                return strip_fader_registry.entries[i].frame;
        ADD_FAILURE() << "no strip " << ui_id;
        return nullptr;
    }
    static std::vector<int> highlighted() {
        std::vector<int> ids;
        for (int i = 0; i < strip_fader_registry.count; i++)
            if (lv_obj_get_style_border_width(strip_fader_registry.entries[i].frame, 0) == 2)
                ids.push_back(strip_fader_registry.entries[i].ui_id);
        return ids;
    }
    // The labels with this text inside the strip's frame.
    static std::vector<lv_obj_t *> labels_in(int ui_id, const char *text) {
        std::vector<lv_obj_t *> found;
        lv_obj_t *frame = frame_of(ui_id);
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (lv_obj_check_type(n.obj, &lv_label_class) && n.text == text && inside(n.obj, frame))
                found.push_back(n.obj);
        return found;
    }
    // The button labelled text inside the strip's frame.
    static lv_obj_t *button_in(int ui_id, const char *text) {
        // Needs exactly one match: a missing label and a repeated one both fail and give null, so
        // a test cannot act on the wrong button.
        std::vector<lv_obj_t *> labels = labels_in(ui_id, text);
        if (labels.size() != 1) {
            ADD_FAILURE() << labels.size() << " labels " << text << " in strip " << ui_id;
            return nullptr;
        }
        return lv_obj_get_parent(labels[0]);
    }
    // The fader container inside the strip's frame: the one clickable object 56 px wide.
    static lv_obj_t *fader_in(int ui_id) {
        lv_obj_t *frame = frame_of(ui_id);
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (lv_area_get_width(&n.coords) == 56 &&
                lv_obj_has_flag(n.obj, LV_OBJ_FLAG_CLICKABLE) && inside(n.obj, frame))
                return n.obj;
        ADD_FAILURE() << "no fader in strip " << ui_id;
        return nullptr;
    }
    // Drags the fader's knob up by dy pixels.
    static void knob_drag(lv_obj_t *fader, lv_coord_t dy) {
        // Screen y grows downwards, so a positive dy is negated to raise the fader.
        mixer_test_knob_drag(fader, lv_coord_t(-dy));
    }
    static lv_obj_t *text_button(const char *text) { return mixer_test_holder(text); }
    // A SENDS ON FADERS button: strips may carry the same name.
    static lv_obj_t *target_button(const char *text) {
        lv_obj_t *box = lv_obj_get_parent(lv_headless_find_text(nav_root, "SENDS ON FADERS"));
        lv_obj_t *label = lv_headless_find_text(box, text);
        EXPECT_NE(label, nullptr) << text;
        return label ? lv_obj_get_parent(label) : nullptr;
    }
};

} // namespace

TEST_F(MixerFaderPage, EachSourceSetFillsTwoRowsAndTheToggleNamesItsSet) {
    // Ui ids are the channel number for input strips, 100 and 101 for main L and R, 200 + n for FX
    // returns and 300 + n for aux buses. The mains stay at the end of row 1 in both sets.
    const struct {
        int set;
        std::vector<int> row0, row1;
        const char *toggle;
    } cases[] = {
        {0, range(0, 7), range(8, 15) + std::vector<int>{100, 101}, "CH1-CH16"},
        {1,
         std::vector<int>{24, 200, 201} + range(300, 304),
         {305, 306, 307, 100, 101},
         "STEREO-FX-AUX8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toggle);
        mixer_fader_source_set = c.set;
        open();
        EXPECT_EQ(strip_ids(56), c.row0);
        EXPECT_EQ(strip_ids(436), c.row1);
        lv_obj_t *toggle = text_button(c.toggle);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(ui_test_bg(toggle), kAccent) << "lit while there is no target";
        EXPECT_TRUE(take_writes().empty()) << "building writes nothing";
    }
}

TEST_F(MixerFaderPage, PageSelectionTogglesTheSourceSetAndDropsTheHighlight) {
    open();
    mixer_fader_highlight = 3;
    tap(text_button("CH1-CH16"));
    EXPECT_EQ(mixer_fader_source_set, 1);
    EXPECT_EQ(mixer_fader_highlight, -1);
    EXPECT_EQ(strip_ids(56).front(), 24);
    tap(text_button("STEREO-FX-AUX8"));
    EXPECT_EQ(mixer_fader_source_set, 0);
    EXPECT_EQ(strip_ids(56).front(), 0);
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(MixerFaderPage, ATargetShowsEverySourcesSendToItAndSolosIt) {
    // Targets are numbered aux buses first: AUX2 is 1 and FX1 is 8. To an aux go 16 channels, DIGI
    // and both FX returns, 19 strips in rows of 9 and 10; to an FX the returns are left out, so 17
    // in rows of 8 and 9. The mains follow in row 1.
    const struct {
        const char *target;
        int index;
        std::vector<int> row0, row1;
        std::vector<param_write> solo;
        bool digi_markers;
    } cases[] = {
        {"AUX2",
         1,
         range(0, 8),
         range(9, 15) + std::vector<int>{24, 200, 201, 100, 101},
         {{kAux2L, 1200}, {kAux2R, 1200}},
         true},
        {"FX1",
         8,
         range(0, 7),
         range(8, 15) + std::vector<int>{24, 100, 101},
         {{kAux2L, 0}, {kAux2R, 0}, {2911, 1200}, {2912, 1200}},
         false},
    };
    hold(2911, 0);
    hold(2912, 0);
    open();
    // Both cases run on one open page and their order matters: choosing FX1 must first clear
    // AUX2's solo words, then set its own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        tap(target_button(c.target));
        EXPECT_EQ(take_writes(), c.solo);
        EXPECT_EQ(mixer_fader_target, c.index);
        EXPECT_EQ(strip_ids(56), c.row0);
        EXPECT_EQ(strip_ids(436), c.row1);
        EXPECT_EQ(ui_test_bg(target_button(c.target)), kAccent);
        EXPECT_NE(ui_test_bg(text_button("CH1-CH16")), kAccent) << "a target is shown";
        EXPECT_EQ(labels_in(24, "L").size(), c.digi_markers ? 1u : 0u);
        EXPECT_EQ(labels_in(24, "R").size(), c.digi_markers ? 1u : 0u);
        EXPECT_TRUE(labels_in(0, "L").empty()) << "a mono channel has no markers";
        EXPECT_NE(button_in(0, "POS"), nullptr);
        EXPECT_NE(button_in(0, "PRE"), nullptr);
    }
}

TEST_F(MixerFaderPage, PageSelectionLeavesTheTargetAndUnsolosItKeepingTheSourceSet) {
    mixer_fader_source_set = 1;
    open();
    tap(target_button("AUX2"));
    take_writes();
    mixer_fader_highlight = 5;
    // With a target shown this tap only leaves it; the set would toggle on a further tap, once no
    // target is left.
    tap(text_button("STEREO-FX-AUX8"));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kAux2L, 0}, {kAux2R, 0}}));
    EXPECT_EQ(mixer_fader_target, -1);
    EXPECT_EQ(mixer_fader_source_set, 1);
    EXPECT_EQ(mixer_fader_highlight, -1);
    EXPECT_EQ(strip_ids(56).front(), 24) << "the level strips of set 1 again";
    EXPECT_EQ(ui_test_bg(text_button("STEREO-FX-AUX8")), kAccent);
}

TEST_F(MixerFaderPage, PartsSitWhereTheDesignCanvasPutsThem) {
    open();
    const ui_test_rect_t frames[] = {
        ui_test_rect(frame_of(0)),  ui_test_rect(frame_of(3)),   ui_test_rect(frame_of(8)),
        ui_test_rect(frame_of(15)), ui_test_rect(frame_of(100)), ui_test_rect(frame_of(101)),
    };
    // Eight slots with gaps of 6 share 1408 px: 1408 - 42 = 1366, which is 170 each with 6 over,
    // and the last six slots get one more pixel. So strip 3 starts at 4 + 170 + 170 + 171 + 18 =
    // 533. The mains have their own column from 1416.
    const ui_test_rect_t expected[] = {{4, 56, 170, 374},    {533, 56, 171, 374},
                                       {4, 436, 170, 372},   {1241, 436, 171, 372},
                                       {1416, 436, 88, 372}, {1508, 436, 88, 372}};
    for (int i = 0; i < 6; i++) EXPECT_EQ(frames[i], expected[i]) << i;

    // Strip 0, 374 high: name 47 and buttons 43 high, margin 5.
    EXPECT_EQ(ui_test_rect(button_in(0, "CH1")), (ui_test_rect_t{9, 61, 160, 47}));
    EXPECT_EQ(ui_test_rect(button_in(0, "M")), (ui_test_rect_t{9, 112, 79, 43}));
    EXPECT_EQ(ui_test_rect(button_in(0, "S")), (ui_test_rect_t{90, 112, 79, 43}));
    // The fader takes the height that is left: it starts 4 below the buttons, at 112 + 43 + 4 =
    // 159, and ends at 425, the margin of 5 above the frame's bottom at 430.
    EXPECT_EQ(ui_test_rect(fader_in(0)), (ui_test_rect_t{67, 159, 56, 266}));
    EXPECT_EQ(ui_test_rect(button_in(101, "RIGHT")), (ui_test_rect_t{1513, 441, 78, 47}));

    // Target buttons stand in pairs at a pitch of 46, 42 high with gaps of 4. The eight aux buses
    // fill four rows, so FX2 is in the fifth: 158 + 4 * 46 = 342.
    const struct {
        const char *text;
        ui_test_rect_t rect;
    } column[] = {
        {"CH1-CH16", {1422, 88, 168, 28}},    {"AUX1", {1420, 158, 84, 42}},
        {"AUX2", {1508, 158, 84, 42}},        {"FX2", {1508, 342, 84, 42}},
        {"CLEAR SOLO", {1420, 398, 172, 28}},
    };
    for (const auto &c : column) EXPECT_EQ(ui_test_rect(text_button(c.text)), c.rect) << c.text;
    lv_obj_t *title = lv_headless_find_text(nav_root, "SENDS ON FADERS");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ui_test_rect(lv_obj_get_parent(title)), (ui_test_rect_t{1416, 128, 180, 302}));
    lv_obj_t *bridge_label = lv_headless_find_text(nav_root, "DIGI");
    ASSERT_NE(bridge_label, nullptr);
    EXPECT_EQ(ui_test_rect(bridge_label).y, 816) << "the bridge's labels top its box";
}

TEST_F(MixerFaderPage, SendStripsShareTheirRowsAndMarkTheStereoSend) {
    mixer_fader_target = 1;
    open();
    // Row 0: 9 slots of 151 (the last 152); row 1: 10 slots of 135 (the last four 136).
    EXPECT_EQ(ui_test_rect(frame_of(0)), (ui_test_rect_t{4, 56, 151, 374}));
    EXPECT_EQ(ui_test_rect(frame_of(8)), (ui_test_rect_t{1260, 56, 152, 374}));
    EXPECT_EQ(ui_test_rect(frame_of(24)), (ui_test_rect_t{992, 436, 136, 372}));
    EXPECT_EQ(ui_test_rect(frame_of(201)), (ui_test_rect_t{1276, 436, 136, 372}));

    EXPECT_EQ(ui_test_rect(button_in(0, "CH1")), (ui_test_rect_t{9, 61, 141, 47}));
    EXPECT_EQ(ui_test_rect(button_in(0, "POS")), (ui_test_rect_t{9, 112, 69, 43}));
    EXPECT_EQ(ui_test_rect(button_in(0, "PRE")), (ui_test_rect_t{80, 112, 70, 43}));
    EXPECT_EQ(ui_test_rect(fader_in(0)), (ui_test_rect_t{57, 159, 56, 266}));

    // DIGI: the markers over the fader's top left corner, one above the other.
    const ui_test_rect_t fader = ui_test_rect(fader_in(24));
    EXPECT_EQ(fader, (ui_test_rect_t{1038, 539, 56, 264}));
    EXPECT_EQ(ui_test_rect(lv_obj_get_parent(labels_in(24, "L").at(0))),
              (ui_test_rect_t{1038, 539, 20, 18}));
    EXPECT_EQ(ui_test_rect(lv_obj_get_parent(labels_in(24, "R").at(0))),
              (ui_test_rect_t{1038, 559, 20, 18}));
}

TEST_F(MixerFaderPage, ValuesShowTheLevelWithoutUnitAndTheSendWithoutItsFlags) {
    // 1200 shows as 0.0 and a step is a tenth, so 1075 shows (1075 - 1200) / 10 = -12.5, while 0
    // shows as minus infinity. The second word is the first channel's send to AUX2, offset 13 + k
    // with k = 1.
    hold(64 + 12, 1075);
    hold(64 + 13 + 1, 0xC000 | 1200);
    open();
    EXPECT_EQ(labels_in(0, "-12.5").size(), 1u);
    param_set_local(64 + 12, 0);
    EXPECT_EQ(labels_in(0, "-∞").size(), 1u) << "follows the level";

    mixer_fader_target = 1;
    open();
    EXPECT_EQ(labels_in(0, "0.0").size(), 1u) << "bits 14 and 15 are no part of the level";
}

TEST_F(MixerFaderPage, PressingAStripsPartsHighlightsItWithoutARebuild) {
    // A level of 0 puts the knob at the bottom of the track, so the tap 10 px below the fader's
    // top cannot hit it.
    hold(64 + 62 * 3 + 12, 0);
    open();
    lv_obj_t *root = nav_root;
    EXPECT_TRUE(highlighted().empty());

    // On the fader's track above the knob: a press that moves nothing.
    const lv_area_t f = ui_test_coords(fader_in(3));
    ui_test_tap(lv_coord_t((f.x1 + f.x2) / 2), lv_coord_t(f.y1 + 10));
    EXPECT_EQ(highlighted(), (std::vector<int>{3}));
    EXPECT_EQ(mixer_fader_highlight, 3);

    // The bare frame of another strip, then its solo button.
    const lv_area_t frame = ui_test_coords(frame_of(5));
    // Two pixels in from the corner lies within the 5 px margin, where no other part covers the
    // frame.
    ui_test_tap(lv_coord_t(frame.x1 + 2), lv_coord_t(frame.y2 - 2));
    EXPECT_EQ(highlighted(), (std::vector<int>{5}));
    lv_headless_click(button_in(101, "S"));
    EXPECT_EQ(highlighted(), (std::vector<int>{101}));
    EXPECT_EQ(nav_root, root) << "no rebuild";
}

TEST_F(MixerFaderPage, TheHighlightSurvivesARebuildWithoutRowAndNotOneFromTheTab) {
    open();
    // Row -1 means a rebuild of the page already shown and keeps the highlight; row 0 means
    // arriving from the tab and drops it. The caller empties the root before each create.
    mixer_fader_highlight = 5;
    lv_obj_clean(nav_root);
    mixer_fader_page_create(nav_root, -1);
    EXPECT_EQ(highlighted(), (std::vector<int>{5}));
    lv_obj_clean(nav_root);
    mixer_fader_page_create(nav_root, 0);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(mixer_fader_highlight, -1);
}

TEST_F(MixerFaderPage, ATargetTheModelCannotHaveIsDroppedAtBuild) {
    // Valid targets are 0 to 9, eight aux buses and two FX. Anything else becomes -1 before the
    // strips are built, which M instead of POS on strip 0 proves.
    const struct { int target, kept; } cases[] = {{10, -1}, {-3, -1}, {9, 9}, {2, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        mixer_fader_target = c.target;
        open();
        EXPECT_EQ(mixer_fader_target, c.kept);
        // Send strips carry POS, level strips M.
        EXPECT_EQ(labels_in(0, c.kept < 0 ? "M" : "POS").size(), 1u);
    }
}

TEST_F(MixerFaderPage, TheDigiStripMovesItsPartnersMuteAndLevel) {
    // A mute word of 1 means the channel is on, 0 that it is muted, so the tap has to write 0.
    hold(kDigi + 10, 1);
    hold(kDigi2 + 10, 1);
    hold(kDigi + 12, 1200);
    hold(kDigi2 + 12, 1200);
    for (uint16_t id : {kDigi + 23, kDigi + 24, kDigi2 + 23, kDigi2 + 24}) hold(uint16_t(id), 0);
    mixer_fader_source_set = 1;
    open();

    lv_obj_t *mute = button_in(24, "M");
    EXPECT_EQ(ui_test_bg(mute), kButtonOff) << "the channel is on";
    tap(mute);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kDigi + 10, 0}, {kDigi2 + 10, 0}}));
    EXPECT_EQ(ui_test_bg(mute), ui_rgb565(0xE5484D)) << "red while muted";

    knob_drag(fader_in(24), 40);
    const std::vector<param_write> writes = take_writes();
    ASSERT_FALSE(writes.empty());
    ASSERT_EQ(writes.size() % 2, 0u);
    // A drag may give several steps, each written as a pair: DIGI's level, then the same value to
    // its partner. Their number is left open, so only the pairing is checked, and that the last
    // value is above the start.
    for (size_t i = 0; i < writes.size(); i += 2) {
        EXPECT_EQ(writes[i].id, kDigi + 12);
        EXPECT_EQ(writes[i + 1], (param_write{uint16_t(kDigi2 + 12), writes[i].value}));
    }
    EXPECT_GT(writes.back().value, 1200);

    tap(button_in(24, "S"));
    // Solo splits the pair over the sides: DIGI goes to its left word at 1200 and its partner to
    // its right word, and the two opposite words are set to 0.
    EXPECT_EQ(take_writes(),
              (std::vector<param_write>{
                  {kDigi + 23, 1200}, {kDigi + 24, 0}, {kDigi2 + 23, 0}, {kDigi2 + 24, 1200}}));
}

TEST_F(MixerFaderPage, TheDigiSendMovesThePartnersSend) {
    hold(kDigi + 14, 1200);
    hold(kDigi2 + 14, 1200);
    mixer_fader_target = 1;
    open();
    tap(button_in(24, "PRE"));
    EXPECT_EQ(take_writes(),
              (std::vector<param_write>{{kDigi + 14, 0x84B0}, {kDigi2 + 14, 0x84B0}}));
    knob_drag(fader_in(24), -40);
    const std::vector<param_write> writes = take_writes();
    ASSERT_EQ(writes.size() % 2, 0u);
    ASSERT_FALSE(writes.empty());
    // The partner is written last, with the same word as the write before it. Bit 15 is still
    // there from the PRE tap, and only the low 14 bits, the level, have gone down.
    EXPECT_EQ(writes.back().id, kDigi2 + 14);
    EXPECT_EQ(writes.back().value, writes[writes.size() - 2].value);
    EXPECT_EQ(writes.back().value & 0x8000, 0x8000) << "the fader keeps PRE";
    EXPECT_LT(writes.back().value & 0x3FFF, 1200);
}

TEST_F(MixerFaderPage, TheMainStripsSoloTheirOwnSide) {
    // A main strip writes its own side first, then clears the other. Clearing removes the level
    // only: main L's right word 0x84B0 is 0x8000 + 1200, so 0x8000 stays.
    const struct {
        const char *what;
        int ui_id;
        std::vector<param_write> stored, writes;
    } cases[] = {
        {"main L toggles its left word and clears its right word",
         100,
         {{kMainLR, 0x84B0}},
         {{kMainLL, 1200}, {kMainLR, 0x8000}}},
        {"main R toggles its right word and clears its left word",
         101,
         {{kMainRL, 1200}},
         {{kMainRR, 1200}, {kMainRL, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case's tap left, since the solo is a toggle and has to start
        // from off.
        for (uint16_t id : {kMainLL, kMainLR, kMainRL, kMainRR}) param_set_local(id, 0);
        for (const param_write &w : c.stored) param_set_local(w.id, w.value);
        open();
        tap(button_in(c.ui_id, "S"));
        EXPECT_EQ(take_writes(), c.writes);
    }
}

TEST_F(MixerFaderPage, MainRsSoloLightsForItsLeftWordOnlyWithMainLinked) {
    open();
    lv_obj_t *solo_r = button_in(101, "S");
    lv_obj_t *solo_l = button_in(100, "S");
    param_set_local(kMainRL, 1200);
    EXPECT_EQ(ui_test_bg(solo_r), kButtonOff);
    // The left word is unchanged here, so the button has to follow the link word as well.
    param_set_local(kBusLinks, kMainLinked);
    EXPECT_EQ(ui_test_bg(solo_r), kButtonLit);
    param_set_local(kMainLR, 1200);
    EXPECT_EQ(ui_test_bg(solo_l), kButtonOff) << "main L follows only its left word";
}

TEST_F(MixerFaderPage, ASingleMainModelHasOneMainStripSoloingBothWords) {
    ScopedModel model;
    model->single_main = 1;
    open();
    EXPECT_EQ(strip_ids(436), (range(8, 15) + std::vector<int>{100}));
    // The single strip is centred in the 180 px that two mains would fill: 1416 + (180 - 88) / 2 =
    // 1462.
    EXPECT_EQ(ui_test_rect(frame_of(100)), (ui_test_rect_t{1462, 436, 88, 372}));
    tap(button_in(100, "S"));
    std::vector<param_write> writes = take_writes();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[0], (param_write{kMainLL, 1200}));
    EXPECT_EQ(std::count(writes.begin(), writes.end(), param_write{kMainLR, 1200}), 1);
}

TEST_F(MixerFaderPage, OtherModelsStripsPerRowMarginAndStereoSlots) {
    ScopedModel model;
    model->fader_page_per_row = 0;
    model->fader_strip_margin = 3;
    open();
    EXPECT_EQ(strip_ids(56), range(0, 13));
    EXPECT_EQ(strip_ids(436), (std::vector<int>{14, 15, 100, 101}));
    // 14 slots in a row of 1408: (1408 - 78) / 14 = 95, the last 0 wider.
    EXPECT_EQ(ui_test_rect(frame_of(15)), (ui_test_rect_t{105, 436, 95, 372}));
    EXPECT_EQ(ui_test_rect(button_in(0, "CH1")).x, 4 + 3);

    // The stereo slots apply to row 0 of set 1 but not to row 1. Remaining pixels go to the last
    // slots, so strip 24 in the first slot stays at 111.
    model->fader_page_per_row = 8;
    model->fader_page_stereo_slots = 12;
    mixer_fader_source_set = 1;
    open();
    // Row 0 of set 1 has max(12, 8) slots: (1408 - 66) / 12 = 111, remainder 10.
    EXPECT_EQ(ui_test_rect(frame_of(24)).w, 111);
    EXPECT_EQ(ui_test_rect(frame_of(305)).w, 170) << "row 1 keeps N slots";
}

TEST_F(MixerFaderPage, ASmallerCanvasScalesTheColumnAndTheMainStrips) {
    lv_headless_resize(800, 600);
    open();
    // A = 352, R0 = 175, R1 = 171; strips in 704 px, the column at 708, 90 wide.
    EXPECT_EQ(ui_test_rect(frame_of(0)), (ui_test_rect_t{4, 56, 82, 175}));
    EXPECT_EQ(ui_test_rect(frame_of(100)), (ui_test_rect_t{708, 237, 44, 171}));
    EXPECT_EQ(ui_test_rect(frame_of(101)), (ui_test_rect_t{754, 237, 44, 171}));
    EXPECT_EQ(ui_test_rect(text_button("CH1-CH16")), (ui_test_rect_t{714, 88, 84, 16}));
    // The target names are cut with dots on buttons this narrow: the first target by its place,
    // after the box's title.
    lv_obj_t *box = text_button("SENDS ON FADERS");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ui_test_rect(lv_obj_get_child(box, 1)).h, 18) << "three columns, pitch 22";
}

TEST_F(MixerFaderPage, AWiderCanvasKeepsTheMainStripsApart) {
    lv_headless_resize(2000, 1000);
    open();
    EXPECT_EQ(ui_test_rect(frame_of(100)), (ui_test_rect_t{1416, 436, 88, 372}));
    EXPECT_EQ(ui_test_rect(frame_of(101)), (ui_test_rect_t{1508, 436, 88, 372}));
    EXPECT_EQ(ui_test_rect(text_button("CH1-CH16")), (ui_test_rect_t{1422, 88, 168, 28}))
        << "inside its box";
}

TEST_F(MixerFaderPage, NamesShowTheirSlotsColourAndOpenTheirPage) {
    // Colour words 3222 + name slot: CH1 0, DIGI 24, FX 26.., AUX 28.., main R 37.
    const struct {
        const char *what;
        int set, target, ui_id;
        const char *name;
        uint16_t colour;
        int kind, row;
    } cases[] = {
        {"a channel's level strip", 0, -1, 0, "CH1", 3222, NAV_SCREEN_CHANNEL, 0},
        {"an FX return's level strip", 1, -1, 200, "FX1", 3248, NAV_SCREEN_FX, 0},
        {"an aux bus's level strip", 1, -1, 300, "AUX1", 3250, NAV_SCREEN_BUS, 0},
        {"the main R strip", 0, -1, 101, "RIGHT", 3259, NAV_SCREEN_BUS, 257},
        {"the DIGI send strip", 0, 1, 24, "DIGI", 3246, NAV_SCREEN_CHANNEL, 24},
        {"an FX return's send strip", 0, 1, 201, "FX2", 3249, NAV_SCREEN_FX, 1},
    };
    // A tap on a name leaves the FADER page, so each case opens it again. The colour word is held
    // before the build, and the bar shows that the strip uses its own slot's word: DIGI, slot 24,
    // has 3222 + 24 = 3246.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.colour, 5);
        mixer_fader_source_set = c.set;
        mixer_fader_target = c.target;
        open();
        lv_obj_t *name = button_in(c.ui_id, c.name);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(lv_obj_get_style_border_width(name, 0), 4) << "the slot's colour bar";
        EXPECT_EQ(ui_test_font(lv_obj_get_child(name, 0)), font_get(3));
        tap(name);
        EXPECT_EQ(nav_screen_kind, c.kind);
        EXPECT_EQ(nav_row, c.row);
    }
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(MixerFaderPage, TargetButtonsShowTheirNamesColourExceptTheCurrentTarget) {
    hold(3250, 5); // AUX1
    hold(3251, 6); // AUX2
    hold(3248, 7); // FX1
    open();
    for (const char *target : {"AUX1", "AUX2", "FX1"})
        EXPECT_EQ(lv_obj_get_style_border_width(target_button(target), 0), 4) << target;
    tap(target_button("AUX2"));
    // Looked up again because the tap may rebuild the page. The accent background marks the
    // current target, so its colour bar goes and a later change of its colour word must not show.
    lv_obj_t *current = target_button("AUX2");
    EXPECT_EQ(lv_obj_get_style_border_width(current, 0), 0);
    param_set_local(3251, 3);
    EXPECT_EQ(ui_test_bg(current), kAccent) << "the current target does not follow its colour";
    EXPECT_EQ(lv_obj_get_style_border_width(target_button("AUX1"), 0), 4);
}

TEST_F(MixerFaderPage, EveryTextFitsItsControlAndTheCanvasAtEachSize) {
    // Names as a console gives them: longer than the defaults where it matters most.
    const struct {
        int slot;
        const char *name;
    } names[] = {{0, "Kick"}, {8, "Vox 2"}, {26, "Reverb"}, {27, "Delay"}, {28, "Mon 1"}};
    for (const auto &n : names)
        model_name_store(&model_names[n.slot], reinterpret_cast<const uint8_t *>(n.name),
                         int(std::strlen(n.name)));
    const struct { lv_coord_t w, h; } canvases[] = {{900, 1350}, {1280, 800}, {1600, 1000}};
    const struct {
        const char *what;
        int source_set, target;
    } views[] = {{"the mono channels", 0, -1},
                 {"stereo, FX and AUX", 1, -1},
                 {"the sends to AUX1", 0, 0},
                 {"the sends to FX1", 0, 8}};
    for (const auto &c : canvases)
        for (const auto &v : views) {
            SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << v.what);
            lv_headless_resize(c.w, c.h);
            mixer_fader_source_set = v.source_set;
            mixer_fader_target = v.target;
            open();
            for (const lv_headless_node_t &n : lv_headless_tree(nav_root)) {
                if (!lv_obj_check_type(n.obj, &lv_label_class) || n.text.empty()) continue;
                const lv_font_t *font = ui_test_font(n.obj);
                const lv_area_t a = n.coords;
                EXPECT_GE(a.x1, 0) << n.text;
                EXPECT_LT(a.x2, c.w) << n.text;
                // A label in dot mode is shortened to fit and could pass the width check below
                // with a cut name, so that mode is ruled out first.
                EXPECT_NE(lv_label_get_long_mode(n.obj), LV_LABEL_LONG_DOT) << n.text;
                EXPECT_LE(font_text_width(n.text.c_str(), font), lv_area_get_width(&a)) << n.text;
                EXPECT_LE(lv_area_get_height(&a), lv_font_get_line_height(font))
                    << n.text << " wraps";
                lv_obj_t *holder = lv_obj_get_parent(n.obj);
                if (lv_obj_has_flag(holder, LV_OBJ_FLAG_CLICKABLE)) {
                    EXPECT_TRUE(inside(n.obj, holder)) << n.text << " runs past its button";
                }
            }
            // The column's titles stand above the buttons of their boxes.
            for (const char *title : {"PAGE SELECTION", "SENDS ON FADERS"}) {
                lv_obj_t *label = lv_headless_find_text(nav_root, title);
                ASSERT_NE(label, nullptr) << title;
                lv_obj_t *box = lv_obj_get_parent(label);
                for (uint32_t i = 0; i < lv_obj_get_child_cnt(box); i++) {
                    lv_obj_t *b = lv_obj_get_child(box, int32_t(i));
                    // The title is a child of the box too and is passed over as not clickable. y2
                    // is its last pixel row, so the strict comparison rules out even one shared
                    // row.
                    if (lv_obj_has_flag(b, LV_OBJ_FLAG_CLICKABLE)) {
                        EXPECT_LT(ui_test_coords(label).y2, ui_test_coords(b).y1) << title;
                    }
                }
            }
            // The main strips' M and S stay wide enough to hit.
            for (int side = 0; side < 2; side++)
                for (const char *text : {"M", "S"})
                    EXPECT_GE(ui_test_rect(button_in(100 + side, text)).w, STRIP_MUTE_SOLO_MIN_W)
                        << text << " of main " << side;
        }
}
