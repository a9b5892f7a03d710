// The real-time analyser: the console's 31-band spectrum of one source, asked for with command
// 0x46 and shown as thin bars behind the EQ graphs, with the RTA switch, the COLOR button and
// its dialog. The pages choose the source when they open.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

enum {
    RTA_BANDS = 31,
    RTA_CMD_LEVELS = 0x46,
    RTA_POLL_MS = 250, // a request without a reply is repeated after this
    RTA_TIMER_MS = 5,
    RTA_COLORS = 18, // LVGL's main palette colours 0..17
};

// The source the page has chosen: 0 none, input channel ch + 1, the bus codes of the bus page.
extern int32_t rta_source;
// Per band, in percent: the latest level received, the decaying level shown, and that rounded.
extern float rta_latest[RTA_BANDS];
extern float rta_shown[RTA_BANDS];
extern uint8_t rta_levels[RTA_BANDS];

// What the bars show now.
struct rta_drawn_t {
    uint8_t level[RTA_BANDS];
    uint8_t visible;
    uint8_t color;
};
extern rta_drawn_t rta_drawn;

// A request awaits its reply, and when the last one went out.
extern int rta_pending;
extern uint32_t rta_last_request;
// Null while stopped.
extern lv_timer_t *rta_timer;

// The page's objects; each is forgotten when it is deleted.
extern lv_obj_t *rta_bars_box;
extern ui_button_t rta_btn;
extern lv_obj_t *rta_swatch;
extern lv_obj_t *rta_color_dialog;
extern int rta_color_sel; // the swatch chosen in the dialog, -1 none

// Percent of a raw level byte: 0 up to 9, then 100 / 71 per step, full from 80 on.
int rta_level_percent(uint8_t raw);
// Lowers every shown level above its latest by dt seconds of fall (30 raw steps a second), not
// below the latest; 1 when a rounded level changed.
int rta_levels_decay(float dt);
// The palette index the colour word stands for (17 at most; 0 without a colour word).
int rta_color_index(void);

// Bars (pixels) behind a graph: 31 hidden bars sized to the width; then rta_start. Nothing on
// a model without an analyser.
void rta_bars_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h);
// The RTA button at (x, y) and the COLOR button a pitch below it (pixels).
void rta_buttons_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                        lv_coord_t pitch);
// The reply handler for the page, once, and the timer while the analyser is on with a source.
void rta_start(void);

// The page's source: written to the console as the source policy says (select: always under
// policy 1 or 2; quiet: not under policy 2; local: never).
void rta_source_select(int32_t code);
void rta_source_set_quiet(int32_t code);
void rta_source_set_local(int32_t code);
// Writes the source to the console's source words.
void rta_source_send(void);

// Shows, sizes and colours the bars, or hides them when the console analyses another source
// or the analyser is off.
void rta_bars_update(void);
// Handler of the 0x46 replies: [first band][count][count level bytes].
void rta_levels_frame_cb(uint8_t command, const uint8_t *payload, int len);
void rta_timer_cb(lv_timer_t *timer);
