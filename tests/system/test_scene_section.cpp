// The SCENE section: the selected slot, the layout and the key lock, CALL and SAVE on the fake
// clock, RENAME, the display rule of names and the walk over the console's scene names.
#include "host/host_text_entry.h"
#include "link/link_session.h"
#include "proto/proto_commands.h"

#include "system_test_env.h"

#include <algorithm>

namespace {

// Holds the console's current scene counted from 1, whereas the slots in this section count from
// 0.
constexpr uint16_t kSceneParam = 3007;
constexpr char kKeylockQuery[] = "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n";

// Drives the section as a user and a console would: click an action by its text, feed a reply,
// move the fake clock, then look at the sent frames, the printed log and the widgets. scene_call
// is shared state, so tests that loop over several actions reset it themselves.
class SceneSection : public SystemPageTest {
protected:
    void SetUp() override {
        SystemPageTest::SetUp();
        // Scene 0 names no slot, so the selection falls back to the last picked slot unless a test
        // sets another scene.
        hold(kSceneParam, 0);
        settings_section = 1; // SCENE on this model's menu
        link_read_done = 1;
    }
    void TearDown() override {
        link_read_done = link_reread_pending = link_names_reload = 0;
        // Resets the lengths of the locally stored names, so that a name set by one test does not
        // hide the console's entry in the next.
        for (int i = 0; i < SCENE_SLOTS; i++) scene_local_names.len[i] = 0xFF;
        SystemPageTest::TearDown();
    }
    // Drops what opening the page sends, such as the key lock query, so that a test sees just the
    // frames of its own actions. A test of those opening frames has to call system_open itself.
    void open(void) {
        system_open();
        test_captured().clear();
    }
    // The click target is the parent of the label. Null means that the text is not on the page,
    // which tests also use to show that a button is absent.
    static lv_obj_t *action(const char *text) {
        lv_obj_t *label = lv_headless_find_text(nav_root, ui_text_translate(text));
        return label ? lv_obj_get_parent(label) : nullptr;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run.
    static void click(const char *text) {
        lv_obj_t *btn = action(text);
        ASSERT_NE(btn, nullptr) << text;
        lv_headless_click(btn);
    }
    // Sent requests of a command, each as its one payload byte.
    static std::vector<int> requests(uint8_t command) {
        std::vector<int> out;
        // An empty payload is listed as -1, so it cannot be mistaken for scene 0.
        for (const bytes &p : sent_payloads(command)) out.push_back(p.empty() ? -1 : p[0]);
        return out;
    }
    // When each request of the command went out, in ms from from_ms.
    std::vector<uint32_t> send_times;
    // Moves the clock in steps of 10 ms, so the recorded times are accurate to one step. It
    // notices a request by the growing count, so the capture must not be cleared while it runs. A
    // request sent by the click itself comes before the first step and has to be added by the
    // caller.
    void advance_watching(uint32_t ms, uint8_t command, uint32_t from_ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            const size_t before = requests(command).size();
            advance(10);
            if (requests(command).size() > before) send_times.push_back(host_tick_ms() - from_ms);
        }
    }
    // Ends the capture and returns its text, so every call needs its own CaptureStdout beforehand.
    static std::string out_after(void) { return testing::internal::GetCapturedStdout(); }
};

} // namespace

TEST_F(SceneSection, TheSelectedSlotFollowsTheConsoleUnlessTheUserCalledLately) {
    // The console reports a new scene with some delay, so a CALL made 3 s ago outranks it while
    // one made 11 s ago no longer does. Scenes outside 1 to 12 have no slot and leave the picked
    // one selected.
    const struct {
        const char *what;
        uint16_t current;  // the console's current scene
        int picked;        // the slot of the user's last CALL
        int picked_ago_ms; // -1: never
        int selected;
    } cases[] = {
        {"scene 5, no CALL", 5, 0, -1, 4},
        {"scene 9 called 3 s ago, the console still at 5", 5, 8, 3000, 8},
        {"a CALL 11 s ago", 5, 8, 11000, 4},
        {"scene 0", 0, 6, -1, 6},
        {"scene 13", 13, 6, -1, 6},
        {"scene 12", 12, 0, -1, 11},
    };
    for (const auto &c : cases) {
        param_set_local(kSceneParam, c.current);
        scene_picked = c.picked;
        // 0 stands for no CALL at all. The other cases place the pick in the past relative to the
        // fake clock.
        scene_pick_ms = c.picked_ago_ms < 0 ? 0 : host_tick_ms() - uint32_t(c.picked_ago_ms);
        // The selection is worked out when the page is built, so the scene and the pick have to be
        // set before this.
        open();
        EXPECT_EQ(scene_selected, c.selected) << c.what;
        EXPECT_EQ(ui_test_bg(scene_slot_labels.rows[c.selected]), 0x09C9) << c.what;
    }
}

