// A test's folder and simulator, started with its default console (127.0.0.1 without the
// handshake) unless the test gives options.
#pragma once

#include "e2e_harness.h"

#include <gtest/gtest.h>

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
};
