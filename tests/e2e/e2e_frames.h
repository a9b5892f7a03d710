// The frames of the datagrams in the simulator's record: their bytes, commands and payloads, and
// the parameter writes the console received.
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::vector<uint8_t> e2e_hex_bytes(const std::string &hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline uint16_t e2e_crc16_modbus(const std::vector<uint8_t> &bytes, size_t n) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; i++) {
        crc ^= bytes[i];
        for (int b = 0; b < 8; b++) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

// The whole frames of a datagram, each [0x80][n][command][payload][CRC], in order.
inline std::vector<std::vector<uint8_t>> e2e_frame_bytes(const std::string &hex) {
    const std::vector<uint8_t> d = e2e_hex_bytes(hex);
    std::vector<std::vector<uint8_t>> out;
    for (size_t at = 0; at + 3 <= d.size() && d[at] == 0x80;) {
        const size_t n = d[at + 1];
        if (n < 3 || at + n + 2 > d.size()) break;
        out.emplace_back(d.begin() + long(at), d.begin() + long(at + n + 2));
        at += n + 2;
    }
    return out;
}

// The frames of a datagram: command and payload.
inline std::vector<std::pair<uint8_t, std::vector<uint8_t>>> e2e_frames(const std::string &hex) {
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> out;
    for (const std::vector<uint8_t> &f : e2e_frame_bytes(hex))
        out.push_back({f[2], {f.begin() + 3, f.end() - 2}});
    return out;
}

inline uint16_t e2e_be16(const std::vector<uint8_t> &p, size_t at) {
    return uint16_t(p[at] << 8 | p[at + 1]);
}

// The values written to id by the command-3 frames the console received, in order. Every such
// frame must be the single write 80 07 03 [id] [value] [CRC, high byte first].
inline std::vector<uint16_t> e2e_writes_to(const std::vector<e2e_record_t> &record, uint16_t id) {
    std::vector<uint16_t> values;
    for (const e2e_record_t &r : record) {
        if (r.kind != "rx") continue;
        for (const std::vector<uint8_t> &f : e2e_frame_bytes(r.hex)) {
            if (f[2] != 0x03 || f.size() < 5 || (f[3] << 8 | f[4]) != id) continue;
            EXPECT_EQ(f.size(), 9u) << r.hex;
            const size_t n = f[1];
            const uint16_t crc = e2e_crc16_modbus(f, n);
            EXPECT_EQ(f[n], crc >> 8) << r.hex;
            EXPECT_EQ(f[n + 1], crc & 0xFF) << r.hex;
            if (f.size() == 9) values.push_back(uint16_t(f[5] << 8 | f[6]));
        }
    }
    return values;
}
