// Value laws: how a parameter word maps to a control's position (0..1) and back.
//
// Every law is a pure function of its arguments. The dynamics and EQ editors wrap the two
// editor laws with their own selection state (the selected knob, the selected value box).
#pragma once

#include <array>
#include <cstdint>

// Level word: the low 14 bits hold the level, 0 = off, otherwise (level - 1200) / 10 dB; bits 14
// and 15 are flags that every control keeps (bit 15 of a send level = pre-fader).
enum {
    UI_LEVEL_MASK = 0x3FFF,
    UI_LEVEL_UNITY = 1200,
    UI_LEVEL_MAX = 1300, // +10.0 dB, the top of every fader law
    UI_LEVEL_FLAGS = 0xC000,
};

// Top steps of the step law: step faders use 0..60, send faders 0..48 (0 dB at the top).
enum {
    UI_LEVEL_STEP_TOP = 60,
    UI_LEVEL_SEND_STEP_TOP = 48,
};

struct ui_level_step_t {
    uint8_t step;
    uint16_t level;
};

// Breakpoints of the 60-step level law.
inline constexpr std::array<ui_level_step_t, 10> ui_level_steps = {{
    {0, 0},
    {7, 700},
    {13, 800},
    {20, 900},
    {26, 1000},
    {32, 1100},
    {39, 1150},
    {48, 1200},
    {55, 1250},
    {60, 1300},
}};

struct ui_db_law_point_t {
    int16_t db10;      // dB x 10
    int16_t per_mille; // position x 1000
};

// Breakpoints of the dB law (also the fader scale's marks).
inline constexpr std::array<ui_db_law_point_t, 10> ui_db_law_points = {{
    {-1200, 0},
    {-500, 119},
    {-400, 218},
    {-300, 333},
    {-200, 433},
    {-100, 533},
    {-50, 651},
    {0, 800},
    {50, 916},
    {100, 1000},
}};

// Q x 100, ascending: the steps of every Q control.
inline constexpr std::array<uint16_t, 67> ui_q_table = {
    60,   64,   67,   71,   76,   80,   85,   90,   96,   100,  107,  114,  121,  128,
    136,  144,  153,  162,  171,  182,  193,  204,  216,  229,  243,  258,  273,  290,
    307,  325,  345,  365,  388,  411,  435,  461,  489,  519,  550,  583,  618,  655,
    694,  736,  780,  826,  876,  929,  984,  1044, 1106, 1173, 1243, 1317, 1396, 1480,
    1569, 1663, 1763, 1869, 1980, 2099, 2225, 2358, 2500, 2650, 2808,
};

// Mantissas of the nice values (1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8 per decade).
inline constexpr std::array<uint8_t, 10> ui_nice_digits = {10, 12, 15, 20, 25, 30, 40, 50, 60, 80};

enum { UI_NICE_VALUES_MAX = 64 };

// Frequency word: bit 15 set = tenths of a hertz in the low 15 bits, clear = whole hertz.
enum { UI_FREQ_TENTHS = 0x8000 };

// Value kinds of the dynamics knobs (the knob descriptors of the dynamics editor use them).
enum {
    DYN_KIND_ATTEN = 0,      // 0..80 dB below zero
    DYN_KIND_MS = 1,         // ms
    DYN_KIND_MULT = 2,       // factor
    DYN_KIND_GAIN = 3,       // level word, 1200 = 0 dB
    DYN_KIND_THRESHOLD = 4,  // magnitude below 0 dB in 0.1 dB, with DYN_THRESHOLD_NEG
    DYN_KIND_RATIO = 5,      // index into dyn_ratio_table
    DYN_KIND_TENTH_MS = 6,   // 0.1 ms
    DYN_KIND_RELEASE = 7,    // 0.1 ms
    DYN_KIND_MS_HALF = 8,    // ms, 0 = 0.5 ms
    DYN_KIND_CEILING = 9,    // bits 8..12 of the flags word, 0.5 dB steps below 0 dB
    DYN_KIND_TIME = 10,      // ms, shown in seconds from 1000 on
    DYN_KIND_ATTEN_INF = 11, // 0..80 dB below zero, 81 = off
};

enum {
    DYN_THRESHOLD_NEG = 0x8000,
    DYN_CEILING_MASK = 0x1F00,
};

enum { DYN_RATIO_COUNT = 40 };

// Compressor ratios x 100 (100 = 1:1); 4000 stands for infinity.
inline constexpr std::array<uint16_t, DYN_RATIO_COUNT> dyn_ratio_table = {
    100, 103, 105, 107, 110, 115, 120, 125,  130,  135,  140,  150,  160, 170,
    180, 190, 200, 230, 250, 270, 300, 330,  350,  370,  400,  430,  450, 470,
    500, 530, 550, 570, 600, 700, 800, 1000, 1200, 1600, 2000, 4000,
};

