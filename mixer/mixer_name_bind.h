// Names on screen that open the name editor, their colour bars, and the name button of the
// detail pages' headers.
#pragma once

#include "lvgl.h"
#include "ui/ui_binding.h"

#include <cstdint>

enum { UI_RENAME_DEFAULT_MAX = 23 };

// What a bound name opens: its name slot and the name shown while the console has none.
// Freed with its object.
struct ui_rename_target_t {
    int32_t slot;
    int32_t flag; // 1 for a short-click binding; read by nothing
    char default_name[UI_RENAME_DEFAULT_MAX + 1];
};

// Makes obj clickable; its long press opens the editor of the slot.
ui_rename_target_t *ui_rename_attach(lv_obj_t *obj, int slot, const char *default_name, int flag);

// A long press on obj opens the name editor of the slot.
void namedit_bind(lv_obj_t *obj, int slot, const char *default_name);
// As namedit_bind, and a short click opens it as well.
void namedit_bind_click(lv_obj_t *obj, int slot, const char *default_name);
// A transparent panel (pixels) bound as namedit_bind. Returns it.
lv_obj_t *namedit_box_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, int slot, const char *default_name);
// When the slot has a colour word, obj shows the colour (style UI_COLOR_TAG_*: a top bar of
// 4 or 6 px, or filled) and follows the word; a stored colour shows at once.
void namedit_color_bar_bind(lv_obj_t *obj, int slot, int style);
// The name button of the bus, channel and FX page headers at a design position: the name (and
// on a wide button the default name above it and an edit mark) beside a colour bar; a short
// click or a long press opens the editor. Returns the button.
lv_obj_t *namedit_header_create(lv_obj_t *parent, int slot, const char *name,
                                const char *default_name, int32_t x, int32_t y, int32_t w,
                                int32_t h);

// The largest of the size indexes 3, 2, 1 and 0 at which a console name (never translated) fits
// w pixels; 0 when none does.
int namedit_name_font_fit(const char *name, lv_coord_t w);
// The label shows the name in that size, cut with dots when even the smallest is too wide.
void namedit_name_label_fit(lv_obj_t *label, const char *name, lv_coord_t w);

// LONG_PRESSED / SHORT_CLICKED of a bound name (user data: its ui_rename_target_t): opens the
// editor with the slot's console name, or the default while it has none. The press that opens
// it acts on nothing else.
void namedit_label_clicked_cb(lv_event_t *e);
// DELETE of a bound name: frees its ui_rename_target_t.
inline constexpr auto &namedit_label_delete_cb = ui_free_user_data_cb;
