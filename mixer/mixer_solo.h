// Solo: the two solo words of every soloable block, the rules by which the SOLO buttons write
// them, the FADER page's target solo, the CLEAR SOLO buttons with their watcher, and the look of
// the solo mode choice. The console does the monitoring; these only set and show the words.
#pragma once

#include "lvgl.h"
#include "ui/ui_button.h"

#include "ui/ui_law.h"

#include <cstdint>

// Solo word: a level word whose level is UI_LEVEL_UNITY for on and 0 for off; bits 14 and 15
// are the console's and every write keeps them.
// Writing 1 asks the console to clear every solo.
inline constexpr uint16_t SOLO_CLEAR_ID = 8201;
// 1 = MIX SOLO (several at a time), 0 = LAST SOLO (a new solo clears the previous one).
inline constexpr uint16_t SOLO_MODE_ID = 8200;

enum { SOLO_CLEAR_BTN_SLOTS = 4, SOLO_CLEAR_PERIOD_MS = 150 };

inline bool solo_word_is_set(uint16_t value) {
    return (value & UI_LEVEL_MASK) != 0;
}

// A SOLO button's record, freed with its button. The two-word form keeps A, B and `both`; the
// pair forms keep A..D (the lower channel's left and right word, the upper channel's left and
// right word); the main R forms keep the strip's left word in A and its right word in B.
struct solo_btn_t {
    lv_obj_t *btn;
    lv_obj_t *label;
    uint16_t a, b, c, d;
    int32_t both;
    int32_t lit_state;
};

// The CLEAR SOLO buttons on screen, the any-solo state they last showed, and their watcher
// (created with the first button, kept for the rest of the run).
struct solo_clear_btns_t {
    ui_button_t slots[SOLO_CLEAR_BTN_SLOTS]; // btn null = free
    int last_active;
    lv_timer_t *timer;
};
extern solo_clear_btns_t solo_clear_btns;

// The SOLO MODE section's cards: card 0 MIX SOLO, card 1 LAST SOLO, and their titles.
struct solo_mode_cards_t {
    lv_obj_t *cards[2];
    lv_obj_t *titles[2];
};

// Toggles A (off when set, else on) and gives B the level just written to A when both is
// non-zero, else clears B's level. Both writes through param_set.
void solo_toggle(uint16_t a, uint16_t b, int both);
// A stereo pair: A and D on (off when A is set), B and C cleared. Each word is written once,
// with its own flags, and without the link repetition of param_set: on a linked channel pair
// that repetition would copy every word onto the partner's same word and undo the rule.
void solo_toggle_pair(uint16_t a, uint16_t b, uint16_t c, uint16_t d);

// A click toggles the words (solo_toggle); lit while A is set. Mono strips pass both = 1.
solo_btn_t *solo_btn_bind(const ui_button_t *button, uint16_t a, uint16_t b, int both);
// A click does solo_toggle_pair; lit while A is set.
solo_btn_t *solo_btn_bind4(const ui_button_t *button, uint16_t a, uint16_t b, uint16_t c,
                           uint16_t d);
// solo_btn_bind4 with the solo words of two input-channel blocks, the lower block first.
solo_btn_t *solo_btn_bind_pair(const ui_button_t *button, uint16_t block_a, uint16_t block_b);
void solo_btn_clicked_cb(lv_event_t *e);
void solo_btn4_clicked_cb(lv_event_t *e);
// User data: the solo_btn_t. Lit in its state while the word reported is set.
void solo_btn_param_cb(uint16_t id, uint16_t value, void *record);
inline constexpr auto &solo_btn4_param_cb = solo_btn_param_cb;

// Called right before a solo is switched on from the FADER page; nothing to do on this console.
void solo_before_hook(void);

// Main bus: toggles main R's right word and clears the level of main R's left word.
void solo_main_toggle(void);
// The MAIN strip's solo button while main L/R can be linked: a click does solo_main_toggle; lit
// while main R's right word is set, or main R's left word with main L/R linked. Drawn at once.
solo_btn_t *solo_main_btn_bind(const ui_button_t *button);
void solo_main_clicked_cb(lv_event_t *e);
// User data: the solo_btn_t of solo_main_btn_bind.
void solo_main_led_param_cb(uint16_t id, uint16_t value, void *record);

// The FADER page's main R strip: a click toggles its right word and clears its left word's
// level; lit while the right word is set, or the left one with main L/R linked. Drawn at once.
solo_btn_t *solo_right_btn_bind(const ui_button_t *button, uint16_t left, uint16_t right);
void solo_right_clicked_cb(lv_event_t *e);
void solo_right_param_cb(uint16_t id, uint16_t value, void *record);

// The FADER page's stereo strips: solo_toggle_pair over the strip's and its partner's words
// (A, B = the strip's left and right, C, D = the partner's); lit while A is set.
solo_btn_t *solo_fader_pair_btn_bind(const ui_button_t *button, uint16_t left, uint16_t right,
                                     uint16_t partner_left, uint16_t partner_right);
void solo_fader_pair_clicked_cb(lv_event_t *e);
inline constexpr auto &solo_fader_pair_param_cb = solo_btn_param_cb;

// Target t of SENDS ON FADERS: aux bus t below aux_count, else FX return t - aux_count. On sets
// both words, off clears the level of each word that is set (left first). Other t: nothing.
void solo_target_set(int t, int on);
// A target button (user data: t): the previous target's solo off and t's on, t becomes the
// target, the highlight is dropped and the FADER page is built again.
void solo_target_clicked_cb(lv_event_t *e);

// 1 when any solo word of an input, FX return, aux bus or main side is set.
int solo_any_active(void);
void solo_clear_all(void);

// A "CLEAR SOLO" button (pixels) in font 3, 2 or 1 by its width. The first four on screen follow
// the watcher; a fifth keeps the look it had when built. Returns the button.
lv_obj_t *solo_clear_btn_create(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w,
                                lv_coord_t h);
void solo_clear_btn_clicked_cb(lv_event_t *e);
void solo_clear_btn_delete_cb(lv_event_t *e);
void solo_clear_btn_timer_cb(lv_timer_t *timer);

// Subscriber of SOLO_MODE_ID (user data: the solo_mode_cards_t): value 1 highlights MIX SOLO,
// any other LAST SOLO.
void solo_mode_param_cb(uint16_t id, uint16_t value, void *cards);
