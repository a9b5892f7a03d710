// The player of the Player tab: disc, file name, track counter, format, repeat, times, progress
// and the transport keys, and how a status frame changes them.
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

namespace {

// The player is placed from the right edge, centred on the USB card's height: its parts lie at
// these offsets from its top C + 121.
constexpr lv_coord_t TOP = MEDIA_CARD_Y;
constexpr lv_coord_t PLAYER_H = 646;
constexpr lv_coord_t DISC = 260, DISC_RIGHT = 429, DISC_INNER = 96, DISC_BORDER = 4;
constexpr lv_coord_t NAME_RIGHT = 577, NAME_Y = 411, NAME_W = 557;
constexpr lv_coord_t TRACK_Y = 464, TRACK_W = 70;
// These three fit together: the current number starts at 513, is 70 wide and right-aligned, so it
// ends at 443, just where the slash starts. Changing TRACK_W means moving SLASH_RIGHT too.
constexpr lv_coord_t CURRENT_RIGHT = 513, SLASH_RIGHT = 443, TOTAL_TRACKS_RIGHT = 423;
constexpr lv_coord_t FORMAT_RIGHT = 343, FORMAT_Y = 461, FORMAT_W = 72, FORMAT_H = 32;
constexpr lv_coord_t REPEAT_RIGHT = 255, REPEAT_Y = 455, REPEAT_W = 140, REPEAT_H = 44;
constexpr lv_coord_t TIME_Y = 561, TIME_W = 280, TIME_END = 20;
constexpr lv_coord_t TRACK_BAR_RIGHT = 585, TRACK_BAR_Y = 589, TRACK_BAR_W = 573, TRACK_BAR_H = 6;
constexpr lv_coord_t KEYS_Y = 715, PREV_RIGHT = 495, PLAY_RIGHT = 299, NEXT_RIGHT = 103;
constexpr lv_coord_t KEY_D = 80, PLAY_D = 104;
constexpr int NAME_FONT = 6, TRACK_FONT = 6, TIME_FONT = 3;

// Indexed by the status frame's format code minus 1, so the order is that of the codes. An entry
// missing here would be a null pointer, because the array's size comes from MEDIA_FORMAT_COUNT.
constexpr const char *formats[MEDIA_FORMAT_COUNT] = {"MP3", "WAV", "WMA", "APE", "FLAC"};

struct frame_t {
    lv_coord_t w, top;
};

// Takes the size from the root's style, not from its laid-out coordinates, so it works before LVGL
// has run a layout; the root must therefore have its width and height set in pixels. With 879
// pixels below TOP the card height is 875, and the player's top becomes (875 - 646) / 2 = 114
// pixels below TOP.
frame_t player_frame(lv_obj_t *root) {
    const lv_coord_t w = lv_obj_get_style_width(root, 0);
    const lv_coord_t g = lv_coord_t(media_card_height(lv_obj_get_style_height(root, 0)));
    return {w, lv_coord_t((g - PLAYER_H) / 2 + TOP)};
}

// The text starts empty; media_player_status_update() fills the labels that change, and the slash
// gets its text from track_row_create().
lv_obj_t *line_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, int font,
                     lv_text_align_t align) {
    return ui_label_create(parent, x, y, w, "", font, 0xFFFFFF, align);
}

