/*
 * Drives the name editor by simulated touches on a page with one name button, and checks the
 * frames sent, the stored name and colour, and what stays on screen. A long press opens
 * namedit_dialog with a text entry, type() fills it and tap_text() presses APPLY or CANCEL. APPLY
 * sends a changed colour, then the name, and the page is rebuilt; CANCEL sends nothing. Deletion
 * is asynchronous, so settle() runs before a test checks that the dialog is gone. Later tests
 * cover headers, colour bars, deleted controls and the device name.
 */
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_name_editor.h"

#include "proto/model_names.h"
#include "proto/proto_commands.h"

#include "mixer_test_env.h"
#include "name_frames.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Colour words: 3222 + name slot.
constexpr int kAux1Slot = 28;
// The slot is the offset from CH1's colour word: 3222 + 28 = 3250.
constexpr uint16_t kAux1Color = kCh1Color + kAux1Slot;

// SetUp() zeroes this before it switches to the page, so a test starts with a count of 1 and a
// rename brings it to 2.
int page_builds;
int name_clicks;
// Set again by each page_build(). A rebuild after APPLY replaces the button, so tests read this
// afresh for each long press and must not keep a copy.
lv_obj_t *page_name; // CH1's name button on the page on screen

void name_clicked_cb(lv_event_t *) {
    ++name_clicks;
}

// A page with CH1's name button as the strips bind it: a click of its own, a long press renames.
void page_build(lv_obj_t *root, int) {
    ++page_builds;
    ui_button_t b;
    ui_button_create(&b, root, 100, 200, 160, 60, "CH1", 3);
    // LVGL sends CLICKED on release after a long press as well, so this counter shows whether the
    // press that opens the editor also counts as a click on the name.
    lv_obj_add_event_cb(b.btn, name_clicked_cb, LV_EVENT_CLICKED, nullptr);
    namedit_bind(b.btn, 0, "CH1");
    page_name = b.btn;
}

// Records what a dialog hands to its done callback. The flag given tells a null text, which is
// what CANCEL passes, from an empty one, since both leave text empty.
struct done_record {
    int calls = 0;
    bool given = false;
    std::string text;
};

void done_record_cb(const char *text, void *user) {
    auto *r = static_cast<done_record *>(user);
    ++r->calls;
    r->given = text != nullptr;
    r->text = text ? text : "";
}

class MixerNameEditor : public MixerPageTest {
protected:
    void SetUp() override {
        MixerPageTest::SetUp();
        // The names are global, so they are cleared before and after each test; otherwise a name
        // set by one test would replace the default "CH1" in the next.
        for (model_name_t &n : model_names) n = {};
        hold(kCh1Color, 0);
        hold(kAux1Color, 0);
        page_builds = name_clicks = 0;
        // The page must be registered before the switch, which builds it and sets page_name. The
        // captured frames are cleared last, so that a test sees only its own.
        nav_page_register(NAV_SCREEN_MIXER, page_build);
        nav_screen_switch(NAV_SCREEN_MIXER, 0);
        test_captured().clear();
    }
    void TearDown() override {
        for (model_name_t &n : model_names) n = {};
        MixerPageTest::TearDown();
    }

    // Presses the middle of the object and holds for two input reads beyond LVGL's long-press
    // time, so that a read falls after the limit while the finger is still down.
    static void long_press(lv_obj_t *obj) {
        const lv_area_t a = ui_test_coords(obj);
        ui_test_press(lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2));
        lv_headless_run(LV_INDEV_DEF_LONG_PRESS_TIME + 2 * LV_INDEV_DEF_READ_PERIOD);
        ui_test_release();
        ui_test_release();
    }
    // Taps the dialog's button with this text.
    static void tap_text(const char *text) {
        lv_obj_t *label = lv_headless_find_text(namedit_dialog.box, text);
        // A failed ASSERT leaves just this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_NE(label, nullptr) << text;
        lv_headless_click(label);
    }
    static void type(const char *text) {
        lv_obj_t *textarea = host_text_entry_textarea();
        ASSERT_NE(textarea, nullptr);
        // While the default name is selected the new text takes its place, so "CH1" becomes
        // "KICK"; with nothing selected it is added at the end, as in "Kick In 2".
        lv_textarea_add_text(textarea, text);
    }
    // Lets the asynchronous deletions run.
    static void settle(void) { lv_headless_run(2 * LV_INDEV_DEF_READ_PERIOD); }
    static bool dialog_shown(void) { return namedit_dialog.layer != nullptr; }
};

} // namespace

