// The SOLO MODE and LAMP sections of the SYSTEM page.
#include "system/settings_page.h"

#include "link/link_meters.h"
#include "mixer/mixer_solo.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_focus.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cstdio>

// Builds two sections whose widgets mirror values of the parameter store. A touch writes the new
// value with param_set, and callbacks tied to the widgets bring store changes back to the screen.
// The SOLO MODE cards keep their widgets in a record passed along as user data, while the LAMP
// section uses the global below, which is emptied when its switch is deleted. The LAMP functions
// take their parameter ids and the highest level from model_desc, so they need a model that has a
// lamp.
settings_lamp_t settings_lamp;

namespace {

constexpr uint32_t TEXT_RGB = 0xF5F7F9, CAPTION_RGB = 0xB3B9C0;
constexpr uint16_t CARD_PRESSED = 0x31C8, DISC_BG = 0x09C9, RING = 0x059C;
constexpr uint16_t LAMP_TRACK = 0x4A8B, LAMP_ON = 0x059C, LAMP_KNOB = 0xF7BF;
constexpr uint16_t SLIDER_TRACK = 0x0861, SLIDER_TEXT = 0xB5D8;
constexpr lv_coord_t CARD_H = 128, DISC = 64, RING_SIZE = 18, RING_Y = 23;

struct solo_card_t {
    const char *title;
    const char *subtitle;
    // Not the card's index: card 0 writes 1 and card 1 writes 0.
    uint16_t value; // written by a click
    int rings;
};

constexpr solo_card_t SOLO_CARDS[2] = {
    {"MIX SOLO", "Several solos at the same time", 1, 3},
    {"LAST SOLO", "A new solo clears the previous one", 0, 1},
};
// Centres the rings in the 64-pixel disc. One ring of 18 starts at (64 - 18) / 2 = 23; three rings
// 14 apart overlap by 4 and span 9 to 55, leaving 9 on both sides. Only the first rings entries of
// a row are read, so the zeros are never used.
constexpr lv_coord_t RING_X[2][3] = {{9, 23, 37}, {23, 0, 0}};

// One ring of the solo-mode discs: an outline, not clickable.
lv_obj_t *settings_solo_radio_create(lv_obj_t *disc, lv_coord_t x) {
    lv_obj_t *ring = ui_panel_create(disc, x, RING_Y, RING_SIZE, RING_SIZE);
    lv_obj_set_style_radius(ring, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(ring, LV_OPA_TRANSP, UI_SEL_MAIN);
    lv_obj_set_style_border_width(ring, 3, UI_SEL_MAIN);
    lv_obj_set_style_border_color(ring, ui_color_565(RING), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(ring, LV_OPA_COVER, UI_SEL_MAIN);
    return ring;
}

void settings_solo_mode_clicked_cb(lv_event_t *e) {
    auto *cards = static_cast<solo_mode_cards_t *>(lv_event_get_user_data(e));
    // The current target is the card the handler was added to, even if the event began at a child.
    const int card = lv_event_get_current_target(e) == cards->cards[0] ? 0 : 1;
    param_set(SOLO_MODE_ID, SOLO_CARDS[card].value);
    // Called directly with the value just written, so the cards show the choice at once.
    solo_mode_param_cb(SOLO_MODE_ID, SOLO_CARDS[card].value, cards);
}

// Ignores its arguments and reads both values from the store, so one function serves both
// subscriptions and the first fill. Setting the widgets from code raises no LV_EVENT_VALUE_CHANGED
// in LVGL, so nothing is written back.
void lamp_show_param_cb(uint16_t, uint16_t, void *) {
    if (settings_lamp.sw) {
        if (param_get(model_desc->lamp_param))
            lv_obj_add_state(settings_lamp.sw, LV_STATE_CHECKED);
        else
            lv_obj_clear_state(settings_lamp.sw, LV_STATE_CHECKED);
    }
    if (settings_lamp.slider)
        lv_slider_set_value(
            settings_lamp.slider,
            std::min<int>(param_get(model_desc->lamp_level_param), model_desc->lamp_level_max),
            LV_ANIM_OFF);
}

void lamp_switch_changed_cb(lv_event_t *e) {
    // LVGL toggles the checked state before it sends the event, so the state read here is already
    // the new one.
    param_set(model_desc->lamp_param,
              lv_obj_has_state(lv_event_get_target(e), LV_STATE_CHECKED) ? 1 : 0);
}

void lamp_slider_changed_cb(lv_event_t *e) {
    const auto value = static_cast<uint16_t>(lv_slider_get_value(lv_event_get_target(e)));
    // Skips the write when the store already holds the level, so a repeated event sends nothing.
    if (value != param_get(model_desc->lamp_level_param))
        param_set(model_desc->lamp_level_param, value);
}

// One encoder step of the brightness; 1 when it wrote.
int lamp_level_step(void *, int delta) {
    const uint16_t id = model_desc->lamp_level_param;
    const int stored = param_get(id);
    // Computed as int, so a step below 0 does not wrap around. With a maximum of 10, a stored 9
    // and a delta of 3 write 10 and return 1; the next step up changes nothing and returns 0.
    const int next = std::clamp(stored + delta, 0, static_cast<int>(model_desc->lamp_level_max));
    if (next == stored) return 0;
    param_set(id, static_cast<uint16_t>(next));
    return 1;
}

void lamp_slider_pressed_cb(lv_event_t *e) {
    // Passes the same parameter and step function as the ui_focus_register call in
    // lamp_slider_create; change both together.
    ui_focus_set_if_input(lv_event_get_target(e), model_desc->lamp_level_param, lamp_level_step,
                          nullptr);
}

void lamp_switch_deleted_cb(lv_event_t *) {
    // Drops the slider's pointer too, since both widgets sit on the same parent and go with it.
    // lamp_show_param_cb skips null pointers.
    settings_lamp = {};
}

lv_obj_t *lamp_switch_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y) {
    lv_obj_t *sw = lv_switch_create(parent);
    lv_obj_set_pos(sw, x, y);
    lv_obj_set_size(sw, 52, 30);
    lv_obj_set_style_bg_color(sw, ui_color_565(LAMP_TRACK), LV_PART_MAIN);
    lv_obj_set_style_bg_opa(sw, LV_OPA_COVER, LV_PART_MAIN);
    lv_obj_set_style_radius(sw, LV_RADIUS_CIRCLE, LV_PART_MAIN);
    // Unchecked, the indicator has the track's colour and cannot be told from it; the checked
    // state alone turns it to LAMP_ON.
    lv_obj_set_style_bg_color(sw, ui_color_565(LAMP_TRACK), LV_PART_INDICATOR);
    lv_obj_set_style_bg_color(sw, ui_color_565(LAMP_ON),
                              ui_sel(LV_PART_INDICATOR, LV_STATE_CHECKED));
    lv_obj_set_style_bg_opa(sw, LV_OPA_COVER, LV_PART_INDICATOR);
    lv_obj_set_style_radius(sw, LV_RADIUS_CIRCLE, LV_PART_INDICATOR);
    lv_obj_set_style_bg_color(sw, ui_color_565(LAMP_KNOB), LV_PART_KNOB);
    lv_obj_set_style_bg_opa(sw, LV_OPA_COVER, LV_PART_KNOB);
    lv_obj_set_style_radius(sw, LV_RADIUS_CIRCLE, LV_PART_KNOB);
    lv_obj_add_event_cb(sw, lamp_switch_changed_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_event_cb(sw, lamp_switch_deleted_cb, LV_EVENT_DELETE, nullptr);
    return sw;
}

lv_obj_t *lamp_slider_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w) {
    lv_obj_t *slider = lv_slider_create(parent);
    lv_obj_set_pos(slider, x, y);
    lv_obj_set_size(slider, w, 8);
    // Must come before the first value is set, because LVGL limits a value to the range in force
    // at that moment.
    lv_slider_set_range(slider, 0, model_desc->lamp_level_max);
    lv_obj_set_style_bg_color(slider, ui_color_565(SLIDER_TRACK), LV_PART_MAIN);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_MAIN);
    lv_obj_set_style_bg_color(slider, ui_color_565(LAMP_ON), LV_PART_INDICATOR);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_INDICATOR);
    lv_obj_set_style_bg_color(slider, ui_color_565(LAMP_KNOB), LV_PART_KNOB);
    lv_obj_set_style_bg_opa(slider, LV_OPA_COVER, LV_PART_KNOB);
    lv_obj_set_style_radius(slider, LV_RADIUS_CIRCLE, LV_PART_KNOB);
    // The padding enlarges the knob beyond the 8-pixel bar, to about 8 + 2 * 10 = 28 pixels.
    lv_obj_set_style_pad_all(slider, 10, LV_PART_KNOB);
    // Widens the touch area by 20 pixels on each side, so the thin bar can be hit over a height of
    // 48.
    lv_obj_set_ext_click_area(slider, 20);
    lv_obj_add_event_cb(slider, lamp_slider_changed_cb, LV_EVENT_VALUE_CHANGED, nullptr);
    lv_obj_add_event_cb(slider, lamp_slider_pressed_cb, LV_EVENT_PRESSED, nullptr);
    ui_focus_register(slider, model_desc->lamp_level_param, lamp_level_step, nullptr);
    return slider;
}

