// The headphone sources: their list, their PRE/POST words, and the buttons that show them.
#include "system/routing_phones.h"

#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"
#include "system/group_words.h"
#include "system/routing_map.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/ui_theme.h"

// Builds an ordered list of headphone sources with up to two pairs of parameter ids apiece, and
// sets, clears or shows the PRE bit of those words. The build appends the groups in a fixed order
// and notes where they end; boxes and buttons then refer to sources by index into that list.
// Applying writes through the parameter store and the refresh reads the same words back, so the
// buttons follow the store and not a separate copy of the state. The build has to run before a
// source or box is applied, as indices are checked against its count.
routing_phones_sources_t routing_phones_sources;
routing_phones_boxes_t routing_phones_boxes;
routing_phones_buttons_t routing_phones_buttons;

namespace {

constexpr uint16_t SELECTED_BG = 0x09C9, SELECTED_TEXT = 0x059C;
constexpr uint16_t PLAIN_BG = 0x31C8, PLAIN_TEXT = 0xB5D8;
constexpr lv_coord_t BUTTON_W = 56;

const model_desc_t &m() {
    return *model_desc;
}

// Appends a source without pairs, or returns null when the list is full. pair_add accepts that
// null, so the callers chain the two without a check and a full list drops further sources.
routing_phones_source_t *source_add(const char *name) {
    routing_phones_sources_t &s = routing_phones_sources;
    if (s.count >= ROUTING_PHONES_SOURCES_MAX) return nullptr;
    routing_phones_source_t &src = s.sources[s.count];
    // The callers reuse a local buffer for names, so the text goes into the list's own storage
    // first and the source takes its name from there.
    group_name_copy(s.names[s.count], sizeof s.names[0], name);
    src = {s.names[s.count], {}, 0};
    s.count++;
    return &src;
}

void pair_add(routing_phones_source_t *src, uint16_t first, uint16_t second, int32_t kind) {
    if (src && src->pair_count < 2) src->pairs[src->pair_count++] = {first, second, kind};
}

void channel_pair_add(routing_phones_source_t *src, int channel) {
    uint16_t first = 0, second = 0;
    int32_t kind = ROUTING_PHONES_BOTH;
    routing_phones_channel_ids(channel, &first, &second, &kind);
    pair_add(src, first, second, kind);
}

// A fixed stereo pair by its lower slot's name, with both slots' words.
void stereo_add(int slot) {
    char name[MODEL_NAME_LEN_MAX + 1];
    model_channel_name(slot, name, sizeof name);
    routing_phones_source_t *src = source_add(name);
    channel_pair_add(src, slot);
    channel_pair_add(src, m().stereo_partner[slot]);
}

// The solo values are offsets inside the block: a block at 100 with offsets 4 and 5 gives the ids
// 104 and 105.
void bus_add(const char *name, uint16_t block, uint8_t solo_l, uint8_t solo_r, int32_t kind) {
    pair_add(source_add(name), static_cast<uint16_t>(block + solo_l),
             static_cast<uint16_t>(block + solo_r), kind);
}

void stereo_sources_add(void) {
    int digi = -1;
    for (int j = 0; j < m().input_slots && j < MODEL_INPUT_SLOTS_MAX; j++) {
        const int p = m().stereo_partner[j];
        // A pair is taken at its lower slot. For slots 8 and 9, slot 8 passes with partner 9 and
        // slot 9 is skipped with partner 8; a negative partner is skipped by the same test.
        if (p <= j || p >= m().input_slots) continue;
        // The digi pair is held back so that it lands after the effects, and it skips the layer
        // test below.
        if (model_channel_is_digi(j)) {
            digi = j;
            continue;
        }
        // Beyond the mono inputs a pair needs at least one of its two slots in a layer to be
        // listed.
        if (j >= m().mono_inputs && !model_layers_have_input(j) && !model_layers_have_input(p))
            continue;
        stereo_add(j);
    }
    char name[MODEL_NAME_LEN_MAX + 1];
    for (int f = 0; f < m().fx_count; f++) {
        model_fx_name(f, name, sizeof name);
        bus_add(name, model_fx_base(f), m().fx_solo_l, m().fx_solo_r, ROUTING_PHONES_BOTH);
    }
    if (digi >= 0) stereo_add(digi);
}

// The words a source's buttons show: a second-word pair's second word, else its first.
uint16_t shown_word(const routing_phones_source_t &src) {
    // One pair can stand for the source because an apply gives its pairs the same choice. A SECOND
    // pair has PRE cleared in its first word, so reading that word would show POST after a PRE
    // apply.
    const routing_phones_pair_t &p = src.pairs[0];
    return p.kind == ROUTING_PHONES_SECOND ? p.second : p.first;
}

// Only bit 15 changes: the low bits hold the solo level, bit 14 another flag.
void pre_bit_write(uint16_t id, bool pre) {
    const uint16_t v = param_get(id);
    param_set(id, static_cast<uint16_t>(pre ? v | ROUTING_PHONES_PRE : v & ~ROUTING_PHONES_PRE));
}

} // namespace

