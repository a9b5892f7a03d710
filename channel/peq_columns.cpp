// The PEQ editor's band columns: HP, LP and one per band, each a panel with a clickable header,
// its value boxes, the outer bands' type buttons and the filters' slope and characteristic
// buttons.
#include "channel/peq_editor.h"

#include "channel/peq_model.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdio>
#include <cstring>

// Builds the row of columns that goes with the EQ graph and turns presses on them into parameter
// writes. The type, slope and characteristic handlers write the type words with param_set and
// leave the buttons' look to the callbacks bound to those words, which redraw icon or caption from
// the value and then refresh the graph. A column's node number ties its panel to the graph node
// that is highlighted with it. The EQ target has to be set before building, since the parameter
// ids are worked out from it then.
lv_obj_t *peq_band_tabs[PEQ_NODES];
peq_slope_btn_t peq_slope_btns[PEQ_SLOPE_BTNS];

namespace {

// RESERVED is FIRST_X + BAND_SHIFT + GAP (196 + 14 + 10), which makes the last column end at the
// width passed in; change them together.
constexpr int32_t FIRST_X = 196, BAND_SHIFT = 14, GAP = 10, RESERVED = 220;
constexpr int32_t BOX_INSET = 8, BOX_GAP = 6, MARKER = 24, TITLE_MIN_W = 33;
constexpr int32_t TYPE_W = 42, TYPE_H = 28, TYPE_RADIUS = 14;
constexpr uint32_t COLUMN_BG = 0x1E2126, TITLE_RGB = 0xF5F7F9;
constexpr lv_coord_t COLUMN_RADIUS = 10, COLUMN_BORDER = 2, ICON_WIDTH = 2;
constexpr int ICON_POINTS = 7;

// The band-type icons, design units inside the button.
constexpr lv_point_t ICON_BELL[ICON_POINTS] = {{4, 17},  {11, 16}, {16, 10}, {20, 5},
                                               {24, 10}, {29, 16}, {36, 17}};
constexpr lv_point_t ICON_LOW_SHELF[ICON_POINTS] = {{4, 6},   {12, 6},  {17, 8}, {23, 15},
                                                    {28, 17}, {36, 17}, {36, 17}};
constexpr lv_point_t ICON_HIGH_SHELF[ICON_POINTS] = {{4, 17}, {12, 17}, {17, 15}, {23, 8},
                                                     {28, 6}, {36, 6},  {36, 6}};

const char *const TITLES_4[] = {"LOW", "L MID", "H MID", "HIGH"};
const char *const TITLES_5[] = {"LOW", "L MID", "MID", "H MID", "HIGH"};
const char *const TITLES_6[] = {"LOW", "L MID", "MID 1", "MID 2", "H MID", "HIGH"};

// A band-type button: its line and the icons scaled for this build (the line keeps pointing
// at them, so they live with the button).
struct type_btn_t {
    lv_obj_t *line;
    uint16_t type_id;
    int band; // 0-based
    lv_point_t icons[3][ICON_POINTS];
};

// Null for other band counts, such as seven; column_frame then leaves the title out.
const char *band_title(int band, int bands) {
    if (bands == 4) return TITLES_4[band];
    if (bands == 5) return TITLES_5[band];
    if (bands == 6) return TITLES_6[band];
    return nullptr;
}

int icon_of(uint16_t type) {
    if (type == PEQ_TYPE_LSHELF) return 1;
    if (type == PEQ_TYPE_HSHELF) return 2;
    return 0;
}

void type_btn_param_cb(uint16_t, uint16_t value, void *user) {
    auto *t = static_cast<type_btn_t *>(user);
    lv_line_set_points(t->line, t->icons[icon_of(value)], ICON_POINTS);
    peq_refresh();
}

// Band 1 turns into a low shelf and every other band into a high shelf; any shelf back into a
// bell. A shelf takes Q up to 2.00 only.
void type_btn_clicked_cb(lv_event_t *e) {
    const auto *t = static_cast<const type_btn_t *>(lv_event_get_user_data(e));
    const uint16_t type = param_get(t->type_id);
    const bool bell = type == PEQ_TYPE_BELL;
    const int shelf = t->band == 0 ? PEQ_TYPE_LSHELF : PEQ_TYPE_HSHELF;
    param_set(t->type_id, uint16_t(bell ? shelf : int(PEQ_TYPE_BELL)));
    const uint16_t q_id = uint16_t(t->type_id + PEQ_BAND_Q);
    // A bell at Q 3.50 becomes a shelf at 2.00; going back to a bell keeps 2.00, as the old Q is
    // not stored.
    if (bell && ui_q_word_hundredths(param_get(q_id)) > 200) param_set(q_id, 200);
}

void type_btn_create(lv_obj_t *parent, int32_t x, int32_t y, uint16_t type_id, int band) {
    ui_button_t b;
    ui_button_create(&b, parent, ui_du_x(x), ui_du_y(y), ui_du_x(TYPE_W), ui_du_y(TYPE_H), "", 2);
    lv_obj_set_style_radius(b.btn, TYPE_RADIUS, UI_SEL_MAIN);
    auto *t = static_cast<type_btn_t *>(ui_record_new(b.btn, sizeof(type_btn_t)));
    // Without the record the button stays blank and has no click handler.
    if (!t) return;
    const lv_point_t *const sources[3] = {ICON_BELL, ICON_LOW_SHELF, ICON_HIGH_SHELF};
    for (int k = 0; k < 3; k++)
        for (int i = 0; i < ICON_POINTS; i++)
            t->icons[k][i] = {ui_du_x(sources[k][i].x + 1), ui_du_y(sources[k][i].y + 2)};
    t->type_id = type_id;
    t->band = band;
    t->line = lv_line_create(b.btn);
    lv_obj_set_style_line_width(t->line, ICON_WIDTH, UI_SEL_MAIN);
    lv_obj_set_style_line_color(t->line, ui_color_565(UI_COLOR_BUTTON_TEXT), UI_SEL_MAIN);
    lv_obj_clear_flag(t->line, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(b.btn, type_btn_clicked_cb, LV_EVENT_CLICKED, t);
    ui_obj_param_bind(b.btn, type_id, type_btn_param_cb, t);
}

// The filter's kind by its type code: 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley.
int filter_kind(uint16_t code, int side) {
    // Codes from PEQ_CUT_BW24 up run in pairs, even offsets for HP and odd for LP; a 12 dB code is
    // raised by 12 to fall in the same range. On LP, PEQ_CUT_BW24 + 3 gives (3 - 1) / 2 = 1,
    // Bessel. A code past the three pairs counts as Butterworth.
    const int k = ((code < PEQ_CUT_BW24 ? code + 12 : code) - side - PEQ_CUT_BW24) / 2;
    return k >= 0 && k <= 2 ? k : PEQ_CUT_BUTTERWORTH;
}

// Both buttons of a filter are bound to the same type word, so this runs for each of them and
// picks the half of the code that the button shows.
void slope_btn_param_cb(uint16_t, uint16_t value, void *user) {
    const auto *s = static_cast<const peq_slope_btn_t *>(user);
    static const char *const kinds[] = {"BUTTER\nWORTH", "BESSEL", "LINKWITZ\n-RILEY"};
    const char *text =
        s->is_slope ? (value < PEQ_CUT_BW24 ? "12dB" : "24dB") : kinds[filter_kind(value, s->side)];
    // A narrow column (seven bands on a narrow canvas) takes a smaller size.
    const lv_coord_t w =
        lv_coord_t(lv_obj_get_style_width(s->button.btn, LV_PART_MAIN) - 2 * UI_TEXT_FIT_MARGIN);
    lv_obj_set_style_text_font(s->button.label, font_get(font_fit_select(text, w, 2)), UI_SEL_MAIN);
    lv_label_set_text(s->button.label, text);
    peq_refresh();
}

// Takes the type code apart into kind and slope, changes the one this button stands for and
// rebuilds the code, so the other survives. A 24 dB Bessel HP lies 2 + 12 above PEQ_CUT_BW12: the
// slope button drops that to 2, the characteristic button moves it to 4 + 12. After Linkwitz-Riley
// comes Butterworth again.
void slope_btn_clicked_cb(lv_event_t *e) {
    const auto *s = static_cast<const peq_slope_btn_t *>(lv_event_get_user_data(e));
    const uint16_t code = param_get(uint16_t(s->type_id));
    int kind = filter_kind(code, s->side), steep = code >= PEQ_CUT_BW24;
    if (s->is_slope)
        steep = !steep;
    else
        kind = (kind + 1) % 3;
    param_set(uint16_t(s->type_id), uint16_t(PEQ_CUT_BW12 + s->side + 2 * kind + 12 * steep));
    // This press selects no value box, so the column is highlighted directly.
    peq_band_tabs_highlight(s->side ? peq_lpf_node() : PEQ_NODE_H);
}

void slope_btns_create(lv_obj_t *parent, int32_t x, int32_t y, int32_t w, int32_t h, int side,
                       int32_t box_h) {
    const uint16_t type_id =
        uint16_t(peq_param_base() + (side ? PEQ_OFS_LPF_TYPE : PEQ_OFS_HPF_TYPE));
    // Slots 0 and 1 belong to HP, 2 and 3 to LP, the slope button first. It goes in the row below
    // the frequency box, the characteristic button in the row under that.
    for (int slope = 1; slope >= 0; slope--) {
        // The callbacks keep the address of this slot, so it has to outlive the function.
        peq_slope_btn_t &s = peq_slope_btns[2 * side + (1 - slope)];
        const int32_t by = y + (slope ? 1 : 2) * (box_h + BOX_GAP);
        ui_button_create(&s.button, parent, ui_du_x(x), ui_du_y(by), ui_du_x(w), ui_du_y(h), "", 2);
        s.type_id = type_id;
        s.side = side;
        s.is_slope = slope;
        lv_obj_add_event_cb(s.button.btn, slope_btn_clicked_cb, LV_EVENT_CLICKED, &s);
        ui_obj_param_bind(s.button.btn, type_id, slope_btn_param_cb, &s);
    }
}

// Selects the first value box listed for this node number; a column with no box in the list is
// only highlighted.
void header_clicked_cb(lv_event_t *e) {
    const int column = ui_event_user_int(e);
    for (int i = 0; i < peq_box_count; i++)
        if (peq_boxes[i].band == column) {
            peq_value_box_select(i);
            return;
        }
    peq_band_tabs_highlight(column);
}

// A column's place in design units. node indexes both peq_band_tabs and peq_nodes; for a band it
// is the band index plus one.
struct column_t {
    int32_t x, y, w, header_h, box_h;
    int node;
};

void column_frame(lv_obj_t *parent, const column_t &c, const char *title, bool type_button) {
    // Three rows, each followed by a gap, so the last gap is the bottom margin: 40 + 3 * 82 + 3 *
    // 6 = 304 for a channel.
    lv_obj_t *panel = ui_panel_create(parent, ui_du_x(c.x), ui_du_y(c.y), ui_du_x(c.w),
                                      ui_du_y(c.header_h + 3 * c.box_h + 3 * BOX_GAP));
    ui_bg_color_set(panel, COLUMN_BG, LV_OPA_COVER);
    lv_obj_set_style_radius(panel, COLUMN_RADIUS, UI_SEL_MAIN);
    lv_obj_set_style_border_width(panel, COLUMN_BORDER, UI_SEL_MAIN);
    lv_obj_set_style_border_color(panel, ui_color_565(UI_COLOR_CARD_BG), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(panel, LV_OPA_COVER, UI_SEL_MAIN);
    peq_band_tabs[c.node] = panel;
    lv_obj_t *header =
        ui_panel_create(parent, ui_du_x(c.x), ui_du_y(c.y), ui_du_x(c.w), ui_du_y(c.header_h));
    lv_obj_add_flag(header, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(header, header_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(c.node));
    lv_obj_t *marker =
        ui_panel_create(parent, ui_du_x(c.x + 10), ui_du_y(c.y + (c.header_h - MARKER) / 2),
                        ui_du_x(MARKER), ui_du_y(MARKER));
    ui_marker_style(marker);
    lv_obj_set_style_radius(marker, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    // The title starts 40 in. With a type button, which starts 50 from the right edge, a column
    // 148 wide leaves it 48; without one, 102.
    const int32_t title_w = c.w - (type_button ? 100 : 46);
    if (!title || title_w <= TITLE_MIN_W) return;
    // A narrow canvas takes a smaller size; a title that fits none stays away.
    const lv_coord_t w = ui_du_x(title_w);
    const int font = font_fit_select(title, w, 3);
    if (font_text_width(ui_text_translate(title), font_get(font)) > w) return;
    const lv_coord_t lh = lv_font_get_line_height(font_get(font));
    ui_label_create(parent, ui_du_x(c.x + 40),
                    lv_coord_t(ui_du_y(c.y) + (ui_du_y(c.header_h) - lh) / 2), w, title, font,
                    TITLE_RGB, LV_TEXT_ALIGN_LEFT);
}

// On a bus the model decides, not the band count; elsewhere a four-band EQ has no type buttons.
bool type_buttons_shown(int bands) {
    const model_desc_t &m = *model_desc;
    if (peq_bus_base) return m.wide_meters || m.peq_fifth_band;
    return bands >= 5;
}

void band_column(lv_obj_t *parent, const column_t &c, int band, int bands) {
    // A band's words lie type, frequency, gain, Q, so b is the type word and b + 1 + k matches
    // kinds[k].
    const uint16_t b = uint16_t(peq_param_base() + PEQ_BAND_WORDS * band);
    const bool typed = (band == 0 || band == bands - 1) && type_buttons_shown(bands);
    column_frame(parent, c, band_title(band, bands), typed);
    if (typed)
        type_btn_create(parent, c.x + c.w - TYPE_W - 8, c.y + (c.header_h - TYPE_H) / 2, b, band);
    const int kinds[3] = {PEQ_BOX_FREQ, PEQ_BOX_GAIN, PEQ_BOX_Q};
    for (int k = 0; k < 3; k++)
        peq_value_box_create(parent, c.x + BOX_INSET, c.y + c.header_h + k * (c.box_h + BOX_GAP),
                             c.w - 2 * BOX_INSET, c.box_h, uint16_t(b + 1 + k), kinds[k]);
}

void filter_column(lv_obj_t *parent, const column_t &c, int side) {
    column_frame(parent, c, side ? "LP" : "HP", false);
    const uint16_t id = uint16_t(peq_param_base() + (side ? PEQ_OFS_LPF_FREQ : PEQ_OFS_HPF_FREQ));
    const int32_t x = c.x + BOX_INSET, y = c.y + c.header_h, w = c.w - 2 * BOX_INSET;
    peq_value_box_create(parent, x, y, w, c.box_h, id, side ? PEQ_BOX_LPF_FREQ : PEQ_BOX_HPF_FREQ);
    slope_btns_create(parent, x, y, w, c.box_h, side, c.box_h);
}

} // namespace

void peq_band_columns_create(lv_obj_t *parent, int32_t w, int32_t y, int32_t header_h,
                             int32_t box_h, int bands) {
    // Restart the box list before the columns add to it, otherwise entries of an earlier build
    // would still count.
    peq_box_count = 0;
    peq_box_selected = -1;
    // For 1310 and five bands: (1310 - 50 - 220) / 7 = 148, pitch 158. LP starts at 354, the first
    // band at 196 + 316 + 14 = 526, and the last ends at 1306, the missing 4 being the division's
    // remainder.
    const int32_t cw = (w - GAP * bands - RESERVED) / (bands + 2), pitch = cw + GAP;
    filter_column(parent, {FIRST_X, y, cw, header_h, box_h, PEQ_NODE_H}, 0);
    filter_column(parent, {FIRST_X + pitch, y, cw, header_h, box_h, peq_lpf_node()}, 1);
    for (int i = 0; i < bands; i++)
        band_column(parent, {FIRST_X + (2 + i) * pitch + BAND_SHIFT, y, cw, header_h, box_h, i + 1},
                    i, bands);
}
