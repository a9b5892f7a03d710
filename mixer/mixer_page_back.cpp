// The close buttons of the detail pages, back to the layer that shows what the page showed, and
// the DCA group page's selectors.
#include "mixer/mixer_page.h"

#include "mixer/bus_page.h"
#include "mixer/fx_page.h"
#include "mixer/strip_builders.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/group_dca.h"
#include "ui/nav_header.h"
#include "ui/nav_screen.h"
#include "ui/nav_state.h"
#include "ui/ui_user_data.h"

namespace {

// Bus rows from here on are the main sides.
constexpr int BUS_MAIN_FIRST = 256;

// The first layer of the kind (any kind for -1) that holds the strip (any strip for -1); layer 0
// when none does.
int first_layer(int kind, int strip) {
    const model_desc_t &m = *model_desc;
    for (int l = 0; l < m.layer_count; l++) {
        const model_layer_t &layer = m.layers[l];
        if ((kind < 0 || layer.kind == kind) && (strip < 0 || model_layer_holds(layer, strip)))
            return l;
    }
    return 0;
}

} // namespace

void mixer_layer_back_clicked_cb(lv_event_t *) {
    nav_tab_open(nav_tab_get());
}

void mixer_bus_back_clicked_cb(lv_event_t *) {
    // An open processing editor closes first, back to the bus page's overview.
    const bool fader_view = bus_page_mode == BUS_PAGE_FADER && bus_selected < BUS_MAIN_FIRST;
    if (bus_proc_view >= 0 && !fader_view) {
        bus_proc_view = BUS_VIEW_OVERVIEW;
        bus_source_send_id = 0;
        bus_page_reopen();
        return;
    }
    if (bus_selected < BUS_MAIN_FIRST)
        nav_tab_open(first_layer(MODEL_LAYER_AUX, -1));
    else
        nav_tab_open(first_layer(MODEL_LAYER_STRIPS, nav_strip_selected_get()));
}

void mixer_dca_back_clicked_cb(lv_event_t *) {
    nav_tab_open(first_layer(MODEL_LAYER_DCA, -1));
}

void mixer_fx_back_clicked_cb(lv_event_t *) {
    // An open PEQ editor closes first, back to the parameters.
    if (fx_peq_edit && fx_page_mode == FX_PAGE_PARAMETERS) {
        fx_peq_edit = 0;
        fx_page_refresh();
        return;
    }
    nav_tab_open(first_layer(-1, STRIP_ADDR_FX + fx_current));
}

void mixer_dca_select_clicked_cb(lv_event_t *e) {
    group_dca_open_cb(ui_event_user_int(e));
}
