// Subscriptions that end with their object, and the parameter-bound buttons and switches.
//
// The store never removes a subscription on its own: the page switch drops them all. A control
// deleted without a page switch (a section rebuilt in place, a dialog on the top layer) would
// leave a subscriber whose user data is a freed record. So the store is never given the record:
// it gets a handle, a slot of the table below together with the slot's generation. The object's
// DELETE callback frees the slot and bumps its generation; a notification through a stale handle
// then finds another generation and goes no further. Records are still freed at DELETE, as every
// widget record is, and nothing here needs to know when the store clears.
#include "ui/ui_binding.h"

#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstdint>
#include <vector>

// Ties LVGL objects to console parameters in both directions. A bind function allocates a record
// owned by the object, adds a click callback that writes through param_set, then calls
// ui_obj_param_bind, which paints the current value and subscribes. A later change travels from
// the store through slot_notify_cb, which looks up the slot and calls the widget's subscriber with
// its record. The slot table and its free list are the shared state and have no lock, so
// subscribing, notifying and deleting must happen on one thread. Records must exist before the
// bind call, since the subscriber runs at once.
ui_bit_button_hooks_t ui_bit_button_hooks;

namespace {

// A slot is never removed from the table, only reused, because handles name it by index and
// generation must outlive each use.
struct slot_t {
    param_cb_t cb; // null while free
    void *user;
    uintptr_t generation;
    uint32_t next_free;
};

// A handle is the slot index in the low half of a pointer and the generation in the high half.
constexpr unsigned HANDLE_HALF_BITS = sizeof(uintptr_t) * 4;
// With 32-bit pointers each half has 16 bits, so slot 5 in generation 2 becomes the handle
// 0x20005.
constexpr uintptr_t HANDLE_HALF_MASK = (uintptr_t(1) << HANDLE_HALF_BITS) - 1;
constexpr uint32_t NO_SLOT = UINT32_MAX;

std::vector<slot_t> slots;
uint32_t free_slot = NO_SLOT;

// Slot 0 in generation 0 yields a null pointer, which is a valid handle, so a handle must not be
// tested for null.
void *slot_handle(uint32_t index) {
    return reinterpret_cast<void *>(slots[index].generation << HANDLE_HALF_BITS | index);
}

// The slot a handle names while it is still in use, else null.
slot_t *slot_of(void *handle) {
    const uintptr_t h = reinterpret_cast<uintptr_t>(handle);
    const uintptr_t index = h & HANDLE_HALF_MASK;
    if (index >= slots.size()) return nullptr;
    slot_t &slot = slots[index];
    // The cb test rejects a free slot whatever its generation; the generation test rejects a
    // handle from an earlier use of the same slot.
    return slot.cb && slot.generation == h >> HANDLE_HALF_BITS ? &slot : nullptr;
}

// Reuses the most recently freed slot first and grows the table only when the free list is empty.
// The generation is left alone here, as slot_release has already advanced it. Growing may move the
// table, so a slot_t pointer must not be held across this call.
uint32_t slot_take(param_cb_t cb, void *user) {
    uint32_t index = free_slot;
    if (index == NO_SLOT) {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    } else {
        free_slot = slots[index].next_free;
    }
    slots[index].cb = cb;
    slots[index].user = user;
    return index;
}

void slot_release(slot_t *slot) {
    slot->cb = nullptr;
    slot->user = nullptr;
    // The mask keeps the generation within the half that a handle can carry. Without it a wrapped
    // count would no longer equal the value that slot_of shifts out of a handle.
    slot->generation = (slot->generation + 1) & HANDLE_HALF_MASK;
    slot->next_free = free_slot;
    free_slot = static_cast<uint32_t>(slot - slots.data());
}

void slot_notify_cb(uint16_t id, uint16_t value, void *handle) {
    const slot_t *slot = slot_of(handle);
    if (!slot) return;
    // The callback may subscribe again and so move the table.
    const slot_t called = *slot;
    called.cb(id, value, called.user);
}

// The store is not told of the deletion. Its subscriber remains, and slot_notify_cb drops whatever
// arrives through it.
void slot_delete_cb(lv_event_t *e) {
    if (slot_t *slot = slot_of(lv_event_get_user_data(e))) slot_release(slot);
}

// T must be a plain struct: the memory comes uninitialised from LVGL's heap, is filled by
// assignment and is later freed without a destructor call.
template <typename T>
T *record_new(lv_obj_t *owner, const T &init) {
    auto *record = static_cast<T *>(ui_record_new(owner, sizeof(T)));
    if (record) *record = init;
    return record;
}

// Carries the id in the pointer value itself, so a click callback that needs only the id has no
// record to allocate or free.
void *id_user(uint16_t id) {
    return reinterpret_cast<void *>(static_cast<uintptr_t>(id));
}

// Any non-zero value counts as on: 5 becomes 0, and 0 becomes 1.
uint16_t toggled(uint16_t id) {
    return param_get(id) == 0 ? 1 : 0;
}

constexpr uint32_t ONOFF_ON_BG = 0x189D29, ONOFF_ON_BORDER = 0x6BB673;
constexpr uint32_t SWITCH_ON_RGB = 0x3DBE6B;
// Opacity runs to 255, so 90 shows the label of a switch that is off at about 35 percent.
constexpr lv_opa_t SWITCH_LABEL_ON_OPA = LV_OPA_COVER, SWITCH_LABEL_OFF_OPA = 90;
constexpr const char *PHASE_POSITIVE = "A:res/common/img_phase_positive.png";
constexpr const char *PHASE_NEGATIVE = "A:res/common/img_phase_negative.png";

} // namespace

