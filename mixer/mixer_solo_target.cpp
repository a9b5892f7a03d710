// The SENDS ON FADERS target solo of the FADER page: the chosen aux bus or FX return stays
// soloed while it is the target.
#include "mixer/mixer_fader_target.h"
#include "mixer/mixer_solo.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/ui_user_data.h"

#include <cstdint>

int mixer_fader_target = -1;
int mixer_fader_highlight = -1;

namespace {

const model_desc_t &m() {
    return *model_desc;
}

// The target's left and right solo words; false for a target the model lacks.
bool target_words(int t, uint16_t *left, uint16_t *right) {
    if (t >= 0 && t < m().aux_count) {
        *left = static_cast<uint16_t>(model_aux_base(t) + m().bus_solo_l);
        *right = static_cast<uint16_t>(model_aux_base(t) + m().bus_solo_r);
        return true;
    }
    const int fx = t - m().aux_count;
    if (fx < 0 || fx >= m().fx_count || !m().fx_stride) return false;
    const uint16_t block = model_fx_base(fx);
    *left = static_cast<uint16_t>(block + m().fx_solo_l);
    *right = static_cast<uint16_t>(block + m().fx_solo_r);
    return true;
}

} // namespace

void solo_target_set(int t, int on) {
    uint16_t words[2];
    if (!target_words(t, &words[0], &words[1])) return;
    if (on) solo_before_hook();
    for (uint16_t id : words) {
        const uint16_t value = param_get(id);
        if (on)
            param_set(id, static_cast<uint16_t>((value & UI_LEVEL_FLAGS) | UI_LEVEL_UNITY));
        else if (solo_word_is_set(value))
            param_set(id, static_cast<uint16_t>(value & UI_LEVEL_FLAGS));
    }
}

void solo_target_clicked_cb(lv_event_t *e) {
    const int t = ui_event_user_int(e);
    if (t != mixer_fader_target) {
        if (mixer_fader_target >= 0) solo_target_set(mixer_fader_target, 0);
        solo_target_set(t, 1);
    }
    mixer_fader_target = t;
    mixer_fader_highlight = -1;
    nav_screen_switch(NAV_SCREEN_FADER, -1);
}
