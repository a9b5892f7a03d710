// Headphone routing: the sources and their monitor words, PRE and POST changing bit 15 only,
// the box-wide buttons, the PHONE level row (also on the MAIN strip), and the page's layout.
#include "group_test_env.h"

#include "ui/ui_lang.h"

#include <string>

namespace {

using writes_t = std::vector<std::pair<uint16_t, uint16_t>>;

// The first solo word of channel c, counted from 0; the second follows it. CH1 has 87 and 88, and
// the channels lie 62 words apart, so CH16 has 87 + 62 * 15 = 1017.
constexpr uint16_t solo_of(int c) {
    return uint16_t(ch_block(c) + kSoloL);
}
// These come to 2911 and 1688. The second effects return lies 45 words after the first, and the
// aux buses are 109 words apart.
constexpr uint16_t kFx1Solo = 2899 + 12, kAux1Solo = 1676 + 12;
constexpr uint16_t kDigiL = 1575, kDigiR = 1637; // each slot's first word; the second follows

struct source_case {
    int source;
    const char *name;
    // The kind tells which word of a pair PRE marks with bit 15: both, the first or the second.
    std::vector<routing_phones_pair_t> pairs;
};

// Tests name a source by its caption. source_of turns the name into an index, buttons_of finds the
// button entry with that index, and press and pre_lit work on that entry's PRE and POST objects.
class RoutingPhones : public GroupPageTest {
protected:
    // Names are compared as strings, since comparing the char pointers would compare addresses. An
    // unlisted name gives -1.
    static int source_of(const char *name) {
        for (int s = 0; s < routing_phones_sources.count; s++)
            if (std::string(routing_phones_sources.sources[s].name) == name) return s;
        return -1;
    }
    static const routing_phones_button_t *buttons_of(int source) {
        for (int i = 0; i < routing_phones_buttons.count; i++)
            if (routing_phones_buttons.buttons[i].source == source)
                return &routing_phones_buttons.buttons[i];
        return nullptr;
    }
    // On a missing button the assertion fails the test but leaves only this helper; the caller's
    // next lines still run.
    static void press(const char *name, bool pre) {
        const routing_phones_button_t *b = buttons_of(source_of(name));
        ASSERT_NE(b, nullptr) << name;
        lv_headless_click(pre ? b->pre : b->post);
    }
    // The name must belong to a source that has buttons. True needs PRE in the lit colour and POST
    // in the unlit one, so false says only that this pair of colours is not there.
    static bool pre_lit(const char *name) {
        const routing_phones_button_t *b = buttons_of(source_of(name));
        return ui_test_bg(b->pre) == 0x09C9 && ui_test_bg(b->post) == 0x31C8;
    }
    // A box by its caption (a header tab may show the same text above it); its children 1 and 2
    // are its box-wide PRE and POST buttons.
    static lv_obj_t *box(const char *caption) {
        lv_obj_t *holder = nullptr;
        // The last match wins, which passes over a tab with the same text earlier in the tree.
        // Without a match the result is null.
        for (const lv_headless_node_t &n : lv_headless_tree(nav_root))
            if (n.text == caption) holder = lv_obj_get_parent(n.obj);
        return holder;
    }
};

} // namespace

TEST_F(RoutingPhones, TheSourcesAreTheChannelsTheStereoSourcesTheAuxBusesAndMain) {
    page_open(SETTINGS_PAGE_PHONES);
    const routing_phones_sources_t &s = routing_phones_sources;
    EXPECT_EQ(s.count, 29);
    // The ends are exclusive: channels are 0 to 15, stereo sources 16 to 18, aux buses 19 to 26,
    // and main L and R are 27 and 28.
    EXPECT_EQ(s.mono_end, 16);
    EXPECT_EQ(s.stereo_end, 19);
    EXPECT_EQ(s.aux_end, 27);
    // DIGI is the one source with two pairs, one per side. Main L and R continue the aux spacing:
    // 1688 + 109 * 8 = 2560, then 2669. L uses the first word of its pair and R the second.
    const source_case cases[] = {
        {0, "CH1", {{87, 88, ROUTING_PHONES_BOTH}}},
        {15, "CH16", {{87 + 62 * 15, 88 + 62 * 15, ROUTING_PHONES_BOTH}}},
        {16, "FX1", {{2911, 2912, ROUTING_PHONES_BOTH}}},
        {17, "FX2", {{2956, 2957, ROUTING_PHONES_BOTH}}},
        {18,
         "DIGI",
         {{kDigiL, kDigiL + 1, ROUTING_PHONES_FIRST}, {kDigiR, kDigiR + 1, ROUTING_PHONES_SECOND}}},
        {19, "AUX1", {{1688, 1689, ROUTING_PHONES_BOTH}}},
        {26, "AUX8", {{1688 + 109 * 7, 1689 + 109 * 7, ROUTING_PHONES_BOTH}}},
        {27, "L", {{2560, 2561, ROUTING_PHONES_FIRST}}},
        {28, "R", {{2669, 2670, ROUTING_PHONES_SECOND}}},
    };
    for (const source_case &c : cases) {
        SCOPED_TRACE(c.name);
        const routing_phones_source_t &src = s.sources[c.source];
        EXPECT_EQ(std::string(src.name), c.name);
        // The counts must agree before the loop reads the source's pairs by the expected size.
        ASSERT_EQ(src.pair_count, int32_t(c.pairs.size()));
        for (size_t i = 0; i < c.pairs.size(); i++) {
            EXPECT_EQ(src.pairs[i].first, c.pairs[i].first);
            EXPECT_EQ(src.pairs[i].second, c.pairs[i].second);
            EXPECT_EQ(src.pairs[i].kind, c.pairs[i].kind);
        }
    }
    EXPECT_EQ(routing_phones_buttons.count, 29);
}

