// The edit field on the window: shown over the stretched canvas, the keyboard's text and keys,
// presses inside it.
#include "host/host_edit.h"

#include "host/host_canvas.h"
#include "host/host_pointer.h"
#include "host/host_text_entry.h"
#include "host/host_utf8.h"
#include "host/host_window_sdl.h"

#include <cstring>
#include <vector>

namespace {

SDL_Texture *field_texture;
int field_texture_w, field_texture_h;
std::vector<uint16_t> field_pixels;

// What the texture shows: the canvas is presented on every flush, and the field is drawn again
// only when one of these has changed.
struct field_shown_t {
    bool valid;
    std::string text;
    size_t caret, anchor;
    int scroll, password;
};
field_shown_t field_shown;

bool field_shown_current(void) {
    const field_shown_t &s = field_shown;
    const host_edit_t &e = host_edit;
    return s.valid && s.text == e.text && s.caret == e.caret && s.anchor == e.anchor &&
           s.scroll == e.scroll && s.password == e.password;
}

struct key_binding_t {
    SDL_Keycode sym;
    bool ctrl; // only with Ctrl held
    int key;
};

constexpr key_binding_t key_bindings[] = {
    {SDLK_LEFT, false, HOST_EDIT_KEY_LEFT},
    {SDLK_RIGHT, false, HOST_EDIT_KEY_RIGHT},
    {SDLK_HOME, false, HOST_EDIT_KEY_HOME},
    {SDLK_END, false, HOST_EDIT_KEY_END},
    {SDLK_BACKSPACE, false, HOST_EDIT_KEY_BACKSPACE},
    {SDLK_DELETE, false, HOST_EDIT_KEY_DELETE},
    {SDLK_a, true, HOST_EDIT_KEY_SELECT_ALL},
    {SDLK_c, true, HOST_EDIT_KEY_COPY},
    {SDLK_x, true, HOST_EDIT_KEY_CUT},
    {SDLK_v, true, HOST_EDIT_KEY_PASTE},
};

// The box in window points, for the input method's candidate window.
SDL_Rect box_in_points(void) {
    int cw, ch;
    host_window_client_size(&cw, &ch);
    const lv_area_t &b = host_edit.box;
    int x = b.x1 * cw / host_canvas_w, y = b.y1 * ch / host_canvas_h;
    return {x, y, (b.x2 + 1) * cw / host_canvas_w - x, (b.y2 + 1) * ch / host_canvas_h - y};
}

int canvas_x_of(int client_x) {
    int cw, ch;
    host_window_client_size(&cw, &ch);
    return cw > 0 ? client_x * host_canvas_w / cw : client_x;
}

} // namespace

int host_edit_show(int x, int y, int w, int h, const char *text, int select, int password) {
    if (!host_sdl_window) return 0;
    int cw, ch;
    host_window_client_size(&cw, &ch);
    host_edit.box = host_edit_box(x, y, w, h, ch);
    host_edit.password = password;
    host_edit.text.clear();
    host_edit.caret = host_edit.anchor = 0;
    host_edit.scroll = 0;
    host_edit_insert(text);
    host_edit_key(select ? HOST_EDIT_KEY_SELECT_ALL : HOST_EDIT_KEY_END, 0);
    host_edit.created = host_edit.visible = 1;
    host_edit.dragging = 0;
    SDL_Rect rect = box_in_points();
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
    host_window_present();
    return 1;
}

void host_edit_hide(void) {
    if (!host_edit.visible) return;
    host_edit.visible = 0;
    host_edit.dragging = 0;
    SDL_StopTextInput();
    host_window_present();
}

int host_edit_get_text(char *buf, int size) {
    if (!host_edit.created || !buf || size < 1) return -1;
    const std::string &t = host_edit.text;
    size_t n = host_utf8_cut(t.data(), t.size(), size_t(size) - 1);
    std::memcpy(buf, t.data(), n);
    buf[n] = 0;
    return int(n);
}

int host_edit_key_filter(const SDL_Event *e) {
    if (!host_edit.visible || e->type != SDL_KEYDOWN) return 0;
    SDL_Keycode sym = e->key.keysym.sym;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        const std::string text = host_edit.text;
        host_text_entry_finish(text.c_str());
        return 1;
    }
    if (sym == SDLK_ESCAPE) {
        host_text_entry_finish(nullptr);
        return 1;
    }
    return 0;
}

int host_edit_event(const SDL_Event *e) {
    if (!host_edit.visible) return 0;
    if (e->type == SDL_TEXTINPUT) {
        host_edit_insert(e->text.text);
        host_window_present();
        return 1;
    }
    if (e->type != SDL_KEYDOWN) return 0;
    const SDL_Keysym &k = e->key.keysym;
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    for (const key_binding_t &b : key_bindings) {
        if (b.sym != k.sym || b.ctrl != ctrl) continue;
        host_edit_key(b.key, (k.mod & KMOD_SHIFT) != 0);
        host_window_present();
        return 1;
    }
    return 0;
}

int host_edit_pointer(int kind, int x, int y) {
    if (!host_edit.visible) return 0;
    if (kind == HOST_POINTER_PRESS) {
        SDL_Rect r = box_in_points();
        SDL_Point p{x, y};
        if (!SDL_PointInRect(&p, &r)) return 0;
        host_edit.dragging = 1;
        host_edit.caret = host_edit.anchor = host_edit_offset_at(canvas_x_of(x));
        host_window_capture(1);
    } else if (!host_edit.dragging) {
        return 0;
    } else if (kind == HOST_POINTER_MOVE) {
        host_edit.caret = host_edit_offset_at(canvas_x_of(x));
    } else {
        host_edit.dragging = 0;
        host_window_capture(0);
    }
    host_window_present();
    return 1;
}

void host_edit_draw(void) {
    if (!host_edit.visible || !host_sdl_renderer) return;
    const int w = lv_area_get_width(&host_edit.box), h = lv_area_get_height(&host_edit.box);
    if (!field_texture || field_texture_w != w || field_texture_h != h) {
        host_edit_release();
        field_texture = SDL_CreateTexture(host_sdl_renderer, SDL_PIXELFORMAT_RGB565,
                                          SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!field_texture) return;
        SDL_SetTextureScaleMode(field_texture, SDL_ScaleModeLinear);
        field_texture_w = w;
        field_texture_h = h;
    }
    if (!field_shown_current()) {
        field_pixels.resize(size_t(w) * size_t(h));
        host_edit_render(field_pixels.data(), w, h);
        SDL_UpdateTexture(field_texture, nullptr, field_pixels.data(), w * int(sizeof(uint16_t)));
        const host_edit_t &e = host_edit;
        field_shown = {true, e.text, e.caret, e.anchor, e.scroll, e.password};
    }
    // The same stretch as the canvas's, in the renderer's own pixels.
    int ow, oh;
    SDL_GetRendererOutputSize(host_sdl_renderer, &ow, &oh);
    const lv_area_t &b = host_edit.box;
    int dx = b.x1 * ow / host_canvas_w, dy = b.y1 * oh / host_canvas_h;
    SDL_Rect dst{dx, dy, (b.x2 + 1) * ow / host_canvas_w - dx,
                 (b.y2 + 1) * oh / host_canvas_h - dy};
    SDL_RenderCopy(host_sdl_renderer, field_texture, nullptr, &dst);
}

void host_edit_release(void) {
    if (field_texture) SDL_DestroyTexture(field_texture);
    field_texture = nullptr;
    field_shown.valid = false;
}
