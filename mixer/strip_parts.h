// What the mixer strips are built from: the level column (meters with the fader over them), the
// name button, the indicator lamps, the EQ thumbnail, the gain text, the MAIN strip's scale mode
// and the meter widths of a strip. Coordinates are pixels.
#pragma once

#include "lvgl.h"
#include "ui/ui_binding.h"
#include "ui/ui_button.h"
#include "ui/ui_theme.h"

#include <cstdint>

// Lamp colours (RGB888 design values): a lit green lamp shows RGB565 0x3DED, any other lit lamp
// 0x059C, an unlit one 0x39E8.
inline constexpr uint32_t STRIP_LAMP_GREEN = 0x18F700;
inline constexpr uint32_t STRIP_LAMP_RED = 0xD60800;
inline constexpr uint16_t STRIP_LAMP_GREEN_LIT = 0x3DED;
inline constexpr uint16_t STRIP_LAMP_LIT = UI_COLOR_ACCENT;
inline constexpr uint16_t STRIP_LAMP_UNLIT = 0x39E8;

// EQ thumbnail sources: an input channel (>= 0), an effects return (-100 - fx), an aux bus
// (-2 - bus), or none (a flat line).
enum { STRIP_EQ_NONE = -1, STRIP_EQ_AUX_FIRST = -2, STRIP_EQ_FX_FIRST = -100 };

// A lamp's record, freed with its panel.
struct strip_lamp_t {
    lv_obj_t *obj;
    uint32_t color;
};

// The meter column of a strip: its width and whether its scale takes two columns.
struct strip_meter_t {
    lv_coord_t width;
    bool wide;
};

// A 14 x 10 lamp at (x, y) lit while parameter id is non-zero. Returns its panel.
lv_obj_t *strip_lamp_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, uint32_t color,
                            uint16_t id);
void strip_lamp_param_cb(uint16_t id, uint16_t value, void *lamp);
inline constexpr auto &strip_lamp_delete_cb = ui_free_user_data_cb;

// The EQ thumbnail box, at most 90 high and centred in h, drawing the source's EQ curve and
// redrawn by every word of that EQ. Returns the box.
lv_obj_t *strip_eq_thumb_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h, int source);

// User data: the label. "GAIN\n<raw value>.0dB".
void strip_gain_param_cb(uint16_t id, uint16_t value, void *label);

// The scale placement of the next fader built: 1 for the MAIN strip's L fader, 2 for its R
// fader, 0 otherwise (ui_fader_create reads it and resets it).
void strip_main_fader_mode_set(int mode);

// Meter columns of input and FX strips, and of aux strips, w wide.
strip_meter_t strip_meter_width(lv_coord_t w);
strip_meter_t strip_aux_meter_width(lv_coord_t w);

// The fixed stereo partner of an input slot, -1 for none (also for a partner beyond the slots).
int strip_fixed_partner(int channel);

// The meter column at (x + 7, y + 7) of a strip h high, with a strip fader (kind 0) of level_id
// over it.
void strip_level_column_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h,
                               strip_meter_t meter, int32_t source_l, int32_t source_r,
                               uint16_t level_id, int32_t motor_slot);

// A strip's name button in font index 3: the name as the console gives it (not translated), the
// colour bar of the name slot, and a long press that opens the name editor. With a callback,
// CLICKED calls it with user.
ui_button_t strip_name_button_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                     lv_coord_t h, int slot, const char *name,
                                     const char *default_name, lv_event_cb_t click_cb,
                                     intptr_t user);

struct strip_mute_solo_t {
    ui_button_t mute, solo;
};

// The "M" and "S" buttons side by side in font index 2, halves of w: M bound to the on switch
// mute_id (lit red while it is 0), S left to the caller's solo rule. Halves narrower than
// STRIP_MUTE_SOLO_MIN_W with room for two such heights are stacked instead, M over S, each w
// wide: a narrow strip keeps buttons a finger can hit.
inline constexpr lv_coord_t STRIP_MUTE_SOLO_MIN_W = 28;
strip_mute_solo_t strip_mute_solo_buttons_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y,
                                                 lv_coord_t w, lv_coord_t h, uint16_t mute_id);
// As strip_mute_solo_buttons_create, S soloing solo_l and solo_r together.
void strip_mute_solo_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                            lv_coord_t h, uint16_t mute_id, uint16_t solo_l, uint16_t solo_r);