TEST_F(MixerNameEditor, ALongPressOnAChannelNameRenamesItAndPicksItsColour) {
    long_press(page_name);
    ASSERT_TRUE(dialog_shown());
    EXPECT_EQ(name_clicks, 0) << "the press that opened the editor clicked the name";
    EXPECT_TRUE(host_text_entry_is_open()) << "the release reached the layer and cancelled";
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "CH1 NAME"), nullptr);
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "COLOR"), nullptr);
    lv_obj_t *textarea = host_text_entry_textarea();
    ASSERT_NE(textarea, nullptr);
    EXPECT_STREQ(lv_textarea_get_text(textarea), "CH1");
    EXPECT_EQ(host_text_entry_ui.initial_selected, 1) << "the default name is selected";

    // The fallback's keyboard takes the lower 40 %: the 460-high box moves to 3/5 of 1000 - 476,
    // and the text area lies over the entry box.
    EXPECT_EQ(ui_test_rect(namedit_dialog.box), (ui_test_rect_t{512, 124, 576, 460}));
    // The box's y of 124 above is 3/5 of 1000, less 476. Its lower edge is then 124 + 460 = 584,
    // which is 16 px above the keyboard's top at 600.
    EXPECT_EQ(ui_test_rect(textarea), ui_test_rect(namedit_dialog.entry_box));

    type("KICK");
    // The swatch index is the colour value, so this picks colour 3; index 0 stands for no colour.
    lv_headless_click(namedit_dialog.swatches[3]);
    EXPECT_TRUE(take_writes().empty()) << "the colour waits for APPLY";
    tap_text("APPLY");
    // The order counts as well: the colour write goes out before the name.
    EXPECT_EQ(sent_frames(),
              (std::vector<sent_frame>{color_write(kCh1Color, 3), name_set(0, "KICK")}));
    EXPECT_EQ(stored_name(0), "KICK");
    EXPECT_EQ(param_get(kCh1Color), 3);
    EXPECT_EQ(page_builds, 2) << "the page is rebuilt after the name";
    EXPECT_FALSE(host_text_entry_is_open());
    settle();
    EXPECT_FALSE(dialog_shown());
    EXPECT_EQ(name_clicks, 0);
}

TEST_F(MixerNameEditor, OnlyApplySendsAndOnlyAChangedColourIsWritten) {
    // APPLY sends the name even when it is unchanged, but the colour only if it differs from the
    // stored one. Colour 14 is shown as none, yet APPLY without a tap must not turn it into 0.
    const struct {
        const char *what;
        uint16_t stored_color;
        int swatch; // -1: none tapped
        const char *button;
        std::vector<sent_frame> sent;
    } cases[] = {
        {"APPLY with the colour unchanged", 4, -1, "APPLY", {name_set(0, "CH1")}},
        {"APPLY with the colour picked again", 4, 4, "APPLY", {name_set(0, "CH1")}},
        {"APPLY with no colour picked",
         4,
         0,
         "APPLY",
         {color_write(kCh1Color, 0), name_set(0, "CH1")}},
        {"CANCEL after picking a colour", 4, 7, "CANCEL", {}},
        {"a value of 14 shows no colour and stays", 14, -1, "APPLY", {name_set(0, "CH1")}},
        {"a click beside the box", 4, 2, nullptr, {}},
    };
    for (const auto &c : cases) {
        param_set_local(kCh1Color, c.stored_color);
        long_press(page_name);
        ASSERT_TRUE(dialog_shown()) << c.what;
        if (c.swatch >= 0) lv_headless_click(namedit_dialog.swatches[c.swatch]);
        const int builds = page_builds;
        // Cleared after the swatch tap, so the comparison covers what the closing action sends.
        test_captured().clear();
        if (c.button)
            tap_text(c.button);
        else
            lv_headless_tap(40, 40);
        EXPECT_EQ(sent_frames(), c.sent) << c.what;
        EXPECT_EQ(page_builds, builds + (c.sent.empty() ? 0 : 1)) << c.what;
        // Two frames are expected only in the case that picks swatch 0, so there the word becomes
        // 0; in the other cases it keeps its stored value.
        EXPECT_EQ(param_get(kCh1Color), c.sent.size() == 2 ? 0 : c.stored_color) << c.what;
        EXPECT_FALSE(host_text_entry_is_open()) << c.what;
        settle();
        EXPECT_FALSE(dialog_shown()) << c.what;
    }
}

