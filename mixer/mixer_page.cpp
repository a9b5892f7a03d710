// The mixer page and its AUX and DCA variants, and the page state that outlives rebuilds.
#include "mixer/mixer_page.h"

#include "mixer/bus_main_strip.h"
#include "mixer/mixer_meter_bridge.h"
#include "mixer/mixer_page_side.h"
#include "mixer/strip_builders.h"
#include "proto/model_desc.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_meter.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <iterator>

int16_t mixer_layer_strip_mem[MIXER_LAYER_MEMORY];
int16_t mixer_layer_fx_mem[MIXER_LAYER_MEMORY];
int mixer_layer_mem_inited = 0;
int mixer_last_layer = -1;

namespace {

// The strip area starts under the header bar; rows and columns are 3 px apart.
constexpr lv_coord_t AREA_Y = 56, GAP = 3, SIDE_PANEL_ROOM = 164;
constexpr lv_coord_t MAIN_W = 180, MAIN_W_WIDE_METERS = 160, BRIDGE_H = 180;
constexpr lv_coord_t DCA_W_MAX = 180, DCA_GAP = 4;
// Strips a layer shows at most, and the layer size from which the rows take 7 strips.
constexpr int LAYER_STRIPS_MAX = 16, WIDE_LAYER_STRIPS = 8;

struct geometry_t {
    lv_coord_t disp_w, disp_h;
    lv_coord_t main_w, bridge_h;
    lv_coord_t area_w, area_h; // the strip area
    int per_row;
};

struct cell_t {
    lv_coord_t x, y, w, h;
};

int default_per_row(void) {
    const model_desc_t &m = *model_desc;
    for (int l = 0; l < m.layer_count; l++)
        if (m.layers[l].kind == MODEL_LAYER_STRIPS && m.layers[l].strip_count > WIDE_LAYER_STRIPS)
            return 7;
    return 4;
}

geometry_t geometry_of(bool side_panel) {
    const model_desc_t &m = *model_desc;
    lv_disp_t *disp = lv_disp_get_default();
    geometry_t g;
    g.disp_w = lv_disp_get_hor_res(disp);
    g.disp_h = lv_disp_get_ver_res(disp);
    g.main_w = m.main_strip_width ? lv_coord_t(m.main_strip_width)
                                  : (m.wide_meters ? MAIN_W_WIDE_METERS : MAIN_W);
    g.bridge_h = m.bridge_height ? lv_coord_t(m.bridge_height) : BRIDGE_H;
    g.area_w = lv_coord_t(g.disp_w - 12 - g.main_w - (side_panel ? SIDE_PANEL_ROOM : 0));
    g.area_h = lv_coord_t(g.disp_h - 68 - g.bridge_h);
    g.per_row = default_per_row();
    return g;
}

// Position pos of per_row columns in two rows; the last column takes what the others leave.
cell_t cell_of(const geometry_t &g, int per_row, int pos) {
    const int c = pos % per_row, r = pos / per_row;
    const int cw = (g.area_w - GAP * (per_row - 1)) / per_row;
    const int rh = (g.area_h - GAP) / 2;
    cell_t cell;
    cell.x = lv_coord_t(4 + c * (cw + GAP));
    cell.w = lv_coord_t(c == per_row - 1 ? g.area_w - c * (cw + GAP) : cw);
    cell.y = lv_coord_t(r == 0 ? AREA_Y : AREA_Y + rh + GAP);
    cell.h = lv_coord_t(r == 0 ? rh : g.area_h - rh - GAP);
    return cell;
}

bool is_fx_strip(int id) {
    return id >= STRIP_ADDR_FX && id < STRIP_ADDR_AUX;
}

// A layer seen before comes back with its selection; one never seen keeps the strip but drops
// the FX return.
void layer_memory_apply(int layer) {
    if (!mixer_layer_mem_inited) {
        std::fill(std::begin(mixer_layer_strip_mem), std::end(mixer_layer_strip_mem), -1);
        std::fill(std::begin(mixer_layer_fx_mem), std::end(mixer_layer_fx_mem), -1);
        mixer_layer_mem_inited = 1;
    }
    if (layer < 0 || layer >= MIXER_LAYER_MEMORY) return;
    if (layer != mixer_last_layer) {
        if (mixer_layer_strip_mem[layer] >= 0)
            nav_strip_select(mixer_layer_strip_mem[layer]);
        else
            mixer_fx_selected_set(-1);
        if (mixer_layer_fx_mem[layer] >= 0) mixer_fx_selected_set(mixer_layer_fx_mem[layer]);
    }
    mixer_last_layer = layer;
    mixer_layer_strip_mem[layer] = int16_t(nav_strip_selected_get());
    mixer_layer_fx_mem[layer] = int16_t(mixer_fx_selected_get());
}

void strip_place(lv_obj_t *parent, const cell_t &c, int id) {
    if (id < STRIP_ADDR_FX)
        strip_input_create(parent, c.x, c.y, c.w, c.h, id);
    else if (id < STRIP_ADDR_AUX)
        strip_fx_create(parent, c.x, c.y, c.w, c.h, id & 0xFF);
    else if (id < STRIP_ADDR_DCA)
        strip_aux_create(parent, c.x, c.y, c.w, c.h, id & 0xFF);
    // DCA strips have a layer of their own.
}

// The FX returns of a layer start the second row; the other strips fill the positions in order.
void layer_strips_create(lv_obj_t *parent, const geometry_t &g, const model_layer_t &layer) {
    const int n = std::min<int>(layer.strip_count, LAYER_STRIPS_MAX);
    const bool has_fx = std::any_of(layer.strips, layer.strips + n, is_fx_strip);
    int next = 0, next_fx = g.per_row;
    for (int j = 0; j < n; j++) {
        const int id = layer.strips[j];
        const bool fx = is_fx_strip(id);
        const int pos = has_fx && fx ? next_fx++ : next++;
        if (pos >= 2 * g.per_row) continue;
        if (fx && !model_desc->fx_stride) continue;
        strip_place(parent, cell_of(g, g.per_row, pos), id);
    }
}

void aux_strips_create(lv_obj_t *parent, const geometry_t &g, const model_layer_t &layer) {
    const int n = std::min<int>(layer.strip_count, LAYER_STRIPS_MAX);
    const int per_row = std::max(g.per_row, (layer.strip_count + 1) / 2);
    for (int j = 0; j < n && j < 2 * per_row; j++) {
        const cell_t c = cell_of(g, per_row, j);
        strip_aux_create(parent, c.x, c.y, c.w, c.h, layer.strips[j] & 0xFF);
    }
}

void dca_strips_create(lv_obj_t *parent, const geometry_t &g, const model_layer_t &layer) {
    const int n = layer.strip_count;
    if (n == 0) return;
    const lv_coord_t d = lv_coord_t(std::min<int>(DCA_W_MAX, (g.area_w - DCA_GAP * (n - 1)) / n));
    for (int j = 0; j < n; j++) {
        const int dca = layer.strips[j] & 0xFF;
        lv_obj_t *edit =
            strip_dca_create(parent, lv_coord_t(4 + j * (d + DCA_GAP)), AREA_Y, d, g.area_h, dca);
        lv_obj_add_event_cb(edit, strip_dca_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(dca));
    }
}

void main_strip_create(lv_obj_t *parent, const geometry_t &g) {
    bus_main_strip_create(parent, lv_coord_t(g.area_w + 8), AREA_Y, g.main_w, g.area_h);
}

// The meter bridge across the bottom; the page's bars start with it.
void bridge_create(lv_obj_t *parent, const geometry_t &g) {
    mixer_meter_bridge_create(parent, 4, lv_coord_t(g.disp_h - 4 - g.bridge_h),
                              lv_coord_t(g.disp_w - 8), g.bridge_h);
    meter_bars_start();
}

const model_layer_t *layer_at(int layer) {
    if (layer < 0 || layer >= model_desc->layer_count) return nullptr;
    return &model_desc->layers[layer];
}

} // namespace

void mixer_page_create(lv_obj_t *parent, int layer) {
    layer_memory_apply(layer);
    const bool side = mixer_side_panel_enabled();
    const geometry_t g = geometry_of(side);
    if (const model_layer_t *l = layer_at(layer)) layer_strips_create(parent, g, *l);
    main_strip_create(parent, g);
    if (side)
        mixer_side_panel_create(parent, lv_coord_t(g.area_w + g.main_w + 8), AREA_Y, g.area_h);
    bridge_create(parent, g);
}

void mixer_aux_dca_page_create(lv_obj_t *parent, int kind, int layer) {
    mixer_last_layer = layer;
    const geometry_t g = geometry_of(false);
    if (const model_layer_t *l = layer_at(layer)) {
        if (kind == NAV_SCREEN_AUX)
            aux_strips_create(parent, g, *l);
        else if (kind == NAV_SCREEN_DCA)
            dca_strips_create(parent, g, *l);
    }
    main_strip_create(parent, g);
    bridge_create(parent, g);
}

void mixer_fx_selected_set(int fx) {
    mixer_fx_selected = fx;
}

int mixer_fx_selected_get(void) {
    return mixer_fx_selected;
}

int mixer_side_panel_enabled(void) {
    return 1;
}
