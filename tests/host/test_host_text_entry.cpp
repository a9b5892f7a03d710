#include "host/host_log.h"
#include "temp_files.h"
#include "text_entry_env.h"

#include <gtest/gtest.h>

#include <vector>

TEST_F(TextEntryTest, TypedTextComesBackWithinTheMaximum) {
    struct entry_case {
        const char *what;
        const char *initial;
        int mode;
        std::string typed;
        int max_len;
        std::string done;
    } cases[] = {
        {"maximum 8 of 12 typed", "", -1, "abcdefghijkl", 8, "abcdefgh"},
        {"maximum 0 gives 127 bytes", "", -1, std::string(200, 'x'), 0, std::string(127, 'x')},
        {"a maximum above 127 gives 127", "", -1, std::string(200, 'y'), 500,
         std::string(127, 'y')},
        {"a character at the limit is not split", "", -1, "abcdefg\xc3\xa9z", 8, "abcdefg"},
        {"three-byte characters up to 127 bytes", "", -1,
         [] {
             std::string s;
             for (int i = 0; i < 50; ++i) s += "\xe2\x82\xac";
             return s;
         }(),
         0,
         [] {
             std::string s;
             for (int i = 0; i < 42; ++i) s += "\xe2\x82\xac";
             return s;
         }()},
        {"select mode 0 appends", "abc", 0, "d", 0, "abcd"},
        {"select mode -1 replaces the initial text", "abc", -1, "d", 0, "d"},
        {"select mode 1 replaces the initial text", "abc", 1, "d", 0, "d"},
        {"nothing typed gives the initial text", "name", 0, "", 0, "name"},
    };
    for (const entry_case &c : cases) {
        done_record done;
        host_text_entry_set_select_mode(c.mode);
        open(&done, c.initial, c.max_len);
        ASSERT_TRUE(host_text_entry_is_open()) << c.what;
        type(c.typed);
        key(SDLK_RETURN);
        EXPECT_EQ(done.calls, 1) << c.what;
        EXPECT_TRUE(done.given) << c.what;
        EXPECT_EQ(done.text, c.done) << c.what;
        EXPECT_FALSE(host_text_entry_is_open()) << c.what;
        EXPECT_FALSE(host_edit.visible) << c.what;
    }
}

TEST_F(TextEntryTest, EscEndsWithoutText) {
    done_record done;
    open(&done, "abc");
    type("def");
    key(SDLK_ESCAPE);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.given);
    EXPECT_FALSE(host_text_entry_is_open());
    key(SDLK_RETURN);
    EXPECT_EQ(done.calls, 1) << "the field is gone";
}

TEST_F(TextEntryTest, SecondOpenCallsTheFirstsDismissHookAndNotItsDone) {
    done_record first, second;
    host_text_entry_set_dismiss_hook(dismiss_cb);
    open(&first, "one");
    open(&second, "two");
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(dismiss_calls, 1);
    key(SDLK_RETURN);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.text, "two");
    EXPECT_EQ(dismiss_calls, 1) << "the second entry had no hook of its own";
}

TEST_F(TextEntryTest, CancelCallsTheDismissHookOnlyAndFinishDoesNot) {
    done_record done;
    host_text_entry_set_dismiss_hook(dismiss_cb);
    open(&done, "abc");
    host_text_entry_cancel();
    EXPECT_EQ(dismiss_calls, 1);
    EXPECT_EQ(done.calls, 0);
    EXPECT_FALSE(host_text_entry_is_open());
    EXPECT_FALSE(host_edit.visible);

    host_text_entry_set_dismiss_hook(dismiss_cb);
    open(&done, "abc");
    host_text_entry_commit();
    EXPECT_EQ(done.text, "abc");
    EXPECT_EQ(dismiss_calls, 1);
}

TEST_F(TextEntryTest, PressOutsideTheFieldCommitsAndInsideDoesNot) {
    done_record done;
    open(&done, "abc");
    type("d");
    click(INSIDE_X, INSIDE_Y);
    lv_headless_run(100);
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(host_edit.visible);
    type("e");
    click(OUTSIDE_X, OUTSIDE_Y);
    lv_headless_run(100);

    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.text, "de") << "the press inside put the caret at the end again";
    EXPECT_EQ(host_text_entry_ui.catcher, nullptr);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_layer_top()), 0u) << "the catcher is deleted";
}

