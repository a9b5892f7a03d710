// The handshake's messages by link state, its answers, the session key and the key wait.
#include "link/link_handshake.h"

#include "host/host_log.h"
#include "link/link_secrets.h"
#include "link/link_session_crypto.h"
#include "link/link_sign.h"
#include "proto/param_store.h"
#include "proto/proto_send.h"
#include "proto/receive_test_env.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

sockaddr_in address(const char *ip, uint16_t port = 8086) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

const sockaddr_in kPeer = address("127.0.0.2");
const sockaddr_in kStranger = address("127.0.0.3");
// Any process on the console's machine, or a forger on the network, can send from here.
const sockaddr_in kPeerOtherPort = address("127.0.0.2", 40000);

bytes filled(size_t n, uint8_t first) {
    bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = (uint8_t)(first + 7 * i);
    return b;
}

const bytes kChallenge = filled(32, 0x31);
const bytes kNonce = filled(8, 0x51), kOtherNonce = filled(8, 0x52);
const bytes kData = filled(16, 0x61), kOtherData = filled(16, 0x62);

// [0x80][0x26][0xA1][version][2 bytes][challenge]; longer or shorter by extra.
bytes auth_challenge(const bytes &challenge = kChallenge, uint8_t version = 2, int extra = 0) {
    bytes payload = bytes{version, 0xEE, 0xEF} + challenge;
    payload.resize(payload.size() + extra, 0x44);
    return test_frame(LINK_MSG_AUTH_CHALLENGE, payload);
}

bytes session_challenge(const bytes &nonce = kNonce, const bytes &data = kData, uint8_t version = 2,
                        int extra = 0) {
    bytes payload = bytes{version} + nonce + data;
    payload.resize(payload.size() + extra, 0x44);
    return test_frame(LINK_MSG_SESSION_CHALLENGE, payload);
}

const bytes kAuthOk = test_frame(LINK_MSG_AUTH_OK, {});
const bytes kRead = test_frame(0x06, test_pairs({{0, 7}}));

bytes bad_crc(bytes b) {
    b.back() ^= 1;
    return b;
}

using session_key_t = std::array<uint64_t, 2>;

session_key_t key_for(const bytes &challenge, const bytes &nonce, const bytes &data) {
    session_key_t key;
    link_session_key_derive(link_secrets, challenge.data(), nonce.data(), data.data(), key.data());
    return key;
}

// The tag of a datagram [frame][counter][tag] under key, by libsodium.
bool tag_verifies(const bytes &datagram, const session_key_t &key) {
    if (datagram.size() < 17) return false;
    uint8_t k[16];
    for (int i = 0; i < 16; i++) k[i] = (uint8_t)(key[i / 8] >> (8 * (i % 8)));
    const size_t frame_len = datagram.size() - 12;
    bytes input(datagram.begin() + (long)frame_len, datagram.end() - 8);
    input.insert(input.end(), datagram.begin(), datagram.begin() + (long)frame_len);
    uint8_t tag[8];
    crypto_shorthash_siphash24(tag, input.data(), input.size(), k);
    return std::equal(tag, tag + 8, datagram.end() - 8);
}

uint32_t counter_of(const bytes &tagged) {
    const uint8_t *c = tagged.data() + tagged.size() - 12;
    return (uint32_t)c[0] << 24 | (uint32_t)c[1] << 16 | (uint32_t)c[2] << 8 | c[3];
}

class Handshake : public ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        link_peer = kPeer;
        link_state = LINK_STATE_HANDSHAKE;
        link_session_tag_on = 0;
        proto_tx_counter = 0;
        host_log_file = open_memstream(&log_buf, &log_size);
    }
    void TearDown() override {
        host_log_close();
        std::free(log_buf);
        link_session_tag_on = 0;
        link_peer = {};
        ReceiverTest::TearDown();
    }

    // The log lines written since the last call.
    std::string log_lines() {
        std::fflush(host_log_file);
        std::string out(log_buf + log_read, log_size - log_read);
        log_read = log_size;
        return out;
    }
    // As the main loop: what the handshake passes on goes to the frame receiver.
    int deliver(const bytes &d, const sockaddr_in &from = kPeer) {
        const int passed = link_handshake_datagram(d.data(), d.size(), &from, host_tick_ms());
        if (passed) test_receive(d);
        return passed;
    }
    // One parameter write through the send path; the datagram it sent.
    bytes write_sent() {
        const uint8_t payload[] = {0x00, 0x4C, 0x04, 0xB0};
        proto_send(0x03, payload, sizeof payload);
        return test_captured().back().bytes;
    }
    // Challenge, acceptance and session challenge: connected, tagged.
    void handshake(const bytes &challenge = kChallenge) {
        deliver(auth_challenge(challenge));
        deliver(kAuthOk);
        deliver(session_challenge());
    }

