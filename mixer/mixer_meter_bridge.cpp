// The mixer pages' meter bridge.
#include "mixer/mixer_meter_bridge.h"

#include "proto/model_desc.h"
#include "ui/ui_build.h"
#include "ui/ui_meter.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

namespace {
constexpr uint16_t kBridgeBox = UI_COLOR_CARD_BG;
constexpr uint16_t kLabelText = 0xB5D8;
constexpr lv_coord_t kBarWidth = 12;
} // namespace

void mixer_meter_bridge_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                               lv_coord_t h) {
    lv_obj_t *box = ui_panel_create(parent, x, y, w, h);
    ui_bg_color_set_565(box, kBridgeBox);
    lv_obj_set_style_radius(box, 8, 0);

    const int n = model_desc->bridge_count;
    if (n == 0) return;
    const bool two_lines = model_desc->bridge_two_line_labels != 0;
    for (int i = 0; i < n; i++) {
        // The bars share what the 12-px bars leave of the width in n + 1 equal gaps.
        const lv_coord_t xi =
            lv_coord_t(x + 5 + ((i + 1) * (w - kBarWidth * n - 10)) / (n + 1) + kBarWidth * i);
        const bool low_line = two_lines && (i % 2 == 1 || i == n - 1);
        const lv_coord_t label_y = lv_coord_t(low_line ? y + 13 : y);
        const lv_coord_t meter_y = lv_coord_t(two_lines ? y + 30 : y + 18);
        const lv_coord_t meter_h = lv_coord_t(two_lines ? h - 35 : h - 23);
        meter_bar_create(parent, xi, meter_y, kBarWidth, meter_h, METER_SRC_BRIDGE_POST + i);
        lv_obj_t *label =
            ui_label_create(parent, lv_coord_t(xi - 14), label_y, 40,
                            model_desc->bridge_sources[i].label, 1, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
        lv_obj_set_style_text_color(label, ui_color_565(kLabelText), 0);
    }
}
