// What the lower modules and the kit call in the dynamics: the capability bytes and the
// gain-reduction poll of the session, the read replies of the receiver, the edited strip of the
// meters and the selected knob of the value editor's law.
#include "channel/dyn_caps.h"
#include "channel/dyn_editor.h"
#include "link/link_hooks.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "proto/proto_hooks.h"
#include "ui/ui_law.h"
#include "ui/ui_meter.h"

namespace {

// The knob that the value editor's law serves: the selected one, the first while none is.
const dyn_knob_desc_t *law_knob(void) {
    if (!dyn_knobs || dyn_knob_count <= 0) return nullptr;
    return &dyn_knobs[dyn_knob_sel >= 0 && dyn_knob_sel < dyn_knob_count ? dyn_knob_sel : 0];
}

bool selected_law(ui_dyn_law_t *law, uint16_t *current) {
    const dyn_knob_desc_t *d = law_knob();
    if (!d) return false;
    *law = {d->min, d->max, d->kind, d->fixed, dyn_strip_caps(), dyn_bus_base != 0};
    *current = param_get(dyn_knob_param(d));
    return true;
}

float selected_value_to_pos(uint16_t value) {
    const dyn_knob_desc_t *d = law_knob();
    return d ? dyn_knob_value_to_pos(d, value) : 0.0f;
}

int edited_channel(void) {
    return dyn_channel;
}

uint16_t edited_bus(void) {
    return dyn_bus_base;
}

// The input channel's compressor GAIN.
uint16_t comp_gain_id(void) {
    return model_selected_strip_param(dyn_channel, 0, dyn_comp_knobs[0].offset, 1, 0);
}

} // namespace

void dyn_hooks_fill(void) {
    link_hooks.dyn_caps_reset = dyn_caps_reset;
    link_hooks.dyn_caps_poll_ids = dyn_caps_poll_ids;
    link_hooks.dyn_gr_poll = dyn_gr_poll;
    link_hooks.dyn_caps_set_all = dyn_caps_set_all;
    proto_hooks.dyn_caps_param_in = dyn_caps_param_in;
    ui_meter_hooks.dyn_channel = edited_channel;
    ui_meter_hooks.dyn_bus_base = edited_bus;
    ui_meter_hooks.dyn_gr_meter_get = dyn_gr_meter_get;
    ui_meter_hooks.dyn_comp_gain_id = comp_gain_id;
    ui_dyn_law_hooks.selected_law = selected_law;
    ui_dyn_law_hooks.selected_value_to_pos = selected_value_to_pos;
}
