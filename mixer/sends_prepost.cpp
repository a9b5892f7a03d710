// The POS/PRE pair that every send view shares: its record, its writes and its look.
#include "mixer/sends_prepost.h"

#include "ui/ui_binding.h"

// Ties two buttons to one send word through a single heap record, so both show opposite halves of
// the same bit. Clicks do not restyle anything here: they change the stored word through
// param_set, and the subscriber restyles the pair from the value reported to it. The record
// belongs to the POS button, so PRE must not outlive POS.
sends_prepost_t *sends_prepost_bind(const ui_button_t *pos, const ui_button_t *pre,
                                    uint16_t send_id, int32_t index,
                                    const sends_prepost_family_t *family) {
    auto *rec = static_cast<sends_prepost_t *>(ui_record_new(pos->btn, sizeof(sends_prepost_t)));
    if (!rec) return nullptr;
    *rec = {*pos, *pre, send_id, index};
    lv_obj_add_event_cb(pos->btn, family->post_clicked, LV_EVENT_CLICKED, rec);
    lv_obj_add_event_cb(pre->btn, family->pre_clicked, LV_EVENT_CLICKED, rec);
    // Tied to the POS button, which owns the record.
    ui_obj_param_bind(pos->btn, send_id, family->param_cb, rec);
    return rec;
}

sends_prepost_t *sends_prepost_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t h, int font, uint16_t send_id, int32_t index,
                                      const sends_prepost_family_t *family) {
    // The halves fill w exactly around the 2 px gap: w = 101 gives POS 49 and PRE 50.
    const auto pos_w = static_cast<lv_coord_t>(w / 2 - 1);
    // Locals are enough, since binding copies both into the record.
    ui_button_t pos, pre;
    ui_button_create(&pos, parent, x, y, pos_w, h, "POS", font);
    ui_button_create(&pre, parent, static_cast<lv_coord_t>(x + pos_w + 2), y,
                     static_cast<lv_coord_t>(w - pos_w - 2), h, "PRE", font);
    return sends_prepost_bind(&pos, &pre, send_id, index, family);
}

void sends_prepost_post(const sends_prepost_t *rec) {
    // Only bit 15 changes: 0xB000 becomes 0x3000, and the PRE write turns it back into 0xB000.
    param_set(rec->send_id, static_cast<uint16_t>(param_get(rec->send_id) & ~SENDS_PRE_BIT));
}

void sends_prepost_pre(const sends_prepost_t *rec) {
    param_set(rec->send_id, static_cast<uint16_t>(param_get(rec->send_id) | SENDS_PRE_BIT));
}

void sends_prepost_style(const sends_prepost_t *rec, uint16_t value) {
    const bool pre = (value & SENDS_PRE_BIT) != 0;
    // Both buttons are set on each call, so the pair cannot keep two lit halves after a change.
    ui_button_set_state(&rec->pos, pre ? UI_BTN_OFF : UI_BTN_ACCENT_2);
    ui_button_set_state(&rec->pre, pre ? UI_BTN_GREEN : UI_BTN_OFF);
}

sends_prepost_t *sends_prepost_of(lv_event_t *e) {
    return static_cast<sends_prepost_t *>(lv_event_get_user_data(e));
}

void sends_prepost_param_cb(uint16_t, uint16_t value, void *record) {
    sends_prepost_style(static_cast<const sends_prepost_t *>(record), value);
}
