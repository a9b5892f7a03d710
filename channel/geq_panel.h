// The 15-band graphic EQ panel: one vertical slider per band with its fill, knob cap and value
// box, the IN and OUT meters, ON and RESET. The panel knows no parameter ids: it reads and writes
// through the operations table of its owner, the bus page's GEQ view or a channel's GEQ insert.
// Also the bus instance of the table, over the bus block's graphic EQ words, and the small
// picture on the bus page's GEQ card. Design units of the 1600 x 1000 grid.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include <cstdint>

enum { GEQ_BANDS = 15 };
// Gains in 0.1 dB steps: -12 .. +12 dB.
enum { GEQ_GAIN_MIN = -120, GEQ_GAIN_MAX = 120 };

// What a panel reads and writes.
struct geq_ops_t {
    int32_t (*band_get)(int band); // gain of band 0..14
    void (*band_set)(int band, int32_t value);
    int32_t (*on_get)(void); // non-zero while the EQ is on (not bypassed)
    void (*on_toggle)(void);
    void (*reset)(void);
};
// The table of the panel built last (null before the first); every handler does nothing without
// one.
extern const geq_ops_t *geq_ops;

// One band's slider; freed by the slider's delete, which also clears its slot in geq_bands.
struct geq_band_t {
    lv_obj_t *slider;
    lv_obj_t *knob;
    lv_obj_t *fill;
    lv_obj_t *value_box;
    lv_obj_t *value_label;
    int32_t band;
    int32_t dragging;
    int32_t last_shown; // GEQ_NOT_SHOWN before the first show
    float grab;         // pixels from the knob's centre to the press
};
enum { GEQ_NOT_SHOWN = 999 };
extern geq_band_t *geq_bands[GEQ_BANDS];

// The meter source codes of the next panel's IN and OUT meters, -1 for none.
struct geq_meter_ids_t {
    int32_t in, out;
};
extern geq_meter_ids_t geq_meter_ids;
// The panel's ON button, its button null once deleted.
extern ui_button_t geq_on_btn;

// The bands' captions and frequency words (25, 40 and 63 Hz in tenths).
extern const char *const geq_band_labels[GEQ_BANDS];
extern const uint16_t geq_band_freqs[GEQ_BANDS];

// Builds the panel for ops, every position (dx, dy) design units further; width is the panel's
// design width (1110 for an insert). Takes the meters set before and sets them back to none.
void geq_panel_create(lv_obj_t *parent, int32_t dx, int32_t dy, int32_t width,
                      const geq_ops_t *ops);
void geq_panel_meters_set(int32_t in, int32_t out);
// Every band and the ON switch as the table reads them.
void geq_panel_refresh(void);
// Band's knob, fill and value box at value (clamped to the gain range).
void geq_band_show(int band, int32_t value);

// Band handlers (user data: the geq_band_t): PRESSED focuses the band and starts a drag on the
// knob's rows; PRESSING moves the value with the finger; RELEASED and PRESS_LOST end the drag.
void geq_band_event_cb(lv_event_t *e);
void geq_band_delete_cb(lv_event_t *e);
// Encoder steps of a band (the focus step callback): 1 when the value changed.
int geq_band_encoder_cb(void *band, int steps);
void geq_on_clicked_cb(lv_event_t *e);
void geq_reset_clicked_cb(lv_event_t *e);
void geq_on_delete_cb(lv_event_t *e);

// The bus table over the block of bus_selected: band i's gain word X + 51 + 4i (500 = 0 dB),
// written only when it changes; ON at X + 14.
extern const geq_ops_t geq_bus_ops;
int32_t geq_bus_band_get(int band);
void geq_bus_band_set(int band, int32_t value);
int32_t geq_bus_on_get(void);
void geq_bus_on_toggle(void);
// ON, then every band's type, frequency, gain and Q to their defaults, in band order.
void geq_bus_reset(void);
// The block's words of the bus GEQ: ON and band i's first word (type, frequency, gain, Q).
uint16_t geq_bus_on_id(void);
uint16_t geq_bus_band_id(int band);
// Subscriber of the band and ON words: geq_panel_refresh.
void geq_panel_param_cb(uint16_t id, uint16_t value, void *user);
// LV_EVENT_DRAW_MAIN of the bus page's GEQ card: a bar per band from the centre line.
void geq_bus_mini_draw_cb(lv_event_t *e);
// Subscriber of the band words (user data: the card): redraws it.
void geq_mini_param_cb(uint16_t id, uint16_t value, void *card);
