// The built-in fonts lv_font_montserrat_14, _20 and _24: the embedded interface face at 14, 20
// and 24 px with LVGL's line metrics, each falling back to the embedded FontAwesome 4.7 face for
// the LV_SYMBOL_* code points. Faces are opened on the first glyph asked for.
#include "lv_font.h"
#include "lv_font_ft.h"

extern const uint8_t lv_font_data_roboto[];
extern const size_t lv_font_data_roboto_size;
extern const uint8_t lv_font_data_awesome[];
extern const size_t lv_font_data_awesome_size;

typedef struct {
    uint16_t px;
    bool symbols;
    lv_font_t ft;
    uint8_t state; // 0: not opened yet, 1: open, 2: failed
} builtin_face_t;

static builtin_face_t builtin_text_14 = {14, false, {}, 0};
static builtin_face_t builtin_symbols_14 = {14, true, {}, 0};
static builtin_face_t builtin_text_20 = {20, false, {}, 0};
static builtin_face_t builtin_symbols_20 = {20, true, {}, 0};
static builtin_face_t builtin_text_24 = {24, false, {}, 0};
static builtin_face_t builtin_symbols_24 = {24, true, {}, 0};

// LVGL's symbols use FontAwesome 5 code points; those that 4.7 lacks are drawn with its closest
// glyph. Everything else in the private use area is taken as it is, other letters are not there.
static uint32_t builtin_symbol_remap(uint32_t letter) {
    static const uint32_t map[][2] = {
        {0xF304, 0xF040}, // edit: pencil
        {0xF2ED, 0xF1F8}, // trash: trash
        {0xF55A, 0xF060}, // backspace: arrow left
        {0xF8A2, 0xF149}, // new line: level down
        {0xF7C2, 0xF0C7}, // SD card: floppy disk
    };
    for (const auto &m : map)
        if (m[0] == letter) return m[1];
    return letter >= 0xF000 && letter <= 0xF8FF ? letter : 0;
}

static builtin_face_t *builtin_open(const lv_font_t *font) {
    static lv_font_ft_pool_t *pool;
    builtin_face_t *b = (builtin_face_t *)font->dsc;
    if (b->state == 0) {
        if (pool == NULL) pool = lv_font_ft_pool_create(2, 6, 0);
        lv_font_ft_src_t src = {};
        src.mem = b->symbols ? lv_font_data_awesome : lv_font_data_roboto;
        src.mem_size = b->symbols ? lv_font_data_awesome_size : lv_font_data_roboto_size;
        src.px = b->px;
        src.remap = b->symbols ? builtin_symbol_remap : NULL;
        b->state = lv_font_ft_create(&b->ft, pool, &src) ? 1 : 2;
    }
    return b->state == 1 ? b : NULL;
}

// Like LVGL's own fonts, a built-in font does not have what its face lacks: no placeholder.
static bool builtin_glyph_dsc(const lv_font_t *font, lv_font_glyph_dsc_t *dsc, uint32_t letter,
                              uint32_t letter_next) {
    builtin_face_t *b = builtin_open(font);
    return b != NULL && b->ft.get_glyph_dsc(&b->ft, dsc, letter, letter_next) &&
           !dsc->is_placeholder;
}

static const uint8_t *builtin_glyph_bitmap(const lv_font_t *font, uint32_t letter) {
    builtin_face_t *b = builtin_open(font);
    return b != NULL ? b->ft.get_glyph_bitmap(&b->ft, letter) : NULL;
}

static const lv_font_t builtin_awesome_14 = {
    builtin_glyph_dsc, builtin_glyph_bitmap, 16, 3, 0, -1, 1, &builtin_symbols_14, NULL, NULL};
static const lv_font_t builtin_awesome_20 = {
    builtin_glyph_dsc, builtin_glyph_bitmap, 22, 4, 0, -2, 1, &builtin_symbols_20, NULL, NULL};
static const lv_font_t builtin_awesome_24 = {
    builtin_glyph_dsc, builtin_glyph_bitmap, 27, 5, 0, -2, 1, &builtin_symbols_24, NULL, NULL};

const lv_font_t lv_font_montserrat_14 = {builtin_glyph_dsc, builtin_glyph_bitmap, 16,  3, 0, -1, 1,
                                         &builtin_text_14,  &builtin_awesome_14,  NULL};
const lv_font_t lv_font_montserrat_20 = {builtin_glyph_dsc, builtin_glyph_bitmap, 22,  4, 0, -2, 1,
                                         &builtin_text_20,  &builtin_awesome_20,  NULL};
const lv_font_t lv_font_montserrat_24 = {builtin_glyph_dsc, builtin_glyph_bitmap, 27,  5, 0, -2, 1,
                                         &builtin_text_24,  &builtin_awesome_24,  NULL};
