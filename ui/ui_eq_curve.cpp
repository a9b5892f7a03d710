// EQ curves bound to a strip's EQ.
#include "ui/ui_eq_curve.h"

#include "ui/ui_binding.h"
#include "ui/ui_user_data.h"

ui_eq_curve_hooks_t ui_eq_curve_hooks;

void ui_eq_curve_bind(lv_obj_t *obj, int kind, int index) {
    const ui_eq_curve_hooks_t &h = ui_eq_curve_hooks;
    if (h.draw_cb)
        lv_obj_add_event_cb(obj, h.draw_cb, LV_EVENT_DRAW_MAIN,
                            ui_user_from_int(index | kind << 16));
    if (kind == UI_EQ_CURVE_BUS) {
        if (h.bus_subscribe) h.bus_subscribe(uint16_t(index), ui_invalidate_param_cb, obj);
    } else if (kind == UI_EQ_CURVE_FX) {
        if (h.fx_subscribe) h.fx_subscribe(index, ui_invalidate_param_cb, obj);
    } else if (h.channel_subscribe) {
        h.channel_subscribe(index, ui_invalidate_param_cb, obj);
    }
}