private:
    char *log_buf = nullptr;
    size_t log_size = 0, log_read = 0;
};

struct sent_t {
    uint8_t command;
    size_t len;
    bool operator==(const sent_t &) const = default;
};

std::ostream &operator<<(std::ostream &os, const sent_t &s) {
    return os << "(" << std::hex << (int)s.command << std::dec << ", " << s.len << ")";
}

constexpr int H = LINK_STATE_HANDSHAKE, W = LINK_STATE_KEY_WAIT, C = LINK_STATE_CONNECTED;
constexpr int D = LINK_STATE_DEMO, X = LINK_STATE_DISCOVERING;
const sent_t kA2{0xA2, 71}, kA7{0xA7, 14};

} // namespace

TEST_F(Handshake, MessagesByState) {
    struct Case {
        const char *what;
        int state;
        bytes datagram;
        sockaddr_in from;
        int next;
        const char *log;
        std::vector<sent_t> sent;
        int passed;
    };
    const bytes a1 = auth_challenge(), a1_41 = auth_challenge(kChallenge, 2, 1),
                a1_39 = auth_challenge(kChallenge, 2, -1), a1_v1 = auth_challenge(kChallenge, 1),
                a1_v0 = auth_challenge(kChallenge, 0), a1_bad = bad_crc(a1);
    const bytes a7 = session_challenge(), a7_29 = session_challenge(kNonce, kData, 2, -1),
                a7_31 = session_challenge(kNonce, kData, 2, 1),
                a7_v3 = session_challenge(kNonce, kData, 3);
    const bytes full5 = test_frame(0xA4, {0, 5}), full3 = test_frame(0xA4, {0, 3}),
                full_bare = test_frame(0xA4, {9});
    const bytes read_bad = bad_crc(kRead), two_frames = kRead + kAuthOk;
    const sockaddr_in &P = kPeer, &S = kStranger, &O = kPeerOtherPort;
    const Case cases[] = {
        {"challenge", H, a1, P, H, "@k1\n", {kA2}, 0},
        {"challenge of 41 bytes", H, a1_41, P, H, "", {}, 0},
        {"challenge of 39 bytes", H, a1_39, P, H, "", {}, 0},
        {"challenge, byte 3 not 2", H, a1_v1, P, H, "", {}, 0},
        {"challenge, bad CRC", H, a1_bad, P, H, "", {}, 0},
        {"challenge from another address", H, a1, S, H, "", {}, 0},
        {"accepted", H, kAuthOk, P, W, "@k2\n", {}, 0},
        {"console full", H, full5, P, H, "mesa cheia (motivo 5)\n", {}, 0},
        {"console full, 6 bytes", H, full_bare, P, H, "mesa cheia (motivo 0)\n", {}, 0},
        {"session challenge", H, a7, P, H, "", {kA7}, 0},
        {"session challenge of 29 bytes", H, a7_29, P, C, "@k0\n", {}, 1},
        {"session challenge, byte 3 not 2", H, a7_v3, P, C, "@k0\n", {}, 1},
        {"read reply", H, kRead, P, C, "@k0\n", {}, 1},
        {"read reply from another address", H, kRead, S, H, "", {}, 0},
        {"read reply from the console's address, another port", H, kRead, O, H, "", {}, 0},
        {"challenge from the console's address, another port", H, a1, O, H, "", {}, 0},
        {"read reply, bad CRC", H, read_bad, P, H, "", {}, 0},
        {"two frames in one datagram", H, two_frames, P, H, "", {}, 0},

        {"wait: session challenge", W, a7, P, C, "@k3\n", {kA7}, 0},
        {"wait: challenge", W, a1, P, W, "@k1\n", {kA2}, 0},
        {"wait: challenge of 41 bytes", W, a1_41, P, W, "", {}, 0},
        {"wait: accepted", W, kAuthOk, P, W, "@k2\n", {}, 0},
        {"wait: console full", W, full3, P, W, "mesa cheia (motivo 3)\n", {}, 0},
        {"wait: read reply", W, kRead, P, W, "", {}, 0},
        {"wait: session challenge of 31 bytes", W, a7_31, P, W, "", {}, 0},
        {"wait: session challenge from another address", W, a7, S, W, "", {}, 0},
        {"wait: session challenge from another port", W, a7, O, W, "", {}, 0},

        {"connected: challenge", C, a1, P, C, "@k1\n", {kA2}, 0},
        {"connected: challenge of 41 bytes", C, a1_41, P, C, "", {}, 1},
        {"connected: challenge, byte 3 not 2", C, a1_v0, P, C, "", {}, 1},
        {"connected: accepted", C, kAuthOk, P, C, "@k2\n", {}, 0},
        {"connected: console full", C, full5, P, C, "mesa cheia (motivo 5)\n", {}, 0},
        {"connected: session challenge", C, a7, P, C, "", {kA7}, 0},
        {"connected: session challenge of 29 bytes", C, a7_29, P, C, "", {}, 1},
        {"connected: read reply", C, kRead, P, C, "", {}, 1},
        {"connected: bad CRC", C, read_bad, P, C, "", {}, 1},
        {"connected: two frames in one datagram", C, two_frames, P, C, "", {}, 1},
        {"connected: from another address", C, kRead, S, C, "", {}, 0},
        {"connected: from the console's address, another port", C, kRead, O, C, "", {}, 0},
        {"connected: session challenge from another port", C, a7, O, C, "", {}, 0},

        {"demo: challenge", D, a1, P, D, "", {}, 0},
        {"demo: read reply", D, kRead, P, D, "", {}, 0},
        {"discovering: challenge", X, a1, P, X, "", {}, 0},
    };
    for (const Case &c : cases) {
        link_state = c.state;
        link_session_tag_on = 0;
        test_captured().clear();
        log_lines();
        const int passed =
            link_handshake_datagram(c.datagram.data(), c.datagram.size(), &c.from, host_tick_ms());
        EXPECT_EQ(passed, c.passed) << c.what;
        EXPECT_EQ(link_state, c.next) << c.what;
        EXPECT_EQ(log_lines(), c.log) << c.what;
        std::vector<sent_t> sent;
        for (const test_datagram &d : test_captured()) {
            sent.push_back({d.bytes.size() > 2 ? d.bytes[2] : (uint8_t)0, d.bytes.size()});
            EXPECT_EQ(d.to.sin_addr.s_addr, kPeer.sin_addr.s_addr) << c.what;
            EXPECT_EQ(d.to.sin_port, kPeer.sin_port) << c.what;
        }
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(link_session_tag_on, c.sent == std::vector<sent_t>{kA7}) << c.what;
    }
}