TEST_F(TextEntryTest, PressThatCommitsStopsAtTheCatcher) {
    lv_obj_t *beneath = lv_obj_create(lv_scr_act());
    lv_obj_set_size(beneath, LV_PCT(100), LV_PCT(100));
    int clicks = 0;
    lv_obj_add_event_cb(
        beneath, [](lv_event_t *e) { ++*static_cast<int *>(lv_event_get_user_data(e)); },
        LV_EVENT_CLICKED, &clicks);
    done_record done;
    open(&done, "abc");
    mouse_button(SDL_MOUSEBUTTONDOWN, OUTSIDE_X, OUTSIDE_Y);
    pump();
    lv_headless_run(200);
    EXPECT_EQ(done.calls, 1);
    mouse_button(SDL_MOUSEBUTTONUP, OUTSIDE_X, OUTSIDE_Y);
    pump();
    lv_headless_run(200);
    EXPECT_EQ(clicks, 0);
    click(OUTSIDE_X, OUTSIDE_Y);
    lv_headless_run(200);
    EXPECT_EQ(clicks, 1) << "the next press reaches the page";
}

TEST_F(TextEntryTest, PressInsidePlacesTheCaret) {
    done_record done;
    host_text_entry_set_select_mode(0);
    open(&done, "abc");
    // The field's text starts HOST_EDIT_MARGIN canvas pixels into its box.
    const int text_x = host_edit.box.x1 + HOST_EDIT_MARGIN;
    click((text_x - 1) * 1280 / HOST_CANVAS_W, INSIDE_Y);
    type("X");
    key(SDLK_RETURN);
    EXPECT_EQ(done.text, "Xabc");
}

TEST_F(TextEntryTest, EmbeddedEntryLeavesPressesToThePage) {
    done_record done;
    host_text_entry_set_dismiss_hook(dismiss_cb);
    open(&done, "abc");
    EXPECT_EQ(host_text_entry_ui.catcher, nullptr);
    click(OUTSIDE_X, OUTSIDE_Y);
    lv_headless_run(100);
    EXPECT_EQ(done.calls, 0);
    EXPECT_TRUE(host_text_entry_is_open());
}

TEST_F(TextEntryTest, EditingKeysWorkOnWholeCharacters) {
    struct step {
        SDL_Keycode sym; // 0: type text
        Uint16 mod;
        const char *text;
    };
    struct edit_case {
        const char *what;
        std::vector<step> steps;
        std::string result;
    } cases[] = {
        {"backspace", {{SDLK_BACKSPACE, 0, nullptr}}, "h\xc3\xa9ll"},
        {"backspace takes a two-byte character whole",
         {{SDLK_HOME, 0, nullptr},
          {SDLK_RIGHT, 0, nullptr},
          {SDLK_RIGHT, 0, nullptr},
          {SDLK_BACKSPACE, 0, nullptr}},
         "hllo"},
        {"delete",
         {{SDLK_HOME, 0, nullptr}, {SDLK_RIGHT, 0, nullptr}, {SDLK_DELETE, 0, nullptr}},
         "hllo"},
        {"shift extends the selection, typing replaces it",
         {{SDLK_HOME, 0, nullptr},
          {SDLK_RIGHT, KMOD_LSHIFT, nullptr},
          {SDLK_RIGHT, KMOD_LSHIFT, nullptr},
          {0, 0, "J"}},
         "Jllo"},
        {"left collapses a selection to its start",
         {{SDLK_a, KMOD_LCTRL, nullptr}, {SDLK_LEFT, 0, nullptr}, {0, 0, "X"}},
         "Xh\xc3\xa9llo"},
        {"end after home",
         {{SDLK_HOME, 0, nullptr}, {SDLK_END, 0, nullptr}, {0, 0, "!"}},
         "h\xc3\xa9llo!"},
        {"select all and type", {{SDLK_a, KMOD_LCTRL, nullptr}, {0, 0, "x"}}, "x"},
        {"cut and paste twice",
         {{SDLK_a, KMOD_LCTRL, nullptr},
          {SDLK_x, KMOD_LCTRL, nullptr},
          {SDLK_v, KMOD_LCTRL, nullptr},
          {SDLK_v, KMOD_LCTRL, nullptr}},
         "h\xc3\xa9lloh\xc3\xa9llo"},
    };
    for (const edit_case &c : cases) {
        done_record done;
        host_text_entry_set_select_mode(0);
        open(&done, "h\xc3\xa9llo");
        for (const step &s : c.steps) s.sym ? key(s.sym, s.mod) : type(s.text);
        key(SDLK_RETURN);
        EXPECT_EQ(done.text, c.result) << c.what;
    }
}

