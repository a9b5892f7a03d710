// The console's handshake and tag checks, driven in-process. The client's side is the
// application's signing and session code; tags are made here with SipHash directly.
#include "sim/sim_command.h"
#include "sim/sim_handshake.h"
#include "sim/sim_params.h"
#include "sim_fixture.h"

#include "link/link_session_crypto.h"
#include "link/link_sign.h"
#include "link/link_siphash.h"

#include <string>

using bytes_t = std::vector<uint8_t>;

namespace {

constexpr uint8_t CONNECT_READ[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};

bytes_t with_crc(bytes_t body) {
    const uint16_t crc = sim_crc16(body);
    body.push_back(static_cast<uint8_t>(crc >> 8));
    body.push_back(static_cast<uint8_t>(crc));
    return body;
}

bytes_t write_frame(uint16_t id, uint16_t value) {
    return sim_test_frame(0x03, {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id),
                                 static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// The client's view of a handshake: its signing set and what the console sent it.
struct client_t {
    secrets_set_t set{};
    bytes_t challenge, nonce, data;
    uint64_t key[2] = {0, 0};

    bytes_t auth_response() const {
        bytes_t body(LINK_AUTH_RESPONSE_BODY_LEN);
        EXPECT_EQ(link_auth_response_body(set, challenge.data(), body.data()), 0);
        return with_crc(body);
    }
    bytes_t session_answer() const {
        uint8_t answer[8];
        link_session_answer(set, nonce.data(), data.data(), answer);
        bytes_t payload{0x02};
        payload.insert(payload.end(), answer, answer + 8);
        return sim_test_frame(0xA7, payload);
    }
    void derive() {
        link_session_key_derive(set, challenge.data(), nonce.data(), data.data(), key);
    }
    bytes_t tagged(const bytes_t &frame, uint32_t counter) const {
        const uint8_t c[] = {static_cast<uint8_t>(counter >> 24),
                             static_cast<uint8_t>(counter >> 16),
                             static_cast<uint8_t>(counter >> 8), static_cast<uint8_t>(counter)};
        const uint64_t tag = crypto_siphash24(key[0], key[1], c, 4, frame.data(), frame.size());
        bytes_t out = frame;
        out.insert(out.end(), c, c + 4);
        for (int i = 0; i < 8; i++) out.push_back(static_cast<uint8_t>(tag >> (8 * i)));
        return out;
    }
};

class SimHandshake : public ::testing::Test {
protected:
    static constexpr int desk = 0;   // 127.0.0.2: runs the handshake
    static constexpr int direct = 1; // 127.0.0.1: skips it
    sim_t sim;
    client_t client;
    std::vector<sim_recorded_t> recorded;
    const sockaddr_in app = sim_test_addr("127.0.0.1", 40000);
    uint64_t now = 0;

    void SetUp() override {
        ASSERT_EQ(secrets_set_generate(&client.set), 0);
        sim.secrets = client.set;
        sim_console_add(sim, sim_test_addr("127.0.0.2", 8086), 0x3A, "Desk");
        sim_console_add(sim, sim_test_addr("127.0.0.1", 8086), 0x3A, "Direct");
        sim.record = sim_test_recorder(recorded);
    }

    // What the console sent back for one datagram.
    std::vector<bytes_t> send(const bytes_t &datagram, int console = desk,
                              const sockaddr_in *from = nullptr) {
        sim_receive(sim, console, from ? *from : app, datagram, ++now);
        std::vector<bytes_t> out;
        for (sim_out_t &o : sim_take_due(sim, now)) {
            EXPECT_EQ(o.to.sin_port, (from ? *from : app).sin_port);
            out.push_back(std::move(o.bytes));
        }
        return out;
    }
    // The connect read; keeps the challenge of the 0xA1 that answers it.
    void connect() {
        const std::vector<bytes_t> out =
            send(bytes_t(std::begin(CONNECT_READ), std::end(CONNECT_READ)));
        ASSERT_EQ(out.size(), 1u);
        take_auth_challenge(out[0]);
    }
    void take_auth_challenge(const bytes_t &d) {
        ASSERT_EQ(d.size(), 40u);
        EXPECT_EQ(bytes_t(d.begin(), d.begin() + 4), (bytes_t{0x80, 0x26, 0xA1, 0x02}));
        EXPECT_EQ(sim_datagram_parse(d).frames.size(), 1u) << "valid CRC";
        client.challenge.assign(d.begin() + 6, d.begin() + 38);
    }
    void take_session_challenge(const bytes_t &d) {
        ASSERT_EQ(d.size(), 30u);
        EXPECT_EQ(bytes_t(d.begin(), d.begin() + 4), (bytes_t{0x80, 0x1C, 0xA7, 0x02}));
        EXPECT_EQ(sim_datagram_parse(d).frames.size(), 1u) << "valid CRC";
        client.nonce.assign(d.begin() + 4, d.begin() + 12);
        client.data.assign(d.begin() + 12, d.begin() + 28);
    }
    // Signature accepted: 0xA3, then the session challenge unless it is switched off.
    void authenticate() {
        connect();
        const std::vector<bytes_t> out = send(client.auth_response());
        ASSERT_EQ(out.size(), sim.controls.session_challenge ? 2u : 1u);
        EXPECT_EQ(out[0], sim_test_frame(0xA3, {0x02}));
        if (out.size() == 2) take_session_challenge(out[1]);
    }
    void key() {
        authenticate();
        EXPECT_TRUE(send(client.session_answer()).empty());
        client.derive();
        ASSERT_TRUE(sim.consoles[desk].link.keyed);
    }
    uint16_t value(uint16_t id) const { return sim_param_get(sim.consoles[desk].params, id); }
    std::vector<std::string> refusals() {
        std::vector<std::string> out;
        for (const sim_recorded_t &r : recorded)
            if (r.direction == SIM_REFUSED) out.push_back(r.reason);
        recorded.clear();
        return out;
    }
};

} // namespace

TEST_F(SimHandshake, TheConnectReadIsChallengedOffTheFirstAddressOnly) {
    const bytes_t read(std::begin(CONNECT_READ), std::end(CONNECT_READ));
    const std::vector<bytes_t> direct_out = send(read, direct);
    ASSERT_EQ(direct_out.size(), 1u);
    EXPECT_EQ(direct_out[0][2], 0x06) << "answered at once";

    connect();
    const bytes_t first = client.challenge;
    connect();
    EXPECT_NE(client.challenge, first) << "a fresh challenge per connection";
    EXPECT_TRUE(refusals().empty());
}

TEST_F(SimHandshake, NothingButDiscoveryBeforeTheSignature) {
    connect();
    EXPECT_TRUE(send(write_frame(76, 5)).empty());
    EXPECT_TRUE(send(sim_test_frame(0x06, {0x00, 0x4C})).empty());
    EXPECT_NE(value(76), 5);
    EXPECT_EQ(refusals(), (std::vector<std::string>{"unauthenticated", "unauthenticated"}));
    EXPECT_EQ(send(sim_test_frame(0x00, {0x00})).size(), 2u) << "both consoles answer a probe";
}

TEST_F(SimHandshake, TaggedFramesNeedTheKeyAndARisingCounter) {
    key();
    const bytes_t good = client.tagged(write_frame(76, 1), 1);
    bytes_t bad_tag = client.tagged(write_frame(76, 2), 2);
    bad_tag.back() ^= 0x01;
    // Another frame, with its own good CRC, in front of the trailer made for the first.
    bytes_t bad_frame = client.tagged(write_frame(76, 3), 2);
    const bytes_t swapped = write_frame(76, 0x303);
    std::copy(swapped.begin(), swapped.end(), bad_frame.begin());
    bytes_t two_frames = write_frame(77, 9);
    const bytes_t second = client.tagged(write_frame(76, 4), 2);
    two_frames.insert(two_frames.end(), second.begin(), second.end());
    struct Case {
        const char *what;
        bytes_t datagram;
        uint16_t value_after; // of id 76
        const char *refused;  // reason, or null when acted on
    };
    const Case cases[] = {
        {"counter 1", good, 1, nullptr},
        {"the same again", good, 1, "counter"},
        {"a bad tag", bad_tag, 1, "tag"},
        {"another frame under the tag", bad_frame, 1, "tag"},
        {"untagged", write_frame(76, 6), 1, "untagged"},
        {"a second frame before the trailer", two_frames, 1, "untagged"},
        {"counter 5, after a gap", client.tagged(write_frame(76, 7), 5), 7, nullptr},
        {"counter 4, below it", client.tagged(write_frame(76, 8), 4), 7, "counter"},
        {"counter 6", client.tagged(write_frame(76, 9), 6), 9, nullptr},
    };
    for (const Case &c : cases) {
        send(c.datagram);
        EXPECT_EQ(value(76), c.value_after) << c.what;
        EXPECT_EQ(refusals(),
                  c.refused ? std::vector<std::string>{c.refused} : std::vector<std::string>{})
            << c.what;
    }
    EXPECT_EQ(value(77), sim_seed_value(77)) << "nothing of a refused datagram is acted on";
    EXPECT_EQ(sim.consoles[desk].link.tagged_datagrams, 3u);
    EXPECT_EQ(sim.consoles[desk].link.refused, 6u);
    const std::vector<bytes_t> reply = send(client.tagged(sim_test_frame(0x06, {0x00, 0x4C}), 7));
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0], sim_test_frame(0x06, {0x00, 0x4C, 0x00, 0x09})) << "replies are plain";
}

