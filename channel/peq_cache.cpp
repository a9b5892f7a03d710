// The per-column response cache.
#include "channel/peq_cache.h"

#include "channel/chan_state.h"
#include "ui/ui_grid.h"

#include "lvgl.h"

#include <cmath>

// Serves the EQ graphs with a dB value per pixel column without evaluating every filter on each
// redraw. A fill first checks whether display, target and column range are still those the cache
// holds; if not, it rebuilds the frequency table and marks all sections stale. It then compares
// each section's parameter words with their snapshot and recomputes only those that differ.
// Readers sum the sections afterwards. Fills work on the cache chan_peq_cache_current points at,
// so that has to be set before the call.
chan_peq_cache_t chan_peq_caches[2];
chan_peq_cache_t *chan_peq_cache_current = &chan_peq_caches[0];

namespace {

// The words of a section: a cut filter's type and frequency, or a band's four words.
void section_words(uint16_t base, int section, int32_t out[4]) {
    auto at = [base](int offset) { return int32_t(param_get(uint16_t(base + offset))); };
    if (section < 2) {
        const int type = section ? PEQ_OFS_LPF_TYPE : PEQ_OFS_HPF_TYPE;
        out[0] = at(type);
        out[1] = at(type + 1);
        // A cut filter uses two words; zeros in the rest keep the four-word comparison with the
        // snapshot steady.
        out[2] = out[3] = 0;
        return;
    }
    const int b = PEQ_BAND_WORDS * (section - 2);
    for (int i = 0; i < PEQ_BAND_WORDS; i++) out[i] = at(b + i);
}

void section_compute(chan_peq_cache_t *c, int section, const int32_t w[4]) {
    float *out = c->response[section];
    if (section < 2) {
        for (int i = 0; i < c->columns; i++)
            out[i] = peq_cut_response(uint16_t(w[0]), uint16_t(w[1]), section, c->freq[i]);
        return;
    }
    peq_band_coeffs_t k;
    peq_band_coeffs_from(uint16_t(w[0]), uint16_t(w[1]), uint16_t(w[2]), uint16_t(w[3]), &k);
    for (int i = 0; i < c->columns; i++) out[i] = peq_band_response(&k, c->freq[i]);
}

bool key_matches(const chan_peq_cache_t *c, int32_t w, int32_t bands, int32_t first,
                 int32_t columns, peq_x_to_freq_fn_t f) {
    return c->valid && c->disp_w == w && c->channel == chan_proc_channel &&
           c->fx_index == peq_fx_index && c->bus_base == peq_bus_base && c->band_count == bands &&
           c->first_x == first && c->columns == columns && c->x_to_freq == f;
}

void rekey(chan_peq_cache_t *c, int32_t w, int32_t bands, int32_t first, int32_t columns,
           peq_x_to_freq_fn_t f) {
    for (int i = 0; i < columns; i++) {
        // At 1280 pixels across, column 101 is 126.25 design units and rounds to 126.
        const float design = std::round(float(first + i) * float(UI_DESIGN_W) / float(w));
        c->freq[i] = f(design);
    }
    c->disp_w = w;
    c->channel = chan_proc_channel;
    c->fx_index = peq_fx_index;
    c->bus_base = peq_bus_base;
    c->band_count = bands;
    c->first_x = first;
    c->columns = columns;
    c->x_to_freq = f;
    c->valid = 1;
    // A new frequency table makes the old responses useless, and -1 matches no word, so this fill
    // recomputes all sections.
    for (auto &s : c->snapshot)
        for (int32_t &v : s) v = -1;
}

} // namespace

void chan_peq_resp_update(int first_px, int last_px, peq_x_to_freq_fn_t f) {
    chan_peq_cache_t *c = chan_peq_cache_current;
    const int32_t bands = peq_target_band_count(), sections = bands + 2;
    if (last_px - first_px > PEQ_CACHE_COLUMNS - 1 || last_px < first_px ||
        sections > PEQ_SECTIONS_MAX) {
        // Clearing valid also makes the next accepted fill rebuild its key, as key_matches fails
        // on it.
        c->valid = 0;
        return;
    }
    const int32_t w = lv_disp_get_hor_res(nullptr), columns = last_px - first_px + 1;
    if (!key_matches(c, w, bands, first_px, columns, f)) rekey(c, w, bands, first_px, columns, f);
    c->sections = sections;
    const uint16_t base = peq_param_base();
    for (int s = 0; s < sections; s++) {
        int32_t words[4];
        section_words(base, s, words);
        bool same = true;
        for (int i = 0; i < 4; i++) same = same && words[i] == c->snapshot[s][i];
        if (same) continue;
        section_compute(c, s, words);
        for (int i = 0; i < 4; i++) c->snapshot[s][i] = words[i];
    }
}

float chan_peq_cache_total(const chan_peq_cache_t *c, int column) {
    float db = 0.0f;
    // The sections act in series, so their gains multiply and their dB values add: +6 and -2 give
    // +4.
    for (int s = 0; s < c->sections; s++) db += c->response[s][column];
    return db;
}
