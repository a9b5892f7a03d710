// Value laws of the faders, sliders and value editors. Positions are computed in single
// precision and levels with integer division: the words a drag writes depend on both.
#include "ui/ui_law.h"

#include "proto/model_desc.h"

#include <algorithm>
#include <math.h>

uint16_t ui_level_from_step(int step) {
    if (step <= 0) return 0;
    for (size_t i = 1; i < ui_level_steps.size(); i++) {
        const ui_level_step_t &a = ui_level_steps[i - 1];
        const ui_level_step_t &b = ui_level_steps[i];
        if (b.step < step) continue;
        int steps = b.step - a.step;
        int rise = b.level - a.level;
        return (uint16_t)(a.level + (2 * (step - a.step) * rise + steps) / (2 * steps));
    }
    return UI_LEVEL_MAX;
}

float ui_level_to_pos(uint16_t level, int send) {
    if (send) level &= UI_LEVEL_MASK;
    if (level == 0) return 0;
    const float top = send ? UI_LEVEL_SEND_STEP_TOP : UI_LEVEL_STEP_TOP;
    for (size_t i = 1; i < ui_level_steps.size(); i++) {
        const ui_level_step_t &a = ui_level_steps[i - 1];
        const ui_level_step_t &b = ui_level_steps[i];
        if (b.level < level) continue;
        float x = (float)a.step +
                  (float)(b.step - a.step) * (float)(level - a.level) / (float)(b.level - a.level);
        return std::min(x / top, 1.0f);
    }
    return 1;
}

int ui_level_step_next(int level, int direction, int max_step) {
    if (direction == 0 || max_step < 0) return -1;
    if (direction > 0) {
        for (int s = 1; s <= max_step; s++) {
            int l = ui_level_from_step(s);
            if (l > level) return l;
        }
        return -1;
    }
    int below = -1;
    for (int s = 0; s <= max_step; s++) {
        int l = ui_level_from_step(s);
        if (l < level) below = l;
    }
    return below;
}

float ui_db_law_to_pos(uint16_t level) {
    if (level == 0) return 0;
    int d = level - UI_LEVEL_UNITY;
    for (size_t i = 1; i < ui_db_law_points.size(); i++) {
        const ui_db_law_point_t &a = ui_db_law_points[i - 1];
        const ui_db_law_point_t &b = ui_db_law_points[i];
        if (b.db10 < d) continue;
        return ((float)(b.per_mille - a.per_mille) * (float)(d - a.db10) /
                    (float)(b.db10 - a.db10) +
                (float)a.per_mille) /
               1000.0f;
    }
    return 1;
}

uint16_t ui_db_law_from_pos(float x) {
    float mille = truncf(x * 1000.0f);
    if (!(mille >= 1)) return 0;
    if (mille > 1000) return UI_LEVEL_MAX;
    int a = (int)mille;
    for (size_t i = 1; i < ui_db_law_points.size(); i++) {
        const ui_db_law_point_t &p = ui_db_law_points[i - 1];
        const ui_db_law_point_t &q = ui_db_law_points[i];
        if (q.per_mille < a) continue;
        return (uint16_t)(p.db10 +
                          (a - p.per_mille) * (q.db10 - p.db10) / (q.per_mille - p.per_mille) +
                          UI_LEVEL_UNITY);
    }
    return UI_LEVEL_MAX;
}

float ui_delay_to_pos(uint16_t value) {
    uint16_t top = model_delay_max();
    if (value >= top) return 1;
    return (float)value / (float)top;
}

uint16_t ui_pos_to_delay(float x) {
    if (x < 0) return 0;
    uint16_t top = model_delay_max();
    // The extra 1/403 of the range brings every position v / M back to v despite rounding.
    float v = truncf((x * 403.0f + 1.0f) * (float)top / 403.0f);
    if (!(v < top)) return top;
    return (uint16_t)v;
}

int ui_nice_values_fill(uint16_t max, uint32_t kind,
                        std::array<uint16_t, UI_NICE_VALUES_MAX> &out) {
    const uint32_t lowest = kind == DYN_KIND_RELEASE ? 50 : kind == DYN_KIND_TIME ? 5 : 1;
    const uint32_t divisor = kind == DYN_KIND_TENTH_MS || kind == DYN_KIND_RELEASE ? 10 : 100;
    int n = 0;
    if (kind == DYN_KIND_MS || kind == DYN_KIND_MS_HALF) out[n++] = 0;
    for (uint32_t m = 1; m <= 1000000; m *= 10) {
        for (uint8_t digits : ui_nice_digits) {
            uint32_t v = digits * m;
            if (v % divisor != 0) continue;
            v /= divisor;
            if (v < lowest || v > max || n >= UI_NICE_VALUES_MAX) continue;
            if (n > 0 && v <= out[n - 1]) continue;
            out[n++] = (uint16_t)v;
        }
    }
    return n;
}