TEST_F(TextEntryTest, PasteTakesTheFirstLineAndTypingDropsWhatIsNotText) {
    done_record done;
    host_text_entry_set_select_mode(0);
    open(&done, "ab");
    SDL_SetClipboardText("cd\r\nnext line");
    key(SDLK_v, KMOD_LCTRL);
    host_edit_insert("e\x01"
                     "f\xff"
                     "g\t\xc3"
                     "h\x7f");
    key(SDLK_RETURN);
    EXPECT_EQ(done.text, "abcdefgh");
}

TEST_F(TextEntryTest, FieldHoldsAtMost256Characters) {
    done_record done;
    open(&done);
    type(std::string(300, 'z'));
    EXPECT_EQ(host_edit.text.size(), size_t(HOST_EDIT_CHARS_MAX));
    EXPECT_EQ(host_edit_get_text(nullptr, 10), -1);
    char small[5];
    EXPECT_EQ(host_edit_get_text(small, sizeof small), 4);
    EXPECT_STREQ(small, "zzzz");
}

TEST_F(TextEntryTest, PasswordIsMaskedAndNeverLeavesTheField) {
    std::string log_path = temp_path("password.log");
    ASSERT_EQ(host_log_open(log_path.c_str()), 0);
    host_log_traffic = 1;
    SDL_SetClipboardText("before");

    done_record done;
    host_text_entry_set_select_mode(0);
    open(&done, "", 0, 1);
    type("s3cret");
    const int w = lv_area_get_width(&host_edit.box), h = lv_area_get_height(&host_edit.box);
    std::vector<uint16_t> masked(size_t(w * h)), plain(masked.size()), bullets(masked.size()),
        stars(masked.size());
    host_edit_render(masked.data(), w, h);
    host_edit.password = 0;
    host_edit_render(plain.data(), w, h);
    // The same caret offset: six characters of one byte, or of three.
    host_edit.text = "******";
    host_edit_render(stars.data(), w, h);
    host_edit.text = "\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2\xe2\x80\xa2";
    host_edit.caret = host_edit.anchor = host_edit.text.size();
    host_edit_render(bullets.data(), w, h);
    EXPECT_TRUE(masked == bullets || masked == stars) << "one mark for each character";
    EXPECT_NE(masked, plain);
    EXPECT_NE(masked, std::vector<uint16_t>(masked.size(), masked[0])) << "the marks are drawn";
    host_edit.caret = host_edit.anchor = 6;
    host_edit.text = "s3cret";
    host_edit.password = 1;

    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_c, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    char *clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "before");
    SDL_free(clip);
    key(SDLK_RETURN);
    EXPECT_EQ(done.text, "s3cret");
    host_log_close();
    host_log_traffic = 0;
    EXPECT_EQ(file_text(log_path).find("s3cret"), std::string::npos);
    unlink(log_path.c_str());
}

TEST_F(TextEntryTest, CanvasResizeHidesTheFieldAndKeepsTheEntry) {
    done_record done;
    open(&done);
    type("abc");
    SDL_SetWindowSize(host_sdl_window, 800, 1200);
    pump();
    host_clock_fake_advance(HOST_RESIZE_DEBOUNCE_MS);
    host_resize_step(host_tick_ms());
    EXPECT_FALSE(host_edit.visible);
    EXPECT_TRUE(host_text_entry_is_open());
    key(SDLK_RETURN);
    EXPECT_EQ(done.calls, 0) << "the hidden field takes no keys";
    click(400, 1000);
    lv_headless_run(100);
    EXPECT_EQ(done.text, "abc");
}