TEST_F(Handshake, AuthenticationAnswerIsTheSignatureOfPrefixChallengeAndThree) {
    deliver(auth_challenge());
    ASSERT_EQ(test_captured().size(), 1u);
    const bytes &a = test_captured()[0].bytes;
    ASSERT_EQ(a.size(), 71u);
    EXPECT_EQ(bytes(a.begin(), a.begin() + 5), (bytes{0x80, 0x45, 0xA2, 0x02, 0x03}));
    EXPECT_EQ(get16(&a[69]), proto_crc16(a.data(), 69)) << "CRC high byte first";
    EXPECT_EQ(bytes(link_auth_challenge, link_auth_challenge + 32), kChallenge);
    const bytes m = bytes(link_secrets.message_prefix, link_secrets.message_prefix + 12) +
                    kChallenge + bytes{0x03};
    EXPECT_EQ(crypto_sign_verify_detached(&a[5], m.data(), m.size(), link_secrets.public_key), 0);
    EXPECT_EQ(link_state, LINK_STATE_HANDSHAKE);
}

TEST_F(Handshake, SessionAnswerAndTaggedFramesUnderTheDerivedKey) {
    handshake();
    EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
    EXPECT_EQ(log_lines(), "@k1\n@k2\n@k3\n");
    ASSERT_EQ(test_captured().size(), 2u);
    const bytes &a = test_captured()[1].bytes;
    uint8_t expected[8];
    link_session_answer(link_secrets, kNonce.data(), kData.data(), expected);
    EXPECT_EQ(a, test_frame(0xA7, bytes{0x02} + bytes(expected, expected + 8)));

    const session_key_t key = key_for(kChallenge, kNonce, kData);
    for (uint32_t counter : {1u, 2u}) {
        const bytes t = write_sent();
        ASSERT_EQ(t.size(), 21u);
        EXPECT_EQ(bytes(t.begin(), t.begin() + 9), test_frame(0x03, {0x00, 0x4C, 0x04, 0xB0}));
        EXPECT_EQ(counter_of(t), counter);
        EXPECT_TRUE(tag_verifies(t, key)) << counter;
    }
}

