// The application's link code against consoles of the simulator in the same process, over real
// UDP sockets on loopback, both on the fake clock. Every datagram is counted on both sides, so
// each turn waits until what was sent has arrived: replies come before the next pass however
// busy the machine is.
#pragma once

#include "host/host_clock.h"
#include "host/host_receive.h"
#include "link/link_session.h"
#include "link/link_state.h"
#include "link/link_udp.h"
#include "sim/sim_console.h"
#include "sim/sim_control.h"
#include "sim/sim_meter.h"
#include "sim/sim_net.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

struct sim_received_t {
    uint32_t ms; // since the connection started
    int console;
    std::vector<uint8_t> bytes;
};

struct sim_console_at_t {
    const char *ip;
    uint8_t type;
    const char *name;
};

class sim_loopback {
public:
    sim_t sim;
    // What the consoles received from the application, in order.
    std::vector<sim_received_t> received;
    // Why the consoles refused datagrams, in order.
    std::vector<std::string> refused;
    sockaddr_in console_addr{}; // of the first console
    int passes = 0;
    // Called with each datagram before a console handles it: tests set the drop rule here.
    std::function<void(const std::vector<uint8_t> &)> before_console_receive;

    // Consoles at their addresses, all on one port, and the application's socket.
    void open_consoles(const std::vector<sim_console_at_t> &consoles, uint32_t start_ms) {
        start = start_ms;
        host_clock_fake_set(start_ms);
        std::vector<in_addr> addrs;
        for (const sim_console_at_t &c : consoles) {
            in_addr a{};
            ASSERT_EQ(inet_pton(AF_INET, c.ip, &a), 1) << c.ip;
            addrs.push_back(a);
        }
        std::string error;
        ASSERT_TRUE(sim_net_bind(addrs, port, fds, error)) << error;
        for (size_t i = 0; i < consoles.size(); i++) {
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr = addrs[i];
            at.sin_port = htons(port);
            sim_console_add(sim, at, consoles[i].type, consoles[i].name);
            if (i == 0) console_addr = at;
        }
        sim.record = [this](const sim_record_entry_t &e) {
            if (e.direction == SIM_RX)
                received.push_back({(uint32_t)e.ms, e.console, {e.bytes.begin(), e.bytes.end()}});
            if (e.direction == SIM_REFUSED) refused.push_back(e.reason);
        };
        // The socket is the test's own: no descriptor of another fixture is closed.
        link_socket = -1;
        ASSERT_EQ(link_udp_open(), 0);
        self = this;
        link_udp_set_transport(count_and_send);
    }

    // A console on ip; the application connected to it on its socket.
    void open(const char *ip, uint32_t start_ms) {
        open_consoles({{ip, 0x3A, "TQ16M"}}, start_ms);
        link_peer = console_addr;
        link_state = LINK_STATE_CONNECTED;
    }

    void close_all() {
        link_udp_set_transport(nullptr);
        link_udp_close();
        sim_net_close(fds);
        link_state = LINK_STATE_DISCOVERING;
        self = nullptr;
    }

    uint32_t now_ms() const { return host_tick_ms() - start; }
    uint16_t console_port() const { return port; }
    int received_by(int console) const {
        int n = 0;
        for (const sim_received_t &r : received) n += r.console == console;
        return n;
    }

    // One pass of the session driver: the driver, the consoles' turn, the application's
    // receive, the sleep.
    void pass(uint32_t sleep_ms = 5) {
        link_session_tick();
        console_turn();
        app_receive();
        host_clock_fake_advance(sleep_ms);
        passes++;
    }

    // The consoles handle every datagram the application sent, then send what is due.
    void console_turn() {
        uint8_t buf[2048];
        sockaddr_in from{};
        while (received_by_consoles < sent_by_app) {
            std::vector<pollfd> p;
            for (int fd : fds) p.push_back({fd, POLLIN, 0});
            ASSERT_GT(poll(p.data(), p.size(), 5000), 0) << "a datagram to a console was lost";
            for (size_t i = 0; i < fds.size(); i++) {
                long n;
                while ((n = sim_net_receive(fds[i], buf, sizeof buf, from)) >= 0) {
                    received_by_consoles++;
                    if (before_console_receive) before_console_receive({buf, buf + n});
                    sim_receive(sim, (int)i, from, std::span<const uint8_t>(buf, (size_t)n),
                                now_ms());
                }
            }
        }
        sim_meter_advance(sim, now_ms());
        for (const sim_out_t &out : sim_take_due(sim, now_ms())) {
            sim_net_send(fds[out.console], out.to, out.bytes);
            expected_at_app++;
        }
    }

    // The main loop's receive step, once every datagram the consoles sent has arrived.
    void app_receive() {
        uint8_t buf[HOST_DATAGRAM_MAX];
        sockaddr_in from{};
        while (received_by_app < expected_at_app) {
            ASSERT_TRUE(wait_readable(link_socket)) << "a datagram to the application was lost";
            int n;
            while ((n = link_udp_recvfrom(buf, sizeof buf, &from)) >= 0) {
                received_by_app++;
                host_receive_datagram(buf, (size_t)n, &from, host_tick_ms());
            }
        }
    }

    // A datagram from another loopback address to the application's socket; it must be dropped.
    void send_from_stranger(const char *ip, const std::vector<uint8_t> &bytes) {
        in_addr addr{};
        inet_pton(AF_INET, ip, &addr);
        std::vector<int> stranger;
        uint16_t any = 0;
        std::string error;
        ASSERT_TRUE(sim_net_bind({addr}, any, stranger, error)) << error;
        sim_net_send(stranger[0], app_address(), bytes);
        expected_at_app++;
        sim_net_close(stranger);
        app_receive();
    }

    // The console's change on its surface, sent to the application.
    void console_sets(uint16_t id, uint16_t value) {
        const sim_pair_t pair{id, value};
        ASSERT_TRUE(sim_inject_values(sim, 0, std::span(&pair, 1), now_ms()));
        console_turn();
        app_receive();
    }

private:
    static inline sim_loopback *self;
    uint16_t port = 0;
    std::vector<int> fds;
    uint32_t start = 0;
    size_t sent_by_app = 0, received_by_consoles = 0, expected_at_app = 0, received_by_app = 0;

    static void count_and_send(const sockaddr_in *to, const uint8_t *data, size_t len) {
        self->sent_by_app++;
        (void)sendto(link_socket, data, len, 0, reinterpret_cast<const sockaddr *>(to), sizeof *to);
    }

    sockaddr_in app_address() const {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        getsockname(link_socket, reinterpret_cast<sockaddr *>(&a), &len);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    // Waits (real time, generously) for a datagram on fd; false when none came.
    static bool wait_readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 5000) == 1;
    }
};
