// Strip frames of the mixer and FADER pages.
#include "mixer/strip_frame.h"

#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {
constexpr uint16_t kFrameSelected = 0x09C9;
constexpr uint16_t kFramePlain = UI_COLOR_CARD_BG;
constexpr uint16_t kFrameBorder = UI_COLOR_ACCENT;
} // namespace

// The look is fixed at creation. A user of 0 is valid and makes the frame clickable; with a
// negative one click_cb is never used.
lv_obj_t *strip_frame_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, bool selected, lv_event_cb_t click_cb, int32_t user) {
    lv_obj_t *frame = lv_obj_create(parent);
    lv_obj_set_pos(frame, x, y);
    lv_obj_set_size(frame, w, h);
    lv_obj_clear_flag(frame, LV_OBJ_FLAG_SCROLLABLE);
    // LVGL objects start out clickable, so the flag is cleared here and given back below for
    // frames with a user value.
    lv_obj_clear_flag(frame, LV_OBJ_FLAG_CLICKABLE);
    ui_bg_color_set_565(frame, selected ? kFrameSelected : kFramePlain);
    lv_obj_set_style_border_width(frame, selected ? 2 : 1, 0);
    // The plain border has the fill's own colour, so it takes up 1 px without showing.
    lv_obj_set_style_border_color(frame, ui_color_565(selected ? kFrameBorder : kFramePlain), 0);
    lv_obj_set_style_border_opa(frame, LV_OPA_COVER, 0);
    lv_obj_set_style_radius(frame, 8, 0);
    if (user >= 0) {
        lv_obj_add_flag(frame, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(frame, click_cb, LV_EVENT_CLICKED, ui_user_from_int(user));
    }
    return frame;
}

// Sets the same properties in both states and adds no handlers, so it can be applied to a live
// frame again and again as the highlight moves.
void strip_frame_style(lv_obj_t *obj, bool selected) {
    ui_bg_color_set_opaque(obj, selected ? 0x0B3A4D : 0x1E2126);
    lv_obj_set_style_border_color(obj, ui_color_565(kFrameBorder), 0);
    lv_obj_set_style_border_opa(obj, LV_OPA_COVER, 0);
    lv_obj_set_style_border_width(obj, selected ? 2 : 0, 0);
    lv_obj_set_style_radius(obj, 10, 0);
}
