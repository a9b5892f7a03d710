// Fixture of the discovery and connection tests: discovering with an empty device table, empty
// hooks, no ZM_B or ZM_P, every datagram captured (and no socket open, so none could leave
// the process), and the log in memory.
#pragma once

#include "host/host_log.h"
#include "link/link_discovery.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "proto/test_frames.h"
#include "support/test_capture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A frame of command 0x00 as a console answers the probe: byte 6 the type code, the name from
// byte 8.
inline std::vector<uint8_t> discovery_reply(uint8_t type, std::string_view name,
                                            uint8_t command = 0x00) {
    return test_frame(command, bytes{0, 0, 0, type, 0} + bytes(name.begin(), name.end()));
}

inline sockaddr_in ipv4(const char *ip, uint16_t port = 0) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    EXPECT_EQ(inet_pton(AF_INET, ip, &a.sin_addr), 1) << ip;
    return a;
}

inline std::string dotted(const sockaddr_in &a) {
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

class DiscoveryTest : public ::testing::Test {
protected:
    test_capture_scope capture;

    void SetUp() override {
        ASSERT_EQ(link_socket, -1) << "with no socket nothing can leave the process";
        unsetenv("ZM_B");
        unsetenv("ZM_P");
        reset();
        host_log_file = open_memstream(&log_buf, &log_size);
    }
    void TearDown() override {
        host_log_close();
        std::free(log_buf);
        unsetenv("ZM_B");
        unsetenv("ZM_P");
        link_discovery_set_iface_source(nullptr);
        reset();
    }

    std::string log() {
        std::fflush(host_log_file);
        return std::string(log_buf, log_size);
    }
    void reply(const std::vector<uint8_t> &bytes, const char *ip, uint16_t port = 40000) {
        const sockaddr_in from = ipv4(ip, port);
        link_discovery_datagram(bytes.data(), bytes.size(), &from);
    }

private:
    char *log_buf = nullptr;
    size_t log_size = 0;

    static void reset() {
        link_state = LINK_STATE_DISCOVERING;
        link_device_count = 0;
        link_device_selected = -1;
        link_ignored_mask = 0;
        link_session_tag_on = 0;
        link_peer = {};
        link_hooks = {};
    }
};
