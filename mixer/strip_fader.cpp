// The FADER page's level and send strips and the highlight over the strips drawn.
#include "mixer/strip_fader.h"

#include "mixer/mixer_fader_target.h"
#include "mixer/mixer_name_bind.h"
#include "mixer/mixer_solo.h"
#include "mixer/sends_prepost.h"
#include "mixer/strip_frame.h"
#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "ui/nav_strip_nav.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_button.h"
#include "ui/ui_fader.h"
#include "ui/ui_font.h"
#include "ui/ui_style.h"
#include "ui/ui_user_data.h"

#include <cstdio>

// Builds level and send strips from plain widgets laid straight on the caller's parent and binds
// them to parameter ids. Each new frame takes its look from mixer_fader_highlight and is recorded
// here with its ui id while there is room. A press or click on a strip's part reaches
// strip_fader_select_cb, which stores the new highlight and restyles the recorded frames in place.
// The entries are bare pointers that do not own their frames, so the registry has to be cleared
// before a highlight change can follow the deletion of a page's frames.
strip_fader_registry_t strip_fader_registry;

namespace {

// Dereferences model_desc on each call without a null check, so the descriptor must be set before
// a strip is built.
const model_desc_t &m() {
    return *model_desc;
}

constexpr lv_coord_t kFaderW = 56;
constexpr lv_coord_t kSendMargin = 5;
constexpr lv_coord_t kMarkerW = 20, kMarkerH = 18;
constexpr uint32_t kMarkerRgb = 0x3199FF;
constexpr uint32_t kValueRgb = 0xFFFFFF;
// The widest level the value label shows (level 1), which sets its font on a narrow strip.
constexpr const char *kWidestLevel = "-119.9";

lv_coord_t px(int32_t v) {
    return static_cast<lv_coord_t>(v);
}

// A model margin of 0 counts as unset and gives 5 px. Send strips do not ask the model and use
// kSendMargin.
lv_coord_t level_margin(void) {
    return m().fader_strip_margin ? m().fader_strip_margin : 5;
}

// The name button's and the button row's heights from the strip height.
lv_coord_t name_h(lv_coord_t h) {
    // 13 % of the height less 10 px, rounded down: h = 410 gives 13 * 400 / 100 = 52, and button_h
    // gives 48.
    return px((13 * h - 130) / 100);
}
lv_coord_t button_h(lv_coord_t h) {
    return px((12 * h - 120) / 100);
}

// The send fader and the channel fader sit centred at the same place of their strip.
lv_coord_t fader_x(lv_coord_t x, lv_coord_t w) {
    // With w = 100 the fader starts 17 + 11 = 28 px into the strip and, being kFaderW wide, ends
    // at 84.
    return px(x + (w - 66) / 2 + 11);
}

// The ui id travels as the event's user data, so the callback can select the strip without finding
// out which part was touched.
void select_on(lv_obj_t *obj, lv_event_code_t code, int32_t ui_id) {
    lv_obj_add_event_cb(obj, strip_fader_select_cb, code, ui_user_from_int(ui_id));
}

lv_obj_t *frame_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                       int32_t ui_id, lv_event_code_t select_code) {
    lv_obj_t *frame = ui_panel_create(parent, x, y, w, h);
    strip_frame_style(frame, ui_id == mixer_fader_highlight);
    strip_fader_registry_t &r = strip_fader_registry;
    if (r.count < STRIP_FADER_REGISTRY_MAX) r.entries[r.count++] = {frame, ui_id};
    // LVGL sends presses and clicks only to objects with this flag, so the handler added next
    // depends on it.
    lv_obj_add_flag(frame, LV_OBJ_FLAG_CLICKABLE);
    select_on(frame, select_code, ui_id);
    return frame;
}

// The name opens the strip's page and shows its slot's colour.
ui_button_t name_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                        const char *name, int32_t ui_id) {
    ui_button_t b;
    ui_button_create_fit(&b, parent, x, y, w, h, name, 3);
    lv_obj_add_event_cb(b.btn, nav_strip_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(ui_id));
    namedit_color_bar_bind(b.btn, model_name_slot_of_ui(ui_id), UI_COLOR_TAG_BAR_4);
    return b;
}

