// Display names of input channels.
#include "channel/chan_names.h"

#include "proto/model_desc.h"
#include "proto/model_names.h"

#include <cstdio>

void chan_display_name_get(char *dst, size_t size, int channel) {
    if (!size) return;
    const model_desc_t &m = *model_desc;
    char fallback[MODEL_DEFAULT_NAME_SIZE];
    std::snprintf(fallback, sizeof fallback, "CH%d", channel + 1);
    // A channel number from the console may lie beyond the model's slots: no table is read then.
    if (channel < 0 || channel >= m.input_slots || channel >= MODEL_INPUT_SLOTS_MAX) {
        std::snprintf(dst, size, "%s", fallback);
        return;
    }
    const char *builtin = m.builtin_names[channel];
    const int partner = m.stereo_partner[channel];
    if (!builtin && partner >= 0 && partner < m.input_slots) builtin = m.builtin_names[partner];
    if (builtin) std::snprintf(fallback, sizeof fallback, "%s", builtin);
    model_slot_name(model_channel_name_slot(channel), fallback, dst, size);
}
