// The MEDIA page: its entry, its root, the tab bar and the banner, and the page's and the
// panel's keys.
#include "system/media_page.h"

#include "host/host_clock.h"
#include "proto/model_desc.h"
#include "proto/proto_hooks.h"
#include "system/media_build.h"
#include "system/media_scan.h"
#include "system/media_status.h"
#include "ui/nav_header.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

// Runs the media page from entry to removal. media_screen_create picks the tab, starts the claim
// and makes a root, and media_page_create fills that root; a change of tab or of claim fills it
// again from scratch instead of patching widgets. media_source decides what is drawn.
// media_widgets points into the current widget tree, so it is emptied whenever that tree goes.
// On-screen keys and panel keys end in the same request and key senders.
media_widgets_t media_widgets;
// Set by claim_start and cleared when the root is deleted for another page. media_claim_tick reads
// it: the first tick after closing drops the claim and deletes the timer.
bool media_page_open = false;

namespace {

// The tab bar: a panel from y 62 holding tabs of 172 x 44 from x 4.
constexpr lv_coord_t BAR_Y = 62, BAR_H = 52, TAB_W = 172, TAB_H = 44, TAB_PAD = 4;
constexpr lv_coord_t TAB_ICON_X = 24, TAB_TEXT_X = 52, TAB_DOT = 12;
constexpr uint32_t TAB_TEXT_RGB = 0xF5F7F9, TAB_ICON_RGB = 0xB3B9C0, RECORD_RGB = 0xE5484D;
// The banner over the player while another client holds it.
constexpr lv_coord_t BANNER_RIGHT = 585, BANNER_Y = 126, BANNER_W = 573, BANNER_H = 120;
constexpr uint32_t BANNER_RGB = 0x29597B, BANNER_BORDER_RGB = 0xF0A030;
constexpr const char *BANNER_TEXT =
    "The multimedia player is currently being used by another client.";

// Indexed by source, so the rows must follow the order of the MEDIA_SOURCE_ values.
constexpr struct {
    const char *text;
    const char *icon; // null: the recorder's red dot
} tabs[MEDIA_SOURCE_COUNT] = {
    {"Player", LV_SYMBOL_AUDIO},        {"Recorder", nullptr},
    {"Bluetooth", LV_SYMBOL_BLUETOOTH}, {"Optical", LV_SYMBOL_DOWNLOAD},
    {"Coax", LV_SYMBOL_DOWNLOAD},
};

// With a single digital input the optical tab goes and the coax tab, unless hidden too, stands for
// that input; media_source_select then sends the optical request from it.
bool tab_shown(int source) {
    if (source == MEDIA_SOURCE_OPTICAL) return !model_desc->media_single_digital;
    if (source == MEDIA_SOURCE_COAX) return !model_desc->media_hide_coax;
    return true;
}

void tab_clicked_cb(lv_event_t *e) {
    media_source_select(ui_event_user_int(e));
}

void tab_create(lv_obj_t *bar, lv_coord_t x, int source) {
    const bool selected = source == media_source;
    lv_obj_t *tab = ui_panel_create(bar, x, TAB_PAD, TAB_W, TAB_H);
    lv_obj_add_flag(tab, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(tab, 9, UI_SEL_MAIN);
    if (selected) {
        ui_bg_color_set_565(tab, UI_COLOR_SELECTED_BG);
    } else {
        // An unselected tab gets a background only for the pressed state, so the opacity has to be
        // set along with the colour.
        lv_obj_set_style_bg_color(tab, ui_color_565(UI_COLOR_BUTTON_BG), UI_SEL_PRESSED);
        lv_obj_set_style_bg_opa(tab, LV_OPA_COVER, UI_SEL_PRESSED);
    }
    const uint32_t text_rgb = selected ? MEDIA_ACCENT_RGB : TAB_TEXT_RGB;
    const uint32_t icon_rgb = selected ? MEDIA_ACCENT_RGB : TAB_ICON_RGB;
    if (tabs[source].icon) {
        lv_obj_t *icon =
            ui_icon_label_create(tab, tabs[source].icon, &lv_font_montserrat_20, icon_rgb);
        lv_obj_align(icon, LV_ALIGN_LEFT_MID, TAB_ICON_X - 4, 0);
    } else {
        media_circle_create(tab, TAB_ICON_X, (TAB_H - TAB_DOT) / 2, TAB_DOT, RECORD_RGB);
    }
    lv_obj_t *label =
        ui_icon_label_create(tab, ui_text_translate(tabs[source].text), font_get(3), text_rgb);
    lv_obj_align(label, LV_ALIGN_LEFT_MID, TAB_TEXT_X, 0);
    lv_obj_add_event_cb(tab, tab_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(source));
}

void tab_bar_create(lv_obj_t *root) {
    int shown = 0;
    // Counted first because the bar's width and centring depend on it. Each bool adds 0 or 1: five
    // tabs make 172 * 5 + 8 = 868, which starts at x 78 on a root 1024 wide.
    for (int s = 0; s < MEDIA_SOURCE_COUNT; s++) shown += tab_shown(s);
    const lv_coord_t w = lv_coord_t(TAB_W * shown + 2 * TAB_PAD);
    lv_obj_t *bar = ui_panel_create(root, lv_coord_t((lv_obj_get_style_width(root, 0) - w) / 2),
                                    BAR_Y, w, BAR_H);
    ui_bg_color_set_565(bar, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(bar, 12, UI_SEL_MAIN);
    lv_coord_t x = TAB_PAD;
    for (int s = 0; s < MEDIA_SOURCE_COUNT; s++) {
        // x advances only for tabs that are shown, so a hidden one leaves no gap.
        if (!tab_shown(s)) continue;
        tab_create(bar, x, s);
        x = lv_coord_t(x + TAB_W);
    }
}

// Placed from the right edge: it starts at w - 585 and is 573 wide, which leaves 12 free on the
// right.
void banner_create(lv_obj_t *root, lv_coord_t w) {
    lv_obj_t *banner =
        ui_panel_create(root, lv_coord_t(w - BANNER_RIGHT), BANNER_Y, BANNER_W, BANNER_H);
    ui_bg_color_set_opaque(banner, BANNER_RGB);
    lv_obj_set_style_border_width(banner, 2, UI_SEL_MAIN);
    lv_obj_set_style_border_color(banner, ui_color_literal(BANNER_BORDER_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(banner, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(banner, 6, UI_SEL_MAIN);
    lv_obj_t *label = ui_label_create(banner, 0, 0, BANNER_W - 40, BANNER_TEXT, 6, 0xFFFFFF,
                                      LV_TEXT_ALIGN_CENTER);
    lv_obj_center(label);
}

void root_deleted_cb(lv_event_t *) {
    // With the pointers null, late label updates and queued rebuilds return early instead of
    // touching deleted widgets.
    media_widgets = {};
    // The switch has set the next page's kind before it deletes this root.
    if (nav_screen_kind_get() != NAV_SCREEN_MEDIA) media_page_open = false;
}

// Handles both a first opening and a quick return. If the page reopens before the next tick has
// noticed the closing, the old timer still runs and is reused, its period restarted. If the page
// was open all along and the timer exists, nothing is sent.
void claim_start(void) {
    const bool opening = !media_page_open;
    // Must be set before the tick below, which would otherwise take the page for closed, release
    // the claim and delete the timer.
    media_page_open = true;
    if (opening && media_claim_timer) lv_timer_reset(media_claim_timer);
    const bool created = !media_claim_timer;
    if (created) {
        media_claim_timer = lv_timer_create(media_claim_cb, MEDIA_CLAIM_MS, nullptr);
        // At count 0 media_claim_tick does not judge the identity words, since this claim has not
        // asked for them yet.
        media_claim_ticks = 0;
    }
    // The first tick runs at once, so the claim does not wait a full period.
    if (opening || created) media_claim_tick();
}

// The page's tab at entry: the player's before any status, else the device's.
void entry_source(void) {
    // media_page_open is still false on a fresh entry, which then sends two requests: PLAYER twice
    // with a drive present, or BLUETOOTH and then PLAYER without one. If the page is already open,
    // only the second goes out.
    if (media_status.play_device == MEDIA_DEVICE_NONE) {
        if (!media_page_open)
            media_request_send(0x00, media_status.disk_present ? MEDIA_MODE_PLAYER
                                                               : MEDIA_MODE_BLUETOOTH);
        media_request_send(0x00, MEDIA_MODE_PLAYER);
        media_source = MEDIA_SOURCE_PLAYER;
        media_source_pending = {true, host_tick_ms()};
        return;
    }
    const int source = media_device_source(media_status.play_device, media_status.play_state);
    // A negative result means no tab for this device, and the last tab stays.
    if (source >= 0) media_source = source;
}

// PLAY pauses while the player plays.
uint8_t play_key_resolve(uint8_t code) {
    // Codes other than MEDIA_KEY_PLAY pass through unchanged.
    return code == MEDIA_KEY_PLAY && media_status.play_state == MEDIA_STATE_PLAYING
               ? uint8_t(MEDIA_KEY_PAUSE)
               : code;
}

// Returns -1 when the model has no media layer; media_panel_key then opens nothing.
int media_layer_index(void) {
    for (int i = 0; i < model_desc->layer_count; i++)
        if (model_desc->layers[i].kind == MODEL_LAYER_MEDIA) return i;
    return -1;
}

} // namespace

void media_page_register(void) {
    nav_page_register(NAV_SCREEN_MEDIA, media_screen_create);
    proto_hooks.media_status_frame = media_status_frame_cb;
}

// The order matters: entry_source needs media_page_open as it was before claim_start sets it, and
// the root must be stored before media_page_create, which does nothing without one.
void media_screen_create(lv_obj_t *parent, int) {
    entry_source();
    claim_start();
    lv_obj_t *root = ui_panel_create(parent, 0, 0, lv_obj_get_style_width(parent, 0),
                                     lv_obj_get_style_height(parent, 0));
    // Keeps the root behind whatever else the parent holds.
    lv_obj_move_background(root);
    lv_obj_add_event_cb(root, root_deleted_cb, LV_EVENT_DELETE, nullptr);
    media_widgets.root = root;
    media_page_create();
}

// The root outlives a rebuild, so its pointer is the one kept.
void media_page_widgets_clear(void) {
    lv_obj_t *root = media_widgets.root;
    media_widgets = {};
    media_widgets.root = root;
}

void media_page_create(void) {
    lv_obj_t *root = media_widgets.root;
    if (!root) return;
    // Deletes all children, which leaves the stored pointers dangling. They are cleared before the
    // builders run, because each tab sets only its own and the rest must read as null.
    lv_obj_clean(root);
    media_page_widgets_clear();
    tab_bar_create(root);
    if (media_source == MEDIA_SOURCE_PLAYER) {
        media_browser_card_create(root);
        media_player_create(root);
    } else {
        media_card_create(root, media_source);
    }
    // Created last so that it lies on top of the cards.
    if (media_in_use) banner_create(root, lv_obj_get_style_width(root, 0));
}

void media_page_rebuild_later(void) {
    if (!media_widgets.root) return;
    // Cancelling a queued call first turns several requests into one rebuild. The rebuild runs
    // later from LVGL's timer handling, not inside the caller.
    lv_async_call_cancel(media_page_rebuild_cb, nullptr);
    lv_async_call(media_page_rebuild_cb, nullptr);
}

void media_page_rebuild_cb(void *) {
    // The root may have been deleted since the call was queued; media_page_create checks for that.
    media_page_create();
}

// Sends the request and redraws at once with the new tab, without waiting for the console to
// answer.
void media_source_select(int source) {
    media_source_pending = {true, host_tick_ms()};
    media_source = source;
    switch (source) {
    case MEDIA_SOURCE_PLAYER: media_request_send(0x00, MEDIA_MODE_PLAYER); break;
    case MEDIA_SOURCE_RECORDER: media_request_send(0x00, MEDIA_MODE_RECORDER); break;
    case MEDIA_SOURCE_BLUETOOTH: media_request_send(0x00, MEDIA_MODE_BLUETOOTH); break;
    case MEDIA_SOURCE_OPTICAL: media_request_send(MEDIA_INPUT_OPTICAL, MEDIA_MODE_INPUT); break;
    default:
        // A console with one digital input takes it with the optical request.
        media_request_send(model_desc->media_single_digital ? MEDIA_INPUT_OPTICAL
                                                            : MEDIA_INPUT_COAX,
                           MEDIA_MODE_INPUT);
        break;
    }
    media_page_create();
}

void media_transport_clicked_cb(lv_event_t *e) {
    // Play or pause is decided at the click, not when the key is built, so the key follows the
    // latest status without a rebuild.
    media_remote_key_send(play_key_resolve(uint8_t(ui_event_user_int(e))));
}

// Keys 0 to 2 are transport keys whose meaning depends on the current source; 3 to 5 choose a
// source, opening the page if needed; other numbers do nothing.
void media_panel_key(int key) {
    if (key >= 0 && key <= 2) {
        static constexpr uint8_t player[3] = {MEDIA_KEY_PREV, MEDIA_KEY_NEXT, MEDIA_KEY_PLAY};
        static constexpr uint8_t bluetooth[3] = {MEDIA_KEY_PREV, MEDIA_KEY_NEXT, MEDIA_KEY_BT_PLAY};
        // Zero stands for no key. On the recorder only key 2 sends something, and on the digital
        // inputs none does.
        uint8_t code = 0;
        if (media_source == MEDIA_SOURCE_PLAYER)
            code = play_key_resolve(player[key]);
        else if (media_source == MEDIA_SOURCE_BLUETOOTH)
            code = bluetooth[key];
        else if (media_source == MEDIA_SOURCE_RECORDER && key == 2)
            code = MEDIA_KEY_RECORD;
        if (code) media_remote_key_send(code);
        return;
    }
    static constexpr int sources[3] = {MEDIA_SOURCE_RECORDER, MEDIA_SOURCE_BLUETOOTH,
                                       MEDIA_SOURCE_PLAYER};
    if (key < 3 || key > 5) return;
    if (nav_screen_kind_get() != NAV_SCREEN_MEDIA) {
        const int layer = media_layer_index();
        if (layer >= 0) nav_tab_open(layer);
    }
    // Checked again because the page may not have opened. The source is compared only now, since
    // opening the page can itself change it. Key 5 gives sources[2], the player.
    if (nav_screen_kind_get() != NAV_SCREEN_MEDIA || media_source == sources[key - 3]) return;
    media_source_select(sources[key - 3]);
    // Reached only when a panel key really changes the source; a tab click goes straight to
    // media_source_select and does not set this.
    media_request_pending = {true, host_tick_ms()};
}
