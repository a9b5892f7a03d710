// The label: its text, the long modes applied when the text changes or the label is resized,
// the positions of characters, and its drawing.
#include "lv_label.h"

#include "../misc/lv_mem.h"
#include "../misc/lv_txt.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Below this content height the drawing hint does not pay off.
constexpr lv_coord_t hint_height_limit = 1024;

lv_label_t *as_label(const lv_obj_t *obj) {
    return reinterpret_cast<lv_label_t *>(const_cast<lv_obj_t *>(obj));
}

const char *text_of(const lv_label_t *label) {
    return label->text != nullptr ? label->text : "";
}

// The text as the label shows it: in LV_LABEL_LONG_DOT, while cut, up to the dots and with them.
const char *shown_text(const lv_label_t *label) {
    return label->dot_text != nullptr ? label->dot_text : text_of(label);
}

struct text_style_t {
    const lv_font_t *font;
    lv_coord_t letter_space;
    lv_coord_t line_space;
    lv_text_flag_t flag; // expand in the one-line modes; fit when the width follows the text
};

text_style_t text_style(const lv_obj_t *obj) {
    const lv_label_t *label = as_label(obj);
    lv_text_flag_t flag = LV_TEXT_FLAG_NONE;
    if (label->expand) flag |= LV_TEXT_FLAG_EXPAND;
    if (lv_obj_get_style_width(obj, LV_PART_MAIN) == LV_SIZE_CONTENT && !obj->w_layout) {
        flag |= LV_TEXT_FLAG_FIT;
    }
    return {lv_obj_get_style_text_font(obj, LV_PART_MAIN),
            lv_obj_get_style_text_letter_space(obj, LV_PART_MAIN),
            lv_obj_get_style_text_line_space(obj, LV_PART_MAIN), flag};
}

lv_text_align_t text_align(const lv_obj_t *obj) {
    lv_text_align_t align = lv_obj_get_style_text_align(obj, LV_PART_MAIN);
    return align == LV_TEXT_ALIGN_AUTO ? (lv_text_align_t)LV_TEXT_ALIGN_LEFT : align;
}

// The x where a line of width line_w starts in a content area of width w.
lv_coord_t aligned_x(lv_text_align_t align, lv_coord_t w, lv_coord_t line_w) {
    if (align == LV_TEXT_ALIGN_CENTER) return (lv_coord_t)(w / 2 - line_w / 2);
    if (align == LV_TEXT_ALIGN_RIGHT) return (lv_coord_t)(w - line_w);
    return 0;
}

void free_dots(lv_label_t *label) {
    lv_mem_free(label->dot_text);
    label->dot_text = nullptr;
}

void set_ofs_x_anim(void *obj, int32_t v) {
    as_label(static_cast<lv_obj_t *>(obj))->offset.x = (lv_coord_t)v;
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}

void set_ofs_y_anim(void *obj, int32_t v) {
    as_label(static_cast<lv_obj_t *>(obj))->offset.y = (lv_coord_t)v;
    lv_obj_invalidate(static_cast<lv_obj_t *>(obj));
}

// Runs the offset from 0 to end at the style's speed, for ever. A running scroll keeps its
// progress, so that a new text or size does not restart it.
void start_circular_anim(lv_obj_t *obj, lv_anim_exec_xcb_t exec_cb, int32_t end) {
    uint32_t speed = lv_obj_get_style_anim_speed(obj, LV_PART_MAIN);
    if (speed == 0) speed = lv_disp_get_dpi(nullptr) / 3;
    lv_anim_t a;
    lv_anim_init(&a);
    lv_anim_set_var(&a, obj);
    lv_anim_set_exec_cb(&a, exec_cb);
    lv_anim_set_values(&a, 0, end);
    lv_anim_set_repeat_count(&a, LV_ANIM_REPEAT_INFINITE);
    lv_anim_set_time(&a, lv_anim_speed_to_time(speed, 0, end));
    const lv_anim_t *running = lv_anim_get(obj, exec_cb);
    if (running != nullptr && running->act_time < a.time) {
        a.act_time = running->act_time;
        a.early_apply = 0;
    }
    lv_anim_start(&a);
}

