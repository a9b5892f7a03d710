// The LINK button callbacks over the model's link sequence.
#include "ui/ui_link_button.h"

#include "proto/model_desc.h"
#include "ui/ui_binding.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {

// The link word has one bit per channel pair, for the first 32 channels.
constexpr int LINKABLE_CHANNELS = 32;

bool pair_linked(int channel, uint16_t links) {
    return channel >= 0 && channel < LINKABLE_CHANNELS && (links >> (channel / 2) & 1);
}

} // namespace

void model_link_btn_clicked_cb(lv_event_t *e) {
    model_link_channel_toggle(ui_event_user_int(e));
}

void model_link_param_cb(uint16_t, uint16_t value, void *link_btn) {
    const auto *b = static_cast<const chan_link_btn_t *>(link_btn);
    ui_button_set_state(&b->button, pair_linked(b->channel, value) ? UI_BTN_ACCENT : UI_BTN_OFF);
}

chan_link_btn_t *ui_link_button_bind(const ui_button_t *button, int channel) {
    auto *record =
        static_cast<chan_link_btn_t *>(ui_record_new(button->btn, sizeof(chan_link_btn_t)));
    if (!record) return nullptr;
    *record = {*button, channel};
    const uint16_t link_id = model_desc->link_param;
    if (!link_id) {
        // Without link flags the button shows but does nothing.
        ui_button_set_state(button, UI_BTN_OFF);
        return record;
    }
    lv_obj_add_event_cb(button->btn, model_link_btn_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(channel));
    ui_obj_param_bind(button->btn, link_id, model_link_param_cb, record);
    return record;
}
