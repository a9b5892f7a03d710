// The SYSTEM page: its menu, the section beside it, the page header and the navigation.
#include "system/settings_page.h"

#include "proto/model_desc.h"
#include "system/group_page.h"
#include "system/scene_section.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstring>
#include <initializer_list>

// Draws the SYSTEM page from a few globals and rebuilds it whole after each change.
// settings_menu_build turns the model's menu text into row numbers of the table below,
// settings_screen_create draws one menu row for each of them, and section_build calls the builder
// of the selected one. A click or the back button first changes settings_section and
// settings_page, then switches to the same screen kind again, so a builder only has to read those
// globals. The table is indexed by the SETTINGS_SECTION_ enum, so its order must match that enum.
settings_section_t settings_sections[SETTINGS_SECTION_COUNT] = {
    {"SYSTEM", "", settings_home_create},
    {"SCENE", "", scene_section_create},
    {"COPY", "", nullptr},
    {"MUTE GROUP", "MUTE GROUP", group_mute_section_create},
    {"PHANTOM GROUP", "PHANTOM GROUP", group_phantom_section_create},
    {"LAMP", "", settings_lamp_section_create},
    {"GEQ INSERT", "GEQ INSERT", nullptr},
    {"SIGNAL", "SIGNAL", nullptr},
    {"SOLO MODE", "SOLO MODE", settings_solo_section_create},
};

settings_menu_t settings_menu;
int settings_section = 0;
int settings_page = SETTINGS_HOME;
// Starts stale so that the first build with menu row 0 selected sends the device-information
// query.
settings_info_stale_t settings_info_stale = {1, 0};

namespace {

// The menu of a model whose record names none.
constexpr char DEFAULT_MENU[] =
    "SYSTEM\nSCENE\nCOPY\nMUTE GROUP\nPHANTOM GROUP\nSIGNAL\nGEQ INSERT\nSOLO MODE";
constexpr uint32_t PAGE_BG_RGB = 0x212429, MENU_BG_RGB = 0x1E2126;
constexpr uint32_t TEXT_RGB = 0xF5F7F9, ACCENT_RGB = 0x03B1E7;
constexpr uint32_t COVER_RGB = 0x0B0C0E, UNAVAILABLE_RGB = 0x838183;
// The 16-bit constants go through the 565 colour calls, the 32-bit ones above are 24-bit RGB; the
// two kinds cannot be swapped.
constexpr uint16_t ROW_SELECTED = 0x09C9, ROW_PRESSED = 0x31C8, ACCENT_BAR = 0x059C;
constexpr uint16_t BACK_BG = 0x31C8, BACK_PRESSED = 0x4A8B;
constexpr lv_coord_t MENU_X = 12, MENU_Y = 76, MENU_STEP = 68, MENU_W = 204, MENU_H = 64;
constexpr lv_coord_t BACK_SIZE = 56;

// Callers set settings_section and settings_page before this call, because the new page is built
// from them.
void system_page_rebuild(void) {
    nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
}

// The page switcher's builder of kind 5.
void system_page_build(lv_obj_t *root, int) {
    settings_screen_create(root);
}

// The page that follows is built before the old root goes, so its kind is known here.
void screen_delete_cb(lv_event_t *) {
    // A rebuild within the SYSTEM page keeps the kind and so sends no new query; only leaving for
    // another screen marks the information stale.
    if (nav_screen_kind_get() != NAV_SCREEN_SYSTEM) settings_info_stale.stale = 1;
}

void pressed_bg_set(lv_obj_t *obj, uint16_t color) {
    lv_obj_set_style_bg_color(obj, ui_color_565(color), UI_SEL_PRESSED);
    // Opacity is a style property of its own in LVGL, so it is set as well, or the pressed colour
    // would not show on a transparent panel.
    lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, UI_SEL_PRESSED);
}

