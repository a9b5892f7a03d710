// A console played inside the test: it answers what the session driver sent since its last
// turn by feeding reply frames to the receiver, with rules to drop, delay or withhold answers.
#pragma once

#include "host/host_clock.h"
#include "link/link_session.h"
#include "proto/receive_test_env.h"

#include <cstdio>
#include <functional>
#include <string>

// The console's value of an id: different from every built-in default worth checking.
inline uint16_t console_value(uint16_t id) {
    return (uint16_t)(id * 31 + 7);
}

struct fake_console {
    size_t seen = 0;
    // Answer a read request? Default: every one.
    std::function<bool(const std::vector<uint16_t> &ids)> answer_read = [](auto &) { return true; };
    bool answer_names = true;
    // Acknowledge a subscription this long after it arrived; -1 = never.
    int ack_after_ms = -1;
    uint32_t ack_due = 0;
    bool ack_pending = false;
    // Read replies, made when the request arrives, reach the receiver this much later.
    uint32_t read_delay_ms = 0;
    struct delayed {
        uint32_t due;
        bytes datagram;
    };
    std::vector<delayed> in_flight;

    // Replies to everything sent since the last turn.
    void serve() {
        const std::vector<sent_frame> frames = sent_frames(seen);
        seen = test_captured().size();
        const uint32_t now = host_tick_ms();
        for (const sent_frame &f : frames) {
            if (f.command == 0x06) read_reply(read_ids(f.payload));
            if (f.command == 0x2E && answer_names && !f.payload.empty()) {
                char name[16];
                std::snprintf(name, sizeof name, "Name %d", f.payload[0]);
                test_receive(
                    test_frame(0x2E, bytes{f.payload[0]} + bytes(name, name + std::strlen(name))));
            }
            if (f.command == 0xA9 && ack_after_ms >= 0 && !ack_pending) {
                ack_pending = true;
                ack_due = now + (uint32_t)ack_after_ms;
            }
        }
        if (ack_pending && (int32_t)(now - ack_due) >= 0) {
            ack_pending = false;
            test_receive(test_frame(0xA9, {1, 0, 1, 0, 0, 3}));
        }
        deliver_due(now);
    }

    void deliver_due(uint32_t now) {
        for (size_t i = 0; i < in_flight.size();) {
            if ((int32_t)(now - in_flight[i].due) < 0) {
                i++;
                continue;
            }
            const bytes datagram = std::move(in_flight[i].datagram);
            in_flight.erase(in_flight.begin() + (long)i);
            test_receive(datagram);
        }
    }

    void read_reply(const std::vector<uint16_t> &ids) {
        if (ids.empty() || !answer_read(ids)) return;
        bytes datagram;
        // At most 60 pairs fit one frame.
        for (size_t i = 0; i < ids.size(); i += 60) {
            bytes pairs;
            for (size_t k = i; k < ids.size() && k < i + 60; k++)
                pairs = pairs + test_pairs({{ids[k], console_value(ids[k])}});
            datagram = datagram + test_frame(0x06, pairs);
        }
        in_flight.push_back({host_tick_ms() + read_delay_ms, datagram});
    }
};

// Read-back requests: reads of consecutive ids starting at a multiple of 60.
inline bool is_readback(const std::vector<uint16_t> &ids) {
    if (ids.empty() || ids[0] % 60 || ids.size() > 60) return false;
    for (size_t i = 1; i < ids.size(); i++)
        if (ids[i] != ids[0] + i) return false;
    return ids.size() > 1;
}
