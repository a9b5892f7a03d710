// The FADER page's geometry: rows, slots, the right column and its target buttons.
#include "mixer/mixer_fader_page.h"

#include "proto/model_desc.h"

#include <algorithm>

namespace {

constexpr int32_t kDesignW = 1600;
constexpr lv_coord_t kDefaultBridgeH = 180;
constexpr int kDefaultPerRow = 14;
constexpr lv_coord_t kSlotGap = 6;

lv_coord_t px(int32_t v) {
    return static_cast<lv_coord_t>(v);
}

} // namespace

lv_coord_t mixer_fader_px(lv_coord_t w, int32_t v) {
    return px(w < kDesignW ? w * v / kDesignW : v);
}

mixer_fader_layout_t mixer_fader_layout(lv_coord_t w, lv_coord_t h) {
    mixer_fader_layout_t l;
    l.bridge_h = model_desc->bridge_height ? px(model_desc->bridge_height) : kDefaultBridgeH;
    l.area_h = px(std::max(300, h - 68 - l.bridge_h));
    l.row_y[0] = 56;
    l.row_h[0] = px(static_cast<uint32_t>(l.area_h) * 374u / 752u);
    l.row_y[1] = px(l.row_h[0] + 62);
    l.row_h[1] = px(l.area_h - l.row_h[0] - 6);
    l.strips_w = mixer_fader_px(w, 1408);
    l.column_x = mixer_fader_px(w, 1416);
    l.column_w = mixer_fader_px(w, 180);
    return l;
}

mixer_fader_slot_t mixer_fader_slot(int i, int cols, lv_coord_t area_w) {
    const int room = area_w - kSlotGap * (cols - 1);
    const int base = room / cols, wider = room % cols, first_wider = cols - wider;
    const int x = i * (base + kSlotGap) + std::max(0, i - first_wider);
    return {px(x), px(base + (i >= first_wider ? 1 : 0))};
}

mixer_fader_targets_layout_t mixer_fader_targets_layout(int count, lv_coord_t r0, lv_coord_t c1) {
    mixer_fader_targets_layout_t t{};
    if (count <= 0) return t;
    const int room = r0 - 140;
    t.cols = 2;
    t.rows = (count + 1) / 2;
    if (room / t.rows < 26) {
        t.cols = 3;
        t.rows = (count + 2) / 3;
    }
    t.pitch = px(std::max(22, room / t.rows));
    t.btn_h = px(t.pitch - 4);
    t.btn_w = px((c1 - 7 - (t.cols == 3 ? 8 : 4)) / t.cols);
    t.font = t.cols == 3 || t.btn_h < 28 ? 2 : 3;
    return t;
}

int mixer_fader_per_row(void) {
    return model_desc->fader_page_per_row ? model_desc->fader_page_per_row : kDefaultPerRow;
}
