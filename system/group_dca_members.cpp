// The DCA group page's MEMBERS view: the rows of the grid, its cells over the DCAs' member
// words, the DCA selectors with their ON switches, and RESET.
#include "system/group_dca.h"

#include "mixer/mixer_page.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_matrix.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

// Builds the MEMBERS view and keeps its grid in step with the DCAs' member words. Opening the view
// fills group_dca_rows first, since the grid takes its row count and band split from it, and the
// cell callbacks later look up the channel index of a row there. Cell changes gather in
// group_dca_edit_words until group_dca_changes_apply stores them, while RESET writes the
// parameters directly. Redrawing runs through subscriptions to the member words, which the
// selectors set up. Opening another DCA switches to the same screen again, which builds the view
// anew.
group_dca_rows_t group_dca_rows;
uint16_t group_dca_edit_words[GROUP_COLUMNS_MAX][GROUP_WORDS_MAX];
int32_t group_dca_edit_pending;

namespace {

constexpr uint32_t SELECTOR_RGB = 0x1E2126;
// These are 16-bit colours for ui_color_565, unlike the 24-bit RGB constants beside them.
constexpr uint16_t SELECTED_TEXT = 0x059C, SELECTOR_TEXT = 0xF7BF;
constexpr uint32_t INPUT_RGB = 0x03B1E7, STEREO_RGB = 0xC89AF2, AUX_RGB = 0x3DBE6B;
// The first member word's offset in a DCA block.
constexpr int WORD_OFFSET = 4;

const model_desc_t &m() {
    return *model_desc;
}

void row_add(const char *name, int index, int partner) {
    group_dca_rows_t &r = group_dca_rows;
    // Once the table is full, further rows are dropped without notice, so count never exceeds the
    // array.
    if (r.count >= GROUP_DCA_ROWS_MAX) return;
    group_dca_row_t &row = r.rows[r.count++];
    group_name_copy(row.name, sizeof row.name, name);
    row.index = static_cast<uint8_t>(index);
    row.partner = static_cast<uint8_t>(partner);
    // A single row names itself as partner; a different partner makes it a pair, whose two
    // channels are edited together.
    row.members = partner != index ? 2 : 1;
}

bool linked(int slot) {
    return param_channel_link_decode(model_channel_base(slot), nullptr, nullptr) != 0;
}

// A strip of a layer: a fixed pair by its console name, a linked pair by its even slot with
// both names, any other channel alone.
void layer_slot_add(int slot) {
    // DIGI slots get their row from digi_row_add, after the effects returns, so a layer that lists
    // one must not add it twice.
    if (model_channel_is_digi(slot)) return;
    char name[GROUP_DCA_NAME_SIZE];
    const int p = m().stereo_partner[slot];
    if (p < 0 && linked(slot)) {
        // With slots 6 and 7 linked, slot 6 adds the row for both and slot 7 adds nothing. An even
        // slot without a following input slot is skipped too.
        if (slot % 2 || slot + 1 >= m().input_slots) return;
        group_input_pair_name(name, sizeof name, slot);
        row_add(name, slot, slot + 1);
        return;
    }
    model_channel_name(slot, name, sizeof name);
    // Only a higher partner makes a pair row, so the row's index is the lower slot of the two.
    row_add(name, slot, p > slot ? p : slot);
}

void layer_rows_add(void) {
    for (int l = 0; l < m().layer_count; l++) {
        const model_layer_t &layer = m().layers[l];
        for (int i = 0; i < layer.strip_count; i++) {
            const int strip = layer.strips[i];
            // Strip values outside the input slots are passed over, which also keeps the
            // stereo_partner lookup in layer_slot_add within its range.
            if (strip < 256 && strip < m().input_slots && strip < MODEL_INPUT_SLOTS_MAX)
                layer_slot_add(strip);
        }
    }
}

void digi_row_add(void) {
    char name[GROUP_DCA_NAME_SIZE];
    for (int s = 0; s < m().input_slots && s < MODEL_INPUT_SLOTS_MAX; s++) {
        if (!model_channel_is_digi(s)) continue;
        const int p = m().stereo_partner[s];
        // Only the first DIGI slot found is considered: a higher partner gives one pair row, no
        // partner gives a single row, and a lower partner gives no row.
        if (p >= 0 && p < s) return;
        model_channel_name(s, name, sizeof name);
        row_add(name, s, p > s ? p : s);
        return;
    }
}

void selector_create(lv_obj_t *parent, int dca, lv_coord_t x, lv_coord_t b) {
    char name[GROUP_DCA_NAME_SIZE];
    group_dca_name(dca, name, sizeof name);
    ui_button_t selector;
    ui_button_create(&selector, parent, x, ui_du_y(140), b, ui_du_y(64), "", 4);
    ui_bg_color_set_raw(selector.btn, SELECTOR_RGB);
    lv_obj_set_style_radius(selector.btn, 12, UI_SEL_MAIN);
    // A console name is shown as it is, never translated; on a narrow canvas in a smaller font
    // where it fits.
    const lv_coord_t label_w = std::max<lv_coord_t>(1, static_cast<lv_coord_t>(b - ui_du_x(96)));
    if (font_text_width(name, font_get(4)) > label_w)
        lv_obj_set_style_text_font(selector.label, font_get(font_fit_select(name, label_w, 3)),
                                   UI_SEL_MAIN);
    lv_label_set_text(selector.label, name);
    lv_label_set_long_mode(selector.label, LV_LABEL_LONG_DOT);
    lv_obj_set_width(selector.label, label_w);
    lv_obj_align(selector.label, LV_ALIGN_LEFT_MID, ui_du_x(12), 0);
    const bool current = dca == group_dca_current;
    lv_obj_set_style_text_color(selector.label,
                                ui_color_565(current ? SELECTED_TEXT : SELECTOR_TEXT), UI_SEL_MAIN);
    if (current) {
        lv_obj_set_style_border_width(selector.btn, 2, UI_SEL_MAIN);
        lv_obj_set_style_border_color(selector.btn, ui_color_565(SELECTED_TEXT), UI_SEL_MAIN);
        lv_obj_set_style_border_opa(selector.btn, LV_OPA_COVER, UI_SEL_MAIN);
    }
    lv_obj_add_event_cb(selector.btn, mixer_dca_select_clicked_cb, LV_EVENT_CLICKED,
                        ui_user_from_int(dca));
    // The switch is a sibling created after the selector, so it lies on top and takes its own
    // clicks; pressing it does not select the DCA.
    group_dca_on_btn_create(parent, static_cast<lv_coord_t>(x + b - ui_du_x(84)), ui_du_y(150),
                            ui_du_x(76), ui_du_y(44), dca);
    // Each selector subscribes to the member words of its own DCA, so together they cover the
    // columns shown, and a change to any of these words redraws the grid.
    for (int w = 0; w < group_dca_word_count(); w++)
        ui_obj_param_subscribe(selector.btn, group_dca_word_param(dca, w), group_dca_refresh_cb,
                               nullptr);
}

void grid_create(lv_obj_t *box, lv_coord_t w, lv_coord_t h) {
    matrix_spec_t grid{};
    grid.items = group_dca_rows.count;
    grid.columns = group_dca_columns();
    const lv_coord_t grid_h = static_cast<lv_coord_t>(h - 28);
    // The rows from the strip layers form a band of their own, apart from the effects, DIGI and
    // aux rows that follow them.
    matrix_bands_split(&grid, group_dca_rows.layer_rows, matrix_row_height_calc(grid_h, 30));
    grid.get = group_dca_cell_get_cb;
    grid.set = group_dca_cell_set_cb;
    grid.changed = group_dca_changes_apply;
    grid.row_label = group_dca_row_label_cb;
    grid.column_label = group_dca_column_label_cb;
    grid.cell_color = group_dca_row_color_cb;
    grid.column_click = group_dca_open_cb;
    grid.highlighted_column = group_dca_current;
    grid.title = "MEMBER";
    grid.cell_width = 50;
    grid.row_height = 30;
    grid.label_width = 110;
    matrix_create(box, 16, 12, static_cast<lv_coord_t>(w - 32), grid_h, &grid);
}

} // namespace