TEST_F(MixerNameEditor, TheChosenSwatchIsOutlinedAndCarriesTheCheckMark) {
    const struct {
        uint16_t stored;
        int chosen;
    } cases[] = {{0, 0}, {3, 3}, {12, 12}, {13, 0}, {14, 0}};
    // Values 1 to 12 are colours; 0 and anything above 12 fall back to swatch 0, which is outlined
    // but carries no check mark.
    for (const auto &c : cases) {
        param_set_local(kCh1Color, c.stored);
        long_press(page_name);
        ASSERT_TRUE(dialog_shown()) << c.stored;
        for (int i = 0; i < NAMEDIT_SWATCH_COUNT; i++)
            EXPECT_EQ(lv_obj_get_style_outline_width(namedit_dialog.swatches[i], LV_PART_MAIN),
                      i == c.chosen ? 3 : 0)
                << c.stored << " swatch " << i;
        lv_obj_t *check = namedit_dialog.check;
        EXPECT_EQ(lv_obj_has_flag(check, LV_OBJ_FLAG_HIDDEN), c.chosen == 0) << c.stored;
        if (c.chosen) {
            const lv_area_t s = ui_test_coords(namedit_dialog.swatches[c.chosen]);
            const lv_area_t k = ui_test_coords(check);
            // The sum of both edges is twice the centre, which avoids halving odd sizes. The
            // tolerance of 1 in the vertical check is therefore half a pixel.
            EXPECT_EQ(k.x1 + k.x2, s.x1 + s.x2) << "centred across, " << c.stored;
            EXPECT_NEAR(k.y1 + k.y2, s.y1 + s.y2, 1) << "centred down, " << c.stored;
        }
        tap_text("CANCEL");
        settle();
    }
}

TEST_F(MixerNameEditor, AKindChangingPageSwitchRemovesTheDialogWithoutSending) {
    long_press(page_name);
    type("KICK");
    lv_headless_click(namedit_dialog.swatches[5]);
    // Going from the mixer to the system screen takes the dialog's page away. The typed name and
    // the picked colour are dropped, and both the dialog and the keyboard overlay must leave the
    // top layer.
    nav_screen_switch(NAV_SCREEN_SYSTEM, 0);
    settle();
    EXPECT_FALSE(dialog_shown());
    EXPECT_FALSE(host_text_entry_is_open());
    EXPECT_TRUE(sent_frames().empty());
    EXPECT_EQ(param_get(kCh1Color), 0);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u) << "the fallback's overlay stayed";
}

TEST_F(MixerNameEditor, ANewDialogReplacesTheOpenOneWhoseDoneIsNeverCalled) {
    // The records live on the test's stack and the dialogs hold pointers to them, so the dialog
    // still open must be closed before the test returns.
    done_record first, second;
    namedit_dialog_open("FIRST", "one", 16, 0, 0, done_record_cb, &first);
    // The -1 leaves out the colour row. The first dialog is dropped without any call, unlike
    // CANCEL, which calls done with a null text.
    namedit_dialog_open("SECOND", "two", 16, 0, -1, done_record_cb, &second);
    settle();
    // The second dialog and the fallback's overlay.
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 2u);
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "SECOND"), nullptr);
    tap_text("APPLY");
    settle();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.text, "two");
    EXPECT_TRUE(sent_frames().empty()) << "no name slot, no colour row";
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u);
}

TEST_F(MixerNameEditor, ASlotWithoutColourWordGetsTheSmallDialog) {
    done_record done;
    namedit_dialog_open("SCENE NAME", "Scene 1", 16, 0, -1, done_record_cb, &done);
    // A color_id of 0 means there is no colour word: no COLOR label, no swatches, and a box of 500
    // x 264 in place of 576 x 460.
    EXPECT_EQ(namedit_dialog.color_id, 0);
    EXPECT_EQ(ui_test_rect(namedit_dialog.box).w, 500);
    EXPECT_EQ(ui_test_rect(namedit_dialog.box).h, 264);
    EXPECT_EQ(ui_test_rect(namedit_dialog.entry_box).w, 436);
    EXPECT_EQ(lv_headless_find_text(namedit_dialog.box, "COLOR"), nullptr);
    EXPECT_EQ(namedit_dialog.swatches[0], nullptr);
    tap_text("CANCEL");
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.given);
}

