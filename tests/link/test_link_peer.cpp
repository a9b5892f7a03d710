#include "link/link_peer.h"

#include "link/link_state.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

sockaddr_in address(const char *ip, uint16_t port, sa_family_t family = AF_INET) {
    sockaddr_in a{};
    a.sin_family = family;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

} // namespace

TEST(LinkPeer, OnlyThePeersAddressAndPortCount) {
    link_peer = address("127.0.0.2", 8086);
    struct Case {
        const char *what;
        sockaddr_in from;
        int counts;
    };
    const Case cases[] = {
        {"the peer", address("127.0.0.2", 8086), 1},
        {"the peer's address from another port", address("127.0.0.2", 40000), 0},
        {"the peer's address from a port one off", address("127.0.0.2", 8087), 0},
        {"another address, the peer's port", address("127.0.0.3", 8086), 0},
        {"another family", address("127.0.0.2", 8086, AF_UNIX), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(link_from_peer(&c.from), c.counts) << c.what;
    EXPECT_EQ(link_from_peer(nullptr), 0);
    link_peer = {};
}
