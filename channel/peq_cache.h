// The per-column response cache of the EQ graphs: for every pixel column of a graph, the
// response of each section (high-pass, low-pass, each band), recomputed only for the sections
// whose words changed since the last fill.
#pragma once

#include "channel/peq_model.h"

#include <cstdint>

enum { PEQ_CACHE_COLUMNS = 1536 };

typedef float (*peq_x_to_freq_fn_t)(float x);

// Sections: 0 high-pass, 1 low-pass, 2 + i band i.
struct chan_peq_cache_t {
    int32_t valid; // 0 when the last fill was refused
    int32_t disp_w;
    // What the columns were computed for.
    int32_t channel;
    int32_t fx_index;
    int32_t bus_base;
    int32_t band_count;
    int32_t first_x;
    int32_t columns;
    int32_t sections;
    peq_x_to_freq_fn_t x_to_freq;
    // The words each section was computed from, -1 before the first read. Kept wider than the
    // words so that no word value can stand for "not yet read".
    int32_t snapshot[PEQ_SECTIONS_MAX][4];
    float response[PEQ_SECTIONS_MAX][PEQ_CACHE_COLUMNS]; // dB
    float freq[PEQ_CACHE_COLUMNS];                       // Hz
};

// The big graph of the current target, and the small bus graph.
extern chan_peq_cache_t chan_peq_caches[2];
// The cache the next fill and plot use.
extern chan_peq_cache_t *chan_peq_cache_current;

// Fills the current cache for the current target over screen columns first..last, each column
// at design x = f(column * 1600 / display width, rounded). Refused (valid 0) for more than 1536
// columns or more than nine sections.
void chan_peq_resp_update(int first_px, int last_px, peq_x_to_freq_fn_t f);
// The whole response at a column of a valid cache: the sum of its sections.
float chan_peq_cache_total(const chan_peq_cache_t *cache, int column);
