// The one compiled-in console model record and its tables.
#include "proto/model_desc.h"

namespace {

constexpr uint16_t layer_ch1_8[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint16_t layer_ch9_16[] = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr uint16_t layer_digi_fx[] = {24, 256, 257};
constexpr uint16_t layer_aux[] = {512, 513, 514, 515, 516, 517, 518, 519};
constexpr uint16_t layer_dca[] = {768, 769, 770, 771};

constexpr model_layer_t layers[] = {
    {"CH1-8", MODEL_LAYER_STRIPS, layer_ch1_8, 8},
    {"CH9-16", MODEL_LAYER_STRIPS, layer_ch9_16, 8},
    {"DIGI-FX", MODEL_LAYER_STRIPS, layer_digi_fx, 3},
    {"AUX1-8", MODEL_LAYER_AUX, layer_aux, 8},
    {"DCA1-4", MODEL_LAYER_DCA, layer_dca, 4},
    {"FADER", MODEL_LAYER_FADER, nullptr, 0},
    {"MEDIA", MODEL_LAYER_MEDIA, nullptr, 0},
    {"SYSTEM", MODEL_LAYER_SYSTEM, nullptr, 0},
};

constexpr const char *layer_button_labels[] = {
    "CH1-8", "CH9-16", "DIGI-FX", "AUX1-8", "DCA1-4", "FADER", "MEDIA", "SYSTEM",
};

// Each meter word carries two levels: channels 1..16 in pairs (odd channel in the low byte),
// DIGI, the two FX returns, the aux buses in pairs and main L/R.
constexpr model_bridge_source_t bridge_sources[] = {
    {"1", 2, 0},    {"2", 2, 1},   {"3", 3, 0},   {"4", 3, 1},   {"5", 4, 0},     {"6", 4, 1},
    {"7", 5, 0},    {"8", 5, 1},   {"9", 6, 0},   {"10", 6, 1},  {"11", 7, 0},    {"12", 7, 1},
    {"13", 8, 0},   {"14", 8, 1},  {"15", 9, 0},  {"16", 9, 1},  {"DIGI", 14, 1}, {"FX1", 41, 0},
    {"FX2", 42, 0}, {"A1", 43, 0}, {"A2", 43, 1}, {"A3", 44, 0}, {"A4", 44, 1},   {"A5", 45, 0},
    {"A6", 45, 1},  {"A7", 46, 0}, {"A8", 46, 1}, {"L", 47, 0},  {"R", 47, 1},
};

constexpr uint16_t meter_list0[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 41, 42, 43, 44, 45, 46, 47};
constexpr uint16_t meter_list1[] = {2, 15, 28};
constexpr uint16_t poll_ids[] = {3302, 1,    3290, 3291, 3292, 3293, 3294, 3295,
                                 3296, 3297, 3298, 3299, 3300, 3301, 3303};

template <typename T, unsigned N>
constexpr uint8_t count_of(const T (&)[N]) {
    static_assert(N < 256);
    return (uint8_t)N;
}

constexpr model_desc_t tq16m_record() {
    model_desc_t d = {
        .name_lower = "tq16m",
        .name_upper = "TQ16M",
        .param_count = 3630,
        .mono_inputs = 16,
        .fx_count = 2,
        .aux_count = 8,
        .dca_count = 4,
        .ch_base = 64,
        .ch_stride = 62,
        .ch_phantom = 1,
        .ch_gain = 8,
        .ch_phase = 9,
        .ch_mute = 10,
        .ch_pan = 11,
        .ch_level = 12,
        .ch_aux_send = 13,
        .ch_main_send_l = 21,
        .ch_main_send_r = 22,
        .ch_solo_l = 23,
        .ch_solo_r = 24,
        .ch_fx_send = 25,
        .ch_peq = 42,
        .ch_delay = 28,
        .peq_fifth_band = 122,
        .main_base = 2548,
        .bus_stride = 109,
        .bus_level = 0,
        .bus_mute = 2,
        .bus_solo_l = 12,
        .bus_solo_r = 13,
        .main_side_l = 0,
        .main_side_r = 1,
        .panel_slots = {66, 75, 74},
        .aux_base = 0,
        .fx_base = 2899,
        .fx_stride = 45,
        .fx_level = 0,
        .fx_mute = 1,
        .fx_aux_send = 2,
        .fx_main_send_l = 10,
        .fx_main_send_r = 11,
        .fx_solo_l = 12,
        .fx_solo_r = 13,
        .dca_base = 3019,
        .dca_stride = 9,
        .dca_on = 0,
        .dca_level = 1,
        .geq_base = 2990,
        .link_param = 3055,
        .input_map_base = 2863,
        .output_map_base = 2889,
        .input_map_count = 26,
        .output_map_count = 10,
        .rta_on_param = 3287,
        .rta_color_param = 3288,
        .rta_source_param = 58,
        .rta_source_param_2 = 0,
        .bus_rta_source_first = 27,
        .rta_source_policy = 1,
        .peq_opt_a = 0,
        .strip_row_min_slots = 8,
        .fx_source_page_size = 8,
        .fx_source_page_count = 0,
        .aux_name_slots = 8,
        .rec_source_base = 2783,
        .rec_output_base = 2799,
        .rec_count = 16,
        .rec_main_code = 25,
        .rec_group_stride = 16,
        .siggen_base = 2769,
        .mute_groups = {3057, 5, 3, 4, 8},
        .phantom_groups = {3078, 3, 2, 4, 8},
        .media_claim_param = 3301,
        .meter_base = 2,
        .name_count = 60,
        .system_menu =
            "SYSTEM\nSCENE\nCOPY\nMUTE GROUP\nPHANTOM GROUP\nSIGNAL\nGEQ INSERT\nSOLO MODE",
        .lamp_param = 0,
        .lamp_level_param = 0,
        .lamp_level_max = 0,
        .type_code = 0x3A,
        .scene_param = 3007,
        .lock_param = 3302,
        .phones_level_param = 2767,
        .factory_reset_param = 56,
        .builtin_names = {},
        .stereo_partner = {},
        .input_slots = 26,
        .has_logo = 0,
        .wide_meters = 0,
        .has_links = 1,
        .peq_opt_b = 1,
        .send_pan_base = 3100,
        .bus_pan_base = 3206,
        .send_pan_count = 4,
        .aux_pair_count = 4,
        .fx_type_base = 3097,
        .fx_param_base = 2939,
        .fx_param_stride = 45,
        .fx_eq_limit = 99,
        .peq_band_count = 0,
        .peq_default_freqs = {0, 0, 0, 0, 0, 0},
        .fx_eq_param = 0,
        .extra_meter_first = 0,
        .extra_meter_last = 0,
        .bridge_height = 0,
        .fx_eq_offset = 20,
        .bridge_two_line_labels = 0,
        .media_single_digital = 1,
        .media_hide_coax = 0,
        .fader_page_per_row = 8,
        .fader_page_stereo_slots = 0,
        .fader_strip_margin = 0,
        .main_strip_width = 0,
        .has_scene_extras = 0,
        .fixed_stereo_names = 1,
        .group_excluded_channel = 0,
        .single_main = 0,
        .aux_strip_compact = 0,
        .delay_max = 400,
        .dyn_attack_min = 3,
        .gr_meter_input = 52,
        .gr_meter_bus = 52,
        .gr_tag_bus_base = 26,
        .layers = layers,
        .layer_count = count_of(layers),
        .layer_button_labels = layer_button_labels,
        .bridge_sources = bridge_sources,
        .bridge_count = count_of(bridge_sources),
        .meter_list0 = meter_list0,
        .meter_list0_count = count_of(meter_list0),
        .meter_list1 = meter_list1,
        .meter_list1_count = count_of(meter_list1),
        .poll_ids = poll_ids,
        .poll_count = count_of(poll_ids),
        .scene_repair = {1, 0, 64, 62, 26, 4, 5, 6, 64, 62, 34, 1676, 109, 10, 3},
        .has_panel = 0,
        .panel_layer_faders = 0,
        .panel_strip_key_first = {0, 0, 0},
        .panel_main_key_first = {0, 0, 0},
        .panel_layer_key_first = 0,
        .panel_follow_layers = 0,
        .panel_scene_key_first = 0,
        .panel_scene_key_count = 0,
        .panel_led_count = 0,
        .panel_led_word_base = 0,
        .panel_led_numbers = {},
        .panel_layer_leds = {},
        .panel_led_numbers_2 = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        .panel_fader_first = 2,
        .panel_control_count = 32,
        .panel_encoder_first = 34,
        .panel_main_after_layer = 0,
        .panel_layered = 0,
        .panel_main_slot_l = 0xFF,
        .panel_main_slot_r = 0xFF,
        .panel_phones_encoder = 1,
        .panel_lamp_encoder = 0xFF,
        .panel_key_actions = nullptr,
        .panel_key_action_count = 0,
        .panel_led_keys = nullptr,
        .panel_led_key_count = 0,
    };
    // Slot 24 is the DIGI input; 24 and 25 form its fixed stereo pair.
    for (int8_t &partner : d.stereo_partner) partner = -1;
    d.builtin_names[24] = "DIGI";
    d.stereo_partner[24] = 25;
    d.stereo_partner[25] = 24;
    return d;
}

constexpr model_desc_t tq16m = tq16m_record();

} // namespace

const model_desc_t *model_desc = &tq16m;
