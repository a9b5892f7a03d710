// The strip thumbnails, the processing cards' curves and the effects page's picture.
#include "channel/peq_thumb.h"

#include "channel/peq_editor.h"
#include "channel/peq_model.h"
#include "channel/peq_segment.h"
#include "ui/nav_state.h"
#include "ui/ui_graph.h"
#include "ui/ui_popup.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws small EQ curves from a code in each object's user data, without touching the editor's EQ
// target. A painter gets the response in dB for its columns, turns it into rows, fills towards the
// 0 dB row and, for strips and cards, lays the anti-aliased curve on top. The painters share the
// drawing globals ui_graph_direct and ui_graph_alpha, which they put back when done.
// peq_hooks_fill hands the card painter and the subscribe functions to the UI kit.
constexpr uint32_t CURVE_RGB = 0x03B1E7;
constexpr uint32_t STRIP_FILL_RGB = 0x1879C5;
constexpr lv_opa_t STRIP_FILL_OPA = 70, CARD_FILL_OPA = 60, FX_BAR_OPA = 141;
// The 565 colours are drawn as they stand, while the curve and strip fill colours pass through
// ui_theme_color first.
constexpr uint16_t ZERO_LINE_565 = 0x39E8, CARD_GUIDE_565 = 0x2146, CARD_FILL_565 = 0x059C;
constexpr uint32_t FX_BAR_RGB = 0x229AFF;
// Strip thumbnails show +-12 dB, cards +-15 dB.
constexpr float STRIP_RANGE_DB = 12.0f, STRIP_EDGE_PX = 3.5f, CARD_RANGE_DB = 15.0f;
// The effects page's picture, in design units: its columns, 0 dB row, scale and rows.
constexpr int32_t FX_ORIGIN_X = 5, FX_ORIGIN_Y = 267, FX_X0 = 7, FX_X1 = 181;
constexpr float FX_ZERO = 311.0f, FX_UNITS_PER_DB = 3.5f, FX_TOP = 269.0f, FX_BOTTOM = 353.0f;

// 20 Hz .. 20 kHz over three decades.
float log_sweep_hz(float t) {
    // Equal steps of t are equal frequency ratios: 0 gives 20 Hz, 1/3 gives 200 Hz, 2/3 gives 2
    // kHz and 1 gives 20 kHz.
    return 20.0f * std::pow(1000.0f, t);
}

// Pixels may go straight into the draw buffer for the painter's duration when nothing masks it.
class direct_scope {
public:
    explicit direct_scope(lv_draw_ctx_t *ctx) : kept(ui_graph_direct) {
        ui_graph_direct = ctx->buf && ctx->buf_area && !lv_draw_mask_is_any(ctx->clip_area);
    }
    // Puts back the value found on entry, not 0, so scopes can be nested.
    ~direct_scope() { ui_graph_direct = kept; }
    // A copy would write the flag back a second time, at the end of its own life.
    direct_scope(const direct_scope &) = delete;
    direct_scope &operator=(const direct_scope &) = delete;

private:
    uint8_t kept;
};

// Fills column x from the centre row (exclusive) to row `to` (inclusive).
void fill_from_centre(lv_draw_ctx_t *ctx, lv_coord_t x, int32_t centre, int32_t to,
                      void (*fill)(lv_draw_ctx_t *, lv_coord_t, lv_coord_t, lv_coord_t)) {
    if (to == centre) return;
    // With the centre at row 20, to = 15 fills 15..19 and to = 24 fills 21..24, so the 0 dB row is
    // never tinted.
    const int32_t a = to < centre ? to : centre + 1, b = to < centre ? centre - 1 : to;
    fill(ctx, x, lv_coord_t(a), lv_coord_t(b));
}

void strip_fill(lv_draw_ctx_t *ctx, lv_coord_t x, lv_coord_t y1, lv_coord_t y2) {
    static const uint16_t fill_565 = ui_rgb565(ui_theme_color(STRIP_FILL_RGB));
    ui_fill_rect_565(ctx, x, y1, x, y2, fill_565, STRIP_FILL_OPA);
}

void card_fill(lv_draw_ctx_t *ctx, lv_coord_t x, lv_coord_t y1, lv_coord_t y2) {
    ui_fill_rect_565(ctx, x, y1, x, y2, CARD_FILL_565, CARD_FILL_OPA);
}