// r is the position in the menu, not a row of settings_sections; the name is looked up through
// settings_menu.rows, and the click handler gets r back. Row 3 lies at y = 76 + 68 * 3 = 280, and
// 4 pixels stay free between rows.
void menu_row_create(lv_obj_t *parent, int r) {
    const bool selected = r == settings_section;
    lv_obj_t *row = ui_panel_create(parent, MENU_X, static_cast<lv_coord_t>(MENU_Y + MENU_STEP * r),
                                    MENU_W, MENU_H);
    lv_obj_add_flag(row, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(row, 8, UI_SEL_MAIN);
    // The selected row is pressed in its own colour, so a press on it shows no change.
    pressed_bg_set(row, selected ? ROW_SELECTED : ROW_PRESSED);
    if (selected) {
        ui_bg_color_set_565(row, ROW_SELECTED);
        lv_obj_t *bar = ui_panel_create(row, 0, 16, 4, 32);
        ui_bg_color_set_565(bar, ACCENT_BAR);
        lv_obj_set_style_radius(bar, 2, UI_SEL_MAIN);
    }
    lv_obj_t *label =
        ui_label_create(row, 20, 18, 180, settings_sections[settings_menu.rows[r]].name, 4,
                        TEXT_RGB, LV_TEXT_ALIGN_LEFT);
    if (selected) lv_obj_set_style_text_color(label, ui_color_literal(ACCENT_RGB), UI_SEL_MAIN);
    lv_obj_add_event_cb(row, settings_section_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(r));
}

// The area starts 4 pixels right of the menu panel, which ends at x = 224, and stops 8 pixels
// before the right and bottom edges. On a display 1600 wide a builder gets w = 1364, from 228 to
// 1592. A title moves the top from 60 to 132 and takes the same 72 pixels off the height, so the
// bottom edge stays put.
void section_build(lv_obj_t *parent, lv_coord_t hor, lv_coord_t ver) {
    const settings_section_t &s = settings_sections[settings_menu.rows[settings_section]];
    if (s.title[0]) {
        ui_label_create(parent, 260, 84, static_cast<lv_coord_t>(hor - 300), s.title, 9, TEXT_RGB,
                        LV_TEXT_ALIGN_LEFT);
        if (s.builder)
            s.builder(parent, 228, 132, static_cast<lv_coord_t>(hor - 236),
                      static_cast<lv_coord_t>(ver - 140));
    } else if (s.builder) {
        s.builder(parent, 228, 60, static_cast<lv_coord_t>(hor - 236),
                  static_cast<lv_coord_t>(ver - 68));
    }
}

} // namespace

void settings_pages_register(void) {
    nav_page_register(NAV_SCREEN_SYSTEM, system_page_build);
    // The dialog lies on the top layer and not on the page root, so deleting the root would not
    // remove it; this hook gives the page switcher the means to close it.
    nav_hooks.reset_dialog_close = settings_reset_dialog_close;
}

// Walks the text line by line and compares each line with the table names by length and bytes, so
// case and spaces count. Unknown and empty lines add nothing, a name listed twice gets two rows,
// and null text leaves an empty menu. DEFAULT_MENU gives the rows 0, 1, 2, 3, 4, 7, 6, 8.
void settings_menu_build(const char *text) {
    settings_menu.count = 0;
    // The limit is tested once per line, which is enough because the table names differ and a line
    // therefore adds at most one row.
    while (text && *text && settings_menu.count < SETTINGS_SECTION_COUNT) {
        const char *lf = std::strchr(text, '\n');
        const size_t n = lf ? static_cast<size_t>(lf - text) : std::strlen(text);
        for (int i = 0; i < SETTINGS_SECTION_COUNT; i++) {
            const char *name = settings_sections[i].name;
            if (std::strlen(name) != n || std::memcmp(name, text, n) != 0) continue;
            if (i == SETTINGS_SECTION_LAMP && !model_desc->lamp_param) continue;
            settings_menu.rows[settings_menu.count++] = static_cast<uint8_t>(i);
        }
        // The last line has no line feed; stepping over its n characters lands on the terminator
        // and ends the loop.
        text = lf ? lf + 1 : text + n;
    }
}

void settings_screen_create(lv_obj_t *root) {
    settings_info_stale_t &info = settings_info_stale;
    // Both flags are cleared even when no query goes out: a later click on row 0 sets
    // section_changed and asks then.
    if ((info.stale && settings_section == 0) || info.section_changed) settings_info_query_send();
    info.stale = info.section_changed = 0;
    lv_obj_add_event_cb(root, screen_delete_cb, LV_EVENT_DELETE, nullptr);
    settings_frame_handlers_register();
    settings_menu_build(model_desc->system_menu ? model_desc->system_menu : DEFAULT_MENU);
    // The selection outlives page switches while the menu is built anew, so it may lie past the
    // end: row 8 in a menu of 8 rows falls back to row 0.
    if (settings_section >= settings_menu.count) settings_section = 0;

    const lv_coord_t hor = lv_disp_get_hor_res(nullptr), ver = lv_disp_get_ver_res(nullptr);
    lv_obj_t *page_bg = ui_panel_create(root, 4, 56, static_cast<lv_coord_t>(hor - 8),
                                        static_cast<lv_coord_t>(ver - 60));
    ui_bg_color_set_opaque(page_bg, PAGE_BG_RGB);
    lv_obj_t *menu_bg = ui_panel_create(root, 4, 60, 220, static_cast<lv_coord_t>(ver - 68));
    ui_bg_color_set_raw(menu_bg, MENU_BG_RGB);
    for (int r = 0; r < settings_menu.count; r++) menu_row_create(root, r);
    // An empty menu has no valid row to look up, so no section is built.
    if (settings_menu.count) section_build(root, hor, ver);
}