TEST_F(MixerNameEditor, AShortClickOnAHeaderNameOpensTheEditorAndTheNextTapActs) {
    param_set_local(kAux1Color, 5);
    // Here the title and the name differ: "Monitors" is only a heading, while "AUX1" is the
    // default that the editor takes for its own title and its text.
    lv_obj_t *header =
        namedit_header_create(nav_root, kAux1Slot, "Monitors", "AUX1", 200, 100, 300, 86);
    EXPECT_EQ(ui_test_bg(lv_obj_get_child(header, 1)), ui_rgb565(0x00C252)) << "colour bar 5";
    lv_obj_update_layout(header); // the names are cut to their width once laid out
    EXPECT_NE(lv_headless_find_text(header, "Monitors"), nullptr);
    EXPECT_NE(lv_headless_find_text(header, "AUX1"), nullptr);
    EXPECT_NE(lv_headless_find_text(header, LV_SYMBOL_EDIT), nullptr);

    lv_headless_click(header);
    ASSERT_TRUE(dialog_shown());
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "AUX1 NAME"), nullptr);
    EXPECT_STREQ(lv_textarea_get_text(host_text_entry_textarea()), "AUX1") << "no console name yet";
    // A finger lifts for at least one read between two taps.
    lv_headless_run(LV_INDEV_DEF_READ_PERIOD);
    tap_text("CANCEL");
    EXPECT_FALSE(host_text_entry_is_open());
    settle();
    EXPECT_FALSE(dialog_shown());
}

TEST_F(MixerNameEditor, TheEditorOpensWithTheConsoleNameUnselected) {
    // Stores a name for slot 0 and sends it, so the captured frames are cleared before the editor
    // opens.
    model_name_send(0, "Kick In");
    test_captured().clear();
    long_press(page_name);
    ASSERT_TRUE(dialog_shown());
    // The dialog's title keeps the default name even when another is stored; only the text entry
    // shows "Kick In".
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "CH1 NAME"), nullptr);
    EXPECT_STREQ(lv_textarea_get_text(host_text_entry_textarea()), "Kick In");
    EXPECT_EQ(host_text_entry_ui.initial_selected, 0);
    type(" 2");
    tap_text("APPLY");
    EXPECT_EQ(sent_frames(), (std::vector<sent_frame>{name_set(0, "Kick In 2")}));
}

TEST_F(MixerNameEditor, ColourBarsShowTheStoredColourAtOnceAndFollowIt) {
    // A filled bar takes grey when there is no colour. The top-bar styles change the border width
    // instead: 4 or 6 px for a colour from 1 to 12, and 0 otherwise. The background 0x1234 is the
    // bar's own, so finding it again shows that the binding left it alone.
    const struct {
        const char *what;
        int slot, style;
        uint16_t stored, changed;
        uint16_t bg_before, bg_after;
        lv_coord_t border_before, border_after;
    } cases[] = {
        {"filled with colour 3, then grey for none", 0, UI_COLOR_TAG_FILLED, 3, 0,
         ui_rgb565(0x00D2D5), 0x4A6A, 0, 0},
        {"a 4 px top bar appears with a colour", 0, UI_COLOR_TAG_BAR_4, 0, 9, 0x1234, 0x31C8, 0, 4},
        {"a 6 px top bar goes for 13", 0, UI_COLOR_TAG_BAR_6, 12, 13, 0x31C8, 0x31C8, 6, 0},
        {"no colour word: nothing follows", -1, UI_COLOR_TAG_FILLED, 3, 5, 0x1234, 0x1234, 0, 0},
    };
    for (const auto &c : cases) {
        param_set_local(kCh1Color, c.stored);
        lv_obj_t *bar = ui_panel_create(screen, 10, 10, 100, 20);
        lv_obj_set_style_bg_color(bar, ui_color_565(0x1234), LV_PART_MAIN);
        namedit_color_bar_bind(bar, c.slot, c.style);
        EXPECT_EQ(ui_test_bg(bar), c.bg_before) << c.what;
        EXPECT_EQ(lv_obj_get_style_border_width(bar, LV_PART_MAIN), c.border_before) << c.what;
        // No time runs between the change and the checks, so the bar must follow within this call.
        param_set_local(kCh1Color, c.changed);
        EXPECT_EQ(ui_test_bg(bar), c.bg_after) << c.what;
        EXPECT_EQ(lv_obj_get_style_border_width(bar, LV_PART_MAIN), c.border_after) << c.what;
        // Deleted before the next case, which changes the same colour word and would otherwise
        // still reach this bar.
        lv_obj_del(bar);
    }
}

