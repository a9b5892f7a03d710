// The console model record: where every parameter block lies, feature switches, layers, meter
// and poll lists, and the queries that turn strips, slots and group rows into parameter ids.
#pragma once

#include <cstdint>

// Capacity of the per-input-slot tables of the record (the unified channel index tops at 63).
enum { MODEL_INPUT_SLOTS_MAX = 64 };
// Most strips a strip kind shows (model_strip_count, model_visible_channels).
enum { MODEL_STRIPS_MAX = 32 };

// Strip kinds of a strip number (kind x 256 + index).
enum {
    MODEL_STRIP_INPUT = 0,
    MODEL_STRIP_FX = 1,
    MODEL_STRIP_AUX = 2,
    MODEL_STRIP_DCA = 3,
};

// Layer (header tab) kinds.
enum {
    MODEL_LAYER_STRIPS = 0,
    MODEL_LAYER_AUX = 1,
    MODEL_LAYER_DCA = 2,
    MODEL_LAYER_FADER = 3,
    MODEL_LAYER_MEDIA = 4,
    MODEL_LAYER_SYSTEM = 5,
};

struct model_layer_t {
    const char *name;
    int32_t kind;
    const uint16_t *strips;
    uint8_t strip_count;
};

struct model_group_desc_t {
    uint16_t base; // group 0's ON word; 0 = the model has no such groups
    uint8_t stride;
    uint8_t words; // mask words per group, 16 input channels each
    uint8_t count;
    uint8_t copy_targets_per_row;
};

struct model_bridge_source_t {
    const char *label;
    uint16_t meter_id; // 0 = no source (reads as -128 dB)
    uint8_t high;      // 1 = the level is the word's high byte
};

struct model_param_default_t {
    uint16_t id;
    uint16_t value;
};

// How a scene file without the maker's flag is normalised before upload.
struct scene_repair_desc_t {
    uint8_t enabled;
    uint8_t kind;
    uint16_t channel_base;
    uint16_t channel_stride;
    uint8_t channel_count;
    uint8_t a_offset;
    uint8_t b_offset;
    uint8_t c_offset;
    uint16_t pair_base;
    uint16_t pair_stride;
    uint8_t pair_offset;
    uint16_t bus_base;
    uint16_t bus_stride;
    uint8_t bus_count;
    uint8_t bus_offset;
};

// Records of the hardware-panel bridge; their layout belongs to the panel module.
struct model_panel_key_action_t;
struct model_panel_led_key_t;

