// The FADER page's POS/PRE family: a click also highlights the send strip of the pair.
#include "mixer/sends_prepost.h"
#include "mixer/strip_fader.h"

const sends_prepost_family_t sends_prepost_fader_family = {
    sends_post_fader_clicked_cb,
    sends_pre_fader_clicked_cb,
    sends_prepost_fader_param_cb,
};

void sends_post_fader_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_post(rec);
    strip_fader_highlight_set(rec->index);
}

void sends_pre_fader_clicked_cb(lv_event_t *e) {
    const sends_prepost_t *rec = sends_prepost_of(e);
    sends_prepost_pre(rec);
    strip_fader_highlight_set(rec->index);
}
