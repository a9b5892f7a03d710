// The effects page's sources panel: how the channels fall into pages on this model and others,
// the strips of each page with their sends, POS/PRE on bit 15 with the strip's selection, the
// stereo partner's send that follows, and the selection model between rows, sources and the EQ
// editor.
#include "fx_page_env.h"

#include "channel/peq_editor.h"

#include <string>
#include <vector>

namespace {

// ui_rgb565 reduces the 24-bit colours to 16 bits, so they compare directly with what ui_test_bg
// reads from a lit button.
constexpr uint16_t kPosLit = ui_rgb565(0x03B1E7), kPreLit = ui_rgb565(0x3DBE6B);

// One expected page. kind is 0 for a run of channels, 1 for the stereo page and 2 for the aux
// page. For kinds 0 and 1 first is an index into the layout's channels, not a channel number: on
// this model STEREO starts at 16, where channel 24 stands.
struct page_case_t {
    const char *label;
    int kind, first, count;
};

// A layer without input channels.
constexpr uint16_t kAuxStrips[] = {512, 513};
// The case without channels stores a pointer to this array in the model, so it has static storage;
// the last field must match the length of kAuxStrips.
constexpr model_layer_t kAuxOnly[] = {{"AUX", MODEL_LAYER_AUX, kAuxStrips, 2}};

} // namespace

// Runs sends_fx_layout_get on edited models and compares the channel order and each page. Channel
// pages come first, then STEREO, then the aux page, which is there even when no channel is left.
TEST_F(FxPageTest, ChannelsFallIntoMonoPagesAStereoPageAndTheAuxPage) {
    // edit is a plain function pointer, which the capture-less lambdas below convert to; null
    // leaves the model as it is.
    struct variant_t {
        const char *what;
        void (*edit)(model_desc_t *);
        std::vector<int> channels;
        std::vector<page_case_t> pages;
    };
    const std::vector<int> in_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24};
    // STEREO follows on from the channel pages and holds at most five entries in these cases. With
    // one page of eight, 17 - 8 = 9 entries remain and the page takes indices 8 to 12; with six
    // pages of two, 17 - 12 = 5 remain and all fit. A page size of 0 gives 14 to a page, so the 16
    // mono channels split into 14 and 2.
    const variant_t variants[] = {
        {"this model",
         nullptr,
         in_order,
         {{"CH1-8", 0, 0, 8}, {"CH9-16", 0, 8, 8}, {"STEREO", 1, 16, 1}, {"AUX1-8", 2, 0, 8}}},
        {"two channel pages given",
         [](model_desc_t *m) { m->fx_source_page_count = 2; },
         in_order,
         {{"CH1-8", 0, 0, 8}, {"CH9-16", 0, 8, 8}, {"DIGI", 1, 16, 1}, {"AUX1-8", 2, 0, 8}}},
        {"one channel page given",
         [](model_desc_t *m) { m->fx_source_page_count = 1; },
         in_order,
         {{"CH1-8", 0, 0, 8}, {"STEREO", 1, 8, 5}, {"AUX1-8", 2, 0, 8}}},
        {"a fixed pair among the mono channels",
         [](model_desc_t *m) {
             // A pair is entered in both directions. Channels 2 and 3 then move behind the mono
             // ones, which leaves 14 for the pages, 8 + 6, and puts STEREO at index 14 with 2, 3
             // and 24. The labels count places: CH9-14 holds channels 10 to 15.
             m->stereo_partner[2] = 3;
             m->stereo_partner[3] = 2;
         },
         {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2, 3, 24},
         {{"CH1-8", 0, 0, 8}, {"CH9-14", 0, 8, 6}, {"STEREO", 1, 14, 3}, {"AUX1-8", 2, 0, 8}}},
        {"a fixed pair's lower channel counts twice",
         [](model_desc_t *m) {
             // With a page count given the pair stays in its place in the order. The page still
             // has eight entries, but its label runs to 9 because channel 2 counts for two: 8 + 1.
             m->fx_source_page_count = 1;
             m->stereo_partner[2] = 3;
             m->stereo_partner[3] = 2;
         },
         in_order,
         {{"CH1-9", 0, 0, 8}, {"STEREO", 1, 8, 5}, {"AUX1-8", 2, 0, 8}}},
        {"no page size",
         [](model_desc_t *m) { m->fx_source_page_size = 0; },
         in_order,
         {{"CH1-14", 0, 0, 14}, {"CH15-16", 0, 14, 2}, {"STEREO", 1, 16, 1}, {"AUX1-8", 2, 0, 8}}},
        {"six channel pages at most",
         [](model_desc_t *m) { m->fx_source_page_size = 2; },
         in_order,
         {{"CH1-2", 0, 0, 2},
          {"CH3-4", 0, 2, 2},
          {"CH5-6", 0, 4, 2},
          {"CH7-8", 0, 6, 2},
          {"CH9-10", 0, 8, 2},
          {"CH11-12", 0, 10, 2},
          {"STEREO", 1, 12, 5},
          {"AUX1-8", 2, 0, 8}}},
        {"a single channel on its page",
         [](model_desc_t *m) { m->fx_source_page_size = 15; },
         in_order,
         {{"CH1-15", 0, 0, 15}, {"CH16", 0, 15, 1}, {"STEREO", 1, 16, 1}, {"AUX1-8", 2, 0, 8}}},
        {"no input channel in the layers",
         [](model_desc_t *m) {
             m->layers = kAuxOnly;
             m->layer_count = 1;
         },
         {},
         {{"AUX1-8", 2, 0, 8}}},
    };
    for (const variant_t &v : variants) {
        SCOPED_TRACE(v.what);
        // Made anew for each variant, because the expected pages assume an edit to the unchanged
        // model, not one on top of the previous variant's.
        ScopedModel model;
        if (v.edit) v.edit(model.operator->());
        sends_fx_layout_t l;
        sends_fx_layout_get(&l);
        EXPECT_EQ(std::vector<int>(l.channels, l.channels + l.channel_count), v.channels);
        ASSERT_EQ(l.page_count, int(v.pages.size()));
        for (int k = 0; k < l.page_count; k++) {
            EXPECT_EQ(std::string(l.pages[k].label), v.pages[k].label) << k;
            EXPECT_EQ(l.pages[k].kind, v.pages[k].kind) << k;
            EXPECT_EQ(l.pages[k].first, v.pages[k].first) << k;
            EXPECT_EQ(l.pages[k].count, v.pages[k].count) << k;
        }
    }
}

