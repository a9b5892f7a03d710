// Small integers carried as LVGL user data: a callback's index, row or code.
#pragma once

#include "lvgl.h"

#include <cstdint>

// v as the user data of an event callback or an object.
inline void *ui_user_from_int(int v) {
    return reinterpret_cast<void *>(static_cast<intptr_t>(v));
}

// The event's user data, as ui_user_from_int made it.
inline int ui_event_user_int(lv_event_t *e) {
    return static_cast<int>(reinterpret_cast<intptr_t>(lv_event_get_user_data(e)));
}