TEST_F(SimHandshake, AWrongSignatureOrAnswerIsRefusedWithItsReason) {
    secrets_set_t other{};
    ASSERT_EQ(secrets_set_generate(&other), 0);
    struct Case {
        const char *what;
        bool wrong_signing_key, wrong_mix;
        uint8_t reason;
        const char *recorded;
    };
    const Case cases[] = {
        {"another signing key", true, false, SIM_REFUSE_SIGNATURE, "signature"},
        {"other mixes", false, true, SIM_REFUSE_ANSWER, "answer"},
    };
    for (const Case &c : cases) {
        client.set = sim.secrets;
        if (c.wrong_signing_key) {
            std::copy(std::begin(other.nonce_prefix), std::end(other.nonce_prefix),
                      client.set.nonce_prefix);
            std::copy(std::begin(other.scalar_addend_1), std::end(other.scalar_addend_1),
                      client.set.scalar_addend_1);
            std::copy(std::begin(other.scalar_addend_2), std::end(other.scalar_addend_2),
                      client.set.scalar_addend_2);
            std::copy(std::begin(other.public_key), std::end(other.public_key),
                      client.set.public_key);
        }
        if (c.wrong_mix)
            std::copy(std::begin(other.mix_b), std::end(other.mix_b), client.set.mix_b);
        connect();
        std::vector<bytes_t> out = send(client.auth_response());
        if (!c.wrong_signing_key) {
            ASSERT_EQ(out.size(), 2u) << c.what;
            take_session_challenge(out[1]);
            out = send(client.session_answer());
        }
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0], sim_test_frame(0xA4, {0x02, c.reason})) << c.what;
        EXPECT_EQ(refusals(), std::vector<std::string>{c.recorded}) << c.what;
        EXPECT_FALSE(sim.consoles[desk].link.authenticated) << c.what;
        EXPECT_FALSE(sim.consoles[desk].link.keyed) << c.what;
        EXPECT_TRUE(send(write_frame(76, 5)).empty()) << c.what;
        EXPECT_EQ(refusals(), std::vector<std::string>{"unauthenticated"}) << c.what;
    }
}

