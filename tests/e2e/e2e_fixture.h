// A test's folder and simulator, started with its default console (127.0.0.1 without the
// handshake) unless the test gives options.
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
};
