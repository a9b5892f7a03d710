// The SOLO buttons: the write rules of a mono strip, a stereo pair and the main bus, and the
// buttons that follow the words.
#include "mixer/mixer_solo.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"

namespace {

const model_desc_t &m() {
    return *model_desc;
}

uint16_t with_level(uint16_t id, uint16_t level) {
    return static_cast<uint16_t>((param_get(id) & UI_LEVEL_FLAGS) | level);
}

void show_lit(const solo_btn_t *rec, bool lit) {
    const ui_button_t button = {rec->btn, rec->label};
    ui_button_set_state(&button, lit ? rec->lit_state : UI_BTN_OFF);
}

// Lit while the right word is set, or the left one while main L/R are linked.
void show_right_or_linked_left(const solo_btn_t *rec, uint16_t left, uint16_t right) {
    show_lit(rec, solo_word_is_set(param_get(right)) || (param_bus_link_bit(m().aux_pair_count) &&
                                                         solo_word_is_set(param_get(left))));
}

// The right word toggled (before_hook ahead of switching on), then the left word's level cleared.
void right_toggle(uint16_t left, uint16_t right, bool before_hook) {
    const bool on = !solo_word_is_set(param_get(right));
    if (on && before_hook) solo_before_hook();
    param_set(right, with_level(right, on ? UI_LEVEL_UNITY : 0));
    param_set(left, with_level(left, 0));
}

solo_btn_t *record_new(const ui_button_t *button, uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                       int both, lv_event_cb_t clicked) {
    auto *rec = static_cast<solo_btn_t *>(ui_record_new(button->btn, sizeof(solo_btn_t)));
    if (!rec) return nullptr;
    *rec = {button->btn, button->label, a, b, c, d, both, UI_BTN_AMBER};
    lv_obj_add_event_cb(button->btn, clicked, LV_EVENT_CLICKED, rec);
    return rec;
}

// Follows word A, shown at once.
solo_btn_t *record_bind_a(solo_btn_t *rec) {
    if (rec) ui_obj_param_bind(rec->btn, rec->a, solo_btn_param_cb, rec);
    return rec;
}

// Follows both words and the bus link word, shown at once.
void subscribe_main_words(solo_btn_t *rec, param_cb_t cb) {
    ui_obj_param_subscribe(rec->btn, rec->a, cb, rec);
    ui_obj_param_subscribe(rec->btn, rec->b, cb, rec);
    if (m().link_param)
        ui_obj_param_subscribe(rec->btn, static_cast<uint16_t>(m().link_param + 1), cb, rec);
    cb(rec->b, param_get(rec->b), rec);
}

solo_btn_t *event_record(lv_event_t *e) {
    return static_cast<solo_btn_t *>(lv_event_get_user_data(e));
}

} // namespace

void solo_toggle(uint16_t a, uint16_t b, int both) {
    const uint16_t level = solo_word_is_set(param_get(a)) ? 0 : UI_LEVEL_UNITY;
    param_set(a, with_level(a, level));
    param_set(b, with_level(b, both ? level : 0));
}

void solo_toggle_pair(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    const uint16_t level = solo_word_is_set(param_get(a)) ? 0 : UI_LEVEL_UNITY;
    param_write_send(a, with_level(a, level));
    param_write_send(b, with_level(b, 0));
    param_write_send(c, with_level(c, 0));
    param_write_send(d, with_level(d, level));
}

solo_btn_t *solo_btn_bind(const ui_button_t *button, uint16_t a, uint16_t b, int both) {
    return record_bind_a(record_new(button, a, b, 0, 0, both, solo_btn_clicked_cb));
}

solo_btn_t *solo_btn_bind4(const ui_button_t *button, uint16_t a, uint16_t b, uint16_t c,
                           uint16_t d) {
    return record_bind_a(record_new(button, a, b, c, d, 0, solo_btn4_clicked_cb));
}

solo_btn_t *solo_btn_bind_pair(const ui_button_t *button, uint16_t block_a, uint16_t block_b) {
    return solo_btn_bind4(button, static_cast<uint16_t>(block_a + m().ch_solo_l),
                          static_cast<uint16_t>(block_a + m().ch_solo_r),
                          static_cast<uint16_t>(block_b + m().ch_solo_l),
                          static_cast<uint16_t>(block_b + m().ch_solo_r));
}

void solo_btn_clicked_cb(lv_event_t *e) {
    const solo_btn_t *rec = event_record(e);
    solo_toggle(rec->a, rec->b, rec->both);
}

void solo_btn4_clicked_cb(lv_event_t *e) {
    const solo_btn_t *rec = event_record(e);
    solo_toggle_pair(rec->a, rec->b, rec->c, rec->d);
}

void solo_btn_param_cb(uint16_t, uint16_t value, void *record) {
    show_lit(static_cast<const solo_btn_t *>(record), solo_word_is_set(value));
}

void solo_before_hook(void) {}

void solo_main_toggle(void) {
    const uint16_t block = model_main_base(1);
    right_toggle(static_cast<uint16_t>(block + m().bus_solo_l),
                 static_cast<uint16_t>(block + m().bus_solo_r), false);
}

solo_btn_t *solo_main_btn_bind(const ui_button_t *button) {
    const uint16_t block = model_main_base(1);
    solo_btn_t *rec =
        record_new(button, static_cast<uint16_t>(block + m().bus_solo_l),
                   static_cast<uint16_t>(block + m().bus_solo_r), 0, 0, 0, solo_main_clicked_cb);
    if (rec) subscribe_main_words(rec, solo_main_led_param_cb);
    return rec;
}

void solo_main_clicked_cb(lv_event_t *) {
    solo_main_toggle();
}

void solo_main_led_param_cb(uint16_t, uint16_t, void *record) {
    const uint16_t block = model_main_base(1);
    show_right_or_linked_left(static_cast<const solo_btn_t *>(record),
                              static_cast<uint16_t>(block + m().bus_solo_l),
                              static_cast<uint16_t>(block + m().bus_solo_r));
}

solo_btn_t *solo_right_btn_bind(const ui_button_t *button, uint16_t left, uint16_t right) {
    solo_btn_t *rec = record_new(button, left, right, 0, 0, 0, solo_right_clicked_cb);
    if (rec) subscribe_main_words(rec, solo_right_param_cb);
    return rec;
}

void solo_right_clicked_cb(lv_event_t *e) {
    const solo_btn_t *rec = event_record(e);
    right_toggle(rec->a, rec->b, true);
}

void solo_right_param_cb(uint16_t, uint16_t, void *record) {
    const auto *rec = static_cast<const solo_btn_t *>(record);
    show_right_or_linked_left(rec, rec->a, rec->b);
}

solo_btn_t *solo_fader_pair_btn_bind(const ui_button_t *button, uint16_t left, uint16_t right,
                                     uint16_t partner_left, uint16_t partner_right) {
    return record_bind_a(record_new(button, left, right, partner_left, partner_right, 0,
                                    solo_fader_pair_clicked_cb));
}

void solo_fader_pair_clicked_cb(lv_event_t *e) {
    const solo_btn_t *rec = event_record(e);
    if (!solo_word_is_set(param_get(rec->a))) solo_before_hook();
    solo_toggle_pair(rec->a, rec->b, rec->c, rec->d);
}
