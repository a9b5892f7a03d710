// The dynamics parameter blocks, the knob descriptors and the knobs' texts and positions.
#include "channel/dyn_params.h"

#include "channel/dyn_caps.h"
#include "proto/model_desc.h"
#include "ui/ui_law.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int dyn_channel = 0;
uint16_t dyn_bus_base = 0;
int dyn_mode = DYN_MODE_NONE;

// Offsets of the first five are relative to ch_peq. Units differ by kind: GAIN 1200..1400 is 0 to
// +20.0 dB, THRESHOLD 0..800 is 0 to -80.0 dB, and RATIO's 0..39 counts entries of
// dyn_ratio_table, not ratios x 100. CEILING has no offset of its own: it is five bits of the
// flags word, which the last field marks.
const dyn_knob_desc_t dyn_comp_knobs[DYN_COMP_KNOBS] = {
    {"GAIN", -7, 1, 1200, 1400, DYN_KIND_GAIN, 0, 0, 3, 0},
    {"THRESHOLD", -9, 1, 0, 800, DYN_KIND_THRESHOLD, 0, 0, 1, 0},
    {"RATIO", -12, 1, 0, 39, DYN_KIND_RATIO, 0, 1, 1, 0},
    {"ATTACK", -11, 1, 0, 10000, DYN_KIND_TENTH_MS, 0, 0, 2, 0},
    {"RELEASE", -10, 1, 500, 50000, DYN_KIND_RELEASE, 0, 1, 2, 0},
    {"CEILING", 0, 0, 0, 31, DYN_KIND_CEILING, 0, 1, 4, 1},
};

const dyn_knob_desc_t dyn_gate_knobs[DYN_GATE_KNOBS] = {
    {"THRESHOLD", 3, 0, 0, 80, DYN_KIND_ATTEN, 0, 0, 1, 0},
    {"ATTACK", 5, 0, 3, 200, DYN_KIND_MS_HALF, 0, 1, 1, 0},
    {"DECAY", 6, 0, 1, 10, DYN_KIND_MULT, 1, 0, 2, 0},
    {"HOLD", 7, 0, 0, 2000, DYN_KIND_MS, 0, 1, 2, 0},
};

// The same words as in dyn_gate_knobs; DECAY alone differs, here a draggable time of 5..5000 ms
// instead of a fixed factor.
const dyn_knob_desc_t dyn_gate_knobs_ext[DYN_GATE_KNOBS] = {
    {"THRESHOLD", 3, 0, 0, 80, DYN_KIND_ATTEN, 0, 0, 1, 0},
    {"ATTACK", 5, 0, 3, 200, DYN_KIND_MS_HALF, 0, 1, 1, 0},
    {"DECAY", 6, 0, 5, 5000, DYN_KIND_TIME, 0, 0, 2, 0},
    {"HOLD", 7, 0, 0, 2000, DYN_KIND_MS, 0, 1, 2, 0},
};

// Values stand in block order, not knob order: on, ratio 1 : 1, attack 10.0 ms, release 500 ms,
// threshold 0, flags 0 and makeup 1200 for 0 dB. The bus variant below has no flags word, so
// makeup is its sixth entry.
const uint16_t dyn_reset_comp[7] = {1, 100, 100, 5000, 0, 0, 1200};
const uint16_t dyn_reset_bus_comp[6] = {1, 100, 100, 5000, 0, 1200};
const uint16_t dyn_reset_gate[6] = {1, 80, 128, 3, 2, 0};
const uint16_t dyn_reset_gate_ext[6] = {1, 80, 42, 3, 6, 0};