void refr_circular(lv_obj_t *obj, const lv_point_t &size, const lv_area_t &content,
                   const text_style_t &ts) {
    lv_label_t *label = as_label(obj);
    bool hor = size.x > lv_area_get_width(&content);
    if (hor) {
        int32_t gap = lv_font_get_glyph_width(ts.font, ' ', ' ') * LV_LABEL_WAIT_CHAR_COUNT;
        start_circular_anim(obj, set_ofs_x_anim, -size.x - gap);
    } else {
        lv_anim_del(obj, set_ofs_x_anim);
        label->offset.x = 0;
    }
    if (!hor && size.y > lv_area_get_height(&content)) {
        start_circular_anim(obj, set_ofs_y_anim, -size.y - lv_font_get_line_height(ts.font));
    } else {
        lv_anim_del(obj, set_ofs_y_anim);
        label->offset.y = 0;
    }
}

// A text wrapped to more lines than the label shows ends in dots on its last visible line.
void refr_dots(lv_obj_t *obj, const lv_point_t &size, const lv_area_t &content,
               const text_style_t &ts) {
    lv_label_t *label = as_label(obj);
    const char *txt = text_of(label);
    lv_coord_t font_h = lv_font_get_line_height(ts.font);
    lv_coord_t content_h = lv_area_get_height(&content);
    if (size.y <= content_h || size.y <= font_h ||
        _lv_txt_get_encoded_length(txt) <= LV_LABEL_DOT_NUM) {
        return;
    }
    lv_coord_t dot_w = lv_font_get_glyph_width(ts.font, '.', '.') + ts.letter_space;
    lv_point_t p;
    p.x = (lv_coord_t)(lv_area_get_width(&content) - dot_w * LV_LABEL_DOT_NUM);
    // The last line that shows whole.
    lv_coord_t over = (lv_coord_t)(content_h % (font_h + ts.line_space));
    p.y =
        (lv_coord_t)(over >= font_h ? content_h - over + font_h : content_h - over - ts.line_space);
    uint32_t letter_id = lv_label_get_letter_on(obj, &p);
    size_t len = strlen(txt);
    uint32_t byte_id = _lv_txt_encoded_get_byte_id(txt, letter_id);
    while (byte_id > 0 && byte_id + LV_LABEL_DOT_NUM > len) _lv_txt_encoded_prev(txt, &byte_id);

    auto *dots = static_cast<char *>(lv_mem_alloc(byte_id + LV_LABEL_DOT_NUM + 1));
    if (dots == nullptr) return;
    memcpy(dots, txt, byte_id);
    memset(dots + byte_id, '.', LV_LABEL_DOT_NUM);
    dots[byte_id + LV_LABEL_DOT_NUM] = '\0';
    label->dot_text = dots;
}

// Applies the long mode to the current text and size.
void refr_text(lv_obj_t *obj) {
    lv_label_t *label = as_label(obj);
    label->hint.line_start = -1;
    free_dots(label);
    lv_area_t content;
    lv_obj_get_content_coords(obj, &content);
    text_style_t ts = text_style(obj);
    lv_point_t size;
    lv_txt_get_size(&size, text_of(label), ts.font, ts.letter_space, ts.line_space,
                    lv_area_get_width(&content), ts.flag);
    lv_obj_refresh_self_size(obj);

    if (label->long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR)
        refr_circular(obj, size, content, ts);
    else if (label->long_mode == LV_LABEL_LONG_DOT)
        refr_dots(obj, size, content, ts);
    lv_obj_invalidate(obj);
}

// The label owns text from now on.
void take_text(lv_obj_t *obj, char *text) {
    lv_label_t *label = as_label(obj);
    if (!label->static_txt) lv_mem_free(label->text);
    label->text = text;
    label->static_txt = 0;
    refr_text(obj);
}