// A null cb is refused because it is what marks a slot as free. The slot is taken first since the
// store needs its handle. If the store refuses, the slot goes back at once and no DELETE callback
// is left on obj.
param_subscriber_t *ui_obj_param_subscribe(lv_obj_t *obj, uint16_t id, param_cb_t cb, void *user) {
    if (!obj || !cb) return nullptr;
    const uint32_t index = slot_take(cb, user);
    void *handle = slot_handle(index);
    param_subscriber_t *node = param_subscribe(id, slot_notify_cb, handle);
    if (!node) {
        slot_release(&slots[index]);
        return nullptr;
    }
    lv_obj_add_event_cb(obj, slot_delete_cb, LV_EVENT_DELETE, handle);
    return node;
}

// cb runs before this returns, so everything it reads through user must be filled in already. If
// the subscription is refused, the object keeps showing the value read here.
void ui_obj_param_bind(lv_obj_t *obj, uint16_t id, param_cb_t cb, void *user) {
    cb(id, param_get(id), user);
    ui_obj_param_subscribe(obj, id, cb, user);
}

void ui_free_user_data_cb(lv_event_t *e) {
    lv_mem_free(lv_event_get_user_data(e));
}

void *ui_record_new(lv_obj_t *owner, size_t size) {
    void *record = lv_mem_alloc(size);
    if (record) lv_obj_add_event_cb(owner, ui_free_user_data_cb, LV_EVENT_DELETE, record);
    return record;
}

void ui_param_toggle_cb(lv_event_t *e) {
    const auto id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(lv_event_get_user_data(e)));
    param_set(id, toggled(id));
}

ui_param_button_t *ui_button_bind_param(const ui_button_t *button, uint16_t id, int on_state,
                                        int invert) {
    auto *record =
        record_new<ui_param_button_t>(button->btn, {button->btn, button->label, on_state, invert});
    if (!record) return nullptr;
    // Both names refer to the same function, so invert affects only how the button is lit and not
    // the value a click writes.
    lv_obj_add_event_cb(button->btn, invert ? ui_param_toggle_cb_2 : ui_param_toggle_cb,
                        LV_EVENT_CLICKED, id_user(id));
    ui_obj_param_bind(button->btn, id, ui_param_button_param_cb, record);
    return record;
}

