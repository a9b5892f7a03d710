// What the console says of itself: the device-information query and the page's text replies,
// and the LANGUAGE and VERSION pages.
#include "system/settings_page.h"

#include "host/host_text_entry.h"
#include "mixer/mixer_name_editor.h"
#include "proto/proto_commands.h"
#include "proto/proto_handlers.h"
#include "proto/proto_send.h"
#include "proto/proto_text.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_lang.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstring>

// Keeps the device name and firmware version the console reports, and builds the two pages for
// language and version. settings_info_query_send asks for the values; settings_query_frame_cb
// stores the answer and rebuilds the VERSION page if it is showing. Replies to commands arrive in
// settings_command_frame_cb, which picks out a finished factory reset or an accepted new device
// name. Both buffers are empty until a reply fills them.
char settings_devname[SETTINGS_TEXT_MAX + 1];
char settings_fw_version[SETTINGS_TEXT_MAX + 1];

namespace {

constexpr char INFO_QUERY[] = "DEVNAME=\nFW_VER=\nFW_BUILD=";
constexpr char DEVNAME_PREFIX[] = "DEVNAME=";
constexpr char RESET_DONE[] =
    "Factory settings restored successfully!\nThe device will restart automatically.";
constexpr uint32_t GREEN_RGB = 0x00FF00;
constexpr uint32_t RESET_TOAST_MS = 3000;
constexpr size_t CMD_VALUE_MAX = 23, RESULT_VALUE_MAX = 23;
constexpr uint32_t TEXT_RGB = 0xF5F7F9, CAPTION_RGB = 0xB3B9C0, ACCENT_RGB = 0x03B1E7;
constexpr uint32_t RULE_RGB = 0x2E3135;
constexpr uint16_t ROW_CURRENT = 0x09C9, ROW_PRESSED = 0x31C8;
constexpr lv_coord_t LANG_ROW_H = 72;

const char *text_of(const uint8_t *payload) {
    return reinterpret_cast<const char *>(payload);
}

// A negative length counts as empty; cast directly, -1 would become the largest size_t and the
// parsers would run far past the payload.
size_t length_of(int len) {
    return static_cast<size_t>(len < 0 ? 0 : len);
}

// Rebuilds the page by switching to the screen it is already on. Both tests are needed: by the
// page number alone, a reply arriving while another screen is shown could pull the user back to
// SYSTEM.
void version_page_refresh(void) {
    if (settings_page_current() == SETTINGS_PAGE_VERSION &&
        nav_screen_kind_get() == NAV_SCREEN_SYSTEM)
        nav_screen_switch(NAV_SCREEN_SYSTEM, -1);
}

// A 0x3A reply "DEVNAME=<name>": the console took the new name.
void settings_devname_reply_handle(const uint8_t *payload, int len) {
    // The caller has already found DEVNAME= at the start of the payload, so the key is present
    // here.
    proto_text_value_get(text_of(payload), length_of(len), "DEVNAME", settings_devname,
                         sizeof settings_devname);
    version_page_refresh();
}

void reset_result_handle(const uint8_t *payload, int len) {
    char result[RESULT_VALUE_MAX + 1];
    // The message appears only for the exact value OK; another result, or none, passes without a
    // word.
    if (proto_text_value_get(text_of(payload), length_of(len), "RESULT", result, sizeof result) &&
        std::strcmp(result, "OK") == 0)
        ui_toast_show(RESET_DONE, GREEN_RGB, RESET_TOAST_MS);
}

void language_clicked_cb(lv_event_t *e) {
    const int index = ui_event_user_int(e);
    // Tapping the language already in use changes nothing.
    if (index != lang_get()) lang_change(index);
}

void device_name_clicked_cb(lv_event_t *e) {
    // The current name is handed over twice, as the text to start from and as the callback's user
    // data. The limit of SETTINGS_TEXT_MAX leaves room for the terminator in the buffer.
    host_text_entry_open_obj(lv_event_get_current_target(e), settings_devname, SETTINGS_TEXT_MAX, 0,
                             namedit_device_name_done_cb, settings_devname);
}

// A label of a text shown as it is (names from the console, version numbers).
lv_obj_t *raw_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, const char *text,
                    uint32_t rgb) {
    lv_obj_t *label = ui_label_create(parent, x, y, w, "", 4, rgb, LV_TEXT_ALIGN_LEFT);
    lv_label_set_text(label, text);
    return label;
}

} // namespace

void settings_frame_handlers_register(void) {
    proto_handler_register(PROTO_CMD_TEXT_QUERY, settings_query_frame_cb);
    proto_handler_register(PROTO_CMD_TEXT, settings_command_frame_cb);
}

void settings_info_query_send(void) {
    proto_send(PROTO_CMD_TEXT_QUERY, reinterpret_cast<const uint8_t *>(INFO_QUERY),
               std::strlen(INFO_QUERY));
}