struct model_desc_t {
    const char *name_lower;
    const char *name_upper;
    uint16_t param_count;
    uint8_t mono_inputs;
    uint8_t fx_count;
    uint8_t aux_count;
    uint8_t dca_count;
    uint16_t ch_base;
    uint16_t ch_stride;
    uint8_t ch_phantom;
    uint8_t ch_gain;
    uint8_t ch_phase;
    uint8_t ch_mute;
    uint8_t ch_pan;
    uint8_t ch_level;
    uint8_t ch_aux_send;
    uint8_t ch_main_send_l;
    uint8_t ch_main_send_r;
    uint8_t ch_solo_l;
    uint8_t ch_solo_r;
    uint8_t ch_fx_send;
    uint8_t ch_peq;
    uint8_t ch_delay;
    uint16_t peq_fifth_band;
    uint16_t main_base;
    uint16_t bus_stride;
    uint8_t bus_level;
    uint8_t bus_mute;
    uint8_t bus_solo_l;
    uint8_t bus_solo_r;
    uint8_t main_side_l;
    uint8_t main_side_r;
    uint8_t panel_slots[3];
    uint16_t aux_base;
    uint16_t fx_base;
    uint16_t fx_stride;
    uint8_t fx_level;
    uint8_t fx_mute;
    uint8_t fx_aux_send;
    uint8_t fx_main_send_l;
    uint8_t fx_main_send_r;
    uint8_t fx_solo_l;
    uint8_t fx_solo_r;
    uint16_t dca_base;
    uint16_t dca_stride;
    uint8_t dca_on;
    uint8_t dca_level;
    uint16_t geq_base;
    uint16_t link_param;
    uint16_t input_map_base;
    uint16_t output_map_base;
    uint8_t input_map_count;
    uint8_t output_map_count;
    uint16_t rta_on_param;
    uint16_t rta_color_param;
    uint16_t rta_source_param;
    uint16_t rta_source_param_2;
    uint8_t bus_rta_source_first;
    uint8_t rta_source_policy;
    uint8_t peq_opt_a;
    uint8_t strip_row_min_slots;
    uint8_t fx_source_page_size;
    uint8_t fx_source_page_count;
    uint8_t aux_name_slots;
    uint16_t rec_source_base;
    uint16_t rec_output_base;
    uint8_t rec_count;
    uint8_t rec_main_code;
    uint8_t rec_group_stride;
    uint16_t siggen_base;
    model_group_desc_t mute_groups;
    model_group_desc_t phantom_groups;
    uint16_t media_claim_param;
    uint16_t meter_base;
    uint8_t name_count;
    const char *system_menu;
    uint16_t lamp_param;
    uint16_t lamp_level_param;
    uint8_t lamp_level_max;
    uint8_t type_code;
    uint16_t scene_param;
    uint16_t lock_param;
    uint16_t phones_level_param;
    uint16_t factory_reset_param;
    const char *builtin_names[MODEL_INPUT_SLOTS_MAX];
    int8_t stereo_partner[MODEL_INPUT_SLOTS_MAX];
    uint8_t input_slots;
    uint8_t has_logo;
    uint8_t wide_meters;
    uint8_t has_links;
    uint8_t peq_opt_b;
    uint16_t send_pan_base;
    uint16_t bus_pan_base;
    uint8_t send_pan_count;
    uint8_t aux_pair_count;
    uint16_t fx_type_base;
    uint16_t fx_param_base;
    uint8_t fx_param_stride;
    uint8_t fx_eq_limit;
    uint8_t peq_band_count;
    uint16_t peq_default_freqs[6];
    uint16_t fx_eq_param;
    uint16_t extra_meter_first;
    uint16_t extra_meter_last;
    uint16_t bridge_height;
    uint8_t fx_eq_offset;
    uint8_t bridge_two_line_labels;
    uint8_t media_single_digital;
    uint8_t media_hide_coax;
    uint8_t fader_page_per_row;
    uint8_t fader_page_stereo_slots;
    uint8_t fader_strip_margin;
    uint8_t main_strip_width;
    uint8_t has_scene_extras;
    uint8_t fixed_stereo_names;
    uint8_t group_excluded_channel;
    uint8_t single_main;
    uint8_t aux_strip_compact;
    uint16_t delay_max;
    uint8_t dyn_attack_min;
    uint16_t gr_meter_input;
    uint16_t gr_meter_bus;
    uint8_t gr_tag_bus_base;
    const model_layer_t *layers;
    uint8_t layer_count;
    const char *const *layer_button_labels;
    const model_bridge_source_t *bridge_sources;
    uint8_t bridge_count;
    const uint16_t *meter_list0;
    uint8_t meter_list0_count;
    const uint16_t *meter_list1;
    uint8_t meter_list1_count;
    const uint16_t *poll_ids;
    uint8_t poll_count;
    scene_repair_desc_t scene_repair;
    uint8_t has_panel;
    uint8_t panel_layer_faders;
    uint8_t panel_strip_key_first[3];
    uint8_t panel_main_key_first[3];
    uint8_t panel_layer_key_first;
    uint8_t panel_follow_layers;
    uint8_t panel_scene_key_first;
    uint8_t panel_scene_key_count;
    uint8_t panel_led_count;
    uint8_t panel_led_word_base;
    uint8_t panel_led_numbers[12]; // indicator LEDs 0..11, 0xFF = none
    uint8_t panel_layer_leds[5][6];
    uint8_t panel_led_numbers_2[11]; // indicator LEDs 12..22
    uint8_t panel_fader_first;
    uint8_t panel_control_count;
    uint8_t panel_encoder_first;
    uint8_t panel_main_after_layer;
    uint8_t panel_layered;
    uint8_t panel_main_slot_l;
    uint8_t panel_main_slot_r;
    uint8_t panel_phones_encoder;
    uint8_t panel_lamp_encoder;
    const model_panel_key_action_t *panel_key_actions;
    uint8_t panel_key_action_count;
    const model_panel_led_key_t *panel_led_keys;
    uint8_t panel_led_key_count;
};

