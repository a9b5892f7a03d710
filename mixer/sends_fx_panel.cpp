// The effects page's sources panel: the pages of channels (mono ones first, then the stereo
// ones) and the aux page, the source strips of the page shown, and the effects page's POS/PRE
// family.
#include "mixer/sends_fx_panel.h"

#include "channel/chan_state.h"
#include "mixer/bus_page.h"
#include "mixer/fx_page.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "ui/nav_state.h"
#include "ui/ui_binding.h"
#include "ui/ui_build.h"
#include "ui/ui_grid.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"
#include "ui/ui_user_data.h"

#include <algorithm>
#include <cstdio>

// Builds the strips through which channels or aux buses are sent to the current effects return, or
// the return to the auxes, with its main sends at the right. sends_fx_layout_get turns the model's
// layers into a channel list and pages over it; sends_fx_panel_create picks the page, sources_of
// resolves its parameter ids and strip_create builds one strip for each. A page click only stores
// the page number and has the effects page refreshed. A strip's position in fx_sources is also the
// index its handlers carry, so strips must be created in order after the count is reset.
fx_sources_t fx_sources;
int fx_source_page = 0;

namespace {

// Design units.
constexpr int32_t TITLE_W = 140, PAGE_X = 156, PAGE_PITCH = 128, PAGE_Y = 654, PAGE_W = 120;
constexpr int32_t PAGE_H = 32, AREA_X = 4, AREA_Y = 690, AREA_W = 1592, AREA_H = 306;
constexpr int32_t SLOTS_X = 8, SLOTS_W = 1584, SLOT_GAP = 4, STRIP_Y = 694, STRIP_H = 298;
// The parts stack inside the strip, which spans 694 to 992: name 699 to 736, POS/PRE 740 to 774,
// fader 778 to 961, value 963 to 989. Changing one height means moving everything below it.
constexpr int32_t NAME_Y = 699, NAME_H = 37, PREPOST_Y = 740, PREPOST_H = 34, FADER_Y = 778;
constexpr int32_t FADER_W = 56, FADER_H = 183, VALUE_Y = 963, VALUE_H = 26;
// The stereo page's fixed slots: 158 apart, the first two 154 wide, the others 155 and one
// unit further right each.
constexpr int STEREO_SLOTS = 10, STEREO_ENTRIES_MAX = 5;
constexpr int32_t STEREO_PITCH = 158, STEREO_W = 154;
// Channels per channel page when the model gives none.
constexpr int PAGE_SIZE_DEFAULT = 14;
constexpr uint32_t AREA_RGB = 0x102031;

// Gives -1 for a channel outside the model or the partner table, and for a partner outside the
// input slots, so callers can use a result of 0 or more as a channel.
int partner_of(int c) {
    const model_desc_t &m = *model_desc;
    if (c < 0 || c >= m.input_slots || c >= MODEL_INPUT_SLOTS_MAX) return -1;
    const int p = m.stereo_partner[c];
    return p >= 0 && p < m.input_slots ? p : -1;
}

// A channel counts twice in the page labels when it is the lower one of a fixed stereo pair.
int channel_weight(int c) {
    // For a fixed pair 4/5, channel 4 counts 2. The index is not checked here, so the channel must
    // come from channel_list.
    return model_desc->stereo_partner[c] > c ? 2 : 1;
}

int page_size(void) {
    return model_desc->fx_source_page_size ? model_desc->fx_source_page_size : PAGE_SIZE_DEFAULT;
}

// The input channels of every layer, in layer order.
int channel_list(int *out) {
    const model_desc_t &m = *model_desc;
    int n = 0;
    for (int l = 0; l < m.layer_count; l++)
        for (int i = 0; i < m.layers[l].strip_count; i++) {
            // Addresses from 256 on are not input channels. Channels beyond the array's size are
            // dropped, and one that stands in two layers is listed twice.
            const int s = m.layers[l].strips[i];
            if (s < 256 && s < m.input_slots && n < SENDS_FX_CHANNELS_MAX) out[n++] = s;
        }
    return n;
}

void page_add(sends_fx_layout_t *l, int kind, int first, int count, const char *label) {
    // page_count is not checked here; callers must leave room.
    sends_fx_page_t &p = l->pages[l->page_count++];
    // Labels of up to 11 characters.
    std::snprintf(p.label, sizeof p.label, "%.11s", label);
    p.kind = kind;
    p.first = first;
    p.count = count;
}

// Channel pages of size entries each over the first paged entries; returns the entries taken.
int channel_pages_add(sends_fx_layout_t *l, int paged) {
    const int size = page_size();
    int taken = 0, counted = 0;
    while (taken < paged && l->page_count < SENDS_FX_CHANNEL_PAGES_MAX) {
        // taken counts list entries and counted counts channels; they part as soon as the lower
        // channel of a pair appears. With 14 entries a page and 20 unpaired channels, the first
        // page is CH1-14, and the second has 6 entries, from 15, and is CH15-20.
        const int count = std::min(size, paged - taken), from = counted + 1;
        for (int i = taken; i < taken + count; i++) counted += channel_weight(l->channels[i]);
        char label[24];
        if (from == counted)
            std::snprintf(label, sizeof label, "CH%d", from);
        else
            std::snprintf(label, sizeof label, "CH%d-%d", from, counted);
        page_add(l, SENDS_PAGE_CHANNELS, taken, count, label);
        taken += count;
    }
    // Less than paged when the page limit ends the loop early; the caller puts what is left on the
    // next page.
    return taken;
}

struct source_t {
    char name[MODEL_DEFAULT_NAME_SIZE];
    uint16_t send_id;
    int partner; // of an input channel whose partner's send follows, -1 none
};

// The sources of a page: its entries, then the return's sends to main L and R.
int sources_of(const sends_fx_layout_t &l, const sends_fx_page_t &page, source_t *out) {
    const model_desc_t &m = *model_desc;
    const int f = fx_current;
    const uint16_t block = model_fx_base(f);
    int n = 0;
    // The two main sends come on top of this limit, so out needs room for
    // SENDS_FX_PAGE_ENTRIES_MAX + 2 items.
    const int entries = std::min<int>(page.kind == SENDS_PAGE_AUX ? m.aux_count : page.count,
                                      SENDS_FX_PAGE_ENTRIES_MAX);
    for (int i = 0; i < entries; i++) {
        source_t &s = out[n++];
        if (page.kind == SENDS_PAGE_AUX) {
            std::snprintf(s.name, sizeof s.name, "AUX%d", i + 1);
            s.send_id = uint16_t(block + m.fx_aux_send + i);
            s.partner = -1;
            continue;
        }
        // first and i index the layout's list, which may have been reordered, so they are not
        // channel numbers.
        const int c = l.channels[page.first + i];
        model_channel_default_name(s.name, c);
        s.send_id = uint16_t(model_channel_base(c) + m.ch_fx_send + f);
        s.partner = partner_of(c);
    }
    const bool single = m.single_main != 0;
    // The main sends must stay the last two items, because sources_create recognises them by that
    // position.
    out[n++] = {{}, uint16_t(block + m.fx_main_send_l), -1};
    std::snprintf(out[n - 1].name, sizeof out[n - 1].name, "%s", single ? "MAIN(L)" : "LEFT");
    out[n++] = {{}, uint16_t(block + m.fx_main_send_r), -1};
    std::snprintf(out[n - 1].name, sizeof out[n - 1].name, "%s", single ? "MAIN(R)" : "RIGHT");
    return n;
}

ui_span_t slot_of(bool stereo, int slots, int s) {
    // Slot 0 starts at 8 and slot 2 at 324. Slot 9 starts at 8 + 1422 + 7 = 1437 and is 155 wide,
    // so it ends at 1592, the right end of the slot area.
    if (stereo) return {SLOTS_X + STEREO_PITCH * s + std::max(0, s - 2), STEREO_W + (s >= 2)};
    return ui_slot_span(SLOTS_X, SLOTS_W, slots, SLOT_GAP, s);
}

void strip_create(lv_obj_t *parent, ui_span_t at, const source_t &s, int index) {
    const int32_t x = at.x, w = at.w;
    lv_obj_t *panel =
        ui_panel_create(parent, ui_du_x(x), ui_du_y(STRIP_Y), ui_du_x(w), ui_du_y(STRIP_H));
    chan_send_cell_style(panel, false);
    lv_obj_set_style_radius(panel, 4, UI_SEL_MAIN);
    // This position has to equal index, which the POS/PRE record and the fader's pressing handler
    // carry to name the strip.
    fx_sources.items[fx_sources.count++] = {panel, s.send_id};
    ui_button_t name;
    ui_button_create_fit(&name, parent, ui_du_x(x + 5), ui_du_y(NAME_Y), ui_du_x(w - 10),
                         ui_du_y(NAME_H), s.name, 3);
    sends_prepost_create(parent, ui_du_x(x + 5), ui_du_y(PREPOST_Y), ui_du_x(w - 10),
                         ui_du_y(PREPOST_H), 2, s.send_id, index, &sends_prepost_fx_family);
    ui_fader_t *fader =
        ui_fader_create(parent, ui_du_x(x + 11 + (w - 66) / 2), ui_du_y(FADER_Y), ui_du_x(FADER_W),
                        ui_du_y(FADER_H), UI_FADER_SEND, s.send_id, -1);
    if (fader)
        lv_obj_add_event_cb(fader->container, fx_source_pressing_cb, LV_EVENT_PRESSING,
                            ui_user_from_int(index));
    // When the page has a send fader, it is subscribed to the send of every strip built, not just
    // of one.
    if (fx_refs.send_fader) ui_fader_subscribe(fx_refs.send_fader, s.send_id);
    lv_obj_t *value = ui_value_box_create(parent, ui_du_x(x + 9), ui_du_y(VALUE_Y), ui_du_x(w - 18),
                                          ui_du_y(VALUE_H), 2);
    ui_obj_param_bind(value, s.send_id, ui_db_short_param_cb, value);
    // Both channels of a fixed pair must send alike, so a write to this send is repeated on the
    // partner's send to the same return.
    if (s.partner >= 0)
        param_mirror_add(s.send_id, uint16_t(model_channel_base(s.partner) +
                                             model_desc->ch_fx_send + fx_current));
}

void page_buttons_create(lv_obj_t *parent, const sends_fx_layout_t &l) {
    sends_title_create(parent, TITLE_W);
    for (int k = 0; k < l.page_count; k++) {
        ui_button_t b;
        ui_button_create_fit(&b, parent, ui_du_x(PAGE_X + PAGE_PITCH * k), ui_du_y(PAGE_Y),
                             ui_du_x(PAGE_W), ui_du_y(PAGE_H), l.pages[k].label, 3);
        // No other button has to be unlit here, since a page click rebuilds the buttons.
        if (k == fx_source_page) ui_button_set_state(&b, UI_BTN_ACCENT);
        lv_obj_add_event_cb(b.btn, sends_fx_page_clicked_cb, LV_EVENT_CLICKED, ui_user_from_int(k));
    }
}

void sources_create(lv_obj_t *parent, const sends_fx_layout_t &l) {
    const sends_fx_page_t &page = l.pages[fx_source_page];
    source_t sources[FX_SOURCES_MAX];
    const int n = sources_of(l, page, sources);
    const bool stereo = page.kind == SENDS_PAGE_STEREO;
    // A channel page keeps its full slot count even when partly filled, so strip widths stay the
    // same from page to page; more sources than that widen the count. With 16 slots and 8 entries,
    // n is 10: entries take slots 0 to 7, and items 8 and 9 go to 16 - 2 = 14 and 16 - 1 = 15.
    const int slots = stereo ? STEREO_SLOTS : std::max(page_size() + 2, n);
    // The entries from the left, the main sends in the last two slots.
    for (int i = 0; i < n; i++)
        strip_create(parent, slot_of(stereo, slots, i < n - 2 ? i : slots - (n - i)), sources[i],
                     i);
}

} // namespace

