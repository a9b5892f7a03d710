// The label: a text with long modes (wrap, dots, clip, circular scroll) and a selected range.
#pragma once

#include "../core/lv_obj.h"
#include "../draw/lv_draw_label.h"

#define LV_LABEL_DOT_NUM 3
#define LV_LABEL_POS_LAST 0xFFFF
#define LV_LABEL_TEXT_SELECTION_OFF LV_DRAW_LABEL_NO_TXT_SEL
// Spaces between the end and the start of a circularly scrolled text.
#define LV_LABEL_WAIT_CHAR_COUNT 3

enum {
    LV_LABEL_LONG_WRAP,            // lines break at the width; the height may grow to the text
    LV_LABEL_LONG_DOT,             // the text that does not fit ends in "..."
    LV_LABEL_LONG_SCROLL,          // drawn as LV_LABEL_LONG_CLIP here
    LV_LABEL_LONG_SCROLL_CIRCULAR, // one line scrolling round when wider than the label
    LV_LABEL_LONG_CLIP,            // one line cut at the label's edge
};
typedef uint8_t lv_label_long_mode_t;

typedef struct {
    lv_obj_t obj;
    char *text;
    char *dot_text; // the text as shown in LV_LABEL_LONG_DOT while cut, or null when it fits
    lv_draw_label_hint_t hint;
    uint32_t sel_start; // selected characters, LV_DRAW_LABEL_NO_TXT_SEL when none
    uint32_t sel_end;
    lv_point_t offset; // of the text while it scrolls
    lv_label_long_mode_t long_mode : 3;
    uint8_t static_txt : 1; // the text belongs to the caller
    uint8_t expand : 1;     // one line, never broken at the width
} lv_label_t;

extern const lv_obj_class_t lv_label_class;

// A label showing "Text", sized to its text, in LV_LABEL_LONG_WRAP.
lv_obj_t *lv_label_create(lv_obj_t *parent);
// Copies text; null redraws the current text after it was changed in place.
void lv_label_set_text(lv_obj_t *obj, const char *text);
void lv_label_set_text_fmt(lv_obj_t *obj, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
// Keeps only the pointer: the text must outlive the label.
void lv_label_set_text_static(lv_obj_t *obj, const char *text);
void lv_label_set_long_mode(lv_obj_t *obj, lv_label_long_mode_t long_mode);
// The first and the one past the last selected character.
void lv_label_set_text_sel_start(lv_obj_t *obj, uint32_t index);
void lv_label_set_text_sel_end(lv_obj_t *obj, uint32_t index);

// The text as shown: in LV_LABEL_LONG_DOT, while the text is cut, up to the dots and with them.
char *lv_label_get_text(const lv_obj_t *obj);
lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t *obj);
uint32_t lv_label_get_text_selection_start(const lv_obj_t *obj);
uint32_t lv_label_get_text_selection_end(const lv_obj_t *obj);
// Positions count the characters of the text as shown.
// The top-left of character char_id relative to the label's content area.
void lv_label_get_letter_pos(const lv_obj_t *obj, uint32_t char_id, lv_point_t *pos);
// The character at pos (relative to the label's top-left, padding included).
uint32_t lv_label_get_letter_on(const lv_obj_t *obj, lv_point_t *pos_in);
// True when pos (as for lv_label_get_letter_on) lies on a character.
bool lv_label_is_char_under_pos(const lv_obj_t *obj, lv_point_t *pos);

// Inserts txt before character pos (LV_LABEL_POS_LAST: at the end); not for static texts.
void lv_label_ins_text(lv_obj_t *obj, uint32_t pos, const char *txt);
// Removes cnt characters from character pos on; not for static texts.
void lv_label_cut_text(lv_obj_t *obj, uint32_t pos, uint32_t cnt);
