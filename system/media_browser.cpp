// The USB browser in the Player tab's card: the folder list or a folder's tracks, a page of rows
// at a time, with the play request of a track.
#include "host/host_clock.h"
#include "system/media_build.h"
#include "system/media_page.h"
#include "system/media_scan.h"
#include "system/media_status.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

namespace {

// Rows: 54 high at a pitch of 55 from y 73; the card keeps 137 px for its header and footer.
constexpr lv_coord_t ROW_Y = 73, ROW_H = 54, ROW_PITCH = 55, ROW_RESERVED = 137;
// Limits of a page's length; the lower one also keeps the page arithmetic from dividing by zero.
constexpr int ROWS_MIN = 4, ROWS_MAX = 24;
constexpr lv_coord_t ROW_SIDE = 8, ROW_ICON_X = 24, ROW_TEXT_X = 64, ROW_COUNT_W = 60;
constexpr lv_coord_t MARK_W = 4, MARK_H = 38, NUMBER_W = 40;
constexpr lv_coord_t HEAD_KEY = 48, HEAD_PAD = 12, HEAD_TEXT_X = 72, HEAD_SUB_Y = 38;
constexpr lv_coord_t COUNTER_W = 110;
constexpr lv_coord_t PAGE_KEY_W = 80, PAGE_KEY_H = 44, PAGE_KEY_GAP = 8, FOOT_BOTTOM = 56;
constexpr lv_coord_t EMPTY_Y = 110;
constexpr lv_opa_t DIMMED = 90;
constexpr int ROW_FONT = 3, TITLE_FONT = 4, SUB_FONT = 2;

// Reads the size from the style because LVGL updates an object's real coordinates only at its next
// layout, and the rows are built right after the card is created.
lv_coord_t card_w(void) {
    return lv_obj_get_style_width(media_widgets.browser, 0);
}
lv_coord_t card_h(void) {
    return lv_obj_get_style_height(media_widgets.browser, 0);
}

int rows_per_page(void) {
    // A card 687 high gives (687 - 137) / 55 = 10 rows; one 300 high would give 2 and is raised to
    // 4.
    return std::clamp((card_h() - ROW_RESERVED) / ROW_PITCH, ROWS_MIN, ROWS_MAX);
}

// Checked against the current folder count at each use, so an index left over from a longer list
// counts as being in the folder list.
bool in_folder(void) {
    return media_browser_folder >= 0 && media_browser_folder < media_folders.count;
}

int row_count(void) {
    return in_folder() ? media_folders[media_browser_folder].track_count : media_folders.count;
}

// The rebuild deletes the card's children, among them the object whose click asked for it, so it
// must run after the event has ended. Cancelling first leaves one rebuild pending however many
// requests arrive.
void refresh_later(void) {
    lv_async_call_cancel(media_browser_refresh_cb, nullptr);
    lv_async_call(media_browser_refresh_cb, nullptr);
}

lv_obj_t *dotted_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t w, const char *text, int font,
                       uint32_t rgb) {
    lv_obj_t *label = ui_label_create(parent, x, 0, w, "", font, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    lv_obj_set_style_text_color(label, ui_color_literal(rgb), UI_SEL_MAIN);
    // Dots appear only when the text overflows a fixed size. The height is therefore set to one
    // line; otherwise a long name would wrap and the label would grow.
    lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
    lv_obj_set_height(label, lv_font_get_line_height(font_get(font)));
    lv_label_set_text(label, text);
    lv_obj_align(label, LV_ALIGN_LEFT_MID, x, 0);
    return label;
}

lv_obj_t *round_key(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const char *symbol,
                    lv_event_cb_t cb) {
    lv_obj_t *key = ui_text_button_create(parent, x, y, HEAD_KEY, HEAD_KEY, "", 3);
    lv_obj_set_style_radius(key, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_t *label = lv_obj_get_child(key, 0);
    lv_obj_set_style_text_font(label, &lv_font_montserrat_20, UI_SEL_MAIN);
    // The static variant keeps the pointer instead of copying the text, so symbol must outlive the
    // label; the callers pass string literals.
    lv_label_set_text_static(label, symbol);
    lv_obj_add_event_cb(key, cb, LV_EVENT_CLICKED, nullptr);
    return key;
}

void header_create(lv_obj_t *card) {
    const lv_coord_t w = card_w();
    if (in_folder()) {
        round_key(card, HEAD_PAD, HEAD_PAD, LV_SYMBOL_LEFT, media_list_reset_cb);
    } else {
        lv_obj_t *usb =
            ui_icon_label_create(card, LV_SYMBOL_USB, &lv_font_montserrat_20, MEDIA_ACCENT_RGB);
        lv_obj_set_pos(usb, HEAD_PAD + 12, HEAD_PAD + 14);
    }
    // Stops the title 12 px short of the refresh key: on a card 600 wide it runs from 72 to 528
    // and the key starts at 540.
    const lv_coord_t text_w = lv_coord_t(w - HEAD_TEXT_X - HEAD_KEY - 2 * HEAD_PAD);
    lv_obj_t *title = ui_label_create(card, HEAD_TEXT_X, HEAD_PAD, text_w, "", TITLE_FONT, 0xFFFFFF,
                                      LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(title, LV_LABEL_LONG_DOT);
    lv_obj_set_height(title, lv_font_get_line_height(font_get(TITLE_FONT)));
    lv_label_set_text(title, in_folder() ? media_folders[media_browser_folder].name : "USB");
    const int n = row_count();
    const char *unit =
        in_folder() ? (n == 1 ? "track" : "tracks") : (n == 1 ? "folder" : "folders");
    lv_obj_t *count = ui_label_create(card, HEAD_TEXT_X, HEAD_SUB_Y, 0, "", SUB_FONT, 0xFFFFFF,
                                      LV_TEXT_ALIGN_LEFT);
    lv_obj_set_style_text_color(count, ui_color_literal(MEDIA_MUTED_RGB), UI_SEL_MAIN);
    lv_label_set_text_fmt(count, "%d %s", n, unit);
    // Kept in media_widgets so that the count can change without rebuilding the card. It is
    // created empty, and the rebuild fills it at its end.
    media_widgets.counter =
        ui_label_create(card, lv_coord_t(w - HEAD_KEY - 2 * HEAD_PAD - COUNTER_W), HEAD_SUB_Y,
                        COUNTER_W, "", SUB_FONT, 0xFFFFFF, LV_TEXT_ALIGN_RIGHT);
    lv_obj_set_style_text_color(media_widgets.counter, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    round_key(card, lv_coord_t(w - HEAD_KEY - HEAD_PAD), HEAD_PAD, LV_SYMBOL_REFRESH,
              media_scan_clicked_cb);
}

// slot is the place on the screen and row the index in the folder or track list. The click
// callback gets row, so it needs no knowledge of the scroll position.
lv_obj_t *row_create(lv_obj_t *card, int slot, int row, lv_event_cb_t cb, bool marked) {
    const lv_coord_t w = card_w();
    const lv_coord_t y = lv_coord_t(ROW_Y + slot * ROW_PITCH);
    lv_obj_t *panel = ui_panel_create(card, ROW_SIDE, y, lv_coord_t(w - 2 * ROW_SIDE), ROW_H);
    lv_obj_add_flag(panel, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(panel, 8, UI_SEL_MAIN);
    if (marked) ui_bg_color_set_565(panel, UI_COLOR_SELECTED_BG);
    lv_obj_set_style_bg_color(panel, ui_color_565(UI_COLOR_ROW_PRESSED), UI_SEL_PRESSED);
    lv_obj_set_style_bg_opa(panel, LV_OPA_COVER, UI_SEL_PRESSED);
    // Rows act on CLICKED only: a press that turns into a scroll ends without it.
    lv_obj_add_event_cb(panel, cb, LV_EVENT_CLICKED, ui_user_from_int(row));
    // The rule fills the one pixel between rows: slot 0 ends at 127, the line lies at 127 and slot
    // 1 starts at 128. The first row has nothing above it to be parted from.
    if (slot > 0) {
        lv_obj_t *line = ui_panel_create(card, ROW_TEXT_X, lv_coord_t(y - 1),
                                         lv_coord_t(w - ROW_TEXT_X - 2 * ROW_SIDE), 1);
        ui_bg_color_set_565(line, UI_COLOR_RULE);
    }
    return panel;
}

void folder_opened_cb(lv_event_t *e) {
    media_browser_folder = ui_event_user_int(e);
    // The old position belonged to the folder list and would open the folder part of the way down.
    media_browser_first_row = 0;
    refresh_later();
}

void folder_row_create(lv_obj_t *card, int slot, int f) {
    lv_obj_t *row = row_create(card, slot, f, folder_opened_cb, false);
    const lv_coord_t w = lv_obj_get_style_width(row, 0);
    lv_obj_t *icon =
        ui_icon_label_create(row, LV_SYMBOL_DIRECTORY, &lv_font_montserrat_20, MEDIA_ACCENT_RGB);
    // The ROW_ constants are measured from the card, while children are placed relative to the row
    // panel, which itself starts at ROW_SIDE.
    lv_obj_align(icon, LV_ALIGN_LEFT_MID, ROW_ICON_X - ROW_SIDE, 0);
    dotted_label(row, ROW_TEXT_X - ROW_SIDE,
                 lv_coord_t(w - ROW_TEXT_X - ROW_COUNT_W - 2 * HEAD_PAD - ROW_SIDE),
                 media_folders[f].name, ROW_FONT, 0xF5F7F9);
    lv_obj_t *count =
        ui_label_create(row, 0, 0, ROW_COUNT_W, "", ROW_FONT, 0xFFFFFF, LV_TEXT_ALIGN_RIGHT);
    lv_obj_set_style_text_color(count, ui_color_literal(MEDIA_MUTED_RGB), UI_SEL_MAIN);
    lv_label_set_text_fmt(count, "%d", int(media_folders[f].track_count));
    lv_obj_align(count, LV_ALIGN_RIGHT_MID, -(HEAD_PAD + 20), 0);
    lv_obj_t *arrow =
        ui_icon_label_create(row, LV_SYMBOL_RIGHT, &lv_font_montserrat_14, MEDIA_MUTED_RGB);
    lv_obj_align(arrow, LV_ALIGN_RIGHT_MID, -HEAD_PAD, 0);
}

// Marks the file reported by the status as well as the one last requested, so a tapped track
// lights up before the status names it. While the two ids differ, two rows can be marked.
bool track_marked(uint32_t id) {
    return id == media_status.file_id || (media_browser_play_set && id == media_browser_play_id);
}

void track_row_create(lv_obj_t *card, int slot, int row) {
    // The tracks of all folders share one array; a folder owns the run that starts at first_track,
    // and row counts from there.
    const media_track_t &t = media_tracks[media_folders[media_browser_folder].first_track + row];
    const bool marked = track_marked(t.file_id);
    lv_obj_t *panel = row_create(card, slot, row, media_play_clicked_cb, marked);
    const lv_coord_t w = lv_obj_get_style_width(panel, 0);
    if (marked) {
        lv_obj_t *bar = ui_panel_create(panel, 0, (ROW_H - MARK_H) / 2, MARK_W, MARK_H);
        ui_marker_style(bar);
        lv_obj_t *icon = ui_icon_label_create(panel, LV_SYMBOL_VOLUME_MAX, &lv_font_montserrat_20,
                                              MEDIA_ACCENT_RGB);
        lv_obj_align(icon, LV_ALIGN_LEFT_MID, ROW_ICON_X - ROW_SIDE - 4, 0);
    } else {
        lv_obj_t *number =
            ui_label_create(panel, 0, 0, NUMBER_W, "", ROW_FONT, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
        lv_obj_set_style_text_color(number, ui_color_literal(MEDIA_MUTED_RGB), UI_SEL_MAIN);
        lv_label_set_text_fmt(number, "%d", row + 1);
        lv_obj_align(number, LV_ALIGN_LEFT_MID, ROW_ICON_X - ROW_SIDE - 12, 0);
    }
    dotted_label(panel, ROW_TEXT_X - ROW_SIDE, lv_coord_t(w - ROW_TEXT_X - HEAD_PAD), t.name,
                 ROW_FONT, marked ? MEDIA_ACCENT_RGB : 0xF5F7F9);
}

void page_key_create(lv_obj_t *card, lv_coord_t x, lv_coord_t y, const char *symbol, int dir,
                     bool can_move) {
    lv_obj_t *key = ui_text_button_create(card, x, y, PAGE_KEY_W, PAGE_KEY_H, "", 3);
    lv_obj_t *label = lv_obj_get_child(key, 0);
    lv_obj_set_style_text_font(label, &lv_font_montserrat_20, UI_SEL_MAIN);
    lv_label_set_text_static(label, symbol);
    lv_obj_add_event_cb(key, media_page_scroll_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(dir));
    // A key that cannot move stays in its place, dimmed and without clicks, so the footer looks
    // the same on every page.
    if (can_move) return;
    lv_obj_set_style_opa(key, DIMMED, UI_SEL_MAIN);
    lv_obj_clear_flag(key, LV_OBJ_FLAG_CLICKABLE);
}

void footer_create(lv_obj_t *card, int n, int count) {
    const lv_coord_t w = card_w();
    const lv_coord_t y = lv_coord_t(card_h() - FOOT_BOTTOM);
    const lv_coord_t up_x = lv_coord_t(w - HEAD_PAD - 2 * PAGE_KEY_W - PAGE_KEY_GAP);
    const int first = media_browser_first_row;
    // Rounds up, so 25 rows at 10 a page make 3 pages; an empty list still counts as one.
    const int pages = count ? (count + n - 1) / n : 1;
    // The last page is filled from the end and need not start on a multiple of n. With 25 rows it
    // starts at 15, where first / n + 1 would say 2, so reaching the end selects the page total
    // instead.
    const int page = first + n < count ? first / n + 1 : pages;
    char text[32];
    std::snprintf(text, sizeof text, "Page %d / %d", page, pages);
    const lv_coord_t text_w = lv_coord_t(up_x - 2 * HEAD_PAD);
    const int font = font_fit_select(text, text_w, 3);
    lv_obj_t *label =
        ui_label_create(card, HEAD_PAD, 0, 0, text, font, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    lv_obj_set_style_text_color(label, ui_color_literal(MEDIA_MUTED_RGB), UI_SEL_MAIN);
    // Centres the text on the keys by its line height: a line of 20 beside keys 44 high starts 12
    // px lower than they do.
    lv_obj_set_y(label, lv_coord_t(y + (PAGE_KEY_H - lv_font_get_line_height(font_get(font))) / 2));
    page_key_create(card, up_x, y, LV_SYMBOL_UP, -1, first > 0);
    page_key_create(card, lv_coord_t(up_x + PAGE_KEY_W + PAGE_KEY_GAP), y, LV_SYMBOL_DOWN, 1,
                    first + n < count);
}

const char *empty_text(void) {
    if (in_folder()) return "Empty folder";
    return media_status.disk_present ? "No folders" : "No USB drive";
}

} // namespace

void media_browser_card_create(lv_obj_t *root) {
    const lv_coord_t w = lv_obj_get_style_width(root, 0);
    const lv_coord_t h = lv_coord_t(media_card_height(lv_obj_get_style_height(root, 0)));
    lv_obj_t *card =
        ui_panel_create(root, MEDIA_CARD_X, MEDIA_CARD_Y, lv_coord_t(w - MEDIA_CARD_RIGHT), h);
    ui_bg_color_set_565(card, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(card, 12, UI_SEL_MAIN);
    // Set before the rebuild, which finds the card through this pointer and gives up when it is
    // null.
    media_widgets.browser = card;
    media_browser_rebuild();
}

// Throws away the card's content and builds it again from the current folder, scroll position and
// status. The handlers here change those values and then request this, rather than editing rows in
// place.
void media_browser_rebuild(void) {
    lv_obj_t *card = media_widgets.browser;
    if (!card) return;
    lv_obj_clean(card);
    // The clean has just deleted the label, so the pointer is dropped before anything can write
    // through it; the header sets a new one.
    media_widgets.counter = nullptr;
    // Turns an index that no longer fits into the plain folder list state before the header and
    // rows are built.
    if (!in_folder()) media_browser_folder = -1;
    header_create(card);
    const int n = rows_per_page();
    const int count = row_count();
    // The list may have become shorter since the last build. The inner max keeps the upper limit
    // at 0 when all rows fit, as std::clamp needs a limit no lower than its minimum.
    media_browser_first_row = std::clamp(media_browser_first_row, 0, std::max(0, count - n));
    for (int slot = 0; slot < n && media_browser_first_row + slot < count; slot++) {
        const int row = media_browser_first_row + slot;
        if (in_folder())
            track_row_create(card, slot, row);
        else
            folder_row_create(card, slot, row);
    }
    if (count == 0)
        ui_label_create(card, 0, EMPTY_Y, card_w(), empty_text(), TITLE_FONT, MEDIA_MUTED_RGB,
                        LV_TEXT_ALIGN_CENTER);
    footer_create(card, n, count);
    media_playlist_counter_update();
}

void media_browser_refresh_cb(void *) {
    media_browser_rebuild();
}

void media_playlist_counter_update(void) {
    // The time is noted even when there is no label to update.
    media_scan.counter_ms = host_tick_ms();
    if (!media_widgets.counter) return;
    // The count shows during a scan and while its list is kept; otherwise the label is emptied.
    if (!media_scan_running() && !media_scan.list_kept)
        lv_label_set_text_static(media_widgets.counter, "");
    else
        lv_label_set_text_fmt(media_widgets.counter, "%d/%d", media_scan.counted,
                              int(media_status.total_tracks));
}

void media_play_clicked_cb(lv_event_t *e) {
    // The lists can change between building the row and the click, so both folder and row are
    // checked again before the track array is indexed.
    if (!in_folder()) return;
    const int row = ui_event_user_int(e);
    const media_folder_t &f = media_folders[media_browser_folder];
    if (row < 0 || row >= f.track_count) return;
    const uint32_t id = media_tracks[f.first_track + row].file_id;
    media_play_request(id);
    // Remembered so that the coming rebuild marks the row at once, without waiting for the status
    // to report the file.
    media_browser_play_id = id;
    media_browser_play_set = true;
    media_request_pending = {true, host_tick_ms()};
    refresh_later();
}

void media_page_scroll_clicked_cb(lv_event_t *e) {
    const int dir = ui_event_user_int(e);
    const int n = rows_per_page();
    // Moves by a whole page but stops where the last page is full: with 25 rows and 10 a page,
    // going down from 10 leads to 15, not 20, and going up from 5 leads to 0.
    const int first =
        std::clamp(media_browser_first_row + dir * n, 0, std::max(0, row_count() - n));
    if (first == media_browser_first_row) return;
    media_browser_first_row = first;
    refresh_later();
}

void media_scan_clicked_cb(lv_event_t *) {
    // A click during a running scan or without a drive is dropped, so it neither restarts the scan
    // nor resets its values.
    if (media_scan_running() || !media_status.disk_present) return;
    // Both values are reset before the start, so the new scan does not meet those of the previous
    // one.
    media_scan.last_total = -1;
    media_scan.count_exceeded = false;
    media_scan_start();
}

// Serves the header's back key and returns to the top of the folder list, not to the folder that
// was open.
void media_list_reset_cb(lv_event_t *) {
    media_browser_folder = -1;
    media_browser_first_row = 0;
    refresh_later();
}
