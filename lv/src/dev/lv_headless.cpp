// The headless display: a memory framebuffer fed by the flush callback, a pointer read from
// script variables, the fake tick, and the tree dump.
#include "../../lv_headless.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr lv_coord_t strip_rows = 80;

struct headless_t {
    lv_disp_drv_t disp_drv;
    lv_disp_draw_buf_t draw_buf;
    lv_indev_drv_t indev_drv;
    lv_disp_t *disp;
    lv_indev_t *indev;
    std::vector<lv_color_t> framebuffer;
    std::vector<lv_color_t> strip;
    std::vector<lv_area_t> flushes;
    lv_point_t point;
    bool pressed;
};

headless_t *hl;

void flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p) {
    lv_coord_t w = lv_area_get_width(area);
    for (lv_coord_t y = area->y1; y <= area->y2; y++) {
        const lv_color_t *src = color_p + (size_t)(y - area->y1) * w;
        std::copy(src, src + w, hl->framebuffer.begin() + (size_t)y * drv->hor_res + area->x1);
    }
    hl->flushes.push_back(*area);
    lv_disp_flush_ready(drv);
}

void read_cb(lv_indev_drv_t *, lv_indev_data_t *data) {
    data->point = hl->point;
    data->state = hl->pressed ? LV_INDEV_STATE_PRESSED : LV_INDEV_STATE_RELEASED;
}

void allocate_buffers(lv_coord_t w, lv_coord_t h) {
    hl->framebuffer.assign((size_t)w * h, lv_color_black());
    hl->strip.assign((size_t)w * strip_rows, lv_color_black());
    lv_disp_draw_buf_init(&hl->draw_buf, hl->strip.data(), nullptr, (uint32_t)hl->strip.size());
    hl->disp_drv.hor_res = w;
    hl->disp_drv.ver_res = h;
    hl->disp_drv.draw_buf = &hl->draw_buf;
}

const char *class_name(const lv_obj_class_t *cls) {
    for (const lv_obj_class_t *c = cls; c != nullptr; c = c->base_class) {
        if (c->name != nullptr) return c->name;
    }
    return "?";
}

std::string object_text(const lv_obj_t *obj) {
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        if (c->text_cb != nullptr) {
            const char *text = c->text_cb(obj);
            return text == nullptr ? std::string() : std::string(text);
        }
    }
    return std::string();
}

void collect(lv_obj_t *obj, int depth, std::vector<lv_headless_node_t> *out) {
    out->push_back(lv_headless_node_t{obj, depth, class_name(obj->class_p), obj->coords, obj->flags,
                                      obj->state, object_text(obj)});
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(obj); i++) {
        collect(lv_obj_get_child(obj, (int32_t)i), depth + 1, out);
    }
}

struct bit_name_t {
    uint32_t bit;
    const char *name;
};

constexpr bit_name_t flag_names[] = {
    {LV_OBJ_FLAG_HIDDEN, "HIDDEN"},
    {LV_OBJ_FLAG_CLICKABLE, "CLICKABLE"},
    {LV_OBJ_FLAG_CHECKABLE, "CHECKABLE"},
    {LV_OBJ_FLAG_SCROLLABLE, "SCROLLABLE"},
    {LV_OBJ_FLAG_PRESS_LOCK, "PRESS_LOCK"},
    {LV_OBJ_FLAG_EVENT_BUBBLE, "EVENT_BUBBLE"},
    {LV_OBJ_FLAG_ADV_HITTEST, "ADV_HITTEST"},
    {LV_OBJ_FLAG_FLOATING, "FLOATING"},
    {LV_OBJ_FLAG_OVERFLOW_VISIBLE, "OVERFLOW_VISIBLE"},
    {LV_OBJ_FLAG_USER_1, "USER_1"},
    {LV_OBJ_FLAG_USER_2, "USER_2"},
    {LV_OBJ_FLAG_USER_3, "USER_3"},
    {LV_OBJ_FLAG_USER_4, "USER_4"},
};

constexpr bit_name_t state_names[] = {
    {LV_STATE_CHECKED, "CHECKED"},   {LV_STATE_FOCUSED, "FOCUSED"},   {LV_STATE_PRESSED, "PRESSED"},
    {LV_STATE_SCROLLED, "SCROLLED"}, {LV_STATE_DISABLED, "DISABLED"},
};

// The names of the bits set, joined by '|'.
template <size_t N>
std::string bit_names(const bit_name_t (&table)[N], uint32_t bits) {
    std::string res;
    for (const bit_name_t &b : table) {
        if ((bits & b.bit) == 0) continue;
        if (!res.empty()) res += '|';
        res += b.name;
    }
    return res;
}