void self_size(lv_obj_t *obj, lv_event_t *e) {
    lv_label_t *label = as_label(obj);
    text_style_t ts = text_style(obj);
    lv_coord_t w = lv_obj_get_style_width(obj, LV_PART_MAIN) == LV_SIZE_CONTENT && !obj->w_layout
                       ? LV_COORD_MAX
                       : lv_obj_get_content_width(obj);
    lv_point_t size;
    lv_txt_get_size(&size, text_of(label), ts.font, ts.letter_space, ts.line_space, w,
                    (lv_text_flag_t)(ts.flag & LV_TEXT_FLAG_EXPAND));
    lv_point_t *res = lv_event_get_self_size_info(e);
    res->x = LV_MAX(res->x, size.x);
    res->y = LV_MAX(res->y, size.y);
}

void init_draw_dsc(lv_obj_t *obj, lv_draw_label_dsc_t *dsc) {
    lv_label_t *label = as_label(obj);
    lv_draw_label_dsc_init(dsc);
    dsc->ofs_x = label->offset.x;
    dsc->ofs_y = label->offset.y;
    if (label->sel_start != LV_DRAW_LABEL_NO_TXT_SEL &&
        label->sel_end != LV_DRAW_LABEL_NO_TXT_SEL) {
        dsc->sel_start = label->sel_start;
        dsc->sel_end = label->sel_end;
        dsc->sel_color = lv_obj_get_style_text_color(obj, LV_PART_SELECTED);
        dsc->sel_bg_color = lv_obj_get_style_bg_color(obj, LV_PART_SELECTED);
    }
    dsc->flag = text_style(obj).flag;
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, dsc);
}

// The whole text's size as drawn, unwrapped.
lv_point_t drawn_size(const lv_label_t *label, const lv_draw_label_dsc_t &dsc) {
    lv_point_t size;
    lv_txt_get_size(&size, text_of(label), dsc.font, dsc.letter_space, dsc.line_space, LV_COORD_MAX,
                    dsc.flag);
    return size;
}

// The text once more after its end (or below it), for the circular scroll.
void draw_circular_copy(lv_draw_ctx_t *draw_ctx, lv_label_t *label, lv_draw_label_dsc_t *dsc,
                        const lv_area_t &txt_coords, const lv_point_t &size) {
    if (size.x > lv_area_get_width(&txt_coords)) {
        dsc->ofs_x =
            (lv_coord_t)(label->offset.x + size.x +
                         lv_font_get_glyph_width(dsc->font, ' ', ' ') * LV_LABEL_WAIT_CHAR_COUNT);
        dsc->ofs_y = label->offset.y;
        lv_draw_label(draw_ctx, dsc, &txt_coords, text_of(label), nullptr);
    }
    if (size.y > lv_area_get_height(&txt_coords)) {
        dsc->ofs_x = label->offset.x;
        dsc->ofs_y = (lv_coord_t)(label->offset.y + size.y + lv_font_get_line_height(dsc->font));
        lv_draw_label(draw_ctx, dsc, &txt_coords, text_of(label), nullptr);
    }
}

void draw_main(lv_obj_t *obj, lv_event_t *e) {
    lv_label_t *label = as_label(obj);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_area_t txt_coords;
    lv_obj_get_content_coords(obj, &txt_coords);
    lv_area_t txt_clip;
    if (!_lv_area_intersect(&txt_clip, &txt_coords, draw_ctx->clip_area)) return;
    lv_draw_label_dsc_t dsc;
    init_draw_dsc(obj, &dsc);
    bool circular = label->long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR;
    lv_point_t size = circular ? drawn_size(label, dsc) : lv_point_t{0, 0};
    // A scrolling text longer than the label starts at the left whatever its alignment.
    if (circular && size.x > lv_area_get_width(&txt_coords) &&
        (dsc.align == LV_TEXT_ALIGN_CENTER || dsc.align == LV_TEXT_ALIGN_RIGHT)) {
        dsc.align = LV_TEXT_ALIGN_LEFT;
    }

    lv_draw_label_hint_t *hint = &label->hint;
    if (circular || lv_area_get_height(&txt_coords) < hint_height_limit) hint = nullptr;
    // A wrapped text follows the label's scroll and may show in the bottom padding.
    if (label->long_mode == LV_LABEL_LONG_WRAP) {
        lv_area_move(&txt_coords, 0, (lv_coord_t)-lv_obj_get_scroll_top(obj));
        txt_coords.y2 = obj->coords.y2;
    }
    lv_draw_label(draw_ctx, &dsc, &txt_coords, shown_text(label), hint);

    if (!circular) return;
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    draw_ctx->clip_area = &txt_clip;
    draw_circular_copy(draw_ctx, label, &dsc, txt_coords, size);
    draw_ctx->clip_area = clip_ori;
}