TEST_F(TextEntryTest, MoveKeepsTheTextWithTheCaretAtTheEnd) {
    done_record done;
    open(&done, "abc");
    host_text_entry_move(100, 700, 600, 60);
    EXPECT_EQ(host_edit.box.x1, 100 + HOST_EDIT_INSET);
    EXPECT_GT(host_edit.box.y1, 700);
    type("d");
    key(SDLK_RETURN);
    EXPECT_EQ(done.text, "abcd");
}

// The window's pixels over the field's box (client points of the 1280 x 800 window).
std::vector<uint32_t> window_field_pixels(void) {
    const lv_area_t &b = host_edit.box;
    SDL_Rect r{b.x1 * 1280 / HOST_CANVAS_W, b.y1 * 800 / HOST_CANVAS_H,
               lv_area_get_width(&b) * 1280 / HOST_CANVAS_W,
               lv_area_get_height(&b) * 800 / HOST_CANVAS_H};
    std::vector<uint32_t> px(size_t(r.w) * size_t(r.h));
    if (SDL_RenderReadPixels(host_sdl_renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4) !=
        0)
        px.clear();
    return px;
}

TEST_F(TextEntryTest, WindowShowsEachChangeOfTheField) {
    done_record done;
    host_text_entry_set_select_mode(0);
    open(&done, "ab");
    host_window_present();
    const std::vector<uint32_t> shown = window_field_pixels();
    ASSERT_FALSE(shown.empty()) << SDL_GetError();
    host_window_present();
    EXPECT_EQ(window_field_pixels(), shown) << "nothing changed";
    type("c");
    const std::vector<uint32_t> typed = window_field_pixels();
    EXPECT_NE(typed, shown) << "the typed letter";
    key(SDLK_a, KMOD_LCTRL);
    const std::vector<uint32_t> selected = window_field_pixels();
    EXPECT_NE(selected, typed) << "the selection";
    key(SDLK_RIGHT);
    EXPECT_NE(window_field_pixels(), selected) << "the caret after the selection";
    EXPECT_EQ(window_field_pixels(), typed) << "the same text and caret as after typing";
}

TEST_F(TextEntryTest, OpenOverAnObjectTakesItsArea) {
    lv_obj_t *field = lv_obj_create(lv_scr_act());
    lv_obj_set_pos(field, 300, 200);
    lv_obj_set_size(field, 500, 50);
    done_record done;
    host_text_entry_open_obj(field, "x", 0, 0, done_record_cb, &done);
    lv_area_t expect = host_edit_box(300, 200, 500, 50, 800);
    EXPECT_EQ(host_edit.box.x1, expect.x1);
    EXPECT_EQ(host_edit.box.y1, expect.y1);
    EXPECT_EQ(host_edit.box.x2, expect.x2);
    EXPECT_EQ(host_edit.box.y2, expect.y2);
}

TEST(HostEditBox, LineBoxIsCentredInTheInsetRectangle) {
    ASSERT_EQ(host_canvas_alloc(HOST_CANVAS_W, HOST_CANVAS_H), 0);
    struct box_case {
        int y, h, client_h;
        lv_area_t box;
    } cases[] = {
        // 26 canvas pixels + 6 client pixels (7 canvas pixels at 800 of 1000) = 33
        {300, 60, 800, {403, 313, 1196, 345}},
        // inset height 32 < 33: the whole inset rectangle
        {300, 38, 800, {403, 303, 1196, 334}},
        // 6 client pixels are 12 canvas pixels at 500 of 1000
        {300, 60, 500, {403, 311, 1196, 348}},
    };
    for (const box_case &c : cases) {
        lv_area_t b = host_edit_box(400, c.y, 800, c.h, c.client_h);
        EXPECT_EQ(b.x1, c.box.x1);
        EXPECT_EQ(b.y1, c.box.y1) << c.h << " " << c.client_h;
        EXPECT_EQ(b.x2, c.box.x2);
        EXPECT_EQ(b.y2, c.box.y2) << c.h << " " << c.client_h;
    }
}
