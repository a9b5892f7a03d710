// The simulated console's scenes, its KEY=value commands and its factory reset, and the
// standard-input commands that read and set them.
#include "sim/sim_command.h"
#include "sim/sim_scene.h"
#include "sim/sim_settings.h"
#include "sim_fixture.h"

#include <map>
#include <set>
#include <string>

namespace {

// Channel 1's and channel 2's level words; the current-scene word.
constexpr uint16_t kCh1Level = 76, kCh2Level = 138, kScene = 3007;

std::vector<uint8_t> text(const std::string &t) {
    return {t.begin(), t.end()};
}

class SimScene : public SimFixture {
protected:
    // The frames of the datagrams sent, in order.
    std::vector<sim_frame_t> frames_of(const std::vector<sim_out_t> &sent) {
        std::vector<sim_frame_t> out;
        kept.clear();
        for (const sim_out_t &o : sent) kept.push_back(o.bytes);
        for (const std::vector<uint8_t> &b : kept)
            for (const sim_frame_t &f : sim_datagram_parse(b).frames) out.push_back(f);
        return out;
    }
    // The pairs of every 0x25 frame.
    static std::map<uint16_t, uint16_t> changes_of(const std::vector<sim_frame_t> &frames) {
        std::map<uint16_t, uint16_t> out;
        for (const sim_frame_t &f : frames)
            if (f.command == 0x25)
                for (auto [id, value] : sim_test_pairs(f.payload)) out[id] = value;
        return out;
    }
    uint16_t value(uint16_t id) { return sim_param_get(sim.consoles[desk].params, id); }
    std::string run(const std::string &line) {
        std::string out;
        sim_command_run(sim, line, 0, out);
        return out;
    }

    std::vector<std::vector<uint8_t>> kept;
};

} // namespace

TEST_F(SimScene, EachSlotStartsWithItsOwnFaderLevels) {
    const sim_console_t &c = sim.consoles[desk];
    EXPECT_EQ(c.scenes[0][kCh1Level], value(kCh1Level)) << "slot 1 is the starting table";
    std::set<uint16_t> levels;
    for (int s = 1; s <= SIM_SCENE_SLOTS; s++) levels.insert(c.scenes[size_t(s - 1)][kCh2Level]);
    EXPECT_EQ(levels.size(), size_t(SIM_SCENE_SLOTS));
    EXPECT_EQ(c.scenes[4][kCh1Level], sim_scene_seed_value(5, kCh1Level));
    EXPECT_EQ(c.scenes[4][kCh1Level], 1215 - 40);
}

TEST_F(SimScene, ACallLoadsTheSlotSendsWhatChangedAndAnswers) {
    send_frame(desk, 0x01, {5});
    const std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f.back().command, 0x01);
    EXPECT_EQ(std::vector<uint8_t>(f.back().payload.begin(), f.back().payload.end()),
              std::vector<uint8_t>{5});
    const std::map<uint16_t, uint16_t> changed = changes_of(f);
    EXPECT_EQ(changed.at(kCh1Level), 1215 - 40);
    EXPECT_EQ(changed.at(kScene), 5);
    EXPECT_EQ(changed.count(20), 0u) << "meter words are not part of a scene";
    EXPECT_EQ(value(kCh1Level), 1215 - 40);
    EXPECT_EQ(value(kScene), 5);
    EXPECT_EQ(run("getscene"), "scene 5\n");

    send_frame(desk, 0x01, {13});
    send_frame(desk, 0x01, {0});
    EXPECT_TRUE(take().empty()) << "no slot 13 or 0";
}

TEST_F(SimScene, ASaveStoresTheCurrentWordsIntoTheSlot) {
    send_frame(desk, 0x03, {0x00, 0x4C, 0x03, 0x20}); // channel 1 at 800
    send_frame(desk, 0x11, {7});
    const std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].command, 0x11);
    EXPECT_EQ(run("getscene 7 76"), "scenevalue 7 76 800\n");
    send_frame(desk, 0x01, {2});
    take();
    send_frame(desk, 0x01, {7});
    take();
    EXPECT_EQ(value(kCh1Level), 800) << "called back";
}