void settings_query_frame_cb(uint8_t, const uint8_t *payload, int len) {
    const char *text = text_of(payload);
    const size_t n = length_of(len);
    // Both values are read before either result is tested; joining the calls with || would skip
    // FW_VER whenever DEVNAME was found. A reply with neither key does not rebuild the page.
    const int name =
        proto_text_value_get(text, n, "DEVNAME", settings_devname, sizeof settings_devname);
    const int version =
        proto_text_value_get(text, n, "FW_VER", settings_fw_version, sizeof settings_fw_version);
    if (name || version) version_page_refresh();
}

void settings_command_frame_cb(uint8_t, const uint8_t *payload, int len) {
    const size_t n = length_of(len);
    char cmd[CMD_VALUE_MAX + 1];
    // A frame with a CMD value ends here whatever the command is, so a key lock reply, for
    // instance, is never searched for a device name.
    if (proto_text_value_get(text_of(payload), n, "CMD", cmd, sizeof cmd)) {
        if (std::strcmp(cmd, "RESET") == 0) reset_result_handle(payload, len);
        return;
    }
    const size_t prefix = std::strlen(DEVNAME_PREFIX);
    // The length is compared first, so that memcmp does not read beyond a payload shorter than the
    // 8 bytes of the prefix. The key counts only at the very start.
    if (n >= prefix && std::memcmp(payload, DEVNAME_PREFIX, prefix) == 0)
        settings_devname_reply_handle(payload, len);
}

void settings_language_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   lv_coord_t h) {
    settings_page_header_create(parent, x, y, w, h, "LANGUAGE");
    const int n = lang_count();
    // The height leaves 8 px above the first row and 8 px below the last: two languages make a box
    // of 160 px with rows at 8 and 80.
    lv_obj_t *box = ui_box_create(parent, static_cast<lv_coord_t>(x + 32),
                                  static_cast<lv_coord_t>(y + 96), static_cast<lv_coord_t>(w - 64),
                                  static_cast<lv_coord_t>(LANG_ROW_H * n + 16));
    for (int i = 0; i < n; i++) {
        // Portuguese first, English last.
        const int index = (i + 1) % n;
        // With two languages, row 0 shows language 1 and row 1 shows language 0. The click
        // therefore carries this index and not the row's position.
        const bool current = index == lang_get();
        lv_obj_t *row = ui_panel_create(box, 8, static_cast<lv_coord_t>(8 + LANG_ROW_H * i),
                                        static_cast<lv_coord_t>(w - 80), LANG_ROW_H);
        lv_obj_add_flag(row, LV_OBJ_FLAG_CLICKABLE);
        lv_obj_set_style_radius(row, 8, UI_SEL_MAIN);
        lv_obj_set_style_bg_color(row, ui_color_565(ROW_PRESSED), UI_SEL_PRESSED);
        // A background colour is visible only with some opacity, so the pressed state sets both.
        lv_obj_set_style_bg_opa(row, LV_OPA_COVER, UI_SEL_PRESSED);
        lv_obj_t *name = raw_label(row, 24, 22, static_cast<lv_coord_t>(w - 184),
                                   lang_name_get(index), TEXT_RGB);
        if (current) {
            ui_bg_color_set_565(row, ROW_CURRENT);
            lv_obj_set_style_text_color(name, ui_color_literal(ACCENT_RGB), UI_SEL_MAIN);
            lv_obj_align(
                ui_icon_label_create(row, LV_SYMBOL_OK, &lv_font_montserrat_20, ACCENT_RGB),
                LV_ALIGN_RIGHT_MID, -24, 0);
        }
        lv_obj_add_event_cb(row, language_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(index));
    }
}

void settings_version_page_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h) {
    settings_page_header_create(parent, x, y, w, h, "VERSION");
    lv_obj_t *box =
        ui_box_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 96),
                      static_cast<lv_coord_t>(w - 64), 176);
    ui_label_create(box, 32, 38, 220, "Device name", 4, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    // The field and the rule below it both end at w - 96, which is 32 px inside the box: for w =
    // 1280 the field runs from 260 to 1184. Its text, 10 px in, lines up with the version at 270.
    lv_obj_t *field =
        ui_caption_panel_create(box, 260, 28, static_cast<lv_coord_t>(w - 356), 48, nullptr);
    lv_obj_add_flag(field, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(field, device_name_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *name =
        raw_label(field, 10, 10, static_cast<lv_coord_t>(w - 376), settings_devname, TEXT_RGB);
    lv_label_set_long_mode(name, LV_LABEL_LONG_DOT);
    // Held to one line so that a long name ends in dots; with a free height it would wrap.
    lv_obj_set_height(name, lv_font_get_line_height(font_get(4)));
    lv_obj_t *rule = ui_panel_create(box, 32, 88, static_cast<lv_coord_t>(w - 128), 1);
    ui_bg_color_set_opaque(rule, RULE_RGB);
    ui_label_create(box, 32, 110, 220, "Firmware", 4, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    // The dash stands in until a version is known; the reply that brings it rebuilds this page
    // through version_page_refresh.
    raw_label(box, 270, 110, static_cast<lv_coord_t>(w - 364),
              settings_fw_version[0] ? settings_fw_version : "-", TEXT_RGB);
}
