// The SDL window inside the host: the canvas stretched over it, mouse capture and the client
// size that the pointer is mapped from.
#pragma once

#include "lvgl.h"

#include <SDL.h>

extern SDL_Window *host_sdl_window;
extern SDL_Renderer *host_sdl_renderer;
// Touch devices were present at start: finger events drive the pointer and the mouse events
// that SDL makes from them are skipped.
extern int host_touch_on;

// SDL's video, the resizable window of client_w x client_h titled title (UTF-8), and its
// renderer; logs whether touch is on. -1 when any of them fails (nothing is kept then).
int host_window_open(const char *title, int client_w, int client_h);
void host_window_close(void);

// The client area in window points (mouse coordinates); 0 x 0 without a window.
void host_window_client_size(int *w, int *h);

// The area of the canvas changed; host_window_present shows it.
void host_window_invalidate(const lv_area_t *area);
// Shows the canvas stretched over the whole client area, and the edit field over it. Only the
// window pixels of changed canvas areas are stretched again, into a texture of the renderer's
// output size that is then copied unscaled.
void host_window_present(void);
// Frees the window-sized texture (with the renderer); the next present stretches everything.
void host_window_present_release(void);

// Keeps mouse events coming while a button is held outside the window.
void host_window_capture(int on);
