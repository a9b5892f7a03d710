// The sidechain box of the dynamics editor and its channel popup.
#include "channel/dyn_sidechain.h"

#include "channel/chan_names.h"
#include "channel/dyn_editor.h"
#include "link/link_meters.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

// A non-null layer means the popup is open. The items and channels arrays run in parallel up to
// count; channel -1 stands for SELF.
dyn_sc_popup_t dyn_sc_popup;

namespace {

constexpr uint16_t AVAILABLE_BIT = 0x80, AVAILABLE_KINDS = 0x7F;
constexpr uint32_t CAPS_REREAD_MS = 150;
// Seven items a row; every candidate besides SELF.
constexpr int ITEMS_PER_ROW = 7, CANDIDATES_MAX = DYN_SC_ITEMS_MAX - 1;
constexpr int32_t DIALOG_W = 976, ITEM_W = 120, ITEM_H = 48, ITEM_STEP_X = 132, ITEM_STEP_Y = 60;
constexpr int32_t ITEMS_X = 32, ITEMS_Y = 100;
constexpr uint32_t SOURCE_RGB = 0xFFB000, CAPTION_RGB = 0xB3B9C0;
constexpr lv_opa_t OWN_ITEM_OPA = 90;
// Item names and the box's name of the source.
constexpr size_t ITEM_NAME_SIZE = 32, BUTTON_NAME_SIZE = 12;

// Set while the popup's deletion is pending, so that it is asked for once.
bool popup_closing = false;

const model_desc_t &m() {
    return *model_desc;
}

// The fixed stereo partner of an input channel, -1 none.
int fixed_partner(int channel) {
    // Checks both the model's slot count and the table's size before indexing, so a channel
    // outside the inputs yields -1.
    if (channel < 0 || channel >= m().input_slots || channel >= MODEL_INPUT_SLOTS_MAX) return -1;
    const int partner = m().stereo_partner[channel];
    return partner >= 0 && partner < m().input_slots ? partner : -1;
}

// The channels of the strip layers in order, each once; a fixed pair as its lower channel.
int candidates_collect(int16_t *out) {
    int n = 0;
    for (int l = 0; l < m().layer_count; l++) {
        const model_layer_t &layer = m().layers[l];
        if (layer.kind != MODEL_LAYER_STRIPS) continue;
        for (int s = 0; s < layer.strip_count && n < CANDIDATES_MAX; s++) {
            int c = layer.strips[s];
            if (c >= 256) continue;
            const int partner = fixed_partner(c);
            // Folded to the lower channel before the duplicate test: with 4 and 5 paired, strip 5
            // becomes 4 and is dropped if that is already listed.
            if (partner >= 0 && partner < c) c = partner;
            if (c >= m().input_slots || std::find(out, out + n, c) != out + n) continue;
            out[n++] = static_cast<int16_t>(c);
        }
    }
    return n;
}

bool own_channel(int channel) {
    // Without the first test SELF (-1) would equal the -1 that fixed_partner returns for an
    // unpaired channel, and its item would be disabled.
    return channel >= 0 && (channel == dyn_channel || channel == fixed_partner(dyn_channel));
}

// Deletion is deferred because this can run inside a click event of the layer or its children. The
// layer pointer stays set until the delete event, so popup_closing keeps a second click from
// queueing the same object twice.
void popup_close(void) {
    if (!dyn_sc_popup.layer || popup_closing) return;
    popup_closing = true;
    lv_obj_del_async(dyn_sc_popup.layer);
}

void item_add(lv_obj_t *box, int index, int channel) {
    char name[ITEM_NAME_SIZE] = "SELF";
    if (channel >= 0) chan_display_name_get(name, sizeof name, channel);
    // Items fill row by row: index 8 lands in column 1, row 1, at x 164 and y 160.
    const int32_t x = index % ITEMS_PER_ROW * ITEM_STEP_X + ITEMS_X;
    const int32_t y = index / ITEMS_PER_ROW * ITEM_STEP_Y + ITEMS_Y;
    ui_button_t &item = dyn_sc_popup.items[index];
    ui_button_create(&item, box, ui_du_x(x), ui_du_y(y), ui_du_x(ITEM_W), ui_du_y(ITEM_H), name, 3);
    dyn_sc_popup.channels[index] = static_cast<int16_t>(channel);
    // The edited channel cannot key itself.
    if (own_channel(channel)) {
        lv_obj_clear_flag(item.btn, LV_OBJ_FLAG_CLICKABLE);
        return;
    }
    // The stored number is the source word itself: 0 for SELF, channel + 1 otherwise.
    lv_obj_add_event_cb(item.btn, dyn_sidechain_item_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(channel + 1));
}

} // namespace

