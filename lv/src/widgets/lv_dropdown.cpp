// The dropdown: its options, the button's drawing, and the list that opens, scrolls, shows the
// selected and pressed options and takes the choice.
#include "lv_dropdown.h"

#include "../core/lv_indev.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_txt.h"
#include "lv_label.h"

#include <cstring>

namespace {

lv_dropdown_t *as_dd(const lv_obj_t *obj) {
    return reinterpret_cast<lv_dropdown_t *>(const_cast<lv_obj_t *>(obj));
}

lv_obj_t *get_label(const lv_obj_t *obj) {
    lv_obj_t *list = as_dd(obj)->list;
    return list == nullptr ? nullptr : lv_obj_get_child(list, 0);
}

const char *options_of(const lv_dropdown_t *dd) {
    return dd->options != nullptr ? dd->options : "";
}

// The byte range of option id.
void option_range(const char *options, uint32_t id, size_t *start, size_t *len) {
    size_t i = 0;
    for (uint32_t line = 0; options[i] != '\0' && line != id; i++) {
        if (options[i] == '\n') line++;
    }
    size_t end = i;
    while (options[end] != '\0' && options[end] != '\n') end++;
    *start = i;
    *len = end - i;
}

uint16_t count_options(const char *options) {
    uint16_t cnt = 1;
    for (const char *c = options; *c != '\0'; c++) {
        if (*c == '\n') cnt++;
    }
    return cnt;
}

// The list's label always shows the current options.
void refresh_list_text(lv_obj_t *obj) {
    lv_obj_t *label = get_label(obj);
    if (label != nullptr) lv_label_set_text_static(label, options_of(as_dd(obj)));
}

// New options (owned unless static) select the first.
void take_options(lv_obj_t *obj, char *options, bool is_static) {
    lv_dropdown_t *dd = as_dd(obj);
    if (!dd->static_txt) lv_mem_free(dd->options);
    dd->options = options;
    dd->static_txt = is_static ? 1 : 0;
    dd->option_cnt = count_options(options);
    dd->sel_opt_id = 0;
    dd->sel_opt_id_orig = 0;
    refresh_list_text(obj);
    lv_obj_invalidate(obj);
}

lv_coord_t row_height(const lv_obj_t *label) {
    return (lv_coord_t)(lv_font_get_line_height(lv_obj_get_style_text_font(label, LV_PART_MAIN)) +
                        lv_obj_get_style_text_line_space(label, LV_PART_MAIN));
}

// The option at absolute y in the open list; rows are centred on their line spaces.
uint16_t id_on_point(lv_obj_t *obj, lv_coord_t y) {
    lv_obj_t *label = get_label(obj);
    if (label == nullptr) return 0;
    int32_t rel = y - label->coords.y1 + lv_obj_get_style_text_line_space(label, LV_PART_MAIN) / 2;
    int32_t opt = rel < 0 ? 0 : rel / row_height(label);
    uint16_t cnt = as_dd(obj)->option_cnt;
    return (uint16_t)(opt >= cnt ? cnt - 1 : opt);
}

// Scrolls the list so that the selected option is at the top, as far as the list scrolls.
void position_to_selected(lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    lv_obj_t *label = get_label(obj);
    if (label == nullptr) return;
    lv_coord_t y = (lv_coord_t)(dd->sel_opt_id * row_height(label));
    lv_coord_t max =
        (lv_coord_t)(lv_obj_get_scroll_top(dd->list) + lv_obj_get_scroll_bottom(dd->list));
    lv_obj_scroll_to_y(dd->list, LV_CLAMP(0, y, LV_MAX(max, 0)), LV_ANIM_OFF);
    lv_obj_invalidate(dd->list);
}

// The row of option id across the whole list.
lv_area_t row_area(lv_obj_t *obj, uint16_t id, lv_coord_t font_h, lv_coord_t line_space) {
    lv_obj_t *list = as_dd(obj)->list;
    lv_coord_t y1 =
        (lv_coord_t)(get_label(obj)->coords.y1 + id * (font_h + line_space) - line_space / 2);
    return {list->coords.x1, y1, list->coords.x2, (lv_coord_t)(y1 + font_h + line_space - 1)};
}

// The background and the text of option id in the SELECTED part's styles for state.
void draw_option(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx, uint16_t id, lv_state_t state) {
    lv_obj_t *list = as_dd(obj)->list;
    lv_obj_t *label = get_label(obj);
    if (id == LV_DROPDOWN_PR_NONE || label == nullptr) return;
    // The list takes the option's state while its styles are read.
    lv_state_t state_ori = list->state;
    list->state = state;

    lv_draw_rect_dsc_t rect;
    lv_draw_rect_dsc_init(&rect);
    lv_obj_init_draw_rect_dsc(list, LV_PART_SELECTED, &rect);
    lv_coord_t font_h = lv_font_get_line_height(lv_obj_get_style_text_font(list, LV_PART_SELECTED));
    lv_coord_t line_space = lv_obj_get_style_text_line_space(list, LV_PART_SELECTED);
    lv_area_t row = row_area(obj, id, font_h, line_space);
    lv_draw_rect(draw_ctx, &rect, &row);

    lv_draw_label_dsc_t text;
    lv_draw_label_dsc_init(&text);
    lv_obj_init_draw_label_dsc(list, LV_PART_SELECTED, &text);
    text.line_space = line_space;
    lv_area_t clip;
    if (_lv_area_intersect(&clip, draw_ctx->clip_area, &row)) {
        const lv_area_t *clip_ori = draw_ctx->clip_area;
        draw_ctx->clip_area = &clip;
        lv_draw_label(draw_ctx, &text, &label->coords, lv_label_get_text(label), nullptr);
        draw_ctx->clip_area = clip_ori;
    }
    list->state = state_ori;
}

// The pressed and the selected options over the list's text, inside the list.
void draw_list(lv_obj_t *list, lv_event_t *e) {
    lv_obj_t *obj = reinterpret_cast<lv_dropdown_list_t *>(list)->dropdown;
    lv_dropdown_t *dd = as_dd(obj);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_area_t clip;
    if (!_lv_area_intersect(&clip, draw_ctx->clip_area, &list->coords)) return;
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    draw_ctx->clip_area = &clip;
    if (dd->pr_opt_id == dd->sel_opt_id) {
        draw_option(obj, draw_ctx, dd->pr_opt_id, LV_STATE_CHECKED | LV_STATE_PRESSED);
    } else {
        draw_option(obj, draw_ctx, dd->pr_opt_id, LV_STATE_PRESSED);
        draw_option(obj, draw_ctx, dd->sel_opt_id, LV_STATE_CHECKED);
    }
    draw_ctx->clip_area = clip_ori;
}

// A release on the list that did not scroll takes the option under the pointer.
void list_release(lv_obj_t *list) {
    lv_obj_t *obj = reinterpret_cast<lv_dropdown_list_t *>(list)->dropdown;
    lv_dropdown_t *dd = as_dd(obj);
    lv_point_t p;
    lv_indev_get_point(lv_indev_get_act(), &p);
    dd->sel_opt_id = id_on_point(obj, p.y);
    dd->sel_opt_id_orig = dd->sel_opt_id;
    lv_dropdown_close(obj);
    if (dd->text == nullptr) lv_obj_invalidate(obj);
    uint32_t id = dd->sel_opt_id;
    lv_event_send(obj, LV_EVENT_VALUE_CHANGED, &id);
}

void list_event(const lv_obj_class_t *, lv_event_t *e) {
    lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t *list = lv_event_get_target(e);
    // The options are drawn before the base's scrollbar.
    if (code != LV_EVENT_DRAW_POST && lv_obj_event_base(&lv_dropdownlist_class, e) != LV_RES_OK)
        return;
    lv_obj_t *obj = reinterpret_cast<lv_dropdown_list_t *>(list)->dropdown;
    lv_dropdown_t *dd = as_dd(obj);
    switch (code) {
    case LV_EVENT_PRESSED: {
        lv_point_t p;
        lv_indev_get_point(lv_indev_get_act(), &p);
        dd->pr_opt_id = id_on_point(obj, p.y);
        lv_obj_invalidate(list);
        break;
    }
    case LV_EVENT_RELEASED:
        if (lv_indev_get_scroll_obj(lv_indev_get_act()) == nullptr) list_release(list);
        break;
    case LV_EVENT_SCROLL_BEGIN:
        dd->pr_opt_id = LV_DROPDOWN_PR_NONE;
        lv_obj_invalidate(list);
        break;
    case LV_EVENT_DRAW_POST:
        draw_list(list, e);
        lv_obj_event_base(&lv_dropdownlist_class, e);
        break;
    default: break;
    }
}

void list_constructor(const lv_obj_class_t *, lv_obj_t *list) {
    lv_obj_clear_flag(list, LV_OBJ_FLAG_SCROLL_ON_FOCUS | LV_OBJ_FLAG_CLICK_FOCUSABLE);
    lv_obj_add_flag(list, LV_OBJ_FLAG_IGNORE_LAYOUT | LV_OBJ_FLAG_HIDDEN);
    lv_label_create(list);
}

void list_destructor(const lv_obj_class_t *, lv_obj_t *list) {
    lv_obj_t *obj = reinterpret_cast<lv_dropdown_list_t *>(list)->dropdown;
    if (obj != nullptr) as_dd(obj)->list = nullptr;
}

// A click on the button opens or closes the list; closing keeps what was chosen in the list.
void btn_release(lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    if (lv_indev_get_scroll_obj(lv_indev_get_act()) != nullptr) {
        dd->sel_opt_id = dd->sel_opt_id_orig;
        lv_obj_invalidate(obj);
        return;
    }
    if (!lv_dropdown_is_open(obj)) {
        lv_dropdown_open(obj);
        return;
    }
    lv_dropdown_close(obj);
    if (dd->sel_opt_id_orig == dd->sel_opt_id) return;
    dd->sel_opt_id_orig = dd->sel_opt_id;
    uint32_t id = dd->sel_opt_id;
    if (lv_event_send(obj, LV_EVENT_VALUE_CHANGED, &id) != LV_RES_OK) return;
    lv_obj_invalidate(obj);
}

void draw_symbol(lv_obj_t *obj, lv_draw_ctx_t *draw_ctx, lv_coord_t right, lv_coord_t top) {
    lv_dropdown_t *dd = as_dd(obj);
    if (lv_img_src_get_type(dd->symbol) == LV_IMG_SRC_SYMBOL) {
        lv_draw_label_dsc_t dsc;
        lv_draw_label_dsc_init(&dsc);
        lv_obj_init_draw_label_dsc(obj, LV_PART_INDICATOR, &dsc);
        const char *symbol = static_cast<const char *>(dd->symbol);
        lv_point_t size;
        lv_txt_get_size(&size, symbol, dsc.font, dsc.letter_space, dsc.line_space, LV_COORD_MAX,
                        dsc.flag);
        lv_area_t a = {(lv_coord_t)(obj->coords.x2 - right - size.x),
                       (lv_coord_t)(obj->coords.y1 + top), (lv_coord_t)(obj->coords.x2 - right - 1),
                       (lv_coord_t)(obj->coords.y1 + top + size.y - 1)};
        lv_draw_label(draw_ctx, &dsc, &a, symbol, nullptr);
        return;
    }
    lv_img_header_t header;
    if (lv_img_decoder_get_info(dd->symbol, &header) != LV_RES_OK) return;
    lv_coord_t w = (lv_coord_t)header.w;
    lv_coord_t h = (lv_coord_t)header.h;
    lv_area_t a;
    a.x1 = (lv_coord_t)(obj->coords.x2 - right - w);
    a.x2 = (lv_coord_t)(a.x1 + w - 1);
    a.y1 = (lv_coord_t)(obj->coords.y1 + (lv_obj_get_height(obj) - h) / 2);
    a.y2 = (lv_coord_t)(a.y1 + h - 1);
    lv_draw_img_dsc_t dsc;
    lv_draw_img_dsc_init(&dsc);
    lv_obj_init_draw_img_dsc(obj, LV_PART_INDICATOR, &dsc);
    dsc.pivot = {(lv_coord_t)(w / 2), (lv_coord_t)(h / 2)};
    lv_draw_img(draw_ctx, &dsc, &a, dd->symbol);
}

// The button: the symbol at the right, the text at the left (centred without a symbol).
void draw_main(lv_obj_t *obj, lv_event_t *e) {
    lv_dropdown_t *dd = as_dd(obj);
    lv_draw_ctx_t *draw_ctx = lv_event_get_draw_ctx(e);
    lv_coord_t border = lv_obj_get_style_border_width(obj, LV_PART_MAIN);
    lv_coord_t left = (lv_coord_t)(lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + border);
    lv_coord_t right = (lv_coord_t)(lv_obj_get_style_pad_right(obj, LV_PART_MAIN) + border);
    lv_coord_t top = (lv_coord_t)(lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + border);
    if (dd->symbol != nullptr) draw_symbol(obj, draw_ctx, right, top);

    char *selected = nullptr;
    const char *txt = dd->text;
    if (txt == nullptr) {
        size_t start, len;
        option_range(options_of(dd), dd->sel_opt_id, &start, &len);
        selected = static_cast<char *>(lv_mem_alloc(len + 1));
        if (selected == nullptr) return;
        memcpy(selected, options_of(dd) + start, len);
        selected[len] = '\0';
        txt = selected;
    }
    lv_draw_label_dsc_t dsc;
    lv_draw_label_dsc_init(&dsc);
    lv_obj_init_draw_label_dsc(obj, LV_PART_MAIN, &dsc);
    lv_point_t size;
    lv_txt_get_size(&size, txt, dsc.font, dsc.letter_space, dsc.line_space, LV_COORD_MAX, dsc.flag);
    lv_area_t a;
    a.x1 = dd->symbol == nullptr
               ? (lv_coord_t)(obj->coords.x1 + (lv_obj_get_width(obj) - size.x) / 2)
               : (lv_coord_t)(obj->coords.x1 + left);
    a.x2 = (lv_coord_t)(a.x1 + size.x);
    a.y1 = (lv_coord_t)(obj->coords.y1 + top);
    a.y2 = (lv_coord_t)(a.y1 + size.y);
    lv_draw_label(draw_ctx, &dsc, &a, txt, nullptr);
    lv_mem_free(selected);
}

void dropdown_constructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    dd->list = nullptr;
    dd->options = nullptr;
    dd->symbol = LV_SYMBOL_DOWN;
    dd->text = nullptr;
    dd->static_txt = 1;
    dd->sel_opt_id = 0;
    dd->sel_opt_id_orig = 0;
    dd->pr_opt_id = LV_DROPDOWN_PR_NONE;
    dd->option_cnt = 0;
    lv_obj_add_flag(obj, LV_OBJ_FLAG_SCROLL_ON_FOCUS);
    lv_obj_t *list = lv_obj_class_create_obj(&lv_dropdownlist_class, lv_obj_get_screen(obj));
    if (list != nullptr) {
        reinterpret_cast<lv_dropdown_list_t *>(list)->dropdown = obj;
        lv_obj_class_init_obj(list);
        dd->list = list;
    }
    lv_dropdown_set_options_static(obj, "Option 1\nOption 2\nOption 3");
}

