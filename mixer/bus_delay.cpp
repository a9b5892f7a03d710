// The bus delay: the overview's DELAY card, its texts, its selection by the shared value editor,
// and the highlight of the card or of the compact column's section.
#include "channel/chan_page.h"
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "proto/param_store.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_popup.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

#include <cstdio>

bus_delay_box_t bus_delay_box;

namespace {

constexpr int32_t CARD_X = 263, CARD_Y = 292, CARD_W = 135, CARD_H = 200;
constexpr int32_t CAPTION_X = 279, CAPTION_Y = 309, BAR_X = 275, BAR_Y = 298;
constexpr int32_t TEXT_X = 264, TEXT_W = 133, READOUT_Y = 376, METRES_Y = 414;
constexpr uint32_t METRES_RGB = 0xB3B9C0;
constexpr uint32_t EDIT_STRIP_RGB = 0xFF9900, EDIT_PANEL_RGB = 0x108D52, PLAIN_RGB = 0x393C41;

uint16_t delay_id(void) {
    return uint16_t(bus_block() + BUS_OFS_DELAY);
}

void column_style(bool edit) {
    const bus_delay_box_t &d = bus_delay_box;
    ui_bg_color_set(d.strip, edit ? EDIT_STRIP_RGB : PLAIN_RGB, LV_OPA_COVER);
    ui_bg_color_set(d.value_panel, edit ? EDIT_PANEL_RGB : PLAIN_RGB, LV_OPA_COVER);
    lv_obj_set_style_border_width(d.section, edit ? 1 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(d.section, ui_color_theme(EDIT_STRIP_RGB), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(d.section, LV_OPA_COVER, UI_SEL_MAIN);
}

void card_style(bool edit) {
    const bus_delay_box_t &d = bus_delay_box;
    if (edit)
        lv_obj_clear_flag(d.bar, LV_OBJ_FLAG_HIDDEN);
    else
        lv_obj_add_flag(d.bar, LV_OBJ_FLAG_HIDDEN);
    lv_obj_set_style_border_width(d.card, edit ? 2 : 0, UI_SEL_MAIN);
    lv_obj_set_style_border_color(d.card, ui_color_565(UI_COLOR_ACCENT), UI_SEL_MAIN);
    lv_obj_set_style_border_opa(d.card, LV_OPA_COVER, UI_SEL_MAIN);
}

// The delay in font index font, or the largest smaller size that fits the label's width.
void delay_label_show(lv_obj_t *label, uint16_t value, const char *unit, int font) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u%s", unsigned(value / 10), unsigned(value % 10), unit);
    const lv_coord_t w = lv_obj_get_style_width(label, LV_PART_MAIN);
    lv_obj_set_style_text_font(label, font_get(chan_value_font_fit(text, w, font)), UI_SEL_MAIN);
    lv_label_set_text(label, text);
}

} // namespace

void bus_delay_card_create(lv_obj_t *parent) {
    lv_obj_t *card = ui_card_create(parent, CARD_X, CARD_Y, CARD_W, CARD_H, "DELAY");
    // The card's caption is the object made right after it.
    lv_obj_set_pos(lv_obj_get_child(parent, lv_obj_get_index(card) + 1), ui_du_x(CAPTION_X),
                   ui_du_y(CAPTION_Y));
    lv_obj_add_flag(card, LV_OBJ_FLAG_CLICKABLE);
    lv_obj_add_event_cb(card, bus_delay_clicked_cb, LV_EVENT_CLICKED, nullptr);
    lv_obj_t *bar = ui_panel_create(parent, ui_du_x(BAR_X), ui_du_y(BAR_Y), ui_du_x(30), 3);
    ui_bg_color_set_565(bar, UI_COLOR_ACCENT);
    bus_delay_box = {card, bar, nullptr, nullptr, nullptr};
    lv_obj_t *readout = ui_label_create(parent, ui_du_x(TEXT_X), ui_du_y(READOUT_Y),
                                        ui_du_x(TEXT_W), "", 6, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
    ui_obj_param_bind(readout, delay_id(), bus_delay_text_cb, readout);
    lv_obj_t *metres = ui_label_create(parent, ui_du_x(TEXT_X), ui_du_y(METRES_Y), ui_du_x(TEXT_W),
                                       "", 3, METRES_RGB, LV_TEXT_ALIGN_CENTER);
    ui_obj_param_bind(metres, delay_id(), chan_delay_metres_param_cb, metres);
    bus_delay_box_style();
}

void bus_delay_clicked_cb(lv_event_t *) {
    ui_detail_select_clear();
    if (bus_refs.comp_hook) bus_refs.comp_hook();
    bus_source_unhighlight();
    bus_source_send_id = 0;
    bus_delay_edit = 1;
    bus_delay_box_style();
    bus_name_box_style(0);
    ui_fader_t *editor = bus_refs.value_fader;
    if (!editor) return;
    ui_fader_set_mapping(editor, bus_delay_from_fraction, bus_delay_to_fraction);
    ui_fader_set_overrange(editor, 0);
    ui_fader_bind_param(editor, delay_id());
    bus_editor_show(bus_refs.value_editor);
}

void bus_delay_box_style(void) {
    const bool edit = bus_delay_edit != 0;
    if (bus_delay_box.section) column_style(edit);
    if (bus_delay_box.card) card_style(edit);
}

void bus_delay_text_cb(uint16_t, uint16_t value, void *label) {
    delay_label_show(static_cast<lv_obj_t *>(label), value, "ms", 6);
}

void bus_delay_param_cb(uint16_t, uint16_t value, void *label) {
    delay_label_show(static_cast<lv_obj_t *>(label), value, "mS", 4);
}

void bus_phase_clicked_cb(lv_event_t *) {
    const uint16_t id = uint16_t(bus_block() + BUS_OFS_PHASE);
    param_set(id, param_get(id) == 0 ? 1 : 0);
}
