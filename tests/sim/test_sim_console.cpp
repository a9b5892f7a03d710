// The consoles' answers: discovery, reads against the seeding rule, writes, names, scene names,
// text queries, tagged datagrams and changes made on the console's surface.
#include "sim/sim_params.h"
#include "sim_fixture.h"

#include <set>
#include <string>

using bytes_t = std::vector<uint8_t>;

static bytes_t id_list(uint16_t first, size_t count) {
    bytes_t ids;
    for (size_t i = 0; i < count; i++) {
        uint16_t id = static_cast<uint16_t>(first + i);
        ids.push_back(static_cast<uint8_t>(id >> 8));
        ids.push_back(static_cast<uint8_t>(id));
    }
    return ids;
}

static std::string text_of(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

using SimConsole = SimFixture;

TEST_F(SimConsole, ProbeIsAnsweredFromEveryConsoleSocket) {
    receive(desk, {0x80, 0x04, 0x00, 0x00, 0x25, 0x68});
    auto out = take();
    ASSERT_EQ(out.size(), 2u);
    struct {
        int console;
        uint8_t type;
        const char *name;
    } expected[] = {{desk, 0x3A, "Desk A"}, {other, 0x21, "Other"}};
    for (size_t i = 0; i < 2; i++) {
        const bytes_t &d = out[i].bytes;
        EXPECT_EQ(out[i].console, expected[i].console);
        EXPECT_EQ(out[i].to.sin_port, app.sin_port);
        ASSERT_GE(d.size(), 11u);
        EXPECT_EQ(d[0], 0x80);
        EXPECT_EQ(d[1] + 2u, d.size());
        EXPECT_EQ(d[2], 0x00);
        EXPECT_EQ(d[6], expected[i].type);
        EXPECT_EQ(std::string(d.begin() + 8, d.end() - 2), expected[i].name);
        EXPECT_EQ(sim_datagram_parse(d).frames.size(), 1u) << "valid CRC";
    }
    send_frame(desk, 0x00, {0x01});
    EXPECT_TRUE(take().empty()) << "command 0 with another payload is no probe";
}

TEST_F(SimConsole, ReadOfSixtyIdsIsOneFrameOfTheSeededPairs) {
    send_frame(desk, 0x06, id_list(64, 60)); // channel 1's block and the start of channel 2's
    auto out = take();
    ASSERT_EQ(out.size(), 1u);
    sim_parsed_t parsed = sim_datagram_parse(out[0].bytes);
    ASSERT_EQ(parsed.frames.size(), 1u);
    EXPECT_EQ(parsed.frames[0].command, 0x06);
    ASSERT_EQ(parsed.frames[0].payload.size(), 240u);
    auto pairs = sim_test_pairs(parsed.frames[0].payload);
    for (size_t i = 0; i < pairs.size(); i++) {
        EXPECT_EQ(pairs[i].first, 64 + i);
        EXPECT_EQ(pairs[i].second, sim_seed_value(static_cast<uint16_t>(64 + i))) << 64 + i;
    }
    // Hand-computed from the rule in sim/README.md.
    std::pair<uint16_t, uint16_t> known[] = {
        {65, 0},             // channel 0 phantom off
        {72, 10},            // channel 0 gain
        {74, 1},             // channel 0 not muted
        {75, 95},            // channel 0 pan
        {76, 1215},          // channel 0 level
        {77, 0x8000 | 800},  // channel 0 send to aux 0, pre-fader
        {79, 900},           // channel 0 send to aux 2
        {89, 700},           // channel 0 send to FX 1
        {90, 820},           // channel 0 send to FX 2
        {91, 0},             // an offset without a seeded value
        {100, 1},            // channel 0 EQ on
        {103, 80},           // channel 0 high-pass at 80 Hz
        {105, 20600},        // channel 0 low-pass off
        {106, 7},            // channel 0 band 1 a bell
        {107, 0x8000 | 800}, // at 80.0 Hz
        {108, 440},          // -6.0 dB
        {122, 7},            // channel 0 band 5 a bell
    };
    for (auto [id, value] : known) EXPECT_EQ(pairs[id - 64].second, value) << id;
}

TEST_F(SimConsole, LongReadsSplitIntoFramesOfOneDatagram) {
    bytes_t ids = id_list(6150, 60); // runs past the end of table A
    bytes_t more = id_list(8160, 62);
    ids.insert(ids.end(), more.begin(), more.end()); // 122 ids: only the first 120 count
    send_frame(desk, 0x06, ids);
    auto out = take();
    ASSERT_EQ(out.size(), 1u);
    sim_parsed_t parsed = sim_datagram_parse(out[0].bytes);
    ASSERT_EQ(parsed.frames.size(), 2u);
    EXPECT_EQ(parsed.frames[0].payload.size(), 62u * 4);
    EXPECT_EQ(parsed.frames[1].payload.size(), 58u * 4);
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    for (const sim_frame_t &f : parsed.frames)
        for (auto p : sim_test_pairs(f.payload)) pairs.push_back(p);
    ASSERT_EQ(pairs.size(), 120u);
    EXPECT_EQ(pairs[49].first, 6199);
    EXPECT_EQ(pairs[50].first, 6200);
    EXPECT_EQ(pairs[50].second, 0) << "no storage reads 0";
    EXPECT_EQ(pairs[119].first, 8160 + 59);
}

TEST_F(SimConsole, EmptyOrOddReadRequests) {
    send_frame(desk, 0x06, {});
    EXPECT_TRUE(take().empty());
    send_frame(desk, 0x06, {0x00, 0x4C, 0x00});
    auto out = take();
    ASSERT_EQ(out.size(), 1u);
    auto pairs = sim_test_pairs(sim_datagram_parse(out[0].bytes).frames.at(0).payload);
    EXPECT_EQ(pairs, (std::vector<std::pair<uint16_t, uint16_t>>{{76, 1215}}));
}

TEST_F(SimConsole, RawConnectReadIsAnsweredWithoutHandshake) {
    receive(other, {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5});
    auto out = take();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].console, other);
    EXPECT_EQ(out[0].bytes, sim_test_frame(0x06, {0x00, 0x00, 0x00, 0x00}));
}