void ui_param_button_param_cb(uint16_t, uint16_t value, void *record) {
    const auto *r = static_cast<const ui_param_button_t *>(record);
    const ui_button_t button = {r->btn, r->label};
    // With invert 1, value 0 gives false != true, so the button is lit; value 1 gives true !=
    // true, so it is off.
    const bool lit = (value != 0) != (r->invert != 0);
    ui_button_set_state(&button, lit ? r->on_state : UI_BTN_OFF);
}

ui_bit_button_t *ui_bit_button_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                      const char *text, uint16_t id, int bit) {
    ui_button_t button;
    ui_button_create(&button, parent, ui_du_x(x), ui_du_y(y), ui_du_x(w), ui_du_y(48), text, 3);
    // Bit 18 gives 18 & 15 = 2 and the mask 0x0004. The record keeps 18 as bit, and id must
    // already name the parameter that holds this bit.
    const auto mask = static_cast<uint16_t>(1u << (bit & 15));
    auto *record =
        record_new<ui_bit_button_t>(button.btn, {button.btn, button.label, id, mask, bit});
    if (!record || !id) return record;
    lv_obj_add_event_cb(button.btn, ui_bit_button_click_cb, LV_EVENT_CLICKED, record);
    ui_obj_param_bind(button.btn, id, ui_bit_button_param_cb, record);
    return record;
}

ui_bit_button_t *ui_bit_button_create_2(lv_obj_t *parent, int32_t x, int32_t y, int32_t w,
                                        const char *text, uint16_t id, int bit) {
    const ui_bit_button_hooks_t &hooks = ui_bit_button_hooks;
    // The hooks are read while the button is being created, so one built before they are filled
    // stays a plain button.
    const bool member = id && hooks.member_clicked_cb && hooks.member_param_cb;
    // Passing id 0 keeps ui_bit_button_create from attaching its own bit flip and subscriber,
    // which would otherwise act alongside the hooks.
    ui_bit_button_t *record = ui_bit_button_create(parent, x, y, w, text, 0, bit);
    if (!record || !member) return record;
    // The real id has to be in the record before the bind below, which hands the record to the
    // member subscriber immediately.
    record->id = id;
    lv_obj_add_event_cb(record->btn, hooks.member_clicked_cb, LV_EVENT_CLICKED, record);
    ui_obj_param_bind(record->btn, id, hooks.member_param_cb, record);
    return record;
}

void ui_bit_button_click_cb(lv_event_t *e) {
    const auto *r = static_cast<const ui_bit_button_t *>(lv_event_get_user_data(e));
    // Exclusive or changes this bit and keeps the other fifteen: value 0x0005 with mask 0x0004
    // becomes 0x0001.
    param_set(r->id, static_cast<uint16_t>(param_get(r->id) ^ r->mask));
}

void ui_bit_button_param_cb(uint16_t, uint16_t value, void *record) {
    const auto *r = static_cast<const ui_bit_button_t *>(record);
    const ui_button_t button = {r->btn, r->label};
    ui_button_set_state(&button, (value & r->mask) ? UI_BTN_ACCENT : UI_BTN_OFF);
}

ui_param_binding_t *ui_onoff_button_bind(const ui_button_t *button, uint16_t id) {
    auto *binding = record_new<ui_param_binding_t>(button->btn, {button->btn, button->label, id});
    if (!binding) return nullptr;
    lv_obj_add_event_cb(button->btn, ui_onoff_button_click_cb, LV_EVENT_CLICKED, binding);
    ui_obj_param_bind(button->btn, id, ui_onoff_button_param_cb, binding);
    return binding;
}

void ui_onoff_text_bind(const ui_button_t *button, uint16_t id) {
    // The click needs only the id, so the button still toggles when no memory is left for the
    // record that updates its text.
    lv_obj_add_event_cb(button->btn, ui_param_toggle_cb, LV_EVENT_CLICKED, id_user(id));
    if (auto *shown = record_new<ui_button_t>(button->btn, *button))
        ui_obj_param_bind(button->btn, id, ui_onoff_label_param_cb, shown);
}

// Also serves as ui_switch_click_cb, so the touch area of a switch must carry a ui_param_binding_t
// too.
void ui_onoff_button_click_cb(lv_event_t *e) {
    const auto *b = static_cast<const ui_param_binding_t *>(lv_event_get_user_data(e));
    param_set(b->id, toggled(b->id));
}