TEST_F(SimScene, RenamesAreStoredEchoedAndReadBack) {
    send_frame(desk, 0x10, text(std::string("\x03") + "Finale"));
    std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].command, 0x10);
    EXPECT_EQ(std::vector<uint8_t>(f[0].payload.begin(), f[0].payload.end()),
              text(std::string("\x03") + "Finale"));
    send_frame(desk, 0x04, {3});
    f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(f[0].payload.begin(), f[0].payload.end()),
              text(std::string("\x03") + "Finale"));
    EXPECT_EQ(run("getscene 3"), "scene 3 Finale\n");

    EXPECT_EQ(run("scene 4 Side B"), "");
    f = frames_of(take());
    ASSERT_EQ(f.size(), 1u) << "a rename on the console goes to its peer";
    EXPECT_EQ(std::vector<uint8_t>(f[0].payload.begin(), f[0].payload.end()),
              text(std::string("\x04") + "Side B"));
    EXPECT_EQ(run("scene 17 x"), "error usage: scene <scene 1..16> [<text>]\n");
}

TEST_F(SimScene, TheSceneKeyLockIsQueriedAndSet) {
    const std::string query = "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n";
    send_frame(desk, 0x39, text(query));
    std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(std::string(f[0].payload.begin(), f[0].payload.end()),
              "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=OFF");
    send_frame(desk, 0x3A, text("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON"));
    f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(std::string(f[0].payload.begin(), f[0].payload.end()),
              "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON\nRESULT=OK");
    EXPECT_TRUE(sim.consoles[desk].scene_keylock);
    send_frame(desk, 0x3A, text("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=MAYBE"));
    EXPECT_TRUE(take().empty());
}

TEST_F(SimScene, TheDeviceNameIsStoredEchoedAndAnswersDiscovery) {
    send_frame(desk, 0x3A, text("DEVNAME=Front of House"));
    std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(std::string(f[0].payload.begin(), f[0].payload.end()), "DEVNAME=Front of House");
    EXPECT_EQ(run("getdevname"), "devname Front of House\n");
    send_frame(desk, 0x3A, text("DEVNAME=" + std::string(70, 'n')));
    take();
    EXPECT_EQ(sim.consoles[desk].name, std::string(63, 'n'));
}

TEST_F(SimScene, AFactoryResetRestoresTheSeededConsole) {
    send_frame(desk, 0x03, {0x00, 0x4C, 0x03, 0x20});
    send_frame(desk, 0x2F, text(std::string("\x01") + "Snare 2"));
    send_frame(desk, 0x3A, text("DEVNAME=Renamed"));
    send_frame(desk, 0x10, text(std::string("\x01") + "Other"));
    take();
    send_frame(desk, 0x03, {0x00, 0x38, 0xFA, 0xC6});
    EXPECT_TRUE(take().empty()) << "another word on 56 is only stored";

    send_frame(desk, 0x03, {0x00, 0x38, 0xFA, 0xC7});
    const std::vector<sim_frame_t> f = frames_of(take());
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f.back().command, 0x3A);
    EXPECT_EQ(std::string(f.back().payload.begin(), f.back().payload.end()),
              "CMD=RESET\nRESULT=OK");
    const std::map<uint16_t, uint16_t> changed = changes_of(f);
    EXPECT_EQ(changed.at(kCh1Level), 1215);
    EXPECT_EQ(changed.at(SIM_FACTORY_RESET_ID), 0);
    bool name_sent = false;
    for (const sim_frame_t &fr : f)
        name_sent |= fr.command == 0x2E && !fr.payload.empty() && fr.payload[0] == 1;
    EXPECT_TRUE(name_sent) << "the restored name goes to the client";
    EXPECT_EQ(value(kCh1Level), 1215);
    EXPECT_EQ(sim.consoles[desk].names[1], "Snare");
    EXPECT_EQ(run("getdevname"), "devname Desk A\n");
    EXPECT_EQ(run("getscene 1"), "scene 1 Soundcheck\n");
}
