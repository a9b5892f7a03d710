// The simulated media player: status frames, the drive's listing in list chunks, keys, plays and
// the standard-input controls.
#include "sim/sim_command.h"
#include "sim/sim_media.h"
#include "sim/sim_media_tree.h"

#include "sim_fixture.h"

#include <string>

namespace {

using bytes = std::vector<uint8_t>;

// The 0x71 payloads of the datagrams due now.
std::vector<bytes> status_payloads(const std::vector<sim_out_t> &out) {
    std::vector<bytes> payloads;
    for (const sim_out_t &o : out)
        for (const sim_frame_t &f : sim_datagram_parse(o.bytes).frames)
            if (f.command == 0x71) payloads.emplace_back(f.payload.begin(), f.payload.end());
    return payloads;
}

// The stream bytes that the list chunks among payloads carry, in order.
bytes list_stream(const std::vector<bytes> &payloads) {
    bytes stream;
    for (const bytes &p : payloads) {
        EXPECT_EQ(p.size(), 12u);
        if (p[0] != 0x82) continue;
        EXPECT_LE(p[1], 10);
        stream.insert(stream.end(), p.begin() + 2, p.begin() + 2 + p[1]);
    }
    return stream;
}

struct record_t {
    uint8_t kind, flags;
    uint16_t token;
    uint32_t id;
    bytes name;
};

// One record the stream holds exactly, its sum checked.
record_t record_of(const bytes &s) {
    record_t r{};
    EXPECT_GE(s.size(), 13u);
    if (s.size() < 13) return r;
    EXPECT_EQ(s[0], 0xAA);
    EXPECT_EQ(size_t(s[1] << 8 | s[2]) + 3, s.size());
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < s.size(); i++) sum += s[i];
    EXPECT_EQ(uint8_t(sum), s.back());
    r.kind = s[3];
    r.token = uint16_t(s[4] << 8 | s[5]);
    r.flags = s[6];
    r.id = uint32_t(s[8]) << 24 | uint32_t(s[9]) << 16 | uint32_t(s[10]) << 8 | s[11];
    r.name.assign(s.begin() + 12, s.end() - 1);
    return r;
}

bytes id_request(uint32_t id, uint8_t op) {
    const uint8_t i0 = uint8_t(id >> 24), i1 = uint8_t(id >> 16), i2 = uint8_t(id >> 8),
                  i3 = uint8_t(id);
    return {i1, i0, 0xD1, i3, i2, 0xD2, op, 0x00, 0xD0};
}

bytes continue_request(uint16_t token) {
    return {uint8_t(token), uint8_t(token >> 8), 0xD1, 0x08, 0x00, 0xD0};
}

bytes text_bytes(const char *s) {
    return bytes(s, s + std::char_traits<char>::length(s));
}

class SimMediaTest : public SimFixture {
protected:
    // A request from the application, and the 0x71 payloads it brings at once.
    std::vector<bytes> request(const bytes &payload, uint64_t now = 0) {
        send_frame(desk, 0x72, payload, now);
        return status_payloads(take(now));
    }
    record_t listed(const bytes &payload) { return record_of(list_stream(request(payload))); }
    std::string command(const std::string &line, uint64_t now = 0) {
        std::string out;
        sim_command_run(sim, line, now, out);
        return out;
    }
};

} // namespace

TEST(SimMediaTree, CountsEveryFileAndListsThePlayableOnesInWalkOrder) {
    const sim_media_tree_t &tree = sim_media_tree();
    EXPECT_EQ(tree.file_count, 36);
    ASSERT_EQ(tree.tracks.size(), 34u);
    EXPECT_EQ(tree.tracks[0].name.text, "Intro.wav");
    EXPECT_EQ(tree.tracks[1].name.text, "Faixa 01.mp3");
    EXPECT_EQ(tree.tracks[30].name.text, "Faixa 30.mp3");
    EXPECT_EQ(tree.tracks[31].name.units, u"Abertura.mp3");
    EXPECT_EQ(tree.tracks[33].name.units, u"Final.wav");
}

TEST_F(SimMediaTest, TheRootListingComesOneEntryPerAnswerWithItsToken) {
    const record_t first = listed(id_request(0, 0x02));
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(first.flags, 0x00); // a folder, more to come
    EXPECT_EQ(first.token, 1);
    EXPECT_EQ(first.id, 0x00000101u);
    EXPECT_EQ(first.name, text_bytes("Album"));
    const record_t second = listed(continue_request(first.token));
    EXPECT_EQ(second.flags, 0x01);
    EXPECT_EQ(second.id, 0x10000001u);
    EXPECT_EQ(second.name, text_bytes("Intro.wav"));
    // A repeated continue answers the same entry again.
    EXPECT_EQ(listed(continue_request(first.token)).name, text_bytes("Intro.wav"));
    const record_t last = listed(continue_request(4));
    EXPECT_EQ(last.flags, 0x40 | 0x80); // a folder, the last entry, a UTF-16 name
    EXPECT_EQ(last.id, 0x00000103u);
    EXPECT_EQ(last.name, (bytes{'M', 0, 0xFA, 0, 's', 0, 'i', 0, 'c', 0, 'a', 0, ' ', 0,
                                'a', 0, 'o',  0, ' ', 0, 'v', 0, 'i', 0, 'v', 0, 'o', 0}));
    EXPECT_TRUE(request(continue_request(5)).empty()); // past the end
}

