// The SCENE section: slot list, actions and the scene key lock.
#include "system/scene_section.h"

#include "host/host_clock.h"
#include "mixer/mixer_name_editor.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "proto/proto_handlers.h"
#include "proto/proto_send.h"
#include "proto/proto_text.h"
#include "system/scene_call.h"
#include "system/scene_names.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdio>
#include <cstring>

// Lays out the slot rows and action buttons and turns taps on them into console commands. A tap on
// a row only moves scene_selected; the buttons then act on that slot, CALL and SAVE through
// scene_call_start and RENAME through the name dialog. The key lock's state comes from the
// console's replies, not from the tap. Widget pointers are kept in globals so that replies can
// repaint them, and they are cleared when the first row is deleted. The selection itself outlives
// the widgets.
int scene_selected = 0;
int scene_picked = 0;
uint32_t scene_pick_ms = 0;
int scene_keylock_on = 0;
lv_obj_t *scene_keylock_btn = nullptr;

namespace {

constexpr uint32_t TITLE_RGB = 0xF5F7F9, CAPTION_RGB = 0xB3B9C0;
constexpr uint16_t ROW_SELECTED = 0x09C9, ROW_PLAIN = 0x2146, ROW_BORDER = 0x059C;
constexpr uint16_t CALL_BG = 0x059C, CALL_TEXT = 0x0083;
constexpr uint16_t KEYLOCK_ON = 0xE249, KEYLOCK_OFF = 0x31C8;
constexpr lv_coord_t ROW_GAP = 6, ROW_FIRST_Y = 52, ROW_TEXT_H = 27;
constexpr lv_coord_t BUTTON_W = 240, BUTTON_H = 60, BUTTON_STEP = 72, GROUP_GAP = 20;
constexpr char KEYLOCK_KEY[] = "SCENEKEYLOCK";
constexpr char KEYLOCK_QUERY[] = "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n";
constexpr char KEYLOCK_SET_ON[] = "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON";
constexpr char KEYLOCK_SET_OFF[] = "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=OFF";
// Bytes kept of the values that the key-lock reply is checked against.
constexpr size_t CMD_VALUE_MAX = 19, KEYLOCK_VALUE_MAX = 7, RESULT_VALUE_MAX = 7;

// The two texts differ for the key lock: its button reads LOCK MIX1-6 while the output line says
// LOCK.
struct action_t {
    const char *text; // on the button
    const char *name; // in the standard-output lines
};

// Indexed directly by action kind, so the entries must follow the values 0..5 of SCENE_ACTION_*.
// The order on screen is set apart from this, in BUTTON_ORDER.
constexpr action_t ACTIONS[SCENE_ACTION_COUNT] = {
    {"RENAME", "RENAME"}, {"CALL", "CALL"},     {"SAVE", "SAVE"},
    {"IMPORT", "IMPORT"}, {"EXPORT", "EXPORT"}, {"LOCK MIX1-6", "LOCK"},
};

// The buttons top to bottom; a gap before IMPORT and before the key lock.
constexpr struct {
    int kind;
    bool gap_before;
} BUTTON_ORDER[] = {
    {SCENE_ACTION_CALL, false},  {SCENE_ACTION_SAVE, false},   {SCENE_ACTION_RENAME, false},
    {SCENE_ACTION_IMPORT, true}, {SCENE_ACTION_EXPORT, false}, {SCENE_ACTION_KEYLOCK, true},
};

// The length comes from strlen, so the terminating zero is not sent.
void text_send(uint8_t command, const char *text) {
    proto_send(command, reinterpret_cast<const uint8_t *>(text), std::strlen(text));
}

// A label of a text that is not translated (names, numbers).
lv_obj_t *raw_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, const char *text,
                    uint32_t rgb, lv_text_align_t align) {
    lv_obj_t *label = ui_label_create(parent, x, y, w, "", 4, rgb, align);
    lv_label_set_text(label, text);
    return label;
}

