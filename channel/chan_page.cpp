// The input-channel page: its state across rebuilds, the build in its order, the clipboard
// indicator and the FADER view; and the entries of both channel pages in the page switcher.
#include "channel/chan_page.h"

#include "channel/chan_phantom.h"
#include "channel/chan_setup.h"
#include "channel/chan_state.h"
#include "channel/chan_views.h"
#include "channel/rta.h"
#include "link/link_meters.h"
#include "mixer/strip_builders.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "system/copy_clipboard.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_screen.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>

namespace {

// Builds the input-channel page and hands its builder, the processing page's builder and a few
// hooks to the page switcher and the screen refresh. A build first resets the shared page state
// (references, current channel, processing mode and, unless told to keep it, the knob target),
// then creates the selector, the clipboard indicator, one of the two views, the strip panel and
// the sends grid. chan_keep_state is a one-shot flag: it is set just before a switch to this page,
// and the build that follows reads it and clears it.
constexpr uint32_t CLIP_BG_RGB = 0x102020, CLIP_BORDER_RGB = 0x4A4C4A, CLIP_RGB = 0x52FF52;
// The FADER view's own row: 14 columns from x 188.
constexpr int ROW_COLUMNS = 14;

// Draws nothing unless the clipboard has a source and is still valid. A paste on this page clears
// valid and rebuilds, which is what removes the panel.
void clipboard_indicator_create(lv_obj_t *parent) {
    const chan_clipboard_t &c = chan_clipboard;
    if (c.source < 0 || !c.valid) return;
    lv_obj_t *panel = chan_du_panel(parent, 736, 8, 64, 64);
    ui_bg_color_set(panel, CLIP_BG_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(panel, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(panel, ui_color_theme(CLIP_BORDER_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(panel, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(panel, 4, UI_SEL_MAIN);
    lv_obj_t *img = lv_img_create(panel);
    lv_img_set_src(img, "A:res/setting/png_icon_copy.png");
    lv_obj_set_style_img_recolor(img, ui_color_theme(CLIP_RGB), UI_SEL_MAIN);
    lv_obj_set_style_img_recolor_opa(img, LV_OPA_COVER, UI_SEL_MAIN);
    // At three quarters of its size, so that the name fits below it.
    lv_img_set_zoom(img, 192);
    lv_obj_align(img, LV_ALIGN_TOP_MID, 0, -4);
    char name[MODEL_NAME_LEN_MAX + 1];
    model_channel_name(c.source, name, sizeof name);
    lv_obj_t *label =
        ui_label_fit_create(panel, 0, 0, ui_du_x(62), name, 2, CLIP_RGB, LV_TEXT_ALIGN_CENTER);
    lv_obj_align(label, LV_ALIGN_BOTTOM_MID, 0, -2);
}

// A column of the own row shows channel j when j is a slot that a layer lists, itself or
// through its fixed partner.
bool row_column_shown(int j) {
    const model_desc_t &m = *model_desc;
    if (j >= m.input_slots) return false;
    // The partner table is read only below MODEL_INPUT_SLOTS_MAX; a channel past it counts as
    // having no partner.
    const int p = j < MODEL_INPUT_SLOTS_MAX ? m.stereo_partner[j] : -1;
    return model_layers_have_input(j) || (p >= 0 && model_layers_have_input(p));
}

void own_row_create(lv_obj_t *parent, int channel) {
    // Integer division finds the bank of 14 that holds the channel: channel 20 gives first = 14,
    // so the row covers channels 14 to 27.
    const int first = channel / ROW_COLUMNS * ROW_COLUMNS;
    for (int i = 0; i < ROW_COLUMNS; i++) {
        const int j = first + i;
        // Channels rise along the row, so the first one past the mono inputs ends it. An unlisted
        // channel is only skipped: its column stays empty and the later ones keep their places.
        if (j >= model_desc->mono_inputs) break;
        if (!row_column_shown(j)) continue;
        // From column 10 on the strips are one unit wider, and the max() term adds up the extra
        // units: column 10 runs from 1018 to 1100 and column 11 starts at 1102, which keeps the
        // gap at 2.
        strip_mini_create(parent, 188 + 83 * i + std::max(0, i - 10), i >= 10 ? 82 : 81, j);
    }
}

void fader_view_create(lv_obj_t *parent, int channel) {
    chan_setup_section_open(parent, channel);
    // strip_nav_row_create is tried only when the model sets strip_row_min_slots; when it returns
    // false, the own row is drawn instead.
    if (!model_desc->strip_row_min_slots || !strip_nav_row_create(parent, channel))
        own_row_create(parent, channel);
}

void proc_screen_build(lv_obj_t *parent, int row) {
    chan_proc_screen_create(parent, row);
}

} // namespace

void chan_pages_register(void) {
    nav_page_register(NAV_SCREEN_CHANNEL, chan_screen_create);
    nav_page_register(NAV_SCREEN_PROCESSING, proc_screen_build);
    nav_hooks.phantom_dialog_close = chan_phantom_dialog_close;
    nav_hooks.chan_step_to_valid = chan_step_to_valid;
    ui_screen_hooks.chan_reopen = chan_screen_reopen;
}

// Unlike chan_screen_create, this resets the knob target and the analyser source without looking
// at chan_keep_state, and leaves that flag as it is.
void chan_page_state_reset(int channel, int mode) {
    chan_page_refs_clear();
    chan_current = channel;
    chan_proc_mode = mode;
    chan_knob_target = CHAN_KNOB_NONE;
    param_poll_channel_meters(channel);
    rta_source_select(channel + 1);
}

void chan_screen_reopen(void) {
    // Must be set before the switch, because the build reads it to decide whether the knob target
    // and analyser source survive.
    chan_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_CHANNEL, chan_current);
}

void chan_screen_create(lv_obj_t *parent, int channel) {
    // A negative mode marks the input-channel page; chan_paste rebuilds the page only while it is
    // negative.
    chan_proc_mode = -1;
    chan_page_refs_clear();
    chan_current = channel;
    if (!chan_keep_state) {
        rta_source_select(channel + 1);
        chan_knob_target = CHAN_KNOB_NONE;
    }
    param_poll_channel_meters(channel);
    // Cleared on every build, so that the next ordinary visit resets the state again.
    chan_keep_state = 0;
    nav_input_selector_create(parent, channel);
    clipboard_indicator_create(parent);
    if (chan_view == CHAN_VIEW_FADER)
        fader_view_create(parent, channel);
    else
        chan_parameters_view_create(parent, channel);
    chan_strip_panel_create(parent, channel);
    chan_proc_sends_create(parent, channel);
}