void ui_onoff_button_param_cb(uint16_t, uint16_t value, void *binding) {
    const auto *b = static_cast<const ui_param_binding_t *>(binding);
    const ui_button_t button = {b->obj, b->label};
    if (ui_switch_button_refresh(&button, value != 0)) return;
    if (value) {
        ui_bg_color_set(b->obj, ONOFF_ON_BG, LV_OPA_COVER);
        lv_obj_set_style_border_width(b->obj, 1, UI_SEL_MAIN);
        lv_obj_set_style_border_color(b->obj, ui_color_theme(ONOFF_ON_BORDER), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(b->obj, LV_OPA_COVER, UI_SEL_MAIN);
    } else {
        ui_button_set_state(&button, UI_BTN_OFF);
        // Takes away the border that the lit branch added.
        lv_obj_set_style_border_width(b->obj, 0, UI_SEL_MAIN);
    }
}

lv_obj_t *ui_switch_bind_create(lv_obj_t *parent, int32_t x, int32_t y, uint16_t id,
                                lv_obj_t *label) {
    lv_obj_t *track = ui_switch_create(parent, ui_du_x(x), ui_du_y(y), SWITCH_ON_RGB);
    // The touch area is larger than the switch and lies over it.
    lv_obj_t *touch =
        ui_panel_create(parent, ui_du_x(x - 14), ui_du_y(y - 6), ui_du_x(70), ui_du_y(36));
    lv_obj_add_flag(touch, LV_OBJ_FLAG_CLICKABLE);
    // The record and the subscription belong to the touch area, yet the subscriber draws on the
    // track and the label. All three must therefore be deleted together, as happens when their
    // parent goes.
    auto *binding = record_new<ui_param_binding_t>(touch, {track, label, id});
    if (!binding) return track;
    lv_obj_add_event_cb(touch, ui_switch_click_cb, LV_EVENT_CLICKED, binding);
    ui_obj_param_bind(touch, id, ui_switch_param_cb, binding);
    return track;
}

void ui_switch_param_cb(uint16_t, uint16_t value, void *binding) {
    const auto *b = static_cast<const ui_param_binding_t *>(binding);
    ui_switch_set(b->obj, value != 0);
    if (b->label)
        lv_obj_set_style_opa(b->label, value ? SWITCH_LABEL_ON_OPA : SWITCH_LABEL_OFF_OPA,
                             UI_SEL_MAIN);
}

lv_obj_t *ui_phase_button_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h,
                                 uint16_t id) {
    lv_obj_t *card = ui_card_create(parent, x, y, w, h, "PHASE");
    lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
    ui_row_press_style(card);
    lv_obj_add_event_cb(card, ui_param_toggle_cb_3, LV_EVENT_CLICKED, id_user(id));
    // The icon is a sibling created after the card, so it is drawn over it. LVGL images take no
    // clicks by default, so a tap on the icon reaches the card.
    ui_phase_icon_create(parent, x + w / 2 - 12, y + 42, id);
    return card;
}

lv_obj_t *ui_phase_icon_create(lv_obj_t *parent, int32_t x, int32_t y, uint16_t id) {
    lv_obj_t *icon = lv_img_create(parent);
    lv_obj_set_pos(icon, ui_du_x(x), ui_du_y(y));
    // Recolouring at full opacity replaces the image's own colours, leaving only its transparency
    // to form the shape.
    lv_obj_set_style_img_recolor(icon, ui_color_theme(0xFFFFFF), UI_SEL_MAIN);
    lv_obj_set_style_img_recolor_opa(icon, LV_OPA_COVER, UI_SEL_MAIN);
    ui_obj_param_bind(icon, id, ui_phase_icon_param_cb, icon);
    return icon;
}

void ui_phase_icon_param_cb(uint16_t, uint16_t value, void *img) {
    lv_img_set_src(static_cast<lv_obj_t *>(img), value ? PHASE_POSITIVE : PHASE_NEGATIVE);
}
