// The input-channel page's PARAMETERS view: INPUT, PROCESSING and, on a mono channel,
// RECORD / OUTPUT. Rows built at the value boxes' height are moved to their places afterwards.
#include "channel/chan_page.h"
#include "channel/chan_phantom.h"
#include "channel/chan_state.h"
#include "channel/chan_views.h"
#include "channel/dyn_graph.h"
#include "channel/dyn_params.h"
#include "mixer/mixer_name_bind.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_eq_curve.h"
#include "ui/ui_grid.h"
#include "ui/ui_lang.h"
#include "ui/ui_slider.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <cstdio>
#include <utility>

namespace {

// Rows are built at the value boxes' y and moved from there.
constexpr int32_t BUILD_Y = 187, CARD_H = 86, INPUT_Y = 136;
// These are positions on the page's grid, not offsets inside the box: the title lies 17 and the
// value 84 units below PROC_Y.
constexpr int32_t PROC_Y = 292, DELAY_TITLE_Y = 309, DELAY_VALUE_Y = 376;
constexpr int32_t OUTPUT_Y = 548;
constexpr uint32_t PHANTOM_RGB = 0xE5484D, HIZ_RGB = 0x3DBE6B, GREY_RGB = 0xB3B9C0;
// GATE_ON_OFFSET and HIZ_OFFSET count up from the start of the channel's block; the two FROM_PEQ
// values are subtracted from the model's ch_peq offset.
constexpr int GATE_ON_OFFSET = 2, COMP_ON_FROM_PEQ = 13, EQ_ON_FROM_PEQ = 6, HIZ_OFFSET = 0;

// Where a row's PAN card and its parts lie.
struct pan_card_t {
    // Horizontal design units only, since the vertical places come from BUILD_Y. In both rows the
    // drag span reaches one unit past the slider on either side: 940 to 1200 around 941 to 1199.
    int32_t x, w, l_x, r_x, slider_x, slider_w, drag_x, drag_w;
};
// Places of the processing boxes: GATE, DELAY (0 wide: none), PEQ, COMP.
struct proc_row_t {
    // COMP has no width of its own, because it runs from comp_x to ROW_END.
    int32_t gate_x, gate_w, delay_x, peq_x, peq_w, comp_x;
};
// The boxes stand 20 units apart. In the mono row GATE ends at 522, DELAY runs from 542 to 677,
// PEQ from 697 to 956, and COMP takes the 258 left from 976. In the stereo row COMP gets 311. A
// changed width means moving the boxes to its right as well.
constexpr int32_t ROW_END = 1234, DELAY_W = 135;
constexpr proc_row_t STEREO_ROW = {263, 310, 0, 593, 310, 923};
constexpr proc_row_t MONO_ROW = {263, 259, 542, 697, 259, 976};

uint16_t block_of(int channel) {
    return model_channel_base(channel);
}

// Children built by build() are moved by dy.
template <typename F>
void built_shifted(lv_obj_t *parent, int32_t dy, F build) {
    // New children are appended, so the count before build() is the index of the first one it
    // adds. Only direct children of this same parent that build() creates are moved; anything made
    // earlier stays put.
    const uint32_t first = lv_obj_get_child_cnt(parent);
    build();
    chan_children_shift(parent, first, dy);
}

// Builds at BUILD_Y, so callers wrap it in built_shifted: by -51 it lands at INPUT_Y, by 361 at
// OUTPUT_Y.
void pan_card_create(lv_obj_t *parent, const pan_card_t &p, uint16_t id) {
    ui_card_create(parent, p.x, BUILD_Y, p.w, CARD_H, "PAN");
    for (const auto &[x, text] : {std::pair{p.l_x, "L"}, std::pair{p.r_x, "R"}})
        ui_label_create(parent, ui_du_x(x), ui_du_y(BUILD_Y + 46), 0, text, 2, 0xFFFFFF,
                        LV_TEXT_ALIGN_LEFT);
    ui_pan_slider_create(parent, ui_du_x(p.slider_x), ui_du_y(BUILD_Y + 42), ui_du_x(p.slider_w),
                         id, ui_du_x(p.drag_x), ui_du_x(p.drag_w), ui_du_x(12), ui_du_y(37),
                         lv_coord_t(-ui_du_y(6)), ui_du_y(12));
}

void name_header_create(lv_obj_t *parent, int channel, int32_t w) {
    char name[MODEL_NAME_LEN_MAX + 1], fallback[MODEL_DEFAULT_NAME_SIZE];
    model_channel_name(channel, name, sizeof name);
    model_channel_default_name(fallback, channel);
    namedit_header_create(parent, model_channel_name_slot(channel), name, fallback, 263, INPUT_Y, w,
                          CARD_H);
}

// Placed at INPUT_Y directly, unlike the value boxes; calling it inside built_shifted would move
// it a second time.
void switch_button_create(ui_button_t *b, lv_obj_t *parent, int32_t x, int32_t w, const char *text,
                          uint32_t rgb) {
    ui_button_create(b, parent, ui_du_x(x), ui_du_y(INPUT_Y), ui_du_x(w), ui_du_y(CARD_H), text, 2);
    ui_button_add_switch(b, rgb);
}

// GATE, PEQ and COMP share one click callback, which can tell them apart by the mode passed as
// user data.
lv_obj_t *proc_box_create(lv_obj_t *parent, int32_t x, int32_t w, const char *title, int mode,
                          uint16_t on_id) {
    return chan_switch_box_create(parent, x, w, title, nav_processing_clicked_cb,
                                  ui_user_from_int(mode), on_id);
}

// The DELAY value box, made as tall as the processing boxes, with the distance under it.
void delay_box_create(lv_obj_t *parent, int32_t x, uint16_t b) {
    const model_desc_t &m = *model_desc;
    // A model without a channel delay yields id 0, which leaves the box inert and, further down,
    // without a distance label.
    const uint16_t id = m.ch_delay ? uint16_t(b + m.ch_delay) : 0;
    lv_obj_t *box = nullptr;
    built_shifted(parent, PROC_Y - BUILD_Y, [&] {
        box = chan_value_box_create(parent, CHAN_KNOB_DELAY, x, DELAY_W, "DELAY", id);
    });
    // The height and the two y positions are set only after the shift. Set inside the lambda, the
    // positions would be moved by a further 105 units (292 - 187).
    lv_obj_set_height(box, ui_du_y(200));
    // The box's title comes after the box and its marker.
    const int32_t title_index = lv_obj_get_index(box) + 2;
    lv_obj_set_y(lv_obj_get_child(parent, title_index), ui_du_y(DELAY_TITLE_Y));
    lv_obj_set_y(chan_value_labels[CHAN_KNOB_DELAY], ui_du_y(DELAY_VALUE_Y));
    if (!id) return;
    lv_obj_t *metres = ui_label_create(parent, ui_du_x(x + 1), ui_du_y(414), ui_du_x(133), "", 3,
                                       GREY_RGB, LV_TEXT_ALIGN_CENTER);
    // The label is both the bound object and the callback's user data. It follows the same id as
    // the value above it, so one parameter change updates both readings.
    ui_obj_param_bind(metres, id, chan_delay_metres_param_cb, metres);
}

void processing_row_create(lv_obj_t *parent, int channel, const proc_row_t &r) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = block_of(channel);
    chan_processing_title_create(parent);
    lv_obj_t *gate = proc_box_create(parent, r.gate_x, r.gate_w, "GATE", DYN_MODE_GATE,
                                     uint16_t(b + GATE_ON_OFFSET));
    // A delay_x of 0, as in STEREO_ROW, means the row has no DELAY box.
    if (r.delay_x) delay_box_create(parent, r.delay_x, b);
    // The PEQ and COMP switches are found by counting back from ch_peq: if ch_peq were 40, they
    // would be b + 34 and b + 27.
    lv_obj_t *peq = proc_box_create(parent, r.peq_x, r.peq_w, "PEQ", CHAN_PROC_EQ,
                                    uint16_t(b + m.ch_peq - EQ_ON_FROM_PEQ));
    ui_eq_curve_bind(peq, 0, channel);
    lv_obj_t *comp = proc_box_create(parent, r.comp_x, ROW_END - r.comp_x, "COMP", DYN_MODE_COMP,
                                     uint16_t(b + m.ch_peq - COMP_ON_FROM_PEQ));
    // Comes last because it needs the graph areas of both the GATE and the COMP box.
    dyn_box_graphs_attach(gate, comp, channel);
}