TEST_F(MixerNameEditor, ControlsDeletedBeforeThePageSwitchHearNothingMore) {
    ui_button_t solo = button("S", 100), pair = button("S", 300), main = button("S", 500);
    solo_btn_bind(&solo, 87, 88, 1);
    solo_btn_bind_pair(&pair, kDigi, kDigi2);
    solo_main_btn_bind(&main);
    lv_obj_t *clear = solo_clear_btn_create(screen, 700, 100, 172, 28);
    lv_obj_t *bar = ui_panel_create(screen, 10, 10, 100, 20);
    namedit_color_bar_bind(bar, 0, UI_COLOR_TAG_FILLED);
    lv_obj_t *name = namedit_box_create(screen, 10, 300, 100, 30, 0, "CH1");
    // The controls go one by one while the page stays, so each has to drop its own listeners and
    // timers on deletion. A callback left behind would work on a freed object.
    for (lv_obj_t *obj : {solo.btn, pair.btn, main.btn, clear, bar, name}) lv_obj_del(obj);

    for (uint16_t id :
         std::initializer_list<uint16_t>{87, 1575, 2669, 2670, kBusLinks, kCh1Color}) {
        hold(id, param_get(id));
        // Changes the words the deleted controls could be listening to, including main R's two
        // solo words, 2669 and 2670.
        param_set_local(id, 1200);
    }
    // Three periods give a clear button's repeating timer, had it survived, several chances to
    // run.
    lv_headless_run(3 * SOLO_CLEAR_PERIOD_MS);
    for (const ui_button_t &slot : solo_clear_btns.slots) EXPECT_EQ(slot.btn, nullptr);
    EXPECT_TRUE(take_writes().empty());
}

TEST_F(MixerNameEditor, TheDeviceNameIsStoredAndSentAsOneCleanLine) {
    // The limit counts bytes, not characters: 62 letters plus the two bytes of é make 64, so é is
    // left out whole instead of being cut in half. Control characters are removed, so the text
    // after a line feed joins the line before it.
    const struct {
        const char *what;
        std::string typed, stored;
    } cases[] = {
        {"a plain name", "Studio A", "Studio A"},
        {"cut at 63 bytes", std::string(70, 'x'), std::string(63, 'x')},
        {"a character that would pass 63 bytes is left out", std::string(62, 'x') + "\xc3\xa9",
         std::string(62, 'x')},
        {"control characters would start another key line", "Desk\nFW_VER=1\r", "DeskFW_VER=1"},
    };
    for (const auto &c : cases) {
        char store[NAMEDIT_DEVICE_NAME_MAX + 1] = "old";
        test_captured().clear();
        namedit_device_name_done_cb(c.typed.c_str(), store);
        EXPECT_EQ(std::string(store), c.stored) << c.what;
        // The frame holds exactly these bytes, with no terminating zero, and carries the stored
        // form of the name rather than the typed one.
        const std::string command = "DEVNAME=" + c.stored;
        EXPECT_EQ(sent_frames(), (std::vector<sent_frame>{
                                     {PROTO_CMD_TEXT, bytes(command.begin(), command.end())}}))
            << c.what;
    }
    char store[NAMEDIT_DEVICE_NAME_MAX + 1] = "old";
    test_captured().clear();
    // A null text means the dialog was cancelled: the stored name stays and nothing is sent.
    namedit_device_name_done_cb(nullptr, store);
    EXPECT_STREQ(store, "old");
    EXPECT_TRUE(sent_frames().empty());
}

namespace {

// SetUp() doesn't touch this counter, so the test that uses it resets it.
int system_builds;
void system_page_build(lv_obj_t *, int) {
    ++system_builds;
}

} // namespace

TEST_F(MixerNameEditor, ANewDeviceNameRebuildsTheSystemPageOnlyWhileItIsShown) {
    char store[NAMEDIT_DEVICE_NAME_MAX + 1] = "";
    system_builds = 0;
    nav_page_register(NAV_SCREEN_SYSTEM, system_page_build);
    namedit_device_name_done_cb("Desk", store);
    EXPECT_EQ(system_builds, 0);
    nav_screen_switch(NAV_SCREEN_SYSTEM, 0);
    namedit_device_name_done_cb("Desk 2", store);
    // One build comes from the switch to the system screen and one from the new name; the first
    // name, given while the mixer page was up, adds none.
    EXPECT_EQ(system_builds, 2);
}
