// The device-list overlay, its rows and its buttons.
#include "ui/ui_device_list.h"

#include "link/link_connect.h"
#include "link/link_discovery.h"
#include "link/link_hooks.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdint>
#include <string>

lv_obj_t *link_device_overlay;
lv_obj_t *link_device_list;

namespace {

constexpr uint32_t BACKDROP_RGB = 0x0B0C0E;
constexpr lv_opa_t BACKDROP_OPA = 200;

constexpr lv_coord_t PANEL_W = 560, PANEL_H = 453;
constexpr uint32_t PANEL_RGB = 0x1E2126;
constexpr lv_coord_t PANEL_RADIUS = 16, PANEL_SHADOW_W = 40;
constexpr lv_opa_t PANEL_SHADOW_OPA = 180;

constexpr lv_coord_t LIST_X = 21, LIST_Y = 104, LIST_W = 518, LIST_H = 249;
constexpr lv_coord_t LIST_RADIUS = 10, LIST_PAD = 8, LIST_ROW_GAP = 6;

// Plain rows and buttons, and the selected row and Connect.
constexpr uint32_t PLAIN_BG = 0x353A41, PLAIN_TEXT = 0xF5F7F9;
constexpr uint32_t CHOSEN_BG = 0x03B1E7, CHOSEN_TEXT = 0x06121A;

constexpr lv_coord_t ROW_PAD_X = 18, ROW_PAD_Y = 12;
// Corners of the rows and the buttons.
constexpr lv_coord_t ITEM_RADIUS = 8;
constexpr int ROW_FONT = 4, TITLE_FONT = 6, BUTTON_FONT = 4, NOTE_FONT = 2;
constexpr uint32_t NOTE_RGB = 0xC6C3C6;

struct overlay_button_t {
    const char *text;
    lv_coord_t x, y, w, h;
    uint32_t bg, text_rgb;
    lv_event_cb_t cb;
};

constexpr overlay_button_t BUTTONS[] = {
    {"Refresh", 409, 32, 130, 49, PLAIN_BG, PLAIN_TEXT, link_refresh_clicked_cb},
    {"Connect", 21, 374, 254, 52, CHOSEN_BG, CHOSEN_TEXT, link_connect_clicked_cb},
    {"Demo", 285, 374, 254, 52, PLAIN_BG, PLAIN_TEXT, link_demo_clicked_cb},
};

// A row's or a button's background and text.
void colors_set(lv_obj_t *obj, lv_obj_t *text_obj, uint32_t bg, uint32_t text) {
    ui_bg_color_set_opaque(obj, bg);
    lv_obj_set_style_text_color(text_obj, ui_color_theme(text), UI_SEL_MAIN);
}

// Whichever way the overlay goes, nothing keeps pointing into it.
void overlay_deleted_cb(lv_event_t *e) {
    if (lv_event_get_target(e) != link_device_overlay) return;
    link_device_overlay = nullptr;
    link_device_list = nullptr;
}

lv_obj_t *backdrop_create(void) {
    lv_obj_t *backdrop = lv_obj_create(lv_layer_top());
    lv_obj_remove_style_all(backdrop);
    lv_obj_set_size(backdrop, LV_PCT(100), LV_PCT(100));
    ui_bg_color_set(backdrop, BACKDROP_RGB, BACKDROP_OPA);
    // Presses stop here instead of reaching the page below.
    lv_obj_add_flag(backdrop, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(backdrop, overlay_deleted_cb, LV_EVENT_DELETE, nullptr);
    return backdrop;
}

lv_obj_t *panel_create(lv_obj_t *backdrop) {
    lv_obj_t *panel = lv_obj_create(backdrop);
    lv_obj_clear_flag(panel, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_set_size(panel, PANEL_W, PANEL_H);
    ui_bg_color_set_opaque(panel, PANEL_RGB);
    lv_obj_set_style_radius(panel, PANEL_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_border_width(panel, 0, UI_SEL_MAIN);
    lv_obj_set_style_shadow_color(panel, ui_color_theme(0x000000), UI_SEL_MAIN);
    lv_obj_set_style_shadow_width(panel, PANEL_SHADOW_W, UI_SEL_MAIN);
    lv_obj_set_style_shadow_opa(panel, PANEL_SHADOW_OPA, UI_SEL_MAIN);
    return panel;
}

void button_create(lv_obj_t *panel, const overlay_button_t &def) {
    ui_button_t b;
    ui_button_create(&b, panel, def.x, def.y, def.w, def.h, def.text, BUTTON_FONT);
    lv_obj_set_style_radius(b.btn, ITEM_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_border_width(b.btn, 0, UI_SEL_MAIN);
    lv_obj_set_style_shadow_width(b.btn, 0, UI_SEL_MAIN);
    colors_set(b.btn, b.label, def.bg, def.text_rgb);
    lv_obj_add_event_cb(b.btn, def.cb, LV_EVENT_CLICKED, nullptr);
}

lv_obj_t *list_create(lv_obj_t *panel) {
    lv_obj_t *list = lv_list_create(panel);
    lv_obj_set_pos(list, LIST_X, LIST_Y);
    lv_obj_set_size(list, LIST_W, LIST_H);
    ui_bg_color_set_opaque(list, BACKDROP_RGB);
    lv_obj_set_style_border_width(list, 0, UI_SEL_MAIN);
    lv_obj_set_style_radius(list, LIST_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_pad_all(list, LIST_PAD, UI_SEL_MAIN);
    lv_obj_set_style_pad_row(list, LIST_ROW_GAP, UI_SEL_MAIN);
    return list;
}

} // namespace

void link_device_overlay_create(void) {
    link_device_overlay = backdrop_create();
    lv_obj_t *panel = panel_create(link_device_overlay);
    ui_label_create(panel, 30, 42, 0, "DEVICE LIST", TITLE_FONT, PLAIN_TEXT, LV_TEXT_ALIGN_LEFT);
    for (const overlay_button_t &def : BUTTONS) button_create(panel, def);
    link_device_list = list_create(panel);
    // Free for a note; nothing is shown in it.
    ui_label_create(panel, 0, 428, PANEL_W, "", NOTE_FONT, NOTE_RGB, LV_TEXT_ALIGN_CENTER);
    link_hooks.device_added = link_device_list_add;
    link_hooks.device_list_close = link_device_list_close;
    link_device_overlay_relayout();
}

void link_device_overlay_relayout(void) {
    if (!link_device_overlay) return;
    // Centred on the canvas with the remainders dropped: (520, 273) on 1600 x 1000.
    lv_obj_t *panel = lv_obj_get_child(link_device_overlay, 0);
    lv_obj_set_pos(panel, lv_coord_t((lv_disp_get_hor_res(nullptr) - PANEL_W) / 2),
                   lv_coord_t((lv_disp_get_ver_res(nullptr) - PANEL_H) / 2));
}

void link_refresh_clicked_cb(lv_event_t *) {
    if (link_device_list) lv_obj_clean(link_device_list);
    link_devices_refresh();
}

void link_connect_clicked_cb(lv_event_t *) {
    link_connect_selected();
}

void link_demo_clicked_cb(lv_event_t *) {
    link_demo_start();
}

void link_device_clicked_cb(lv_event_t *e) {
    lv_obj_t *row = lv_event_get_target(e);
    if (!link_device_list || lv_obj_get_parent(row) != link_device_list) return;
    link_device_selected = static_cast<int>(reinterpret_cast<intptr_t>(lv_obj_get_user_data(row)));
    link_device_list_highlight(row);
}

void link_device_list_highlight(lv_obj_t *row) {
    if (!link_device_list) return;
    const uint32_t n = lv_obj_get_child_cnt(link_device_list);
    for (uint32_t i = 0; i < n; i++) {
        lv_obj_t *r = lv_obj_get_child(link_device_list, static_cast<int32_t>(i));
        const bool chosen = r == row;
        colors_set(r, r, chosen ? CHOSEN_BG : PLAIN_BG, chosen ? CHOSEN_TEXT : PLAIN_TEXT);
    }
}

void link_device_list_add(int index) {
    if (!link_device_list || index < 0 || index >= link_device_count) return;
    const std::string name = link_device_name_display(link_devices[index].name);
    lv_obj_t *row = lv_list_add_btn(link_device_list, nullptr, name.c_str());
    lv_obj_set_user_data(row, ui_user_from_int(index));
    colors_set(row, row, PLAIN_BG, PLAIN_TEXT);
    lv_obj_set_style_text_font(row, font_get(ROW_FONT), UI_SEL_MAIN);
    lv_obj_set_style_pad_left(row, ROW_PAD_X, UI_SEL_MAIN);
    lv_obj_set_style_pad_right(row, ROW_PAD_X, UI_SEL_MAIN);
    lv_obj_set_style_pad_top(row, ROW_PAD_Y, UI_SEL_MAIN);
    lv_obj_set_style_pad_bottom(row, ROW_PAD_Y, UI_SEL_MAIN);
    lv_obj_set_style_border_width(row, 0, UI_SEL_MAIN);
    lv_obj_set_style_radius(row, ITEM_RADIUS, UI_SEL_MAIN);
    lv_obj_add_event_cb(row, link_device_clicked_cb, LV_EVENT_CLICKED, nullptr);
    if (index == link_device_selected) link_device_list_highlight(row);
}

void link_device_list_close(void) {
    if (!link_device_overlay) return;
    lv_obj_del_async(link_device_overlay);
    link_device_overlay = nullptr;
    link_device_list = nullptr;
}
