// The claim on the console's player while the page is shown. Every second the claim word is set
// and the eight identity words below it are read: when the four words under the claim word differ
// from the four below them (both sets marked by bit 15), another client holds the player.
#include "link/link_meters.h"
#include "proto/model_desc.h"
#include "proto/param_store.h"
#include "system/media_page.h"
#include "system/media_scan.h"
#include "system/media_status.h"

bool media_in_use = false;
lv_timer_t *media_claim_timer = nullptr;
int media_claim_ticks = 0;

namespace {

// The claim word with no identity words below it.
constexpr uint16_t CLAIM_IDENTITY_MIN = 8;
constexpr uint16_t IDENTITY_MARK = 0x8000;

void in_use_set(bool in_use) {
    if (in_use == media_in_use) return;
    media_in_use = in_use;
    if (in_use) {
        media_print("media: in use by another client\n");
        media_scan_abort();
    } else {
        media_print("media: free\n");
    }
    if (media_widgets.root) media_page_create();
}

bool identities_differ(uint16_t claim) {
    for (uint16_t k = 0; k < 4; k++)
        if (param_get(uint16_t(claim - 4 + k)) != param_get(uint16_t(claim - 8 + k))) return true;
    return false;
}

} // namespace

void media_claim_tick(void) {
    const uint16_t claim = model_desc->media_claim_param;
    if (!media_page_open) {
        media_in_use = false;
        if (claim) param_set(claim, 0);
        if (media_claim_timer) lv_timer_del(media_claim_timer);
        media_claim_timer = nullptr;
        return;
    }
    if (claim < CLAIM_IDENTITY_MIN) {
        in_use_set(false);
        if (claim) param_set(claim, 1);
        return;
    }
    const bool marked = (param_get(uint16_t(claim - 4)) & IDENTITY_MARK) &&
                        (param_get(uint16_t(claim - 8)) & IDENTITY_MARK);
    in_use_set(media_claim_ticks > 0 && marked && identities_differ(claim));
    uint16_t ids[9];
    for (uint16_t k = 0; k < 9; k++) ids[k] = uint16_t(claim - 8 + k);
    param_read_request_send(ids, 9);
    param_set(claim, 1);
    media_claim_ticks++;
}

void media_claim_cb(lv_timer_t *) {
    media_claim_tick();
}