void dropdown_destructor(const lv_obj_class_t *, lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    if (dd->list != nullptr) {
        reinterpret_cast<lv_dropdown_list_t *>(dd->list)->dropdown = nullptr;
        lv_obj_del(dd->list);
        dd->list = nullptr;
    }
    if (!dd->static_txt) lv_mem_free(dd->options);
    dd->options = nullptr;
}

void dropdown_event(const lv_obj_class_t *, lv_event_t *e) {
    if (lv_obj_event_base(&lv_dropdown_class, e) != LV_RES_OK) return;
    lv_obj_t *obj = lv_event_get_target(e);
    switch (lv_event_get_code(e)) {
    case LV_EVENT_DEFOCUSED:
    case LV_EVENT_LEAVE: lv_dropdown_close(obj); break;
    case LV_EVENT_RELEASED: btn_release(obj); break;
    case LV_EVENT_STYLE_CHANGED:
    case LV_EVENT_SIZE_CHANGED: lv_obj_refresh_self_size(obj); break;
    case LV_EVENT_GET_SELF_SIZE:
        lv_event_get_self_size_info(e)->y =
            lv_font_get_line_height(lv_obj_get_style_text_font(obj, LV_PART_MAIN));
        break;
    case LV_EVENT_DRAW_MAIN: draw_main(obj, e); break;
    default: break;
    }
}