static bool dyn_kind_is_timed(uint32_t kind) {
    return kind == DYN_KIND_MS || kind == DYN_KIND_TENTH_MS || kind == DYN_KIND_RELEASE ||
           kind == DYN_KIND_MS_HALF || kind == DYN_KIND_TIME;
}

// Extended consoles step their time knobs through the nice values.
static uint16_t dyn_nice_at(const ui_dyn_law_t &law, float x, uint16_t current) {
    std::array<uint16_t, UI_NICE_VALUES_MAX> list;
    int n = ui_nice_values_fill(law.max, law.kind, list);
    if (n == 0) return current; // no nice value fits the knob's range
    int i = std::clamp((int)((float)(n - 1) * x + 0.5f), 0, n - 1);
    return list[i];
}

static uint16_t dyn_limit(int v, int lo, int hi) {
    return (uint16_t)std::min(std::max(v, lo), hi);
}

// The attack in 0.1 ms never goes below the model's shortest attack. On a bus the written attack
// lies 70 (7.0 ms) above the travel's value, and the release 147 below it; the knobs' own
// value-to-position rule applies neither offset.
static uint16_t dyn_attack_at(const ui_dyn_law_t &law, float x) {
    int lo = std::max<int>(law.min, model_desc->dyn_attack_min);
    if (x == 0) return (uint16_t)lo;
    if (x == 1) return law.max;
    int v = lo + (int)((float)(law.max - lo) * x + 0.5f) + (law.bus ? 70 : 0);
    return dyn_limit(v, lo, law.max);
}

uint16_t ui_dyn_law_pos_to_value(const ui_dyn_law_t &law, float x, uint16_t current) {
    x = x > 0 ? std::min(x, 1.0f) : 0.0f;
    if (law.fixed) return current;
    if (law.caps && dyn_kind_is_timed(law.kind)) return dyn_nice_at(law, x, current);
    if (law.kind == DYN_KIND_ATTEN_INF)
        return (uint16_t)(81 - std::min((int)(81.0f * x + 0.5f), 81));
    int e = (int)((float)(law.max - law.min) * x + 0.5f);
    switch (law.kind) {
    case DYN_KIND_ATTEN: return (uint16_t)(80 - e);
    case DYN_KIND_THRESHOLD:
        // The top of the travel snaps to 0 dB; below it the threshold moves in 0.5 dB steps.
        if (e >= 798 && e <= 806) return 0;
        return (uint16_t)((802 - e) / 5 * 5 | DYN_THRESHOLD_NEG);
    case DYN_KIND_RATIO:
        return dyn_ratio_table[law.bus ? (int)(39.0f * x) : std::clamp(e, 0, DYN_RATIO_COUNT - 1)];
    case DYN_KIND_CEILING: {
        // Only the ceiling bits change; bits 14 and 15 of the flags word are never written.
        uint16_t flags = current & 0x3FFF & ~DYN_CEILING_MASK;
        if (e <= 31) flags |= (uint16_t)((31 - e) << 8);
        return flags;
    }
    case DYN_KIND_TENTH_MS: return dyn_attack_at(law, x);
    default:
        if (x == 0) return law.min;
        if (x == 1) return law.max;
        return dyn_limit(law.min + e - (law.kind == DYN_KIND_RELEASE && law.bus ? 147 : 0), law.min,
                         law.max);
    }
}

ui_dyn_law_hooks_t ui_dyn_law_hooks;

uint16_t ui_dyn_pos_to_value(float x) {
    ui_dyn_law_t law{};
    uint16_t current = 0;
    if (!ui_dyn_law_hooks.selected_law || !ui_dyn_law_hooks.selected_law(&law, &current)) return 0;
    return ui_dyn_law_pos_to_value(law, x, current);
}

float ui_dyn_value_to_pos_cb(uint16_t value) {
    return ui_dyn_law_hooks.selected_value_to_pos ? ui_dyn_law_hooks.selected_value_to_pos(value)
                                                  : 0.0f;
}

float ui_freq_word_hz(uint16_t word) {
    if (word & UI_FREQ_TENTHS) return (float)(word & 0x7FFF) / 10.0f;
    return (float)word;
}

static bool freq_word_whole_at_least(uint16_t word, uint16_t hz) {
    return !(word & UI_FREQ_TENTHS) && word >= hz;
}

int ui_scale_shelf_case(int selected_kind, uint16_t band_type) {
    return selected_kind == PEQ_BOX_Q &&
           (band_type == PEQ_TYPE_HSHELF || band_type == PEQ_TYPE_LSHELF);
}

