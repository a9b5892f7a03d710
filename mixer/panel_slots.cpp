// Motor slots of the strips.
#include "mixer/panel_slots.h"

#include "proto/model_desc.h"

int panel_slot_of_strip(int strip) {
    const model_desc_t &m = *model_desc;
    // A layered panel moves its faders with the panel layer, whose state the panel bridge keeps;
    // until it assigns them, no strip drives a motor there.
    if (m.panel_layered) return -1;
    // The panel's eight channel faders follow the input strips of every bank.
    if (strip < 0 || strip >= 256) return -1;
    return m.panel_slots[0] + (strip & 7);
}