// The console's current scene holds the selection unless the user started a CALL lately.
void selected_slot_choose(void) {
    // With 0 here the console's word is not consulted, and the section opens on the slot of the
    // last CALL.
    const uint16_t id = model_desc->scene_param;
    if (id) {
        const uint16_t v = param_get(id);
        const bool held =
            scene_pick_ms != 0 && host_tick_ms() - scene_pick_ms <= SCENE_PICK_HOLD_MS;
        // The wire counts from 1: a value of 5 picks slot 4, while 0 or 13 leaves the choice as it
        // was. A CALL started at tick 1000 holds its slot up to and including tick 10999.
        if (v >= 1 && v <= SCENE_SLOTS && !held) scene_picked = v - 1;
    }
    // Rebuilding the section drops a row that was tapped but not called, because the selection is
    // taken from scene_picked again.
    scene_selected = scene_picked;
}

// settings_frame_handlers_register names the same two text commands, which is why
// scene_keylock_frame_cb tests the CMD value before it believes a frame.
void handlers_register(void) {
    proto_handler_register(PROTO_CMD_TEXT_QUERY, scene_keylock_frame_cb);
    proto_handler_register(PROTO_CMD_TEXT, scene_keylock_frame_cb);
    proto_handler_register(SCENE_CMD_RENAME, scene_rename_frame_cb);
    proto_handler_register(SCENE_CMD_NAME, scene_name_frame_cb);
    proto_handler_register(SCENE_CMD_CALL, scene_call_result_frame_cb);
    proto_handler_register(SCENE_CMD_SAVE, scene_call_result_frame_cb);
}

void row_create(lv_obj_t *box, int slot, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *row = ui_panel_create(box, 12, y, w, h);
    lv_obj_add_flag(row, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_set_style_radius(row, 8, UI_SEL_MAIN);
    lv_obj_add_event_cb(row, scene_slot_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(slot));
    // The rows are deleted together with their box, so one row is enough to report the end of the
    // section; on each row the clean-up would run twelve times.
    if (slot == 0) lv_obj_add_event_cb(row, scene_page_delete_cb, LV_EVENT_DELETE, nullptr);
    // Must be stored before the highlight call, which finds the row through this array and returns
    // without painting when the entry is null.
    scene_slot_labels.rows[slot] = row;
    scene_slot_highlight(slot);

    // Centres a 27 px text line, then lifts it by 1 px: a row 40 px high gives 13 / 2 - 1 = 5.
    const lv_coord_t text_y = static_cast<lv_coord_t>((h - ROW_TEXT_H) / 2 - 1);
    char number[12];
    std::snprintf(number, sizeof number, "%d", slot + 1);
    raw_label(row, 8, text_y, 40, number, CAPTION_RGB, LV_TEXT_ALIGN_RIGHT);
    char name[SCENE_LABEL_NAME_SIZE];
    scene_name_get(name, sizeof name, slot);
    // A name too long for a narrow row ends in an ellipsis instead of running over the border.
    lv_obj_t *label = raw_label(row, 72, text_y, static_cast<lv_coord_t>(w - 80), name, TITLE_RGB,
                                LV_TEXT_ALIGN_LEFT);
    lv_label_set_long_mode(label, LV_LABEL_LONG_DOT);
    // LVGL adds the dots only when the text overflows a fixed height; with a height taken from the
    // content, the name would wrap onto a second line instead.
    lv_obj_set_height(label, lv_font_get_line_height(font_get(4)));
    scene_slot_labels.labels[slot] = label;
}

// The twelve rows share the box's free height row by row, 6 px apart.
void local_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *box =
        ui_box_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 96),
                      static_cast<lv_coord_t>(w - 368), static_cast<lv_coord_t>(h - 112));
    ui_label_create(box, 20, 16, static_cast<lv_coord_t>(w - 408), "Local scenes", 3, CAPTION_RGB,
                    LV_TEXT_ALIGN_LEFT);
    // What is left for the rows themselves: the box is h - 112 high, less 52 above the first row,
    // 11 gaps of 6 and 16 below the last row.
    int free_h = h - 246;
    lv_coord_t row_y = ROW_FIRST_Y;
    for (int i = 0; i < SCENE_SLOTS; i++) {
        // Dividing the remainder by the rows still to come spreads the rounding, so no pixels are
        // left over at the end. With h = 720 there are 474 px: six rows of 39 and then six of 40.
        const lv_coord_t row_h = static_cast<lv_coord_t>(free_h / (SCENE_SLOTS - i));
        free_h -= row_h;
        row_create(box, i, row_y, static_cast<lv_coord_t>(w - 392), row_h);
        row_y = static_cast<lv_coord_t>(row_y + row_h + ROW_GAP);
    }
}