int settings_page_current(void) {
    // Goes through the menu rows because the model's text decides where SYSTEM stands. Before the
    // first build count is 0 and the answer is SETTINGS_HOME.
    const bool system_shown = settings_section >= 0 && settings_section < settings_menu.count &&
                              settings_menu.rows[settings_section] == SETTINGS_SECTION_SYSTEM;
    return system_shown ? settings_page : SETTINGS_HOME;
}

void settings_page_leave(void) {
    // From an open page this only closes the page; with none open it selects the first menu row,
    // which is how back leaves another section.
    if (settings_page == SETTINGS_HOME) settings_section = 0;
    settings_page = SETTINGS_HOME;
    system_page_rebuild();
}

void settings_back_clicked_cb(lv_event_t *) {
    settings_page_leave();
}

void settings_section_clicked_cb(lv_event_t *e) {
    const int r = ui_event_user_int(e);
    // A click on the selected row does nothing on the home grid, but closes a page that is open.
    if (r == settings_section && settings_page == SETTINGS_HOME) return;
    settings_section = r;
    settings_page = SETTINGS_HOME;
    settings_info_stale.section_changed = r == 0;
    system_page_rebuild();
}

// The title starts 16 pixels right of the button (24 + 56 + 16 = 96) and ends 32 before the right
// edge. The height is not used.
lv_obj_t *settings_page_header_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                      lv_coord_t, const char *title) {
    lv_obj_t *back = ui_panel_create(parent, static_cast<lv_coord_t>(x + 24),
                                     static_cast<lv_coord_t>(y + 16), BACK_SIZE, BACK_SIZE);
    lv_obj_add_flag(back, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(back, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    ui_bg_color_set_565(back, BACK_BG);
    pressed_bg_set(back, BACK_PRESSED);
    lv_obj_center(ui_icon_label_create(back, LV_SYMBOL_LEFT, &lv_font_montserrat_20, TEXT_RGB));
    lv_obj_add_event_cb(back, settings_back_clicked_cb, LV_EVENT_CLICKED, nullptr);
    return ui_label_create(parent, static_cast<lv_coord_t>(x + 96), static_cast<lv_coord_t>(y + 24),
                           static_cast<lv_coord_t>(w - 128), title && title[0] ? title : "SYSTEM",
                           9, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
}

void settings_page_title_fit(lv_obj_t *title, lv_coord_t room, lv_coord_t room_h) {
    const char *shown = lv_label_get_text(title);
    for (int font : {9, 7, 6, 4, 3, 2}) {
        // The font is set before it is measured, so when no size fits the label keeps the last and
        // smallest one.
        lv_obj_set_style_text_font(title, font_get(font), UI_SEL_MAIN);
        lv_point_t size;
        lv_txt_get_size(&size, shown, font_get(font), 0, 0, room, LV_TEXT_FLAG_NONE);
        if (size.x <= room && size.y <= room_h) break;
    }
    // Must be the width used for measuring, or the lines would break elsewhere than computed.
    lv_obj_set_width(title, room);
}

lv_obj_t *settings_page_cover_create(lv_obj_t *parent, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                                     const char *title, lv_obj_t **title_label) {
    lv_obj_t *cover = ui_panel_create(parent, 0, y, w, h);
    // Being clickable, the panel catches presses that would otherwise reach the menu under it.
    lv_obj_add_flag(cover, LV_OBJ_FLAG_CLICKABLE);
    ui_bg_color_set_raw(cover, COVER_RGB);
    // The header is created on parent after the panel, so it is drawn above it as a sibling;
    // deleting the returned panel alone would leave the header behind.
    lv_obj_t *label = settings_page_header_create(parent, 0, y, w, h, title);
    if (title_label) *title_label = label;
    return cover;
}

lv_obj_t *settings_unavailable_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                            lv_coord_t w, const char *text) {
    return ui_label_create(parent, x, y, w, text, 6, UNAVAILABLE_RGB, LV_TEXT_ALIGN_CENTER);
}
