// A display in memory with a scripted pointer and a fake tick, and a dump of the object tree:
// what tests need to build pages without a window.
#pragma once

#include "lvgl.h"

#include <string>
#include <vector>

// Starts the library with one display of w x h RGB565 pixels drawn into memory through a strip
// buffer of w x 80 pixels, and one pointer, released at (0, 0).
void lv_headless_init(lv_coord_t w, lv_coord_t h);
// Deletes every object, timer and animation and stops the library, also when the display it
// drove is another's (tests stop the library through here).
void lv_headless_deinit(void);
// Changes the resolution at run time (lv_disp_drv_update).
void lv_headless_resize(lv_coord_t w, lv_coord_t h);
lv_disp_t *lv_headless_disp(void);
lv_indev_t *lv_headless_indev(void);

// Advances the fake tick by ms, running lv_timer_handler at every moment a timer is due.
void lv_headless_run(uint32_t ms);
// Sets what the pointer reports from the next read on (reads come every 30 ms).
void lv_headless_press(lv_coord_t x, lv_coord_t y);
void lv_headless_move(lv_coord_t x, lv_coord_t y);
void lv_headless_release(void);
// Presses at x, y for one read, then releases for one read.
void lv_headless_tap(lv_coord_t x, lv_coord_t y);
// Taps the centre of obj's area (after a layout update).
void lv_headless_click(lv_obj_t *obj);

// Redraws what is invalid now.
void lv_headless_refresh(void);
lv_color_t lv_headless_get_px(lv_coord_t x, lv_coord_t y);
const lv_color_t *lv_headless_framebuffer(void);
// The areas flushed since the last call, in order.
std::vector<lv_area_t> lv_headless_take_flushes(void);

typedef struct {
    lv_obj_t *obj;
    int depth; // 0 for the root
    std::string type;
    lv_area_t coords;
    lv_obj_flag_t flags;
    lv_state_t state;
    std::string text; // from the class's text callback (a label's text), else empty
} lv_headless_node_t;

// The objects under root in drawing order, parents first; a null root lists the active screen
// and then the top layer.
std::vector<lv_headless_node_t> lv_headless_tree(lv_obj_t *root);
// The tree as text, one object a line: type, x, y, width, height, flags, states, text.
std::string lv_headless_dump(lv_obj_t *root);
// The first object under root (null: top layer, then active screen) with exactly this text.
lv_obj_t *lv_headless_find_text(lv_obj_t *root, const char *text);
// The index-th object (from 0, in tree order) of exactly the class cls under root.
lv_obj_t *lv_headless_find_class(lv_obj_t *root, const lv_obj_class_t *cls, uint32_t index);
