// Shared test helpers.
#include "lv_test_support.h"

namespace {

struct code_name_t {
    lv_event_code_t code;
    const char *name;
};

constexpr code_name_t input_names[] = {
    {LV_EVENT_PRESSED, "PRESSED"},
    {LV_EVENT_PRESSING, "PRESSING"},
    {LV_EVENT_PRESS_LOST, "PRESS_LOST"},
    {LV_EVENT_SHORT_CLICKED, "SHORT_CLICKED"},
    {LV_EVENT_LONG_PRESSED, "LONG_PRESSED"},
    {LV_EVENT_LONG_PRESSED_REPEAT, "LONG_PRESSED_REPEAT"},
    {LV_EVENT_CLICKED, "CLICKED"},
    {LV_EVENT_RELEASED, "RELEASED"},
    {LV_EVENT_SCROLL_BEGIN, "SCROLL_BEGIN"},
    {LV_EVENT_SCROLL_END, "SCROLL_END"},
    {LV_EVENT_VALUE_CHANGED, "VALUE_CHANGED"},
    {LV_EVENT_READY, "READY"},
    {LV_EVENT_CANCEL, "CANCEL"},
    {LV_EVENT_DELETE, "DELETE"},
};

constexpr code_name_t draw_names[] = {
    {LV_EVENT_DRAW_MAIN_BEGIN, "DRAW_MAIN_BEGIN"},
    {LV_EVENT_DRAW_MAIN, "DRAW_MAIN"},
    {LV_EVENT_DRAW_MAIN_END, "DRAW_MAIN_END"},
    {LV_EVENT_DRAW_POST_BEGIN, "DRAW_POST_BEGIN"},
    {LV_EVENT_DRAW_POST, "DRAW_POST"},
    {LV_EVENT_DRAW_POST_END, "DRAW_POST_END"},
};

void record_cb(lv_event_t *e) {
    auto *log = static_cast<EventLog *>(lv_event_get_user_data(e));
    const char *name = lv_test_code_name(lv_event_get_code(e), log->draw_events);
    auto it = log->names_.find(lv_event_get_current_target(e));
    if (name == nullptr || it == log->names_.end()) return;
    std::string entry = it->second;
    entry += ':';
    entry += name;
    log->entries_.push_back(entry);
    // The address may come back for a new object.
    if (lv_event_get_code(e) == LV_EVENT_DELETE) log->names_.erase(it);
}

} // namespace

const char *lv_test_code_name(lv_event_code_t code, bool draw) {
    if (draw) {
        for (const code_name_t &c : draw_names) {
            if (c.code == code) return c.name;
        }
        return nullptr;
    }
    for (const code_name_t &c : input_names) {
        if (c.code == code) return c.name;
    }
    return nullptr;
}

void EventLog::watch(lv_obj_t *obj, const std::string &name) {
    names_[obj] = name;
    lv_obj_add_event_cb(obj, record_cb, LV_EVENT_ALL, this);
}

std::string EventLog::text() const {
    std::string out;
    for (size_t i = 0; i < entries_.size();) {
        size_t n = 1;
        while (i + n < entries_.size() && entries_[i + n] == entries_[i]) n++;
        if (!out.empty()) out += ' ';
        out += entries_[i];
        if (n > 1) {
            out += '*';
            out += std::to_string(n);
        }
        i += n;
    }
    return out;
}

void play(const std::vector<step_t> &steps) {
    for (const step_t &s : steps) {
        if (s.action == act::press)
            lv_headless_press(s.x, s.y);
        else if (s.action == act::move)
            lv_headless_move(s.x, s.y);
        else
            lv_headless_release();
        lv_headless_run(s.ms);
    }
}

lv_obj_t *lv_test_box(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h) {
    lv_obj_t *obj = lv_obj_create(parent);
    lv_obj_set_pos(obj, x, y);
    lv_obj_set_size(obj, w, h);
    return obj;
}

uint16_t px(lv_coord_t x, lv_coord_t y) {
    return lv_headless_get_px(x, y).full;
}
