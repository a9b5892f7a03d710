// Level meters. The console streams its levels as parameter words, each holding two signed 8-bit
// dB levels (-128: no signal). Bar meters follow a source code and fall back slowly, all driven
// by one 20 ms timer; segmented meters show the dynamics editor's gain reduction; meter banks show
// fader levels in the strip navigators.
#pragma once

#include "lvgl.h"

#include <cstdint>

enum {
    METER_BARS_MAX = 160,
    METER_PERIOD_MS = 20,
    METER_NO_SIGNAL = -128,
    METER_SCALE_POINTS = 13,
    METER_SCALE_SEGMENTS = 12,
    METER_LED_SLOTS = 4,
};

// Source codes of a bar: 0..999 the meter of input channel c; METER_SRC_BRIDGE_POST + i meter
// bridge entry i after its bus fader, METER_SRC_BRIDGE_PRE + i before it; METER_SRC_WORD +
// 2 x id + hi one byte of meter word id (the high byte for hi 1).
enum : int32_t {
    METER_SRC_BRIDGE_POST = 1000,
    METER_SRC_BRIDGE_PRE = 2000,
    METER_SRC_WORD = 0x10000,
};

constexpr int32_t meter_src_word(uint16_t id, int high) {
    return METER_SRC_WORD + 2 * int32_t(id) + (high ? 1 : 0);
}

struct meter_bar_t {
    lv_obj_t *mask; // hides the unlit part from the top
    lv_obj_t *peak_line;
    int32_t height; // pixels
    int32_t source;
    int16_t first_draw; // -1 until the first update
    float shown_px;
    float shown_db;
    float peak_db;
    uint32_t last_tick; // 0: none yet
    uint32_t peak_tick;
    int32_t clip;             // the peak reached +14 dB
    int32_t peak_color_state; // the clip state the peak line is coloured for
    int32_t peak_y;           // where the peak line is shown, -1 hidden
};

// Registered bars, in no particular order (a deleted bar's place goes to the last one).
extern meter_bar_t *meter_bars[METER_BARS_MAX];
extern int meter_bar_count;
extern lv_timer_t *meter_bar_timer;

// Breakpoints of the bar scale, over 12 equal segments, and the texts of the segment tops from
// the top down.
extern const int8_t meter_scale_db[METER_SCALE_POINTS];
extern const char *const meter_scale_labels[METER_SCALE_SEGMENTS];

// A bar at (x, y) px, w x h, dark until its first update, following source. Returns its
// registry index, or METER_BARS_MAX when the registry is full (the bar then stays dark).
int meter_bar_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                     int32_t source);
// LV_EVENT_DELETE of a record: unregistered when it is a registered bar, then freed.
void meter_record_free_cb(lv_event_t *e);
// Starts the shared timer once and updates every bar now; pages call it after their bars.
void meter_bars_start(void);
void meter_bars_timer_cb(lv_timer_t *timer);
// Reads the bar's source and moves it on to host_tick_ms: an instant rise, a fall of 20 dB/s, a
// peak held for 2 s.
void meter_bar_update(meter_bar_t *bar);
// 0..1000 along the scale: 0 at -60 dB and below, 1000 at +14 dB and above.
float meter_db_to_scale(float db);

// The level of a source code in dB; METER_NO_SIGNAL for a code that names nothing.
int meter_source_level(int32_t source);
// One level byte of a meter word.
int meter_byte_get(uint16_t id, int high);
// Meter words per meter kind (channels, dynamics input, dynamics output).
int meter_kind_stride(void);
// The word of meter kind 0..2 of input channel channel; 0 when the model has none.
uint16_t meter_kind_word(int kind, int channel);
// Meter kind 0..2 of the dynamics editor's channel.
int meter_level_get(int kind);
// The byte of meter bridge entry i: METER_NO_SIGNAL for an entry without word, 0 beyond the
// bridge.
int meter_bridge_level_get(int i);