const char *dropdown_text_cb(const lv_obj_t *obj) {
    return as_dd(obj)->text;
}

// Sets the list's height to its text, or to what room the display leaves below the button, or
// above it when that is larger; the list's max_height still applies.
bool fit_list(lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    lv_obj_t *label = get_label(obj);
    lv_coord_t border = lv_obj_get_style_border_width(dd->list, LV_PART_MAIN);
    lv_coord_t fit_h =
        (lv_coord_t)(lv_obj_get_height(label) + lv_obj_get_style_pad_top(dd->list, LV_PART_MAIN) +
                     lv_obj_get_style_pad_bottom(dd->list, LV_PART_MAIN) + 2 * border);
    lv_coord_t ver_res = lv_disp_get_ver_res(lv_obj_get_disp(obj));
    lv_coord_t list_h = fit_h;
    bool below = true;
    if (obj->coords.y2 + list_h > ver_res) {
        if (obj->coords.y1 > ver_res - obj->coords.y2) {
            below = false;
            list_h = (lv_coord_t)(obj->coords.y1 - 1);
        } else {
            list_h = (lv_coord_t)(ver_res - obj->coords.y2 - 1);
        }
    }
    lv_obj_set_height(dd->list, LV_MIN(list_h, fit_h));
    return below;
}

