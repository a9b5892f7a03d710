// Page tests of the PEQ editor: channel 0's EQ block written for the test, the processing
// page's shared value editor (hidden, as that page keeps it), and the editor built on a page
// root at 1600 x 1000, where a design unit is a pixel.
#pragma once

#include "channel/peq_editor.h"
#include "channel/peq_thumb.h"
#include "ui/ui_fader.h"
#include "ui/ui_theme.h"

#include "chan_page_env.h"
#include "peq_test_env.h"

#include <cmath>

// Channel 0's EQ: high-pass at 80 Hz, low-pass off, a low shelf and four bells.
inline const eq_block_t kChannelEq = eq_cuts(20, 80, 21, 20600,
                                             {{6, 0x8320, 560, 100},
                                              {7, 250, 440, 100},
                                              {7, 1000, 600, 100},
                                              {7, 4000, 470, 100},
                                              {7, 12000, 530, 100}});

class PeqEditorTest : public ChanPageTest {
protected:
    void SetUp() override {
        ChanPageTest::SetUp();
        peq_hooks_fill();
        words.block(kCh0Eq, kChannelEq, 5);
        ui_editor_fader_place_2(root, UI_FADER_EDITOR, kCh0Eq + 1, &chan_proc_fader);
        lv_obj_add_flag(chan_proc_fader->container, LV_OBJ_FLAG_HIDDEN);
    }
    void TearDown() override {
        chan_proc_fader = nullptr;
        peq_value_editor = nullptr;
        ui_scale_hooks = {};
        ChanPageTest::TearDown();
    }
    void build() {
        peq_editor_create(root);
        lv_obj_update_layout(screen);
        lv_headless_refresh();
        sent_writes();
    }
    static lv_point_t centre(lv_obj_t *obj) {
        const lv_area_t a = ui_test_coords(obj);
        return {lv_coord_t((a.x1 + a.x2) / 2), lv_coord_t((a.y1 + a.y2) / 2)};
    }
    // The value box showing text, else null.
    static lv_obj_t *box_showing(const char *text) {
        for (int i = 0; i < peq_box_count; i++)
            if (std::string(lv_label_get_text(peq_boxes[i].button.label)) == text)
                return peq_boxes[i].button.btn;
        return nullptr;
    }
    static int box_of(uint16_t id) {
        for (int i = 0; i < peq_box_count; i++)
            if (peq_boxes[i].id == id) return i;
        return -1;
    }
    static std::string box_text(uint16_t id) {
        const int i = box_of(id);
        return i < 0 ? "" : lv_label_get_text(peq_boxes[i].button.label);
    }

    eq_target_scope target{0, -1, 0};
    eq_words_scope words;
};

// The frequency word and gain a node drag writes at a pointer on the 1600 x 1000 page, worked out
// from the editor's axis: 20 Hz .. 20 kHz over x 304.6 .. 1078.4, 9.1 units per dB from y 235.
inline uint16_t drag_freq_word(float x) {
    const double hz = std::min(std::pow(10.0, (x + 30.905151) / 257.91614), 20000.0);
    if (hz < 20.0) return 0x8000 | 200;
    const long tenths = std::lround(10.0 * hz);
    return tenths < 1000 ? uint16_t(0x8000 | tenths) : uint16_t(std::lround(hz));
}
inline uint16_t drag_gain(float y) {
    const long g = std::lround((235.0 - y) * 10.0 / 9.1) + 500;
    return uint16_t(std::clamp(g, 380L, 620L));
}