namespace {

// Block offsets of the gate's ON word and threshold.
constexpr int GATE_ON = 2, GATE_THRESHOLD = 3;
constexpr int RATIO_LAST = DYN_RATIO_COUNT - 1;

const model_desc_t &m() {
    return *model_desc;
}

// Ratio x 100: "1 : 4", "1 : 1.5", "1 : 1.25"; 4000 and above stand for infinity.
void ratio_text(char *buf, size_t size, unsigned v) {
    if (v > 3999)
        std::snprintf(buf, size, "Infinity");
    else if (v % 100 == 0)
        std::snprintf(buf, size, "1 : %u", v / 100);
    else if (v % 10 == 0)
        std::snprintf(buf, size, "1 : %u.%u", v / 100, v % 100 / 10);
    else
        std::snprintf(buf, size, "1 : %u.%02u", v / 100, v % 100);
}

// Milliseconds, from one second on in seconds with as few decimals as the value needs.
void time_text(char *buf, size_t size, unsigned v) {
    // The tests run from the last digit upwards, so the first non-zero one fixes the number of
    // decimals: 1005 gives 1.005S, 1250 gives 1.25S, 1500 gives 1.5S and 2000 gives 2S.
    const unsigned s = v / 1000, r = v % 1000;
    if (v == 0)
        std::snprintf(buf, size, "0.5mS");
    else if (v < 1000)
        std::snprintf(buf, size, "%umS", v);
    else if (r % 10)
        std::snprintf(buf, size, "%u.%03uS", s, r);
    else if (r / 10 % 10)
        std::snprintf(buf, size, "%u.%02uS", s, r / 10);
    else if (r > 99)
        std::snprintf(buf, size, "%u.%uS", s, r / 100);
    else
        std::snprintf(buf, size, "%uS", s);
}

// Texts of the kinds before their units are respaced.
void kind_text(char *buf, size_t size, uint32_t kind, unsigned v) {
    switch (kind) {
    case DYN_KIND_ATTEN_INF:
        if (v > 80) {
            std::snprintf(buf, size, "-INF");
            return;
        }
        [[fallthrough]];
    case DYN_KIND_ATTEN:
        if (v)
            std::snprintf(buf, size, "-%udB", v);
        else
            std::snprintf(buf, size, "0dB");
        return;
    case DYN_KIND_MS: std::snprintf(buf, size, "%umS", v); return;
    case DYN_KIND_MULT: std::snprintf(buf, size, "x%u", v); return;
    case DYN_KIND_GAIN: {
        // The sign is printed apart from the digits because the whole part can be 0: 1195 gives d
        // = -5, and -5 / 10 alone would lose the minus of -0.5dB.
        const int d = static_cast<int>(v) - 1200, a = std::abs(d);
        std::snprintf(buf, size, "%s%d.%ddB", d < 0 ? "-" : d > 0 ? "+" : "", a / 10, a % 10);
        return;
    }
    case DYN_KIND_THRESHOLD: {
        const unsigned t = v & 0x7FFF;
        std::snprintf(buf, size, "%s%u.%udB", t ? "-" : "", t / 10, t % 10);
        return;
    }
    case DYN_KIND_RATIO: ratio_text(buf, size, v); return;
    case DYN_KIND_TENTH_MS: std::snprintf(buf, size, "%u.%umS", v / 10, v % 10); return;
    case DYN_KIND_MS_HALF:
        if (v)
            std::snprintf(buf, size, "%umS", v);
        else
            std::snprintf(buf, size, "0.5mS");
        return;
    case DYN_KIND_CEILING: dyn_ceiling_text(buf, size, static_cast<uint16_t>(v)); return;
    case DYN_KIND_TIME: time_text(buf, size, v); return;
    // DYN_KIND_RELEASE ends up here: tenths of a millisecond with the fraction dropped, so 5000
    // reads 500mS.
    default: std::snprintf(buf, size, "%umS", v / 10); return;
    }
}

// "dB" becomes " dB", "mS" becomes " ms", and a final "S" after a digit becomes " s".
void units_respace(char *buf, size_t size) {
    const size_t n = std::strlen(buf);
    auto ends = [&](const char *tail) {
        const size_t k = std::strlen(tail);
        return n >= k && std::strcmp(buf + n - k, tail) == 0;
    };
    char stem[32];
    const char *unit = nullptr;
    size_t keep = n;
    if (ends("dB")) {
        unit = " dB";
        keep = n - 2;
    } else if (ends("mS")) {
        unit = " ms";
        keep = n - 2;
    } else if (n >= 2 && buf[n - 1] == 'S' && buf[n - 2] >= '0' && buf[n - 2] <= '9') {
        unit = " s";
        keep = n - 1;
    }
    if (!unit) return;
    // The stem is copied out first because snprintf must not read from the buffer it writes. Texts
    // without a unit, such as a ratio or x2, have returned above.
    std::snprintf(stem, sizeof stem, "%.*s", static_cast<int>(keep), buf);
    std::snprintf(buf, size, "%s%s", stem, unit);
}

float clamp01(float x) {
    return x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
}

bool kind_has_nice_values(uint32_t kind) {
    return kind == DYN_KIND_MS || kind == DYN_KIND_TENTH_MS || kind == DYN_KIND_RELEASE ||
           kind == DYN_KIND_MS_HALF || kind == DYN_KIND_TIME;
}

// i / (count - 1) for the last nice value at or below v.
float nice_pos(const dyn_knob_desc_t *d, uint16_t v) {
    std::array<uint16_t, UI_NICE_VALUES_MAX> list;
    const int n = ui_nice_values_fill(d->max, d->kind, list);
    // Fewer than two values would divide by zero below. With five ascending values and v between
    // the third and the fourth, last is 2 and the position 0.5.
    if (n < 2) return 0.0f;
    int last = 0;
    for (int i = 0; i < n; i++)
        if (list[i] <= v) last = i;
    return static_cast<float>(last) / static_cast<float>(n - 1);
}

// The last ratio table index whose value is at or below v; index 0 for a ratio below 1:1.
int ratio_index(uint16_t v) {
    int last = 0;
    for (int i = 0; i <= RATIO_LAST; i++)
        if (dyn_ratio_table[i] <= v) last = i;
    return last;
}

} // namespace

