// SENDS ON FADERS of the bus page: the channels and effects returns of one layer with their send
// to the bus (POS/PRE, a send fader, its level and, on a linked aux pair, the send pan), the
// layer buttons above them, and the bus page's POS/PRE family.
#include "mixer/bus_page.h"
#include "mixer/bus_processing.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_font.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Design units.
constexpr int32_t HEADER_X = 4, HEADER_Y = 650, HEADER_W = 148, HEADER_H = 40, LAYER_PITCH = 128;
constexpr int32_t TITLE_X = 8, TITLE_Y = 659, LAYER_X = 156, LAYER_Y = 654, LAYER_W = 120;
// The header ends at 690 where the area begins, and the strips (694 to 992) keep 4 units clear of
// the area's edges at 690 and 996.
constexpr int32_t LAYER_H = 32, AREA_Y = 690, AREA_H = 306, SLOTS_X = 8, SLOTS_W = 1584;
constexpr int32_t STRIP_Y = 694, STRIP_H = 298, NAME_Y = 699, NAME_H = 37, PREPOST_Y = 740;
// Both fader layouts end at 961, two units above the value box: 778 + 183 without a send pan, 802
// + 159 with one. A change to one pair has to keep that sum.
constexpr int32_t PREPOST_H = 34, FADER_W = 56, FADER_Y = 778, FADER_H = 183, PAN_FADER_Y = 802;
constexpr int32_t PAN_FADER_H = 159, VALUE_Y = 963, PAN_Y = 777, PAN_LABEL_Y = 781;
constexpr int LAYER_BUTTONS_MAX = 4, TITLE_WRAP_FONT = 1;
constexpr uint32_t STRIP_RGB = 0x183041, AREA_RGB = 0x102031, TAG_RGB = 0x3199FF;

// Out-of-range layers, negative ones included, answer false before the table is read, so a stale
// page number can be passed in.
bool strip_layer(int layer) {
    const model_desc_t &m = *model_desc;
    return layer >= 0 && layer < m.layer_count && m.layers[layer].kind == MODEL_LAYER_STRIPS;
}

// The send of a strip (an input channel or an effects return) to the bus shown; 0 for none.
uint16_t send_id_of(int strip) {
    const model_desc_t &m = *model_desc;
    const bool main = bus_is_main(), left = bus_selected == BUS_MAIN_L;
    // Strip numbers from 256 on are effects returns, so 258 is the return of processor 2, counted
    // from 0.
    if (strip >= 256) {
        // Without a stride there are no return blocks to address; the 0 makes strip_create stop
        // after the name.
        if (!m.fx_stride) return 0;
        const int offset = !main  ? m.fx_aux_send + bus_selected
                           : left ? m.fx_main_send_l
                                  : m.fx_main_send_r;
        return uint16_t(model_fx_base(strip - 256) + offset);
    }
    // Aux sends lie one after the other in the block, so bus 3 is ch_aux_send + 3. On main the
    // side shown picks the left or the right send.
    const int offset = !main  ? m.ch_aux_send + bus_selected
                       : left ? m.ch_main_send_l
                              : m.ch_main_send_r;
    return uint16_t(model_channel_base(strip) + offset);
}

// Gives -1 for no partner. The strip is checked against the model's inputs and against the table's
// size before the lookup, and a table entry outside the model's inputs also counts as none.
int partner_of(int strip) {
    const model_desc_t &m = *model_desc;
    if (strip >= m.input_slots || strip >= MODEL_INPUT_SLOTS_MAX) return -1;
    const int p = m.stereo_partner[strip];
    return p >= 0 && p < m.input_slots ? p : -1;
}