bool dyn_sidechain_available(void) {
    const uint16_t v = param_get(DYN_SIDECHAIN_CAPS_ID);
    return (v & AVAILABLE_BIT) && (v & AVAILABLE_KINDS);
}

void dyn_sidechain_btn_create(lv_obj_t *parent, int32_t y) {
    ui_button_t &btn = dyn_controls.sidechain;
    dyn_knob_box_create(&btn, parent, dyn_panel_x + 14, y, 2 * dyn_knob_w + 10, "SIDECHAIN");
    lv_obj_add_event_cb(btn.btn, dyn_sidechain_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // The ids are worked out once, from the dyn_channel and dyn_mode of this moment; after a
    // change of either, the subscription still watches the old word until the button is created
    // anew.
    const uint16_t ids[] = {DYN_SIDECHAIN_CAPS_ID, dyn_sidechain_param()};
    for (uint16_t id : ids) ui_obj_param_subscribe(btn.btn, id, dyn_sidechain_param_cb, nullptr);
    param_read_request_send(ids, 2);
    // Fires once and is then deleted by LVGL. Its callback sends a read and touches no widget, so
    // it does not matter if the editor is gone by then.
    lv_timer_t *timer = lv_timer_create(dyn_sidechain_caps_timer_cb, CAPS_REREAD_MS, nullptr);
    lv_timer_set_repeat_count(timer, 1);
    dyn_sidechain_btn_refresh();
}

void dyn_sidechain_set(uint16_t source) {
    param_set(dyn_sidechain_param(), source);
    // Both sides of a stereo pair get the same source. A fixed partner goes first; otherwise a
    // linked channel uses its neighbour, where ^ 1 leads from 4 to 5 and from 5 to 4.
    int partner = fixed_partner(dyn_channel);
    if (partner < 0 && param_channel_link_decode(
                           static_cast<uint16_t>(model_channel_base(dyn_channel) + m().ch_level),
                           nullptr, nullptr))
        partner = dyn_channel ^ 1;
    if (partner < 0) return;
    const uint16_t id = dyn_sidechain_param_of(partner);
    if (param_get(id) != source) param_set(id, source);
}

void dyn_sidechain_clicked_cb(lv_event_t *) {
    if (dyn_sc_popup.layer || !dyn_page_root) return;
    int16_t candidates[CANDIDATES_MAX];
    const int n = candidates_collect(candidates);
    lv_obj_t *layer = ui_panel_create(dyn_page_root, 0, 0, lv_disp_get_hor_res(nullptr),
                                      lv_disp_get_ver_res(nullptr));
    dyn_sc_popup.layer = layer;
    popup_closing = false;
    // SELF takes index 0, so n and not n + 1 is the index of the last item: six candidates fit one
    // row and give a height of 268, seven open a second row and give 328.
    lv_obj_t *box = ui_dialog_create(layer, ui_du_x(DIALOG_W),
                                     ui_du_y(n / ITEMS_PER_ROW * ITEM_STEP_Y + 268), "SIDECHAIN");
    lv_obj_add_event_cb(layer, dyn_sidechain_close_cb, LV_EVENT_CLICKED, nullptr);
    // Hung on the layer itself, so the popup state is also cleared when the page is deleted around
    // it.
    lv_obj_add_event_cb(layer, dyn_sidechain_delete_cb, LV_EVENT_DELETE, nullptr);
    char name[ITEM_NAME_SIZE], caption[2 * ITEM_NAME_SIZE];
    chan_display_name_get(name, sizeof name, dyn_channel);
    std::snprintf(caption, sizeof caption, "%s  -  %s", name,
                  dyn_mode == DYN_MODE_GATE ? "GATE" : "COMP");
    ui_label_create(box, ui_du_x(32), ui_du_y(64), ui_du_x(912), caption, 3, CAPTION_RGB,
                    LV_TEXT_ALIGN_LEFT);
    item_add(box, 0, -1);
    for (int j = 0; j < n; j++) item_add(box, j + 1, candidates[j]);
    dyn_sc_popup.count = n + 1;
    ui_button_t close;
    ui_dialog_button_create(&close, box, 0, "CLOSE", 0);
    lv_obj_add_event_cb(close.btn, dyn_sidechain_close_cb, LV_EVENT_CLICKED, nullptr);
    dyn_sidechain_items_refresh();
}

void dyn_sidechain_item_clicked_cb(lv_event_t *e) {
    const auto source = static_cast<uint16_t>(ui_event_user_int(e));
    dyn_sidechain_set(source);
    // The popup stays open after a choice; the highlight moves to the new source.
    dyn_sidechain_items_refresh();
}

void dyn_sidechain_items_refresh(void) {
    if (!dyn_sc_popup.layer) return;
    const uint16_t v = param_get(dyn_sidechain_param());
    // A source beyond the model's channels selects no item.
    const int source = v >= 1 && v <= m().input_slots ? v - 1 : -1;
    for (int k = 0; k < dyn_sc_popup.count; k++) {
        const int ch = dyn_sc_popup.channels[k];
        // Fixed pairs are listed by their lower channel, so with 4 and 5 paired, source 5 has to
        // light item 4.
        const bool lit =
            ch < 0 ? v == 0 : source >= 0 && (ch == source || ch == fixed_partner(source));
        ui_button_set_state(&dyn_sc_popup.items[k], lit ? UI_BTN_ACCENT : UI_BTN_OFF);
        if (own_channel(ch)) lv_obj_set_style_opa(dyn_sc_popup.items[k].btn, OWN_ITEM_OPA, 0);
    }
}

void dyn_sidechain_close_cb(lv_event_t *) {
    popup_close();
}

void dyn_sidechain_delete_cb(lv_event_t *e) {
    if (lv_event_get_target(e) != dyn_sc_popup.layer) return;
    // Clearing popup_closing along with the pointer lets the popup be opened and closed again.
    dyn_sc_popup.layer = nullptr;
    dyn_sc_popup.count = 0;
    popup_closing = false;
}

void dyn_sidechain_btn_refresh(void) {
    const ui_button_t &btn = dyn_controls.sidechain;
    if (!btn.btn) return;
    if (dyn_sidechain_available()) {
        lv_obj_clear_flag(btn.btn, LV_OBJ_FLAG_HIDDEN);
    } else {
        lv_obj_add_flag(btn.btn, LV_OBJ_FLAG_HIDDEN);
        // An open popup goes too, as its choices no longer apply.
        popup_close();
    }
    dyn_panel_height_update();
    const uint16_t v = param_get(dyn_sidechain_param());
    // Set first, so that the text colour and border chosen below have the last word. Both branches
    // set both, or the source's border would survive the return to SELF.
    ui_button_set_state(&btn, UI_BTN_OFF);
    if (v) {
        char name[BUTTON_NAME_SIZE];
        chan_display_name_get(name, sizeof name, v - 1);
        lv_label_set_text(btn.label, name);
        lv_obj_set_style_text_color(btn.label, ui_color_theme(SOURCE_RGB), UI_SEL_MAIN);
        ui_border_set(btn.btn, ui_du_x(2), SOURCE_RGB, LV_OPA_COVER);
    } else {
        lv_label_set_text(btn.label, "SELF");
        lv_obj_set_style_text_color(btn.label, ui_color_theme(0xFFFFFF), UI_SEL_MAIN);
        lv_obj_set_style_border_width(btn.btn, 0, UI_SEL_MAIN);
    }
}

void dyn_sidechain_param_cb(uint16_t, uint16_t, void *) {
    // The button refresh may have asked for the popup's deletion; that is deferred, so the items
    // still exist for the second call.
    dyn_sidechain_btn_refresh();
    dyn_sidechain_items_refresh();
}

void dyn_sidechain_caps_timer_cb(lv_timer_t *) {
    const uint16_t id = DYN_SIDECHAIN_CAPS_ID;
    param_read_request_send(&id, 1);
}