// Stands 24 px to the right of the slot box, and its 280 px end at x + w - 32, matching the margin
// on the left.
void action_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *box =
        ui_box_create(parent, static_cast<lv_coord_t>(x + 32 + (w - 368) + 24),
                      static_cast<lv_coord_t>(y + 96), 280, static_cast<lv_coord_t>(h - 112));
    ui_label_create(box, 20, 16, 240, "Selected scene", 3, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    lv_coord_t by = ROW_FIRST_Y;
    for (const auto &b : BUTTON_ORDER) {
        // Skipped before the gap is added. scene_keylock_btn then stays null, and key lock replies
        // change the state without painting anything.
        if (b.kind == SCENE_ACTION_KEYLOCK && !model_desc->has_scene_extras) continue;
        // The tops come out as 52, 124 and 196 for CALL, SAVE and RENAME, 288 and 360 for IMPORT
        // and EXPORT, and 452 for the key lock.
        if (b.gap_before) by = static_cast<lv_coord_t>(by + GROUP_GAP);
        lv_obj_t *btn =
            ui_text_button_create(box, 20, by, BUTTON_W, BUTTON_H, ACTIONS[b.kind].text, 4);
        lv_obj_add_event_cb(btn, scene_action_clicked_cb, LV_EVENT_CLICKED,
                            ui_user_from_int(b.kind));
        if (b.kind == SCENE_ACTION_CALL) {
            ui_bg_color_set_565(btn, CALL_BG);
            lv_obj_set_style_text_color(lv_obj_get_child(btn, 0), ui_color_565(CALL_TEXT),
                                        UI_SEL_MAIN);
        } else if (b.kind == SCENE_ACTION_KEYLOCK) {
            // Set before the update, which does nothing without a button. The colour shows the
            // last known state until a reply brings a newer one.
            scene_keylock_btn = btn;
            scene_keylock_indicator_update();
        }
        by = static_cast<lv_coord_t>(by + BUTTON_STEP);
    }
}

// A CALL/SAVE whose watch timer has gone (deleted with nothing reported) no longer blocks.
void stale_transactions_free(void) {
    if (scene_call.pending && !scene_call.watch) {
        scene_call.pending = 0;
        scene_out("cena: relogio do CALL/SAVE perdido, solto\n");
    }
}

// RENAME and the key lock are left out, so both still work while a CALL or SAVE is waiting for its
// result.
bool action_collides(int kind) {
    return kind == SCENE_ACTION_CALL || kind == SCENE_ACTION_SAVE || kind == SCENE_ACTION_IMPORT ||
           kind == SCENE_ACTION_EXPORT;
}

void rename_open(int slot) {
    if (slot < 0 || slot >= SCENE_SLOTS) return;
    char title[40], name[40];
    std::snprintf(title, sizeof title, "SCENE %d NAME", slot + 1);
    scene_name_get(name, sizeof name, slot);
    // The slot travels as user data, so the new name goes to the slot the dialog was opened for
    // and does not depend on scene_selected when the entry ends.
    namedit_dialog_open(title, name, SCENE_NAME_MAX, -1, -1, scene_rename_done_cb,
                        ui_user_from_int(slot));
}

} // namespace

void scene_section_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                          lv_coord_t h) {
    scene_keylock_query_send();
    // Has to precede the rows, since each row is highlighted from scene_selected while it is being
    // created.
    selected_slot_choose();
    handlers_register();
    // Cleared before building because only a model with the key lock sets it again; an old pointer
    // would be painted by the next reply.
    scene_keylock_btn = nullptr;
    ui_label_create(parent, static_cast<lv_coord_t>(x + 32), static_cast<lv_coord_t>(y + 24),
                    static_cast<lv_coord_t>(w - 64), "SCENE", 9, TITLE_RGB, LV_TEXT_ALIGN_LEFT);
    local_box_create(parent, x, y, w, h);
    action_box_create(parent, x, y, w, h);
}

