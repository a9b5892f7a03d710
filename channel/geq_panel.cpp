// The graphic EQ panel's build, its band display and its refresh.
#include "channel/geq_panel.h"

#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_focus.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Builds the graphic EQ slider panel and keeps it current: geq_panel_create lays out the widgets
// with every band at 0 dB, and geq_panel_refresh then reads the real values through geq_ops and
// passes each to geq_band_show. The state is global, so handlers and refresh act on the panel
// built last. geq_panel_meters_set has to run before the build, which uses up the meter codes.
// Each band's record belongs to its slider: band_create allocates it and the slider's delete event
// frees it and empties its slot.
const geq_ops_t *geq_ops = nullptr;
geq_band_t *geq_bands[GEQ_BANDS];
geq_meter_ids_t geq_meter_ids = {-1, -1};
ui_button_t geq_on_btn = {};

const char *const geq_band_labels[GEQ_BANDS] = {"25.0", "40.0", "63.0", "100", "163",
                                                "250",  "400",  "630",  "1k",  "1.6k",
                                                "2.5k", "4k",   "6.3k", "10k", "12k"};
// Parallel to geq_band_labels: index i is the same band in both. Bit 15 marks a word that holds
// tenths, so 0x8000 | 250 is 25.0 Hz while a plain 250 is 250 Hz. geq_bus_reset writes these words
// unchanged.
const uint16_t geq_band_freqs[GEQ_BANDS] = {0x8000 | 250, 0x8000 | 400, 0x8000 | 630, 100,   163,
                                            250,          400,          630,          1000,  1600,
                                            2500,         4000,         6300,         10000, 12000};

