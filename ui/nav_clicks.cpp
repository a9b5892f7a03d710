// The click callbacks of the navigators: each sets what the target page reads, then switches.
#include "proto/model_desc.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {

// Bus rows of the main sides.
constexpr int BUS_MAIN_L = 256, BUS_MAIN_R = 257;
// Targets of the output arrows beyond the buses.
constexpr int STEP_FIRST_DCA = -1000, STEP_LAST_DCA = -1001, STEP_LAST_FX = -1;
// Targets of the channel arrows beyond the channels.
constexpr int STEP_BELOW_FIRST = -1, STEP_PAST_LAST = -2;

bool has_fx(void) {
    const model_desc_t &m = *model_desc;
    return m.fx_param_base && m.fx_count && m.fx_stride;
}

void bus_page(int bus) {
    nav_screen_switch(NAV_SCREEN_BUS, bus);
}

void channel_page(int channel) {
    nav_strip_select(channel);
    nav_screen_switch(NAV_SCREEN_CHANNEL, channel);
}

void fx_page_by_arrow(int fx) {
    fx_dca_arrow_flag = 1;
    nav_screen_switch(NAV_SCREEN_FX, fx);
}

// The input slot named "DIGI"; mono_inputs when the model names none so.
int digi_slot(void) {
    const model_desc_t &m = *model_desc;
    for (int s = 0; s < m.input_slots && s < MODEL_INPUT_SLOTS_MAX; s++)
        if (model_channel_is_digi(s)) return s;
    return m.mono_inputs;
}

void channel_step(int target) {
    if (!nav_hooks.chan_step_to_valid) return;
    const int t = nav_hooks.chan_step_to_valid(target);
    if (t == STEP_BELOW_FIRST) {
        bus_page(model_desc->single_main ? BUS_MAIN_L : BUS_MAIN_R);
    } else if (t == STEP_PAST_LAST) {
        if (has_fx())
            fx_page_by_arrow(0);
        else
            bus_page(0);
    } else if (t >= 0 && t < model_desc->input_slots) {
        channel_page(t);
    }
}

} // namespace

void nav_strip_clicked_cb(lv_event_t *e) {
    const int v = ui_event_user_int(e);
    if (v >= 300) {
        bus_page(v - 300);
    } else if (v >= 200) {
        if (has_fx()) nav_screen_switch(NAV_SCREEN_FX, v - 200);
    } else if (v >= 100) {
        bus_page(v + 156);
    } else {
        channel_page(v);
    }
}

void nav_aux_select_clicked_cb(lv_event_t *e) {
    nav_selected_aux = ui_event_user_int(e);
    nav_screen_switch(nav_screen_kind_get(), -1);
}

void nav_bus_clicked_cb(lv_event_t *e) {
    bus_page(ui_event_user_int(e));
}

void nav_bus_page_reopen(void) {
    bus_keep_state = 1;
    bus_page(bus_selected);
    bus_keep_state = 0;
}

void nav_channel_clicked_cb(lv_event_t *e) {
    channel_page(ui_event_user_int(e));
}

void nav_dca_clicked_cb(lv_event_t *) {
    nav_screen_switch(NAV_SCREEN_DCA_GROUP, 0);
}

void nav_fx_clicked_cb(lv_event_t *e) {
    nav_screen_switch(NAV_SCREEN_FX, ui_event_user_int(e));
}

void nav_fx_clicked_cb_3(lv_event_t *e) {
    if (has_fx()) nav_screen_switch(NAV_SCREEN_FX, ui_event_user_int(e));
}

void nav_processing_clicked_cb(lv_event_t *e) {
    nav_screen_switch(NAV_SCREEN_PROCESSING, (ui_event_user_int(e) << 8) + chan_current);
}

void nav_output_step_clicked_cb(lv_event_t *e) {
    const int v = ui_event_user_int(e);
    if (v >= 0) {
        bus_arrow_flag = 1;
        bus_page(v);
    } else if (v == STEP_FIRST_DCA || v == STEP_LAST_DCA) {
        fx_dca_arrow_flag = 1;
        nav_screen_switch(NAV_SCREEN_DCA_GROUP,
                          v == STEP_FIRST_DCA ? 0 : model_desc->dca_count - 1);
    } else if (v == STEP_LAST_FX) {
        if (has_fx()) fx_page_by_arrow(model_desc->fx_count - 1);
    } else {
        channel_page(-2 - v);
    }
}

void nav_channel_step_clicked_cb(lv_event_t *e) {
    channel_step(ui_event_user_int(e));
}

void nav_processing_step_clicked_cb(lv_event_t *e) {
    const int mode = chan_proc_mode;
    if (mode < 0) {
        channel_step(ui_event_user_int(e));
        return;
    }
    if (!nav_hooks.chan_step_to_valid) return;
    // The ring does not leave the channels while a processing mode is shown.
    const int t = nav_hooks.chan_step_to_valid(ui_event_user_int(e));
    if (t < 0 || t >= model_desc->input_slots) return;
    nav_strip_select(t);
    nav_screen_switch(NAV_SCREEN_PROCESSING, (mode << 8) + t);
}

void nav_dca_step_clicked_cb(lv_event_t *e) {
    const int v = ui_event_user_int(e);
    if (v < 0) {
        bus_page(model_desc->aux_count - 1);
    } else if (v >= model_desc->dca_count) {
        bus_page(BUS_MAIN_L);
    } else {
        group_dca_current = v;
        group_dca_keep_state = 1;
        nav_screen_switch(NAV_SCREEN_DCA_GROUP, v);
        group_dca_keep_state = 0;
    }
}

void nav_fx_step_clicked_cb(lv_event_t *e) {
    const int v = ui_event_user_int(e);
    if (v < 0)
        channel_page(digi_slot());
    else if (v >= model_desc->fx_count)
        bus_page(0);
    else
        fx_page_by_arrow(v);
}

void nav_bus_view_clicked_cb(lv_event_t *e) {
    bus_page_mode = ui_event_user_int(e);
    nav_bus_page_reopen();
}

void nav_channel_view_clicked_cb(lv_event_t *e) {
    chan_knob_target = -1;
    chan_view = ui_event_user_int(e);
    // The channel page clears it when it builds.
    chan_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_CHANNEL, chan_current);
}

void nav_fx_view_clicked_cb(lv_event_t *e) {
    fx_keep_state = 1;
    fx_page_mode = ui_event_user_int(e);
    nav_screen_switch(NAV_SCREEN_FX, fx_current);
    fx_keep_state = 0;
}