TEST_F(RoutingPhones, PreAndPostChangeBitFifteenOnlyAndKeepTheSoloLevel) {
    // PRE sets bit 15 on the words its kind names and clears it on the pair's other word; POST
    // clears it on both. The lower bits stay: 0x4000 | 1200 becomes 0xC000 | 1200. For DIGI's
    // second pair, {0x8000, 5} becomes {0, 0x8000 | 5}, moving the mark to the second word without
    // touching the level.
    const struct {
        const char *what;
        const char *source;
        bool pre;
        writes_t before;
        writes_t writes;
    } cases[] = {
        {"PRE on a soloed channel",
         "CH1",
         true,
         {{solo_of(0), 1200}, {solo_of(0) + 1, 0x4000 | 1200}},
         {{solo_of(0), 0x8000 | 1200}, {solo_of(0) + 1, 0xC000 | 1200}}},
        {"POST on a channel",
         "CH1",
         false,
         {{solo_of(0), 0x8000 | 1200}, {solo_of(0) + 1, 0x8000}},
         {{solo_of(0), 1200}, {solo_of(0) + 1, 0}}},
        {"PRE on DIGI: the first word of 24, the second of 25",
         "DIGI",
         true,
         {{kDigiL, 1200}, {kDigiL + 1, 0x8000 | 1200}, {kDigiR, 0x8000}, {kDigiR + 1, 5}},
         {{kDigiL, 0x8000 | 1200}, {kDigiL + 1, 1200}, {kDigiR, 0}, {kDigiR + 1, 0x8000 | 5}}},
        {"PRE on main L",
         "L",
         true,
         {{2560, 1200}, {2561, 0x8000}},
         {{2560, 0x8000 | 1200}, {2561, 0}}},
        {"PRE on main R",
         "R",
         true,
         {{2669, 0x8000}, {2670, 1200}},
         {{2669, 0}, {2670, 0x8000 | 1200}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets the words it checks before the page opens, so what an earlier row left in
        // them does not matter.
        for (auto [id, value] : c.before) hold(id, value);
        page_open(SETTINGS_PAGE_PHONES);
        take_writes();
        press(c.source, c.pre);
        EXPECT_EQ(writes(), c.writes);
        EXPECT_EQ(pre_lit(c.source), c.pre);
    }
}

TEST_F(RoutingPhones, ABoxWideButtonSetsEverySourceOfItsBoxAndStaysUnselected) {
    // With all words at 0, each expected write is exactly 0x8000. CH9 to CH16 are included so that
    // CH9 starts unlit.
    for (int c = 0; c < 16; c++) {
        hold(solo_of(c), 0);
        hold(uint16_t(solo_of(c) + 1), 0);
    }
    page_open(SETTINGS_PAGE_PHONES);
    take_writes();
    lv_obj_t *ch1_8 = box("CH1-8");
    ASSERT_NE(ch1_8, nullptr);
    lv_headless_click(lv_obj_get_child(ch1_8, 1));
    writes_t expected;
    for (int c = 0; c < 8; c++) {
        expected.emplace_back(solo_of(c), 0x8000);
        expected.emplace_back(uint16_t(solo_of(c) + 1), 0x8000);
    }
    EXPECT_EQ(writes(), expected);
    EXPECT_TRUE(pre_lit("CH8"));
    // CH9 lies in the next box, so the button must not reach it.
    EXPECT_FALSE(pre_lit("CH9"));
    // The box-wide button keeps its unlit colour even though every source in its box is now on
    // PRE.
    EXPECT_EQ(ui_test_bg(lv_obj_get_child(ch1_8, 1)), 0x31C8);

    // The stereo box: DIGI's two pairs first, then the effects returns.
    lv_headless_click(lv_obj_get_child(box("ST-FX"), 2));
    std::vector<uint16_t> ids;
    for (const auto &w : writes()) ids.push_back(w.first);
    EXPECT_EQ(ids, (std::vector<uint16_t>{kDigiL, kDigiL + 1, kDigiR, kDigiR + 1, kFx1Solo,
                                          kFx1Solo + 1, kFx1Solo + 45, kFx1Solo + 46}));
}

TEST_F(RoutingPhones, TheButtonsFollowTheConsoleThroughTheWordOfTheirKind) {
    hold(2669, 0);
    hold(2670, 0);
    hold(kAux1Solo, 0);
    page_open(SETTINGS_PAGE_PHONES);
    EXPECT_FALSE(pre_lit("R"));
    // The first word of main R is marked here, but its kind is the second word, so PRE must stay
    // unlit until 2670 changes.
    console_sends(0x25, test_pairs({{2669, 0x8000}}));
    EXPECT_FALSE(pre_lit("R")) << "main R shows its second word";
    console_sends(0x25, test_pairs({{2670, 0x8000}}));
    EXPECT_TRUE(pre_lit("R"));
    // AUX1 uses both words, and a mark on its first word alone is enough to light PRE.
    console_sends(0x25, test_pairs({{kAux1Solo, 0x8000 | 1200}}));
    EXPECT_TRUE(pre_lit("AUX1"));
}

TEST_F(RoutingPhones, ThePhoneSliderKeepsTheFlagBitsAndStopsAtPlusTen) {
    // The top two bits are flags and the lower 14 hold the level in tenths of a dB, with 1200 as 0
    // dB: (1000 - 1200) / 10 = -20.0 dB.
    hold(kPhones, 0xC000 | 1000);
    page_open(SETTINGS_PAGE_PHONES);
    lv_obj_t *slider = lv_headless_find_class(nav_root, &lv_slider_class, 0);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(lv_slider_get_value(slider), 433) << "-20 dB on the fader law";
    EXPECT_NE(lv_headless_find_text(nav_root, "-20.0dB"), nullptr);
    const ui_test_rect_t r = ui_test_rect(slider);
    take_writes();
    // The drag ends 40 px past the slider's right end, so the level must stop at its maximum,
    // 1300, which is +10 dB.
    ui_test_drag({{lv_coord_t(r.x + r.w / 2), lv_coord_t(r.y + 4)},
                  {lv_coord_t(r.x + r.w + 40), lv_coord_t(r.y + 4)}});
    const std::vector<param_write> w = take_writes();
    ASSERT_FALSE(w.empty());
    // Every write along the drag has to keep both flags and respect the limit, not just the last
    // one.
    for (const param_write &p : w) {
        EXPECT_EQ(p.id, kPhones);
        EXPECT_EQ(p.value & 0xC000, 0xC000);
        EXPECT_LE(p.value & 0x3FFF, 1300);
    }
    EXPECT_EQ(w.back().value, 0xC000 | 1300);
    // The console changes the flags together with the level. The slider must follow the level
    // alone: 1200 is 0 dB, at position 800.
    console_sends(0x25, test_pairs({{kPhones, 0x4000 | 1200}}));
    EXPECT_EQ(lv_slider_get_value(slider), 800);
    EXPECT_NE(lv_headless_find_text(nav_root, "0.0dB"), nullptr);
}

TEST_F(RoutingPhones, TheMainStripShowsThePhoneRow) {
    // The level 1100 is shown as (1100 - 1200) / 10 = -10.0 dB.
    hold(kPhones, 1100);
    nav_screen_switch(NAV_SCREEN_MIXER, 0);
    lv_obj_t *caption = lv_headless_find_text(nav_root, "PHONE");
    ASSERT_NE(caption, nullptr);
    // The MAIN strip lies at the right edge: 1244 + 8.
    EXPECT_EQ(ui_test_rect(caption).x, 1252 + 8);
    EXPECT_NE(lv_headless_find_text(nav_root, "-10.0dB"), nullptr);
}

TEST_F(RoutingPhones, ALowContentAreaScalesTheBoxesToItsHeight) {
    // Between the two heights only the pitch and the box height change, both by 32 px, which keeps
    // the gap between boxes at 8 px: 182 - 174 and 214 - 206. The top edge and the width stay the
    // same.
    const struct {
        lv_coord_t ver;
        lv_coord_t pitch, box_h;
    } cases[] = {{868, 182, 174}, {1000, 214, 206}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ver);
        lv_headless_resize(1600, c.ver);
        page_open(SETTINGS_PAGE_PHONES);
        const ui_test_rect_t first = ui_test_rect(box("CH1-8"));
        const ui_test_rect_t second = ui_test_rect(box("CH9-16"));
        EXPECT_EQ(first.y, 60 + 76);
        EXPECT_EQ(second.y - first.y, c.pitch);
        EXPECT_EQ(first.h, c.box_h);
        EXPECT_EQ(first.w, 1347);
    }
}

TEST_F(RoutingPhones, EveryTextAndButtonShowsOnEveryCanvas) {
    const lv_point_t sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const lv_point_t size : sizes)
        for (int lang : {0, 1}) {
            SCOPED_TRACE(std::to_string(size.x) + " language " + std::to_string(lang));
            // As on the mapping pages, size and language must be in place before the page opens.
            lv_headless_resize(size.x, size.y);
            lang_index_set(lang);
            page_open(SETTINGS_PAGE_PHONES);
            expect_texts_whole(nav_root);
            for (int i = 0; i < routing_phones_buttons.count; i++) {
                // Keeping the right and bottom edges of every POST button inside the canvas shows
                // that no row or column of buttons runs off it.
                const ui_test_rect_t r = ui_test_rect(routing_phones_buttons.buttons[i].post);
                EXPECT_LE(r.x + r.w, size.x) << i;
                EXPECT_LE(r.y + r.h, size.y) << i;
            }
            // The title stays left of the PHONE row.
            const ui_test_rect_t title = ui_test_rect(lv_headless_find_text(
                nav_root, ui_text_translate("HEADPHONE MONITORING SETTINGS")));
            const ui_test_rect_t phone = ui_test_rect(lv_headless_find_text(nav_root, "PHONE"));
            EXPECT_LT(title.x + title.w, phone.x);
            EXPECT_LE(title.y + title.h, ui_test_rect(box("CH1-8")).y) << "above the boxes";
        }
}

