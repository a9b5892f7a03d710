// Shared by the core's and the widgets' tests: a headless display per test, an event recorder
// and pixel reads.
#pragma once

#include "../lv_test_colours.h"
#include "lv_headless.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The name of an input, scroll, value or delete event, or (draw set) of a draw event.
const char *lv_test_code_name(lv_event_code_t code, bool draw);

// Records "name:CODE" for the events of the objects it watches: input, scroll, value and delete
// events, or only the draw events when draw_events is set. Repeated entries are written once as
// "name:CODE*n".
class EventLog {
public:
    explicit EventLog(bool draw = false) : draw_events(draw) {}
    void watch(lv_obj_t *obj, const std::string &name);
    std::string text() const;
    void clear() { entries_.clear(); }
    bool draw_events;
    std::vector<std::string> entries_;
    std::map<const lv_obj_t *, std::string> names_;
};

// A fresh library with a 200 x 200 display for each test, aligned so that input reads come at
// every multiple of 30 ms from the start.
class LvTest : public ::testing::Test {
protected:
    void SetUp() override { lv_headless_init(200, 200); }
    void TearDown() override { lv_headless_deinit(); }
    // Members, so that they outlive the objects, which die in TearDown.
    EventLog log;
    EventLog draws{true};
};

enum class act { press, move, release };

struct step_t {
    act action;
    lv_coord_t x, y;
    uint32_t ms; // held for this long afterwards
};

// Scripts the pointer step by step.
void play(const std::vector<step_t> &steps);

// A plain object with a position and size, styled nothing.
lv_obj_t *lv_test_box(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
// The pixel's RGB565 value on the headless display.
uint16_t px(lv_coord_t x, lv_coord_t y);
