// The strip navigators of the input channel, processing and bus pages, in design units.
#include "ui/nav_strip_nav.h"

#include "host/host_utf8.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/link_status_icon.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_grid.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int BANK_IDS_MAX = 16, STRIP_BANKS_MAX = 4;
// Strip layers beyond which the narrower layout with four banks is used.
constexpr int WIDE_LAYOUT_LAYERS = 3;
constexpr int NAME_FONT = 4;
// Bytes of the name shown: an input's and a bus's.
constexpr size_t INPUT_NAME_MAX = 15, BUS_NAME_MAX = 33;
constexpr int BUS_MAIN_L = 256, STRIP_ADDR_FX_FIRST = 256;
constexpr uint32_t CLOSE_RGB = 0xE70010, TITLE_BORDER_RGB = 0x18D231, TITLE_FILL_RGB = 0x085D18;
constexpr int ARROW_ROWS = 16, ARROW_Y = 26;
constexpr uint32_t ICON_ON_RGB = 0x52FF7B;

struct span_t {
    int16_t x, w;
};

struct nav_layout_t {
    span_t banks[STRIP_BANKS_MAX];
    span_t name;
    int16_t prev_x, next_x;
    // The left triangle's right edge and the right triangle's left edge.
    int16_t left_tip_edge, right_tip_edge;
    span_t aux, dca, main;
};

// Four strip banks when the model has more than three strip layers, else one per layer.
constexpr nav_layout_t LAYOUT_FOUR = {
    {{188, 154}, {344, 155}, {501, 155}, {970, 155}},
    {658, 310},
    659,
    919,
    690,
    936,
    {1127, 155},
    {1284, 155},
    {1441, 155},
};
constexpr nav_layout_t LAYOUT_THREE = {
    {{188, 174}, {364, 174}, {540, 174}, {0, 0}},
    {716, 348},
    717,
    1015,
    748,
    1032,
    {1066, 175},
    {1243, 175},
    {1420, 176},
};

enum nav_kind_t { NAV_FOR_INPUT, NAV_FOR_OUTPUT, NAV_FOR_DCA, NAV_FOR_FX };

// What the navigator is built for: an input channel, the bus of the bus page, a DCA group or an
// effects processor.
struct nav_target_t {
    nav_kind_t kind;
    int channel;
    int bus;
    int dca;
    int fx;
};

int strip_layer_count(void) {
    int k = 0;
    for (int i = 0; i < model_desc->layer_count; i++)
        k += model_desc->layers[i].kind == MODEL_LAYER_STRIPS;
    return k;
}

// The first layer listing the channel, layer 0 when none does.
int holding_layer(int channel) {
    for (int i = 0; i < model_desc->layer_count; i++)
        if (model_layer_holds(model_desc->layers[i], channel)) return i;
    return 0;
}

