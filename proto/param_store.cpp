// Parameter tables, built-in defaults, plain writes and mirror entries.
#include "proto/param_store.h"

#include "link/link_session.h"
#include "proto/model_desc.h"
#include "proto/proto_send.h"

uint16_t param_table_a[PARAM_TABLE_SIZE];
uint16_t param_table_b[PARAM_TABLE_SIZE];
int param_defaults_done;

param_mirror_t param_mirrors[PARAM_MIRRORS_MAX];
uint8_t param_mirror_modes[PARAM_MIRRORS_MAX];
int param_mirror_count;

namespace {

constexpr uint16_t LEVEL_0DB = 1200;
constexpr uint16_t PAN_CENTRE = 100;
// Both meter bytes at -128 dB: no signal.
constexpr uint16_t METER_QUIET = 0x8080;
constexpr uint16_t COMMAND_WRITE = 0x03;

const model_desc_t &m() {
    return *model_desc;
}

uint16_t *slot_of(uint16_t id) {
    if (id < PARAM_TABLE_SIZE) return &param_table_a[id];
    if (id >= PARAM_TABLE_B_FIRST && id < PARAM_TABLE_B_FIRST + PARAM_TABLE_SIZE)
        return &param_table_b[id - PARAM_TABLE_B_FIRST];
    return nullptr;
}

// Defaults write table A only.
void default_set(int id, uint16_t value) {
    if (id >= 0 && id < PARAM_TABLE_SIZE) param_table_a[id] = value;
}

void default_range(int first, int last, uint16_t value) {
    for (int id = first; id <= last; id++) default_set(id, value);
}

int writable(uint16_t id) {
    int count = m().param_count;
    return id < count || (id >= PARAM_TABLE_B_FIRST && id < PARAM_TABLE_B_FIRST + count);
}

// An entry that is already there is not added again: pages that enter the same pair from two
// controls would otherwise repeat every write to the partner.
void mirror_append(uint16_t id, uint16_t partner, uint8_t mode) {
    for (int i = 0; i < param_mirror_count; i++)
        if (param_mirrors[i].id == id && param_mirrors[i].partner == partner &&
            param_mirror_modes[i] == mode)
            return;
    if (param_mirror_count >= PARAM_MIRRORS_MAX) return;
    param_mirrors[param_mirror_count] = {id, partner};
    param_mirror_modes[param_mirror_count] = mode;
    param_mirror_count++;
}

void meter_defaults(void) {
    if (!m().wide_meters) {
        default_range(2, 53, METER_QUIET);
        return;
    }
    default_range(2, 52, METER_QUIET);
    int first = m().extra_meter_first ? m().extra_meter_first : 2854;
    int last = m().extra_meter_first ? m().extra_meter_last : 2879;
    default_range(first, last < PARAM_TABLE_SIZE - 1 ? last : PARAM_TABLE_SIZE - 1, METER_QUIET);
}

} // namespace

void param_defaults_init(void) {
    if (param_defaults_done) return;
    param_defaults_done = 1;
    if (model_param_default_count <= 0) return;
    for (int i = 0; i < model_param_default_count; i++)
        default_set(model_param_defaults[i].id, model_param_defaults[i].value);
    if (m().bus_pan_base) {
        int words = m().aux_pair_count + 1 < 15 ? m().aux_pair_count + 1 : 15;
        default_range(m().bus_pan_base, m().bus_pan_base + words - 1, PAN_CENTRE);
    }
    // Input faders and sends start down, so a fresh session is silent.
    for (int c = 0; c < m().mono_inputs; c++) {
        int block = model_channel_base(c);
        default_set(block + m().ch_level, 0);
        if (m().aux_count)
            default_range(block + m().ch_aux_send, block + m().ch_aux_send + m().aux_count - 1, 0);
        if (m().fx_count)
            default_range(block + m().ch_fx_send, block + m().ch_fx_send + m().fx_count - 1, 0);
    }
    default_set(model_main_base(0) + m().bus_solo_l, LEVEL_0DB);
    default_set(model_main_base(1) + m().bus_solo_r, LEVEL_0DB);
    meter_defaults();
}

uint16_t *param_word(uint16_t id) {
    return slot_of(id);
}

uint16_t param_get(uint16_t id) {
    param_defaults_init();
    const uint16_t *slot = slot_of(id);
    return slot ? *slot : 0;
}

void param_write_send(uint16_t id, uint16_t value) {
    uint16_t *slot = slot_of(id);
    if (!writable(id) || !slot) return;
    param_defaults_init();
    *slot = value;
    const uint8_t payload[4] = {(uint8_t)(id >> 8), (uint8_t)id, (uint8_t)(value >> 8),
                                (uint8_t)value};
    proto_frame_send(COMMAND_WRITE, payload, sizeof payload);
    param_readback_written(id);
    param_notify(id, value);
}

void param_set_local(uint16_t id, uint16_t value) {
    param_defaults_init();
    uint16_t *slot = slot_of(id);
    if (!slot) return;
    *slot = value;
    param_notify(id, value);
}

void param_mirror_add(uint16_t id, uint16_t partner) {
    mirror_append(id, partner, PARAM_MIRROR_SAME_AFTER);
}

void param_mirror_add_clear(uint16_t id, uint16_t partner, int before) {
    mirror_append(id, partner, before ? PARAM_MIRROR_ZERO_BEFORE : PARAM_MIRROR_ZERO_AFTER);
}

int param_bus_link_bit(int bit) {
    const uint16_t link = m().link_param;
    return link && (param_get(uint16_t(link + 1)) >> (bit & 15)) & 1;
}

int param_channel_link_decode(uint16_t id, int *channel, int *offset) {
    if (!m().has_links || !m().link_param || !m().ch_stride || id < m().ch_base) return 0;
    int c = (id - m().ch_base) / m().ch_stride;
    if (c >= m().mono_inputs || (c ^ 1) >= m().mono_inputs || c > 31) return 0;
    if (!(param_get(m().link_param) >> (c / 2) & 1)) return 0;
    if (channel) *channel = c;
    if (offset) *offset = (id - m().ch_base) % m().ch_stride;
    return 1;
}
