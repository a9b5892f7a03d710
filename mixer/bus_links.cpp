// The stereo links of the output buses: an aux pair (the bus page's LINK) and main L/R (the MAIN
// strip's LINK L&R), with the watcher that follows the console's link changes. Every write goes
// through param_set, so that once the link bit is set the link rules of the store apply.
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"

int bus_link_shown = 0;
nav_rebuild_watch_t bus_link_watch;

namespace {

constexpr uint16_t PAN_LEFT = 0, PAN_CENTRE = 100, PAN_RIGHT = 200, SOLO_FLAGS = 0xC000;

const model_desc_t &m() {
    return *model_desc;
}

uint16_t bus_link_word(void) {
    return uint16_t(m().link_param + 1);
}

void word_again(uint16_t id) {
    param_set(id, param_get(id));
}

// The member word w of every group of the kind, written again as it is.
void group_members_again(const model_group_desc_t &g, int w) {
    if (!g.count || !g.base) return;
    for (int i = 0; i < g.count; i++) word_again(uint16_t(g.base + 1 + w + i * g.stride));
}

// Every listed channel's send to the pair's left bus, on to the right bus too.
void pair_sends_copy(int left) {
    for (int c = 0; c < m().input_slots; c++) {
        if (!model_channel_is_listed(c)) continue;
        const uint16_t id = uint16_t(model_channel_base(c) + m().ch_aux_send + left);
        const uint16_t v = param_get(id);
        param_set(id, v);
        param_set(uint16_t(id + 1), v);
    }
}

void block_copy(uint16_t from, uint16_t to) {
    for (int k = 0; k < m().bus_stride; k++)
        param_set(uint16_t(to + k), param_get(uint16_t(from + k)));
}

// A linked channel pair spreads left and right in a linked aux pair; everything else is centred.
void pair_send_pans_write(int pair, bool pair_linked) {
    if (!m().send_pan_base) return;
    const uint16_t channel_links = m().link_param ? param_get(m().link_param) : 0;
    for (int c = 0; c < m().input_slots; c++) {
        const int partner = c < MODEL_INPUT_SLOTS_MAX ? m().stereo_partner[c] : -1;
        if (!model_channel_is_listed(c) || (partner >= 0 && partner < c)) continue;
        const bool spread =
            m().link_param && pair_linked && c / 2 < 16 && (channel_links >> (c / 2) & 1);
        const uint16_t v = !spread ? PAN_CENTRE : c % 2 ? PAN_RIGHT : PAN_LEFT;
        param_set(uint16_t(m().send_pan_base + pair + m().send_pan_count * c), v);
    }
}

bool link_differs(void) {
    return bus_selected < BUS_MAIN_L && bus_link_get() != bus_link_shown;
}

} // namespace

int bus_link_get(void) {
    if (!m().link_param) return 0;
    const uint16_t links = param_get(bus_link_word());
    if (bus_selected >= BUS_MAIN_L) return m().single_main ? 0 : links >> m().aux_pair_count & 1;
    return links >> (bus_selected / 2) & 1;
}

void bus_link_clicked_cb(lv_event_t *) {
    const int b = bus_selected, pair = b / 2;
    const uint16_t mask = uint16_t(1u << pair), word = bus_link_word();
    if (bus_link_get()) {
        param_set(word, uint16_t(param_get(word) & ~mask));
    } else {
        pair_sends_copy(b & ~1);
        block_copy(model_aux_base(b & ~1), model_aux_base(b | 1));
        const int w = (m().fx_count + m().input_slots + b) / 16;
        if (m().dca_count && m().dca_stride)
            for (int g = 0; g < m().dca_count; g++)
                word_again(uint16_t(m().dca_base + 4 + w + g * m().dca_stride));
        group_members_again(m().mute_groups, w);
        group_members_again(m().phantom_groups, w);
        param_set(word, uint16_t(param_get(word) | mask));
    }
    pair_send_pans_write(pair, (param_get(word) & mask) != 0);
    bus_page_reopen();
}

void bus_link_param_cb(uint16_t, uint16_t, void *button) {
    ui_button_set_state(static_cast<const ui_button_t *>(button), bus_link_get());
    if (!link_differs()) return;
    bus_link_watch.differs = link_differs;
    bus_link_watch.rebuild = bus_link_timer_cb;
    nav_rebuild_later(&bus_link_watch);
}

// The watch calls it only while the bus page that asked is shown and its link still differs.
void bus_link_timer_cb(void) {
    bus_page_reopen();
}

int bus_main_link_get(void) {
    if (!m().link_param) return 0;
    return param_get(bus_link_word()) >> m().aux_pair_count & 1;
}

void bus_main_link_clicked_cb(lv_event_t *) {
    const uint16_t l = model_main_base(0), r = model_main_base(1), word = bus_link_word();
    const uint16_t mask = uint16_t(1u << m().aux_pair_count);
    if (bus_main_link_get()) {
        // Main R keeps the solo it had through main L's word.
        const uint16_t s = param_get(uint16_t(r + m().bus_solo_l));
        param_set(word, uint16_t(param_get(word) & ~mask));
        const uint16_t right = uint16_t(r + m().bus_solo_r);
        if (s & UI_LEVEL_MASK)
            param_set(right, uint16_t((param_get(right) & SOLO_FLAGS) | (s & UI_LEVEL_MASK)));
        return;
    }
    block_copy(l, r);
    if (m().dca_count && m().dca_stride)
        for (int g = 0; g < m().dca_count; g++)
            word_again(uint16_t(m().dca_base + 7 + g * m().dca_stride));
    const model_group_desc_t &mute = m().mute_groups;
    if (mute.count && mute.base)
        for (int g = 0; g < mute.count; g++)
            word_again(uint16_t(mute.base + mute.words + g * mute.stride));
    const model_group_desc_t &phantom = m().phantom_groups;
    if (phantom.count > 1 && phantom.base)
        for (int g = 0; g < phantom.count - 1; g++)
            word_again(uint16_t(phantom.base + 4 + g * phantom.stride));
    word_again(m().link_param);
    param_set(word, uint16_t(param_get(word) | mask));
}

void bus_main_link_param_cb(uint16_t, uint16_t, void *button) {
    ui_button_set_state(static_cast<const ui_button_t *>(button), bus_main_link_get());
}