TEST_F(SimHandshake, AnswersNobodyAskedForAreRefusedSilently) {
    connect();
    client.nonce.assign(8, 1);
    client.data.assign(16, 2);
    EXPECT_TRUE(send(client.session_answer()).empty());
    EXPECT_EQ(refusals(), std::vector<std::string>{"unexpected"});
    send(client.auth_response());
    EXPECT_TRUE(send(client.auth_response()).empty()) << "the challenge was answered already";
    EXPECT_EQ(refusals(), std::vector<std::string>{"unexpected"});
}

TEST_F(SimHandshake, WithoutSessionChallengeTheLinkStaysUntagged) {
    sim.controls.session_challenge = false;
    authenticate();
    EXPECT_FALSE(sim.consoles[desk].link.session_pending);
    send(write_frame(76, 33));
    EXPECT_EQ(value(76), 33);
    // The session's first read is the connect read's bytes: from the client it is a read.
    const std::vector<bytes_t> out =
        send(bytes_t(std::begin(CONNECT_READ), std::end(CONNECT_READ)));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][2], 0x06);
    EXPECT_EQ(refusals(), (std::vector<std::string>{}));
    const sockaddr_in newcomer = sim_test_addr("127.0.0.1", 40001);
    const std::vector<bytes_t> challenged =
        send(bytes_t(std::begin(CONNECT_READ), std::end(CONNECT_READ)), desk, &newcomer);
    ASSERT_EQ(challenged.size(), 1u);
    EXPECT_EQ(challenged[0][2], 0xA1) << "another client is challenged";
}