TEST_F(SceneSection, TwelveRowsAndFiveActionsAndTheKeyLockQuery) {
    // Not the fixture's open, which would throw away the query that is checked next.
    system_open();
    EXPECT_EQ(sent_payloads(PROTO_CMD_TEXT_QUERY), std::vector<bytes>{text_bytes(kKeylockQuery)});
    for (int i = 0; i < SCENE_SLOTS; i++) {
        ASSERT_NE(scene_slot_labels.rows[i], nullptr);
        EXPECT_EQ(lv_label_get_text(lv_obj_get_child(scene_slot_labels.rows[i], 0)),
                  std::to_string(i + 1));
    }
    // The buttons are measured from CALL, so the test fixes their spacing and not their place on
    // the page. IMPORT follows after 92 pixels instead of 72, which sets the file actions apart.
    const lv_coord_t top = ui_test_rect(action("CALL")).y;
    const struct {
        const char *text;
        lv_coord_t dy;
    } buttons[] = {{"CALL", 0}, {"SAVE", 72}, {"RENAME", 144}, {"IMPORT", 236}, {"EXPORT", 308}};
    for (const auto &b : buttons) {
        ASSERT_NE(action(b.text), nullptr) << b.text;
        EXPECT_EQ(ui_test_rect(action(b.text)).y - top, b.dy) << b.text;
    }
    EXPECT_EQ(ui_test_bg(action("CALL")), 0x059C);
    EXPECT_EQ(action("LOCK MIX1-6"), nullptr);
    EXPECT_EQ(scene_keylock_btn, nullptr);

    // This model has no lock button, so the handler has to cope with a null button and still keep
    // the state.
    console_text(PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON");
    EXPECT_EQ(scene_keylock_on, 1) << "the state follows without a button";
}

TEST_F(SceneSection, TheKeyLockButtonShowsAndTogglesTheConsolesLock) {
    ScopedModel model;
    // Set before the page opens, because the extra button is made while the section is built.
    model->has_scene_extras = 1;
    open();
    ASSERT_NE(scene_keylock_btn, nullptr);
    EXPECT_EQ(ui_test_rect(scene_keylock_btn).y - ui_test_rect(action("CALL")).y, 400);
    EXPECT_EQ(ui_test_bg(scene_keylock_btn), 0x31C8);
    // The replies run in order and each builds on the state left by the one before. The value must
    // be exactly ON, so "on" switches the lock off. A reply to a change counts only with
    // RESULT=OK. Another command or a missing key leaves the state alone, which is why both of
    // those rows still show 1.
    const struct {
        uint8_t command;
        const char *text;
        int on;
    } replies[] = {
        {PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON", 1},
        {PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=on", 0},
        {PROTO_CMD_TEXT, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON\nRESULT=FAIL", 0},
        {PROTO_CMD_TEXT, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON", 0},
        {PROTO_CMD_TEXT, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON\nRESULT=OK", 1},
        {PROTO_CMD_TEXT_QUERY, "CMD=OTHER\nSCENEKEYLOCK=OFF", 1},
        {PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nLOCK=OFF", 1},
        {PROTO_CMD_TEXT_QUERY, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=OFF", 0},
    };
    for (const auto &r : replies) {
        console_text(r.command, r.text);
        EXPECT_EQ(scene_keylock_on, r.on) << r.text;
        EXPECT_EQ(ui_test_bg(scene_keylock_btn), r.on ? 0xE249 : 0x31C8) << r.text;
    }
    test_captured().clear();
    // The last reply left the lock off, so the click asks for ON.
    lv_headless_click(scene_keylock_btn);
    EXPECT_EQ(sent_payloads(PROTO_CMD_TEXT),
              std::vector<bytes>{text_bytes("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON")});
    EXPECT_EQ(scene_keylock_on, 0) << "only the console's reply changes the state";
}

TEST_F(SceneSection, AConfirmedCallIsReportedAtOnceAndReloadsTheNames) {
    open();
    lv_headless_click(scene_slot_labels.rows[3]);
    // Started before the click, because the first of the expected lines is printed by the click
    // itself.
    testing::internal::CaptureStdout();
    click("CALL");
    // The request carries the scene number from 1, while scene_picked keeps the slot from 0: row 3
    // is sent as 4.
    EXPECT_EQ(requests(SCENE_CMD_CALL), std::vector<int>{4});
    EXPECT_EQ(scene_picked, 3);
    // Well before the overlay at about 500 ms and the second request at 3.3 s, so this is the
    // plain case of a quick answer.
    advance(200);
    test_captured().clear();
    console_sends(SCENE_CMD_CALL, {4});
    const std::string out = out_after();
    EXPECT_NE(out.find("cena: CALL cena 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("call scene 4 success!\ncena: CALL confirmado\n"), std::string::npos) << out;
    ASSERT_NE(ui_toast_box, nullptr);
    EXPECT_NE(lv_headless_find_text(ui_toast_box, "CALL SUCCESS!"), nullptr);
    EXPECT_EQ(scene_call.pending, 0u);
    // Calling a scene can change the device name and the lock state, so both are asked for again,
    // in this order, as soon as the reply is in.
    EXPECT_EQ(sent_payloads(PROTO_CMD_TEXT_QUERY),
              (std::vector<bytes>{text_bytes("DEVNAME="), text_bytes(kKeylockQuery)}));

    // The channel names, at most one request every 32 ms.
    test_captured().clear();
    uint32_t last = 0, closest = UINT32_MAX;
    std::vector<int> indexes;
    // Allows 3 s, and stops at 61 rather than 60 so that one request too many would be collected
    // and fail the comparison.
    for (int t = 0; t < 300 && indexes.size() < 61; t++) {
        const size_t before = indexes.size();
        advance(10);
        indexes = requests(PROTO_CMD_NAME);
        if (indexes.size() > before) {
            // The first request has no predecessor, so no gap is taken for it.
            if (before) closest = std::min(closest, host_tick_ms() - last);
            last = host_tick_ms();
        }
    }
    std::vector<int> want(60);
    for (int i = 0; i < 60; i++) want[size_t(i)] = i;
    EXPECT_EQ(indexes, want);
    // The clock moves in steps of 10 ms, so a gap of 30 would fail and 40 passes.
    EXPECT_GE(closest, 32u);
    EXPECT_EQ(scene_call.timer, nullptr) << "the timer ends with the reload";
}

TEST_F(SceneSection, OnlyAReplyForTheCalledSceneConfirmsACall) {
    const struct {
        const char *what;
        bytes reply;
        bool confirms;
    } cases[] = {
        {"the called scene", {4}, true},
        {"another scene", {5}, false},
        {"scene 0", {0}, false},
        {"no scene", {}, false},
    };
    for (const auto &c : cases) {
        // The state of the previous case would otherwise still count, its confirmed flag above
        // all.
        scene_call = {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, nullptr, nullptr};
        open();
        lv_headless_click(scene_slot_labels.rows[3]);
        click("CALL");
        console_sends(SCENE_CMD_CALL, c.reply);
        // The first payload byte must equal the called scene. An empty reply must be refused
        // before that byte is read.
        EXPECT_EQ(scene_call.confirmed, c.confirms ? 1u : 0u) << c.what;
        EXPECT_EQ(scene_call.pending, c.confirms ? 0u : uint32_t(SCENE_CMD_CALL)) << c.what;
        // 6 s lie beyond the 5 s limit, so the unconfirmed calls end too and the next case can
        // start one of its own.
        advance(6000);
        EXPECT_EQ(scene_call.pending, 0u) << c.what;
    }
}

TEST_F(SceneSection, AReplyAfterTheThirdRequestIsIgnored) {
    open();
    lv_headless_click(scene_slot_labels.rows[3]);
    click("CALL");
    // Calls the resend step directly instead of waiting for the clock. Together with the click
    // this makes three requests.
    scene_call_request_send();
    scene_call_request_send();
    EXPECT_EQ(requests(SCENE_CMD_CALL), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(scene_call.resend_cmd, 0u) << "no fourth request";
    // The scene number is the right one, so it is the number of requests that makes the handler
    // ignore this reply.
    console_sends(SCENE_CMD_CALL, {4});
    EXPECT_EQ(scene_call.confirmed, 0u);
}

TEST_F(SceneSection, AnySaveReplyConfirmsASave) {
    // A save reply is accepted whatever its payload. None of these three repeats the saved scene,
    // which is 1, in the way a CALL reply must; compare 7 with the 4 that CALL insists on.
    for (const bytes &reply : {bytes{}, bytes{7}, bytes{1, 2, 3}}) {
        scene_call = {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, nullptr, nullptr};
        open();
        testing::internal::CaptureStdout();
        click("SAVE");
        EXPECT_EQ(requests(SCENE_CMD_SAVE), std::vector<int>{1});
        console_sends(SCENE_CMD_SAVE, reply);
        const std::string out = out_after();
        EXPECT_NE(out.find("save scene success!\ncena: SAVE confirmado\n"), std::string::npos)
            << out;
        ASSERT_NE(ui_toast_box, nullptr);
        EXPECT_NE(lv_headless_find_text(ui_toast_box, "SAVE SUCCESS!"), nullptr);
    }
}

TEST_F(SceneSection, WithoutAReplyTheOverlayThenTheFailureAndNoRequestAfterIt) {
    for (const char *kind : {"CALL", "SAVE"}) {
        SCOPED_TRACE(kind);
        scene_call = {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, nullptr, nullptr};
        send_times.clear();
        open();
        // Row 8 is scene 9, the number that the overlay and the later request have to show.
        lv_headless_click(scene_slot_labels.rows[8]);
        const uint8_t command = std::string(kind) == "CALL" ? SCENE_CMD_CALL : SCENE_CMD_SAVE;
        const uint32_t start = host_tick_ms();
        testing::internal::CaptureStdout();
        click(kind);
        // The click has already sent the first request, before advance_watching starts to look.
        send_times.push_back(0);
        advance_watching(450, command, start);
        EXPECT_EQ(ui_busy_layer, nullptr) << "not before about 500 ms";
        // The wait is now 550 ms, just past the point where the overlay comes up. A quick reply
        // never gets that far, so the screen does not flicker.
        advance_watching(100, command, start);
        ASSERT_NE(ui_busy_label, nullptr);
        const std::string busy =
            command == SCENE_CMD_CALL ? "CALLING SCENE 9..." : "SAVING TO SCENE 9...";
        EXPECT_EQ(std::string(lv_label_get_text(ui_busy_label)), busy);
        // Brings the wait to 5050 ms, just beyond the 5 s limit. The same label now turns into the
        // failure text.
        advance_watching(4500, command, start);
        ASSERT_NE(ui_busy_label, nullptr);
        EXPECT_EQ(std::string(lv_label_get_text(ui_busy_label)), std::string(kind) + " FAIL!");
        EXPECT_EQ(ui_test_text_color(ui_busy_label), ui_rgb565(0xE5484D));
        // Runs on to 8050 ms, long enough to show that no late resend follows and that the overlay
        // goes away by itself.
        advance_watching(3000, command, start);
        const std::string out = out_after();
        EXPECT_NE(out.find(std::string("cena: ") + kind + " sem resposta em 5 s (2 envios)\n"),
                  std::string::npos)
            << out;
        ASSERT_EQ(send_times.size(), 2u) << "no request after the failure";
        // The single resend comes 3.3 s after the click. The tolerance covers the 10 ms steps of
        // the measurement.
        EXPECT_NEAR(double(send_times[1]), 3300.0, 20.0);
        EXPECT_EQ(ui_busy_layer, nullptr) << "the overlay goes a second after the failure";
        EXPECT_EQ(scene_call.timer, nullptr);
        // A failure must not leave the section blocked: the same action is tried again at once and
        // sends the same scene.
        test_captured().clear();
        click(kind);
        EXPECT_EQ(requests(command), std::vector<int>{9}) << "the next action is accepted";
        // Lets this second attempt run out as well, so that no open call is carried into the next
        // round.
        advance(6000);
    }
}

TEST_F(SceneSection, ActionsThatCollideWithAnOpenCallAreRefused) {
    open();
    // Stays unanswered, so a request is open while the other four actions are clicked.
    click("SAVE");
    testing::internal::CaptureStdout();
    test_captured().clear();
    for (const char *a : {"CALL", "SAVE", "IMPORT", "EXPORT"}) click(a);
    const std::string out = out_after();
    // Not one frame may go out, for a second SAVE as little as for the others. The refusal is just
    // logged, with the scene and the state of CALL/SAVE, EXPORT and IMPORT.
    EXPECT_TRUE(sent_frames().empty());
    EXPECT_NE(out.find("cena: CALL ignorado (cena 1, CALL/SAVE 17, EXPORT 0, IMPORT 0)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("cena: IMPORT ignorado"), std::string::npos) << out;
    EXPECT_NE(out.find("cena: EXPORT ignorado"), std::string::npos) << out;
}

TEST_F(SceneSection, ALostWatchTimerIsReleasedAtTheNextClick) {
    open();
    click("SAVE");
    // The watch timer is what ends a call without a reply. With it gone the open SAVE would block
    // every later action, as in the test above, so the next click has to notice the loss and clear
    // the call.
    lv_timer_del(scene_call.watch);
    scene_call.watch = nullptr;
    testing::internal::CaptureStdout();
    test_captured().clear();
    click("CALL");
    const std::string out = out_after();
    EXPECT_NE(out.find("cena: relogio do CALL/SAVE perdido, solto\ncena: CALL cena 1\n"),
              std::string::npos)
        << out;
    // The click that releases the stuck call is not used up by doing so; its own CALL goes out as
    // well.
    EXPECT_EQ(requests(SCENE_CMD_CALL), std::vector<int>{1});
}

TEST_F(SceneSection, LeavingTheSectionDropsAnOpenCallWithoutAMessage) {
    open();
    click("CALL");
    // Past the 500 ms mark, so that there is an overlay for the section change to remove.
    advance(600);
    ASSERT_NE(ui_busy_layer, nullptr);
    // Another section is selected and the page rebuilt, which deletes the scene widgets. Timers
    // and label pointers have to go with them, or a later tick or reply would touch deleted
    // objects.
    settings_section = 0;
    system_open();
    EXPECT_EQ(ui_busy_layer, nullptr);
    EXPECT_EQ(scene_call.pending, 0u);
    EXPECT_EQ(scene_call.timer, nullptr);
    EXPECT_EQ(scene_call.watch, nullptr);
    EXPECT_EQ(scene_slot_labels.labels[0], nullptr);
    test_captured().clear();
    // Covers both the resend at 3.3 s and the failure at 5 s, neither of which may still happen.
    advance(6000);
    EXPECT_TRUE(requests(SCENE_CMD_CALL).empty());
    EXPECT_EQ(ui_toast_box, nullptr);
}

TEST_F(SceneSection, RenameSendsTheNameAndShowsItInTheRow) {
    open();
    lv_headless_click(scene_slot_labels.rows[2]);
    click("RENAME");
    ASSERT_NE(namedit_dialog.layer, nullptr);
    EXPECT_NE(lv_headless_find_text(namedit_dialog.box, "SCENE 3 NAME"), nullptr);
    lv_obj_t *textarea = host_text_entry_textarea();
    ASSERT_NE(textarea, nullptr);
    lv_textarea_set_text(textarea, "Intro");
    test_captured().clear();
    host_text_entry_commit();
    // The payload is the scene number, counted from 1, followed by the bytes of the name.
    EXPECT_EQ(sent_payloads(SCENE_CMD_RENAME), std::vector<bytes>{bytes{3} + text_bytes("Intro")});
    // The row is checked after the interface has run for a moment, and its label is tested for
    // null again because the page may have been rebuilt meanwhile.
    lv_headless_run(60);
    ASSERT_NE(scene_slot_labels.labels[2], nullptr);
    EXPECT_STREQ(lv_label_get_text(scene_slot_labels.labels[2]), "Intro");
}

TEST_F(SceneSection, RenamedNamesAreCutToWholeCharactersOf32Bytes) {
    const std::string euro = "\xE2\x82\xAC";
    // 30 letters and the three-byte euro sign make 33 bytes, so the sign is dropped whole and 30
    // remain. With 29 letters it is exactly 32 and everything is kept.
    const struct {
        std::string typed;
        std::string sent;
    } cases[] = {
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(40, 'b'), std::string(32, 'b')},
        {std::string(30, 'c') + euro, std::string(30, 'c')},
        {std::string(29, 'd') + euro, std::string(29, 'd') + euro},
        {"", ""},
    };
    for (const auto &c : cases) {
        test_captured().clear();
        // The slot travels in the user data pointer as a plain number. Slot 5 is sent as scene 6.
        scene_rename_done_cb(c.typed.c_str(), reinterpret_cast<void *>(intptr_t(5)));
        EXPECT_EQ(sent_payloads(SCENE_CMD_RENAME),
                  std::vector<bytes>{bytes{6} + text_bytes(c.sent)});
        char shown[64];
        scene_name_get(shown, sizeof shown, 5);
        EXPECT_EQ(std::string(shown), c.sent);
    }
    test_captured().clear();
    // Null means cancelled, while an empty string is a valid entry that sends an empty name. The
    // two must not be merged.
    scene_rename_done_cb(nullptr, reinterpret_cast<void *>(intptr_t(5)));
    EXPECT_TRUE(sent_frames().empty()) << "a cancelled entry sends nothing";
}

TEST_F(SceneSection, NamesWithControlBytesOrBrokenUtf8ShowEmpty) {
    // One bad byte empties the whole name; nothing is repaired or cut. A buffer that is too small
    // has the same effect: Show needs 5 bytes with its closing zero, so a size of 4 gives an empty
    // text and not Sho.
    const struct {
        const char *what;
        std::string stored;
        size_t size;
        std::string shown;
    } cases[] = {
        {"plain", "Show", 48, "Show"},
        {"two- and four-byte characters", "Caf\xC3\xA9 \xF0\x9F\x8E\xB8", 48,
         "Caf\xC3\xA9 \xF0\x9F\x8E\xB8"},
        {"a line feed", "Sho\nw", 48, ""},
        {"a cut three-byte character", "Show\xE2\x82", 48, ""},
        {"a stray continuation byte", "Sh\x80ow", 48, ""},
        {"a lead without its continuation", "Sh\xC3ow", 48, ""},
        {"exactly 32 bytes", std::string(32, 'x'), 48, std::string(32, 'x')},
        {"a buffer one byte too small", "Show", 4, ""},
        {"empty", "", 48, ""},
    };
    for (const auto &c : cases) {
        model_scene_name_store(0, reinterpret_cast<const uint8_t *>(c.stored.data()),
                               int(c.stored.size()));
        // Filled beforehand, so an empty result proves that the function wrote the buffer and did
        // not just return.
        char buf[48] = "junk";
        scene_name_get(buf, c.size, 0);
        EXPECT_EQ(std::string(buf), c.shown) << c.what;
    }
}

TEST_F(SceneSection, ASlotShowsItsConsoleEntryUntilItIsRenamed) {
    const std::string name = "Encore";
    model_name_store(&scene_name_cache[2], reinterpret_cast<const uint8_t *>(name.data()),
                     int(name.size()));
    // Length and bytes are set by hand to get a zero inside the stored name. The stored length of
    // 5 still counts the bytes behind it.
    scene_name_cache[3].len = 5;
    std::memcpy(scene_name_cache[3].text, "Ab\0cd", 5);
    char buf[48];
    scene_name_get(buf, sizeof buf, 2);
    EXPECT_STREQ(buf, "Encore");
    scene_name_get(buf, sizeof buf, 3);
    EXPECT_STREQ(buf, "Ab") << "cut at the first zero byte";
    int len = -1;
    // The cache covers 16 scenes, more than the 12 slots shown, so 16 is the first index past its
    // end. The length is set to 0 along with the null result.
    EXPECT_EQ(scene_name_cache_get(16, &len), nullptr);
    EXPECT_EQ(len, 0);

    open();
    EXPECT_STREQ(lv_label_get_text(scene_slot_labels.labels[2]), "Encore");
    // A rename that arrives from the console counts from 1, so 3 is slot 2, and it replaces the
    // cached Encore in the open page.
    console_sends(SCENE_CMD_RENAME, bytes{3} + text_bytes("Finale"));
    EXPECT_STREQ(lv_label_get_text(scene_slot_labels.labels[2]), "Finale");
    // 13 lies past the last slot and 0 before the first. Either would write outside the twelve
    // names if it were not checked.
    console_sends(SCENE_CMD_RENAME, bytes{13} + text_bytes("Nowhere"));
    console_sends(SCENE_CMD_RENAME, bytes{0} + text_bytes("Nowhere"));
    for (int i = 0; i < SCENE_SLOTS; i++)
        EXPECT_STRNE(lv_label_get_text(scene_slot_labels.labels[i]), "Nowhere") << i;
}

TEST_F(SceneSection, TheNameWalkAsksForEachSceneInTurnAndShowsTheConsolesNames) {
    open();
    // A local name for slot 4, which the console's answer for scene 5 has to replace later on.
    model_scene_name_store(4, reinterpret_cast<const uint8_t *>("Mine"), 4);
    test_captured().clear();
    scene_names_walk_start();
    EXPECT_EQ(requests(SCENE_CMD_NAME), std::vector<int>{1});
    // 290 ms and then 310 ms in all, one on each side of the 300 ms repeat. The repeat asks for
    // the same scene again, as the walk moves on only with an answer.
    advance(290);
    EXPECT_EQ(requests(SCENE_CMD_NAME), std::vector<int>{1});
    advance(20);
    EXPECT_EQ(requests(SCENE_CMD_NAME), (std::vector<int>{1, 1})) << "again after 300 ms";

    test_captured().clear();
    // The walk is still waiting for scene 1, so an answer for scene 2 must neither advance it nor
    // trigger a request.
    console_sends(SCENE_CMD_NAME, bytes{2} + text_bytes("Early"));
    EXPECT_TRUE(requests(SCENE_CMD_NAME).empty()) << "a reply for another scene is ignored";
    // Every matching answer sends the next request at once, without waiting for the timer. The
    // answer for 16 has no successor, so the requests run from 2 to 16.
    for (int n = 1; n <= 16; n++)
        console_sends(SCENE_CMD_NAME, bytes{uint8_t(n)} + text_bytes("Scene " + std::to_string(n)));
    std::vector<int> want;
    for (int n = 2; n <= 16; n++) want.push_back(n);
    EXPECT_EQ(requests(SCENE_CMD_NAME), want);
    EXPECT_STREQ(lv_label_get_text(scene_slot_labels.labels[4]), "Scene 5")
        << "the slot shows the console's name again";
    EXPECT_STREQ(lv_label_get_text(scene_slot_labels.labels[11]), "Scene 12");
    // Gives the walk's timer a chance to run once more and end itself.
    advance(60);
    EXPECT_EQ(scene_names_walk.next, 0) << "the walk ends after 16";
    EXPECT_EQ(scene_names_walk.timer, nullptr);
    test_captured().clear();
    console_sends(SCENE_CMD_NAME, bytes{1} + text_bytes("Late"));
    EXPECT_TRUE(requests(SCENE_CMD_NAME).empty()) << "no walk, no request";
}