uint8_t dyn_strip_caps(void) {
    return dyn_caps_get(dyn_bus_base != 0);
}

uint16_t dyn_knob_param(const dyn_knob_desc_t *desc) {
    return model_selected_strip_param(dyn_channel, dyn_bus_base, desc->offset, desc->comp,
                                      desc->flags_word);
}

uint16_t dyn_on_param(int gate) {
    return model_selected_dyn_on_param(dyn_channel, dyn_bus_base, gate);
}

uint16_t dyn_flags_param(void) {
    return model_selected_strip_param(dyn_channel, dyn_bus_base, 0, 0, 1);
}

uint16_t dyn_gate_threshold_param(void) {
    return static_cast<uint16_t>(model_channel_base(dyn_channel) + GATE_THRESHOLD);
}

uint16_t dyn_sidechain_param_of(int channel) {
    const uint16_t block = model_channel_base(channel);
    // A mode other than GATE takes the compressor's ON word at ch_peq - 13, so dyn_mode must be
    // set before the id is asked for.
    const int on = dyn_mode == DYN_MODE_GATE ? GATE_ON : m().ch_peq - 13;
    return static_cast<uint16_t>(DYN_SIDECHAIN_BASE + block + on);
}

uint16_t dyn_sidechain_param(void) {
    return dyn_sidechain_param_of(dyn_channel);
}

void dyn_ceiling_text(char *buf, size_t size, uint16_t flags) {
    // Bits 8..12 count half decibels: 0x0580 gives c = 5, whole part 2 and an odd bit for the .5,
    // so -2.5dB. The limiter bit 0x80 lies below the field and does not disturb it.
    const unsigned c = flags >> 8 & 0x1F;
    if (c)
        std::snprintf(buf, size, "-%u.%udB", c >> 1, c & 1 ? 5 : 0);
    else
        std::snprintf(buf, size, "0.0dB");
}

void dyn_knob_text(char *buf, size_t size, uint32_t kind, uint16_t v) {
    // With size 0 nothing would be terminated, and units_respace would run strlen over whatever
    // the buffer holds.
    if (!size) return;
    kind_text(buf, size, kind, v);
    units_respace(buf, size);
}

// Kinds stored as a distance below 0 dB are turned round, so that position 1 is the highest level:
// threshold 200 (-20.0 dB) gives (800 - 200) / 800 = 0.75. Words outside the knob's range end at 0
// or 1, as a GAIN of 1150 gives 0.
float dyn_knob_value_to_pos(const dyn_knob_desc_t *d, uint16_t v) {
    const float m_ = d->min, span = static_cast<float>(d->max) - m_;
    if (span <= 0.0f) return 0.0f;
    if (dyn_strip_caps()) {
        // Depends on the numeric order of the DYN_KIND_ constants: on a strip with capabilities, a
        // kind numbered above ATTEN_INF is linear here and reaches neither the value list nor the
        // switch.
        if (d->kind > DYN_KIND_ATTEN_INF) return clamp01((v - m_) / span);
        if (kind_has_nice_values(d->kind)) return nice_pos(d, v);
    }
    switch (d->kind) {
    case DYN_KIND_ATTEN: return clamp01((80 - std::min<int>(v, 80)) / span);
    case DYN_KIND_THRESHOLD: return clamp01((800 - std::min<int>(v & 0x7FFF, 800)) / span);
    case DYN_KIND_RATIO: return clamp01(ratio_index(v) / span);
    case DYN_KIND_CEILING: return clamp01((31 - (v >> 8 & 0x1F)) / span);
    case DYN_KIND_ATTEN_INF: return clamp01((81 - std::min<int>(v, 81)) / 81.0f);
    case DYN_KIND_TENTH_MS: {
        // The low end rises to the model's dyn_attack_min when that is above the descriptor's
        // minimum, so that value sits at position 0 and the travel is spread over what remains.
        const float lo = std::max<float>(m_, m().dyn_attack_min);
        return clamp01((v - lo) / (static_cast<float>(d->max) - lo));
    }
    default: return clamp01((v - m_) / span);
    }
}