// A fixed stereo channel gets no source selector, 48V, GAIN or record row, so its name, phase and
// PAN cards share the whole input row.
void stereo_view_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = block_of(channel);
    chan_section_title_rule_create(parent, 110, "INPUT", 330);
    name_header_create(parent, channel, 300);
    built_shifted(parent, INPUT_Y - BUILD_Y, [&] {
        ui_phase_button_create(parent, 583, BUILD_Y, 300, CARD_H, uint16_t(b + m.ch_phase));
        pan_card_create(parent, {903, 331, 926, 1203, 941, 258, 940, 260}, uint16_t(b + m.ch_pan));
    });
    processing_row_create(parent, channel, STEREO_ROW);
}

// sel is the selector created in the input row and may be null; PLAY LEVEL then names no track.
void record_output_create(lv_obj_t *parent, int channel, chan_source_sel_t *sel) {
    const model_desc_t &m = *model_desc;
    chan_section_title_rule_create(parent, 522, "RECORD / OUTPUT", 420);
    // The sliders and the divider are created on parent after this panel, so they are drawn over
    // it. Creating the panel later would cover them.
    lv_obj_t *panel = chan_du_panel(parent, 263, OUTPUT_Y, 743, CARD_H);
    ui_bg_color_set_565(panel, UI_COLOR_CARD_BG);
    lv_obj_set_style_radius(panel, 6, UI_SEL_MAIN);
    // Both are zero-based track indices, negative for none; the texts show them plus one.
    const int j = chan_rec_in_track(channel), k = sel ? sel->rec_out_track : -1;
    char text[64];
    if (j >= 0) {
        std::snprintf(text, sizeof text, "%s  >  REC%d IN", ui_text_translate("RECORD LEVEL"),
                      j + 1);
        // Record levels start one group stride past rec_output_base and play levels two. With a
        // stride of 16, track index 3 would give base + 19 for record and base + 35 for play.
        chan_value_ids[CHAN_KNOB_RECORD] = uint16_t(m.rec_output_base + m.rec_group_stride + j);
    } else {
        std::snprintf(text, sizeof text, "%s  >  REC -", ui_text_translate("RECORD LEVEL"));
    }
    // The slider is given the id from the shared table, so the entry has to be stored first.
    // Without a track, nothing is stored here and the entry is passed as it stands.
    ui_percent_slider_create(parent, 283, text, chan_value_ids[CHAN_KNOB_RECORD]);
    if (k >= 0) {
        std::snprintf(text, sizeof text, "%s  <  REC%d", ui_text_translate("PLAY LEVEL"), k + 1);
        chan_value_ids[CHAN_KNOB_PLAY] = uint16_t(m.rec_output_base + 2 * m.rec_group_stride + k);
    } else {
        std::snprintf(text, sizeof text, "%s", ui_text_translate("PLAY LEVEL"));
    }
    // Ties the PLAY LEVEL slider to the selector, which was built earlier and could not know the
    // slider then.
    chan_source_bind(sel,
                     ui_percent_slider_create(parent, 642, text, chan_value_ids[CHAN_KNOB_PLAY]));
    lv_obj_t *divider = ui_panel_create(parent, ui_du_x(634), ui_du_y(562), 1, ui_du_y(58));
    ui_bg_color_set_565(divider, UI_COLOR_RULE);
    built_shifted(parent, OUTPUT_Y - BUILD_Y, [&] {
        pan_card_create(parent, {1018, 216, 1041, 1203, 1052, 147, 1051, 149},
                        uint16_t(block_of(channel) + m.ch_pan));
    });
}