// The send pan of a channel on a linked aux pair, 0 for none.
uint16_t send_pan_of(int strip) {
    const model_desc_t &m = *model_desc;
    const int b = bus_selected;
    // The pan needs a complete pair: (b ^ 1) is the other bus, so bus 4 of a model with 5 auxes
    // has none, its partner 5 being past the end. Main buses, effects returns and unlinked pairs
    // have none either.
    if (bus_is_main() || strip >= m.input_slots || !m.send_pan_base || b / 2 >= m.send_pan_count ||
        (b ^ 1) >= m.aux_count || !bus_link_get())
        return 0;
    // Each channel has send_pan_count ids in a row, one per aux pair. With 4 pairs, channel 2 on
    // bus 5 gets base + 2 + 4 * 2 = base + 10, and so does bus 4, since both halves share the pan.
    return uint16_t(m.send_pan_base + b / 2 + m.send_pan_count * strip);
}

void header_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    // The buttons are counted before anything is drawn because the panel behind them is sized by
    // their number: three layers give 148 + 3 * 128 = 532 units.
    int shown = 0;
    for (int l = 0; l < m.layer_count; l++) shown += strip_layer(l);
    shown = std::min(shown, LAYER_BUTTONS_MAX);
    lv_obj_t *panel = ui_panel_create(parent, ui_du_x(HEADER_X), ui_du_y(HEADER_Y),
                                      ui_du_x(HEADER_W + LAYER_PITCH * shown), ui_du_y(HEADER_H));
    ui_bg_color_set(panel, STRIP_RGB, LV_OPA_COVER);
    lv_obj_set_style_radius(panel, 4, UI_SEL_MAIN);
    sends_title_create(parent, LAYER_X - TITLE_X - 4);
    // k counts placed buttons and l counts layers, so a skipped layer leaves no gap in the row.
    int k = 0;
    for (int l = 0; l < m.layer_count && k < LAYER_BUTTONS_MAX; l++) {
        if (!strip_layer(l)) continue;
        const char *label = m.layer_button_labels ? m.layer_button_labels[l] : nullptr;
        ui_button_t b;
        ui_button_create_fit(&b, parent, ui_du_x(LAYER_X + LAYER_PITCH * k), ui_du_y(LAYER_Y),
                             ui_du_x(LAYER_W), ui_du_y(LAYER_H), label ? label : m.layers[l].name,
                             3);
        if (l == bus_source_page) ui_button_set_state(&b, UI_BTN_ACCENT);
        // The user data is the layer number, not the button's position; the two differ once a
        // layer has been skipped.
        lv_obj_add_event_cb(b.btn, sends_bus_page_clicked_cb, LV_EVENT_CLICKED,
                            ui_user_from_int(l));
        k++;
    }
}

void name_create(lv_obj_t *parent, int32_t x, int32_t w, int strip) {
    char name[MODEL_NAME_LEN_MAX + 1];
    int slot;
    if (strip >= 256) {
        model_fx_name(strip - 256, name, sizeof name);
        slot = model_fx_name_slot(strip - 256);
    } else {
        model_channel_name(strip, name, sizeof name);
        slot = model_channel_name_slot(strip);
    }
    ui_button_t b;
    ui_button_create(&b, parent, ui_du_x(x + 5), ui_du_y(NAME_Y), ui_du_x(w - 10), ui_du_y(NAME_H),
                     "", 3);
    // A console name is shown as it is, never translated.
    namedit_name_label_fit(b.label, name, lv_coord_t(ui_du_x(w - 10) - 2 * UI_TEXT_FIT_MARGIN));
    namedit_color_bar_bind(b.btn, slot, UI_COLOR_TAG_BAR_4);
    // The two handlers take different numbers: strip 257 passes processor 1, while a channel
    // passes its strip number unchanged.
    if (strip >= 256)
        lv_obj_add_event_cb(b.btn, nav_fx_clicked_cb_3, LV_EVENT_CLICKED,
                            ui_user_from_int(strip - 256));
    else
        lv_obj_add_event_cb(b.btn, nav_channel_clicked_cb, LV_EVENT_CLICKED,
                            ui_user_from_int(strip));
}

