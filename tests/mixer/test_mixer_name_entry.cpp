// The name editor over the host's own edit field, typed into as SDL delivers keys and text.
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_name_editor.h"

#include "host/host_edit.h"
#include "host/host_hooks.h"
#include "host/host_text_entry.h"
#include "host/host_window_env.h"
#include "link/link_state.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "proto/proto_commands.h"
#include "ui/nav_init.h"
#include "ui/ui_button.h"
#include "ui/ui_screen.h"

#include "name_frames.h"

#include <string>
#include <vector>

namespace {

int refreshes;

std::string repeat(const std::string &s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

// Puts the link, the hooks, the model names and CH1's colour into a known state and cleans up
// after each test, because all of them are globals that outlive a test.
class MixerNameEntry : public HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        host_hooks = {};
        nav_ui_hooks_fill();
        ui_screen_hooks = {};
        ui_screen_hooks.kind_get = [] { return 0; };
        ui_screen_hooks.rebuild = [] { ++refreshes; };
        refreshes = 0;
        param_subscribers_clear();
        for (model_name_t &n : model_names) n = {};
        namedit_dialog = {};
        kept_color = param_get(kCh1Color);
        param_set_local(kCh1Color, 0);
        // The link is made to look connected with a made-up socket number, and the capture starts
        // last, so it holds nothing from the set-up.
        link_state = LINK_STATE_CONNECTED;
        link_socket = 3;
        link_session_tag_on = 0;
        test_capture_start();
    }
    void TearDown() override {
        // Cancels an entry that a failed test left open while the hooks and the edit state are
        // still in place; the lines below wipe both.
        host_text_entry_cancel();
        host_text_entry_dismiss = {nullptr, nullptr, 0, -1};
        host_text_entry_ui = {};
        host_edit = {};
        host_hooks = {};
        ui_screen_hooks = {};
        test_capture_stop();
        link_state = LINK_STATE_DISCOVERING;
        link_socket = -1;
        param_subscribers_clear();
        param_set_local(kCh1Color, kept_color);
        for (model_name_t &n : model_names) n = {};
        HostWindowTest::TearDown();
    }

    // CH1's name as a strip binds it, long-pressed.
    void open_ch1(void) {
        // The helper returns void because GoogleTest's ASSERT macros need it; a failed one leaves
        // only this helper, not the calling test.
        ui_button_t b;
        ui_button_create(&b, lv_scr_act(), 100, 200, 160, 60, "CH1", 3);
        namedit_bind(b.btn, 0, "CH1");
        lv_event_send(b.btn, LV_EVENT_LONG_PRESSED, nullptr);
        ASSERT_NE(namedit_dialog.layer, nullptr);
        ASSERT_TRUE(host_edit.visible) << "the host's field, not the fallback";
    }

    uint16_t kept_color = 0;
};

} // namespace

TEST_F(MixerNameEntry, TypedNamesReachTheConsoleCutAfterAWholeCharacterWithin32Bytes) {
    const struct {
        const char *what;
        std::string typed, sent;
    } cases[] = {
        {"the typed text replaces the selected default", "KICK", "KICK"},
        {"a two-byte character that would pass 32 bytes is left out", std::string(31, 'a') + "é",
         std::string(31, 'a')},
        {"sixteen two-byte characters fill the 32 bytes", repeat("é", 16) + "x", repeat("é", 16)},
        {"a three-byte character at the limit", std::string(30, 'b') + "€", std::string(30, 'b')},
    };
    // A name is cut to at most 32 bytes at a character boundary: 31 letters and the two-byte é
    // make 33, so the é goes whole; sixteen é make exactly 32, so only the x is dropped; 30
    // letters and the three-byte € make 33 again.
    for (const auto &c : cases) {
        model_names[0] = {};
        open_ch1();
        test_captured().clear();
        type(c.typed);
        key(SDLK_RETURN);
        EXPECT_EQ(sent_frames(), (std::vector<sent_frame>{name_set(0, c.sent)})) << c.what;
        EXPECT_EQ(stored_name(0), c.sent) << c.what;
        EXPECT_EQ(namedit_dialog.layer, nullptr) << c.what;
        // Gives the closed dialog time to go before the next round opens one; the Esc test finds
        // the top layer empty after the same run.
        lv_headless_run(100);
    }
    EXPECT_EQ(refreshes, 4);
}

TEST_F(MixerNameEntry, TheFieldFollowsTheDialogAndKeepsItsTextWhenAColourIsPicked) {
    open_ch1();
    lv_area_t entry;
    lv_obj_get_coords(namedit_dialog.entry_box, &entry);
    EXPECT_TRUE(host_edit.box.x1 >= entry.x1 && host_edit.box.x2 <= entry.x2 &&
                host_edit.box.y1 >= entry.y1 && host_edit.box.y2 <= entry.y2)
        << "the field lies over the entry box";
    type("KI");
    // Picked between the two halves of the word, so the KICK expected below shows that the click
    // neither cleared the field nor took the keys from it.
    lv_event_send(namedit_dialog.swatches[6], LV_EVENT_CLICKED, nullptr);
    type("CK");
    test_captured().clear();
    key(SDLK_RETURN);
    EXPECT_EQ(sent_frames(), (std::vector<sent_frame>{
                                 color_write(kCh1Color, 6),
                                 name_set(0, "KICK"),
                             }));
}

TEST_F(MixerNameEntry, EscSendsNothingAndClosesTheDialog) {
    open_ch1();
    type("KICK");
    lv_event_send(namedit_dialog.swatches[2], LV_EVENT_CLICKED, nullptr);
    // Emptied after the pick, so the check below sees what Esc itself sends; that swatch 2 was
    // dropped shows in the colour still being 0.
    test_captured().clear();
    key(SDLK_ESCAPE);
    EXPECT_TRUE(test_captured().empty());
    EXPECT_FALSE(host_text_entry_is_open());
    EXPECT_FALSE(host_edit.visible);
    EXPECT_EQ(namedit_dialog.layer, nullptr);
    EXPECT_EQ(stored_name(0), "");
    EXPECT_EQ(param_get(kCh1Color), 0);
    EXPECT_EQ(refreshes, 0);
    // The layer pointer is already null here, but the dialog's objects are checked only after some
    // time has run.
    lv_headless_run(100);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u);
}
