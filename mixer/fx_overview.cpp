// The effects page's PARAMETERS view: the processor selector, the name, the two parameter rows
// with TAP, the type grid and the PEQ card; the rows' and the grid's looks follow the type word
// and the parameters.
#include "channel/chan_page.h"
#include "channel/peq_model.h"
#include "mixer/fx_page.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_eq_curve.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Design units. The selector's two columns and its rows, which close up from the seventh on.
constexpr int32_t SELECTOR_X[2] = {6, 97}, SELECTOR_W = 85, SELECTOR_Y = 70, SELECTOR_PITCH = 72;
// The late figures keep the 6 unit gap: row 5 ends at 70 + 5 * 72 + 66 = 496 and row 6 starts at
// 64 + 6 * 73 = 502. Changing one of them alone breaks the join.
constexpr int32_t SELECTOR_H = 66, SELECTOR_LATE_Y = 64, SELECTOR_LATE_PITCH = 73;
constexpr int32_t SELECTOR_LATE_H = 67;
constexpr int SELECTOR_LATE_ROW = 6;
// The rows of the view.
constexpr int32_t LEFT_X = 263, END_X = 1234, TOP_Y = 110, TOP_RULE_X = 340, ROW_Y = 136;
// The boxes of this row stand 20 units apart: the name ends at 503, the parameters run from 523 to
// 783 and 803 to 1063, and TAP fills 1083 to 1234.
constexpr int32_t ROW_H = 86, NAME_W = 240, PARAM_X[FX_PARAM_ROWS] = {523, 803}, PARAM_W = 260;
constexpr int32_t PARAM_NAME_DX = 14, PARAM_NAME_Y = 145, PARAM_VALUE_Y = 167, BAR_Y = 210;
// The bar's full width is the box less the 14 unit inset on both sides, 260 - 28.
constexpr int32_t BAR_W = 232, BAR_H = 4, TAP_X = 1083, TAP_W = 151;
constexpr int32_t TYPE_Y = 266, TYPE_RULE_X = 385, TYPE_RULE_EQ_END = 904, GRID_Y = 292;
constexpr int32_t GRID_PITCH_Y = 78, GRID_H = 70, GRID_GAP = 8, GRID_COLUMNS = 4;
// The PEQ card is as tall as four rows of the type grid, 3 * 78 + 70 = 304, and ends at END_X, 924
// + 310 = 1234.
constexpr int32_t PROC_X = 924, PROC_RULE_X = 1046, PEQ_W = 310, PEQ_H = 304;
// A type button's texts: its name fitted to the width less 16, cut at the width less 12 and
// 6 units below the middle; its number at the top left.
constexpr int32_t TYPE_FIT_LESS = 16, TYPE_CUT_LESS = 12, TYPE_NAME_DOWN = 6;
constexpr int32_t NUMBER_X = 10, NUMBER_Y = 6, NUMBER_W = 30;
constexpr uint32_t ROW_NAME_RGB = 0xB3B9C0;
// The looks of the rows and of the type buttons.
constexpr uint32_t CHOSEN_RGB = 0x0B3A4D, ROW_RGB = 0x1E2126, TYPE_RGB = 0x353A41;
constexpr int32_t ROW_RADIUS = 12, TYPE_RADIUS = 8;

void selector_create(lv_obj_t *parent) {
    for (int i = 0; i < model_desc->fx_count; i++) {
        // Processors fill the rows from left to right: index 13 lands in row 6, right column, and
        // is placed with the late figures.
        const int r = i / 2;
        const bool late = r >= SELECTOR_LATE_ROW;
        const int32_t y =
            late ? SELECTOR_LATE_Y + SELECTOR_LATE_PITCH * r : SELECTOR_Y + SELECTOR_PITCH * r;
        char name[MODEL_NAME_LEN_MAX + 1];
        model_fx_name(i, name, sizeof name);
        const lv_coord_t w = ui_du_x(SELECTOR_W);
        ui_button_t b;
        ui_button_create(&b, parent, ui_du_x(SELECTOR_X[i % 2]), ui_du_y(y), w,
                         ui_du_y(late ? SELECTOR_LATE_H : SELECTOR_H), "", 3);
        // A console name is shown as it is, never translated, and cut where it is too long.
        namedit_name_label_fit(b.label, name, lv_coord_t(w - 2 * UI_TEXT_FIT_MARGIN));
        // Only the other processors' buttons get the name's colour bar; the current one shows the
        // accent state instead.
        if (i == fx_current)
            ui_button_set_state(&b, UI_BTN_ACCENT);
        else
            namedit_color_bar_bind(b.btn, model_fx_name_slot(i), UI_COLOR_TAG_BAR_4);
        lv_obj_add_event_cb(b.btn, nav_fx_clicked_cb_2, LV_EVENT_CLICKED, ui_user_from_int(i));
    }
}

