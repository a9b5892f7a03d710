// The aux bus page's column (design x 1444..1592): DCA and mute group membership, the pair's
// LINK, COPY and PASTE (without action) and the PARAMETERS / FADER selector. The effects page
// takes the group memberships from here.
#include "channel/chan_panel.h"
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t X = 1444, W = 148;
constexpr int GROUP_BUTTONS_MAX = 8, PLAIN_MUTE_BUTTONS = 4;
// Member bits lie in four 16-bit words at most.
constexpr int MEMBER_BITS = 64;

void link_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    const int b = bus_selected;
    chan_panel_caption_create(parent, X, 356, W, "LINK");
    char text[32];
    std::snprintf(text, sizeof text, "AUX%d&%d", b | 1, (b & ~1) + 2);
    ui_button_t button;
    ui_button_create_fit(&button, parent, ui_du_x(X), ui_du_y(382), ui_du_x(W), ui_du_y(58), text,
                         3);
    if (!m.link_param || (b ^ 1) >= m.aux_count) return;
    auto *link = static_cast<ui_button_t *>(ui_record_new(button.btn, sizeof(ui_button_t)));
    if (!link) return;
    *link = button;
    lv_obj_add_event_cb(link->btn, bus_link_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_obj_param_bind(link->btn, uint16_t(m.link_param + 1), bus_link_param_cb, link);
}

} // namespace

void bus_groups_create(lv_obj_t *parent, int u) {
    const model_desc_t &m = *model_desc;
    const int w = u / 16;
    uint16_t ids[GROUP_BUTTONS_MAX] = {};
    chan_panel_caption_create(parent, X, 72, W, "DCA GROUP");
    const int dcas = std::min<int>(m.dca_count, GROUP_BUTTONS_MAX);
    for (int g = 0; g < dcas; g++)
        if (u < MEMBER_BITS && m.dca_stride)
            ids[g] = uint16_t(m.dca_base + 4 + w + g * m.dca_stride);
    chan_panel_member_buttons_create(parent, 98, dcas, ids, u, ui_bit_button_create);

    chan_panel_caption_create(parent, X, 214, W, "MUTE GROUP");
    const model_group_desc_t &mg = m.mute_groups;
    const int mutes = mg.count ? std::min<int>(mg.count, GROUP_BUTTONS_MAX) : PLAIN_MUTE_BUTTONS;
    for (int g = 0; g < GROUP_BUTTONS_MAX; g++)
        ids[g] =
            mg.count && mg.base && w < mg.words ? uint16_t(mg.base + 1 + w + mg.stride * g) : 0;
    chan_panel_member_buttons_create(parent, 240, mutes, ids, u, ui_bit_button_create);
}

void bus_column_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    bus_groups_create(parent, m.fx_count + m.input_slots + bus_selected);
    link_create(parent);
    chan_panel_copy_paste_create(parent, nullptr, nullptr, 0);
    chan_panel_view_pair_create(parent, bus_page_mode, nav_bus_view_clicked_cb);
}
