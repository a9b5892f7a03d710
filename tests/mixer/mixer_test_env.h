// Page tests of the mixer's controls: the controls' fixture with the page switcher's hooks filled
// as at start-up, unlinked channels and buses, no text entry and no dialog open.
#pragma once

#include "host/host_hooks.h"
#include "host/host_text_entry.h"
#include "mixer/mixer_name_editor.h"
#include "mixer/mixer_solo.h"
#include "proto/model_desc.h"
#include "ui/nav_init.h"
#include "ui/nav_screen.h"
#include "ui/ui_write_env.h"

#include "mixer_test_ids.h"
#include "support/scoped_model.h"

#include <string>

class MixerPageTest : public UiWriteTest {
protected:
    void SetUp() override {
        UiWriteTest::SetUp();
        nav_ui_hooks_fill();
        nav_root = nullptr;
        for (nav_page_builder_t &b : nav_page_builders) b = nullptr;
        namedit_dialog = {};
        solo_clear_btns = {};
        hold(kInputLinks, 0);
        hold(kBusLinks, 0);
    }
    void TearDown() override {
        host_text_entry_cancel();
        host_text_entry_dismiss = {nullptr, nullptr, 0, -1};
        host_text_entry_ui = {};
        host_hooks = {};
        ui_screen_hooks = {};
        UiWriteTest::TearDown();
        nav_root = nullptr;
    }

    // A button of the kit as the strips make them.
    ui_button_t button(const char *text = "S", lv_coord_t x = 100, lv_coord_t y = 100) {
        ui_button_t b;
        ui_button_create(&b, screen, x, y, 120, 60, text, 3);
        return b;
    }
};

// The label showing text on the page, and its holder (the button or box it fills); both fail
// when nothing on the page shows it. The page is read as the refresh lays it out: a label cut
// with dots has its text only then.
inline lv_obj_t *mixer_test_text(const char *text) {
    if (nav_root) lv_obj_update_layout(nav_root);
    lv_obj_t *label = lv_headless_find_text(nav_root, text);
    EXPECT_NE(label, nullptr) << text;
    return label;
}
inline lv_obj_t *mixer_test_holder(const char *text) {
    lv_obj_t *label = mixer_test_text(text);
    return label ? lv_obj_get_parent(label) : nullptr;
}

// Drags the knob of a fader container by dy pixels (down for dy > 0).
inline void mixer_test_knob_drag(lv_obj_t *container, lv_coord_t dy) {
    ASSERT_NE(container, nullptr);
    // The track, the fill, then the knob cap.
    const lv_area_t k = ui_test_coords(lv_obj_get_child(container, 2));
    const lv_coord_t kx = lv_coord_t((k.x1 + k.x2) / 2), ky = lv_coord_t((k.y1 + k.y2) / 2);
    ui_test_drag({{kx, ky}, {kx, lv_coord_t(ky + dy / 2)}, {kx, lv_coord_t(ky + dy)}});
}

// Colour states as the buttons show them.
inline constexpr uint16_t kButtonOff = ui_rgb565(0x353A41);
inline constexpr uint16_t kButtonLit = ui_rgb565(0xF2B53A);
