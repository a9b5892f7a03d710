// The application's handshake and session against a handshake console of the simulator in the
// same process, over real UDP sockets on loopback, on the fake clock. Each pass runs the main
// loop's receive, key-wait and session steps, then the console's turn.
#include "main_loop_sim.h"

#include "proto/proto_send.h"
#include "sim/sim_handshake.h"
#include "sim/sim_params.h"

namespace {

constexpr uint32_t kStart = 2000000;
constexpr uint8_t kConnectRead[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};

class HandshakeSim : public MainLoopSim {
protected:
    // A console on 127.0.0.2, and the application's connect step towards it.
    void connect() {
        loop.open_consoles({{"127.0.0.2", 0x3A, "TQ16M"}}, kStart);
        link_peer = loop.console_addr;
        link_state = LINK_STATE_HANDSHAKE;
        link_udp_sendto(&link_peer, kConnectRead, sizeof kConnectRead);
    }
    const sim_link_t &console_link() const { return loop.sim.consoles[0].link; }
    uint16_t console_value(uint16_t id) const {
        return sim_param_get(loop.sim.consoles[0].params, id);
    }
};

} // namespace

TEST_F(HandshakeSim, HandshakeThenATaggedReadBackAndWrites) {
    connect();
    ASSERT_TRUE(run_until([] { return link_state == LINK_STATE_CONNECTED; }, 100));
    EXPECT_EQ(log(), "@k1\n@k2\n@k3\n");
    EXPECT_EQ(link_session_tag_on, 1);
    EXPECT_TRUE(console_link().keyed);

    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    int differing = 0;
    for (uint16_t id = 0; id < 3630; id++)
        if (id < 2 || id > 53) differing += param_get(id) != sim_seed_value(id);
    EXPECT_EQ(differing, 0) << "every tagged read was answered";
    param_set(76, 1000);
    param_set(77, 900);
    pass();
    EXPECT_EQ(console_value(76), 1000);
    EXPECT_EQ(console_value(77), 900);
    EXPECT_EQ(loop.refused, std::vector<std::string>{});
    EXPECT_EQ(console_link().tagged_datagrams, proto_tx_counter);
    EXPECT_EQ(console_link().counter, proto_tx_counter);
    EXPECT_GT(proto_tx_counter, 61u);
}

TEST_F(HandshakeSim, AnotherPublicKeyOnTheConsoleRefusesTheSignature) {
    secrets_set_t other{};
    ASSERT_EQ(secrets_set_generate(&other), 0);
    std::copy(std::begin(other.public_key), std::end(other.public_key),
              loop.sim.secrets.public_key);
    connect();
    run_for(1500);
    EXPECT_EQ(log(), "@k1\nmesa cheia (motivo 1)\n");
    EXPECT_EQ(link_state, LINK_STATE_HANDSHAKE) << "the application waits, as it is told to";
    EXPECT_EQ(loop.refused, std::vector<std::string>{"signature"});
    EXPECT_FALSE(console_link().authenticated);
}

TEST_F(HandshakeSim, OtherMixesOnTheConsoleRefuseTheSessionAnswer) {
    secrets_set_t other{};
    ASSERT_EQ(secrets_set_generate(&other), 0);
    std::copy(std::begin(other.mix_a), std::end(other.mix_a), loop.sim.secrets.mix_a);
    connect();
    run_for(1500);
    EXPECT_EQ(log(), "@k1\n@k2\n@k3\nmesa cheia (motivo 2)\n");
    // The application cannot tell; the console acts on none of its frames.
    EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
    ASSERT_GE(loop.refused.size(), 2u);
    EXPECT_EQ(loop.refused[0], "answer");
    EXPECT_EQ(loop.refused[1], "unauthenticated");
    const uint16_t before = console_value(76);
    param_set(76, (uint16_t)(before + 1));
    pass();
    EXPECT_EQ(console_value(76), before);
    EXPECT_EQ(link_read_done, 0) << "still waiting for the first replies";
}

TEST_F(HandshakeSim, WithoutSessionChallengeTheLinkIsUsedUntaggedAfterASecond) {
    loop.sim.controls.session_challenge = false;
    connect();
    ASSERT_TRUE(run_until([] { return link_state == LINK_STATE_KEY_WAIT; }, 100));
    const uint32_t accepted = link_key_wait_ms;
    ASSERT_TRUE(run_until([] { return link_state == LINK_STATE_CONNECTED; }, 2000));
    const uint32_t waited = host_tick_ms() - accepted;
    EXPECT_GE(waited, 1000u);
    EXPECT_LT(waited, 1010u) << "one or two passes of 5 ms after the wait ended";
    EXPECT_EQ(log(), "@k1\n@k2\n@x3\n");
    EXPECT_EQ(link_session_tag_on, 0);
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    param_set(76, 1001);
    pass();
    EXPECT_EQ(console_value(76), 1001);
    EXPECT_EQ(console_link().tagged_datagrams, 0u);
    EXPECT_EQ(loop.refused, std::vector<std::string>{});
}

TEST_F(HandshakeSim, AConsoleThatAnswersAtOnceIsUsedUntagged) {
    loop.sim.controls.handshake = false;
    connect();
    ASSERT_TRUE(run_until([] { return link_state == LINK_STATE_CONNECTED; }, 100));
    EXPECT_EQ(log(), "@k0\n");
    EXPECT_EQ(param_get(0), sim_seed_value(0));
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    param_set(76, 1002);
    pass();
    EXPECT_EQ(console_value(76), 1002);
}

TEST_F(HandshakeSim, ReChallengesWhileConnectedGiveNewKeys) {
    connect();
    // Past the read-back and the names, only the periodic requests are left.
    ASSERT_TRUE(run_until([] { return link_read_done == 1 && link_names_reload == 0; }));
    struct Step {
        const char *what;
        bool (*challenge)(sim_t &, int, uint64_t);
        const char *log;
    };
    const Step steps[] = {
        {"session challenge", sim_link_challenge_session, "@k1\n@k2\n@k3\n"},
        {"authentication challenge", sim_link_challenge_auth, "@k1\n@k2\n@k3\n@k1\n@k2\n"},
    };
    uint16_t level = 500;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t key0 = link_session_key[0];
        const uint32_t counter_before = proto_tx_counter;
        ASSERT_TRUE(s.challenge(loop.sim, 0, loop.now_ms()));
        ASSERT_TRUE(run_until(
            [&] {
                return link_session_key[0] != key0 && !console_link().auth_pending &&
                       !console_link().session_pending;
            },
            100));
        EXPECT_EQ(log(), s.log);
        EXPECT_EQ(link_state, LINK_STATE_CONNECTED);
        param_set(76, ++level);
        pass();
        EXPECT_EQ(console_value(76), level);
        EXPECT_EQ(proto_tx_counter, console_link().counter);
        EXPECT_LT(proto_tx_counter, 5u)
            << "counted afresh under the new key; it had reached " << counter_before;
    }
    EXPECT_EQ(loop.refused, std::vector<std::string>{});
}
