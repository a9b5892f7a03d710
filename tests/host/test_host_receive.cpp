#include "host/host_log.h"
#include "host/host_receive.h"
#include "link/discovery_test_env.h"
#include "link/link_state.h"
#include "proto/param_store.h"
#include "proto/test_frames.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

sockaddr_in address(const char *ip, uint16_t port) {
    return ipv4(ip, port);
}

constexpr uint16_t ID = 5;

class HostReceive : public ::testing::Test {
protected:
    std::string log_path = temp_path("receive.log");
    void SetUp() override {
        link_peer = address("127.0.0.2", 8086);
        link_rx_count = 0;
        ASSERT_EQ(host_log_open(log_path.c_str()), 0);
        host_log_traffic = 1;
    }
    void TearDown() override {
        host_log_close();
        host_log_traffic = 0;
        link_state = LINK_STATE_DISCOVERING;
        link_peer = {};
        unlink(log_path.c_str());
    }
};

} // namespace

TEST_F(HostReceive, ConnectedPeersFramesAreCountedTracedAndStored) {
    struct receive_case {
        const char *what;
        int state;
        const char *from;
        bytes datagram;
        int counted;
        const char *trace;
        uint16_t stored; // the value of ID afterwards
        uint16_t port = 8086;
    } cases[] = {
        {"parameter values are not traced", LINK_STATE_CONNECTED, "127.0.0.2",
         test_frame(0x03, test_pairs({{ID, 77}})), 1, "", 77},
        {"other commands are", LINK_STATE_CONNECTED, "127.0.0.2",
         test_frame(0x25, test_pairs({{ID, 78}})), 1, "r 25 9\n", 78},
        {"two bytes are counted, not traced",
         LINK_STATE_CONNECTED,
         "127.0.0.2",
         {0x80, 0x25},
         1,
         "",
         0},
        {"another address is dropped", LINK_STATE_CONNECTED, "127.0.0.3",
         test_frame(0x25, test_pairs({{ID, 79}})), 0, "", 0},
        {"the console's address on another port is dropped", LINK_STATE_CONNECTED, "127.0.0.2",
         test_frame(0x25, test_pairs({{ID, 83}})), 0, "", 0, 40000},
        {"so is a handshake-skipping answer from another port", LINK_STATE_HANDSHAKE, "127.0.0.2",
         test_frame(0x03, test_pairs({{ID, 84}})), 0, "", 0, 40000},
        {"nothing counts while discovering", LINK_STATE_DISCOVERING, "127.0.0.2",
         test_frame(0x25, test_pairs({{ID, 80}})), 0, "", 0},
        {"a console without the handshake answers with a frame: connected from then on",
         LINK_STATE_HANDSHAKE, "127.0.0.2", test_frame(0x03, test_pairs({{ID, 82}})), 1, "@k0\n",
         82},
        {"nor in demonstration mode", LINK_STATE_DEMO, "127.0.0.2",
         test_frame(0x03, test_pairs({{ID, 81}})), 0, "", 0},
    };
    for (const receive_case &c : cases) {
        param_set_local(ID, 0);
        link_rx_count = 0;
        ASSERT_EQ(host_log_open(log_path.c_str()), 0);
        link_state = c.state;
        sockaddr_in from = address(c.from, c.port);
        host_receive_datagram(c.datagram.data(), c.datagram.size(), &from, 0);
        EXPECT_EQ(link_rx_count, c.counted) << c.what;
        EXPECT_EQ(file_text(log_path), c.trace) << c.what;
        EXPECT_EQ(param_get(ID), c.stored) << c.what;
    }
}

TEST_F(HostReceive, TraceNeedsTheSwitch) {
    link_state = LINK_STATE_CONNECTED;
    host_log_traffic = 0;
    bytes frame = test_frame(0x25, test_pairs({{ID, 3}}));
    sockaddr_in from = address("127.0.0.2", 8086);
    host_receive_datagram(frame.data(), frame.size(), &from, 0);
    EXPECT_EQ(link_rx_count, 1);
    EXPECT_EQ(file_text(log_path), "");
}

TEST_F(HostReceive, DiscoveringListsTheRepliesOfTheModel) {
    link_state = LINK_STATE_DISCOVERING;
    link_device_count = 0;
    bytes reply = discovery_reply(0x3A, "TQ16M");
    sockaddr_in from = address("127.0.0.2", 8086);
    host_receive_datagram(reply.data(), reply.size(), &from, 0);
    EXPECT_EQ(link_device_count, 1);
    EXPECT_EQ(link_rx_count, 0);
    EXPECT_EQ(file_text(log_path), "achou TQ16M 127.0.0.2\n");
    link_device_count = 0;
    link_device_selected = -1;
}