void routing_phones_channel_ids(int channel, uint16_t *first, uint16_t *second, int32_t *kind) {
    const uint16_t block = model_channel_base(channel);
    *first = static_cast<uint16_t>(block + m().ch_solo_l);
    *second = static_cast<uint16_t>(block + m().ch_solo_r);
    // A channel outside the partner table counts as unpaired and gets BOTH. Channel 8 with partner
    // 9 gets FIRST, channel 9 with partner 8 gets SECOND.
    const int p =
        channel >= 0 && channel < MODEL_INPUT_SLOTS_MAX ? m().stereo_partner[channel] : -1;
    *kind = p < 0         ? ROUTING_PHONES_BOTH
            : channel < p ? ROUTING_PHONES_FIRST
                          : ROUTING_PHONES_SECOND;
}

// Starting again from zero replaces the old list. The end marks are counts taken between the
// groups, so the order of these blocks matters: 16 mono, 6 stereo or effect and 10 aux sources
// give ends 16, 22 and 32, with the mains at 32 and 33.
void routing_phones_sources_build(void) {
    routing_phones_sources_t &s = routing_phones_sources;
    s.count = 0;
    int slots[ROUTING_PHONES_SOURCES_MAX];
    const int mono = routing_listed_inputs(slots, ROUTING_PHONES_SOURCES_MAX);
    char name[MODEL_NAME_LEN_MAX + 1];
    for (int i = 0; i < mono; i++) {
        model_channel_name(slots[i], name, sizeof name);
        channel_pair_add(source_add(name), slots[i]);
    }
    s.mono_end = s.count;
    stereo_sources_add();
    s.stereo_end = s.count;
    for (int a = 0; a < m().aux_count; a++) {
        model_aux_name(a, name, sizeof name);
        bus_add(name, model_aux_base(a), m().bus_solo_l, m().bus_solo_r, ROUTING_PHONES_BOTH);
    }
    s.aux_end = s.count;
    // Both mains use the same offsets in their own blocks; the kind makes L carry PRE in its first
    // word and R in its second.
    bus_add("L", model_main_base(0), m().bus_solo_l, m().bus_solo_r, ROUTING_PHONES_FIRST);
    bus_add("R", model_main_base(1), m().bus_solo_l, m().bus_solo_r, ROUTING_PHONES_SECOND);
}

// With pre set, a FIRST pair gets the bit in its first word and loses it in its second, a SECOND
// pair the reverse, and BOTH gets it in both. With pre zero both words lose it. An index outside
// the list is ignored.
void routing_phones_source_apply(int source, int pre) {
    if (source < 0 || source >= routing_phones_sources.count) return;
    const routing_phones_source_t &src = routing_phones_sources.sources[source];
    for (int i = 0; i < src.pair_count; i++) {
        const routing_phones_pair_t &p = src.pairs[i];
        pre_bit_write(p.first, pre && p.kind != ROUTING_PHONES_SECOND);
        pre_bit_write(p.second, pre && p.kind != ROUTING_PHONES_FIRST);
    }
}

// Two passes over the half-open range first to end: two-pair sources are written before one-pair
// ones. Pair counts 1, 2, 1 are thus applied as second, first, third source.
void routing_phones_box_apply(int box, int pre) {
    if (box < 0 || box >= routing_phones_boxes.count) return;
    const routing_phones_box_t &b = routing_phones_boxes.boxes[box];
    for (int pairs = 2; pairs >= 1; pairs--)
        for (int s = b.first; s < b.end; s++)
            if (routing_phones_sources.sources[s].pair_count == pairs)
                routing_phones_source_apply(s, pre);
}

// A button's source indexes the list directly, so the buttons must belong to the list as it was
// last built.
void routing_phones_refresh(void) {
    for (int i = 0; i < routing_phones_buttons.count; i++) {
        const routing_phones_button_t &b = routing_phones_buttons.buttons[i];
        const bool pre =
            param_get(shown_word(routing_phones_sources.sources[b.source])) & ROUTING_PHONES_PRE;
        routing_prepost_btn_style(b.pre, pre);
        routing_prepost_btn_style(b.post, !pre);
    }
}

void routing_phones_param_cb(uint16_t, uint16_t, void *) {
    routing_phones_refresh();
}

lv_obj_t *routing_prepost_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t h,
                                     const char *text) {
    lv_obj_t *button = ui_text_button_create(parent, x, y, BUTTON_W, h, text, 3);
    routing_prepost_btn_style(button, false);
    return button;
}

// The text colour goes to child 0, so the label must stay the button's first child. A null button
// is accepted.
void routing_prepost_btn_style(lv_obj_t *button, bool selected) {
    if (!button) return;
    ui_bg_color_set_565(button, selected ? SELECTED_BG : PLAIN_BG);
    lv_obj_set_style_text_color(lv_obj_get_child(button, 0),
                                ui_color_565(selected ? SELECTED_TEXT : PLAIN_TEXT), UI_SEL_MAIN);
}