int32_t group_dca_columns(void) {
    return std::min<int32_t>(m().dca_count, GROUP_COLUMNS_MAX);
}

int32_t group_dca_word_count(void) {
    // The member words fill the rest of the block after the offset: a stride of 6 leaves 2. A
    // stride of 4 or less leaves none, and the clamp stops it from going negative.
    return std::clamp<int32_t>(m().dca_stride - WORD_OFFSET, 0, GROUP_WORDS_MAX);
}

uint16_t group_dca_word_param(int32_t dca, int32_t word) {
    // Callers can pass any indexes and must treat 0 as no word.
    if (dca < 0 || dca >= m().dca_count || word < 0 || word >= group_dca_word_count()) return 0;
    return static_cast<uint16_t>(model_dca_base(dca) + WORD_OFFSET + word);
}

void group_dca_name(int32_t dca, char *dst, size_t size) {
    char fallback[MODEL_DEFAULT_NAME_SIZE];
    std::snprintf(fallback, sizeof fallback, "DCA%d", dca + 1);
    model_slot_name(model_dca_name_slot(dca), fallback, dst, size);
}

void group_dca_rows_fill(void) {
    group_dca_rows.count = 0;
    layer_rows_add();
    // Taken before the other rows are added, because it marks where the grid's first band ends.
    group_dca_rows.layer_rows = group_dca_rows.count;
    char name[GROUP_DCA_NAME_SIZE];
    for (int f = 0; f < m().fx_count; f++) {
        model_fx_name(f, name, sizeof name);
        row_add(name, m().input_slots + f, m().input_slots + f);
    }
    digi_row_add();
    // Member bits number the inputs first, then the effects returns, then the aux buses: with 32
    // input slots and 4 effects, the first effects return is index 32 and the first aux bus is 36.
    // group_dca_row_color_cb relies on the same order.
    const int first_aux = m().input_slots + m().fx_count;
    for (int a = 0; a < m().aux_count; a++) {
        model_aux_name(a, name, sizeof name);
        row_add(name, first_aux + a, first_aux + a);
    }
}