lv_obj_t *label_565(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const char *text, int font,
                    uint16_t color) {
    // ui_label_create takes a 24-bit colour, so 0 is only a placeholder that the next line
    // replaces with the 565 one.
    lv_obj_t *label = ui_label_create(parent, x, y, 0, text, font, 0, LV_TEXT_ALIGN_LEFT);
    lv_obj_set_style_text_color(label, ui_color_565(color), UI_SEL_MAIN);
    return label;
}

} // namespace

void settings_solo_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t) {
    // The 84 pixels are two margins of 32 and a gap of 20. For w = 1364 each card is 640 wide, at
    // x + 32 and x + 692, and the second ends 32 before the right edge.
    const lv_coord_t cw = static_cast<lv_coord_t>((w - 84) / 2);
    auto *cards =
        static_cast<solo_mode_cards_t *>(ui_record_new(parent, sizeof(solo_mode_cards_t)));
    // The click handlers and the binding all work through this record, so without it no card is
    // built.
    if (!cards) return;
    for (int i = 0; i < 2; i++) {
        const solo_card_t &c = SOLO_CARDS[i];
        lv_obj_t *card = ui_box_create(parent, static_cast<lv_coord_t>(x + 32 + i * (cw + 20)),
                                       static_cast<lv_coord_t>(y + 8), cw, CARD_H);
        lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_set_style_bg_color(card, ui_color_565(CARD_PRESSED), UI_SEL_PRESSED);
        lv_obj_t *disc = ui_panel_create(card, 24, 32, DISC, DISC);
        lv_obj_set_style_radius(disc, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
        ui_bg_color_set_565(disc, DISC_BG);
        for (int k = 0; k < c.rings; k++) settings_solo_radio_create(disc, RING_X[i][k]);
        const lv_coord_t text_w = static_cast<lv_coord_t>(cw - 124);
        cards->titles[i] =
            ui_label_create(card, 108, 30, text_w, c.title, 6, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
        ui_label_create(card, 108, 68, text_w, c.subtitle, 3, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
        cards->cards[i] = card;
        lv_obj_add_event_cb(card, settings_solo_mode_clicked_cb, LV_EVENT_CLICKED, cards);
    }
    // Bound once for the pair and only after the loop, when the record holds both cards and
    // titles.
    ui_obj_param_bind(cards->cards[0], SOLO_MODE_ID, solo_mode_param_cb, cards);
    // The request takes a pointer to a list of ids, here a list of one.
    const uint16_t id = SOLO_MODE_ID;
    param_read_request_send(&id, 1);
}

void settings_lamp_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t) {
    // The section's table row has an empty title, so it draws its own. With the area at (228, 60)
    // the text lands at (260, 84), exactly where section_build puts the other titles.
    ui_label_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 24), 0,
                    "LAMP", 9, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
    ui_box_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 96),
                  static_cast<lv_coord_t>(w - 64), 220);
    label_565(parent, static_cast<lv_coord_t>(x + 64), static_cast<lv_coord_t>(y + 124),
              "Panel lamp", 6, LAMP_KNOB);
    // The 52-pixel switch ends at x + w - 64, 32 pixels inside the box, matching the text's inset
    // on the left.
    settings_lamp.sw = lamp_switch_create(parent, static_cast<lv_coord_t>(x + w - 116),
                                          static_cast<lv_coord_t>(y + 126));
    ui_label_create(parent, static_cast<lv_coord_t>(x + 64), static_cast<lv_coord_t>(y + 192), 0,
                    "Brightness", 3, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    settings_lamp.slider =
        lamp_slider_create(parent, static_cast<lv_coord_t>(x + 120),
                           static_cast<lv_coord_t>(y + 236), static_cast<lv_coord_t>(w - 240));
    label_565(parent, static_cast<lv_coord_t>(x + 64), static_cast<lv_coord_t>(y + 232), "0", 4,
              SLIDER_TEXT);
    // Twelve bytes hold any 32-bit int with its sign and terminator.
    char max[12];
    std::snprintf(max, sizeof max, "%d", model_desc->lamp_level_max);
    label_565(parent, static_cast<lv_coord_t>(x + w - 104), static_cast<lv_coord_t>(y + 232), max,
              4, SLIDER_TEXT);
    // Both subscriptions are attached to the switch, the widget whose deletion also empties
    // settings_lamp.
    ui_obj_param_subscribe(settings_lamp.sw, model_desc->lamp_param, lamp_show_param_cb, nullptr);
    ui_obj_param_subscribe(settings_lamp.sw, model_desc->lamp_level_param, lamp_show_param_cb,
                           nullptr);
    // Fills the widgets from the store for the first time; this has to follow the assignment of
    // both pointers, as a null one would be skipped.
    lamp_show_param_cb(0, 0, nullptr);
}
