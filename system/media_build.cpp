// Builders that the media page's parts share.
#include "system/media_build.h"

#include "system/media_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

// Builds the round parts of the media page in layers: a plain circle, a key that adds a pressed
// colour and a click handler to it, and a symbol centred on top. A key's caller gets the symbol
// label, not the key, so it can swap the symbol later.
lv_obj_t *media_circle_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t d,
                              uint32_t rgb) {
    lv_obj_t *circle = ui_panel_create(parent, x, y, d, d);
    ui_bg_color_set_raw(circle, rgb);
    lv_obj_set_style_radius(circle, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    return circle;
}

lv_obj_t *media_transport_create(lv_obj_t *parent, lv_coord_t cx, lv_coord_t cy, lv_coord_t d,
                                 uint32_t rgb, const char *symbol, uint8_t code) {
    // Centre to top-left corner: cx 320 with d 104 gives x 268.
    lv_obj_t *key =
        media_circle_create(parent, lv_coord_t(cx - d / 2), lv_coord_t(cy - d / 2), d, rgb);
    lv_obj_add_flag(key, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_bg_color(key, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_PRESSED);
    // The code travels as the event's user data, so one handler serves these keys.
    lv_obj_add_event_cb(key, media_transport_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(code));
    return media_symbol_create(key, symbol, 0xFFFFFF);
}

lv_obj_t *media_symbol_create(lv_obj_t *parent, const char *symbol, uint32_t rgb) {
    lv_obj_t *label = ui_icon_label_create(parent, symbol, &lv_font_montserrat_20, rgb);
    lv_obj_center(label);
    return label;
}
