// The strip panel's button column.
#include "channel/chan_page.h"
#include "channel/chan_panel.h"
#include "proto/model_desc.h"
#include "system/copy_clipboard.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_link_button.h"
#include "ui/ui_style.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t X = 1444, W = 148, HALF_W = 72, RIGHT_X = 1520, GAP = 4, ROW_PITCH = 52;
constexpr int GROUP_BUTTONS_MAX = 8;

void *as_user(int v) {
    return reinterpret_cast<void *>(static_cast<intptr_t>(v));
}

void caption_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, const char *text) {
    ui_label_fit_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), text, 3, 0xFFFFFF,
                        LV_TEXT_ALIGN_CENTER);
}

// n membership buttons in (n + 1) / 2 columns from y, the last columns one unit wider where
// the width does not divide; button g shows g + 1 on ids[g].
void member_buttons_create(lv_obj_t *parent, int32_t y, int n, const uint16_t *ids, int bit) {
    if (n <= 0) return;
    const int k = (n + 1) / 2, room = W - GAP * (k - 1), bw = room / k, rest = room % k;
    for (int g = 0; g < n; g++) {
        const int col = g % k, row = g / k;
        const int wider = std::max(0, col - (k - rest));
        const int32_t x = X + col * (bw + GAP) + wider;
        char text[12];
        std::snprintf(text, sizeof text, "%d", g + 1);
        ui_bit_button_create_2(parent, x, y + row * ROW_PITCH, bw + (col >= k - rest ? 1 : 0), text,
                               ids[g], bit);
    }
}

void image_button_create(lv_obj_t *parent, int32_t x, const char *src, lv_event_cb_t cb,
                         int channel) {
    ui_button_t b;
    ui_button_create(&b, parent, ui_du_x(x), ui_du_y(482), ui_du_x(HALF_W), ui_du_y(58), "", 3);
    lv_obj_t *img = lv_img_create(b.btn);
    lv_img_set_src(img, src);
    ui_icon_image_style_2(img);
    lv_obj_center(img);
    lv_obj_add_event_cb(b.btn, cb, LV_EVENT_CLICKED, as_user(channel));
}

} // namespace

void chan_panel_groups_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    const int word = channel / 16;
    uint16_t ids[GROUP_BUTTONS_MAX];
    caption_create(parent, X, 72, W, "DCA GROUP");
    const int dcas = std::min<int>(m.dca_count, GROUP_BUTTONS_MAX);
    for (int g = 0; g < dcas; g++)
        ids[g] = m.dca_stride ? uint16_t(m.dca_base + 4 + word + g * m.dca_stride) : 0;
    member_buttons_create(parent, 98, dcas, ids, channel);

    caption_create(parent, X, 214, W, "MUTE GROUP");
    const model_group_desc_t &mg = m.mute_groups;
    const int mutes = std::min<int>(mg.count, GROUP_BUTTONS_MAX);
    const bool has_word = mg.base && word < mg.words;
    for (int g = 0; g < mutes; g++)
        ids[g] = has_word ? uint16_t(mg.base + 1 + word + g * mg.stride) : 0;
    member_buttons_create(parent, 240, mutes, ids, channel);
}

void chan_panel_link_copy_create(lv_obj_t *parent, int channel) {
    caption_create(parent, X, 356, W, "LINK");
    char text[32];
    std::snprintf(text, sizeof text, "CH%d&%d", channel | 1, (channel & ~1) + 2);
    ui_button_t link;
    ui_button_create_fit(&link, parent, ui_du_x(X), ui_du_y(382), ui_du_x(W), ui_du_y(58), text, 3);
    ui_link_button_bind(&link, channel);
    caption_create(parent, X, 456, HALF_W, "COPY");
    caption_create(parent, RIGHT_X, 456, HALF_W, "PASTE");
    image_button_create(parent, X, "A:res/setting/png_icon_copy.png", copy_btn_clicked_cb, channel);
    image_button_create(parent, RIGHT_X, "A:res/setting/png_icon_paste.png", chan_paste_clicked_cb,
                        channel);
}

void chan_panel_view_select_create(lv_obj_t *parent) {
    caption_create(parent, X, 556, W, "SELECT");
    ui_button_t parameters, fader;
    ui_button_create_fit(&parameters, parent, ui_du_x(X), ui_du_y(582), ui_du_x(W), ui_du_y(48),
                         "PARAMETERS", 3);
    ui_button_create_fit(&fader, parent, ui_du_x(X), ui_du_y(634), ui_du_x(W), ui_du_y(48), "FADER",
                         3);
    ui_segment_pair_style(&parameters, &fader, chan_view);
    lv_obj_add_event_cb(parameters.btn, nav_channel_view_clicked_cb, LV_EVENT_CLICKED,
                        as_user(CHAN_VIEW_PARAMETERS));
    lv_obj_add_event_cb(fader.btn, nav_channel_view_clicked_cb, LV_EVENT_CLICKED,
                        as_user(CHAN_VIEW_FADER));
}
