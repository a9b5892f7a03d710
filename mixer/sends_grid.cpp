// The sends grid of an input channel and its link watcher.
#include "mixer/sends_grid.h"

#include "channel/chan_page.h"
#include "channel/chan_state.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_fader.h"
#include "ui/ui_grid.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

namespace {

// The rows of a cell stack inside its 694..992: name 699..736, POS/PRE 740..774, fader 778..961,
// level 963..989. Moving one means moving its neighbours.
constexpr int32_t CELL_Y = 694, CELL_H = 298, NAME_Y = 699, NAME_H = 37, PREPOST_Y = 740;
constexpr int32_t PREPOST_H = 34, FADER_W = 56, FADER_Y = 778, FADER_H = 183;
// A paired cell's fader ends where a plain one does, 802 + 159 = 778 + 183 = 961, but starts 24
// units lower, which leaves room for the pan slider at 777, 22 high.
constexpr int32_t PAIR_FADER_Y = 802, PAIR_FADER_H = 159, TAG_Y = 781, VALUE_Y = 963;
constexpr uint32_t TAG_RGB = 0x2A7BE4;
constexpr int GROUP_CELLS_MAX = 32;
// Passed to nav_bus_clicked_cb, which the aux names call with their aux index, so the main sides
// take numbers above those indices.
constexpr int MAIN_L_BUS = 256, MAIN_R_BUS = 257;

// What the cells of the grid being built share.
struct grid_build_t {
    // wide is set with more than 8 aux buses and selects the tighter margins, the other fader
    // position and another POS/PRE font.
    bool wide, fixed_stereo;
    int cells; // built so far, registered or not
    uint16_t link_bits;
    int32_t pair_x; // the even cell of an aux pair
};
// Reset by sends_grid_create, then read and advanced by each cell, so a cell's index and margins
// depend on the grid built last.
grid_build_t grid;

// Cells of a group in width units from x: (width - gap (n - 1)) / n wide, the remainder one unit
// each to the last cells.
struct span_t {
    int32_t x, w;
};
// Six cells in 942 units from x 8 with gap 4: room 922, w 153, rest 4. Cells 0 and 1 are 153 wide,
// cells 2 to 5 are 154, and the last one starts at 796 and ends exactly at 950.
void group_layout(int32_t x, int32_t width, int n, int32_t gap, span_t *out) {
    // A model without effects gives n = 0; returning here avoids the division by zero and leaves
    // the spans untouched.
    if (n <= 0) return;
    const int32_t room = width - gap * (n - 1), w = room / n, rest = room % n;
    for (int i = 0; i < n; i++) {
        const int32_t wider = std::max(0, i - (n - rest));
        out[i] = {x + i * (w + gap) + wider, w + (i >= n - rest ? 1 : 0)};
    }
}

// k ^ 1 is the other bus of the pair and k / 2 its bit: bus 5 pairs with bus 4 on bit 2. The last
// bus of an odd count has no partner and stays single. Reads the bits saved for this grid, so both
// cells of a pair agree even if the store changes.
bool aux_paired(int k) {
    const model_desc_t &m = *model_desc;
    return m.link_param && (k ^ 1) < m.aux_count && ((grid.link_bits >> (k / 2)) & 1);
}

void sends_link_reopen(void) {
    // Set ahead of the switch so that the flag is in place when the channel page is built again.
    if (sends_link_bits.watch.kind == NAV_SCREEN_CHANNEL) chan_keep_state = 1;
    nav_screen_switch(sends_link_bits.watch.kind, -1);
}

// Keeps one bit per aux pair, 0x0F with 8 buses, so changes in the word's other bits don't count
// as a difference. Callers need a nonzero link_param first.
uint16_t link_bits_now(void) {
    const model_desc_t &m = *model_desc;
    return uint16_t(param_get(uint16_t(m.link_param + 1)) & ((1u << (m.aux_count / 2)) - 1));
}

bool link_bits_differ(void) {
    return link_bits_now() != sends_link_bits.bits;
}

void watcher_start(void) {
    const model_desc_t &m = *model_desc;
    if (!m.link_param) return;
    // The bits are stored before subscribing because the subscriber compares the new word with
    // them.
    sends_link_bits.bits = link_bits_now();
    sends_link_bits.watch.differs = link_bits_differ;
    sends_link_bits.watch.rebuild = sends_link_reopen;
    param_subscribe(uint16_t(m.link_param + 1), sends_link_param_cb, nullptr);
}

void send_fader_create(lv_obj_t *parent, int32_t x, int32_t w, int32_t m, int32_t n,
                       uint16_t send_id, bool pair, int index) {
    // Wide cells centre the fader between the margins and shift it 6 units right; the others put
    // it 26 units left of 53 % of the width, rounded. With w = 130 that is 69 - 26 = 43 units from
    // x.
    const int32_t fx =
        grid.wide ? x + m + (w - n - FADER_W) / 2 + 32 - 26 : x + (53 * w + 50) / 100 - 26;
    ui_fader_t *f = ui_fader_create(parent, ui_du_x(fx), ui_du_y(pair ? PAIR_FADER_Y : FADER_Y),
                                    ui_du_x(FADER_W), ui_du_y(pair ? PAIR_FADER_H : FADER_H),
                                    UI_FADER_SEND, send_id, -1);
    lv_obj_add_event_cb(f->container, chan_send_item_pressing_cb, LV_EVENT_PRESSING,
                        ui_user_from_int(index));
}

void stereo_tags_create(lv_obj_t *parent, int32_t x) {
    int32_t y = TAG_Y;
    for (const char *text : {"L", "R"}) {
        lv_obj_t *tag = chan_du_panel(parent, x, y, 11, 14);
        ui_bg_color_set_raw(tag, TAG_RGB);
        lv_obj_t *label = ui_label_create(tag, 0, 0, 0, text, 0, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
        lv_obj_center(label);
        y += 19;
    }
}

// The send editor at the value editor's place: made by the first cell, following every
// registered cell's send.
void send_editor_follow(lv_obj_t *parent, uint16_t send_id, int index) {
    // Only the first cell makes the editor, hidden; later cells add their send to the same fader.
    // The limit is the one cell_build registers cells by, so an unregistered cell isn't followed.
    if (index == 0) {
        chan_send_editor =
            ui_editor_fader_place_2(parent, UI_FADER_EDITOR_SEND, send_id, &chan_send_fader);
        chan_obj_show(chan_send_editor, false);
    } else if (index < CHAN_SEND_CELLS_MAX && chan_send_fader) {
        ui_fader_subscribe(chan_send_fader, send_id);
    }
}

void cell_build(lv_obj_t *parent, int32_t x, int32_t w, const char *name, uint16_t send_id, int aux,
                int slot, lv_event_cb_t click_cb, intptr_t user, bool pair) {
    // n is both side margins together, twice m.
    const int32_t m = grid.wide ? 2 : 5, n = grid.wide ? 4 : 10;
    // The index counts every cell built and goes to the POS/PRE pair, the fader and the editor, so
    // the three refer to the same cell.
    const int index = grid.cells++;
    lv_obj_t *panel = chan_du_panel(parent, x, CELL_Y, w, CELL_H);
    chan_send_cell_style(panel, false);
    lv_obj_set_style_radius(panel, 4, UI_SEL_MAIN);
    chan_send_cells_t &cells = chan_send_cells;
    // Past the array's end a cell is still built and works, but has no entry in chan_send_cells.
    if (cells.count < CHAN_SEND_CELLS_MAX) cells.cells[cells.count++] = {panel, send_id};

    char shown[MODEL_NAME_LEN_MAX + 1];
    model_slot_name(slot, name, shown, sizeof shown);
    ui_button_t b;
    ui_button_create_fit(&b, parent, ui_du_x(x + m), ui_du_y(NAME_Y), ui_du_x(w - n),
                         ui_du_y(NAME_H), shown, 3);
    namedit_color_bar_bind(b.btn, slot, UI_COLOR_TAG_BAR_4);
    // A non-negative aux takes precedence over click_cb. Main cells pass -1 and bring
    // nav_bus_clicked_cb themselves, with a main bus number as user.
    if (aux >= 0)
        lv_obj_add_event_cb(b.btn, nav_bus_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(aux));
    else if (click_cb)
        lv_obj_add_event_cb(b.btn, click_cb, LV_EVENT_CLICKED, reinterpret_cast<void *>(user));

    sends_prepost_create(parent, ui_du_x(x + m), ui_du_y(PREPOST_Y), ui_du_x(w - n),
                         ui_du_y(PREPOST_H), grid.wide ? 5 : 2, send_id, index,
                         &sends_prepost_chan_family);
    send_fader_create(parent, x, w, m, n, send_id, pair, index);
    if (aux >= 0 && grid.fixed_stereo) stereo_tags_create(parent, x + m + 5);
    send_editor_follow(parent, send_id, index);
    lv_obj_t *value = ui_value_box_create(parent, ui_du_x(x + m + 4), ui_du_y(VALUE_Y),
                                          ui_du_x(w - n - 8), ui_du_y(26), 2);
    ui_obj_param_bind(value, send_id, ui_db_short_param_cb, value);
}

// The aux, effects and main cells' places by the model's aux count.
struct grid_layout_t {
    span_t aux[GROUP_CELLS_MAX], fx[GROUP_CELLS_MAX], main[2];
};

// Each group must hold as many filled spans as sends_grid_create reads. The main pair always gets
// two.
void layout_fill(grid_layout_t &l) {
    const model_desc_t &m = *model_desc;
    const int a = std::min<int>(m.aux_count, GROUP_CELLS_MAX);
    const int f = std::min<int>(m.fx_count, GROUP_CELLS_MAX);
    if (a == 8) {
        // Hand-set places for 8 buses: gaps of 4 units throughout, from 8 to 1592. There is space
        // for two effects cells, and further ones get no span.
        constexpr int32_t xs[8] = {8, 139, 270, 401, 532, 664, 796, 928};
        for (int k = 0; k < 8; k++) l.aux[k] = {xs[k], k < 4 ? 127 : 128};
        for (int i = 0; i < f && i < 2; i++) l.fx[i] = {1060 + 134 * i, 130};
        l.main[0] = {1328, 130};
        l.main[1] = {1462, 130};
    } else if (a < 8) {
        group_layout(8, 942, a, 4, l.aux);
        group_layout(954, 316, f, 4, l.fx);
        group_layout(1274, 318, 2, 4, l.main);
    } else {
        // The aux share is cut to whole units per cell before multiplying, and what is lost goes
        // to the other groups. With 16 aux and 4 effects: 1580 / 22 = 71, aux_w 1136, rest 440,
        // fx_w 293, main 147, ending at 1588.
        const int32_t aux_w = 1580 / (a + f + 2) * a, rest = 1580 - aux_w - 4;
        const int32_t fx_w = rest * f / (f + 2);
        group_layout(8, aux_w, a, 2, l.aux);
        group_layout(8 + aux_w + 2, fx_w, f, 2, l.fx);
        group_layout(8 + aux_w + fx_w + 4, rest - fx_w, 2, 2, l.main);
    }
}

} // namespace

sends_link_bits_t sends_link_bits;

// cell_build hands this to each POS/PRE pair; the styling callback is the one all families share.
const sends_prepost_family_t sends_prepost_chan_family = {
    sends_post_chan_clicked_cb,
    sends_pre_chan_clicked_cb,
    sends_prepost_chan_param_cb,
};

void sends_post_chan_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_post(rec);
    // The index is the cell's build number from cell_build.
    chan_send_select(rec->index);
}

