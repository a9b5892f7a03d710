// What the FADER page's strips show: the source lists, the level strips of each source set, the
// main sides, and the sends of every source to a target.
#include "mixer/mixer_fader_page.h"

#include "mixer/strip_parts.h"
#include "proto/model_desc.h"
#include "proto/model_names.h"
#include "proto/param_store.h"

#include <algorithm>

namespace {

const model_desc_t &m() {
    return *model_desc;
}

uint16_t u16(int v) {
    return static_cast<uint16_t>(v);
}

void push(int *list, int *count, int strip) {
    if (*count < MIXER_FADER_SOURCES_MAX) list[(*count)++] = strip;
}

strip_fader_ids_t bus_ids(int block) {
    return {u16(block + m().bus_mute), u16(block + m().bus_solo_l), u16(block + m().bus_solo_r),
            u16(block + m().bus_level)};
}

// The next cleared entry of a bounded array; null once it holds max.
template <typename T>
T *bounded_next(T *out, int *count, int max) {
    if (*count >= max) return nullptr;
    out[*count] = {};
    return &out[(*count)++];
}

// Descriptors into a bounded array.
struct desc_list_t {
    strip_fader_desc_t *out;
    int count;

    strip_fader_desc_t *next(void) { return bounded_next(out, &count, MIXER_FADER_DESCS_MAX); }
    void channel(int c) {
        if (strip_fader_desc_t *d = next()) {
            char name[STRIP_FADER_NAME_SIZE];
            model_channel_name(c, name, sizeof name);
            strip_fader_desc_fill(d, name, c);
        }
    }
    void fx(int f) {
        if (strip_fader_desc_t *d = next()) {
            model_fx_name(f, d->name, sizeof d->name);
            d->ui_id = MODEL_UI_NAME_FX + f;
            const int block = model_fx_base(f);
            d->ids = {u16(block + m().fx_mute), u16(block + m().fx_solo_l),
                      u16(block + m().fx_solo_r), u16(block + m().fx_level)};
        }
    }
    void aux(int a) {
        if (strip_fader_desc_t *d = next()) {
            model_aux_name(a, d->name, sizeof d->name);
            d->ui_id = MODEL_UI_NAME_AUX + a;
            d->ids = bus_ids(model_aux_base(a));
        }
    }
};

// Sends into a bounded array.
struct send_list_t {
    strip_fader_send_t *out;
    int count;

    strip_fader_send_t *next(void) { return bounded_next(out, &count, MIXER_FADER_SENDS_MAX); }
    // The partner's same send follows a channel with a fixed partner.
    void channel(int c, int offset, bool markers) {
        if (strip_fader_send_t *s = next()) {
            model_channel_name(c, s->name, sizeof s->name);
            s->ui_id = c;
            s->markers = markers;
            s->send_id = u16(model_channel_base(c) + offset);
            const int partner = strip_fixed_partner(c);
            if (partner >= 0) s->partner_send_id = u16(model_channel_base(partner) + offset);
        }
    }
    void fx(int f, int aux) {
        if (strip_fader_send_t *s = next()) {
            model_fx_name(f, s->name, sizeof s->name);
            s->ui_id = MODEL_UI_NAME_FX + f;
            s->send_id = u16(model_fx_base(f) + m().fx_aux_send + aux);
        }
    }
};

} // namespace

void mixer_fader_sources_collect(mixer_fader_sources_t *out) {
    *out = {};
    for (int l = 0; l < m().layer_count; l++) {
        const model_layer_t &layer = m().layers[l];
        if (layer.kind != MODEL_LAYER_STRIPS) continue;
        for (int i = 0; i < layer.strip_count; i++) {
            const int s = layer.strips[i];
            if (s < 256) {
                if (s >= m().input_slots) continue;
                if (strip_fixed_partner(s) < 0 && !model_channel_is_digi(s))
                    push(out->mono, &out->mono_count, s);
                else
                    push(out->stereo, &out->stereo_count, s);
            } else if (s >> 8 == MODEL_STRIP_FX && (s & 0xFF) < m().fx_count && m().fx_stride) {
                push(out->stereo, &out->stereo_count, s);
            }
        }
    }
}

int mixer_fader_descs_build(int source_set, strip_fader_desc_t *out) {
    mixer_fader_sources_t src;
    mixer_fader_sources_collect(&src);
    desc_list_t list = {out, 0};
    const int first_two_rows = 2 * mixer_fader_per_row();
    if (source_set == 0) {
        for (int i = 0; i < std::min(first_two_rows, src.mono_count); i++)
            list.channel(src.mono[i]);
        return list.count;
    }
    for (int i = first_two_rows; i < src.mono_count; i++) list.channel(src.mono[i]);
    for (int i = 0; i < src.stereo_count; i++) {
        const int s = src.stereo[i];
        if (s < 256)
            list.channel(s);
        else
            list.fx(s & 0xFF);
    }
    for (int a = 0; a < m().aux_count; a++) list.aux(a);
    return list.count;
}

void mixer_fader_main_desc(int side, strip_fader_desc_t *out) {
    *out = {};
    model_main_name(side, out->name, sizeof out->name);
    out->ui_id = MODEL_UI_NAME_MAIN + side;
    out->ids = bus_ids(model_main_base(side));
}

int mixer_fader_send_entries_build(int target, strip_fader_send_t *out) {
    const bool aux = target < m().aux_count;
    const int offset = aux ? m().ch_aux_send + target : m().ch_fx_send + target - m().aux_count;
    const bool channel_markers = aux && m().fader_page_stereo_slots;
    send_list_t list = {out, 0};
    int channels = 0, digi = -1;
    for (int l = 0; l < m().layer_count; l++) {
        const model_layer_t &layer = m().layers[l];
        for (int i = 0; i < layer.strip_count; i++) {
            const int s = layer.strips[i];
            if (s >= 256 || s >= m().input_slots) continue;
            if (model_channel_is_digi(s)) {
                if (digi < 0) digi = s;
            } else if (channels < MIXER_FADER_CHANNEL_SENDS_MAX) {
                list.channel(s, offset, channel_markers);
                channels++;
            }
        }
    }
    if (digi >= 0) list.channel(digi, offset, aux);
    if (aux && m().fx_stride)
        for (int f = 0; f < m().fx_count; f++) list.fx(f, target);
    return list.count;
}