void align_label(lv_obj_t *label) {
    lv_text_align_t align = lv_obj_get_style_text_align(label, LV_PART_MAIN);
    if (align == LV_TEXT_ALIGN_RIGHT)
        lv_obj_align(label, LV_ALIGN_TOP_RIGHT, 0, 0);
    else if (align == LV_TEXT_ALIGN_CENTER)
        lv_obj_align(label, LV_ALIGN_TOP_MID, 0, 0);
    else
        lv_obj_align(label, LV_ALIGN_TOP_LEFT, 0, 0);
}

} // namespace

const lv_obj_class_t lv_dropdown_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = dropdown_constructor,
    .destructor_cb = dropdown_destructor,
    .user_data = nullptr,
    .event_cb = dropdown_event,
    .width_def = LV_DPI_DEF,
    .height_def = LV_SIZE_CONTENT,
    .editable = 1,
    .group_def = 1,
    .instance_size = sizeof(lv_dropdown_t),
    .name = "lv_dropdown",
    .text_cb = dropdown_text_cb,
};

const lv_obj_class_t lv_dropdownlist_class = {
    .base_class = &lv_obj_class,
    .constructor_cb = list_constructor,
    .destructor_cb = list_destructor,
    .user_data = nullptr,
    .event_cb = list_event,
    .width_def = 0,
    .height_def = 0,
    .editable = 0,
    .group_def = 0,
    .instance_size = sizeof(lv_dropdown_list_t),
    .name = "lv_dropdown_list",
    .text_cb = nullptr,
};

