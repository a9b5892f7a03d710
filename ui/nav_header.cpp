// The header bar and the tab functions.
#include "ui/nav_header.h"

#include "host/host_platform.h"
#include "host/host_window.h"
#include "proto/model_desc.h"
#include "ui/link_status_icon.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>

namespace {

// Geometry in canvas pixels.
constexpr int TAB_Y = 4, TAB_H = 48, GAP = 4;
// Room the logo or the brand text takes beside the tabs.
constexpr int LOGO_ROOM = 144;
// The status block's width with and without the full-screen button.
constexpr int BLOCK_W = 96, BLOCK_W_SMALL = 48;
constexpr const char *LOGO_PATH = "A:res/logo.png";
constexpr const char *FULLSCREEN_PATH = "A:res/common/img_fullscreen.png";
constexpr const char *BRAND_TEXT = "KORVA RD";
constexpr uint32_t BLOCK_RGB = 0x102031;
constexpr int TAB_FONT = 4, BRAND_FONT = 6;
// Room a tab name keeps free at its ends.
constexpr int TAB_TEXT_MARGIN = 8;
// Room the tabs leave at the left edge and the right edge without a logo (4 px each side).
constexpr int EDGE_ROOM = 8;

bool logo_present(void) {
    lv_fs_file_t f;
    if (lv_fs_open(&f, LOGO_PATH, LV_FS_MODE_RD) != LV_FS_RES_OK) return false;
    lv_fs_close(&f);
    return true;
}

// The tab font, or on a canvas whose tabs are too narrow for a name the largest fitting size.
int tab_font(const char *name, lv_coord_t w) {
    const lv_coord_t room = static_cast<lv_coord_t>(w - TAB_TEXT_MARGIN);
    if (font_text_width(ui_text_translate(name), font_get(TAB_FONT)) <= room) return TAB_FONT;
    return font_fit_select(name, room, 3);
}

void tabs_create(lv_obj_t *parent, int selected, lv_coord_t room) {
    const int n = model_desc->layer_count;
    if (n == 0) return;
    const lv_coord_t w = static_cast<lv_coord_t>((room - GAP * n) / n);
    for (int i = 0; i < n; i++) {
        ui_button_t tab;
        ui_button_create(&tab, parent, static_cast<lv_coord_t>(GAP + i * (w + GAP)), TAB_Y, w,
                         TAB_H, model_desc->layers[i].name,
                         tab_font(model_desc->layers[i].name, w));
        if (i == selected) ui_tab_underline_add(tab.btn);
        lv_obj_add_event_cb(tab.btn, nav_tab_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    }
}

void brand_create(lv_obj_t *parent, lv_coord_t x) {
    lv_obj_t *brand =
        ui_label_create(parent, x, 10, 140, BRAND_TEXT, BRAND_FONT, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_obj_set_height(brand, 36);
    lv_obj_set_style_pad_top(brand, 3, UI_SEL_MAIN);
}

lv_obj_t *image_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const char *src) {
    lv_obj_t *img = lv_img_create(parent);
    lv_obj_set_pos(img, x, y);
    if (src) lv_img_set_src(img, src);
    return img;
}

void status_block_create(lv_obj_t *parent, lv_coord_t w, lv_coord_t block_x, lv_coord_t block_w) {
    lv_obj_t *block = ui_panel_create(parent, block_x, TAB_Y, block_w, TAB_H);
    ui_bg_color_set(block, BLOCK_RGB, LV_OPA_COVER);
    lv_obj_set_style_radius(block, 4, UI_SEL_MAIN);
    if (host_can_fullscreen()) {
        lv_obj_t *full =
            image_create(parent, static_cast<lv_coord_t>(block_x + 8), 8, FULLSCREEN_PATH);
        lv_obj_set_style_img_recolor(full, lv_color_white(), UI_SEL_MAIN);
        lv_obj_set_style_img_recolor_opa(full, LV_OPA_COVER, UI_SEL_MAIN);
        lv_obj_add_flag(full, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_add_event_cb(full, nav_fullscreen_clicked_cb, LV_EVENT_CLICKED, nullptr);
    }
    link_status_icon_add(image_create(parent, static_cast<lv_coord_t>(w - 44), 14, nullptr));
}

} // namespace

void nav_header_create(lv_obj_t *parent, int selected_tab) {
    const lv_coord_t w = lv_disp_get_hor_res(nullptr);
    const lv_coord_t block_w = host_can_fullscreen() ? BLOCK_W : BLOCK_W_SMALL;
    const lv_coord_t block_x = static_cast<lv_coord_t>(w - GAP - block_w);
    const bool logo = logo_present();
    const bool brand = !logo && model_desc->has_logo;
    const lv_coord_t beside = logo || brand ? LOGO_ROOM + EDGE_ROOM : EDGE_ROOM;
    tabs_create(parent, selected_tab, static_cast<lv_coord_t>(w - beside - block_w));
    const lv_coord_t logo_x = static_cast<lv_coord_t>(block_x - LOGO_ROOM);
    if (logo)
        image_create(parent, logo_x, 10, LOGO_PATH);
    else if (brand)
        brand_create(parent, logo_x);
    status_block_create(parent, w, block_x, block_w);
}

int nav_tab_get(void) {
    return nav_tab;
}

void nav_tab_open(int index) {
    nav_tab = index;
    nav_screen_switch(model_desc->layers[index].kind, index);
}

void nav_tab_select(int index) {
    if (index < 0 || index >= model_desc->layer_count) return;
    const model_layer_t &layer = model_desc->layers[index];
    nav_tab = index;
    if (layer.strip_count > 0 && layer.strips[0] < 256) nav_strip_select(layer.strips[0]);
    nav_screen_switch(layer.kind, index);
}

void nav_tab_clicked_cb(lv_event_t *e) {
    nav_tab_select(ui_event_user_int(e));
}

void nav_fullscreen_clicked_cb(lv_event_t *) {
    host_fullscreen_toggle();
}
