// Builders and colours that the media page's parts share.
#pragma once

#include "lvgl.h"

#include <cstdint>

// Design colours used as they are.
inline constexpr uint32_t MEDIA_ACCENT_RGB = 0x03B1E7;
inline constexpr uint32_t MEDIA_DARK_RGB = 0x353A41;
inline constexpr uint32_t MEDIA_RED_RGB = 0xE5484D;
inline constexpr uint32_t MEDIA_MUTED_RGB = 0xB3B9C0;
// RGB565 words: the disc's border while playing and otherwise.
inline constexpr uint16_t MEDIA_DISC_PLAYING = 0x059C;
inline constexpr uint16_t MEDIA_DISC_IDLE = 0x31C8;

// The USB card of the Player tab: from (16, 121), W - 625 wide on a canvas W wide, and
// media_card_height high.
inline constexpr lv_coord_t MEDIA_CARD_X = 16, MEDIA_CARD_Y = 121, MEDIA_CARD_RIGHT = 625;
int media_card_height(int canvas_h);

// A round panel of diameter d at (x, y) in the literal colour rgb.
lv_obj_t *media_circle_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t d,
                              uint32_t rgb);
// A round transport key of diameter d centred on (cx, cy) that sends code when clicked; returns
// its symbol label.
lv_obj_t *media_transport_create(lv_obj_t *parent, lv_coord_t cx, lv_coord_t cy, lv_coord_t d,
                                 uint32_t rgb, const char *symbol, uint8_t code);
// A symbol label centred in parent.
lv_obj_t *media_symbol_create(lv_obj_t *parent, const char *symbol, uint32_t rgb);
