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
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lays out the column from top to bottom at fixed design positions. The general builders take ids,
// callbacks and user data from their caller, while the channel forms work these out from the model
// description and the channel number and pass them on. Group memberships are kept as one bit per
// channel in parameter words of sixteen channels, and a button gets id 0 where the model has no
// such word.
constexpr int32_t X = 1444, W = 148, HALF_W = 72, RIGHT_X = 1520, GAP = 4, ROW_PITCH = 52;
// Sizes the ids arrays below; both group counts are clamped to it before an array is filled.
constexpr int GROUP_BUTTONS_MAX = 8;

} // namespace

void chan_panel_caption_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                               const char *text) {
    ui_label_fit_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), text, 3, 0xFFFFFF,
                        LV_TEXT_ALIGN_CENTER);
}

void chan_panel_member_buttons_create(lv_obj_t *parent, int32_t y, int n, const uint16_t *ids,
                                      int bit, chan_member_btn_fn_t make) {
    if (n <= 0) return;
    // Rounding up gives the first row the odd button: n = 7 makes k = 4, so buttons 0 to 3 fill
    // the first row and 4 to 6 the second. With n at least 1, k is never zero in the divisions
    // below.
    const int k = (n + 1) / 2;
    for (int g = 0; g < n; g++) {
        const ui_span_t s = ui_slot_span(X, W, k, GAP, g % k);
        // Twelve bytes hold any 32-bit int with its sign and terminator.
        char text[12];
        std::snprintf(text, sizeof text, "%d", g + 1);
        // Position and width go to make in design units, whereas the direct button calls in this
        // file scale theirs with ui_du_x and ui_du_y first.
        make(parent, s.x, y + g / k * ROW_PITCH, s.w, text, ids[g], bit);
    }
}

void chan_panel_icon_button_create(lv_obj_t *parent, int32_t x, const char *src, lv_event_cb_t cb,
                                   int user) {
    ui_button_t b;
    ui_button_create(&b, parent, ui_du_x(x), ui_du_y(482), ui_du_x(HALF_W), ui_du_y(58), "", 3);
    lv_obj_t *img = lv_img_create(b.btn);
    lv_img_set_src(img, src);
    ui_icon_image_style_2(img);
    lv_obj_center(img);
    if (cb) lv_obj_add_event_cb(b.btn, cb, LV_EVENT_CLICKED, ui_user_from_int(user));
}

void chan_panel_view_pair_create(lv_obj_t *parent, int chosen, lv_event_cb_t cb) {
    chan_panel_caption_create(parent, X, 556, W, "SELECT");
    ui_button_t parameters, fader;
    ui_button_create_fit(&parameters, parent, ui_du_x(X), ui_du_y(582), ui_du_x(W), ui_du_y(48),
                         "PARAMETERS", 3);
    ui_button_create_fit(&fader, parent, ui_du_x(X), ui_du_y(634), ui_du_x(W), ui_du_y(48), "FADER",
                         3);
    ui_segment_pair_style(&parameters, &fader, chosen);
    lv_obj_add_event_cb(parameters.btn, cb, LV_EVENT_CLICKED, ui_user_from_int(0));
    lv_obj_add_event_cb(fader.btn, cb, LV_EVENT_CLICKED, ui_user_from_int(1));
}

void chan_panel_groups_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    // Channel 20, for example, lies in word 1 of each group.
    const int word = channel / 16;
    uint16_t ids[GROUP_BUTTONS_MAX];
    chan_panel_caption_create(parent, X, 72, W, "DCA GROUP");
    const int dcas = std::min<int>(m.dca_count, GROUP_BUTTONS_MAX);
    // The same id formula is used by memberships_copy when pasting, so the two must change
    // together. A stride of 0 gives every button id 0.
    for (int g = 0; g < dcas; g++)
        ids[g] = m.dca_stride ? uint16_t(m.dca_base + 4 + word + g * m.dca_stride) : 0;
    chan_panel_member_buttons_create(parent, 98, dcas, ids, channel, ui_bit_button_create_2);

    chan_panel_caption_create(parent, X, 214, W, "MUTE GROUP");
    const model_group_desc_t &mg = m.mute_groups;
    const int mutes = std::min<int>(mg.count, GROUP_BUTTONS_MAX);
    // The mute groups also carry a word count: with two words, channel 32 falls in word 2 and each
    // of its buttons gets id 0.
    const bool has_word = mg.base && word < mg.words;
    for (int g = 0; g < mutes; g++)
        ids[g] = has_word ? uint16_t(mg.base + 1 + word + g * mg.stride) : 0;
    chan_panel_member_buttons_create(parent, 240, mutes, ids, channel, ui_bit_button_create_2);
}

void chan_panel_link_copy_create(lv_obj_t *parent, int channel) {
    chan_panel_caption_create(parent, X, 356, W, "LINK");
    char text[32];
    // Both members of a pair get the same one-based text: channels 4 and 5 each give "CH5&6".
    std::snprintf(text, sizeof text, "CH%d&%d", channel | 1, (channel & ~1) + 2);
    ui_button_t link;
    ui_button_create_fit(&link, parent, ui_du_x(X), ui_du_y(382), ui_du_x(W), ui_du_y(58), text, 3);
    ui_link_button_bind(&link, channel);
    // The channel travels as the user data of both clicks; chan_paste_clicked_cb reads it back
    // from the event.
    chan_panel_copy_paste_create(parent, copy_btn_clicked_cb, chan_paste_clicked_cb, channel);
}

void chan_panel_copy_paste_create(lv_obj_t *parent, lv_event_cb_t copy_cb, lv_event_cb_t paste_cb,
                                  int user) {
    chan_panel_caption_create(parent, X, 456, HALF_W, "COPY");
    chan_panel_caption_create(parent, RIGHT_X, 456, HALF_W, "PASTE");
    chan_panel_icon_button_create(parent, X, "A:res/setting/png_icon_copy.png", copy_cb, user);
    chan_panel_icon_button_create(parent, RIGHT_X, "A:res/setting/png_icon_paste.png", paste_cb,
                                  user);
}

void chan_panel_view_select_create(lv_obj_t *parent) {
    // chan_view can be passed straight on as the chosen button, since its values 0 and 1 match the
    // pair's order.
    chan_panel_view_pair_create(parent, chan_view, nav_channel_view_clicked_cb);
}