lv_obj_t *lv_dropdown_create(lv_obj_t *parent) {
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_dropdown_class, parent);
    if (obj != nullptr) lv_obj_class_init_obj(obj);
    return obj;
}

void lv_dropdown_set_text(lv_obj_t *obj, const char *txt) {
    lv_dropdown_t *dd = as_dd(obj);
    if (dd->text == txt) return;
    dd->text = txt;
    lv_obj_invalidate(obj);
}

void lv_dropdown_set_options(lv_obj_t *obj, const char *options) {
    size_t len = strlen(options) + 1;
    auto *copy = static_cast<char *>(lv_mem_alloc(len));
    if (copy == nullptr) return;
    memcpy(copy, options, len);
    take_options(obj, copy, false);
}

void lv_dropdown_set_options_static(lv_obj_t *obj, const char *options) {
    take_options(obj, const_cast<char *>(options), true);
}

void lv_dropdown_set_selected(lv_obj_t *obj, uint16_t sel_opt) {
    lv_dropdown_t *dd = as_dd(obj);
    if (dd->sel_opt_id == sel_opt) return;
    dd->sel_opt_id = sel_opt < dd->option_cnt ? sel_opt : (uint16_t)(dd->option_cnt - 1);
    dd->sel_opt_id_orig = dd->sel_opt_id;
    if (lv_dropdown_is_open(obj)) position_to_selected(obj);
    lv_obj_invalidate(obj);
}

