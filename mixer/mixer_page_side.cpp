// The side panel of sends: an FX return's sends to the aux buses and the mains, or an input
// channel's sends to the aux buses, the FX units and the mains.
#include "mixer/mixer_page_side.h"

#include "mixer/mixer_page.h"
#include "mixer/mixer_send_slider.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

#include <cstdio>

namespace {

constexpr size_t NAME_SIZE = MODEL_NAME_LEN_MAX + 1;
constexpr size_t TITLE_SIZE = 2 * NAME_SIZE;
constexpr lv_coord_t PANEL_W = 160, FIRST_ROW_Y = 98, ROW_STEP = 26;
constexpr lv_coord_t SLIDER_DX = 15, SLIDER_W = 95, SLIDER_H = 6;
constexpr lv_coord_t LABEL_DX = 116, LABEL_W = 46;
constexpr uint32_t PANEL_RGB = 0x102031;

// Builds the rows one below the other.
struct rows_t {
    lv_obj_t *parent;
    lv_coord_t x;
    lv_coord_t y;

    void add(uint16_t id, const char *label) {
        mixer_send_slider_create(parent, lv_coord_t(x + SLIDER_DX), y, SLIDER_W, SLIDER_H, id);
        ui_label_boxed_create(parent, lv_coord_t(x + LABEL_DX), lv_coord_t(y - 8), LABEL_W, label,
                              2, 0xFFFFFF, 1);
        y = lv_coord_t(y + ROW_STEP);
    }
};

void title_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, const char *title) {
    ui_label_boxed_create(parent, lv_coord_t(x + 4), y, PANEL_W, title, 4, 0xFFFFFF, 0);
}

void fx_rows_create(rows_t &rows, int fx) {
    const model_desc_t &m = *model_desc;
    const uint16_t f = model_fx_base(fx);
    char name[NAME_SIZE];
    for (int k = 0; k < m.aux_count; k++) {
        model_aux_name(k, name, sizeof name);
        rows.add(uint16_t(f + m.fx_aux_send + k), name);
    }
    model_main_name(0, name, sizeof name);
    rows.add(uint16_t(f + m.fx_main_send_l), name);
    model_main_name(1, name, sizeof name);
    rows.add(uint16_t(f + m.fx_main_send_r), name);
}

// The aux and FX send rows of channel c (block b); with a fixed partner (block p, 0 for none)
// each send repeats on the partner's same send.
void bus_send_rows_create(rows_t &rows, uint16_t b, uint16_t p) {
    const model_desc_t &m = *model_desc;
    char name[NAME_SIZE];
    auto row = [&](int offset) {
        rows.add(uint16_t(b + offset), name);
        if (p) param_mirror_add(uint16_t(b + offset), uint16_t(p + offset));
    };
    for (int k = 0; k < m.aux_count; k++) {
        model_aux_name(k, name, sizeof name);
        row(m.ch_aux_send + k);
    }
    for (int k = 0; k < m.fx_count; k++) {
        model_fx_name(k, name, sizeof name);
        row(m.ch_fx_send + k);
    }
}

// The main sends. A fixed pair feeds main L only from its lower channel and main R only from its
// upper one: each row writes one channel's send and zeroes the other channel's.
void main_send_rows_create(rows_t &rows, int c, bool fixed_pair) {
    const model_desc_t &m = *model_desc;
    char left[NAME_SIZE], right[NAME_SIZE];
    model_main_name(0, left, sizeof left);
    model_main_name(1, right, sizeof right);
    if (!fixed_pair) {
        rows.add(uint16_t(model_channel_base(c) + m.ch_main_send_l), left);
        rows.add(uint16_t(model_channel_base(c) + m.ch_main_send_r), right);
        return;
    }
    const uint16_t lower = model_pair_lower_base(c), upper = model_pair_upper_base(c);
    const uint16_t row_l = uint16_t(lower + m.ch_main_send_l);
    const uint16_t row_r = uint16_t(upper + m.ch_main_send_r);
    param_mirror_add_clear(row_l, uint16_t(upper + m.ch_main_send_l), 0);
    param_mirror_add_clear(row_r, uint16_t(lower + m.ch_main_send_r), 1);
    rows.add(row_l, left);
    rows.add(row_r, right);
}

// A linked pair is shown and addressed through its even channel.
void channel_rows_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, rows_t &rows, int c) {
    char title[TITLE_SIZE];
    if (param_channel_link_decode(model_channel_base(c), nullptr, nullptr)) {
        c &= ~1;
        char first[NAME_SIZE], second[NAME_SIZE];
        model_channel_name(c, first, sizeof first);
        model_channel_name(c + 1, second, sizeof second);
        std::snprintf(title, sizeof title, "%s/%s", first, second);
    } else {
        model_channel_name(c, title, sizeof title);
    }
    title_create(parent, x, y, title);
    const int partner = strip_fixed_partner(c);
    bus_send_rows_create(rows, model_channel_base(c),
                         partner >= 0 ? model_channel_base(partner) : 0);
    main_send_rows_create(rows, c, partner >= 0);
}

} // namespace

void mixer_side_panel_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h) {
    const model_desc_t &m = *model_desc;
    lv_obj_t *box = ui_panel_create(parent, lv_coord_t(x + 4), y, PANEL_W, h);
    ui_bg_color_set_opaque(box, PANEL_RGB);
    lv_obj_set_style_radius(box, 4, 0);

    rows_t rows{parent, x, FIRST_ROW_Y};
    const int fx = mixer_fx_selected_get();
    if (fx >= 0 && fx < m.fx_count && m.fx_stride) {
        char name[NAME_SIZE];
        model_fx_name(fx, name, sizeof name);
        title_create(parent, x, y, name);
        fx_rows_create(rows, fx);
        return;
    }
    const int c = nav_strip_selected_get();
    if (c >= 0 && c < 256) channel_rows_create(parent, x, y, rows, c);
}