float card_y(int32_t code, int i, int32_t w, int32_t h, int32_t top) {
    // i / w stays below 1, so the last column ends just short of 20 kHz; the strip divides by n -
    // 1 and reaches it.
    const float db = std::clamp(peq_card_response(code, log_sweep_hz(float(i) / float(w))),
                                -CARD_RANGE_DB, CARD_RANGE_DB);
    // At h = 60 one dB takes 2 rows: +15 dB gives top and -15 dB gives top + 60. That is one row
    // past the area, where peq_curve_segment_draw cuts the run.
    return float(top) + float(h) / 2.0f - float(h) * db / (2.0f * CARD_RANGE_DB);
}

void card_guides(lv_draw_ctx_t *ctx, const lv_area_t &a, int32_t w, int32_t h) {
    for (int k = 1; k <= 3; k++) {
        // A third and two thirds of the width are 200 Hz and 2 kHz on the log sweep.
        const lv_coord_t x = lv_coord_t(a.x1 + k * w / 3);
        ui_fill_rect_565(ctx, x, a.y1, x, a.y2, CARD_GUIDE_565, LV_OPA_COVER);
        // The middle line falls on a.y1 + h / 2, the same row the card painter fills from; the
        // outer two mark about +7.5 and -7.5 dB.
        const lv_coord_t y = lv_coord_t(a.y1 + k * h / 4);
        ui_fill_rect_565(ctx, a.x1, y, a.x2, y, k == 2 ? ZERO_LINE_565 : CARD_GUIDE_565,
                         LV_OPA_COVER);
    }
}

// What a painter works on: its draw context, its object's area and size, its user data.
struct painter_t {
    lv_draw_ctx_t *ctx;
    lv_area_t a;
    int32_t w, h;
    int32_t user;
};

painter_t painter_of(lv_event_t *e) {
    painter_t p;
    p.ctx = lv_event_get_draw_ctx(e);
    lv_obj_get_coords(lv_event_get_target(e), &p.a);
    p.w = lv_area_get_width(&p.a);
    p.h = lv_area_get_height(&p.a);
    p.user = ui_event_user_int(e);
    return p;
}

} // namespace

void peq_strip_source_sweep(int code, const float *hz, float *db, int n) {
    // The test for -100 must come before the one for -2, which would also match it. So -2 is bus
    // 0, -99 is bus 97 and -100 is effects return 0; the main codes 256 and 257 cannot be
    // expressed here.
    if (code >= 0)
        peq_channel_response_sweep(code, hz, db, n);
    else if (code <= -100)
        peq_fx_response_sweep(-code - 100, hz, db, n);
    else if (code <= -2)
        peq_bus_response_sweep(-2 - code, hz, db, n);
    else
        std::fill(db, db + n, 0.0f);
}

float peq_strip_source_response(int code, float hz) {
    float db = 0.0f;
    peq_strip_source_sweep(code, &hz, &db, 1);
    return db;
}

float peq_card_response(int32_t code, float hz) {
    const int kind = code >> 16, index = code & 0xFFFF;
    if (kind == PEQ_CARD_BUS) return peq_block_response_at(uint16_t(index), hz);
    if (kind == PEQ_CARD_FX) return peq_fx_response_at(index, hz);
    // Any kind other than bus or effects is taken as an input channel.
    return peq_channel_response_at(index, hz);
}

void peq_strip_thumb_draw_cb(lv_event_t *e) {
    const painter_t p = painter_of(e);
    lv_draw_ctx_t *ctx = p.ctx;
    const lv_area_t &a = p.a;
    const int32_t n = p.w, h = p.h, code = p.user;
    const int32_t c = a.y1 + h / 2;
    direct_scope direct(ctx);
    // Pixels per dB, with 3.5 pixels kept free at each edge: h = 47 gives (23.5 - 3.5) / 12, about
    // 1.67.
    const float scale = (float(h) / 2.0f - STRIP_EDGE_PX) / STRIP_RANGE_DB;
    // The whole sweep at once: the source's words and coefficients are read once per drawing.
    static std::vector<float> hz, db;
    // Static, so the storage is reused from one drawing to the next. A width of 0 or 1 skips the
    // loops, which also avoids dividing by n - 1 = 0.
    hz.resize(size_t(std::max(n, 0)));
    db.resize(hz.size());
    for (int32_t i = 0; i < n && n > 1; i++) hz[size_t(i)] = log_sweep_hz(float(i) / float(n - 1));
    if (n > 1) peq_strip_source_sweep(code, hz.data(), db.data(), n);
    float prev = -1.0f;
    for (int32_t i = 0; i < n && n > 1; i++) {
        const float y =
            std::clamp(float(c) - scale * db[size_t(i)], float(a.y1 + 1), float(a.y2 - 1));
        // Rounds away from the centre so that the fill reaches under the curve's partly covered
        // edge pixel and leaves no gap.
        const int32_t away = int32_t(y < float(c) ? std::floor(y) : std::ceil(y));
        const lv_coord_t x = lv_coord_t(a.x1 + i);
        fill_from_centre(ctx, x, c, away, strip_fill);
        peq_curve_segment_draw(ctx, x, prev, y, a.y1, a.y2, CURVE_RGB);
        prev = y;
    }
    // Drawn last, so the line stays visible over the curve.
    ui_fill_rect_565(ctx, a.x1, lv_coord_t(c), a.x2, lv_coord_t(c), ZERO_LINE_565, LV_OPA_COVER);
}