void sends_pre_chan_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_pre(rec);
    chan_send_select(rec->index);
}

void sends_link_param_cb(uint16_t, uint16_t, void *) {
    // A pending timer already covers further changes, so a burst causes one rebuild. A word whose
    // pair bits equal the built ones causes none.
    if (sends_link_bits.watch.timer || !link_bits_differ()) return;
    nav_rebuild_later(&sends_link_bits.watch);
}

// Builds with the full-height fader, as for an unpaired send. Needs the state sends_grid_create
// sets up.
void sends_cell_create(lv_obj_t *parent, int32_t x, int32_t w, const char *name, uint16_t send_id,
                       int aux, int slot, lv_event_cb_t click_cb, intptr_t user) {
    cell_build(parent, x, w, name, send_id, aux, slot, click_cb, user, false);
}

// The even cell of a pair must be built before the odd one, which reads its x and then adds the L
// and R tags and the pan slider over both. Coming last, these lie above the two panels.
void sends_aux_cell_create(lv_obj_t *parent, int32_t x, int32_t w, int c, int k, uint16_t send_id) {
    const model_desc_t &m = *model_desc;
    char name[16];
    std::snprintf(name, sizeof name, "AUX%d", k + 1);
    const bool paired = aux_paired(k);
    cell_build(parent, x, w, name, send_id, k, model_aux_name_slot(k), nullptr, 0, paired);
    if (!paired) return;
    if (!(k & 1)) {
        grid.pair_x = x;
        return;
    }
    const int32_t left = grid.pair_x, right_end = x + w;
    ui_label_create(parent, ui_du_x(left + 10), ui_du_y(TAG_Y), ui_du_x(10), "L", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    ui_label_create(parent, ui_du_x(right_end - 20), ui_du_y(TAG_Y), ui_du_x(10), "R", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    // Only a model with send pans has a pan for the pair.
    if (!m.send_pan_base || k / 2 >= m.send_pan_count) return;
    // Pair 0 of the 8-bus layout runs from 8 to 266, so the slider starts at 30 and is 212 wide,
    // between the tags at 18 and 246.
    const lv_coord_t sx = ui_du_x(left + 22), sw = ui_du_x(right_end - left - 46);
    ui_pan_slider_create(parent, sx, ui_du_y(777), sw,
                         uint16_t(m.send_pan_base + k / 2 + m.send_pan_count * c), sx, sw,
                         ui_du_x(8), ui_du_y(22), 0, ui_du_y(7));
}

void sends_grid_create(lv_obj_t *parent, int c) {
    const model_desc_t &m = *model_desc;
    // The registry is emptied together with grid.cells, which keeps cell indices and registry
    // entries in step.
    chan_send_cells.count = 0;
    chan_send_cells.selected = -1;
    grid = {m.aux_count > 8, model_channel_is_fixed_stereo(c) != 0, 0, 0, 0};
    watcher_start();
    // Takes the watcher's own copy, so what is drawn and what later changes are compared with are
    // the same bits; hence watcher_start comes first.
    grid.link_bits = m.link_param ? sends_link_bits.bits : 0;

    grid_layout_t l{};
    layout_fill(l);
    const uint16_t block = model_channel_base(c);
    const int a = std::min<int>(m.aux_count, GROUP_CELLS_MAX);
    // Ascending order puts each even cell before its partner. Cell indices follow the build order:
    // with 8 aux and 2 effects, aux 0..7, effects 8..9, main 10 and 11.
    for (int k = 0; k < a; k++)
        sends_aux_cell_create(parent, l.aux[k].x, l.aux[k].w, c, k,
                              uint16_t(block + m.ch_aux_send + k));
    // Matches the two spans layout_fill sets for 8 buses; a third cell would get a zero-width
    // span.
    const int fxs = std::min<int>(m.fx_count, m.aux_count == 8 ? 2 : GROUP_CELLS_MAX);
    for (int f = 0; f < fxs; f++) {
        char name[16];
        std::snprintf(name, sizeof name, "FX%d", f + 1);
        sends_cell_create(parent, l.fx[f].x, l.fx[f].w, name, uint16_t(block + m.ch_fx_send + f),
                          -1, model_fx_name_slot(f), nav_fx_clicked_cb, f);
    }
    const bool main_names = m.aux_count < 8 && m.single_main;
    // Unlike the aux and effects sends, which use the channel's own block, the left send comes
    // from the pair's lower base and the right from its upper base.
    const uint16_t ids[2] = {uint16_t(model_pair_lower_base(c) + m.ch_main_send_l),
                             uint16_t(model_pair_upper_base(c) + m.ch_main_send_r)};
    const char *names[2] = {main_names ? "MAIN(L)" : "LEFT", main_names ? "MAIN(R)" : "RIGHT"};
    for (int side = 0; side < 2; side++)
        sends_cell_create(parent, l.main[side].x, l.main[side].w, names[side], ids[side], -1,
                          model_main_name_slot(side), nav_bus_clicked_cb,
                          side ? MAIN_R_BUS : MAIN_L_BUS);
}