// Filters span 20 Hz .. 20 kHz, three decades.
static float eq_filter_pos(float hz) {
    if (hz <= 20.0f) return 0;
    return std::min(logf(hz / 20.0f) / 6.9077554f, 1.0f);
}

int ui_q_word_hundredths(uint16_t word) {
    // Bit 15: thousandths.
    if (word & 0x8000) return ((word & 0x7FFF) + 5) / 10;
    return word;
}

// Shelves use only the first 20 Q steps and 2.00 at the top.
static float eq_q_shelf_pos(int value) {
    if (value >= 200) return 1;
    for (int i = 0; i < 20; i++)
        if (ui_q_table[i] >= value) return (float)i / 21.0f;
    return 20.0f / 21.0f;
}

static float eq_q_pos(int value) {
    for (int i = 0; i < 66; i++)
        if (ui_q_table[i] >= value) return (float)i / 66.0f;
    return 1;
}

float ui_scale_value_to_pos(int kind, uint16_t value, int shelf) {
    switch (kind) {
    case PEQ_BOX_FREQ: {
        // Bands span 19.65 Hz .. 20 kHz (ln 1017.8117).
        if (freq_word_whole_at_least(value, 20000)) return 1;
        float hz = ui_freq_word_hz(value);
        if (hz <= 19.65f) return 0;
        return std::min(logf(hz / 19.65f) / 6.9254103f, 1.0f);
    }
    case PEQ_BOX_LPF_FREQ:
        if (freq_word_whole_at_least(value, 20000)) return 1;
        return eq_filter_pos(ui_freq_word_hz(value));
    case PEQ_BOX_HPF_FREQ: return eq_filter_pos(ui_freq_word_hz(value));
    case PEQ_BOX_GAIN: return std::clamp((float)(value - 380) / 240.0f, 0.0f, 1.0f);
    case PEQ_BOX_Q:
        if (shelf) return eq_q_shelf_pos(ui_q_word_hundredths(value));
        return eq_q_pos(ui_q_word_hundredths(value));
    default: return eq_q_pos(ui_q_word_hundredths(value));
    }
}

uint16_t ui_freq_hz_word(float hz) {
    float tenths = truncf(10.0f * hz + 0.5f);
    if (tenths <= 999) return (uint16_t)((uint16_t)tenths | UI_FREQ_TENTHS);
    return (uint16_t)truncf(hz + 0.5f);
}

static uint16_t eq_q_shelf_at(float x) {
    if (x < 0) return ui_q_table[0];
    int i = (int)roundf(std::min(x, 1.0f) * 21.0f);
    if (i > 20) return 200;
    return ui_q_table[i];
}

static uint16_t eq_q_at(float x) {
    float d = floorf((1.0f - x) * 66.0f - 0.25f);
    if (!(d >= 0)) return ui_q_table.back();
    if (d >= 65) return ui_q_table[0];
    return ui_q_table[65 - (int)d];
}

uint16_t ui_scale_law_pos_to_value(int kind, float x, int shelf) {
    switch (kind) {
    case PEQ_BOX_FREQ:
        if (x >= 0.999f) return 20000;
        return ui_freq_hz_word(19.65f * powf(1017.8117f, x));
    case PEQ_BOX_HPF_FREQ:
        if (x <= 0) return 0x80C4; // 19.6 Hz: off
        return ui_freq_hz_word(20.0f * powf(1000.0f, std::min(x, 1.0f)));
    case PEQ_BOX_LPF_FREQ:
        if (x >= 1) return 20001; // above 19999 Hz: off
        return ui_freq_hz_word(std::min(20.0f * powf(1000.0f, std::max(x, 0.0f)), 19999.0f));
    case PEQ_BOX_GAIN: return (uint16_t)((int)(240.0f * x + 0.5f) + 380);
    case PEQ_BOX_Q:
        if (shelf) return eq_q_shelf_at(x);
        return eq_q_at(x);
    default: return eq_q_at(x);
    }
}

ui_scale_hooks_t ui_scale_hooks;

static int scale_box_kind(void) {
    return ui_scale_hooks.box_kind ? ui_scale_hooks.box_kind() : PEQ_BOX_FREQ;
}

static int scale_shelf(void) {
    return ui_scale_hooks.shelf_case ? ui_scale_hooks.shelf_case() : 0;
}

uint16_t ui_scale_pos_to_value(float x) {
    return ui_scale_law_pos_to_value(scale_box_kind(), x, scale_shelf());
}

float ui_scale_value_to_pos(int kind, uint16_t value) {
    return ui_scale_value_to_pos(kind, value, scale_shelf());
}

float ui_scale_value_to_pos_cb(uint16_t value) {
    return ui_scale_value_to_pos(scale_box_kind(), value);
}
