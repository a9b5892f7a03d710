// The MEDIA page on the headless display: its layout at three canvas sizes, the status frames on
// screen, the tabs, the banner, the keys and the USB browser.
#include "system/media_build.h"
#include "ui/nav_test_env.h"
#include "ui/ui_lang.h"

#include "media_test_env.h"

#include <string>
#include <vector>

namespace {

// The tab index that opens the MEDIA page; tab 0 is used below for leaving it.
constexpr int kMediaLayer = 6;

// A label can lack the hidden flag and still be invisible because a parent has it, so the whole
// chain up to the screen is checked.
bool hidden_in_tree(lv_obj_t *obj) {
    for (; obj; obj = lv_obj_get_parent(obj))
        if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) return true;
    return false;
}

// Edges are inclusive, as in LVGL areas: an area that touches the border of the outer one still
// counts as inside.
bool inside(const lv_area_t &in, const lv_area_t &out) {
    return in.x1 >= out.x1 && in.y1 >= out.y1 && in.x2 <= out.x2 && in.y2 <= out.y2;
}

// Labels with a text that lie, even in part, outside their parent or the canvas.
std::vector<std::string> cut_texts(lv_obj_t *root) {
    // LVGL places objects lazily. Without this call the coordinates read below could be those from
    // before the last change.
    lv_obj_update_layout(lv_scr_act());
    // The last pixel is the size minus one: a canvas of 1600 x 1000 ends at 1599, 999.
    const lv_area_t canvas = {0, 0, lv_coord_t(lv_disp_get_hor_res(nullptr) - 1),
                              lv_coord_t(lv_disp_get_ver_res(nullptr) - 1)};
    std::vector<std::string> cut;
    for (const lv_headless_node_t &n : lv_headless_tree(root)) {
        if (n.text.empty() || hidden_in_tree(n.obj)) continue;
        lv_area_t parent;
        lv_obj_get_coords(lv_obj_get_parent(n.obj), &parent);
        // Only the direct parent and the canvas are compared, so a label that leaves a container
        // further up is not reported.
        if (!inside(n.coords, parent) || !inside(n.coords, canvas)) cut.push_back(n.text);
    }
    return cut;
}

class MediaPageTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        media_state_reset();
        media_page_register();
        // Times in the tests count from this fixed start, so limits such as 2 999 and 3 000 ms can
        // be hit exactly.
        host_clock_fake_set(kMediaStart);
        stdout_capture.start();
    }
    void TearDown() override {
        stdout_capture.stop(HasFailure());
        // The screen goes down before the media state is reset, so no page is left showing tables
        // that have been emptied.
        NavTest::TearDown();
        media_state_reset();
        host_clock_real();
    }
    std::string out() { return stdout_capture.take(HasFailure()); }

    void open() {
        nav_tab_open(kMediaLayer);
        // Positions and sizes are read right after opening, so the layout must be finished here.
        lv_obj_update_layout(lv_scr_act());
    }
    // Asynchronous rebuilds and timers due now.
    void settle() {
        lv_headless_run(1);
        lv_obj_update_layout(lv_scr_act());
    }
    // Returns null when no label has this text; the tests use that to prove that something is not
    // shown.
    lv_obj_t *text(const char *t) { return lv_headless_find_text(nav_root, t); }
    const char *label_text(lv_obj_t *label) { return lv_label_get_text(label); }
    // A scan that finds one folder "Album" of n tracks "Faixa 1".."Faixa n" with ids 100 + i.
    void scan_album(int n) {
        // The announced total is exactly n, so the scan ends on the track flagged last and not
        // with too many files. n must be at least 1: with 0 no record would end the listing of
        // Album and the scan would go on.
        media_status.disk_present = true;
        media_status.total_tracks = uint16_t(n);
        media_scan_start();
        feed(media_record(1, 1, 0x40, 0x0101, media_text("Album")));
        for (int i = 1; i <= n; i++)
            feed(media_record(1, uint16_t(i), uint8_t(0x01 | (i == n ? 0x40 : 0)),
                              uint32_t(100 + i), media_text("Faixa " + std::to_string(i))));
        // Requests and output of the scan are thrown away, so a test starts counting from its own
        // actions.
        media_requests();
        out();
    }
    void feed(const bytes &record) {
        media_chunks(record);
        media_list_stream_parse();
    }

    media_stdout_t stdout_capture;
};

} // namespace