void name_row_create(lv_obj_t *parent) {
    const int f = fx_current;
    ui_caption_rule_create(parent, LEFT_X, TOP_Y, TOP_RULE_X, END_X, "EFFECT", false);
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    std::snprintf(fallback, sizeof fallback, "FX%d", f + 1);
    model_fx_name(f, name, sizeof name);
    namedit_header_create(parent, model_fx_name_slot(f), name, fallback, LEFT_X, ROW_Y, NAME_W,
                          ROW_H);
    // The rows are made with empty texts and bars of no width; fx_param_labels_update fills them
    // at the end of fx_overview_create.
    for (int r = 0; r < FX_PARAM_ROWS; r++) fx_param_row_create(parent, r, PARAM_X[r]);
    ui_button_create(&fx_tap_button, parent, ui_du_x(TAP_X), ui_du_y(ROW_Y), ui_du_x(TAP_W),
                     ui_du_y(ROW_H), "TAP", 4);
    lv_obj_add_event_cb(fx_tap_button.btn, fx_tap_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // Forgets an earlier tap, so the first tap on a newly built page only starts the timing.
    fx_tap_last = 0;
}

// Type n's button in the grid's cell: the name after "n. " in the largest size that fits.
void type_button_create(lv_obj_t *parent, int n, ui_span_t cell, int32_t y) {
    const char *text = fx_type_record(fx_current, n).name;
    // Drops the number in front of the name, since it gets a label of its own: "3. Plate" would
    // show as "Plate". A name without ". " is used whole.
    const char *dot = std::strstr(text, ". ");
    const char *name = dot ? dot + 2 : text;
    // Types count from 1 and the button array from 0.
    ui_button_t &b = fx_type_buttons[n - 1];
    ui_button_create(&b, parent, ui_du_x(cell.x), ui_du_y(y), ui_du_x(cell.w), ui_du_y(GRID_H), "",
                     3);
    lv_label_set_text(b.label, name);
    // Below the fitted sizes, on a narrow canvas, the smallest size rather than a cut name.
    lv_obj_set_style_text_font(
        b.label, font_get(chan_value_font_fit(name, ui_du_x(cell.w - TYPE_FIT_LESS), 3)),
        UI_SEL_MAIN);
    lv_label_set_long_mode(b.label, LV_LABEL_LONG_CLIP);
    // Clipping needs a fixed width; a label sized by its content would run past the button
    // instead.
    lv_obj_set_width(b.label, ui_du_x(cell.w - TYPE_CUT_LESS));
    lv_obj_set_style_text_align(b.label, LV_TEXT_ALIGN_CENTER, UI_SEL_MAIN);
    lv_obj_align(b.label, LV_ALIGN_CENTER, 0, ui_du_y(TYPE_NAME_DOWN));
    char number[12];
    std::snprintf(number, sizeof number, "%d", n);
    // The number is a child of the button, so its position counts from the button's corner and not
    // from the page.
    ui_label_create(b.btn, ui_du_x(NUMBER_X), ui_du_y(NUMBER_Y), ui_du_x(NUMBER_W), number, 1,
                    ROW_NAME_RGB, LV_TEXT_ALIGN_LEFT);
    lv_obj_add_event_cb(b.btn, fx_type_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(n));
}

void type_grid_create(lv_obj_t *parent, bool eq) {
    // With a PEQ card the grid stops at 904, leaving 641 units for the four columns; without one
    // it takes all 971 up to END_X.
    const int32_t end = eq ? TYPE_RULE_EQ_END : END_X;
    ui_caption_rule_create(parent, LEFT_X, TYPE_Y, TYPE_RULE_X, end, "EFFECT TYPE", false);
    for (int n = 1; n <= FX_TYPE_COUNT; n++) {
        // Type 6 falls in column 1 of row 1, at y 292 + 78 = 370.
        const int column = (n - 1) % GRID_COLUMNS, row = (n - 1) / GRID_COLUMNS;
        type_button_create(parent, n,
                           ui_slot_span(LEFT_X, end - LEFT_X, GRID_COLUMNS, GRID_GAP, column),
                           GRID_Y + GRID_PITCH_Y * row);
    }
    param_subscribe(fx_type_id(fx_current), fx_type_param_cb, nullptr);
    // Gives the new buttons their first look; later changes come through the subscription above.
    fx_type_grid_update();
}

void peq_card_create(lv_obj_t *parent) {
    const int f = fx_current;
    ui_caption_rule_create(parent, PROC_X, TYPE_Y, PROC_RULE_X, END_X, "PROCESSING", true);
    lv_obj_t *inner =
        chan_switch_card_create(parent, PROC_X, GRID_Y, PEQ_W, PEQ_H, "PEQ", fx_peq_open_clicked_cb,
                                nullptr, peq_fx_on_param_id(f));
    ui_eq_curve_bind(inner, UI_EQ_CURVE_FX, f);
}

// A row's name, value text and bar for the type now.
void row_show(int row) {
    const fx_param_row_t &r = fx_param_rows[row];
    // A row that has not been built has no labels to write to.
    if (!r.box) return;
    const fx_param_desc_t &d = fx_type_current(fx_current).rows[row];
    const uint16_t v = param_get(fx_param_id(fx_current, row));
    lv_label_set_text(r.name, d.name);
    char text[24];
    fx_value_text(d.unit, v, text, sizeof text);
    lv_label_set_text(r.value, text);
    // The bar is the value's share of the type's maximum: 50 of 200 gives 232 * 50 / 200 = 58
    // units. A value above the maximum, possible after a change of type, fills the bar, and a
    // maximum of 0 gives an empty one without dividing.
    const int max = fx_row_max_of(d);
    const long w = max ? std::lround(double(BAR_W) * std::min<int>(v, max) / max) : 0;
    lv_obj_set_width(r.bar, ui_du_x(int32_t(w)));
}

// Sets each property for both states, so a button that loses the choice goes fully back to the
// plain look.
void button_look(const ui_button_t &b, bool chosen) {
    ui_bg_color_set(b.btn, chosen ? CHOSEN_RGB : TYPE_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(b.btn, chosen ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(b.btn, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(b.btn, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(b.btn, TYPE_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_text_color(
        b.label, ui_color_565(chosen ? UI_COLOR_ACCENT : UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
}

} // namespace

void fx_overview_create(lv_obj_t *parent) {
    // One test decides both the card and the grid's width, so the two cannot overlap.
    const bool eq = peq_fx_index_valid(fx_current) != 0;
    selector_create(parent);
    name_row_create(parent);
    type_grid_create(parent, eq);
    if (eq) peq_card_create(parent);
    // Has to come last: it writes to the row labels and to the TAP button made above.
    fx_param_labels_update();
}

void fx_param_row_create(lv_obj_t *parent, int row, int32_t x) {
    fx_param_row_t &r = fx_param_rows[row];
    r.box = ui_panel_create(parent, ui_du_x(x), ui_du_y(ROW_Y), ui_du_x(PARAM_W), ui_du_y(ROW_H));
    lv_obj_add_flag(r.box, LV_OBJ_FLAG_CLICKABLE);
    ui_row_press_style(r.box);
    lv_obj_add_event_cb(r.box, fx_param_row_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(row));
    // Name, value and bar are siblings of the box, not children, so they use page positions; being
    // made after it, they are drawn on top.
    r.name = ui_label_create(parent, ui_du_x(x + PARAM_NAME_DX), ui_du_y(PARAM_NAME_Y),
                             ui_du_x(BAR_W), "", 2, ROW_NAME_RGB, LV_TEXT_ALIGN_LEFT);
    r.value = ui_label_create(parent, ui_du_x(x), ui_du_y(PARAM_VALUE_Y), ui_du_x(PARAM_W), "", 6,
                              0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    r.bar = ui_panel_create(parent, ui_du_x(x + PARAM_NAME_DX), ui_du_y(BAR_Y), 0, ui_du_y(BAR_H));
    ui_marker_style(r.bar);
    r.bar_full_w = ui_du_x(BAR_W);
    // Comes after the labels because it also colours the name.
    fx_param_row_style(row);
    const uint16_t id = fx_param_id(fx_current, row);
    param_subscribe(id, fx_param_value_cb, ui_user_from_int(row));
    if (fx_refs.value_fader) ui_fader_subscribe(fx_refs.value_fader, id);
}

void fx_param_row_style(int row) {
    const fx_param_row_t &r = fx_param_rows[row];
    if (!r.box) return;
    // A negative selection matches no row, so all of them get the plain look.
    const bool chosen = row == fx_param_row_selected;
    ui_bg_color_set(r.box, chosen ? CHOSEN_RGB : ROW_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(r.box, chosen ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(r.box, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(r.box, LV_OPA_COVER, UI_SEL_MAIN);
    lv_obj_set_style_radius(r.box, ROW_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_text_color(r.name, ui_color_565(UI_COLOR_DIM_TEXT), UI_SEL_MAIN);
}

// The user data is the row number itself, not a pointer to it. The value passed in is ignored, as
// row_show reads the store.
void fx_param_value_cb(uint16_t, uint16_t, void *row) {
    row_show(int(reinterpret_cast<intptr_t>(row)));
}

void fx_param_labels_update(void) {
    for (int r = 0; r < FX_PARAM_ROWS; r++) row_show(r);
    if (!fx_tap_button.btn) return;
    // TAP is hidden rather than deleted, so a later change to a type that uses it can bring it
    // back.
    if (fx_type_current(fx_current).tap)
        lv_obj_clear_flag(fx_tap_button.btn, LV_OBJ_FLAG_HIDDEN);
    else
        lv_obj_add_flag(fx_tap_button.btn, LV_OBJ_FLAG_HIDDEN);
}

void fx_type_grid_update(void) {
    const int t = fx_type_valid(param_get(fx_type_id(fx_current)));
    for (int n = 1; n <= FX_TYPE_COUNT; n++)
        if (fx_type_buttons[n - 1].btn) button_look(fx_type_buttons[n - 1], n == t);
}

// Only writes the type word; the highlight and the rows follow in fx_type_param_cb, so a change
// from the console takes the same path.
void fx_type_clicked_cb(lv_event_t *e) {
    param_set(fx_type_id(fx_current), uint16_t(ui_event_user_int(e)));
}

void fx_type_param_cb(uint16_t, uint16_t, void *) {
    fx_type_grid_update();
    const int row = fx_param_row_selected;
    if (row >= 0) {
        // The new type may have another range for the same row. fx_row_max is the scale of the two
        // conversions below, so it is renewed before the fader is bound again.
        fx_row_max = fx_row_max_of(fx_type_current(fx_current).rows[row]);
        if (fx_refs.value_fader)
            ui_fader_bind_param(fx_refs.value_fader, fx_param_id(fx_current, row));
    }
    fx_param_labels_update();
}

float fx_value_to_fraction(uint16_t value) {
    // No range, so no division; the fader position is 0. Otherwise 50 of 200 gives 0.25, and a
    // value past the maximum gives 1.
    if (fx_row_max <= 0) return 0.0f;
    return std::min(1.0f, float(value) / float(fx_row_max));
}

uint16_t fx_fraction_to_value(float fraction) {
    // Rounds to the nearest step, so that 0.25 of 200 comes back as 50; fractions outside 0 to 1
    // are held at the ends.
    return uint16_t(std::lroundf(float(fx_row_max) * std::clamp(fraction, 0.0f, 1.0f)));
}

void fx_tap_clicked_cb(lv_event_t *) {
    const uint32_t now = lv_tick_get();
    // 0 stands for no tap yet: the first tap just stores its time, and each later one measures
    // from the tap before it.
    if (fx_tap_last) {
        const uint32_t interval = lv_tick_elaps(fx_tap_last);
        const int max = fx_row_max_of(fx_type_current(fx_current).rows[0]);
        // The time goes to row 0, whichever row is chosen, in steps of 5 ms: taps 500 ms apart
        // write 100. A longer pause than the row can hold writes its maximum.
        param_set(fx_param_id(fx_current, 0),
                  uint16_t(std::min<uint32_t>(uint32_t(max), interval / 5)));
    }
    // A tick count of exactly 0 is stored as 1, or this tap would read as none.
    fx_tap_last = now ? now : 1;
}