TEST_F(FxPageTest, EachPageShowsItsSourcesWithTheReturnsMainSendsInTheLastSlots) {
    struct strip_t {
        int slot;
        const char *name;
        uint16_t send;
    };
    const struct {
        int fx, page;
        std::vector<strip_t> strips;
    } cases[] = {
        {0,
         0,
         {{0, "CH1", chan_fx_send(0, 0)},
          {7, "CH8", chan_fx_send(7, 0)},
          {8, "LEFT", uint16_t(fx_return(0) + kReturnMainL)},
          {9, "RIGHT", uint16_t(fx_return(0) + kReturnMainR)}}},
        {1, 1, {{0, "CH9", chan_fx_send(8, 1)}, {7, "CH16", chan_fx_send(15, 1)}}},
        {0,
         2,
         {{0, "DIGI", chan_fx_send(24, 0)},
          {8, "LEFT", uint16_t(fx_return(0) + kReturnMainL)},
          {9, "RIGHT", uint16_t(fx_return(0) + kReturnMainR)}}},
        {1,
         3,
         {{0, "AUX1", return_aux_send(1, 0)},
          {7, "AUX8", return_aux_send(1, 7)},
          {9, "RIGHT", uint16_t(fx_return(1) + kReturnMainR)}}},
        // A page beyond the last is the aux page.
        {1, 9, {{3, "AUX4", return_aux_send(1, 3)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "FX" << c.fx + 1 << " page " << c.page);
        fx_source_page = c.page;
        open_fx(c.fx);
        // STEREO has one source plus the return's two main sends; the other pages have eight plus
        // two.
        EXPECT_EQ(fx_sources.count, c.page == 2 ? 3 : 10);
        for (const strip_t &s : c.strips) {
            // Slots run from 0 to 9 on the screen, but the items are packed. The last two slots
            // map from the end: on STEREO with 3 items slot 8 is item 3 - 2 = 1 and slot 9 is item
            // 2, on a full page they are 8 and 9.
            const int i = s.slot < 8 ? s.slot : fx_sources.count - (10 - s.slot);
            ASSERT_LT(i, fx_sources.count);
            const ui_span_t at = fx_slot(s.slot);
            EXPECT_EQ(ui_test_rect(fx_sources.items[i].panel),
                      (ui_test_rect_t{lv_coord_t(at.x), 694, lv_coord_t(at.w), 298}))
                << s.name;
            EXPECT_EQ(fx_sources.items[i].send_id, s.send) << s.name;
            lv_obj_t *name = chan_object_at({lv_coord_t(at.x + 5), 699, lv_coord_t(at.w - 10), 37});
            ASSERT_NE(name, nullptr) << s.name;
            EXPECT_NE(lv_headless_find_text(name, s.name), nullptr) << s.name;
        }
        // The page buttons, the shown one lit.
        const char *labels[] = {"CH1-8", "CH9-16", "STEREO", "AUX1-8"};
        for (int k = 0; k < 4; k++) {
            lv_obj_t *b = chan_object_at({lv_coord_t(156 + 128 * k), 654, 120, 32});
            ASSERT_NE(b, nullptr) << k;
            EXPECT_NE(lv_headless_find_text(b, labels[k]), nullptr) << k;
            EXPECT_EQ(ui_test_bg(b) == ui_rgb565(0x03B1E7), k == std::min(c.page, 3)) << k;
        }
    }
    // A page button shows its page; the FADER view has none.
    fx_source_page = 0;
    open_fx(0);
    tap_at(page_button_at(3));
    EXPECT_EQ(fx_source_page, 3);
    EXPECT_EQ(fx_sources.items[0].send_id, return_aux_send(0, 0));
    tap_at(kFader);
    EXPECT_EQ(chan_object_at({156, 654, 120, 32}), nullptr);
    EXPECT_EQ(label_of("SENDS ON FADERS"), nullptr);
    EXPECT_EQ(fx_sources.count, 10);
}

TEST_F(FxPageTest, PosAndPreWriteBit15AndSelectTheirStrip) {
    const uint16_t send = chan_fx_send(2, 0);
    hold(send, 1200);
    open_fx(0);
    // The clicks build on each other, as each starts from the word the previous one left. 1200 is
    // 0x4B0, so PRE gives 0x84B0. The third click writes 1200 again although POS is already set,
    // and the console answers with bit 14 added; the last two must carry that bit through, 0xC4B0
    // and 0x44B0.
    const struct {
        bool pre;
        uint16_t written;
        uint16_t stored_after; // as the console would answer
    } clicks[] = {{true, 0x84B0, 0x84B0},
                  {false, 1200, 1200},
                  {false, 1200, 0x44B0},
                  {true, 0xC4B0, 0xC4B0},
                  {false, 0x44B0, 0x44B0}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(testing::Message() << (c.pre ? "PRE " : "POS ") << c.written);
        const lv_point_t p = prepost_at(2, c.pre);
        ui_test_tap(p.x, p.y);
        EXPECT_EQ(sent_writes(), (std::vector<param_write>{{send, c.written}}));
        EXPECT_EQ(fx_source_index, 2);
        EXPECT_EQ(fx_source_send_id, send);
        if (c.stored_after != c.written) console(send, c.stored_after);
        // The pair shows the stored word.
        const bool pre = (param_get(send) & 0x8000) != 0;
        lv_obj_t *pos = chan_object_at(
            {lv_coord_t(fx_slot(2).x + 5), 740, lv_coord_t((fx_slot(2).w - 10) / 2 - 1), 34});
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(ui_test_bg(pos) == kPosLit, !pre);
    }
    EXPECT_EQ(ui_test_bg(fx_sources.items[2].panel), ui_color_theme(0x29597B).full);
    EXPECT_FALSE(hidden(fx_refs.send_editor));
    EXPECT_EQ(fx_refs.send_fader->id, send);
    // PRE lights its button once the console holds the bit.
    console(send, 0x84B0);
    lv_obj_t *pre_btn = nullptr;
    // Other strips carry a PRE label too, so the one between the left edges of slots 2 and 3 is
    // taken; its parent is the button.
    for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
        if (n.text == "PRE" && n.coords.x1 > fx_slot(2).x && n.coords.x2 < fx_slot(3).x)
            pre_btn = lv_obj_get_parent(n.obj);
    ASSERT_NE(pre_btn, nullptr);
    EXPECT_EQ(ui_test_bg(pre_btn), kPreLit);
}

// One tap on DIGI's PRE must write both sends, its own first and then the partner's, each 1200
// with bit 15 set. On the STEREO page DIGI is the first strip, index 0.
TEST_F(FxPageTest, AStereoChannelsSendTakesItsPartnersAlong) {
    const uint16_t digi = chan_fx_send(kDigiSlot, 0), digi_r = chan_fx_send(kDigiRSlot, 0);
    hold(digi, 1200);
    hold(digi_r, 1200);
    fx_source_page = 2;
    open_fx(0);
    const lv_point_t p = prepost_at(0, true);
    ui_test_tap(p.x, p.y);
    EXPECT_EQ(sent_writes(), (std::vector<param_write>{{digi, 0x84B0}, {digi_r, 0x84B0}}));
}

TEST_F(FxPageTest, ASourceTakesTheEditorFromARowAndKeepsItsSendAcrossTheOwnRebuilds) {
    open_fx(0);
    tap_at(kRow[0]);
    ASSERT_EQ(fx_param_row_selected, 0);
    // Pressing a source's fader selects it: the row loses its look, the send editor shows.
    const lv_point_t f = source_fader_at(4);
    ui_test_press(f.x, f.y);
    ui_test_release();
    EXPECT_EQ(fx_param_row_selected, -1);
    EXPECT_EQ(lv_obj_get_style_border_width(fx_param_rows[0].box, LV_PART_MAIN), 0);
    EXPECT_EQ(fx_source_index, 4);
    EXPECT_TRUE(hidden(fx_refs.value_editor));
    EXPECT_FALSE(hidden(fx_refs.send_editor));
    EXPECT_EQ(fx_refs.send_fader->id, chan_fx_send(4, 0));
    EXPECT_EQ(lv_obj_get_style_border_width(fx_refs.name_box, LV_PART_MAIN), 0);

    // Another page keeps the send on the editor, without a highlight.
    tap_at(page_button_at(1));
    // The index names a strip on the shown page, so it is dropped with the page; the send id does
    // not depend on the page and keeps the editor bound.
    EXPECT_EQ(fx_source_index, -1);
    EXPECT_EQ(fx_source_send_id, chan_fx_send(4, 0));
    EXPECT_FALSE(hidden(fx_refs.send_editor));
    EXPECT_EQ(fx_refs.send_fader->id, chan_fx_send(4, 0));
    for (int i = 0; i < fx_sources.count; i++)
        EXPECT_EQ(ui_test_bg(fx_sources.items[i].panel), ui_color_theme(0x183041).full) << i;
    // Another entry forgets it.
    open_fx(1);
    EXPECT_EQ(fx_source_send_id, 0);
    EXPECT_FALSE(hidden(fx_refs.fader_editor));

    // In the EQ editor a value box takes the place from a source.
    fx_peq_edit = 1;
    // Opening an entry otherwise resets its state, as the check above shows for the send. The flag
    // is up for this one call so that the EQ editor set just before survives it.
    fx_keep_state = 1;
    open_fx(1);
    fx_keep_state = 0;
    ui_test_press(f.x, f.y);
    ui_test_release();
    EXPECT_EQ(fx_source_index, 4);
    tap_at(kEqBox);
    // A source and a value box cannot both own the editor, so the box clears the index as well as
    // the send id and the strip gets its plain background back.
    EXPECT_EQ(fx_source_index, -1);
    EXPECT_EQ(fx_source_send_id, 0);
    EXPECT_FALSE(hidden(fx_refs.value_editor));
    EXPECT_TRUE(hidden(fx_refs.send_editor));
    EXPECT_EQ(ui_test_bg(fx_sources.items[4].panel), ui_color_theme(0x183041).full);
    // A source then takes it back from the box.
    ui_test_press(f.x, f.y);
    ui_test_release();
    EXPECT_EQ(peq_box_selected, -1);
    EXPECT_FALSE(hidden(fx_refs.send_editor));
}