TEST_F(Handshake, ARepeatedNonceIsAnsweredButKeepsKeyAndCounter) {
    handshake();
    const session_key_t first_key = {link_session_key[0], link_session_key[1]};
    write_sent();
    // Same nonce, other data: a new key would differ.
    deliver(session_challenge(kNonce, kOtherData));
    const bytes answer = test_captured().back().bytes;
    uint8_t expected[8];
    link_session_answer(link_secrets, kNonce.data(), kOtherData.data(), expected);
    EXPECT_EQ(answer, test_frame(0xA7, bytes{0x02} + bytes(expected, expected + 8)));
    ASSERT_NE(key_for(kChallenge, kNonce, kOtherData), first_key);
    const bytes t = write_sent();
    EXPECT_EQ(counter_of(t), 2u);
    EXPECT_TRUE(tag_verifies(t, first_key));
}

TEST_F(Handshake, ANewNonceWhileConnectedGivesANewKeyFromCounterOne) {
    handshake();
    write_sent();
    write_sent();
    deliver(session_challenge(kOtherNonce, kOtherData));
    EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
    EXPECT_EQ(bytes(link_session_nonce, link_session_nonce + 8), kOtherNonce);
    const session_key_t key = key_for(kChallenge, kOtherNonce, kOtherData);
    const bytes t = write_sent();
    EXPECT_EQ(counter_of(t), 1u);
    EXPECT_TRUE(tag_verifies(t, key));
}

TEST_F(Handshake, ANewConnectionDerivesAgainForTheSameNonce) {
    handshake();
    write_sent();
    // The connect step clears the flag; the next challenge then makes the key again.
    link_session_tag_on = 0;
    link_state = LINK_STATE_HANDSHAKE;
    handshake(filled(32, 0x99));
    const session_key_t key = key_for(filled(32, 0x99), kNonce, kData);
    const bytes t = write_sent();
    EXPECT_EQ(counter_of(t), 1u);
    EXPECT_TRUE(tag_verifies(t, key));
}

TEST_F(Handshake, KeyWaitEndsAfterAThousandMilliseconds) {
    struct Case {
        const char *what;
        uint32_t start;
        uint32_t restart_after; // a second acceptance this long after the first; 0 = none
        uint32_t still_waiting_at, connected_at;
    };
    const Case cases[] = {
        {"one acceptance", 100000, 0, 999, 1000},
        {"across the clock's wrap", 0xFFFFFF00u, 0, 999, 1000},
        {"a second acceptance restarts the wait", 100000, 600, 1599, 1600},
    };
    for (const Case &c : cases) {
        link_state = LINK_STATE_HANDSHAKE;
        host_clock_fake_set(c.start);
        deliver(kAuthOk);
        if (c.restart_after) {
            host_clock_fake_advance(c.restart_after);
            deliver(kAuthOk);
        }
        log_lines();
        host_clock_fake_set(c.start + c.still_waiting_at);
        link_key_wait_check(host_tick_ms());
        EXPECT_EQ(link_state, LINK_STATE_KEY_WAIT) << c.what;
        host_clock_fake_set(c.start + c.connected_at);
        link_key_wait_check(host_tick_ms());
        EXPECT_EQ(link_state, LINK_STATE_CONNECTED) << c.what;
        EXPECT_EQ(log_lines(), "@x3\n") << c.what;
        link_key_wait_check(host_tick_ms() + 5000);
        EXPECT_EQ(log_lines(), "") << c.what << ": once";
    }
    test_captured().clear();
    EXPECT_EQ(write_sent(), test_frame(0x03, {0x00, 0x4C, 0x04, 0xB0})) << "untagged";
}

