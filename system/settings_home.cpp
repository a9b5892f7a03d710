// The SYSTEM home grid: nine cards that open the SYSTEM pages.
#include "system/settings_page.h"

#include "system/routing_map.h"
#include "system/routing_phones.h"
#include "system/routing_rec.h"

#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>

// Draws the card grid, or in its place the page that settings_page selects. A tap on a card stores
// its number there and switches to the SYSTEM screen again, so that the next settings_home_create
// passes its rectangle to the builder found in this table. The card number indexes both this table
// and CARDS, so the two must keep the same order. A null entry opens no page; RESET shows its
// dialog instead.
settings_builder_t settings_pages[SETTINGS_PAGE_COUNT] = {
    nullptr,                        // NETWORK
    nullptr,                        // RESET: the dialog
    nullptr,                        // LOCK
    routing_rec_page_create,        // RECORD
    routing_phones_page_create,     // PHONES
    settings_language_page_create,  // LANGUAGE
    settings_version_page_create,   // VERSION
    routing_input_map_page_create,  // INPUT
    routing_output_map_page_create, // OUTPUT
};

namespace {

constexpr uint32_t TEXT_RGB = 0xF5F7F9, CAPTION_RGB = 0xB3B9C0, ACCENT_RGB = 0x03B1E7;
constexpr uint32_t RESET_RGB = 0xE5484D;
constexpr uint16_t DISC_BG = 0x09C9, RESET_DISC_BG = 0x38A2, RECORD_DOT = 0xE249;
constexpr uint16_t CARD_PRESSED = 0x31C8;
// These sizes belong together: the row step is card height plus gap (128 + 20), the disc's top at
// 32 centres 64 px in 128, and the dot's offset of 22 centres 20 px in 64.
constexpr lv_coord_t CARD_H = 128, CARD_GAP = 20, CARD_ROW_STEP = 148, DISC = 64, DOT = 20;
// The text starts 20 px after the disc, which spans 24 to 88, and TEXT_INSET adds a margin of 16
// px on the right.
constexpr lv_coord_t TEXT_X = 108, TEXT_INSET = 124;
constexpr int TITLE_FONT = 6, COLUMNS = 3;

struct card_t {
    const char *title;
    const char *subtitle;
    const char *icon; // null: the record dot
    // Used only together with an icon; the record dot takes its colour from RECORD_DOT.
    uint32_t icon_rgb;
    uint16_t disc_bg;
};

constexpr card_t CARDS[SETTINGS_PAGE_COUNT] = {
    {"NETWORK", "LAN and Wi-Fi", LV_SYMBOL_WIFI, ACCENT_RGB, DISC_BG},
    {"RESET", "Restore factory settings", LV_SYMBOL_REFRESH, RESET_RGB, RESET_DISC_BG},
    {"LOCK", "Password and screen lock", LV_SYMBOL_EYE_CLOSE, ACCENT_RGB, DISC_BG},
    {"RECORD", "Channels to the recorder", nullptr, 0, DISC_BG},
    {"PHONES", "Headphone source", LV_SYMBOL_VOLUME_MAX, ACCENT_RGB, DISC_BG},
    {"LANGUAGE", "Português / English", LV_SYMBOL_EDIT, ACCENT_RGB, DISC_BG},
    {"VERSION", "Model and firmware", LV_SYMBOL_SETTINGS, ACCENT_RGB, DISC_BG},
    {"INPUT", "Input channel mapping", LV_SYMBOL_DOWNLOAD, ACCENT_RGB, DISC_BG},
    {"OUTPUT", "Output channel mapping", LV_SYMBOL_UPLOAD, ACCENT_RGB, DISC_BG},
};

// Three columns, or two where the widest title would not fit a third of the width (narrow
// canvases).
int columns_for(lv_coord_t w) {
    // Measured on the translated titles, so the number of columns can change with the language.
    lv_coord_t widest = 0;
    for (const card_t &c : CARDS)
        widest =
            std::max(widest, font_text_width(ui_text_translate(c.title), font_get(TITLE_FONT)));
    // Outer margins of 32 and two gaps of 20 come off first: w = 1280 gives cards of 392 px with
    // 268 px for the title, while w = 800 gives 232 px with only 108 px.
    const int three = (w - 64 - (COLUMNS - 1) * CARD_GAP) / COLUMNS;
    return three - TEXT_INSET >= widest ? COLUMNS : COLUMNS - 1;
}

lv_obj_t *disc_create(lv_obj_t *card, const card_t &c) {
    lv_obj_t *disc = ui_panel_create(card, 24, 32, DISC, DISC);
    lv_obj_set_style_radius(disc, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    ui_bg_color_set_565(disc, c.disc_bg);
    if (c.icon) {
        lv_obj_center(ui_icon_label_create(disc, c.icon, &lv_font_montserrat_24, c.icon_rgb));
    } else {
        lv_obj_t *dot = ui_panel_create(disc, 22, 22, DOT, DOT);
        lv_obj_set_style_radius(dot, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
        ui_bg_color_set_565(dot, RECORD_DOT);
    }
    return disc;
}

void card_create(lv_obj_t *parent, int i, lv_coord_t x, lv_coord_t y, lv_coord_t cw) {
    const card_t &c = CARDS[i];
    lv_obj_t *card = ui_box_create(parent, x, y, cw, CARD_H);
    lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_bg_color(card, ui_color_565(CARD_PRESSED), UI_SEL_PRESSED);
    lv_obj_add_event_cb(card, settings_card_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    disc_create(card, c);
    const lv_coord_t text_w = static_cast<lv_coord_t>(cw - TEXT_INSET);
    ui_label_create(card, TEXT_X, 30, text_w, c.title, TITLE_FONT, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
    lv_obj_t *sub =
        ui_label_create(card, TEXT_X, 68, text_w, c.subtitle, 3, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(sub, LV_LABEL_LONG_DOT);
}

} // namespace

void settings_home_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          lv_coord_t h) {
    // The range is tested before the table is read. A number outside it, or a page without a
    // builder, falls through to the grid.
    if (settings_page >= 0 && settings_page < SETTINGS_PAGE_COUNT &&
        settings_pages[settings_page]) {
        settings_pages[settings_page](parent, x, y, w, h);
        return;
    }
    ui_label_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 24),
                    static_cast<lv_coord_t>(w - 64), "SYSTEM", 9, TEXT_RGB, LV_TEXT_ALIGN_LEFT);
    const int columns = columns_for(w);
    const lv_coord_t cw = static_cast<lv_coord_t>((w - 64 - (columns - 1) * CARD_GAP) / columns);
    // The cards fill row by row. With three columns card 4 lands in column 1 of row 1, at y + 244;
    // with two columns it starts row 2, at y + 392.
    for (int i = 0; i < SETTINGS_PAGE_COUNT; i++)
        card_create(parent, i, static_cast<lv_coord_t>(x + 32 + (i % columns) * (cw + CARD_GAP)),
                    static_cast<lv_coord_t>(y + 96 + (i / columns) * CARD_ROW_STEP), cw);
}

void settings_card_clicked_cb(lv_event_t *e) {
    const int i = ui_event_user_int(e);
    // Handled ahead of the table test, which would drop the tap because RESET has no builder.
    // settings_page is left alone, so the dialog does not change the page.
    if (i == SETTINGS_PAGE_RESET) {
        settings_reset_dialog_show();
        return;
    }
    if (i < 0 || i >= SETTINGS_PAGE_COUNT || !settings_pages[i]) return;
    // Must be set before the switch, since settings_home_create reads it to decide what to build.
    settings_page = i;
    nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
}