TEST_F(MediaPageTest, ThePageLaysOutItsTabsCardAndPlayerAtEveryCanvasSize) {
    const struct {
        lv_coord_t w, h;
        // The card takes what width is left, w - 625: 1600 gives 975 and 900 gives 275. Disc and
        // play key keep their sizes and share a centre line: at 1600, 1171 + 130 and 1249 + 52 are
        // both 1301.
        ui_test_rect_t card, disc, play;
    } cases[] = {
        {1600, 1000, {16, 121, 975, 875}, {1171, 235, 260, 260}, {1249, 777, 104, 104}},
        {1280, 800, {16, 121, 655, 675}, {851, 135, 260, 260}, {929, 677, 104, 104}},
        {900, 1350, {16, 121, 275, 1223}, {471, 409, 260, 260}, {549, 951, 104, 104}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The resize comes before the page is opened, so the page is built for the new canvas.
        lv_headless_resize(c.w, c.h);
        open();
        EXPECT_EQ(ui_test_rect(media_widgets.browser), c.card);
        EXPECT_EQ(ui_test_rect(media_widgets.disc), c.disc);
        EXPECT_EQ(ui_test_rect(lv_obj_get_parent(media_widgets.play_icon)), c.play);
        for (const char *tab : {"Player", "Recorder", "Bluetooth", "Coax"})
            EXPECT_NE(text(tab), nullptr) << tab;
        EXPECT_EQ(text("Optical"), nullptr);
        EXPECT_EQ(cut_texts(media_widgets.root), std::vector<std::string>{});
        for (int source = MEDIA_SOURCE_RECORDER; source <= MEDIA_SOURCE_COAX; source++) {
            // Optical has no tab, as checked above, so it is left out of the round.
            if (source == MEDIA_SOURCE_OPTICAL) continue;
            media_source_select(source);
            EXPECT_EQ(cut_texts(media_widgets.root), std::vector<std::string>{})
                << "source " << source;
        }
        // The player must be selected again, since the next canvas size measures its disc and
        // keys.
        media_source_select(MEDIA_SOURCE_PLAYER);
        // The banner, in the longer of the two languages.
        lang_index_set(1);
        media_in_use = true;
        // The flag and the language take effect only when the page is built again. Both are put
        // back afterwards, or the next size would start with the banner and the longer texts.
        media_page_create();
        EXPECT_EQ(cut_texts(media_widgets.root), std::vector<std::string>{}) << "banner";
        media_in_use = false;
        lang_index_set(0);
    }
}

TEST_F(MediaPageTest, StatusFramesMoveThePositionAndTheKeys) {
    open();
    // The last numbers are minutes, seconds and the repeat mode: 1 and 30 give the elapsed 01:30,
    // and 0x18 shows as ONE where 0x10 below shows as ALL.
    media_frame(media_status_bytes(2, 2, 2, 36, 5, 1, 30, 0x18));
    media_frame(media_position_bytes(30, 3, 0, 0x1234));
    lv_obj_update_layout(lv_scr_act());
    EXPECT_STREQ(label_text(media_widgets.track_current), "5");
    EXPECT_STREQ(label_text(media_widgets.track_total), "36");
    EXPECT_STREQ(label_text(media_widgets.format), "MP3");
    EXPECT_STREQ(label_text(media_widgets.elapsed), "01:30");
    EXPECT_STREQ(label_text(media_widgets.total), "03:00");
    EXPECT_STREQ(label_text(media_widgets.repeat), LV_SYMBOL_LOOP "  ONE");
    // 90 of 180 seconds are played, so half of the 573 pixel track is filled; integer division
    // makes it 286.
    EXPECT_EQ(lv_obj_get_style_width(media_widgets.progress, LV_PART_MAIN), 573 * 90 / 180);
    EXPECT_STREQ(label_text(media_widgets.play_icon), LV_SYMBOL_PAUSE);
    EXPECT_EQ(lv_obj_get_style_border_color(media_widgets.disc, LV_PART_MAIN).full,
              MEDIA_DISC_PLAYING);
    media_requests();
    lv_headless_click(lv_obj_get_parent(media_widgets.play_icon));
    // The same key sends 0xA1 while playing and 0xA0 otherwise, so the request depends on the last
    // status frame.
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0, 0, 0xA1}}));
    media_frame(media_status_bytes(2, 2, 1, 36, 5, 2, 0, 0x10));
    EXPECT_STREQ(label_text(media_widgets.play_icon), LV_SYMBOL_PLAY);
    EXPECT_EQ(lv_obj_get_style_border_color(media_widgets.disc, LV_PART_MAIN).full,
              MEDIA_DISC_IDLE);
    EXPECT_STREQ(label_text(media_widgets.repeat), LV_SYMBOL_LOOP "  ALL");
    lv_headless_click(lv_obj_get_parent(media_widgets.play_icon));
    lv_headless_click(lv_obj_get_parent(media_widgets.repeat));
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0, 0, 0xA0}, {0, 0, 0xAA}}));
    // An elapsed time past the total fills the track; a total of 0 leaves it empty.
    media_frame(media_status_bytes(2, 2, 1, 36, 5, 5, 0, 0x10));
    EXPECT_EQ(lv_obj_get_style_width(media_widgets.progress, LV_PART_MAIN), 573);
    media_frame(media_position_bytes(0, 0, 0, 0x1234));
    EXPECT_EQ(lv_obj_get_style_width(media_widgets.progress, LV_PART_MAIN), 0);
}

