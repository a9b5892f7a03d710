// The analyser's RTA switch, its COLOR button and the colour dialog.
#include "channel/rta.h"

#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <initializer_list>

// Builds the two buttons and the colour dialog, and keeps them in step with the console's
// parameters. Clicks and parameter changes both end in buttons_refresh, which reads the stored
// values again instead of trusting its caller. The dialog holds its choice in rta_color_sel, and
// only APPLY writes it. Delete callbacks clear the global pointers, so a refresh after the page
// has gone finds null and skips the object.
ui_button_t rta_btn = {nullptr, nullptr};
lv_obj_t *rta_swatch = nullptr;
lv_obj_t *rta_color_dialog = nullptr;
int rta_color_sel = -1;

namespace {

constexpr uint32_t SWITCH_ON_RGB = 0x3DBE6B;
constexpr int BUTTON_FONT = 4;
constexpr lv_coord_t SWATCH_SIZE = 20, SWATCH_BORDER = 2, SWATCH_INSET = 8;
// The dialog: its box, and the 6 x 3 grid of colour swatches in it.
constexpr lv_coord_t DIALOG_W = 500, DIALOG_H = 412;
// Swatches of 56 at a pitch of 76 leave gaps of 20; the sixth column ends at 468, which leaves the
// same margin of 32 on the right of the 500 wide box.
constexpr lv_coord_t GRID_X = 32, GRID_Y = 84, GRID_PITCH = 76, GRID_SWATCH = 56;
constexpr int GRID_COLUMNS = 6;
constexpr lv_coord_t MARK_OUTLINE = 3;

// Filled at each opening and not cleared on deletion; selection_show may run only while the dialog
// exists.
lv_obj_t *dialog_swatches[RTA_COLORS];

const model_desc_t &m() {
    return *model_desc;
}

void forget_cb(lv_event_t *e) {
    *static_cast<lv_obj_t **>(lv_event_get_user_data(e)) = nullptr;
}

// ref must outlive obj, since the delete event writes null through it; a global's address fits.
void forget_on_delete(lv_obj_t *obj, lv_obj_t **ref) {
    lv_obj_add_event_cb(obj, forget_cb, LV_EVENT_DELETE, ref);
}

void rta_btn_deleted_cb(lv_event_t *) {
    rta_btn = {nullptr, nullptr};
}

// Runs for every way the dialog can go, also when its page is deleted, and drops the choice with
// it.
void dialog_deleted_cb(lv_event_t *) {
    rta_color_dialog = nullptr;
    rta_color_sel = -1;
}

void swatch_colour(lv_obj_t *swatch, int index) {
    lv_obj_set_style_bg_color(swatch, lv_palette_main(lv_palette_t(index)), UI_SEL_MAIN);
    lv_obj_set_style_bg_opa(swatch, LV_OPA_COVER, UI_SEL_MAIN);
}

// Shows the analyser's state on the RTA switch and its colour on the COLOR button.
void buttons_refresh(void) {
    if (rta_btn.btn)
        ui_switch_button_refresh(&rta_btn, m().rta_on_param && param_get(m().rta_on_param) == 1);
    if (rta_swatch) swatch_colour(rta_swatch, rta_color_index());
}

void buttons_param_cb(uint16_t, uint16_t, void *) {
    buttons_refresh();
}

// Any value other than 1 counts as off, so a click then switches on.
void rta_clicked_cb(lv_event_t *) {
    const uint16_t on = m().rta_on_param;
    if (param_get(on) == 1) {
        param_set(on, 0);
    } else {
        // Under some policies a source chosen while the analyser was off has not been written yet,
        // so it goes out before the switch does.
        rta_source_send();
        param_set(on, 1);
    }
    buttons_refresh();
    rta_start();
    rta_bars_update();
}

void dialog_close(void) {
    if (rta_color_dialog) lv_obj_del(rta_color_dialog);
}

// Goes through all swatches, which also removes the mark from the one chosen before.
void selection_show(int index) {
    rta_color_sel = index;
    for (int i = 0; i < RTA_COLORS; i++) {
        lv_obj_t *swatch = dialog_swatches[i];
        const bool chosen = i == index;
        lv_obj_set_style_outline_width(swatch, chosen ? MARK_OUTLINE : 0, UI_SEL_MAIN);
        // Relies on the check mark being the swatch's first child, as dialog_swatch_create makes
        // it.
        lv_obj_t *mark = lv_obj_get_child(swatch, 0);
        if (chosen)
            lv_obj_clear_flag(mark, LV_OBJ_FLAG_HIDDEN);
        else
            lv_obj_add_flag(mark, LV_OBJ_FLAG_HIDDEN);
    }
}

void swatch_clicked_cb(lv_event_t *e) {
    selection_show(ui_event_user_int(e));
}

void cancel_clicked_cb(lv_event_t *) {
    dialog_close();
}

// A model without a colour word has nothing to write: the choice only closes the dialog.
void apply_clicked_cb(lv_event_t *) {
    // Must come before dialog_close, whose delete callback sets rta_color_sel back to -1.
    if (m().rta_color_param && rta_color_sel >= 0)
        param_set(m().rta_color_param, uint16_t(rta_color_sel));
    dialog_close();
    rta_bars_update();
    buttons_refresh();
}

lv_obj_t *dialog_swatch_create(lv_obj_t *box, int i) {
    // Fills row by row: swatch 8 is in column 2 of row 1, at x 184 and y 160.
    lv_obj_t *s = ui_panel_create(box, lv_coord_t(GRID_X + GRID_PITCH * (i % GRID_COLUMNS)),
                                  lv_coord_t(GRID_Y + GRID_PITCH * (i / GRID_COLUMNS)), GRID_SWATCH,
                                  GRID_SWATCH);
    lv_obj_set_style_radius(s, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    swatch_colour(s, i);
    lv_obj_set_style_outline_pad(s, MARK_OUTLINE, UI_SEL_MAIN);
    lv_obj_set_style_outline_color(s, ui_color_565(UI_COLOR_WHITE), UI_SEL_MAIN);
    lv_obj_add_flag(s, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(s, swatch_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(i));
    lv_obj_t *mark = ui_icon_label_create(s, LV_SYMBOL_OK, &lv_font_montserrat_20, 0xFFFFFF);
    lv_obj_center(mark);
    return s;
}

// The topmost object of the page that holds obj: the dialog goes with the page.
lv_obj_t *page_top(lv_obj_t *obj) {
    // Climbs until the parent is the screen itself; an object directly on the screen is returned
    // unchanged.
    lv_obj_t *screen = lv_obj_get_screen(obj);
    while (lv_obj_get_parent(obj) && lv_obj_get_parent(obj) != screen) obj = lv_obj_get_parent(obj);
    return obj;
}

void color_clicked_cb(lv_event_t *e) {
    // Only one dialog may exist, because rta_color_dialog and dialog_swatches describe a single
    // one.
    dialog_close();
    lv_obj_t *top = page_top(lv_event_get_target(e));
    // LVGL computes layout lazily, so without this the sizes read next could be out of date.
    lv_obj_update_layout(top);
    lv_obj_t *layer = ui_panel_create(top, 0, 0, lv_obj_get_width(top), lv_obj_get_height(top));
    rta_color_dialog = layer;
    lv_obj_add_event_cb(layer, dialog_deleted_cb, LV_EVENT_DELETE, nullptr);
    // The layer covers the whole page, and a click that lands on it acts as CANCEL.
    lv_obj_add_event_cb(layer, cancel_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *box = ui_dialog_create(layer, DIALOG_W, DIALOG_H, "RTA COLOR");
    for (int i = 0; i < RTA_COLORS; i++) dialog_swatches[i] = dialog_swatch_create(box, i);
    // Needs all 18 swatches to exist. The dialog opens with the current colour marked, so APPLY
    // without a choice writes that index again.
    selection_show(rta_color_index());
    ui_button_t b;
    ui_dialog_button_create(&b, box, 1, "CANCEL", 0);
    lv_obj_add_event_cb(b.btn, cancel_clicked_cb, LV_EVENT_CLICKED, nullptr);
    ui_dialog_button_create(&b, box, 0, "APPLY", 0x03B1E7);
    lv_obj_add_event_cb(b.btn, apply_clicked_cb, LV_EVENT_CLICKED, nullptr);
}

} // namespace

void rta_buttons_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                        lv_coord_t pitch) {
    // rta_btn and rta_swatch then stay as they were.
    if (!m().rta_on_param) return;
    ui_button_create(&rta_btn, parent, x, y, w, h, "RTA", BUTTON_FONT);
    ui_button_add_switch(&rta_btn, SWITCH_ON_RGB);
    lv_obj_add_event_cb(rta_btn.btn, rta_btn_deleted_cb, LV_EVENT_DELETE, nullptr);
    lv_obj_add_event_cb(rta_btn.btn, rta_clicked_cb, LV_EVENT_CLICKED, nullptr);

    // The handle can be local: later refreshes touch only the swatch inside the button, which has
    // its own global pointer.
    ui_button_t color;
    ui_button_create(&color, parent, x, lv_coord_t(y + pitch), w, lv_coord_t(h + 1), "COLOR",
                     BUTTON_FONT);
    ui_button_set_icon(&color, 0, LV_SYMBOL_EDIT);
    lv_obj_add_event_cb(color.btn, color_clicked_cb, LV_EVENT_CLICKED, nullptr);
    // In the corner away from the caption and from the pen.
    rta_swatch =
        ui_panel_create(color.btn, lv_coord_t(w - SWATCH_SIZE - SWATCH_INSET),
                        lv_coord_t(h + 1 - SWATCH_SIZE - SWATCH_INSET), SWATCH_SIZE, SWATCH_SIZE);
    lv_obj_set_style_radius(rta_swatch, LV_RADIUS_CIRCLE, UI_SEL_MAIN);
    lv_obj_set_style_border_width(rta_swatch, SWATCH_BORDER, UI_SEL_MAIN);
    lv_obj_set_style_border_color(rta_swatch, ui_color_565(UI_COLOR_WHITE), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(rta_swatch, LV_OPA_COVER, UI_SEL_MAIN);
    forget_on_delete(rta_swatch, &rta_swatch);

    // Both words are subscribed on the RTA button, since one callback refreshes switch and swatch
    // together.
    for (uint16_t id : {m().rta_on_param, m().rta_color_param})
        if (id) ui_obj_param_subscribe(rta_btn.btn, id, buttons_param_cb, nullptr);
    // Gives the new buttons their first state, without waiting for a parameter to change.
    buttons_refresh();
}