// Kinds of the EQ editor's value boxes.
enum {
    PEQ_BOX_FREQ = 0, // band frequency
    PEQ_BOX_HPF_FREQ = 1,
    PEQ_BOX_LPF_FREQ = 2,
    PEQ_BOX_GAIN = 3, // 500 = 0 dB, 0.1 dB
    PEQ_BOX_Q = 4,    // Q x 100
};

// The shelf types of an EQ band's type word (bells and others take the full Q range).
enum {
    PEQ_TYPE_HSHELF = 5,
    PEQ_TYPE_LSHELF = 6,
};

// Level of step s of the 60-step law, rounded half up between breakpoints; steps at or below 0
// give 0 (off), steps beyond 60 give 1300.
uint16_t ui_level_from_step(int step);
// Position of a level on the step law: over steps 0..60, or with send set over 0..48 after
// dropping the flag bits of the send word.
float ui_level_to_pos(uint16_t level, int send);
// The nearest law level beyond level among steps 0..max_step, up (direction > 0) or down
// (direction < 0); -1 when there is none, when direction is 0 or max_step is negative.
int ui_level_step_next(int level, int direction, int max_step);

// The dB law of the value editor; the whole 16-bit word is read, so callers mask flags first.
float ui_db_law_to_pos(uint16_t level);
uint16_t ui_db_law_from_pos(float x);

// The delay law over 0..model_delay_max().
float ui_delay_to_pos(uint16_t value);
uint16_t ui_pos_to_delay(float x);

// What the dynamics law reads of a knob descriptor and of the edited strip.
struct ui_dyn_law_t {
    uint16_t min;
    uint16_t max;
    uint32_t kind; // DYN_KIND_*
    uint8_t fixed; // the knob does not drag
    uint8_t caps;  // the strip kind's capability byte; non-zero = extended console
    uint8_t bus;   // the edited strip is a bus
};

// Value of a knob at position x (limited to 0..1). current is the present value of the knob's
// parameter: a fixed knob keeps it, and a CEILING knob (whose parameter is the flags word)
// changes only its ceiling bits. The inverse is the knob's own value-to-position rule.
uint16_t ui_dyn_law_pos_to_value(const ui_dyn_law_t &law, float x, uint16_t current);

// What the value editor's dynamics law asks of the dynamics editor, which fills the entries when
// it initialises; an empty entry reads as position 0 and value 0.
struct ui_dyn_law_hooks_t {
    // The law of the selected knob (the first one while none is selected) and the present value
    // of its parameter; false while the editor shows no knobs.
    bool (*selected_law)(ui_dyn_law_t *law, uint16_t *current);
    // The selected knob's own value-to-position rule.
    float (*selected_value_to_pos)(uint16_t value);
};

extern ui_dyn_law_hooks_t ui_dyn_law_hooks;

// The value editor's mapping callbacks while a dynamics knob owns it.
uint16_t ui_dyn_pos_to_value(float x);
float ui_dyn_value_to_pos_cb(uint16_t value);

// The ascending nice values of a knob of this kind up to max, into out; returns their count.
int ui_nice_values_fill(uint16_t max, uint32_t kind, std::array<uint16_t, UI_NICE_VALUES_MAX> &out);

// Hertz of a frequency word.
float ui_freq_word_hz(uint16_t word);
// The word of a frequency: tenths of a hertz below 100 Hz (round(10 hz) up to 999), else whole
// hertz.
uint16_t ui_freq_hz_word(float hz);
// Q x 100 of a Q word: value, or with bit 15 set (value & 0x7FFF) / 10, rounded.
int ui_q_word_hundredths(uint16_t word);

// 1 when a Q law is in its shelf case: the selected box is a Q box (selected_kind, -1 for no
// selection) and its band's type word reads a shelf.
int ui_scale_shelf_case(int selected_kind, uint16_t band_type);
// The EQ law of a value box kind (PEQ_BOX_*; an unknown kind takes the Q law); shelf is the
// shelf case of ui_scale_shelf_case, read only by the Q law, which reads Q words of either form.
float ui_scale_value_to_pos(int kind, uint16_t value, int shelf);
uint16_t ui_scale_law_pos_to_value(int kind, float x, int shelf);

// What the EQ law reads of the EQ editor's selection; the editor fills it. An empty entry reads
// as a band-frequency box outside the shelf case.
struct ui_scale_hooks_t {
    // The kind of the selected value box (peq_box_kind).
    int (*box_kind)(void);
    // 1 when the selected box is a Q box whose band is a shelf.
    int (*shelf_case)(void);
};
extern ui_scale_hooks_t ui_scale_hooks;

// The value editor's mapping while it edits an EQ value box: the law of the selected box's kind
// with the selection's shelf case.
uint16_t ui_scale_pos_to_value(float x);
float ui_scale_value_to_pos(int kind, uint16_t value);
float ui_scale_value_to_pos_cb(uint16_t value);