TEST_F(MediaPageTest, EnteringWithoutStatusAsksForThePlayerOnceTheFirstTime) {
    open();
    // No status frame has arrived yet, so entering has to ask. 0xC7 goes out this one time only:
    // neither the rebuild nor the second opening below sends it again.
    std::vector<bytes> sent = media_requests();
    // The claim's read and write go too; the media requests are these.
    EXPECT_EQ(sent, (std::vector<bytes>{{0, 0, 0xC7}, {0, 0, 0xA8}}));
    nav_screen_rebuild();
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0, 0, 0xA8}}));
    nav_tab_open(0);
    EXPECT_FALSE(media_page_open);
    media_status.disk_present = true;
    open();
    // With a drive present, coming back to the page sends 0xA8 twice, and still no 0xC7.
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0, 0, 0xA8}, {0, 0, 0xA8}}));
    EXPECT_TRUE(media_page_open);
    ASSERT_NE(media_claim_timer, nullptr);
}

TEST_F(MediaPageTest, TheTabFollowsTheDeviceUnlessOneWasChosenAMomentAgo) {
    media_frame(media_status_bytes(0, 2, 1));
    open();
    lv_headless_click(lv_obj_get_parent(text("Coax")));
    EXPECT_EQ(media_requests().back(), (bytes{3, 0, 0xC3}));
    EXPECT_NE(text("Coaxial input"), nullptr);
    // A tab chosen by hand holds for 3 000 ms against what the device reports: at 2 999 the
    // Bluetooth status is ignored, at 3 000 the same frame moves the tab.
    host_clock_fake_set(kMediaStart + 2999);
    media_frame(media_status_bytes(0, 6, 1));
    EXPECT_EQ(media_source, MEDIA_SOURCE_COAX);
    host_clock_fake_set(kMediaStart + 3000);
    media_frame(media_status_bytes(0, 6, 1));
    EXPECT_EQ(media_source, MEDIA_SOURCE_BLUETOOTH);
    EXPECT_NE(text("Connected"), nullptr);
    // The recorder recording: its tab, its caption and its time.
    bytes rec = media_status_bytes(0, 5, 5, 0, 0, 1, 2);
    media_frame(rec);
    // The page is rebuilt asynchronously after the frame, so its new texts exist only after this
    // step.
    settle();
    EXPECT_EQ(media_source, MEDIA_SOURCE_RECORDER);
    EXPECT_NE(text("Recording"), nullptr);
    EXPECT_NE(text("01:02"), nullptr);
    EXPECT_STREQ(label_text(media_widgets.rec_caption), "stop");
    media_frame(media_status_bytes(0, 5, 1));
    settle();
    EXPECT_NE(text("Ready"), nullptr);
    EXPECT_NE(text("00:00"), nullptr);
    EXPECT_STREQ(label_text(media_widgets.rec_caption), "start");
    // The SPDIF input selects Coax only while it plays.
    media_frame(media_status_bytes(0, 10, 1));
    EXPECT_EQ(media_source, MEDIA_SOURCE_RECORDER);
    media_frame(media_status_bytes(0, 10, 2));
    EXPECT_EQ(media_source, MEDIA_SOURCE_COAX);
}

