// Controls bound to a console parameter: each reads its parameter once, subscribes to it and
// writes through param_set on a click (a toggle always writes the inverted value, so it always
// writes). Their records come from LVGL's heap and are freed by the DELETE callback of their
// object. The bound label callbacks take the label (or the record named) as user data.
#pragma once

#include "lvgl.h"
#include "proto/param_store.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"

#include <cstddef>
#include <cstdint>

// Subscriptions that end with an object. The store keeps a subscription until the next page
// switch, but once obj is deleted cb is never called again, so cb may touch obj and records
// freed with it. Null when the store refused the subscription.
param_subscriber_t *ui_obj_param_subscribe(lv_obj_t *obj, uint16_t id, param_cb_t cb, void *user);
// The stored value shown at once (cb called with param_get(id)), then subscribed as above.
void ui_obj_param_bind(lv_obj_t *obj, uint16_t id, param_cb_t cb, void *user);

// LV_EVENT_DELETE: frees the event's user data with lv_mem_free.
void ui_free_user_data_cb(lv_event_t *e);
inline constexpr auto &ui_free_user_data_cb_2 = ui_free_user_data_cb;
inline constexpr auto &ui_free_user_data_cb_3 = ui_free_user_data_cb;
inline constexpr auto &ui_free_user_data_cb_4 = ui_free_user_data_cb;
inline constexpr auto &ui_free_user_data_cb_5 = ui_free_user_data_cb;
inline constexpr auto &ui_free_user_data_cb_6 = ui_free_user_data_cb;
inline constexpr auto &ui_free_user_data_cb_7 = ui_free_user_data_cb;
inline constexpr auto &ui_param_button_delete_cb = ui_free_user_data_cb;
// A record of size bytes from LVGL's heap, freed by owner's DELETE; null when the heap is
// exhausted.
void *ui_record_new(lv_obj_t *owner, size_t size);

struct ui_param_button_t {
    lv_obj_t *btn;
    lv_obj_t *label;
    int32_t on_state; // colour state while lit
    int32_t invert;   // lit while the value is 0
};

struct ui_param_binding_t {
    lv_obj_t *obj;   // the switch track or the button
    lv_obj_t *label; // may be null
    uint16_t id;
};

struct ui_bit_button_t {
    lv_obj_t *btn;
    lv_obj_t *label;
    uint16_t id;
    uint16_t mask; // 1 << (bit & 15)
    int32_t bit;
};

// Colour tag modes: a top bar of 4 or 6 px, or the whole object filled.
enum { UI_COLOR_TAG_BAR_4 = 0, UI_COLOR_TAG_BAR_6 = 1, UI_COLOR_TAG_FILLED = 2 };

struct ui_color_tag_t {
    lv_obj_t *obj;
    int32_t mode;
};

// CLICKED (user data: the id): writes 1 when the parameter is 0, else 0.
void ui_param_toggle_cb(lv_event_t *e);
inline constexpr auto &ui_param_toggle_cb_2 = ui_param_toggle_cb;
inline constexpr auto &ui_param_toggle_cb_3 = ui_param_toggle_cb;

// A toggle lit in on_state while (value != 0) xor invert, else in state 0 (the MUTE buttons
// pass 2 and 1: red while the channel's on switch is 0).
ui_param_button_t *ui_button_bind_param(const ui_button_t *button, uint16_t id, int on_state,
                                        int invert);
void ui_param_button_param_cb(uint16_t id, uint16_t value, void *record);

// A button at a design position, 48/1000 of the screen high, for bit `bit` (& 15) of id: a click
// flips the bit, state 1 shows it set. With id 0 a plain button.
ui_bit_button_t *ui_bit_button_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                      const char *text, uint16_t id, int bit);
inline constexpr auto &ui_bit_button_create_3 = ui_bit_button_create;
void ui_bit_button_click_cb(lv_event_t *e);
void ui_bit_button_param_cb(uint16_t id, uint16_t value, void *record);