TEST_F(RoutingPhones, AThirdBoxOfChannelsSharesItsRowWithTheStereoSources) {
    // The model keeps a pointer to the layers, and the layer one to this list. Both arrays are
    // static, so they outlive the test body. The list has 24 entries, matching the layer's count
    // and mono_inputs.
    static constexpr uint16_t strips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    static constexpr model_layer_t layers[] = {{"ALL", MODEL_LAYER_STRIPS, strips, 24}};
    ScopedModel model;
    model->mono_inputs = 24;
    model->layers = layers;
    model->layer_count = 1;
    page_open(SETTINGS_PAGE_PHONES);
    EXPECT_EQ(routing_phones_sources.mono_end, 24);
    const ui_test_rect_t third = ui_test_rect(box("CH17-24"));
    // The third box stands two pitches below the first, at 136 + 2 * 214 = 564. It is 590 px wide
    // instead of the full 1347, which leaves room for the stereo box beside it.
    EXPECT_EQ(third, (ui_test_rect_t{236, lv_coord_t(136 + 2 * 214), 590, 206}));
    const ui_test_rect_t stereo = ui_test_rect(box("DIGI-FX"));
    // After a 12 px gap the stereo box starts at 838 and ends at 1583, flush with the full-width
    // boxes. Its caption now names DIGI first, so the old "ST-FX" must not be found.
    EXPECT_EQ(stereo.x, 236 + 590 + 12);
    EXPECT_EQ(stereo.x + stereo.w, 236 + 1347);
    EXPECT_EQ(lv_headless_find_text(nav_root, "ST-FX"), nullptr);
    // The main section follows the aux box's last source.
    const routing_phones_button_t *aux8 = buttons_of(source_of("AUX8"));
    const routing_phones_button_t *left = buttons_of(source_of("L"));
    // Main L's PRE button has to start 1 to 39 px after this edge, so the main section neither
    // overlaps the aux buttons nor drifts away from them.
    const lv_coord_t aux8_end = lv_coord_t(ui_test_rect(aux8->pre).x + 56);
    EXPECT_GT(ui_test_rect(left->pre).x, aux8_end);
    EXPECT_LT(ui_test_rect(left->pre).x, aux8_end + 40);
}