// The changed value is not needed, since the painter reads the words again. LVGL merges
// invalidations, so several changes before a refresh cost one drawing.
void peq_strip_thumb_param_cb(uint16_t, uint16_t, void *obj) {
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}

void peq_card_curve_draw_cb(lv_event_t *e) {
    const painter_t p = painter_of(e);
    lv_draw_ctx_t *ctx = p.ctx;
    const lv_area_t &a = p.a;
    const int32_t w = p.w, h = p.h, code = p.user;
    if (w < 1 || h < 1) return;
    direct_scope direct(ctx);
    card_guides(ctx, a, w, h);
    const int32_t centre = a.y1 + h / 2;
    // Each column costs a response call of its own, so only those inside the clip area are
    // computed.
    const int32_t first = std::max<int32_t>(0, ctx->clip_area->x1 - a.x1);
    const int32_t last = std::min<int32_t>(w - 1, ctx->clip_area->x2 - a.x1);
    // The run of the first column drawn starts where its left neighbour's curve lies.
    float prev = first > 0 ? card_y(code, first - 1, w, h, a.y1) : -1.0f;
    for (int32_t i = first; i <= last; i++) {
        const float y = card_y(code, i, w, h, a.y1);
        const lv_coord_t x = lv_coord_t(a.x1 + i);
        fill_from_centre(ctx, x, centre, int32_t(std::lround(y)), card_fill);
        peq_curve_segment_draw(ctx, x, prev, y, a.y1, a.y2, CURVE_RGB);
        prev = y;
    }
}

void peq_fx_curve_draw_cb(lv_event_t *e) {
    ui_graph_ctx_t g;
    ui_graph_ctx_init(&g, e, FX_ORIGIN_X, FX_ORIGIN_Y);
    const uint8_t kept_alpha = ui_graph_alpha;
    ui_graph_alpha = FX_BAR_OPA;
    // Forgets the last column drawn, so this picture does not continue from another one; the reset
    // at the end does the same for the next.
    ui_graph_last_x = UI_GRAPH_NO_COLUMN;
    for (int32_t x = FX_X0; x <= FX_X1; x++) {
        const float db = peq_fx_response_at(fx_current, chan_peq_thumb_x_to_freq(float(x)));
        // The limits equal +-12 dB: 311 - 3.5 x 12 = 269 and 311 + 42 = 353. A boost of 6 dB gives
        // row 290.
        const float y = std::clamp(FX_ZERO - FX_UNITS_PER_DB * db, FX_TOP, FX_BOTTOM);
        ui_graph_vline_draw(&g, x, int32_t(FX_ZERO), int32_t(std::lround(y)), FX_BAR_RGB);
    }
    ui_graph_alpha = kept_alpha;
    ui_graph_last_x = UI_GRAPH_NO_COLUMN;
}

void peq_hooks_fill(void) {
    peq_hooks_fill_law();
    ui_detail_hooks.eq_box_deselect = peq_value_box_deselect;
    ui_eq_curve_hooks.draw_cb = peq_card_curve_draw_cb;
    ui_eq_curve_hooks.bus_subscribe = peq_block_params_subscribe;
    ui_eq_curve_hooks.fx_subscribe = peq_fx_params_subscribe;
    ui_eq_curve_hooks.channel_subscribe = peq_channel_params_subscribe;
}