void sends_fx_layout_get(sends_fx_layout_t *out) {
    const model_desc_t &m = *model_desc;
    *out = {};
    const int n = channel_list(out->channels);
    out->channel_count = n;
    // Stays n when the model has no DIGI channel; otherwise the list from the first one on is kept
    // off the channel pages.
    int digi = n;
    for (int i = 0; i < n; i++)
        if (model_channel_is_digi(out->channels[i])) {
            digi = i;
            break;
        }
    int paged = 0;
    if (m.fx_source_page_count) {
        // With a page count given by the model the layer order is kept, and the pages stop before
        // DIGI even if they are not full.
        paged = std::min(m.fx_source_page_count * page_size(), digi);
    } else {
        // The mono channels before DIGI first, in their order, then the stereo ones.
        int *end = std::stable_partition(out->channels, out->channels + digi,
                                         [](int c) { return partner_of(c) < 0; });
        paged = int(end - out->channels);
    }
    const int taken = channel_pages_add(out, paged);
    // Whatever the channel pages did not take shares one page, of which only the first five
    // entries are shown. With 12 unpaired and 3 paired entries, CH1-12 takes 12 and this page
    // starts at 12 with 3. It is named DIGI only when the model sets the page count and everything
    // before DIGI is already paged.
    if (taken < n)
        page_add(out, SENDS_PAGE_STEREO, taken, std::min(n - taken, STEREO_ENTRIES_MAX),
                 m.fx_source_page_count && taken >= digi ? "DIGI" : "STEREO");
    char label[24];
    std::snprintf(label, sizeof label, "AUX1-%d", m.aux_count);
    // Added unconditionally, so a layout has at least one page and its last is the aux page.
    page_add(out, SENDS_PAGE_AUX, 0, m.aux_count, label);
}