TEST_F(MediaPageTest, TheBannerShowsWhileAnotherClientHoldsThePlayer) {
    const char *banner = "The multimedia player is currently being used by another client.";
    open();
    EXPECT_EQ(text(banner), nullptr);
    // Two groups of four words from parameter 3293 on: the first starts with 0x8001 at 3293, the
    // second with 0x8002 at 3297. While these two differ the player counts as held by another
    // client; when 3297 also becomes 0x8001 below, the banner goes.
    const uint16_t held[] = {0x8001, 0, 0, 0, 0x8002, 0, 0, 0};
    for (int i = 0; i < 8; i++) param_set_local(uint16_t(3293 + i), held[i]);
    // The claim is looked at by a timer, so one full period has to pass before the page can
    // change.
    lv_headless_run(MEDIA_CLAIM_MS);
    EXPECT_NE(text(banner), nullptr);
    EXPECT_EQ(out(), "media: in use by another client\n");
    param_set_local(3297, 0x8001);
    lv_headless_run(MEDIA_CLAIM_MS);
    EXPECT_EQ(text(banner), nullptr);
    EXPECT_EQ(out(), "media: free\n");
}

TEST_F(MediaPageTest, TheBrowserPagesThroughAFolderAndPlaysATrack) {
    scan_album(30);
    open();
    // ROOT holds no file: it has no folder record.
    EXPECT_EQ(text("ROOT"), nullptr);
    lv_obj_t *album = text("Album");
    ASSERT_NE(album, nullptr);
    EXPECT_NE(text("1 folder"), nullptr);
    lv_headless_click(lv_obj_get_parent(album));
    settle();
    EXPECT_NE(text("30 tracks"), nullptr);
    EXPECT_NE(text("Page 1 / 3"), nullptr);
    // A rebuild replaces the keys, so they have to be looked up again after each settle; an old
    // pointer must not be clicked.
    lv_obj_t *down = lv_obj_get_parent(text(LV_SYMBOL_DOWN));
    lv_headless_click(down);
    settle();
    EXPECT_NE(text("Page 2 / 3"), nullptr);
    lv_headless_click(lv_obj_get_parent(text(LV_SYMBOL_DOWN)));
    settle();
    EXPECT_NE(text("Page 3 / 3"), nullptr);
    // A page has 13 rows, and the last one is pulled back to stay full: 30 - 13 = 17, not 26. Rows
    // count from 0, so Faixa 18 is the first one shown and Faixa 17 is gone.
    EXPECT_EQ(media_browser_first_row, 17);
    down = lv_obj_get_parent(text(LV_SYMBOL_DOWN));
    EXPECT_FALSE(lv_obj_has_flag(down, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(lv_obj_get_style_opa(down, LV_PART_MAIN), 90);
    EXPECT_EQ(text("Faixa 17"), nullptr);
    lv_obj_t *row = lv_obj_get_parent(text("Faixa 18"));
    media_requests();
    lv_headless_click(row);
    // 118 is the id of the track: scan_album gives Faixa 18 the id 100 + 18.
    EXPECT_EQ(media_requests(),
              (std::vector<bytes>{{0x00, 0x00, 0xD1, 118, 0x00, 0xD2, 0x01, 0x00, 0xD0}}));
    EXPECT_TRUE(media_request_pending.pending);
    settle();
    row = lv_obj_get_parent(text("Faixa 18"));
    EXPECT_EQ(ui_test_bg(row), UI_COLOR_SELECTED_BG);
    EXPECT_NE(lv_headless_find_text(row, LV_SYMBOL_VOLUME_MAX), nullptr);
    // Up by a page from row 17: row 4, still more rows below, so page 1.
    lv_headless_click(lv_obj_get_parent(text(LV_SYMBOL_UP)));
    settle();
    // 17 - 13 = 4, so going up does not land on the same first rows as going down did.
    EXPECT_EQ(media_browser_first_row, 4);
    EXPECT_NE(text("Page 1 / 3"), nullptr);
    lv_headless_click(lv_obj_get_parent(text(LV_SYMBOL_LEFT)));
    settle();
    EXPECT_NE(text("USB"), nullptr);
}

TEST_F(MediaPageTest, TheFileOfThePositionIsNamedAndMarked) {
    scan_album(3);
    // ROOT holds no file and so has no folder record, which makes Album folder 0. Setting this
    // before opening shows its tracks at once.
    media_browser_folder = 0;
    open();
    // The last number is the file id: 102 belongs to Faixa 2. An id that is not in the list, like
    // 999 below, must clear the name instead of leaving the old one.
    media_frame(media_position_bytes(1, 3, 0, 102));
    settle();
    EXPECT_STREQ(label_text(media_widgets.file_name), "Faixa 2");
    EXPECT_EQ(ui_test_bg(lv_obj_get_parent(text("Faixa 2"))), UI_COLOR_SELECTED_BG);
    media_frame(media_position_bytes(1, 3, 0, 999));
    EXPECT_STREQ(label_text(media_widgets.file_name), "");
}

TEST_F(MediaPageTest, AScrollOverTheRowsPlaysNothing) {
    scan_album(30);
    media_browser_folder = 0;
    open();
    // Let the card scroll: a drag over a row then turns into a scroll.
    lv_obj_t *card = media_widgets.browser;
    lv_obj_add_flag(card, LV_OBJ_FLAG_SCROLLABLE);
    // The tall panel makes the content higher than the card; without it there would be nothing to
    // scroll.
    ui_panel_create(card, 0, 0, 10, 4000);
    const lv_area_t a = ui_test_coords(lv_obj_get_parent(text("Faixa 3")));
    const lv_coord_t x = lv_coord_t((a.x1 + a.x2) / 2), y = lv_coord_t((a.y1 + a.y2) / 2);
    media_requests();
    // The press starts in the middle of a row and moves up by 120 pixels in all. LVGL sends no
    // click for a press that has become a scroll, and playing hangs on that click.
    ui_test_drag(
        {{x, y}, {x, lv_coord_t(y - 20)}, {x, lv_coord_t(y - 60)}, {x, lv_coord_t(y - 120)}});
    EXPECT_TRUE(media_requests().empty());
    EXPECT_FALSE(media_browser_play_set);
}

TEST_F(MediaPageTest, RebuildsAskedForBeforeThePageWasLeftDoNothing) {
    scan_album(3);
    media_browser_folder = 0;
    open();
    lv_headless_click(lv_obj_get_parent(text("Faixa 1")));
    // The click and this change to the recorder both leave a rebuild waiting. Tab 0 is opened
    // before settle lets them run, so they must notice that the page is gone and not build it over
    // the other screen.
    media_frame(media_status_bytes(2, 5, 5));
    nav_tab_open(0);
    settle();
    EXPECT_EQ(media_widgets.root, nullptr);
    EXPECT_EQ(text("Faixa 1"), nullptr);
    EXPECT_EQ(nav_screen_kind, 0);
}

TEST_F(MediaPageTest, PullingTheDriveOutEmptiesTheList) {
    scan_album(3);
    media_frame(media_status_bytes(2, 2, 1, 3));
    open();
    EXPECT_NE(text("Album"), nullptr);
    // A first byte of 0 reports no drive. The list and the page must follow within the frame
    // itself, as there is no settle before the checks.
    media_frame(media_status_bytes(0, 2, 1));
    EXPECT_EQ(text("Album"), nullptr);
    EXPECT_NE(text("No USB drive"), nullptr);
}

TEST_F(MediaPageTest, PanelSourceKeysOpenTheMediaPageAndItsTab) {
    nav_tab_open(0);
    // The key works from another screen: it opens the page, selects the tab and leaves a request
    // pending. No Bluetooth status has come in, so the page says Disconnected.
    media_panel_key(4);
    EXPECT_EQ(nav_screen_kind, NAV_SCREEN_MEDIA);
    EXPECT_EQ(media_source, MEDIA_SOURCE_BLUETOOTH);
    EXPECT_NE(text("Disconnected"), nullptr);
    EXPECT_TRUE(media_request_pending.pending);
}