// The compiled-in record; tests point it at a variant to exercise the other models' rules.
extern const model_desc_t *model_desc;

// Built-in parameter values, applied in list order (a later entry of an id wins).
extern const model_param_default_t *const model_param_defaults;
extern const int model_param_default_count;

// First id of aux bus `bus`'s block.
uint16_t model_aux_base(int bus);
// First ids of the blocks of an input channel slot, an FX return, a DCA group and a main side
// (0 main L, 1 main R).
uint16_t model_channel_base(int slot);
uint16_t model_fx_base(int fx);
uint16_t model_dca_base(int dca);
uint16_t model_main_base(int side);
// First id of a bus page row's block: aux bus 0..aux_count - 1, main side 256 + side.
uint16_t model_bus_base(int bus);
// An input slot whose built-in name is "DIGI".
int model_channel_is_digi(int slot);
// Whether the layer lists the strip address.
int model_layer_holds(const model_layer_t &layer, int strip);
// Channel block of the slot's fixed stereo partner when that partner is lower (upper), else of
// the slot itself; 0 for a negative slot.
uint16_t model_pair_lower_base(int slot);
uint16_t model_pair_upper_base(int slot);
uint16_t model_delay_max(void);
int model_channel_is_fixed_stereo(int slot);
// 1 for a real input: a mono input or the DIGI pair.
int model_channel_is_input(int slot);
int model_channel_is_listed(int slot);
int model_layers_have_input(int strip);

// Level id of a strip number, 0 when the kind has none.
uint16_t model_strip_level_param(int strip);
inline constexpr auto &model_strip_level_param_2 = model_strip_level_param;
inline constexpr auto &model_strip_level_param_3 = model_strip_level_param;
inline constexpr auto &model_strip_level_param_4 = model_strip_level_param;
// As model_strip_level_param, but 0 for strips the model does not have.
uint16_t model_strip_level_param_checked(int strip);

int model_strip_count(int kind);
// Strips of a kind as the strip rows show them (at most MODEL_STRIPS_MAX into out); kind 0
// hides the upper channel of each linked pair. Reads the link word from the parameter store.
int model_visible_channels(int kind, int *out);

// The word that a mute group (phantom = 0) or a phantom group (phantom != 0) switches for a
// member with this name slot; 0 when it switches nothing.
uint16_t model_group_target_param(int slot, int phantom);
// Mask word of a group row: mute groups, then phantom groups, then DCA groups; 0 out of range.
uint16_t model_group_mask_param(int row, int word);

// Dynamics ids of the strip being edited: input channel `channel`, or the bus block `bus_base`
// when non-zero. `dyn` addresses the compressor block, `flags_word` the dynamics flags word.
uint16_t model_selected_strip_param(int channel, uint16_t bus_base, int offset, int dyn,
                                    int flags_word);
// The dynamics on/off word of that strip; the gate's while `gate_shown`, else the compressor's.
uint16_t model_selected_dyn_on_param(int channel, uint16_t bus_base, int gate_shown);

// The LINK button: links channel and its pair partner by copying its block onto the partner, or
// unlinks them when they are linked. Every write goes through param_set.
void model_link_channel_toggle(int channel);
