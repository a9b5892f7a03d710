// The routing words' starting values.
#include "sim/sim_routing.h"

namespace {

struct routing_table_t {
    uint16_t base;
    uint16_t count;
};

constexpr routing_table_t TABLES[] = {
    {SIM_INPUT_MAP_BASE, SIM_INPUT_MAP_COUNT},
    {SIM_OUTPUT_MAP_BASE, SIM_OUTPUT_MAP_COUNT},
    {SIM_REC_IN_BASE, SIM_REC_TRACKS},
    {SIM_REC_OUT_BASE, SIM_REC_TRACKS},
};

} // namespace

bool sim_routing_seed(uint16_t id, uint16_t *value) {
    for (const routing_table_t &t : TABLES)
        if (id >= t.base && id < t.base + t.count) {
            *value = static_cast<uint16_t>(id - t.base + 1);
            return true;
        }
    return false;
}