void label_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_label_t *label = as_label(obj);
    label->text = nullptr;
    label->dot_text = nullptr;
    label->hint.line_start = -1;
    label->sel_start = LV_DRAW_LABEL_NO_TXT_SEL;
    label->sel_end = LV_DRAW_LABEL_NO_TXT_SEL;
    label->offset = {0, 0};
    label->static_txt = 0;
    lv_obj_clear_flag(obj, LV_OBJ_FLAG_CLICKABLE);
    lv_label_set_long_mode(obj, LV_LABEL_LONG_WRAP);
    lv_label_set_text(obj, "Text");
}

void label_destructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_label_t *label = as_label(obj);
    free_dots(label);
    if (!label->static_txt) lv_mem_free(label->text);
    label->text = nullptr;
}

void label_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&lv_label_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_target(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_STYLE_CHANGED:
    case LV_EVENT_SIZE_CHANGED: refr_text(obj); break;
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
        // Glyphs that reach beyond their advance (italics) still get redrawn.
        lv_event_set_ext_draw_size(e,
                                   (lv_coord_t)(lv_font_get_line_height(text_style(obj).font) / 4));
        break;
    case LV_EVENT_GET_SELF_SIZE: self_size(obj, e); break;
    case LV_EVENT_DRAW_MAIN: draw_main(obj, e); break;
    default: break;
    }
}

const char *label_text_cb(const lv_obj_t *obj) {
    return lv_label_get_text(obj);
}

// The line of a text that holds pos_y (relative to the content's top): its byte range.
struct text_line_t {
    uint32_t start, end;
};

text_line_t line_at_y(const char *txt, const text_style_t &ts, lv_coord_t max_w, int32_t pos_y) {
    lv_coord_t font_h = lv_font_get_line_height(ts.font);
    text_line_t line = {0, 0};
    int32_t y = 0;
    while (txt[line.start] != '\0') {
        line.end = line.start + _lv_txt_get_next_line(&txt[line.start], ts.font, ts.letter_space,
                                                      max_w, nullptr, ts.flag);
        if (pos_y <= y + font_h) break;
        y += font_h + ts.line_space;
        line.start = line.end;
    }
    if (line.end < line.start) line.end = line.start;
    return line;
}

} // namespace

const lv_obj_class_t lv_label_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = label_constructor,
    .destructor_cb = label_destructor,
    .user_data = nullptr,
    .event_cb = label_event,
    .width_def = LV_SIZE_CONTENT,
    .height_def = LV_SIZE_CONTENT,
    .editable = 0,
    .group_def = 0,
    .instance_size = sizeof(lv_label_t),
    .name = "lv_label",
    .text_cb = label_text_cb,
};

lv_obj_t *lv_label_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_label_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

void lv_label_set_text(lv_obj_t *obj, const char *text) {
    lv_label_t *label = as_label(obj);
    lv_obj_invalidate(obj);
    if (text == nullptr) text = text_of(label);
    // The copy comes first: text may lie inside the current text.
    if (text != label->text || label->static_txt) {
        size_t len = strlen(text) + 1;
        auto *copy = static_cast<char *>(lv_mem_alloc(len));
        if (copy == nullptr) return;
        memcpy(copy, text, len);
        take_text(obj, copy);
        return;
    }
    refr_text(obj);
}