lv_obj_t *value_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, uint16_t id,
                       param_cb_t cb) {
    // The font is fitted to the widest text instead of the current one, so the size stays put
    // while the level changes.
    const int font = font_fit_select(kWidestLevel, w, 3);
    lv_obj_t *label = ui_label_create(parent, x, y, w, "", font, kValueRgb, LV_TEXT_ALIGN_RIGHT);
    ui_obj_param_bind(label, id, cb, label);
    return label;
}

// One nonzero id is enough, so a single id of 0 does not hide a real partner.
bool has_partner(const strip_fader_desc_t *d) {
    const strip_fader_ids_t &p = d->partner;
    return p.mute || p.solo_l || p.solo_r || p.level;
}

// Also registers the mute and level mirrors, which run from the strip's ids to the partner's. A
// partner takes precedence over solo_kind: the kind is looked at only for a strip without one,
// where MAIN_L reaches the last branch and passes false.
void solo_bind(const ui_button_t *solo, const strip_fader_desc_t *d, int solo_kind) {
    const strip_fader_ids_t &ids = d->ids;
    if (has_partner(d)) {
        param_mirror_add(ids.mute, d->partner.mute);
        param_mirror_add(ids.level, d->partner.level);
        solo_fader_pair_btn_bind(solo, ids.solo_l, ids.solo_r, d->partner.solo_l,
                                 d->partner.solo_r);
    } else if (solo_kind == STRIP_FADER_SOLO_MAIN_R) {
        solo_right_btn_bind(solo, ids.solo_l, ids.solo_r);
    } else {
        solo_btn_bind(solo, ids.solo_l, ids.solo_r, solo_kind == STRIP_FADER_SOLO_NORMAL);
    }
}

strip_fader_ids_t channel_ids(int channel) {
    const uint16_t block = model_channel_base(channel);
    // The order must match the fields of strip_fader_ids_t: mute, solo_l, solo_r, level. They
    // share one type, so a swapped pair would still compile and bind the wrong words.
    return {
        static_cast<uint16_t>(block + m().ch_mute), static_cast<uint16_t>(block + m().ch_solo_l),
        static_cast<uint16_t>(block + m().ch_solo_r), static_cast<uint16_t>(block + m().ch_level)};
}

// "L" over "R" at the fader's top left: the send feeds a stereo pair.
void markers_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y) {
    static const char *const texts[] = {"L", "R"};
    for (int i = 0; i < 2; i++) {
        lv_obj_t *box = ui_panel_create(parent, x, px(y + i * (kMarkerH + 2)), kMarkerW, kMarkerH);
        ui_bg_color_set_opaque(box, kMarkerRgb);
        lv_obj_t *label =
            ui_label_create(box, 0, 0, 0, texts[i], 1, 0xFFFFFF, LV_TEXT_ALIGN_CENTER);
        lv_obj_center(label);
    }
}

} // namespace

// Forgets the frames without deleting them. Called after a page's new strips are made, it would
// cut them off from highlight changes.
void strip_fader_registry_clear(void) {
    strip_fader_registry = {};
}

// The descriptor is zeroed first, which leaves the partner ids at 0, the value has_partner reads
// as none. For that reason name must not point into desc itself: it would be emptied before the
// copy. A name too long for the field is cut and still terminated.
void strip_fader_desc_fill(strip_fader_desc_t *desc, const char *name, int channel) {
    *desc = {};
    std::snprintf(desc->name, sizeof desc->name, "%s", name);
    desc->ui_id = channel;
    desc->ids = channel_ids(channel);
    const int partner = strip_fixed_partner(channel);
    // Channel 0 is a valid partner, so only a negative result means none.
    if (partner >= 0) desc->partner = channel_ids(partner);
}

