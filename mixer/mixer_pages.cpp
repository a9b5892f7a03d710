// The mixer pages' entries in the page switcher.
#include "mixer/mixer_pages.h"

#include "mixer/bus_page.h"
#include "mixer/fx_page.h"
#include "mixer/mixer_fader_page.h"
#include "mixer/mixer_page.h"
#include "ui/nav_screen.h"

namespace {

void aux_page_build(lv_obj_t *parent, int layer) {
    mixer_aux_dca_page_create(parent, NAV_SCREEN_AUX, layer);
}

void dca_page_build(lv_obj_t *parent, int layer) {
    mixer_aux_dca_page_create(parent, NAV_SCREEN_DCA, layer);
}

} // namespace

void mixer_pages_register(void) {
    nav_page_register(NAV_SCREEN_MIXER, mixer_page_create);
    nav_page_register(NAV_SCREEN_AUX, aux_page_build);
    nav_page_register(NAV_SCREEN_DCA, dca_page_build);
    mixer_fader_page_register();
    bus_pages_register();
    fx_pages_register();
    nav_hooks.layer_back_clicked_cb = mixer_layer_back_clicked_cb;
    nav_hooks.bus_back_clicked_cb = mixer_bus_back_clicked_cb;
    nav_hooks.dca_back_clicked_cb = mixer_dca_back_clicked_cb;
    nav_hooks.fx_back_clicked_cb = mixer_fx_back_clicked_cb;
}