void close_button_create(lv_obj_t *parent, lv_event_cb_t back_cb) {
    lv_obj_t *button = ui_panel_create(parent, ui_du_x(4), ui_du_y(4), ui_du_x(60), ui_du_y(60));
    ui_bg_color_set(button, CLOSE_RGB, LV_OPA_COVER);
    lv_obj_set_style_radius(button, 4, UI_SEL_MAIN);
    lv_obj_add_flag(button, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_t *image = lv_img_create(button);
    lv_img_set_src(image, "A:res/common/img_close.png");
    lv_obj_center(image);
    lv_obj_set_style_img_recolor(image, lv_color_white(), UI_SEL_MAIN);
    lv_obj_set_style_img_recolor_opa(image, LV_OPA_COVER, UI_SEL_MAIN);
    if (back_cb) lv_obj_add_event_cb(button, back_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *frame = ui_panel_create(parent, ui_du_x(68), ui_du_y(4), ui_du_x(116), ui_du_y(60));
    ui_border_set(frame, 1, TITLE_BORDER_RGB, LV_OPA_COVER);
    lv_obj_t *inner = ui_panel_create(parent, ui_du_x(105), ui_du_y(4), ui_du_x(79), ui_du_y(60));
    ui_bg_color_set(inner, TITLE_FILL_RGB, LV_OPA_COVER);
    ui_border_set(inner, 1, TITLE_BORDER_RGB, LV_OPA_COVER);
    ui_close_button_style(button, image, frame, inner);
}

// The connection icon that follows the link; the DCA group page shows it connected throughout.
void title_create(lv_obj_t *parent, const nav_target_t &t, const char *name) {
    lv_obj_t *icon = lv_img_create(parent);
    if (t.kind == NAV_FOR_DCA) {
        lv_img_set_src(icon, LINK_STATUS_ICON_ON);
        lv_obj_set_style_img_recolor(icon, ui_color_theme(ICON_ON_RGB), UI_SEL_MAIN);
        lv_obj_set_style_img_recolor_opa(icon, LV_OPA_COVER, UI_SEL_MAIN);
    } else {
        link_status_icon_add(icon);
    }
    static constexpr const char *TITLES[] = {"INPUT", "OUTPUT", "DCA", "EFFECT"};
    ui_page_title_create(parent, icon, TITLES[t.kind], name);
}

// A bank of fader levels whose header opens a strip: click_cb with v, none without click_cb.
void bank_create(lv_obj_t *parent, span_t at, const char *title, const uint16_t *ids, int n,
                 bool underline, lv_event_cb_t click_cb, int v) {
    ui_meter_bank_create(parent, at.x, at.w, title, ids, std::min(n, BANK_IDS_MAX), underline,
                         click_cb, ui_user_from_int(v));
}

// The input navigator underlines the layer holding its channel, the FX one every layer holding
// the effects return.
bool bank_underlined(const nav_target_t &t, int layer, int holding) {
    if (t.kind == NAV_FOR_FX)
        return model_layer_holds(model_desc->layers[layer], STRIP_ADDR_FX_FIRST + t.fx) != 0;
    return layer == holding;
}

void strip_banks_create(lv_obj_t *parent, const nav_layout_t &layout, int banks,
                        const nav_target_t &t) {
    const bool input = t.kind == NAV_FOR_INPUT;
    const int holding = input ? holding_layer(t.channel) : -1;
    int bank = 0;
    for (int i = 0; i < model_desc->layer_count && bank < banks; i++) {
        const model_layer_t &l = model_desc->layers[i];
        if (l.kind != MODEL_LAYER_STRIPS) continue;
        uint16_t ids[BANK_IDS_MAX];
        const int n = std::min<int>(l.strip_count, BANK_IDS_MAX);
        for (int s = 0; s < n; s++) ids[s] = model_strip_level_param(l.strips[s]);
        // A layer opens its first strip when that is an input channel.
        const bool opens = n > 0 && l.strips[0] < 256;
        lv_event_cb_t cb = !opens  ? nullptr
                           : input ? nav_channel_step_clicked_cb
                                   : nav_channel_clicked_cb;
        bank_create(parent, layout.banks[bank++], l.name, ids, n, bank_underlined(t, i, holding),
                    cb, opens ? l.strips[0] : 0);
    }
}

// Banks and their clicks: the input navigator opens the buses, the output one steps to them, the
// DCA group page's opens the buses and underlines its own DCA bank, which opens nothing; the FX
// page's opens the buses and its DCA bank opens nothing.
void bus_banks_create(lv_obj_t *parent, const nav_layout_t &layout, const nav_target_t &t) {
    const model_desc_t &m = *model_desc;
    const bool output = t.kind == NAV_FOR_OUTPUT, dca_page = t.kind == NAV_FOR_DCA;
    lv_event_cb_t bus_cb = output ? nav_output_step_clicked_cb : nav_bus_clicked_cb;
    uint16_t ids[BANK_IDS_MAX];
    char title[16];

    const int aux = std::min<int>(m.aux_count, BANK_IDS_MAX);
    for (int a = 0; a < aux; a++) ids[a] = static_cast<uint16_t>(model_aux_base(a) + m.bus_level);
    std::snprintf(title, sizeof title, "AUX1-%d", m.aux_count);
    bank_create(parent, layout.aux, title, ids, aux, output && t.bus < 256, bus_cb, 0);

    const int dca = std::min<int>(m.dca_count, BANK_IDS_MAX);
    for (int d = 0; d < dca; d++) ids[d] = model_strip_level_param(768 + d);
    std::snprintf(title, sizeof title, "DCA1-%d", m.dca_count);
    lv_event_cb_t dca_cb = dca_page || t.kind == NAV_FOR_FX ? nullptr
                           : output                         ? nav_dca_clicked_cb
                                                            : nav_dca_clicked_cb_2;
    bank_create(parent, layout.dca, title, ids, dca, dca_page, dca_cb, 0);

    ids[0] = static_cast<uint16_t>(model_main_base(0) + m.bus_level);
    ids[1] = static_cast<uint16_t>(model_main_base(1) + m.bus_level);
    bank_create(parent, layout.main, "MAIN", ids, m.single_main ? 1 : 2, output && t.bus > 255,
                bus_cb, BUS_MAIN_L);
}

// A white triangle of one-pixel rows; edge is its flat side's x, pointing away from it.
void triangle_create(lv_obj_t *parent, int edge, bool left) {
    for (int r = 0; r < ARROW_ROWS; r++) {
        const int w = std::max(1, (13 * (16 - std::abs(2 * r - 15))) >> 4);
        lv_obj_t *row =
            ui_panel_create(parent, ui_du_x(left ? edge - w : edge), ui_du_y(ARROW_Y + r),
                            std::max<lv_coord_t>(1, ui_du_x(w)), 1);
        ui_bg_color_set_raw(row, 0xFFFFFF);
    }
}

void arrow_create(lv_obj_t *parent, int x, int edge, bool left, lv_event_cb_t cb, int v) {
    ui_button_t arrow;
    ui_button_create(&arrow, parent, ui_du_x(x), ui_du_y(5), ui_du_x(48), ui_du_y(58), "",
                     NAME_FONT);
    if (cb) lv_obj_add_event_cb(arrow.btn, cb, LV_EVENT_CLICKED, ui_user_from_int(v));
    triangle_create(parent, edge, left);
}

void name_row_create(lv_obj_t *parent, const nav_layout_t &layout, const nav_target_t &t,
                     const char *name) {
    ui_button_t button;
    ui_button_create(&button, parent, ui_du_x(layout.name.x), ui_du_y(4), ui_du_x(layout.name.w),
                     ui_du_y(60), "", NAME_FONT);
    // A console name is shown as it is, never translated.
    lv_label_set_text(button.label, name);
    if (t.kind == NAV_FOR_INPUT) {
        arrow_create(parent, layout.prev_x, layout.left_tip_edge, true,
                     nav_processing_step_clicked_cb, t.channel - 1);
        arrow_create(parent, layout.next_x, layout.right_tip_edge, false,
                     nav_processing_step_clicked_cb, t.channel + 1);
        return;
    }
    if (t.kind == NAV_FOR_DCA || t.kind == NAV_FOR_FX) {
        const bool dca = t.kind == NAV_FOR_DCA;
        const lv_event_cb_t step = dca ? nav_dca_step_clicked_cb : nav_fx_step_clicked_cb;
        const int at = dca ? t.dca : t.fx;
        arrow_create(parent, layout.prev_x, layout.left_tip_edge, true, step, at - 1);
        arrow_create(parent, layout.next_x, layout.right_tip_edge, false, step, at + 1);
        return;
    }
    const bool steps = nav_hooks.bus_step != nullptr;
    arrow_create(parent, layout.prev_x, layout.left_tip_edge, true,
                 steps ? nav_output_step_clicked_cb : nullptr,
                 steps ? nav_hooks.bus_step(t.bus, -1) : 0);
    arrow_create(parent, layout.next_x, layout.right_tip_edge, false,
                 steps ? nav_output_step_clicked_cb : nullptr,
                 steps ? nav_hooks.bus_step(t.bus, +1) : 0);
}

void selector_create(lv_obj_t *parent, const nav_target_t &t, const char *name) {
    const lv_event_cb_t back[] = {nav_hooks.layer_back_clicked_cb, nav_hooks.bus_back_clicked_cb,
                                  nav_hooks.dca_back_clicked_cb, nav_hooks.fx_back_clicked_cb};
    close_button_create(parent, back[t.kind]);
    title_create(parent, t, name);
    const int k = strip_layer_count();
    const bool four = k > WIDE_LAYOUT_LAYERS;
    const nav_layout_t &layout = four ? LAYOUT_FOUR : LAYOUT_THREE;
    strip_banks_create(parent, layout, four ? STRIP_BANKS_MAX : k, t);
    name_row_create(parent, layout, t, name);
    bus_banks_create(parent, layout, t);
}

} // namespace

void nav_input_selector_create(lv_obj_t *parent, int channel) {
    char name[BUS_NAME_MAX + 1];
    model_channel_name(channel, name, sizeof name);
    // Cut on a character boundary, so that the title never ends in half a character.
    name[host_utf8_cut(name, std::strlen(name), INPUT_NAME_MAX)] = 0;
    selector_create(parent, {NAV_FOR_INPUT, channel, 0, 0, 0}, name);
}

void nav_output_selector_create(lv_obj_t *parent) {
    char name[BUS_NAME_MAX + 1];
    if (bus_selected < 256)
        model_aux_name(bus_selected, name, sizeof name);
    else
        model_main_name(bus_selected - 256, name, sizeof name);
    selector_create(parent, {NAV_FOR_OUTPUT, 0, bus_selected, 0, 0}, name);
}

void nav_dca_selector_create(lv_obj_t *parent, int dca, const char *name) {
    selector_create(parent, {NAV_FOR_DCA, 0, 0, dca, 0}, name);
}

void nav_fx_selector_create(lv_obj_t *parent, int fx) {
    char name[BUS_NAME_MAX + 1];
    model_fx_name(fx, name, sizeof name);
    selector_create(parent, {NAV_FOR_FX, 0, 0, 0, fx}, name);
}