// Stacks name, M and S, and fader from the top down. With h = 410 and a margin of 5 the name
// covers 5 to 57, the buttons 61 to 109 and the fader 113 to 405. The offsets 9 and 13 do not
// follow the margin, so one above 9 would push the name into the buttons.
lv_obj_t *strip_fader_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                             lv_coord_t h, const strip_fader_desc_t *desc, int solo_kind) {
    const int32_t id = desc->ui_id;
    const lv_coord_t mg = level_margin(), nh = name_h(h), bh = button_h(h);
    const lv_coord_t inner = px(w - 2 * mg);
    // Created before the parts because later siblings lie on top in LVGL; a frame made last would
    // cover them and take their touches.
    lv_obj_t *frame = frame_create(parent, x, y, w, h, id, LV_EVENT_PRESSED);

    // LVGL sends PRESSED ahead of CLICKED, so the highlight has moved before the name's own click
    // handler runs.
    select_on(name_create(parent, px(x + mg), px(y + mg), inner, nh, desc->name, id).btn,
              LV_EVENT_PRESSED, id);
    const strip_mute_solo_t ms = strip_mute_solo_buttons_create(parent, px(x + mg), px(y + nh + 9),
                                                                inner, bh, desc->ids.mute);
    solo_bind(&ms.solo, desc, solo_kind);
    // The buttons are siblings of the frame, not children, so a press on them never bubbles up to
    // it and each needs its own handler.
    select_on(ms.mute.btn, LV_EVENT_PRESSED, id);
    select_on(ms.solo.btn, LV_EVENT_PRESSED, id);

    const lv_coord_t top = px(y + nh + bh + 13);
    ui_fader_t *fader = ui_fader_create(parent, fader_x(x, w), top, kFaderW, px(y + h - 5 - top),
                                        UI_FADER_CHANNEL, desc->ids.level, -1);
    // Without a fader the strip is still completed and its frame returned.
    if (fader) {
        ui_fader_set_floor_steps(fader);
        select_on(fader->container, LV_EVENT_PRESSED, id);
    }
    value_create(parent, px(x + mg), top, inner, desc->ids.level, ui_db_label_nounit_param_cb);
    return frame;
}

// Shares the level strip's vertical layout, but its frame and fader select on CLICKED, which LVGL
// sends at release, not on PRESSED.
lv_obj_t *strip_fader_send_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                  lv_coord_t h, const strip_fader_send_t *send) {
    const int32_t id = send->ui_id;
    const lv_coord_t mg = kSendMargin, nh = name_h(h), bh = button_h(h), q = px(w - 2 * mg);
    // The parts are the frame's siblings: inside it they would move with its border width.
    lv_obj_t *frame = frame_create(parent, x, y, w, h, id, LV_EVENT_CLICKED);
    name_create(parent, px(x + mg), px(y + mg), q, nh, send->name, id);
    sends_prepost_create(parent, px(x + mg), px(y + nh + 9), q, bh, 2, send->send_id, id,
                         &sends_prepost_fader_family);

    const lv_coord_t top = px(y + nh + bh + 13), fx = fader_x(x, w);
    ui_fader_t *fader = ui_fader_create(parent, fx, top, kFaderW, px(y + h - 5 - top),
                                        UI_FADER_SEND, send->send_id, -1);
    if (fader) select_on(fader->container, LV_EVENT_CLICKED, id);
    // The markers and the value label come after the fader so that they are drawn over it, as they
    // start at the same top.
    if (send->markers) markers_create(parent, fx, top);
    value_create(parent, px(x + mg), top, q, send->send_id, ui_db_short_param_cb_3);
    if (send->partner_send_id) param_mirror_add(send->send_id, send->partner_send_id);
    return frame;
}

// The id is stored even if no drawn strip carries it; the frame then lights up once a strip with
// that id is built. Frames sharing the id light together, and an id that matches none leaves the
// registered frames plain.
void strip_fader_highlight_set(int ui_id) {
    mixer_fader_highlight = ui_id;
    const strip_fader_registry_t &r = strip_fader_registry;
    for (int i = 0; i < r.count; i++)
        strip_frame_style(r.entries[i].frame, r.entries[i].ui_id == ui_id);
}

void strip_fader_select_cb(lv_event_t *e) {
    strip_fader_highlight_set(ui_event_user_int(e));
}