void lv_label_set_text_fmt(lv_obj_t *obj, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list measure;
    va_copy(measure, args);
    int len = vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (len < 0) {
        va_end(args);
        return;
    }
    auto *text = static_cast<char *>(lv_mem_alloc((size_t)len + 1));
    if (text == nullptr) {
        va_end(args);
        return;
    }
    vsnprintf(text, (size_t)len + 1, fmt, args);
    va_end(args);
    lv_obj_invalidate(obj);
    take_text(obj, text);
}

void lv_label_set_text_static(lv_obj_t *obj, const char *text) {
    lv_label_t *label = as_label(obj);
    if (text != nullptr) {
        if (!label->static_txt) lv_mem_free(label->text);
        label->static_txt = 1;
        label->text = const_cast<char *>(text);
    }
    refr_text(obj);
}

void lv_label_set_long_mode(lv_obj_t *obj, lv_label_long_mode_t long_mode) {
    lv_label_t *label = as_label(obj);
    lv_anim_del(obj, set_ofs_x_anim);
    lv_anim_del(obj, set_ofs_y_anim);
    label->offset = {0, 0};
    label->expand = long_mode == LV_LABEL_LONG_SCROLL ||
                    long_mode == LV_LABEL_LONG_SCROLL_CIRCULAR || long_mode == LV_LABEL_LONG_CLIP;
    label->long_mode = long_mode;
    refr_text(obj);
}

void lv_label_set_text_sel_start(lv_obj_t *obj, uint32_t index) {
    as_label(obj)->sel_start = index;
    lv_obj_invalidate(obj);
}

void lv_label_set_text_sel_end(lv_obj_t *obj, uint32_t index) {
    as_label(obj)->sel_end = index;
    lv_obj_invalidate(obj);
}

char *lv_label_get_text(const lv_obj_t *obj) {
    const lv_label_t *label = as_label(obj);
    return label->dot_text != nullptr ? label->dot_text : label->text;
}

lv_label_long_mode_t lv_label_get_long_mode(const lv_obj_t *obj) {
    return as_label(obj)->long_mode;
}

uint32_t lv_label_get_text_selection_start(const lv_obj_t *obj) {
    return as_label(obj)->sel_start;
}

uint32_t lv_label_get_text_selection_end(const lv_obj_t *obj) {
    return as_label(obj)->sel_end;
}

void lv_label_get_letter_pos(const lv_obj_t *obj, uint32_t char_id, lv_point_t *pos) {
    const char *txt = shown_text(as_label(obj));
    lv_text_align_t align = text_align(obj);
    lv_coord_t content_w = lv_obj_get_content_width(obj);
    if (txt[0] == '\0') {
        *pos = {aligned_x(align, content_w, 0), 0};
        return;
    }
    text_style_t ts = text_style(obj);
    lv_coord_t font_h = lv_font_get_line_height(ts.font);
    uint32_t byte_id = _lv_txt_encoded_get_byte_id(txt, char_id);
    int32_t y = 0;
    uint32_t line_start = 0;
    uint32_t line_end = 0;
    while (txt[line_end] != '\0') {
        line_end += _lv_txt_get_next_line(&txt[line_start], ts.font, ts.letter_space, content_w,
                                          nullptr, ts.flag);
        if (byte_id < line_end || txt[line_end] == '\0') break;
        y += font_h + ts.line_space;
        line_start = line_end;
    }
    // After a closing line feed the position is on the empty line below.
    if (byte_id > 0 && (txt[byte_id - 1] == '\n' || txt[byte_id - 1] == '\r') &&
        txt[byte_id] == '\0') {
        y += font_h + ts.line_space;
        line_start = byte_id;
    }
    int32_t x =
        lv_txt_get_width(&txt[line_start], byte_id - line_start, ts.font, ts.letter_space, ts.flag);
    if (byte_id != line_start) x += ts.letter_space;
    lv_coord_t line_w = lv_txt_get_width(&txt[line_start], line_end - line_start, ts.font,
                                         ts.letter_space, ts.flag);
    if (align != LV_TEXT_ALIGN_LEFT) x += aligned_x(align, content_w, line_w);
    *pos = {(lv_coord_t)x, (lv_coord_t)y};
}

