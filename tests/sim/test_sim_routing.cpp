// The routing words a console starts with: the identity patches and recorder maps, and nothing
// around them.
#include "sim/sim_params.h"
#include "sim/sim_routing.h"

#include <gtest/gtest.h>

TEST(SimRouting, PatchesAndRecorderMapsStartAsTheIdentity) {
    const struct {
        uint16_t id;
        bool routing;
        uint16_t value;
    } cases[] = {
        {2782, false, 0}, {2783, true, 1},  {2798, true, 16}, {2799, true, 1},
        {2814, true, 16}, {2815, false, 0}, {2862, false, 0}, {2863, true, 1},
        {2865, true, 3},  {2888, true, 26}, {2889, true, 1},  {2898, true, 10},
    };
    for (const auto &c : cases) {
        uint16_t value = 0;
        EXPECT_EQ(sim_routing_seed(c.id, &value), c.routing) << c.id;
        if (c.routing) {
            EXPECT_EQ(value, c.value) << c.id;
        }
        EXPECT_EQ(sim_seed_value(c.id), c.value) << c.id;
    }
    EXPECT_NE(sim_seed_value(2899), 0) << "the first effects block is no routing word";
}
