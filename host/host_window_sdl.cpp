// The main window on SDL: its renderer, visibility, mouse capture and full screen in the
// desktop's own mode.
#include "host/host_window_sdl.h"
#include "host/host_window.h"

#include "host/host_edit.h"
#include "host/host_log.h"

#include <cstring>

SDL_Window *host_sdl_window;
SDL_Renderer *host_sdl_renderer;
int host_touch_on;

namespace {

// Where the window stood before it went full screen.
SDL_Rect windowed;
// SDL's video driver draws nowhere (dummy or offscreen); it stays the same while the window lives.
bool video_headless;
// -1: the window answers; 0 or 1: a test does.
int visible_fake = -1;

bool video_driver_headless(void) {
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

} // namespace

int host_window_open(const char *title, int client_w, int client_h) {
    // The canvas is drawn and stretched in software and needs only one plain copy per frame: the
    // software renderer does that without loading a GL stack (which costs tens of MiB). The
    // environment (SDL_RENDER_DRIVER) still takes precedence.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    video_headless = video_driver_headless();
    host_sdl_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                       client_w, client_h, SDL_WINDOW_RESIZABLE);
    if (host_sdl_window) host_sdl_renderer = SDL_CreateRenderer(host_sdl_window, -1, 0);
    if (!host_sdl_renderer) {
        host_window_close();
        return -1;
    }
    // Text input (and an input method's window) runs only while the edit field is shown.
    SDL_StopTextInput();
    host_touch_on = SDL_GetNumTouchDevices() > 0;
    host_log("toque: janela %s",
             host_touch_on ? "registrada (WM_TOUCH)" : "sem registro (mouse promovido)");
    return 0;
}

void host_window_close(void) {
    host_edit_release();
    host_window_present_release();
    if (host_sdl_renderer) SDL_DestroyRenderer(host_sdl_renderer);
    if (host_sdl_window) SDL_DestroyWindow(host_sdl_window);
    host_sdl_renderer = nullptr;
    host_sdl_window = nullptr;
    host_touch_on = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void host_window_client_size(int *w, int *h) {
    *w = *h = 0;
    if (host_sdl_window) SDL_GetWindowSize(host_sdl_window, w, h);
}

void host_window_capture(int on) {
    if (host_sdl_window) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

int host_window_visible(void) {
    if (visible_fake >= 0) return visible_fake;
    if (!host_sdl_window || video_headless) return 1;
    return (SDL_GetWindowFlags(host_sdl_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void host_window_visible_fake_set(int visible) {
    visible_fake = visible;
}

void host_fullscreen_toggle(void) {
    if (!host_sdl_window) return;
    if (SDL_GetWindowFlags(host_sdl_window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(host_sdl_window, 0);
        SDL_SetWindowSize(host_sdl_window, windowed.w, windowed.h);
        SDL_SetWindowPosition(host_sdl_window, windowed.x, windowed.y);
        return;
    }
    SDL_GetWindowPosition(host_sdl_window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(host_sdl_window, &windowed.w, &windowed.h);
    SDL_SetWindowFullscreen(host_sdl_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}