// Stacks L above R, 18 units high with 2 between them.
void stereo_tags_create(lv_obj_t *parent, int32_t x, int32_t y) {
    for (const char *text : {"L", "R"}) {
        lv_obj_t *tag = ui_panel_create(parent, ui_du_x(x), ui_du_y(y), ui_du_x(20), ui_du_y(18));
        ui_bg_color_set(tag, TAG_RGB, LV_OPA_COVER);
        lv_obj_t *label = ui_label_create(tag, 0, 0, 0, text, 1, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
        lv_obj_center(label);
        y += 20;
    }
}

void send_pan_create(lv_obj_t *parent, int32_t x, int32_t w, int strip, uint16_t pan_id) {
    const model_desc_t &m = *model_desc;
    // The slider is centred and stops growing at 120 units: a strip 98 wide gets 58 starting at x
    // + 20, one 200 wide gets 120 starting at x + 40. The letters stand just outside both ends.
    const int32_t s = std::min<int32_t>(w, 160) - 40, r = x + (w - s) / 2;
    ui_label_create(parent, ui_du_x(r - 12), ui_du_y(PAN_LABEL_Y), 0, "L", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    ui_label_create(parent, ui_du_x(r + s + 4), ui_du_y(PAN_LABEL_Y), 0, "R", 1, 0xFFFFFF,
                    LV_TEXT_ALIGN_LEFT);
    ui_pan_slider_create(parent, ui_du_x(r), ui_du_y(PAN_Y), ui_du_x(s), pan_id, ui_du_x(r),
                         ui_du_x(s), ui_du_x(8), ui_du_y(22), 0, ui_du_y(7));
    // A stereo channel's partner has its own pan id for the same aux pair; it is registered as the
    // mirror of this one.
    const int p = partner_of(strip);
    if (p >= 0)
        param_mirror_add(pan_id,
                         uint16_t(m.send_pan_base + bus_selected / 2 + m.send_pan_count * p));
}

void strip_create(lv_obj_t *parent, ui_span_t at, int strip, int index) {
    const int32_t x = at.x, w = at.w;
    const uint16_t send = send_id_of(strip);
    lv_obj_t *panel =
        ui_panel_create(parent, ui_du_x(x), ui_du_y(STRIP_Y), ui_du_x(w), ui_du_y(STRIP_H));
    lv_obj_set_style_radius(panel, 4, UI_SEL_MAIN);
    // Registered before the test for a send, so that a strip without one still takes its place and
    // index stays equal to its position in bus_sources.
    bus_sources.items[bus_sources.count++] = {panel, send};
    ui_bg_color_set(panel, STRIP_RGB, LV_OPA_COVER);
    // The border has the panel's own colour and so cannot be seen until something recolours it.
    lv_obj_set_style_border_width(panel, 1, UI_SEL_MAIN);
    lv_obj_set_style_border_color(panel, ui_color_theme(STRIP_RGB), UI_SEL_MAIN);
    name_create(parent, x, w, strip);
    if (!send) return;
    sends_prepost_create(parent, ui_du_x(x + 5), ui_du_y(PREPOST_Y), ui_du_x(w - 10),
                         ui_du_y(PREPOST_H), 2, send, index, &sends_prepost_bus_family);
    const uint16_t pan = send_pan_of(strip);
    const int32_t fader_y = pan ? PAN_FADER_Y : FADER_Y;
    // The fader stands 6 units right of the middle, which leaves room for the L and R tags: in a
    // strip 98 wide the tags end at x + 25 and the fader starts at x + 27.
    ui_fader_t *f =
        ui_fader_create(parent, ui_du_x(x + (w - 66) / 2 + 11), ui_du_y(fader_y), ui_du_x(FADER_W),
                        ui_du_y(pan ? PAN_FADER_H : FADER_H), UI_FADER_SEND, send, -1);
    if (f)
        lv_obj_add_event_cb(f->container, bus_source_pressing_cb, LV_EVENT_PRESSING,
                            ui_user_from_int(index));
    // The page's separate send fader, where there is one, is subscribed to every strip's send and
    // not just to one.
    if (bus_refs.send_fader) ui_fader_subscribe(bus_refs.send_fader, send);
    if (strip < 256 && partner_of(strip) >= 0) stereo_tags_create(parent, x + 5, fader_y);
    lv_obj_t *value = ui_value_box_create(parent, ui_du_x(x + 9), ui_du_y(VALUE_Y), ui_du_x(w - 18),
                                          ui_du_y(26), 2);
    ui_obj_param_bind(value, send, ui_db_short_param_cb, value);
    if (pan) send_pan_create(parent, x, w, strip, pan);
}

} // namespace

void sends_title_create(lv_obj_t *parent, int32_t width) {
    const char *text = "SENDS ON FADERS";
    const lv_coord_t w = ui_du_x(width);
    const int font = font_fit_select(text, lv_coord_t(w - 2 * UI_TEXT_FIT_MARGIN), 3);
    // The size picked may still be too wide for a long translation, so the translated text is
    // measured again before one line is accepted.
    if (font_text_width(ui_text_translate(text), font_get(font)) <= w - 2 * UI_TEXT_FIT_MARGIN) {
        ui_label_create(parent, ui_du_x(TITLE_X), ui_du_y(TITLE_Y), w, text, font, 0xFFFFFF,
                        LV_TEXT_ALIGN_LEFT);
        return;
    }
    // Broken at its last blank.
    char two_lines[64];
    // Works on a copy, cut at 63 bytes, because the blank is overwritten. In English this gives
    // "SENDS ON" above "FADERS"; a text without a blank stays on one line.
    std::snprintf(two_lines, sizeof two_lines, "%s", ui_text_translate(text));
    if (char *blank = std::strrchr(two_lines, ' ')) *blank = '\n';
    lv_obj_t *label = ui_label_create(parent, ui_du_x(TITLE_X), ui_du_y(HEADER_Y + 2), 0, "",
                                      TITLE_WRAP_FONT, 0xFFFFFF, LV_TEXT_ALIGN_LEFT);
    // LVGL copies the text, so the local buffer may go when the function returns.
    lv_label_set_text(label, two_lines);
}

const sends_prepost_family_t sends_prepost_bus_family = {
    sends_post_bus_clicked_cb,
    sends_pre_bus_clicked_cb,
    sends_prepost_bus_param_cb,
};

void sends_post_bus_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_post(rec);
    // The source is selected after the write, and only if it is not the chosen one already. The
    // record's index is the strip's position in bus_sources.
    if (rec->index != bus_source_index) bus_source_select(rec->index);
}