TEST_F(Handshake, KeyWaitOutsideTheWaitChangesNothing) {
    for (int state : {H, C, D, X}) {
        link_state = state;
        link_key_wait_ms = 0;
        link_key_wait_check(5000);
        EXPECT_EQ(link_state, state);
    }
    EXPECT_EQ(log_lines(), "");
}

TEST_F(Handshake, AKeyMadeBeforeTheAcceptanceOutlastsTheWait) {
    deliver(auth_challenge());
    deliver(session_challenge());
    deliver(kAuthOk);
    host_clock_fake_advance(1000);
    link_key_wait_check(host_tick_ms());
    EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
    const session_key_t key = key_for(kChallenge, kNonce, kData);
    const bytes t = write_sent();
    EXPECT_EQ(counter_of(t), 1u);
    EXPECT_TRUE(tag_verifies(t, key)) << "the console that sent the session challenge has the key";
}

TEST_F(Handshake, AConsoleWithoutHandshakeConnectsOnItsReadReply) {
    EXPECT_EQ(deliver(test_frame(0x06, test_pairs({{0, 4321}}))), 1);
    EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
    EXPECT_EQ(log_lines(), "@k0\n");
    EXPECT_EQ(param_get(0), 4321);
    EXPECT_EQ(link_session_tag_on, 0);
    test_captured().clear();
    EXPECT_EQ(write_sent(), test_frame(0x03, {0x00, 0x4C, 0x04, 0xB0})) << "untagged";
}

TEST_F(Handshake, RandomAndMutatedDatagramsStayInBounds) {
    const std::vector<bytes> messages = {
        auth_challenge(),
        session_challenge(),
        session_challenge(kOtherNonce, kOtherData),
        kAuthOk,
        test_frame(0xA4, {0, 2}),
        test_frame(0xA4, {}),
        kRead,
        test_frame(0x25, test_pairs({{76, 3}})),
        test_frame(0x2E, bytes{1} + filled(8, 0x41)),
    };
    std::mt19937 rng(20240614);
    auto pick = [&](size_t n) {
        return (size_t)std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    const int states[] = {H, W, C};
    for (int round = 0; round < 20000; round++) {
        bytes d = messages[pick(messages.size())];
        if (pick(4) == 0) d = d + messages[pick(messages.size())];
        switch (pick(5)) {
        case 0: break;
        case 1: d[pick(d.size())] ^= (uint8_t)(1 + pick(255)); break;
        case 2: d.resize(pick(d.size() + 1)); break;
        case 3: d.insert(d.begin() + (long)pick(d.size()), (uint8_t)pick(256)); break;
        default:
            // A valid frame of a random command and length.
            d = test_frame((uint8_t)(0xA0 + pick(10)), filled(pick(40), (uint8_t)pick(256)));
        }
        if (pick(8) == 0) link_state = states[pick(3)];
        // An exact-size heap copy, so a read past the datagram is caught.
        auto *copy = new uint8_t[d.size()];
        std::copy(d.begin(), d.end(), copy);
        const int passed = link_handshake_datagram(copy, d.size(), &kPeer, host_tick_ms());
        if (passed) proto_frames_receive(copy, d.size());
        delete[] copy;
        ASSERT_TRUE(link_state == H || link_state == W || link_state == C) << round;
        EXPECT_TRUE(!passed || link_state == C) << round;
        host_clock_fake_advance(1);
        link_key_wait_check(host_tick_ms());
    }
    for (const test_datagram &s : test_captured()) {
        if (s.bytes.size() > 2 && (s.bytes[2] == 0xA2 || s.bytes[2] == 0xA7)) {
            EXPECT_TRUE(s.bytes.size() == 71 || s.bytes.size() == 14);
        }
    }
}