TEST_F(SimMediaTest, AnEmptyFolderAnswersKindTwoAndNamesKeepTheirSurrogatePairs) {
    const record_t empty = listed(id_request(0x00000102, 0x02));
    EXPECT_EQ(empty.kind, 2);
    EXPECT_EQ(empty.id, 0x00000102u);
    EXPECT_TRUE(empty.name.empty());
    const record_t night = listed(id_request(0x00000103, 0x02));
    // "Noite " and U+1F3B5 as the pair D83C DFB5, little-endian.
    EXPECT_EQ(bytes(night.name.end() - 4, night.name.end()), (bytes{0x3C, 0xD8, 0xB5, 0xDF}));
    EXPECT_TRUE(list_stream(request(id_request(0x0BAD0BAD, 0x02))).empty());
}

TEST_F(SimMediaTest, StatusFramesFlowOnceTheClientAddressesThePlayer) {
    send_frame(desk, 0x06, {0x00, 0x00});
    take(0);
    sim_media_advance(sim, 0);
    EXPECT_TRUE(take(0).empty());
    EXPECT_EQ(sim_media_wait_ms(sim, 0), -1);
    // A request the player does not know still addresses it.
    send_frame(desk, 0x72, {0x01});
    sim_media_advance(sim, 10);
    const std::vector<bytes> first = status_payloads(take(10));
    ASSERT_EQ(first.size(), 2u);
    // Drive present, u-disk, stopped, 36 files little-endian, no track.
    EXPECT_EQ(first[0], (bytes{2, 2, 1, 0, 0, 36, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first[1][0], 0x80);
    EXPECT_EQ(sim_media_wait_ms(sim, 10), 500);
    sim_media_advance(sim, 400);
    EXPECT_TRUE(take(400).empty());
    sim_media_advance(sim, 510);
    EXPECT_EQ(status_payloads(take(510)).size(), 2u);
    EXPECT_EQ(command("media status off", 600), "");
    sim_media_advance(sim, 2000);
    EXPECT_TRUE(take(2000).empty());
    EXPECT_EQ(sim_media_wait_ms(sim, 2000), -1);
}

TEST_F(SimMediaTest, APlayRequestPlaysThatFileAndTheStatusFollowsIt) {
    const uint32_t id = sim_media_tree().tracks[5].file_id;
    const std::vector<bytes> s = request(id_request(id, 0x01), 1000);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0][2], 2); // playing
    EXPECT_EQ(s[0][7] | s[0][8] << 8, 6);
    EXPECT_EQ(s[0][11], 0x10); // MP3, repeat all
    // Faixa 05, 3:19 long.
    EXPECT_EQ(s[1], (bytes{0x80, 0, 3, 19, 0x10, 0x00, 0x00, 0x08, 0, 0, 0, 0}));
    // Three seconds later the elapsed time has moved; PAUSE holds it.
    const std::vector<bytes> later = request({0x00, 0x00, 0xA1}, 4000);
    EXPECT_EQ(later[0][2], 3);
    EXPECT_EQ(later[0][10], 3);
    EXPECT_EQ(request({0x00, 0x00, 0xA6}, 9000)[0][7], 7);     // NEXT
    EXPECT_EQ(request({0x00, 0x00, 0xAA}, 9000)[0][11], 0x18); // repeat one
}

TEST_F(SimMediaTest, ModesChangeTheDevice) {
    struct {
        bytes request;
        uint8_t device, state;
    } cases[] = {
        {{0x00, 0x00, 0xC8}, 5, 1}, {{0x00, 0x00, 0xE0}, 5, 5},  {{0x00, 0x00, 0xE0}, 5, 1},
        {{0x00, 0x00, 0xC7}, 6, 1}, {{0x03, 0x00, 0xC3}, 10, 2}, {{0x01, 0x00, 0xC3}, 10, 2},
        {{0x00, 0x00, 0xA8}, 2, 1},
    };
    for (const auto &c : cases) {
        const std::vector<bytes> s = request(c.request);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0][1], c.device) << int(c.request[2]);
        EXPECT_EQ(s[0][2], c.state) << int(c.request[2]);
    }
    request({0x00, 0x00, 0xC7});
    const bytes bt = request({0x00, 0x00, 0xA2})[0];
    EXPECT_EQ(bt[10], 0); // connected
    EXPECT_EQ(bt[11], 0); // playing
}

TEST_F(SimMediaTest, CommandsUnplugTheDriveAndSetTheClaimWords) {
    request({0x00, 0x00, 0xA8});
    EXPECT_EQ(command("media unplug"), "");
    const std::vector<bytes> s = status_payloads(take(0));
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0][0], 0);
    EXPECT_EQ(s[0][5], 0);
    EXPECT_TRUE(list_stream(request(id_request(0, 0x02))).empty());
    EXPECT_EQ(command("media plug"), "");
    EXPECT_EQ(status_payloads(take(0))[0][0], 2);
    EXPECT_EQ(command("media claim 0x8001 2 3 4 0x8005 6 7 8"), "");
    EXPECT_EQ(sim_param_get(sim.consoles[desk].params, 3293), 0x8001);
    EXPECT_EQ(sim_param_get(sim.consoles[desk].params, 3300), 8);
    EXPECT_EQ(command("media claim 1 2"), "error usage: media plug | media unplug | media status "
                                          "on|off | media claim <w0> .. <w7>\n");
    EXPECT_EQ(command("media eject").substr(0, 12), "error usage:");
}
