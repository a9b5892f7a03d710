#include "env_scope.h"
#include "host/host_file_dialog.h"
#include "temp_files.h"
#include "text_entry_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Without ZM_F and without a dialog program on the PATH, the path is typed into the text entry.
// What the user types is queued before the dialog runs: its own loop takes the events.
class HostPathPrompt : public TextEntryTest {
protected:
    std::string bin = temp_path("no_dialog_bin");
    std::string chosen = temp_path("typed.scn");
    env_scope no_preset{"ZM_F", nullptr};
    env_scope path{"PATH", bin.c_str()};
    void SetUp() override {
        TextEntryTest::SetUp();
        mkdir(bin.c_str(), 0700);
    }
    void TearDown() override {
        unlink(chosen.c_str());
        rmdir(bin.c_str());
        TextEntryTest::TearDown();
    }
};

struct opened {
    int calls = 0;
    std::string bytes;
};

void open_cb(const uint8_t *data, size_t size, void *user) {
    auto *o = static_cast<opened *>(user);
    ++o->calls;
    if (data) o->bytes.assign(reinterpret_cast<const char *>(data), size);
}

} // namespace

TEST_F(HostPathPrompt, SaveWritesToTheTypedPath) {
    queue_text(chosen);
    queue_key(SDLK_RETURN);
    ASSERT_EQ(host_file_save_dialog("scene.scn", "SCENE", 5), 0);
    EXPECT_EQ(file_text(chosen), "SCENE");
    EXPECT_FALSE(host_text_entry_is_open());
}

TEST_F(HostPathPrompt, SaveOffersTheDefaultName) {
    queue_key(SDLK_END);
    queue_text(".bak");
    queue_key(SDLK_ESCAPE);
    EXPECT_EQ(host_file_save_dialog("scene.scn", "SCENE", 5), -1);
    EXPECT_EQ(host_edit.text, "scene.scn.bak");
}

TEST_F(HostPathPrompt, OpenReadsTheTypedPathAndEscCancels) {
    file_put(chosen, "SCENE");
    queue_text(chosen);
    queue_key(SDLK_RETURN);
    opened o;
    EXPECT_EQ(host_file_open_dialog(".scn", open_cb, &o), 0);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.bytes, "SCENE");

    queue_key(SDLK_ESCAPE);
    opened cancelled;
    EXPECT_EQ(host_file_open_dialog(".scn", open_cb, &cancelled), 0);
    EXPECT_EQ(cancelled.calls, 1);
    EXPECT_TRUE(cancelled.bytes.empty());
}

TEST_F(HostPathPrompt, ClosingTheWindowCancelsAndStillEndsTheProgram) {
    queue_text(chosen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host_file_save_dialog("scene.scn", "SCENE", 5), -1);
    EXPECT_FALSE(host_text_entry_is_open());
    // As the main loop polls, again and again.
    SDL_Event e;
    bool quit_again = false;
    for (int round = 0; round < 3; ++round)
        while (SDL_PollEvent(&e)) quit_again |= e.type == SDL_QUIT;
    EXPECT_TRUE(quit_again);
    struct stat st;
    EXPECT_NE(stat(chosen.c_str(), &st), 0);
}