void mono_view_create(lv_obj_t *parent, int channel) {
    const model_desc_t &m = *model_desc;
    const uint16_t b = block_of(channel);
    // Only channels 0 and 1 have HI-Z. On them the 160 units of the 48V button are split into two
    // buttons of 78 with a gap of 4: 707 to 785 and 789 to 867.
    const bool hiz = channel <= 1;
    chan_section_title_rule_create(parent, 110, "INPUT", 330);
    name_header_create(parent, channel, 220);
    // Has to precede record_output_create, which takes the play track from sel.
    chan_source_sel_t *sel = chan_source_create(parent, channel);
    ui_button_t phantom;
    switch_button_create(&phantom, parent, 707, hiz ? 78 : 160, "48V", PHANTOM_RGB);
    chan_phantom_btn_bind(&phantom, uint16_t(b + m.ch_phantom));
    if (hiz) {
        ui_button_t button;
        switch_button_create(&button, parent, 789, 78, "HI-Z", HIZ_RGB);
        ui_onoff_button_bind(&button, uint16_t(b + HIZ_OFFSET));
    }
    built_shifted(parent, INPUT_Y - BUILD_Y, [&] {
        chan_value_box_create(parent, CHAN_KNOB_GAIN, 879, 170, "GAIN", uint16_t(b + m.ch_gain));
        ui_phase_button_create(parent, 1061, BUILD_Y, 173, CARD_H, uint16_t(b + m.ch_phase));
    });
    processing_row_create(parent, channel, MONO_ROW);
    record_output_create(parent, channel, sel);
}

} // namespace

void chan_parameters_view_create(lv_obj_t *parent, int channel) {
    chan_channel_list_create(parent, channel);
    if (model_channel_is_fixed_stereo(channel))
        stereo_view_create(parent, channel);
    else
        mono_view_create(parent, channel);
}
