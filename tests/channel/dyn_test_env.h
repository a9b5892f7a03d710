// Page tests of the dynamics editor and its graphs: the controls' fixture with the dynamics'
// hooks filled as at start-up, a page root over the whole screen with the page's shared value
// editor, no capability, no editor state, and ids of channel 0 and aux bus 0.
#pragma once

#include "channel/dyn_caps.h"
#include "channel/dyn_editor.h"
#include "channel/dyn_graph.h"
#include "channel/dyn_sidechain.h"
#include "link/link_hooks.h"
#include "link/link_session.h"
#include "proto/model_names.h"
#include "ui/nav_init.h"
#include "ui/nav_screen.h"
#include "ui/ui_law.h"
#include "ui/ui_meter.h"
#include "ui/ui_write_env.h"

#include <string>

// Channel 0's block is 64: gate at 66..71, compressor at 93..99 (flags 98).
constexpr uint16_t kGateOn = 66, kGateThreshold = 67, kGateValue4 = 68, kGateAttack = 69,
                   kGateDecay = 70, kGateHold = 71;
constexpr uint16_t kCompOn = 93, kRatio = 94, kAttack = 95, kRelease = 96, kThreshold = 97,
                   kFlags = 98, kGain = 99;
// Aux bus 0's block is 1676: compressor at 1682..1687, flags at 1679.
constexpr uint16_t kAux0 = 1676, kBusFlags = 1679, kBusCompOn = 1682, kBusRatio = 1683,
                   kBusThreshold = 1686, kBusGain = 1687;
constexpr uint16_t kSidechainCaps = 8193;
// The sidechain source of channel 0's compressor and gate.
constexpr uint16_t kCompSource = 8192 + kCompOn, kGateSource = 8192 + kGateOn;
constexpr uint16_t kGrWord = 52, kGrTagWord = 53;
// The value editor's parameter before a knob takes it.
constexpr uint16_t kEditorStart = 1200;

// No editor, no capability, no target, and none of the dynamics' hooks filled.
inline void dyn_test_state_clear(void) {
    dyn_editor_reset(0);
    dyn_caps_reset();
    dyn_gr_target_set(0, 0, -1);
    link_hooks = {};
    ui_meter_hooks = {};
    ui_dyn_law_hooks = {};
}

class DynPageTest : public UiWriteTest {
protected:
    void SetUp() override {
        UiWriteTest::SetUp();
        nav_ui_hooks_fill();
        dyn_hooks_fill();
        dyn_caps_reset();
        dyn_gr_target_set(0, 0, -1);
        dyn_editor_reset(0);
        dyn_out_meter_row = -1;
        for (uint16_t id :
             {kGateOn,        kGateThreshold, kGateValue4, kGateAttack, kGateDecay,    kGateHold,
              kCompOn,        kRatio,         kAttack,     kRelease,    kThreshold,    kFlags,
              kGain,          kBusFlags,      kBusCompOn,  kBusRatio,   kBusThreshold, kBusGain,
              kSidechainCaps, kCompSource,    kGateSource, kGrWord,     kGrTagWord,    kInputLinks})
            hold(id, param_get(id));
        root = ui_panel_create(screen, 0, 0, 1600, 1000);
        ui_editor_fader_place_2(root, UI_FADER_EDITOR, kEditorStart, &editor);
    }
    // The page emptied for the next build, with a fresh value editor.
    void page_clear(void) {
        if (dyn_sc_popup.layer) lv_obj_del(dyn_sc_popup.layer);
        lv_obj_clean(root);
        dyn_editor_reset(0);
        ui_editor_fader_place_2(root, UI_FADER_EDITOR, kEditorStart, &editor);
    }
    void TearDown() override {
        if (dyn_sc_popup.layer) lv_obj_del(dyn_sc_popup.layer);
        lv_obj_clean(screen);
        dyn_test_state_clear();
        UiWriteTest::TearDown();
    }

    // The editors' builds read the sidechain words at once and once more 150 ms later; the
    // helpers below let both reads go before the test starts.
    void settle(void) {
        lv_headless_run(160);
        test_captured().clear();
    }
    // The compressor editor of channel 0 with these capability bytes.
    void comp_open(uint8_t caps = 0) {
        dyn_caps[0] = caps;
        dyn_editor_create(root, 0, DYN_MODE_COMP, editor);
        settle();
    }
    void gate_open(uint8_t caps = 0) {
        dyn_caps[0] = caps;
        dyn_editor_create(root, 0, DYN_MODE_GATE, editor);
        settle();
    }
    void bus_open(uint8_t caps) {
        dyn_caps[1] = caps;
        dyn_bus_editor_create(root, kAux0, 0, editor, nullptr);
        settle();
    }

    // The knob box of a caption (the caption's parent), null when the editor has none.
    lv_obj_t *box(const char *caption) {
        lv_obj_t *label = lv_headless_find_text(root, caption);
        return label ? lv_obj_get_parent(label) : nullptr;
    }
    // The value text of a knob box.
    std::string box_text(const char *caption) {
        lv_obj_t *b = box(caption);
        return b ? lv_label_get_text(lv_obj_get_child(b, 0)) : "(none)";
    }
    // The centre of an object after layout.
    static lv_point_t centre(lv_obj_t *obj) {
        const lv_area_t a = ui_test_coords(obj);
        return {lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2)};
    }

    lv_obj_t *root = nullptr;
    ui_fader_t *editor = nullptr;
};