namespace {

// Design units relative to the panel's origin. The knob's centre lies 156 - 1.125 v per mille of
// the screen's height below the slider's top, that is 156 design rows at 0 dB and +-135 at
// +-12 dB, where the scale's texts stand.
constexpr int TITLE_FONT = 6;
constexpr int32_t TITLE_Y = 92, TITLE_W = 400, AREA_X = 232, AREA_Y = 138, AREA_H = 390;
constexpr int32_t AREA_LESS = 72, BAND_LESS = 132, BAND_X = 262, LABEL_Y = 147;
constexpr int32_t SLIDER_Y = 171, SLIDER_H = 314, METER_IN_X = 214, METER_OUT_FROM = 182;
constexpr int32_t SCALE_X = 232, SCALE_FROM = 257, SCALE_W = 30;
constexpr int32_t VALUE_Y = 490, VALUE_W = 56, VALUE_H = 24, KNOB_W = 32, KNOB_H = 42;
constexpr int32_t TICK_W = 26, ON_FROM = 4, ON_Y = 90, ON_W = 64, ON_H = 40;
constexpr int32_t RESET_FROM = 76, RESET_Y = 92, RESET_W = 84, RESET_H = 36;
// geq_band.cpp inverts this law with its own copy of both numbers; change them together or the
// knob drifts from the finger. At +12 dB the centre is 156 - 135 = 21 rows down, half of KNOB_H,
// so the cap just touches the slider's top; at -12 dB it is 291 and the cap ends at row 312 of
// 314.
constexpr float CENTRE_PERMILLE = 156.0f, PERMILLE_PER_STEP = 1.125f;
constexpr lv_coord_t TRACK_PX = 8;
constexpr uint32_t AREA_RGB = 0x4A484A, AREA_BORDER_RGB = 0x949594, TICK_RGB = 0x969696;
constexpr uint32_t UP_RGB = 0x52FF7B, UP_BOX_RGB = 0x0E341A;
constexpr uint32_t DOWN_RGB = 0xFFD63C, DOWN_BOX_RGB = 0x3C320A, ZERO_RGB = 0x969696;
constexpr uint32_t SWITCH_ON_RGB = 0x3DBE6B, CAPTION_RGB = 0xB3B9C0;
// Encoder keys of the bands.
constexpr int32_t BAND_KEY = 0x10000;

// Adds the panel's offset while still in design units and converts the sum once. Only positions go
// through it; widths and heights use ui_du_x and ui_du_y directly, since the offset would be added
// to them too.
struct origin_t {
    int32_t dx, dy;
    lv_coord_t x(int32_t v) const { return ui_du_x(dx + v); }
    lv_coord_t y(int32_t v) const { return ui_du_y(dy + v); }
};

// The knob's centre in the slider at value v, pixels from its top.
lv_coord_t knob_centre(int32_t v) {
    // The law uses the display's height, not the slider's. On a 600 px high display 0 dB gives
    // 93.6, rounded to 94, and +12 dB gives 12.6, rounded to 13.
    const float h = float(lv_disp_get_ver_res(nullptr));
    return lv_coord_t(std::lround(h * (CENTRE_PERMILLE - PERMILLE_PER_STEP * float(v)) / 1000.0f));
}

// The sign is written separately because integer division loses it below 1 dB: -5 / 10 is 0, yet
// the text has to be "-0.5". 35 gives "+3.5".
void value_text(int32_t v, char *out, size_t size) {
    if (v == 0)
        std::snprintf(out, size, "0.0");
    else
        std::snprintf(out, size, "%c%d.%d", v > 0 ? '+' : '-', std::abs(v) / 10, std::abs(v) % 10);
}

// The title in 24 px, or in the largest smaller size that fits its width.
void title_create(lv_obj_t *parent, const origin_t &o, int32_t width) {
    const char *text = "GRAPHIC EQUALIZER";
    const lv_coord_t w = ui_du_x(TITLE_W);
    const int font = font_text_width(ui_text_translate(text), font_get(TITLE_FONT)) <= w
                         ? TITLE_FONT
                         : font_fit_select(text, w, 3);
    ui_label_create(parent, o.x(width / 2 - 4), o.y(TITLE_Y), w, text, font, 0xF5F7F9,
                    LV_TEXT_ALIGN_CENTER);
}

void band_create(lv_obj_t *parent, const origin_t &o, int i, int32_t pitch) {
    // Without memory the whole band is left out, before any of its widgets exist.
    auto *b = static_cast<geq_band_t *>(lv_mem_alloc(sizeof(geq_band_t)));
    if (!b) return;
    *b = {};
    b->band = i;
    // Lies outside the gain range, so the first geq_band_show cannot take its early return for an
    // unchanged value, not even at 0.
    b->last_shown = GEQ_NOT_SHOWN;
    const int32_t x = BAND_X + i * pitch, w = pitch - 2;
    ui_label_create(parent, o.x(x), o.y(LABEL_Y), ui_du_x(w), geq_band_labels[i], 2, 0xFFFFFF,
                    LV_TEXT_ALIGN_CENTER);
    b->slider = ui_panel_create(parent, o.x(x), o.y(SLIDER_Y), ui_du_x(w), ui_du_y(SLIDER_H));
    lv_obj_add_flag(b->slider, LV_OBJ_FLAG_CLICKABLE);
    // Keeps a vertical drag on the slider from being passed on as a scroll or gesture to its
    // parents.
    lv_obj_clear_flag(b->slider,
                      lv_obj_flag_t(LV_OBJ_FLAG_SCROLL_CHAIN | LV_OBJ_FLAG_GESTURE_BUBBLE));
    const lv_coord_t sw = ui_du_x(w), sh = ui_du_y(SLIDER_H);
    // Track, tick, fill and knob are siblings, and LVGL draws later ones on top: the fill covers
    // the track and the cap covers them all.
    lv_obj_t *track = ui_panel_create(b->slider, lv_coord_t((sw - TRACK_PX) / 2), 0, TRACK_PX, sh);
    ui_bg_color_set_raw(track, 0x000000);
    const lv_coord_t tick_w = ui_du_x(TICK_W);
    lv_obj_t *tick =
        ui_panel_create(b->slider, lv_coord_t((sw - tick_w) / 2), knob_centre(0), tick_w, 1);
    ui_bg_color_set(tick, TICK_RGB, LV_OPA_COVER);
    b->fill = ui_panel_create(b->slider, lv_coord_t((sw - TRACK_PX) / 2), 0, TRACK_PX, 0);
    b->knob = ui_knob_cap_create(b->slider, ui_du_x(KNOB_W), ui_du_y(KNOB_H));
    lv_obj_set_x(b->knob, lv_coord_t((sw - ui_du_x(KNOB_W)) / 2));
    const lv_coord_t box_w = ui_du_x(VALUE_W);
    // A child of the panel rather than of the slider, so a press on the box starts no drag. It is
    // centred on the slider's width in pixels.
    b->value_box = ui_panel_create(parent, lv_coord_t(o.x(x) + (sw - box_w) / 2), o.y(VALUE_Y),
                                   box_w, ui_du_y(VALUE_H));
    lv_obj_set_style_radius(b->value_box, 3, UI_SEL_MAIN);
    lv_obj_set_style_border_color(b->value_box, lv_color_white(), UI_SEL_MAIN);
    b->value_label = ui_label_create(b->value_box, 0, 0, 0, "", 3, ZERO_RGB, LV_TEXT_ALIGN_CENTER);
    lv_obj_center(b->value_label);
    for (lv_event_code_t code :
         {LV_EVENT_PRESSED, LV_EVENT_PRESSING, LV_EVENT_RELEASED, LV_EVENT_PRESS_LOST})
        lv_obj_add_event_cb(b->slider, geq_band_event_cb, code, b);
    lv_obj_add_event_cb(b->slider, geq_band_delete_cb, LV_EVENT_DELETE, b);
    // The slot has to be filled before geq_band_show, which ignores an empty one.
    geq_bands[i] = b;
    geq_band_show(i, 0);
    // The key must equal the one that the press handler in geq_band.cpp focuses, BAND_KEY plus the
    // band.
    ui_focus_register(b->slider, BAND_KEY + i, geq_band_encoder_cb, b);
}

void meters_create(lv_obj_t *parent, const origin_t &o, int32_t width) {
    // The meter builder gets the panel's offset in pixels and negated, next to design positions
    // that leave the offset out.
    const lv_coord_t dx = lv_coord_t(-ui_du_x(o.dx)), dy = lv_coord_t(-ui_du_y(o.dy));
    if (geq_meter_ids.in >= 0)
        meter_bar_scale_create(parent, dx, dy, METER_IN_X, SLIDER_Y, SLIDER_H, geq_meter_ids.in,
                               "IN");
    if (geq_meter_ids.out >= 0)
        meter_bar_scale_create(parent, dx, dy, width + METER_OUT_FROM, SLIDER_Y, SLIDER_H,
                               geq_meter_ids.out, "OUT");
    geq_meter_ids = {-1, -1};
    meter_bars_start();
}

void scale_create(lv_obj_t *parent, const origin_t &o, int32_t pitch) {
    // The text tops stand 8, 7 and 6 rows above the knob centres they mark: 171 + 21 = 192, 171 +
    // 156 = 327 and 171 + 291 = 462.
    const struct {
        const char *text;
        int32_t y;
    } marks[] = {{"12", 184}, {"0", 320}, {"-12", 456}};
    // Centred on their column; a text wider than it reaches past it on both sides.
    for (int32_t x : {SCALE_X, GEQ_BANDS * pitch + SCALE_FROM})
        for (const auto &mark : marks) {
            const lv_coord_t tw = font_text_width(mark.text, font_get(2));
            ui_label_create(parent, lv_coord_t(o.x(x) + (ui_du_x(SCALE_W) - tw) / 2), o.y(mark.y),
                            0, mark.text, 2, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
        }
}

void buttons_create(lv_obj_t *parent, const origin_t &o, int32_t width) {
    // Local, as nothing touches RESET after its handler is attached; geq_on_btn is global because
    // every refresh updates the switch.
    ui_button_t reset;
    ui_button_create_fit(&reset, parent, o.x(width + RESET_FROM), o.y(RESET_Y), ui_du_x(RESET_W),
                         ui_du_y(RESET_H), "RESET", 3);
    lv_obj_add_event_cb(reset.btn, geq_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // The switch keeps its pixel size: on a narrow canvas the button widens to the left.
    const lv_coord_t w = std::max<lv_coord_t>(ui_du_x(ON_W), UI_SWITCH_W + 4);
    const lv_coord_t x = lv_coord_t(o.x(width + ON_FROM) + ui_du_x(ON_W) - w);
    ui_button_create(&geq_on_btn, parent, x, o.y(ON_Y), w, ui_du_y(ON_H), "ON", 2);
    ui_button_make_switch_row(&geq_on_btn, SWITCH_ON_RGB, false);
    lv_obj_add_event_cb(geq_on_btn.btn, geq_on_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // Clears geq_on_btn, which geq_panel_refresh tests before it touches the switch.
    lv_obj_add_event_cb(geq_on_btn.btn, geq_on_delete_cb, LV_EVENT_DELETE, nullptr);
    // Its name stands left of the switch.
    lv_obj_t *caption = ui_label_create(parent, 0, 0, 0, "ON", 2, CAPTION_RGB, LV_TEXT_ALIGN_LEFT);
    // The caption's size comes from its text and is known only after a layout; the position below
    // is computed from it.
    lv_obj_update_layout(caption);
    lv_obj_set_pos(caption, lv_coord_t(x - ui_du_x(8) - lv_obj_get_width(caption)),
                   lv_coord_t(o.y(ON_Y) + (ui_du_y(ON_H) - lv_obj_get_height(caption)) / 2));
}

} // namespace

void geq_panel_create(lv_obj_t *parent, int32_t dx, int32_t dy, int32_t width,
                      const geq_ops_t *ops) {
    geq_ops = ops;
    const origin_t o = {dx, dy};
    // A width of 1110 gives 978 / 15 = 65 units per band; the remainder of 3 stays unused on the
    // right.
    const int32_t pitch = (width - BAND_LESS) / GEQ_BANDS;
    title_create(parent, o, width);
    // Created before the meters, scales and bands, its siblings, so that it lies behind them.
    lv_obj_t *area = ui_panel_create(parent, o.x(AREA_X), o.y(AREA_Y), ui_du_x(width - AREA_LESS),
                                     ui_du_y(AREA_H));
    ui_bg_color_set(area, AREA_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(area, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(area, ui_color_theme(AREA_BORDER_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(area, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(area, 4, UI_SEL_MAIN);
    meters_create(parent, o, width);
    scale_create(parent, o, pitch);
    for (int i = 0; i < GEQ_BANDS; i++) band_create(parent, o, i, pitch);
    buttons_create(parent, o, width);
}

void geq_panel_meters_set(int32_t in, int32_t out) {
    geq_meter_ids = {in, out};
}

// Null slots and a deleted ON button are skipped, so a parameter change that arrives after the
// panel's deletion reaches no dead widget.
void geq_panel_refresh(void) {
    if (!geq_ops) return;
    for (int i = 0; i < GEQ_BANDS; i++)
        if (geq_bands[i]) geq_band_show(i, geq_ops->band_get(i));
    if (geq_on_btn.btn) ui_switch_button_refresh(&geq_on_btn, geq_ops->on_get() != 0);
}

void geq_band_show(int band, int32_t value) {
    if (band < 0 || band >= GEQ_BANDS || !geq_bands[band]) return;
    geq_band_t &b = *geq_bands[band];
    const int32_t v = std::clamp<int32_t>(value, GEQ_GAIN_MIN, GEQ_GAIN_MAX);
    const lv_coord_t centre = knob_centre(v), zero = knob_centre(0);
    // Done even for an unchanged value: LVGL reports the cap's real height only after a layout, so
    // the position from the first show may be off and a later call corrects it.
    lv_obj_set_y(b.knob, lv_coord_t(centre - lv_obj_get_height(b.knob) / 2));
    if (v == b.last_shown) return;
    b.last_shown = v;
    // The fill spans from the 0 dB line to the knob. On a 1000 px high display +12 dB starts it at
    // 21 with height 135, and -12 dB starts it at 156 with the same height.
    lv_obj_set_y(b.fill, std::min(centre, zero));
    lv_obj_set_height(b.fill, lv_coord_t(std::abs(centre - zero)));
    const uint32_t text_rgb = v > 0 ? UP_RGB : v < 0 ? DOWN_RGB : ZERO_RGB;
    ui_bg_color_set(b.fill, text_rgb, v ? LV_OPA_COVER : LV_OPA_TRANSP);
    if (v)
        ui_bg_color_set(b.value_box, v > 0 ? UP_BOX_RGB : DOWN_BOX_RGB, LV_OPA_COVER);
    else
        ui_bg_color_set_raw(b.value_box, 0x000000);
    lv_obj_set_style_text_color(b.value_label, ui_color_theme(text_rgb), UI_SEL_MAIN);
    char text[16];
    value_text(v, text, sizeof text);
    lv_label_set_text(b.value_label, text);
    lv_obj_center(b.value_label);
}