// The click (user data: the record) and the subscriber of a group-member bit button, which the
// groups module fills when it initialises.
struct ui_bit_button_hooks_t {
    lv_event_cb_t member_clicked_cb;
    param_cb_t member_param_cb;
};
extern ui_bit_button_hooks_t ui_bit_button_hooks;
// A group-member bit button (channel strip panel): as ui_bit_button_create, bit being the
// member's unified channel index, kept in the record, with the hooks' click and subscriber in
// place of the plain bit flip. Without id or hooks a plain button.
ui_bit_button_t *ui_bit_button_create_2(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                        const char *text, uint16_t id, int bit);

// An ON/OFF toggle: a switch button shows its switch, any other button turns green with a
// border while the value is non-zero. The label text stays.
ui_param_binding_t *ui_onoff_button_bind(const ui_button_t *button, uint16_t id);
// A toggle on id that reads "ON" in colour state 3 while the value is non-zero, else "OFF" in
// state 0 (ui_onoff_label_param_cb); its copy of the button is freed with it.
void ui_onoff_text_bind(const ui_button_t *button, uint16_t id);
// CLICKED (user data: the binding): writes 1 when the parameter is 0, else 0.
void ui_onoff_button_click_cb(lv_event_t *e);
void ui_onoff_button_param_cb(uint16_t id, uint16_t value, void *binding);

// A green switch at a design position with a larger touch area around it; the optional label
// is dimmed while off. Returns the switch track.
lv_obj_t *ui_switch_bind_create(lv_obj_t *parent, int32_t x, int32_t y, uint16_t id,
                                lv_obj_t *label);
inline constexpr auto &ui_switch_bind_create_2 = ui_switch_bind_create;
inline constexpr auto &ui_switch_click_cb = ui_onoff_button_click_cb;
void ui_switch_param_cb(uint16_t id, uint16_t value, void *binding);

// The PHASE card at a design position: a click toggles id; the phase icon below its caption
// shows the positive image while the value is non-zero. Returns the card.
lv_obj_t *ui_phase_button_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint16_t id);
// The phase icon at a design position, white, following id. Returns the image.
lv_obj_t *ui_phase_icon_create(lv_obj_t *parent, int32_t x, int32_t y, uint16_t id);
// Subscriber of a phase icon (user data: the image): the positive image while the value is
// non-zero, else the negative one.
void ui_phase_icon_param_cb(uint16_t id, uint16_t value, void *img);

// Bound labels (user data: the label).
inline constexpr auto &ui_db_label_param_cb_2 = ui_db_label_param_cb;
inline constexpr auto &ui_db_label_param_cb_3 = ui_db_label_param_cb;
inline constexpr auto &ui_db_label_param_cb_4 = ui_db_label_param_cb;
inline constexpr auto &ui_db_label_param_cb_5 = ui_db_label_param_cb;
// The dB text without its unit: "-12.5".
void ui_db_label_nounit_param_cb(uint16_t id, uint16_t value, void *label);
// The level of the low 14 bits, flags ignored: "-12.5", "0.0", "-∞" for off.
void ui_db_short_param_cb(uint16_t id, uint16_t value, void *label);
inline constexpr auto &ui_db_short_param_cb_2 = ui_db_short_param_cb;
inline constexpr auto &ui_db_short_param_cb_3 = ui_db_short_param_cb;
inline constexpr auto &ui_db_short_param_cb_4 = ui_db_short_param_cb;
// User data: a ui_button_t. Green "ON" for a non-zero value, else plain "OFF".
void ui_onoff_label_param_cb(uint16_t id, uint16_t value, void *button);
// User data: a ui_color_tag_t. Shows the channel colour of value 1..12; any other value none.
void ui_color_tag_param_cb(uint16_t id, uint16_t value, void *tag);
// User data: an object to redraw.
void ui_invalidate_param_cb(uint16_t id, uint16_t value, void *obj);
