// The analyser's levels: the reply, the fall of the shown levels and the colour word.
#include "channel/rta.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"

#include <algorithm>

int32_t rta_source = 0;
float rta_latest[RTA_BANDS];
float rta_shown[RTA_BANDS];
uint8_t rta_levels[RTA_BANDS];
rta_drawn_t rta_drawn;
int rta_pending = 0;
uint32_t rta_last_request = 0;

namespace {

// 30 raw level steps a second, in percent.
constexpr float FALL_PER_S = 30.0f * 100.0f / 71.0f;
constexpr uint8_t RAW_FLOOR = 9, RAW_SPAN = 71;

uint8_t rounded(float percent) {
    return uint8_t(percent + 0.5f);
}

} // namespace

int rta_level_percent(uint8_t raw) {
    if (raw <= RAW_FLOOR) return 0;
    return std::min((raw - RAW_FLOOR) * 100 / RAW_SPAN, 100);
}

int rta_levels_decay(float dt) {
    int changed = 0;
    for (int i = 0; i < RTA_BANDS; i++) {
        if (rta_shown[i] > rta_latest[i])
            rta_shown[i] = std::max(rta_shown[i] - FALL_PER_S * dt, rta_latest[i]);
        const uint8_t level = rounded(rta_shown[i]);
        if (level == rta_levels[i]) continue;
        rta_levels[i] = level;
        changed = 1;
    }
    return changed;
}

int rta_color_index(void) {
    const uint16_t id = model_desc->rta_color_param;
    const uint16_t v = id ? param_get(id) : 0;
    return v < RTA_COLORS ? v : 0;
}

// A reply may carry fewer bands than asked for, or start elsewhere: only the bands it carries
// and that exist change. Levels rise at once and fall through rta_levels_decay.
void rta_levels_frame_cb(uint8_t, const uint8_t *payload, int len) {
    rta_pending = 0;
    if (!payload || len < 2) return;
    const int first = payload[0], count = std::min(int(payload[1]), len - 2);
    for (int i = 0; i < count; i++) {
        const int band = first + i;
        if (band >= RTA_BANDS) break;
        const float level = float(rta_level_percent(payload[2 + i]));
        rta_latest[band] = level;
        if (rta_shown[band] > level) continue;
        rta_shown[band] = level;
        rta_levels[band] = rounded(level);
    }
    rta_bars_update();
}
