// The cards of the Recorder, Bluetooth, Optical and Coax tabs, and how status frames change the
// recorder's and the Bluetooth labels.
#include "system/media_build.h"
#include "system/media_page.h"
#include "system/media_status.h"
#include "ui/ui_build.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

namespace {

// A card: 640 wide, centred under the tab bar, with a round icon, a caption, an optional status
// pill and a description.
constexpr lv_coord_t CARD_W = 640, CARD_TOP = 121;
// Centred by numbers: 264 + 112 / 2 = 320, half of CARD_W. A change of ICON_D needs a new ICON_X.
constexpr lv_coord_t ICON_X = 264, ICON_Y = 36, ICON_D = 112, ICON_DOT = 28;
constexpr lv_coord_t CAPTION_Y = 168;
// Also centred by numbers: 230 + 180 / 2 = 320.
constexpr lv_coord_t PILL_X = 230, PILL_Y = 212, PILL_W = 180, PILL_H = 36, PILL_DOT = 10;
constexpr lv_coord_t PILL_DOT_X = 18, PILL_TEXT_X = 36;
// The pill ends at 212 + 36 = 248, so a card with a pill starts its description at 266 instead of
// 216.
constexpr lv_coord_t TEXT_X = 48, TEXT_Y = 216, TEXT_Y_PILL = 266;
// The recorder's time and key, and the Bluetooth keys.
constexpr lv_coord_t REC_TIME_Y = 316, REC_KEY_Y = 376, REC_KEY_D = 96, REC_MARK = 32;
// BT_KEYS_Y is the centre line of the keys, as media_transport_create expects, while REC_KEY_Y is
// a top edge. The play key thus spans 390 - 52 = 338 to 442 on a card 470 high.
constexpr lv_coord_t BT_KEYS_Y = 390, BT_KEY_STEP = 196, BT_KEY_D = 80, BT_PLAY_D = 104;

// These values index cards[], so both must keep the same order.
enum { CARD_RECORDER, CARD_BLUETOOTH, CARD_OPTICAL, CARD_COAX };

constexpr struct {
    const char *caption;
    const char *icon; // null: a red dot
    const char *text; // null: the recorder's, which depends on the drive
    bool pill;
    lv_coord_t h;
} cards[] = {
    {"Recorder", nullptr, nullptr, true, 500},
    {"Bluetooth", LV_SYMBOL_BLUETOOTH,
     "Pair your phone or computer with the mixer in its Bluetooth settings, then play from it or "
     "from here.",
     true, 470},
    {"Optical input", LV_SYMBOL_DOWNLOAD,
     "Digital audio from the OPTICAL input plays on the media channel.", false, 320},
    {"Coaxial input", LV_SYMBOL_DOWNLOAD,
     "Digital audio from the COAXIAL input plays on the media channel.", false, 320},
};

// Centres the card across the root and in the space below CARD_TOP. On a root 600 high, a card of
// 320 lands at 121 + (600 - 121 - 320) / 2 = 200. The size comes from the root's styles, which
// hold it before LVGL has run a layout, so the root needs a fixed pixel size.
lv_obj_t *card_frame(lv_obj_t *root, lv_coord_t h) {
    const lv_coord_t w = lv_obj_get_style_width(root, 0);
    const lv_coord_t ch = lv_obj_get_style_height(root, 0);
    lv_obj_t *card = ui_panel_create(root, lv_coord_t((w - CARD_W) / 2),
                                     lv_coord_t(CARD_TOP + (ch - CARD_TOP - h) / 2), CARD_W, h);
    ui_bg_color_set_565(card, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(card, 16, UI_SEL_MAIN);
    return card;
}

// Makes the pill without a state: the text is empty and the dot white until pill_set fills both
// in. The caller therefore has to finish with its labels update.
void pill_create(lv_obj_t *card, lv_obj_t **dot, lv_obj_t **label) {
    lv_obj_t *pill = ui_panel_create(card, PILL_X, PILL_Y, PILL_W, PILL_H);
    ui_bg_color_set_565(pill, UI_COLOR_VALUE_BG);
    lv_obj_set_style_radius(pill, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    *dot = media_circle_create(pill, PILL_DOT_X, (PILL_H - PILL_DOT) / 2, PILL_DOT, 0xFFFFFF);
    *label = ui_label_create(pill, PILL_TEXT_X, 0, 0, "", 3, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    // Aligning replaces the y of 0 given above, so the text sits in the middle whatever the font's
    // height.
    lv_obj_align(*label, LV_ALIGN_LEFT_MID, PILL_TEXT_X, 0);
}

// Takes the untranslated text and looks up the translation here, so callers pass the English
// words.
void pill_set(lv_obj_t *dot, lv_obj_t *label, const char *text, lv_color_t color) {
    lv_label_set_text(label, ui_text_translate(text));
    lv_obj_set_style_text_color(label, color, UI_SEL_MAIN);
    lv_obj_set_style_bg_color(dot, color, UI_SEL_MAIN);
}

lv_obj_t *card_create(lv_obj_t *root, int kind) {
    lv_obj_t *card = card_frame(root, cards[kind].h);
    lv_obj_t *icon = media_circle_create(card, ICON_X, ICON_Y, ICON_D, MEDIA_DARK_RGB);
    // The dot's position of 0, 0 is a placeholder that the centring replaces.
    if (cards[kind].icon)
        media_symbol_create(icon, cards[kind].icon, MEDIA_ACCENT_RGB);
    else
        lv_obj_center(media_circle_create(icon, 0, 0, ICON_DOT, MEDIA_RED_RGB));
    ui_label_create(card, 0, CAPTION_Y, CARD_W, cards[kind].caption, 6, 0xFFFFFF,
                    LV_TEXT_ALIGN_CENTER);
    // Equal margins leave 640 - 2 * 48 = 544 for the text. The recorder's row has no text, so its
    // label starts empty and media_recorder_labels_update writes it.
    lv_obj_t *text = ui_label_create(card, TEXT_X, cards[kind].pill ? TEXT_Y_PILL : TEXT_Y,
                                     CARD_W - 2 * TEXT_X, cards[kind].text ? cards[kind].text : "",
                                     3, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    lv_obj_set_style_text_color(text, ui_color_literal(MEDIA_MUTED_RGB), UI_SEL_MAIN);
    // The other descriptions never change after creation, so only this label is kept.
    if (kind == CARD_RECORDER) media_widgets.rec_text = text;
    return card;
}

// The key's look is settled here from media_status.recording. media_recorder_labels_update changes
// only labels and the pill, so a start or stop of recording reshapes the key only when the card is
// built again.
void record_key_create(lv_obj_t *card) {
    const bool rec = media_status.recording;
    lv_obj_t *key = media_circle_create(card, (CARD_W - REC_KEY_D) / 2, REC_KEY_Y, REC_KEY_D,
                                        rec ? MEDIA_DARK_RGB : MEDIA_RED_RGB);
    lv_obj_add_flag(key, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_bg_color(key, ui_color_565(UI_COLOR_BUTTON_PRESSED), UI_SEL_PRESSED);
    lv_obj_add_event_cb(key, media_transport_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(MEDIA_KEY_RECORD));
    lv_obj_t *mark = media_circle_create(key, 0, 0, REC_MARK, rec ? MEDIA_RED_RGB : 0xFFFFFF);
    lv_obj_center(mark);
    // While recording, the mark turns from a disc into a square with corners of 4, and the dark
    // key gets a red ring.
    if (rec) {
        lv_obj_set_style_radius(mark, 4, UI_SEL_MAIN);
        lv_obj_set_style_border_width(key, 4, UI_SEL_MAIN);
        lv_obj_set_style_border_color(key, ui_color_literal(MEDIA_RED_RGB), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(key, LV_OPA_COVER, UI_SEL_MAIN);
    }
    // The key's caption is kept, hidden: what a press does next.
    media_widgets.rec_caption = lv_label_create(key);
    // The label must exist even though it is not seen: media_recorder_labels_update writes to it
    // without testing it for null.
    lv_obj_add_flag(media_widgets.rec_caption, LV_OBJ_FLAG_HIDDEN);
}

void recorder_create(lv_obj_t *root) {
    lv_obj_t *card = card_create(root, CARD_RECORDER);
    pill_create(card, &media_widgets.rec_dot, &media_widgets.rec_status);
    media_widgets.rec_time =
        ui_label_create(card, 0, REC_TIME_Y, CARD_W, "", 7, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    record_key_create(card);
    // Has to come last: the update tests only rec_status and then uses the dot, description, time
    // and caption as well.
    media_recorder_labels_update();
}

void bluetooth_create(lv_obj_t *root) {
    lv_obj_t *card = card_create(root, CARD_BLUETOOTH);
    pill_create(card, &media_widgets.bt_dot, &media_widgets.bt_status);
    const lv_coord_t mid = CARD_W / 2;
    // The three keys are centred at x 124, 320 and 516, that is 196 either side of the middle.
    media_transport_create(card, lv_coord_t(mid - BT_KEY_STEP), BT_KEYS_Y, BT_KEY_D, MEDIA_DARK_RGB,
                           LV_SYMBOL_PREV, MEDIA_KEY_PREV);
    // Of the three symbols only this one is kept, because it changes between play and pause.
    media_widgets.bt_play_icon = media_transport_create(
        card, mid, BT_KEYS_Y, BT_PLAY_D, MEDIA_ACCENT_RGB, LV_SYMBOL_PLAY, MEDIA_KEY_BT_PLAY);
    media_transport_create(card, lv_coord_t(mid + BT_KEY_STEP), BT_KEYS_Y, BT_KEY_D, MEDIA_DARK_RGB,
                           LV_SYMBOL_NEXT, MEDIA_KEY_NEXT);
    media_bt_labels_update();
}

} // namespace

// The player has no card here: media_page_create builds that tab itself. Whatever is not named in
// the switch gets the coaxial card.
void media_card_create(lv_obj_t *root, int source) {
    switch (source) {
    case MEDIA_SOURCE_RECORDER: recorder_create(root); break;
    case MEDIA_SOURCE_BLUETOOTH: bluetooth_create(root); break;
    case MEDIA_SOURCE_OPTICAL: card_create(root, CARD_OPTICAL); break;
    default: card_create(root, CARD_COAX); break;
    }
}

// Can be called whichever tab is shown: media_widgets is emptied at each rebuild, so rec_status is
// null unless the recorder's card is up.
void media_recorder_labels_update(void) {
    if (!media_widgets.rec_status) return;
    const bool rec = media_status.recording;
    pill_set(media_widgets.rec_dot, media_widgets.rec_status, rec ? "Recording" : "Ready",
             rec ? ui_color_literal(MEDIA_RED_RGB) : ui_color_565(UI_COLOR_POPUP_GREEN));
    lv_label_set_text(media_widgets.rec_text,
                      ui_text_translate(media_status.disk_present
                                            ? "Records the mix to the USB drive."
                                            : "Insert a USB drive to record."));
    // 5 minutes and 7 seconds show as 05:07; when not recording, the time returns to zero whatever
    // the status still holds.
    if (rec)
        lv_label_set_text_fmt(media_widgets.rec_time, "%02d:%02d", media_status.elapsed_min,
                              media_status.elapsed_sec);
    else
        lv_label_set_text_static(media_widgets.rec_time, "00:00");
    // The static setter keeps the pointer and makes no copy, which is fine for literals, as they
    // live as long as the program.
    lv_label_set_text_static(media_widgets.rec_caption, rec ? "stop" : "start");
}

// Guarded like the recorder's update: bt_status is null while another tab is shown.
void media_bt_labels_update(void) {
    if (!media_widgets.bt_status) return;
    const bool on = media_status.bt_connected;
    pill_set(media_widgets.bt_dot, media_widgets.bt_status, on ? "Connected" : "Disconnected",
             ui_color_565(on ? UI_COLOR_POPUP_GREEN : UI_COLOR_DIM_TEXT));
    // The symbol shows what a press is for, so it is a pause sign during play. It follows
    // bt_playing alone, not the connection.
    lv_label_set_text_static(media_widgets.bt_play_icon,
                             media_status.bt_playing ? LV_SYMBOL_PAUSE : LV_SYMBOL_PLAY);
}