TEST_F(SimHandshake, OnlyTheAuthenticatedClientIsActedOnAndAnswered) {
    // Untagged after the signature: the sender is all that tells the client from anyone else.
    sim.controls.session_challenge = false;
    authenticate();
    const sockaddr_in other_port = sim_test_addr("127.0.0.1", 40001),
                      other_address = sim_test_addr("127.0.0.9", 40000);
    struct Case {
        const char *what;
        const sockaddr_in *from;
        bytes_t datagram;
        size_t answers;
        const char *refused;
    };
    const bytes_t read = sim_test_frame(0x06, {0x00, 0x4C});
    const Case cases[] = {
        {"a write from the client's address on another port", &other_port, write_frame(76, 11), 0,
         "stranger"},
        {"a write from another address", &other_address, write_frame(76, 12), 0, "stranger"},
        {"a read from another port", &other_port, read, 0, "stranger"},
        {"a name from another port", &other_port, sim_test_frame(0x2F, {0, 'X'}), 0, "stranger"},
        {"a probe from anyone", &other_address, sim_test_frame(0x00, {0x00}), 2, nullptr},
        {"a read from the client", &app, read, 1, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(send(c.datagram, desk, c.from).size(), c.answers) << c.what;
        EXPECT_EQ(refusals(),
                  c.refused ? std::vector<std::string>{c.refused} : std::vector<std::string>{})
            << c.what;
    }
    EXPECT_EQ(value(76), sim_seed_value(76)) << "no stranger's write was stored";
    EXPECT_EQ(sim.consoles[desk].names[0], "Kick");
}

TEST_F(SimHandshake, AnswersFromAnotherSenderAreRefused) {
    connect();
    const sockaddr_in other_port = sim_test_addr("127.0.0.1", 40001);
    EXPECT_TRUE(send(client.auth_response(), desk, &other_port).empty());
    EXPECT_EQ(refusals(), std::vector<std::string>{"stranger"});
    EXPECT_FALSE(sim.consoles[desk].link.authenticated);
    const std::vector<bytes_t> out = send(client.auth_response());
    ASSERT_EQ(out.size(), 2u) << "the client's own answer is still awaited";
    take_session_challenge(out[1]);
    EXPECT_TRUE(send(client.session_answer(), desk, &other_port).empty());
    EXPECT_EQ(refusals(), std::vector<std::string>{"stranger"});
    EXPECT_FALSE(sim.consoles[desk].link.keyed);
}

TEST_F(SimHandshake, SurfaceChangesGoOnlyToTheClient) {
    const sockaddr_in stranger = sim_test_addr("127.0.0.9", 40000);
    const sim_pair_t change[] = {{76, 999}};
    auto changes_to = [&]() -> std::string {
        EXPECT_TRUE(sim_inject_values(sim, desk, change, now));
        std::string to;
        for (const sim_out_t &o : sim_take_due(sim, now)) {
            char text[INET_ADDRSTRLEN] = "";
            inet_ntop(AF_INET, &o.to.sin_addr, text, sizeof text);
            to += std::string(text) + ":" + std::to_string(ntohs(o.to.sin_port)) + " ";
        }
        return to;
    };
    // A refused datagram makes nobody the peer.
    send(write_frame(76, 5), desk, &stranger);
    EXPECT_EQ(changes_to(), "");
    connect();
    send(write_frame(76, 5), desk, &stranger);
    EXPECT_EQ(changes_to(), "");
    sim.controls.session_challenge = false;
    send(client.auth_response());
    send(sim_test_frame(0x06, {0x00, 0x4C}));
    EXPECT_EQ(changes_to(), "127.0.0.1:40000 ");
    // Neither a stranger's refused write nor its answered probe takes the changes away.
    send(write_frame(76, 5), desk, &stranger);
    send(sim_test_frame(0x00, {0x00}), desk, &stranger);
    EXPECT_EQ(changes_to(), "127.0.0.1:40000 ");
}

TEST_F(SimHandshake, ReChallengesKeepTheOldKeyUntilTheNewOneIsAnswered) {
    key();
    send(client.tagged(write_frame(76, 1), 1));
    std::string text;
    sim_command_run(sim, "challenge auth", now, text);
    std::vector<sim_out_t> out = sim_take_due(sim, now);
    ASSERT_EQ(out.size(), 1u);
    take_auth_challenge(out[0].bytes);
    send(client.tagged(write_frame(76, 2), 2));
    EXPECT_EQ(value(76), 2) << "the key stays while the challenge is open";
    const std::vector<bytes_t> accepted = send(client.auth_response());
    ASSERT_EQ(accepted.size(), 2u);
    take_session_challenge(accepted[1]);
    send(client.tagged(write_frame(76, 3), 3));
    EXPECT_EQ(value(76), 3) << "and until the session challenge is answered";
    send(client.session_answer());
    const client_t before = client;
    client.derive();
    send(before.tagged(write_frame(76, 4), 4));
    send(client.tagged(write_frame(76, 5), 1));
    EXPECT_EQ(value(76), 5) << "the new key counts from 1";

    sim_command_run(sim, "challenge session", now, text);
    out = sim_take_due(sim, now);
    ASSERT_EQ(out.size(), 1u);
    const bytes_t nonce = client.nonce;
    take_session_challenge(out[0].bytes);
    EXPECT_NE(client.nonce, nonce);
    send(client.session_answer());
    const client_t previous = client;
    client.derive();
    send(previous.tagged(write_frame(76, 6), 2));
    send(client.tagged(write_frame(76, 7), 1));
    EXPECT_EQ(value(76), 7);
    EXPECT_EQ(refusals(), (std::vector<std::string>{"tag", "tag"}));
    EXPECT_EQ(text, "");
}

TEST_F(SimHandshake, ChallengeCommandsNeedAClient) {
    std::string out;
    sim_command_run(sim, "challenge auth", now, out);
    sim_command_run(sim, "use 127.0.0.1", now, out);
    sim_command_run(sim, "challenge auth", now, out);
    sim_command_run(sim, "use 127.0.0.2", now, out);
    connect();
    sim_command_run(sim, "challenge session", now, out);
    sim_command_run(sim, "challenge", now, out);
    EXPECT_EQ(out, "error no client to challenge\n"
                   "error no client to challenge\n"
                   "error no client to challenge\n"
                   "error usage: challenge auth | challenge session\n");
}
