// The PARAMETERS view's channel buttons at the left edge: the plain mono channels, or the
// input strips of the channel's layer, two to a row.
#include "channel/chan_names.h"
#include "channel/chan_views.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_grid.h"
#include "ui/ui_user_data.h"

#include <algorithm>

namespace {

constexpr int LIST_MAX = 32, LAYER_LIST_MAX = 16, LAYER_ROWS = 8, NAME_CHARS = 15;
constexpr int32_t LIST_Y = 70, LIST_H = 614, BUTTON_W = 85;
constexpr int32_t COLUMN_X[2] = {6, 97};

// The leading channels without a fixed partner that a layer lists, up to the mono inputs.
int plain_channel_count(void) {
    const model_desc_t &m = *model_desc;
    const int limit = std::min({int(m.mono_inputs), int(m.input_slots), LIST_MAX});
    int n = 0;
    while (n < limit && m.stereo_partner[n] < 0 && model_layers_have_input(n)) n++;
    return n;
}

// The input strips of the first layer holding channel, at most LAYER_LIST_MAX.
int layer_channels(int channel, int *out) {
    const model_desc_t &m = *model_desc;
    for (int l = 0; l < m.layer_count; l++) {
        const model_layer_t &layer = m.layers[l];
        if (!model_layer_holds(layer, channel)) continue;
        int n = 0;
        for (int i = 0; i < layer.strip_count && n < LAYER_LIST_MAX; i++)
            if (layer.strips[i] < 256) out[n++] = layer.strips[i];
        return n;
    }
    return 0;
}

void button_create(lv_obj_t *parent, int e, int32_t y, int32_t h, int ch, int current) {
    char name[MODEL_NAME_LEN_MAX + 1];
    chan_display_name_get(name, NAME_CHARS + 1, ch);
    ui_button_t b;
    ui_button_create_fit(&b, parent, ui_du_x(COLUMN_X[e & 1]), ui_du_y(y), ui_du_x(BUTTON_W),
                         ui_du_y(h), name, 3);
    if (ch == current)
        ui_button_set_state(&b, UI_BTN_ACCENT);
    else
        namedit_color_bar_bind(b.btn, model_channel_name_slot(ch), UI_COLOR_TAG_BAR_4);
    lv_obj_add_event_cb(b.btn, nav_channel_step_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(ch));
}

} // namespace

int chan_channel_list_rows(int n) {
    return (n + 1) / 2;
}

void chan_channel_list_create(lv_obj_t *parent, int channel) {
    int list[LIST_MAX];
    const int plain = plain_channel_count();
    int n, rows;
    if (channel < plain || model_channel_is_fixed_stereo(channel)) {
        n = plain;
        for (int i = 0; i < n; i++) list[i] = i;
        rows = chan_channel_list_rows(n);
    } else {
        n = layer_channels(channel, list);
        rows = LAYER_ROWS;
    }
    if (rows <= 0) return;
    const int32_t gap = rows > 12 ? 5 : 6, room = LIST_H - gap * (rows - 1);
    const int32_t h = room / rows, rest = room % rows;
    for (int e = 0; e < n; e++) {
        const int row = e / 2;
        // The last `rest` rows are one unit taller.
        const int32_t taller = std::max(0, row - (rows - rest));
        const int32_t y = LIST_Y + row * (h + gap) + taller;
        button_create(parent, e, y, h + (row >= rows - rest ? 1 : 0), list[e], channel);
    }
}