// A scale text in a box w wide at (x, y) px, aligned in it; a text wider than the box keeps its
// width and grows past the box on the side away from the alignment (both for centred).
lv_obj_t *meter_scale_label_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                   const char *text, int font, uint32_t rgb, lv_text_align_t align);
// A 12-unit bar at design (x, y), h high, in the panel colour, with the scale's texts on its left
// and name below it; everything dx, dy pixels up and left. Returns the name label.
lv_obj_t *meter_bar_scale_create(lv_obj_t *parent, lv_coord_t dx, lv_coord_t dy, int32_t x,
                                 int32_t y, int32_t h, int32_t source, const char *name);
// The meter column at the right end of a strip area (px): one bar, or two with source_r not -1,
// with the ticks and texts of the scale. Returns the x of the scale texts.
lv_coord_t ui_strip_meters_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, int32_t source_l, int32_t source_r, bool wide);

// Calls into the dynamics editor, which fills them when it initialises; an empty entry reads as
// channel 0, an input channel, no reading and a compressor gain of 0 dB.
struct ui_meter_hooks_t {
    // The channel being edited (dyn_channel).
    int (*dyn_channel)(void);
    // The bus block being edited, 0 for an input channel (dyn_bus_base).
    uint16_t (*dyn_bus_base)(void);
    // The gain-reduction reading in 0.5 dB units, the high or the low byte; negative when the
    // console gives none (dyn_gr_meter_get).
    int (*dyn_gr_meter_get)(int high);
    // The id of the edited channel's compressor GAIN.
    uint16_t (*dyn_comp_gain_id)(void);
};

extern ui_meter_hooks_t ui_meter_hooks;

// Segmented meters: the compressor's gain reduction in slot 1, the bus limiter's or the input
// gate's in slot 3. Each slot's object (null when none), shown rows and last draw tick.
extern lv_obj_t *meter_led_objs[METER_LED_SLOTS];
extern float meter_led_shown[METER_LED_SLOTS];
extern uint32_t meter_led_ticks[METER_LED_SLOTS];
extern lv_timer_t *meter_led_timer;

// A segmented meter in slot 0..3 at design x, 197/1000 of the screen from the top and 349/1000
// high. Returns its outer panel.
lv_obj_t *meter_led_create(lv_obj_t *parent, int32_t x, int slot);
void meter_led_draw_cb(lv_event_t *e);
void meter_led_timer_cb(lv_timer_t *timer);
void meter_led_delete_cb(lv_event_t *e);
// A subscriber that redraws the segmented meters.
void meter_led_param_cb(uint16_t id, uint16_t value, void *user);
// A segmented meter with its "0" and "-30" texts and name. Returns the meter.
lv_obj_t *meter_gr_create(lv_obj_t *parent, int32_t x, int slot, const char *name);
// The IN and OUT bars of the dynamics editor (design x), and its GR meter in gr_slot unless -1.
void meter_dyn_create(lv_obj_t *parent, int32_t x_in, int32_t x_out, int gr_slot);

// One bar of a meter bank; freed with its background.
struct ui_meter_bank_bar_t {
    lv_obj_t *level;
    lv_obj_t *background;
    lv_obj_t *marker;
};

// A header button w design units wide at design x with a title, and n fader-level bars that
// follow ids (an id of 0 shows 0 dB); click_cb (may be null) is called with user on a click of
// the header. Returns the header button.
lv_obj_t *ui_meter_bank_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title,
                               const uint16_t *ids, int n, bool underline, lv_event_cb_t click_cb,
                               void *user);
inline constexpr auto &ui_meter_bank_create_3 = ui_meter_bank_create;
inline constexpr auto &ui_meter_bank_create_4 = ui_meter_bank_create;
void ui_meter_bank_bar_cb(uint16_t id, uint16_t value, void *bar);
inline constexpr auto &ui_meter_bank_bar_cb_2 = ui_meter_bank_bar_cb;
inline constexpr auto &ui_meter_bank_bar_cb_3 = ui_meter_bank_bar_cb;
inline constexpr auto &ui_meter_bank_bar_cb_4 = ui_meter_bank_bar_cb;
