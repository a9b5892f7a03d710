// CLEAR SOLO: the buttons that clear every solo and stay lit while any solo word is set, their
// watcher, and the highlight of the solo mode choice.
#include "mixer/mixer_solo.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstdint>
#include <initializer_list>

// Clears every solo with one parameter write and lights its buttons by polling the solo words in
// the parameter store. Up to four buttons register in the shared slots; the timer compares the
// present state with last_active and repaints the slots only when it differs. The highlight of the
// mode cards is separate and depends only on the value passed to its callback.
solo_clear_btns_t solo_clear_btns;

namespace {

const model_desc_t &m() {
    return *model_desc;
}

bool block_soloed(int block, int left_offset, int right_offset) {
    return solo_word_is_set(param_get(static_cast<uint16_t>(block + left_offset))) ||
           solo_word_is_set(param_get(static_cast<uint16_t>(block + right_offset)));
}

bool inputs_soloed(void) {
    // Slots that are not input channels are passed over, so their words never count as a solo.
    for (int c = 0; c < m().input_slots; c++)
        if (model_channel_is_input(c) &&
            block_soloed(model_channel_base(c), m().ch_solo_l, m().ch_solo_r))
            return true;
    return false;
}

bool buses_soloed(void) {
    // A model with a zero FX stride has no return blocks to address, so the loop then ends before
    // the first read.
    for (int f = 0; f < m().fx_count && m().fx_stride; f++)
        if (block_soloed(model_fx_base(f), m().fx_solo_l, m().fx_solo_r)) return true;
    for (int a = 0; a < m().aux_count; a++)
        if (block_soloed(model_aux_base(a), m().bus_solo_l, m().bus_solo_r)) return true;
    for (int side : {0, 1})
        if (block_soloed(model_main_base(side), m().bus_solo_l, m().bus_solo_r)) return true;
    return false;
}

// LVGL's timers all go when the library stops; a timer of ours is one still on its list.
bool watcher_running(void) {
    // The stored pointer is only compared, never followed, because its timer may be gone. The
    // callback is checked too, since a new timer could have been given the same address.
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t; t = lv_timer_get_next(t))
        if (t == solo_clear_btns.timer && t->timer_cb == solo_clear_btn_timer_cb) return true;
    return false;
}

// Font by width in pixels: 108 and up gives 3, 92 to 107 gives 2, 91 and below gives 1.
int clear_btn_font(lv_coord_t w) {
    if (w > 107) return 3;
    return w < 92 ? 1 : 2;
}

void clear_btn_show(const ui_button_t *button, int active) {
    ui_button_set_state(button, active ? UI_BTN_AMBER : UI_BTN_OFF);
}

void card_highlight(lv_obj_t *card, lv_obj_t *title, bool on) {
    lv_obj_set_style_bg_color(card, ui_color_565(on ? UI_COLOR_SELECTED_BG : UI_COLOR_CARD_BG),
                              UI_SEL_MAIN);
    lv_obj_set_style_border_width(card, on ? 2 : 0, UI_SEL_MAIN);
    // The border colour needs no reset when the card goes dark, because a width of 0 hides the
    // border.
    if (on) lv_obj_set_style_border_color(card, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_text_color(title, ui_color_565(on ? UI_COLOR_ACCENT : UI_COLOR_BUTTON_TEXT),
                                UI_SEL_MAIN);
}

} // namespace

int solo_any_active(void) {
    return inputs_soloed() || buses_soloed();
}

void solo_clear_all(void) {
    // No solo word is written here; the buttons go dark once the words in the store read as clear.
    param_set(SOLO_CLEAR_ID, 1);
}

lv_obj_t *solo_clear_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h) {
    ui_button_t button;
    ui_button_create(&button, parent, x, y, w, h, "CLEAR SOLO", clear_btn_font(w));
    lv_obj_add_event_cb(button.btn, solo_clear_btn_clicked_cb, LV_EVENT_CLICKED, nullptr);
    for (ui_button_t &slot : solo_clear_btns.slots) {
        // The slot's address becomes the delete handler's user data, which holds because the slots
        // are static. With four buttons present no slot is free, and a fifth gets neither slot nor
        // handler.
        if (slot.btn) continue;
        slot = button;
        lv_obj_add_event_cb(button.btn, solo_clear_btn_delete_cb, LV_EVENT_DELETE, &slot);
        break;
    }
    if (!watcher_running())
        solo_clear_btns.timer =
            lv_timer_create(solo_clear_btn_timer_cb, SOLO_CLEAR_PERIOD_MS, nullptr);
    solo_clear_btns.last_active = solo_any_active();
    clear_btn_show(&button, solo_clear_btns.last_active);
    return button.btn;
}

void solo_clear_btn_clicked_cb(lv_event_t *) {
    solo_clear_all();
    // Polls at once instead of waiting up to 150 ms for the next tick. If the words still read as
    // set, a later tick picks up the change.
    solo_clear_btn_timer_cb(solo_clear_btns.timer);
}

// Emptying the slot frees it for another button and keeps the timer from painting a deleted
// object.
void solo_clear_btn_delete_cb(lv_event_t *e) {
    *static_cast<ui_button_t *>(lv_event_get_user_data(e)) = {};
}

void solo_clear_btn_timer_cb(lv_timer_t *) {
    const int active = solo_any_active();
    if (active == solo_clear_btns.last_active) return;
    solo_clear_btns.last_active = active;
    for (const ui_button_t &slot : solo_clear_btns.slots)
        if (slot.btn) clear_btn_show(&slot, active);
}

void solo_mode_param_cb(uint16_t, uint16_t value, void *cards) {
    const auto *c = static_cast<const solo_mode_cards_t *>(cards);
    const int lit = value == 1 ? 0 : 1;
    for (int i = 0; i < 2; i++) card_highlight(c->cards[i], c->titles[i], i == lit);
}
