// A test's folder and simulator, started with its default console (127.0.0.1 without the
// handshake) unless the test gives options.
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Pixels that differ between two captures inside a rectangle (corners included).
inline int e2e_differing(const e2e_bmp &a, const e2e_bmp &b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += a.at(x, y) != b.at(x, y);
    return n;
}

class E2eSimTest : public ::testing::Test {
protected:
    e2e_dir dir;
    e2e_sim sim;

    void sim_start(const std::vector<std::string> &args = {}) {
        ASSERT_FALSE(dir.path.empty());
        ASSERT_TRUE(sim.start(dir, args));
    }
    // The value of id in the console's table, through the simulator's "get".
    uint16_t console_value(uint16_t id) {
        sim.send("get " + std::to_string(id));
        unsigned got_id = 0, value = 0;
        const std::string line = sim.read_line();
        EXPECT_EQ(std::sscanf(line.c_str(), "value %u %u", &got_id, &value), 2) << line;
        EXPECT_EQ(got_id, id);
        return uint16_t(value);
    }
    // The application connecting at once (ZM_A=connect) to the simulator's console, with the
    // script.
    e2e_app_config connect_config(const std::string &script) const {
        e2e_app_config c;
        c.zm_p = sim.port();
        c.env["ZM_A"] = "connect";
        c.script = script;
        return c;
    }
    // That run to its end, which must come within the time limit with exit code 0.
    e2e_app_result connect_run(const std::string &script) {
        const e2e_app_result r = e2e_app_run(dir, connect_config(script));
        EXPECT_FALSE(r.timed_out) << r.log;
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return r;
    }
    // A script's screenshot into the folder, and reading it back.
    std::string capture(const std::string &name) const { return "c " + dir.file(name) + "\n"; }
    e2e_bmp shot(const std::string &name) const {
        e2e_bmp bmp;
        EXPECT_TRUE(e2e_bmp_read(dir.file(name), &bmp)) << name;
        return bmp;
    }
};