TEST_F(SimConsole, SeedDiffersFromFreshDefaultsInEveryLevelAndPan) {
    std::set<uint16_t> channel_levels;
    int muted = 0;
    for (uint16_t c = 0; c < SIM_CH_COUNT; c++) {
        uint16_t block = SIM_CH_BASE + c * SIM_CH_STRIDE;
        uint16_t level = sim_seed_value(block + SIM_CH_LEVEL);
        uint16_t pan = sim_seed_value(block + SIM_CH_PAN);
        EXPECT_TRUE(level != 0 && level != 1200 && level <= 1300) << "channel " << c;
        EXPECT_TRUE(pan != 100 && pan <= 200) << "channel " << c;
        channel_levels.insert(level);
        muted += sim_seed_value(block + SIM_CH_MUTE) == 0;
    }
    EXPECT_GE(channel_levels.size(), 8u) << "faders at various levels";
    EXPECT_GT(muted, 0);
    for (uint16_t b = 0; b < SIM_BUS_COUNT; b++) {
        uint16_t level = sim_seed_value(SIM_BUS_BASE + b * SIM_BUS_STRIDE + SIM_BUS_LEVEL);
        EXPECT_TRUE(level != 0 && level != 1200 && level <= 1300) << "bus " << b;
    }
    for (uint16_t f = 0; f < SIM_FX_COUNT; f++) {
        uint16_t level = sim_seed_value(SIM_FX_BASE + f * SIM_FX_STRIDE + SIM_FX_LEVEL);
        EXPECT_TRUE(level != 0 && level != 1200) << "fx " << f;
    }
    for (uint16_t id = SIM_BUS_PAN_BASE; id < SIM_BUS_PAN_BASE + SIM_BUS_PAN_COUNT; id++)
        EXPECT_NE(sim_seed_value(id), 100) << id;
    for (uint16_t id = SIM_SEND_PAN_BASE; id < SIM_SEND_PAN_BASE + SIM_SEND_PAN_COUNT; id++)
        EXPECT_NE(sim_seed_value(id), 100) << id;
    EXPECT_EQ(sim_seed_value(3055), 0) << "no channel links";
    EXPECT_EQ(sim_seed_value(3056), 0) << "no bus links";
}

TEST_F(SimConsole, WritesAreStoredWithoutAnswer) {
    send_frame(desk, 0x03, {0x00, 0x4C, 0x03, 0x84, 0x20, 0x01, 0x00, 0x07}); // 76 = 900, 8193 = 7
    send_frame(desk, 0x03, {0x7F, 0x00, 0x00, 0x34}); // selects the gain-reduction source
    send_frame(desk, 0x03, {0x18, 0x38, 0x00, 0x01}); // 6200: no storage
    EXPECT_TRUE(take().empty());
    const sim_params_t &p = sim.consoles[desk].params;
    EXPECT_EQ(sim_param_get(p, 76), 900);
    EXPECT_EQ(sim_param_get(p, 8193), 7);
    EXPECT_EQ(sim_param_get(p, 6200), 0);
    EXPECT_EQ(sim_param_get(sim.consoles[other].params, 76), 1215) << "consoles are separate";
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].direction, SIM_RX);
}

