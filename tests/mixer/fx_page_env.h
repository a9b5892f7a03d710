// Page tests of the effects page through the page switcher: the bus page's fixture (every page
// registered as at start-up), the effects page's state at its start values, and the ids and
// places the page shows, writes and is tapped at on the 1600 x 1000 canvas.
#pragma once

#include "mixer/fx_page.h"
#include "mixer/sends_fx_panel.h"

#include "bus_page_env.h"

#include <string>
#include <vector>

// Processor f's type word, parameter rows and return block.
constexpr uint16_t fx_type_word(int f) {
    return uint16_t(3097 + f);
}
constexpr uint16_t fx_row_word(int f, int r) {
    return uint16_t(2940 + 45 * f + r);
}
constexpr uint16_t fx_return(int f) {
    return uint16_t(2899 + 45 * f);
}
// Channel c's send to processor f; the return's sends to aux bus k and main L / R.
constexpr uint16_t chan_fx_send(int c, int f) {
    return uint16_t(64 + 62 * c + 25 + f);
}
constexpr uint16_t return_aux_send(int f, int k) {
    return uint16_t(fx_return(f) + 2 + k);
}
constexpr uint16_t kReturnMainL = 10, kReturnMainR = 11;

// Places: the parameter rows, TAP, the PEQ card, the right column's name box, the group
// column's views, the compact column's buttons, the close button, the navigator's arrows.
constexpr lv_point_t kRow[2] = {{653, 179}, {933, 179}};
constexpr lv_point_t kTap = {1158, 179}, kPeqCard = {1079, 444}, kNameBox = {1396, 110};
constexpr lv_point_t kParameters = {1518, 606}, kFader = {1518, 658};
constexpr lv_point_t kTypesButton = {94, 196}, kPeqFrame = {94, 310}, kClose = {34, 34};
// The PEQ editor's LOW frequency box.
constexpr lv_point_t kEqBox = {600, 442};
constexpr lv_point_t kPrevArrow = {741, 34}, kNextArrow = {1039, 34};

// Source slot s of ten: its x and width (design units, here pixels).
inline ui_span_t fx_slot(int s) {
    return {8 + 158 * s + std::max(0, s - 2), s < 2 ? 154 : 155};
}

class FxPageTest : public BusPageTest {
protected:
    void SetUp() override {
        BusPageTest::SetUp();
        fx_state_reset();
        for (int f = 0; f < 2; f++) {
            hold(fx_type_word(f), 1);
            hold(fx_row_word(f, 0), 0);
            hold(fx_row_word(f, 1), 0);
        }
    }
    void TearDown() override {
        fx_state_reset();
        BusPageTest::TearDown();
    }
    static void fx_state_reset() {
        fx_current = fx_page_mode = fx_keep_state = fx_dca_arrow_flag = 0;
        fx_peq_edit = 0;
        fx_source_page = 0;
        fx_source_send_id = 0;
        fx_source_index = -1;
        fx_rta_sent = 0;
    }
    void open_fx(int fx) { open(NAV_SCREEN_FX, fx); }
    // The page again, its state kept, as the page's own buttons rebuild it.
    void reopen_fx(void) {
        fx_keep_state = 1;
        open_fx(fx_current);
        fx_keep_state = 0;
    }
    // A value the console reports: stored, then announced.
    void console(uint16_t id, uint16_t value) {
        hold(id, value);
        param_notify(id, value);
    }
    // The centre of type n's button (1..16) in the grid beside the PEQ card.
    static lv_point_t type_at(int n) {
        const ui_span_t c = ui_slot_span(263, 641, 4, 8, (n - 1) % 4);
        return {lv_coord_t(c.x + c.w / 2), lv_coord_t(292 + 78 * ((n - 1) / 4) + 35)};
    }
    static lv_point_t at(lv_point_t p) { return {ui_du_x(p.x), ui_du_y(p.y)}; }
    static void tap_at(lv_point_t p) { ui_test_tap(ui_du_x(p.x), ui_du_y(p.y)); }
    // The text a label of the row shows.
    static std::string text_of(lv_obj_t *label) { return label ? lv_label_get_text(label) : ""; }
    // Drags an editor's knob past its top.
    static void editor_to_top(const ui_fader_t *fader) {
        const lv_area_t a = ui_test_coords(lv_obj_get_child(fader->container, 2));
        const lv_coord_t kx = lv_coord_t((a.x1 + a.x2) / 2), ky = lv_coord_t((a.y1 + a.y2) / 2);
        ui_test_drag({{kx, ky}, {kx, lv_coord_t(ky - 200)}, {kx, 0}});
    }
    // The source strip i's POS or PRE button.
    static lv_point_t prepost_at(int slot, bool pre) {
        const ui_span_t s = fx_slot(slot);
        const int32_t half = (s.w - 10) / 2;
        return {lv_coord_t(s.x + 5 + (pre ? half + half / 2 : half / 2)), 757};
    }
    static lv_point_t source_fader_at(int slot) {
        const ui_span_t s = fx_slot(slot);
        return {lv_coord_t(s.x + 11 + (s.w - 66) / 2 + 28), 870};
    }
    static lv_point_t page_button_at(int k) { return {lv_coord_t(216 + 128 * k), 670}; }
};
