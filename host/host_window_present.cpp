// The canvas on the window: the changed canvas areas, stretched into a texture of the renderer's
// output size, which every present copies unscaled before the edit field goes over it.
#include "host/host_window_sdl.h"

#include "host/host_canvas.h"
#include "host/host_edit.h"
#include "host/host_scale.h"

#include <array>

namespace {

// Canvas areas flushed since the last present. More than fit are shown as a whole canvas.
constexpr int DIRTY_MAX = 256;
std::array<lv_area_t, DIRTY_MAX> dirty;
int dirty_count;
bool dirty_all = true;

SDL_Texture *window_texture;
int texture_w, texture_h;
host_scale_t scale;

bool window_texture_fit(int w, int h) {
    if (window_texture && texture_w == w && texture_h == h) return true;
    if (window_texture) SDL_DestroyTexture(window_texture);
    window_texture = SDL_CreateTexture(host_sdl_renderer, SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!window_texture) return false;
    SDL_SetTextureBlendMode(window_texture, SDL_BLENDMODE_NONE);
    texture_w = w;
    texture_h = h;
    dirty_all = true;
    return true;
}

// Stretches the window pixels of area (window pixels) into the texture.
void texture_area_update(const lv_area_t &area) {
    const SDL_Rect rect{area.x1, area.y1, lv_area_get_width(&area), lv_area_get_height(&area)};
    void *pixels;
    int pitch;
    if (SDL_LockTexture(window_texture, &rect, &pixels, &pitch) != 0) return;
    host_scale_area(&scale, host_framebuffer, &area, static_cast<uint32_t *>(pixels), pitch);
    SDL_UnlockTexture(window_texture);
}

void texture_update(void) {
    if (dirty_all) {
        const lv_area_t all{0, 0, lv_coord_t(texture_w - 1), lv_coord_t(texture_h - 1)};
        texture_area_update(all);
    } else {
        lv_area_t area;
        for (int i = 0; i < dirty_count; i++)
            if (host_scale_dst_area(&scale, &dirty[size_t(i)], &area)) texture_area_update(area);
    }
    dirty_all = false;
    dirty_count = 0;
}

} // namespace

void host_window_invalidate(const lv_area_t *area) {
    if (dirty_all) return;
    // The strips of one area come one below the other.
    if (dirty_count > 0) {
        lv_area_t &last = dirty[size_t(dirty_count - 1)];
        if (last.x1 == area->x1 && last.x2 == area->x2 && last.y2 + 1 == area->y1) {
            last.y2 = area->y2;
            return;
        }
    }
    if (dirty_count == DIRTY_MAX) {
        dirty_all = true;
        return;
    }
    dirty[size_t(dirty_count++)] = *area;
}

void host_window_present(void) {
    if (!host_sdl_renderer || !host_framebuffer) return;
    int w, h;
    if (SDL_GetRendererOutputSize(host_sdl_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (!window_texture_fit(w, h)) return;
    if (!host_scale_fits(&scale, host_canvas_w, host_canvas_h, w, h)) {
        host_scale_setup(&scale, host_canvas_w, host_canvas_h, w, h);
        dirty_all = true;
    }
    texture_update();
    SDL_RenderCopy(host_sdl_renderer, window_texture, nullptr, nullptr);
    host_edit_draw();
    SDL_RenderPresent(host_sdl_renderer);
}

void host_window_present_release(void) {
    if (window_texture) SDL_DestroyTexture(window_texture);
    window_texture = nullptr;
    dirty_all = true;
}