void group_dca_members_create(lv_obj_t *parent) {
    group_dca_rows_fill();
    // Edits that were not applied before the view is built again are discarded here.
    group_dca_edit_pending = 0;
    const int columns = group_dca_columns();
    // The check also prevents a division by zero. With 8 columns the pitch is 165 and each
    // selector 153 wide, so the last ends at 1340, clear of RESET at 1368. Fewer columns widen the
    // selectors to 170 at most.
    if (columns > 0) {
        const int pitch = 1324 / columns;
        const int b = std::min(pitch - 12, 170);
        for (int d = 0; d < columns; d++)
            selector_create(parent, d, ui_du_x(32 + d * (b + 12)), ui_du_x(b));
    }
    ui_button_t reset;
    ui_button_create(&reset, parent, ui_du_x(1368), ui_du_y(144), ui_du_x(200), ui_du_y(56),
                     "RESET", 4);
    lv_obj_set_style_radius(reset.btn, 8, UI_SEL_MAIN);
    lv_obj_add_event_cb(reset.btn, group_dca_reset_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *box = ui_box_create(parent, ui_du_x(32), ui_du_y(220), ui_du_x(1536), ui_du_y(764));
    grid_create(box, ui_du_x(1536), ui_du_y(764));
}

int group_dca_cell_get_cb(int32_t row, int32_t dca) {
    if (row < 0 || row >= group_dca_rows.count) return 0;
    return group_member_bit(group_dca_word_param, dca, group_dca_rows.rows[row].index,
                            group_dca_word_count());
}

void group_dca_cell_set_cb(int32_t row, int32_t dca, int32_t value) {
    // The limit on dca protects group_dca_edit_words, which has GROUP_COLUMNS_MAX entries.
    if (row < 0 || row >= group_dca_rows.count || dca < 0 || dca >= GROUP_COLUMNS_MAX) return;
    // Loading only at the first edit of a batch keeps the changes already made to other cells.
    if (!group_dca_edit_pending) {
        group_words_load(group_dca_edit_words, group_dca_columns(), group_dca_word_count(),
                         group_dca_word_param);
        group_dca_edit_pending = 1;
    }
    const group_dca_row_t &r = group_dca_rows.rows[row];
    int members[GROUP_UNIT_MAX];
    // A pair row yields both of its channels, so one cell sets or clears two member bits.
    const int n = group_unit_members(r.index, r.partner, r.members, false, members);
    group_words_edit(group_dca_edit_words[dca], group_dca_word_count(), members, n, value);
}

// Does not redraw by itself: storing the words leaves that to group_dca_refresh_cb, their
// subscriber.
void group_dca_changes_apply(void) {
    if (!group_dca_edit_pending) return;
    group_words_store(group_dca_edit_words, group_dca_columns(), group_dca_word_count(),
                      group_dca_word_param);
    group_dca_edit_pending = 0;
}

void group_dca_row_label_cb(int32_t row, char *text, int32_t size) {
    if (row >= 0 && row < group_dca_rows.count)
        std::snprintf(text, static_cast<size_t>(size), "%s", group_dca_rows.rows[row].name);
}

uint32_t group_dca_row_color_cb(int32_t row, int32_t) {
    if (row < 0 || row >= group_dca_rows.count) return INPUT_RGB;
    const group_dca_row_t &r = group_dca_rows.rows[row];
    if (r.index < m().input_slots) {
        // Fixed stereo pairs have a partner in the model and get the stereo colour; two channels
        // linked by the user have none there and keep the input colour.
        const bool fixed = r.index < MODEL_INPUT_SLOTS_MAX && m().stereo_partner[r.index] >= 0;
        return r.members == 2 && fixed ? STEREO_RGB : INPUT_RGB;
    }
    return r.index < m().input_slots + m().fx_count ? STEREO_RGB : AUX_RGB;
}

void group_dca_open_cb(int32_t dca) {
    if (dca == group_dca_current || dca < 0 || dca >= m().dca_count) return;
    group_dca_current = dca;
    // While this is set, the page's entry code leaves the analyser source as it is. It is cleared
    // right after the switch, so that a later ordinary entry sets the source again.
    group_dca_keep_state = 1;
    nav_screen_switch(NAV_SCREEN_DCA_GROUP, dca);
    group_dca_keep_state = 0;
}

lv_obj_t *group_dca_on_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, int32_t dca) {
    // Font index 4, or a smaller one where the wider of its two texts would not fit.
    const char *wider = font_text_width(ui_text_translate("OFF"), font_get(4)) >=
                                font_text_width(ui_text_translate("ON"), font_get(4))
                            ? "OFF"
                            : "ON";
    // The font is chosen for the wider text with 6 pixels to spare, so it need not change when the
    // switch flips.
    const lv_coord_t room = static_cast<lv_coord_t>(w - 6);
    const int font = font_text_width(ui_text_translate(wider), font_get(4)) <= room
                         ? 4
                         : font_fit_select(wider, room, 3);
    ui_button_t on;
    ui_button_create(&on, parent, x, y, w, h, "OFF", font);
    ui_onoff_text_bind(&on, static_cast<uint16_t>(model_dca_base(dca) + m().dca_on));
    return on.btn;
}

void group_dca_reset_clicked_cb(lv_event_t *) {
    // Clears only the DCA shown and leaves its ON word and level alone.
    for (int w = 0; w < group_dca_word_count(); w++)
        if (const uint16_t id = group_dca_word_param(group_dca_current, w)) param_set(id, 0);
}

void group_dca_refresh_cb(uint16_t, uint16_t, void *) {
    matrix_invalidate();
}