// Sets every property for both states, so the same call marks a row and unmarks it; a border width
// of 0 hides the border.
void scene_slot_highlight(int slot) {
    if (slot < 0 || slot >= SCENE_SLOTS || !scene_slot_labels.rows[slot]) return;
    lv_obj_t *row = scene_slot_labels.rows[slot];
    const bool selected = slot == scene_selected;
    ui_bg_color_set_565(row, selected ? ROW_SELECTED : ROW_PLAIN);
    lv_obj_set_style_border_width(row, selected ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(row, ui_color_565(ROW_BORDER), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(row, LV_OPA_COVER, UI_SEL_MAIN);
}

void scene_slot_clicked_cb(lv_event_t *e) {
    // The old slot is read before it is overwritten, as both rows need repainting: going from slot
    // 2 to slot 5 clears 2 and marks 5.
    const int old = scene_selected;
    scene_selected = ui_event_user_int(e);
    scene_slot_highlight(old);
    scene_slot_highlight(scene_selected);
}

void scene_action_clicked_cb(lv_event_t *e) {
    const int kind = ui_event_user_int(e);
    if (kind < 0 || kind >= SCENE_ACTION_COUNT) return;
    // Comes before the collision test, or a pending mark without a timer would still refuse this
    // tap.
    stale_transactions_free();
    const char *name = ACTIONS[kind].name;
    if (action_collides(kind) && scene_call.pending) {
        scene_out("cena: %s ignorado (cena %d, CALL/SAVE %u, EXPORT %d, IMPORT %d)\n", name,
                  scene_selected + 1, scene_call.pending, 0, 0);
        return;
    }
    scene_out("cena: %s cena %d\n", name, scene_selected + 1);
    switch (kind) {
    case SCENE_ACTION_RENAME: rename_open(scene_selected); return;
    case SCENE_ACTION_CALL:
        // Recorded as the CALL starts, not when it is answered, so that a rebuild in the meantime
        // does not jump back to the scene the console still reports.
        scene_picked = scene_selected;
        scene_pick_ms = host_tick_ms();
        if (scene_pick_ms == 0) scene_pick_ms = 1;
        scene_call_start(SCENE_CMD_CALL, scene_selected + 1);
        return;
    case SCENE_ACTION_SAVE: scene_call_start(SCENE_CMD_SAVE, scene_selected + 1); return;
    case SCENE_ACTION_KEYLOCK:
        // Asks for the opposite of the last known state. scene_keylock_on itself changes only when
        // scene_keylock_frame_cb gets the console's answer.
        text_send(PROTO_CMD_TEXT, scene_keylock_on ? KEYLOCK_SET_OFF : KEYLOCK_SET_ON);
        return;
    default: return;
    }
}

// After this the name and highlight code finds null rows and labels, so a late reply touches no
// deleted widget.
void scene_page_delete_cb(lv_event_t *) {
    scene_names_walk_stop();
    scene_slot_labels = {};
    scene_keylock_btn = nullptr;
    scene_call_abandon();
}

void scene_keylock_query_send(void) {
    text_send(PROTO_CMD_TEXT_QUERY, KEYLOCK_QUERY);
}

void scene_keylock_frame_cb(uint8_t command, const uint8_t *payload, int len) {
    const char *text = reinterpret_cast<const char *>(payload);
    const size_t n = static_cast<size_t>(len < 0 ? 0 : len);
    char cmd[CMD_VALUE_MAX + 1], value[KEYLOCK_VALUE_MAX + 1], result[RESULT_VALUE_MAX + 1];
    // A frame about another command, or one without the key's value, leaves the state alone.
    if (!proto_text_value_get(text, n, "CMD", cmd, sizeof cmd) ||
        std::strcmp(cmd, KEYLOCK_KEY) != 0 ||
        !proto_text_value_get(text, n, KEYLOCK_KEY, value, sizeof value))
        return;
    if (command == PROTO_CMD_TEXT &&
        (!proto_text_value_get(text, n, "RESULT", result, sizeof result) ||
         std::strcmp(result, "OK") != 0))
        return;
    // Only the exact text ON switches the lock on; OFF, or ON in lower case, counts as off.
    scene_keylock_on = std::strcmp(value, "ON") == 0;
    scene_keylock_indicator_update();
}

void scene_keylock_indicator_update(void) {
    if (scene_keylock_btn)
        ui_bg_color_set_565(scene_keylock_btn, scene_keylock_on ? KEYLOCK_ON : KEYLOCK_OFF);
}