uint32_t lv_label_get_letter_on(const lv_obj_t *obj, lv_point_t *pos_in) {
    const char *txt = shown_text(as_label(obj));
    text_style_t ts = text_style(obj);
    lv_coord_t content_w = lv_obj_get_content_width(obj);
    lv_point_t pos = {(lv_coord_t)(pos_in->x - lv_obj_get_style_pad_left(obj, LV_PART_MAIN)),
                      (lv_coord_t)(pos_in->y - lv_obj_get_style_pad_top(obj, LV_PART_MAIN))};
    text_line_t line = line_at_y(txt, ts, content_w, pos.y);
    // On the text's last line a point beyond the end lands after the last character; on other
    // lines it stays on their last character (the space or line feed that ends them).
    bool last_line = txt[line.end] == '\0' && (line.end == 0 || txt[line.end - 1] != '\n');
    const char *line_txt = &txt[line.start];
    uint32_t len = line.end - line.start;
    int32_t x = aligned_x(text_align(obj), content_w,
                          lv_txt_get_width(line_txt, len, ts.font, ts.letter_space, ts.flag));
    uint32_t i = 0;
    while (i < len) {
        uint32_t next = i;
        uint32_t letter = _lv_txt_encoded_next(line_txt, &next);
        uint32_t letter_next = next < len ? _lv_txt_encoded_next(&line_txt[next], nullptr) : 0;
        int32_t glyph_w = lv_font_get_glyph_width(ts.font, letter, letter_next);
        if (pos.x < x + glyph_w) break;
        if (!last_line && next == len) break;
        x += glyph_w + ts.letter_space;
        i = next;
    }
    return _lv_txt_encoded_get_char_id(txt, line.start + i);
}

bool lv_label_is_char_under_pos(const lv_obj_t *obj, lv_point_t *pos) {
    const char *txt = shown_text(as_label(obj));
    text_style_t ts = text_style(obj);
    lv_coord_t content_w = lv_obj_get_content_width(obj);
    text_line_t line = line_at_y(txt, ts, content_w, pos->y);
    const char *line_txt = &txt[line.start];
    uint32_t len = line.end - line.start;
    int32_t x = aligned_x(text_align(obj), content_w,
                          lv_txt_get_width(line_txt, len, ts.font, ts.letter_space, ts.flag));
    uint32_t letter = 0;
    uint32_t letter_next = 0;
    for (uint32_t i = 0; i < len;) {
        letter = _lv_txt_encoded_next(line_txt, &i);
        letter_next = i < len ? _lv_txt_encoded_next(&line_txt[i], nullptr) : 0;
        x += lv_font_get_glyph_width(ts.font, letter, letter_next);
        if (pos->x < x) break;
        x += ts.letter_space;
    }
    int32_t max_diff = lv_font_get_glyph_width(ts.font, letter, letter_next) + ts.letter_space + 1;
    return pos->x >= x - max_diff && pos->x <= x + max_diff;
}

void lv_label_ins_text(lv_obj_t *obj, uint32_t pos, const char *txt) {
    lv_label_t *label = as_label(obj);
    if (label->static_txt || label->text == nullptr) return;
    lv_obj_invalidate(obj);
    size_t old_len = strlen(label->text);
    size_t ins_len = strlen(txt);
    auto *grown = static_cast<char *>(lv_mem_realloc(label->text, old_len + ins_len + 1));
    if (grown == nullptr) return;
    label->text = grown;
    if (pos == LV_LABEL_POS_LAST) pos = _lv_txt_get_encoded_length(label->text);
    _lv_txt_ins(label->text, pos, txt);
    lv_label_set_text(obj, nullptr);
}

void lv_label_cut_text(lv_obj_t *obj, uint32_t pos, uint32_t cnt) {
    lv_label_t *label = as_label(obj);
    if (label->static_txt || label->text == nullptr) return;
    lv_obj_invalidate(obj);
    _lv_txt_cut(label->text, pos, cnt);
    lv_label_set_text(obj, nullptr);
}
