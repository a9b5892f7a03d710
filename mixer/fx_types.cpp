// The effect types of the processors: their names, the two parameters of each with range and
// unit, TAP, and the parameters' value texts.
#include "mixer/fx_page.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"

#include <cstdio>

namespace {

// Holds two tables of effect type records and turns a processor's type word into one of them, and
// raw parameter values into text. fx_type_current reads the word, and fx_type_record brings it
// into range and picks the table. The reference returned points into constant data, so it stays
// valid when the type changes, but it then describes the old type. Maxima are raw values that the
// unit scales: 135 in 5 ms steps reads as 675 ms.
constexpr fx_param_desc_t PREDELAY = {"REVERB PREDELAY", 30, FX_UNIT_MS};
constexpr fx_param_desc_t DURATION = {"REVERB DURATION", 100, FX_UNIT_TENTHS_S};
constexpr fx_param_desc_t REPEAT = {"ECHO REPEAT", 100, FX_UNIT_PERCENT};
constexpr fx_param_desc_t DEPTH = {"DEPTH", 100, FX_UNIT_PERCENT};
constexpr fx_param_desc_t ECHO_68 = {"ECHO DELAY", 68, FX_UNIT_5MS};
constexpr fx_param_desc_t ECHO_135 = {"ECHO DELAY", 135, FX_UNIT_5MS};
constexpr fx_param_desc_t ECHO_TENTHS = {"ECHO DELAY", 100, FX_UNIT_TENTHS_S};
constexpr fx_param_desc_t ECHO_PERCENT = {"ECHO DELAY", 100, FX_UNIT_PERCENT};
constexpr fx_param_desc_t FREQ_63 = {"FREQUENCY", 63, FX_UNIT_HZ};

} // namespace

// Type n sits at index n - 1, so the order must follow the numbers in the names. The records that
// show TAP have row 0 in 5 ms steps, the step TAP writes.
const fx_type_desc_t fx_types[FX_TYPE_COUNT] = {
    {"1. REVERB HALL", {PREDELAY, DURATION}, 0},
    {"2. REVERB ROOM", {PREDELAY, DURATION}, 0},
    {"3. REVERB PLATE", {PREDELAY, DURATION}, 0},
    {"4. REVERB VOCAL1", {PREDELAY, DURATION}, 0},
    {"5. REVERB VOCAL2", {PREDELAY, DURATION}, 0},
    {"6. VOCAL ECHO1", {ECHO_68, REPEAT}, 1},
    {"7. VOCAL ECHO2", {ECHO_68, REPEAT}, 1},
    {"8. DELAY1", {ECHO_135, REPEAT}, 1},
    {"9. DELAY2", {ECHO_135, REPEAT}, 1},
    {"10. MOD.DELAY", {ECHO_135, REPEAT}, 1},
    {"11. REVERB GATE", {ECHO_TENTHS, ECHO_PERCENT}, 0},
    {"12. PITCH CHANGE", {{"SLOPE", 63, FX_UNIT_PLAIN}, DEPTH}, 0},
    {"13. CHORUS", {{"FREQUENCY", 42, FX_UNIT_HZ}, DEPTH}, 0},
    {"14. PHASER", {FREQ_63, DEPTH}, 0},
    {"15. FLANGE", {FREQ_63, DEPTH}, 0},
    {"16. TREMOLO", {{"FREQUENCY", 127, FX_UNIT_HZ}, DEPTH}, 0},
};

// Entry i is type 10 + i, with the same order rule.
const fx_type_desc_t fx_types_alt[FX_TYPE_COUNT - FX_TYPES_ALT_FIRST + 1] = {
    {"10. EARLY REF.", {ECHO_TENTHS, REPEAT}, 0},
    {"11. GATE REVERB", {ECHO_TENTHS, ECHO_PERCENT}, 0},
    {"12. VOCAL DOUBLER", {{"SLOPE", 42, FX_UNIT_HZ}, DEPTH}, 0},
    {"13. FLANGE", {FREQ_63, DEPTH}, 0},
    {"14. SYMPHONIC", {{"FREQUENCY", 42, FX_UNIT_5MS}, DEPTH}, 0},
    {"15. DISTORTION", {FREQ_63, DEPTH}, 0},
    {"16. TAP DELAY", {{"FREQUENCY", 135, FX_UNIT_5MS}, DEPTH}, 0},
};

int fx_type_valid(int type) {
    return type >= 1 && type <= FX_TYPE_COUNT ? type : 1;
}

const fx_type_desc_t &fx_type_record(int fx, int type) {
    // Corrected first, so that both index expressions stay inside their tables: 0 and 17 each
    // become type 1.
    const int t = fx_type_valid(type);
    // Type 12 on processor 1 gives fx_types_alt[2], VOCAL DOUBLER; on processor 0 it gives
    // fx_types[11], PITCH CHANGE.
    if (t >= FX_TYPES_ALT_FIRST && (fx & 1)) return fx_types_alt[t - FX_TYPES_ALT_FIRST];
    return fx_types[t - 1];
}

const fx_type_desc_t &fx_type_current(int fx) {
    return fx_type_record(fx, param_get(fx_type_id(fx)));
}

int fx_row_max_of(const fx_param_desc_t &row) {
    return int(row.max & 0xFF);
}

void fx_value_text(uint32_t unit, uint16_t v, char *out, size_t size) {
    const unsigned u = v;
    switch (unit) {
    case FX_UNIT_MS: std::snprintf(out, size, "%ums", u); break;
    // Integer tenths, without floating point: 25 becomes 2.5s and 100 becomes 10.0s.
    case FX_UNIT_TENTHS_S: std::snprintf(out, size, "%u.%us", u / 10, u % 10); break;
    case FX_UNIT_5MS: std::snprintf(out, size, "%ums", 5 * u); break;
    case FX_UNIT_PERCENT: std::snprintf(out, size, "%u%%", u); break;
    case FX_UNIT_HZ: std::snprintf(out, size, "%uHz", u); break;
    // Takes FX_UNIT_PLAIN and any unknown code.
    default: std::snprintf(out, size, "%u", u); break;
    }
}

uint16_t fx_type_id(int fx) {
    return uint16_t(model_desc->fx_type_base + fx);
}

uint16_t fx_param_id(int fx, int row) {
    const model_desc_t &m = *model_desc;
    // The two rows are neighbours, starting one above the processor's block. With a stride of 4,
    // row 1 of processor 2 is fx_param_base + 10.
    return uint16_t(m.fx_param_base + 1 + fx * m.fx_param_stride + row);
}
