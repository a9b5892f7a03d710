// Scene files of this model: whether they are allowed, and the table that scrambles them.
#pragma once

#include <cstdint>

enum { SCENE_SCRAMBLE_SIZE = 128 };

// 0 switches scene import and export off.
extern int scene_file_enabled;
// Byte i of a scene file is XORed with entry i mod 128. The table is this program's own: files
// are read back only with the table that wrote them.
extern const uint8_t scene_scramble_table[SCENE_SCRAMBLE_SIZE];