lv_obj_t *find_in(lv_obj_t *root, bool (*match)(lv_obj_t *, const void *), const void *arg,
                  uint32_t *skip) {
    if (match(root, arg)) {
        if (*skip == 0) return root;
        (*skip)--;
    }
    for (uint32_t i = 0; i < lv_obj_get_child_cnt(root); i++) {
        lv_obj_t *found = find_in(lv_obj_get_child(root, (int32_t)i), match, arg, skip);
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Searches root, or the top layer and then the active screen.
lv_obj_t *find(lv_obj_t *root, bool (*match)(lv_obj_t *, const void *), const void *arg,
               uint32_t index) {
    uint32_t skip = index;
    if (root != nullptr) return find_in(root, match, arg, &skip);
    lv_obj_t *found = find_in(lv_layer_top(), match, arg, &skip);
    return found != nullptr ? found : find_in(lv_scr_act(), match, arg, &skip);
}

} // namespace

void lv_headless_init(lv_coord_t w, lv_coord_t h) {
    lv_init();
    hl = new headless_t{};
    lv_disp_drv_init(&hl->disp_drv);
    allocate_buffers(w, h);
    hl->disp_drv.flush_cb = flush_cb;
    hl->disp = lv_disp_drv_register(&hl->disp_drv);
    lv_indev_drv_init(&hl->indev_drv);
    hl->indev_drv.type = LV_INDEV_TYPE_POINTER;
    hl->indev_drv.read_cb = read_cb;
    hl->indev = lv_indev_drv_register(&hl->indev_drv);
}

void lv_headless_deinit(void) {
    _lv_deinit();
    delete hl;
    hl = nullptr;
}

void lv_headless_resize(lv_coord_t w, lv_coord_t h) {
    allocate_buffers(w, h);
    lv_disp_drv_update(hl->disp, &hl->disp_drv);
}

lv_disp_t *lv_headless_disp(void) {
    return hl->disp;
}

lv_indev_t *lv_headless_indev(void) {
    return hl->indev;
}

void lv_headless_run(uint32_t ms) {
    uint32_t left = ms;
    uint32_t next = lv_timer_handler();
    while (left > 0) {
        uint32_t step = std::clamp<uint32_t>(next, 1, left);
        lv_tick_inc(step);
        left -= step;
        next = lv_timer_handler();
    }
}

void lv_headless_press(lv_coord_t x, lv_coord_t y) {
    hl->point = {x, y};
    hl->pressed = true;
}

void lv_headless_move(lv_coord_t x, lv_coord_t y) {
    hl->point = {x, y};
}

void lv_headless_release(void) {
    hl->pressed = false;
}

void lv_headless_tap(lv_coord_t x, lv_coord_t y) {
    lv_headless_press(x, y);
    lv_headless_run(LV_INDEV_DEF_READ_PERIOD);
    lv_headless_release();
    lv_headless_run(LV_INDEV_DEF_READ_PERIOD);
}

void lv_headless_click(lv_obj_t *obj) {
    lv_obj_update_layout(obj);
    lv_headless_tap((lv_coord_t)((obj->coords.x1 + obj->coords.x2) / 2),
                    (lv_coord_t)((obj->coords.y1 + obj->coords.y2) / 2));
}

void lv_headless_refresh(void) {
    lv_refr_now(hl->disp);
}

lv_color_t lv_headless_get_px(lv_coord_t x, lv_coord_t y) {
    return hl->framebuffer[(size_t)y * hl->disp_drv.hor_res + x];
}

const lv_color_t *lv_headless_framebuffer(void) {
    return hl->framebuffer.data();
}

std::vector<lv_area_t> lv_headless_take_flushes(void) {
    std::vector<lv_area_t> res;
    res.swap(hl->flushes);
    return res;
}

std::vector<lv_headless_node_t> lv_headless_tree(lv_obj_t *root) {
    std::vector<lv_headless_node_t> nodes;
    if (root != nullptr) {
        collect(root, 0, &nodes);
        return nodes;
    }
    collect(lv_scr_act(), 0, &nodes);
    collect(lv_layer_top(), 0, &nodes);
    return nodes;
}

std::string lv_headless_dump(lv_obj_t *root) {
    std::string out;
    for (const lv_headless_node_t &n : lv_headless_tree(root)) {
        char line[160];
        std::snprintf(line, sizeof(line), "%*s%s %d,%d %dx%d", n.depth * 2, "", n.type.c_str(),
                      n.coords.x1, n.coords.y1, lv_area_get_width(&n.coords),
                      lv_area_get_height(&n.coords));
        out += line;
        out += " [" + bit_names(flag_names, n.flags) + "]";
        std::string states = bit_names(state_names, n.state);
        if (!states.empty()) out += " {" + states + "}";
        if (!n.text.empty()) out += " \"" + n.text + "\"";
        out += '\n';
    }
    return out;
}

lv_obj_t *lv_headless_find_text(lv_obj_t *root, const char *text) {
    auto match = [](lv_obj_t *obj, const void *arg) {
        return object_text(obj) == static_cast<const char *>(arg);
    };
    return find(root, match, text, 0);
}

lv_obj_t *lv_headless_find_class(lv_obj_t *root, const lv_obj_class_t *cls, uint32_t index) {
    auto match = [](lv_obj_t *obj, const void *arg) { return obj->class_p == arg; };
    return find(root, match, cls, index);
}
