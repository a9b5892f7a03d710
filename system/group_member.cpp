// The group-member bit buttons' click and refresh, and the groups module's start.
#include "system/group_member.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/group_dca.h"
#include "ui/nav_screen.h"
#include "ui/ui_binding.h"
#include "ui/ui_button.h"

// Toggles a channel's bit in a 16-bit member word together with the bits of its partners, and
// colours the button from the stored word. The click works out the mask and writes the new word to
// the parameter store; the button's look is left to the parameter callback. Both callbacks reach
// the buttons through hooks that are filled at registration.
uint16_t group_member_mask(int u) {
    const model_desc_t &m = *model_desc;
    auto mask = static_cast<uint16_t>(1u << (u & 15));
    if (u < 0) return mask;
    // One link bit covers an even/odd pair, so u = 5 tests bit 2 and adds channel 4, giving mask
    // 0x30.
    if (m.link_param && u <= 31 && (param_get(m.link_param) >> (u / 2) & 1))
        mask = static_cast<uint16_t>(mask | 1u << ((u ^ 1) & 15));
    if (u < m.input_slots && u < MODEL_INPUT_SLOTS_MAX) {
        const int p = m.stereo_partner[u];
        // A partner in another word has no bit here: partner 16 adds nothing to the mask of u =
        // 15.
        if (p >= 0 && p / 16 == u / 16) mask = static_cast<uint16_t>(mask | 1u << (p & 15));
    }
    return mask;
}

void group_member_clicked_cb(lv_event_t *e) {
    const auto *r = static_cast<const ui_bit_button_t *>(lv_event_get_user_data(e));
    const uint16_t mask = group_member_mask(r->bit);
    const uint16_t v = param_get(r->id);
    // The direction follows the button's own bit.
    param_set(r->id, static_cast<uint16_t>(v & r->mask ? v & ~mask : v | mask));
}

void group_member_param_cb(uint16_t, uint16_t value, void *record) {
    const auto *r = static_cast<const ui_bit_button_t *>(record);
    const ui_button_t button = {r->btn, r->label};
    ui_button_set_state(&button, value & r->mask ? UI_BTN_ACCENT : UI_BTN_OFF);
}

void group_pages_register(void) {
    nav_page_register(NAV_SCREEN_DCA_GROUP, group_dca_page_create);
    ui_bit_button_hooks.member_clicked_cb = group_member_clicked_cb;
    ui_bit_button_hooks.member_param_cb = group_member_param_cb;
}