void sends_pre_bus_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_pre(rec);
    if (rec->index != bus_source_index) bus_source_select(rec->index);
}

void bus_sends_create(lv_obj_t *parent) {
    const model_desc_t &m = *model_desc;
    // Must come before header_create, which lights the button of bus_source_page.
    if (!strip_layer(bus_source_page)) bus_source_page = 0;
    // strip_create appends to this list, so it starts empty on each build; otherwise panels of the
    // previous build would stay in it and shift the indexes. With -1 as the chosen source, the
    // first POS or PRE click selects its strip.
    bus_sources.count = 0;
    bus_source_index = -1;
    // The FADER view of an aux bus is the one case built without the title and layer buttons.
    if (!(bus_page_mode == BUS_PAGE_FADER && !bus_is_main())) header_create(parent);
    lv_obj_t *area = ui_panel_create(parent, ui_du_x(HEADER_X), ui_du_y(AREA_Y),
                                     ui_du_x(SLOTS_W + 8), ui_du_y(AREA_H));
    ui_bg_color_set(area, AREA_RGB, LV_OPA_COVER);
    // After the fallback to 0 this can only be true for a model with no layers at all; the area
    // then stays empty.
    if (bus_source_page >= m.layer_count) return;
    const model_layer_t &layer = m.layers[bus_source_page];
    int strips[BUS_SOURCES_MAX], n = 0;
    for (int i = 0; i < layer.strip_count && n < BUS_SOURCES_MAX; i++)
        if (layer.strips[i] < 512) strips[n++] = layer.strips[i];
    // A minimum number of slots keeps a few strips from being stretched over the whole width: 3
    // strips with a minimum of 8 fill the first three of 8 slots.
    const int slots = std::max<int>(n, m.strip_row_min_slots);
    for (int i = 0; i < n; i++)
        strip_create(parent, ui_slot_span(SLOTS_X, SLOTS_W, slots, 4, i), strips[i], i);
}