void disc_create(lv_obj_t *root, const frame_t &f) {
    lv_obj_t *disc = ui_panel_create(root, lv_coord_t(f.w - DISC_RIGHT), f.top, DISC, DISC);
    ui_bg_color_set_565(disc, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(disc, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    // Only the border's width and opacity are set here. Its colour depends on the play state and
    // comes from media_player_status_update().
    lv_obj_set_style_border_width(disc, DISC_BORDER, UI_SEL_MAIN);
    lv_obj_set_style_border_opa(disc, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_t *inner = media_circle_create(disc, 0, 0, DISC_INNER, 0x0B0C0E);
    lv_obj_center(inner);
    media_symbol_create(inner, LV_SYMBOL_AUDIO, MEDIA_ACCENT_RGB);
    media_widgets.disc = disc;
}

void track_row_create(lv_obj_t *root, const frame_t &f) {
    const lv_coord_t y = lv_coord_t(f.top + TRACK_Y - TOP);
    media_widgets.track_current = line_label(root, lv_coord_t(f.w - CURRENT_RIGHT), y, TRACK_W,
                                             TRACK_FONT, LV_TEXT_ALIGN_RIGHT);
    lv_obj_t *slash =
        line_label(root, lv_coord_t(f.w - SLASH_RIGHT), y, 0, TRACK_FONT, LV_TEXT_ALIGN_LEFT);
    lv_label_set_text_static(slash, "/");
    media_widgets.track_total = line_label(root, lv_coord_t(f.w - TOTAL_TRACKS_RIGHT), y, TRACK_W,
                                           TRACK_FONT, LV_TEXT_ALIGN_LEFT);
    media_widgets.format =
        ui_value_box_create(root, lv_coord_t(f.w - FORMAT_RIGHT),
                            lv_coord_t(f.top + FORMAT_Y - TOP), FORMAT_W, FORMAT_H, 3);
    lv_obj_t *repeat =
        ui_text_button_create(root, lv_coord_t(f.w - REPEAT_RIGHT),
                              lv_coord_t(f.top + REPEAT_Y - TOP), REPEAT_W, REPEAT_H, "", 3);
    lv_obj_add_event_cb(repeat, media_transport_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(MEDIA_KEY_REPEAT));
    // The button's first child is its text label. The label is kept rather than the button,
    // because the status update writes the repeat mode into it.
    media_widgets.repeat = lv_obj_get_child(repeat, 0);
    // LVGL's built-in Montserrat fonts carry the LV_SYMBOL glyphs, which the loop sign in this
    // text needs.
    lv_obj_set_style_text_font(media_widgets.repeat, &lv_font_montserrat_20, UI_SEL_MAIN);
}

void times_create(lv_obj_t *root, const frame_t &f) {
    const lv_coord_t y = lv_coord_t(f.top + TIME_Y - TOP);
    media_widgets.elapsed =
        line_label(root, lv_coord_t(f.w - NAME_RIGHT), y, TIME_W, TIME_FONT, LV_TEXT_ALIGN_LEFT);
    media_widgets.total = line_label(root, lv_coord_t(f.w - TIME_END - TIME_W), y, TIME_W,
                                     TIME_FONT, LV_TEXT_ALIGN_RIGHT);
    lv_obj_t *bar =
        ui_panel_create(root, lv_coord_t(f.w - TRACK_BAR_RIGHT),
                        lv_coord_t(f.top + TRACK_BAR_Y - TOP), TRACK_BAR_W, TRACK_BAR_H);
    ui_bg_color_set_565(bar, UI_COLOR_BUTTON_BG);
    lv_obj_set_style_radius(bar, 3, UI_SEL_MAIN);
    // The fill is a child of the bar and starts with no width; progress_width() later gives it 0
    // to TRACK_BAR_W pixels.
    media_widgets.progress = ui_panel_create(bar, 0, 0, 0, TRACK_BAR_H);
    ui_bg_color_set_565(media_widgets.progress, UI_COLOR_ACCENT);
    lv_obj_set_style_radius(media_widgets.progress, 3, UI_SEL_MAIN);
}

void keys_create(lv_obj_t *root, const frame_t &f) {
    const lv_coord_t y = lv_coord_t(f.top + KEYS_Y - TOP);
    media_transport_create(root, lv_coord_t(f.w - PREV_RIGHT), y, KEY_D, MEDIA_DARK_RGB,
                           LV_SYMBOL_PREV, MEDIA_KEY_PREV);
    // Of the three transport keys only this one is remembered, since its symbol changes between
    // play and pause. The returned object is used as a label.
    media_widgets.play_icon =
        media_transport_create(root, lv_coord_t(f.w - PLAY_RIGHT), y, PLAY_D, MEDIA_ACCENT_RGB,
                               LV_SYMBOL_PLAY, MEDIA_KEY_PLAY);
    media_transport_create(root, lv_coord_t(f.w - NEXT_RIGHT), y, KEY_D, MEDIA_DARK_RGB,
                           LV_SYMBOL_NEXT, MEDIA_KEY_NEXT);
}

// Searches the play list from its start for the id that the console reports. The result is empty
// while that file has not been scanned or after the tables were emptied. A found name points into
// the track table, which may move when it grows, so callers must copy it and not keep the pointer.
const char *current_file_name(void) {
    for (int i = 0; i < media_tracks.count; i++)
        if (media_tracks[i].file_id == media_status.file_id) return media_tracks[i].name;
    return "";
}

// Multiplies before dividing to keep the precision: 0:50 of 3:20 is 50 * 573 / 200 = 143 pixels.
// An elapsed time beyond the total is held at the full bar, and a total of 0 gives an empty bar
// instead of a division by zero.
lv_coord_t progress_width(void) {
    const int total = media_status.total_min * 60 + media_status.total_sec;
    const int elapsed = media_status.elapsed_min * 60 + media_status.elapsed_sec;
    return total ? lv_coord_t(std::min(total, elapsed) * TRACK_BAR_W / total) : 0;
}

} // namespace

// Scales the space below TOP by 875/879, which leaves a small margin at the bottom: 879 pixels
// give a height of 875. The player is centred on this height.
int media_card_height(int canvas_h) {
    return (canvas_h - TOP) * 875 / 879;
}

void media_player_create(lv_obj_t *root) {
    const frame_t f = player_frame(root);
    disc_create(root, f);
    media_widgets.file_name =
        line_label(root, lv_coord_t(f.w - NAME_RIGHT), lv_coord_t(f.top + NAME_Y - TOP), NAME_W,
                   NAME_FONT, LV_TEXT_ALIGN_CENTER);
    lv_label_set_long_mode(media_widgets.file_name, LV_LABEL_LONG_DOT);
    // LV_LABEL_LONG_DOT shortens the text only when it overflows a fixed height. Without this line
    // the label would grow and wrap a long name over the track counter below.
    lv_obj_set_height(media_widgets.file_name, lv_font_get_line_height(font_get(NAME_FONT)));
    track_row_create(root, f);
    times_create(root, f);
    keys_create(root, f);
    // Shows the last known status at once, so that a rebuilt page does not stay blank until the
    // next frame. It must come last, because the update writes to every widget made above.
    media_player_status_update();
}

void media_player_status_update(void) {
    // The disc stands for the whole player: it is null while another tab or page is shown, and
    // then none of the other player widgets may be touched.
    if (!media_widgets.disc) return;
    const media_status_t &s = media_status;
    lv_label_set_text_fmt(media_widgets.track_current, "%d", s.current_track);
    lv_label_set_text_fmt(media_widgets.track_total, "%d", s.total_tracks);
    // A code outside 1 to MEDIA_FORMAT_COUNT leaves the previous text in place and keeps the array
    // index in range.
    if (s.format >= 1 && s.format <= MEDIA_FORMAT_COUNT)
        lv_label_set_text_static(media_widgets.format, formats[s.format - 1]);
    lv_label_set_text_fmt(media_widgets.elapsed, "%02d:%02d", s.elapsed_min, s.elapsed_sec);
    lv_label_set_text_fmt(media_widgets.total, "%02d:%02d", s.total_min, s.total_sec);
    lv_obj_set_width(media_widgets.progress, progress_width());
    lv_label_set_text_static(media_widgets.repeat,
                             s.repeat_one ? LV_SYMBOL_LOOP "  ONE" : LV_SYMBOL_LOOP "  ALL");
    // lv_label_set_text() copies the name, which is needed because the track table can be emptied
    // or moved later. The static variant used for the other texts keeps just the pointer, which
    // suits string literals.
    lv_label_set_text(media_widgets.file_name, current_file_name());
    // Every state other than playing counts as idle. The key shows what a press would do, so it
    // has the pause symbol during playback.
    const bool playing = s.play_state == MEDIA_STATE_PLAYING;
    lv_label_set_text_static(media_widgets.play_icon, playing ? LV_SYMBOL_PAUSE : LV_SYMBOL_PLAY);
    lv_obj_set_style_border_color(media_widgets.disc,
                                  ui_color_565(playing ? MEDIA_DISC_PLAYING : MEDIA_DISC_IDLE),
                                  UI_SEL_MAIN);
}
