// The effects page's sources panel (design y 650..996): the sends of the input channels into the
// processor shown, a page of channels at a time, and the sends of its return to the aux buses,
// each page with the return's sends to main L/R; with the effects page's POS/PRE family.
#pragma once

#include "lvgl.h"
#include "mixer/sends_prepost.h"

#include <cstdint>

enum { SENDS_PAGE_CHANNELS = 0, SENDS_PAGE_STEREO = 1, SENDS_PAGE_AUX = 2 };
enum {
    SENDS_FX_PAGES_MAX = 8,
    SENDS_FX_CHANNEL_PAGES_MAX = 6,
    SENDS_FX_CHANNELS_MAX = 40,
    SENDS_FX_PAGE_ENTRIES_MAX = 16,
    FX_SOURCES_MAX = SENDS_FX_PAGE_ENTRIES_MAX + 2,
};

// A page button: its label, kind, its first entry of the channel list and how many.
struct sends_fx_page_t {
    char label[12];
    int32_t kind;
    int32_t first;
    int32_t count;
};

// The input channels of the layers in the order the pages take them, and the pages.
struct sends_fx_layout_t {
    int channels[SENDS_FX_CHANNELS_MAX];
    int channel_count;
    sends_fx_page_t pages[SENDS_FX_PAGES_MAX];
    int page_count;
};
void sends_fx_layout_get(sends_fx_layout_t *out);

// The source strips shown: each strip's panel and its send.
struct fx_source_t {
    lv_obj_t *panel;
    uint16_t send_id;
};
struct fx_sources_t {
    fx_source_t items[FX_SOURCES_MAX];
    int count;
};
extern fx_sources_t fx_sources;
// The page shown; kept across page switches, the aux page when beyond the last.
extern int fx_source_page;

// The panel for fx_current.
void sends_fx_panel_create(lv_obj_t *parent);
// CLICKED of a page button (user data: the page): the effects page again on that page.
void sends_fx_page_clicked_cb(lv_event_t *e);

// The effects page's POS/PRE family: after the write, the pair's source strip is selected when
// it is another one.
void sends_post_fx_clicked_cb(lv_event_t *e);
void sends_pre_fx_clicked_cb(lv_event_t *e);
inline constexpr auto &sends_prepost_fx_param_cb = sends_prepost_param_cb;
extern const sends_prepost_family_t sends_prepost_fx_family;