void sends_fx_panel_create(lv_obj_t *parent) {
    // Must come before any strip is built: strips append from position 0, and an old selection
    // would point into the previous page.
    fx_sources.count = 0;
    fx_source_index = -1;
    sends_fx_layout_t l;
    sends_fx_layout_get(&l);
    // A page number that the present layout lacks falls back to the last page, the aux one.
    if (fx_source_page < 0 || fx_source_page >= l.page_count) fx_source_page = l.page_count - 1;
    if (fx_page_mode == FX_PAGE_PARAMETERS) page_buttons_create(parent, l);
    // Created before the strips, which are its siblings and not its children, so that it lies
    // behind them.
    lv_obj_t *area =
        ui_panel_create(parent, ui_du_x(AREA_X), ui_du_y(AREA_Y), ui_du_x(AREA_W), ui_du_y(AREA_H));
    ui_bg_color_set(area, AREA_RGB, LV_OPA_COVER);
    sources_create(parent, l);
}

void sends_fx_page_clicked_cb(lv_event_t *e) {
    // Stored before the refresh, because the rebuild reads it to choose the sources.
    fx_source_page = ui_event_user_int(e);
    fx_page_refresh();
}

const sends_prepost_family_t sends_prepost_fx_family = {
    sends_post_fx_clicked_cb,
    sends_pre_fx_clicked_cb,
    sends_prepost_fx_param_cb,
};

void sends_post_fx_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_post(rec);
    // The send's mode is written first, then the strip becomes the selected source; a strip
    // already selected is not selected again.
    if (rec->index != fx_source_index) fx_source_select(rec->index);
}

void sends_pre_fx_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_pre(rec);
    if (rec->index != fx_source_index) fx_source_select(rec->index);
}