void lv_dropdown_set_symbol(lv_obj_t *obj, const void *symbol) {
    as_dd(obj)->symbol = symbol;
    lv_obj_invalidate(obj);
}

lv_obj_t *lv_dropdown_get_list(lv_obj_t *obj) {
    return as_dd(obj)->list;
}

const char *lv_dropdown_get_text(lv_obj_t *obj) {
    return as_dd(obj)->text;
}

const char *lv_dropdown_get_options(const lv_obj_t *obj) {
    return options_of(as_dd(obj));
}

uint16_t lv_dropdown_get_selected(const lv_obj_t *obj) {
    return as_dd(obj)->sel_opt_id;
}

uint16_t lv_dropdown_get_option_cnt(const lv_obj_t *obj) {
    return as_dd(obj)->option_cnt;
}

void lv_dropdown_get_selected_str(const lv_obj_t *obj, char *buf, uint32_t buf_size) {
    if (buf_size == 0) return;
    const char *options = options_of(as_dd(obj));
    size_t start, len;
    option_range(options, as_dd(obj)->sel_opt_id_orig, &start, &len);
    const char *opt = options + start;
    size_t n = 0;
    while (n < len) {
        size_t size = _lv_txt_encoded_size(&opt[n]);
        if (n + size > len || n + size + 1 > buf_size) break;
        n += size;
    }
    memcpy(buf, opt, n);
    buf[n] = '\0';
}

const char *lv_dropdown_get_symbol(lv_obj_t *obj) {
    return static_cast<const char *>(as_dd(obj)->symbol);
}

void lv_dropdown_open(lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    lv_obj_t *label = get_label(obj);
    if (label == nullptr) return;
    lv_obj_add_state(obj, LV_STATE_CHECKED);
    lv_obj_move_to_index(dd->list, -1);
    lv_obj_clear_flag(dd->list, LV_OBJ_FLAG_HIDDEN);
    // READY lets the application style the list before it is measured.
    if (lv_event_send(obj, LV_EVENT_READY, nullptr) != LV_RES_OK || dd->list == nullptr) return;

    refresh_list_text(obj);
    lv_obj_set_width(dd->list, LV_SIZE_CONTENT);
    lv_obj_update_layout(label);
    // Never narrower than the button.
    if (lv_obj_get_width(dd->list) <= lv_obj_get_width(obj))
        lv_obj_set_width(dd->list, lv_obj_get_width(obj));
    bool below = fit_list(obj);
    align_label(label);
    lv_obj_update_layout(dd->list);
    lv_obj_t *scr = lv_obj_get_parent(dd->list);
    lv_coord_t y = below ? (lv_coord_t)(obj->coords.y2 + 1)
                         : (lv_coord_t)(obj->coords.y1 - lv_obj_get_height(dd->list));
    lv_obj_set_pos(dd->list, (lv_coord_t)(obj->coords.x1 - scr->coords.x1),
                   (lv_coord_t)(y - scr->coords.y1));
    lv_obj_update_layout(dd->list);
    position_to_selected(obj);
}

void lv_dropdown_close(lv_obj_t *obj) {
    lv_dropdown_t *dd = as_dd(obj);
    lv_obj_clear_state(obj, LV_STATE_CHECKED);
    dd->pr_opt_id = LV_DROPDOWN_PR_NONE;
    if (dd->list != nullptr) lv_obj_add_flag(dd->list, LV_OBJ_FLAG_HIDDEN);
    lv_event_send(obj, LV_EVENT_CANCEL, nullptr);
}

bool lv_dropdown_is_open(lv_obj_t *obj) {
    lv_obj_t *list = as_dd(obj)->list;
    return list != nullptr && !lv_obj_has_flag(list, LV_OBJ_FLAG_HIDDEN);
}