TEST_F(SimConsole, NameRequestsAndRenames) {
    std::string forty(40, 'x');
    struct {
        const char *what;
        uint8_t command;
        bytes_t payload;
        bytes_t reply; // empty: no reply
    } cases[] = {
        {"seeded name", 0x2E, {0}, {0, 'K', 'i', 'c', 'k'}},
        {"empty slot", 0x2E, {20}, {20}},
        {"slot 64 is no slot", 0x2E, {64}, {}},
        {"no index", 0x2E, {}, {}},
        {"rename is confirmed", 0x2F, {5, 'L', 'e', 'a', 'd'}, {5, 'L', 'e', 'a', 'd'}},
        {"trailing zeros dropped", 0x2F, {6, 'B', 'a', 's', 's', 0, 0}, {6, 'B', 'a', 's', 's'}},
        {"rename to empty", 0x2F, {7}, {7}},
        {"rename of slot 64", 0x2F, {64, 'X'}, {}},
    };
    for (const auto &tc : cases) {
        send_frame(desk, tc.command, tc.payload);
        auto out = take();
        if (tc.reply.empty()) {
            EXPECT_TRUE(out.empty()) << tc.what;
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << tc.what;
        EXPECT_EQ(out[0].bytes, sim_test_frame(0x2E, tc.reply)) << tc.what;
    }
    EXPECT_EQ(sim.consoles[desk].names[5], "Lead");
    EXPECT_EQ(sim.consoles[desk].names[7], "");

    bytes_t long_name{9};
    long_name.insert(long_name.end(), forty.begin(), forty.end());
    send_frame(desk, 0x2F, long_name);
    take();
    EXPECT_EQ(sim.consoles[desk].names[9], std::string(32, 'x'));
}

TEST_F(SimConsole, SceneNames) {
    struct {
        bytes_t payload;
        bytes_t reply;
    } cases[] = {
        {{1}, {1, 'S', 'o', 'u', 'n', 'd', 'c', 'h', 'e', 'c', 'k'}},
        {{16}, {16}},
        {{0}, {}},
        {{17}, {}},
    };
    for (const auto &tc : cases) {
        send_frame(desk, 0x04, tc.payload);
        auto out = take();
        if (tc.reply.empty()) {
            EXPECT_TRUE(out.empty()) << int(tc.payload[0]);
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].bytes, sim_test_frame(0x04, tc.reply));
        }
    }
}

TEST_F(SimConsole, TextQueryAnswersTheIdentity) {
    struct {
        std::string query;
        std::string answer;
    } cases[] = {
        {"DEVNAME=\nFW_VER=\nFW_BUILD=", "DEVNAME=Desk A\nFW_VER=1.6.2\nFW_BUILD=2403"},
        {"LAYER=", "LAYER="},
        {"FW_VER=\n\nWIFI_SSID=\n", "FW_VER=1.6.2\nWIFI_SSID="},
    };
    for (const auto &tc : cases) {
        send_frame(desk, 0x39, bytes_t(tc.query.begin(), tc.query.end()));
        auto out = take();
        ASSERT_EQ(out.size(), 1u) << tc.query;
        sim_parsed_t parsed = sim_datagram_parse(out[0].bytes);
        ASSERT_EQ(parsed.frames.size(), 1u);
        EXPECT_EQ(parsed.frames[0].command, 0x39);
        EXPECT_EQ(text_of(parsed.frames[0].payload), tc.answer);
    }
}

TEST_F(SimConsole, TaggedDatagramIsHandledAndItsTrailerKept) {
    bytes_t datagram = sim_test_frame(0x03, {0x00, 0x4C, 0x02, 0x00});
    bytes_t trailer = {0, 0, 0, 1, 10, 11, 12, 13, 14, 15, 16, 17};
    datagram.insert(datagram.end(), trailer.begin(), trailer.end());
    receive(other, datagram);
    EXPECT_EQ(sim_param_get(sim.consoles[other].params, 76), 0x200);
    EXPECT_EQ(sim.consoles[other].link.tagged_datagrams, 1u);
    EXPECT_EQ(sim.consoles[other].link.last_trailer.counter, 1u);
    EXPECT_EQ(sim.consoles[other].link.last_trailer.tag[7], 17);
    EXPECT_EQ(sim.consoles[desk].link.tagged_datagrams, 0u);
}

TEST_F(SimConsole, SurfaceChangesGoToTheLatestSenderAndAreStored) {
    sim_pair_t pairs[] = {{76, 1000}, {3007, 2}};
    EXPECT_TRUE(sim_inject_values(sim, desk, pairs, 5));
    EXPECT_TRUE(take(5).empty()) << "nobody has spoken to the console yet";
    EXPECT_EQ(sim_param_get(sim.consoles[desk].params, 76), 1000);

    send_frame(desk, 0x25, {0x00, 0x4C, 0x03, 0xE8}); // an acknowledgement: recorded only
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(recorded.back().direction, SIM_RX);
    EXPECT_TRUE(sim_inject_values(sim, desk, pairs, 7));
    auto out = take(7);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].to.sin_port, app.sin_port);
    EXPECT_EQ(out[0].bytes, sim_test_frame(0x25, {0x00, 0x4C, 0x03, 0xE8, 0x0B, 0xBF, 0x00, 0x02}));

    std::vector<sim_pair_t> many(64, {76, 1});
    EXPECT_FALSE(sim_inject_values(sim, desk, many, 8));
    many.resize(63);
    EXPECT_TRUE(sim_inject_values(sim, desk, many, 8));
    out = take(8);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bytes.size(), 257u) << "a 252-byte payload";

    EXPECT_TRUE(sim_inject_name(sim, desk, 3, "Toms", 9));
    out = take(9);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bytes, sim_test_frame(0x2E, {3, 'T', 'o', 'm', 's'}));
    EXPECT_FALSE(sim_inject_name(sim, desk, 64, "X", 9));
}
