// The SYSTEM page: its menu, the home grid and its pages, the navigation and the device
// information it asks for, the language switch, the factory reset and the SOLO MODE and LAMP
// sections.
#include "host/host_files.h"
#include "host/host_text_entry.h"
#include "proto/proto_commands.h"
#include "ui/nav_header.h"
#include "ui/ui_font.h"

#include "system_test_env.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace {

// A request for the device information is a list of keys with nothing after the equals sign.
// info_queries compares whole payloads with this text, so another key, or the same keys in another
// order, is not counted.
constexpr char kInfoQuery[] = "DEVNAME=\nFW_VER=\nFW_BUILD=";
constexpr uint16_t kSoloMode = 8200, kFactoryReset = 56;
// A model with a lamp: its words and its brightness range.
constexpr uint16_t kLamp = 3290, kLampLevel = 3291;

// The rows hold indices into settings_sections, not names, so each one is resolved here. The
// result keeps the order of the menu and any repeated row.
std::vector<std::string> menu_names(void) {
    std::vector<std::string> names;
    for (int r = 0; r < settings_menu.count; r++)
        names.push_back(settings_sections[settings_menu.rows[r]].name);
    return names;
}

class SettingsPage : public SystemPageTest {
protected:
    // Counts in everything captured since the last clear, so the number accumulates across page
    // switches within a test. Queries with other keys are left out.
    static int info_queries(void) {
        int n = 0;
        for (const bytes &p : sent_payloads(PROTO_CMD_TEXT_QUERY)) n += p == text_bytes(kInfoQuery);
        return n;
    }
    // The menu row of a section name (the header and the section may show the same text).
    static void menu_tap(const char *name) {
        const std::string shown = ui_text_translate(name);
        // The position tells the menu row from a header or section title with the same text: its
        // right edge must be left of x 228 and its top below y 60. The function returns straight
        // after the click, because the click may rebuild the page and leave the remaining nodes
        // pointing at deleted objects.
        for (const lv_headless_node_t &n : labels_under(nav_root))
            if (n.text == shown && n.coords.x2 < 228 && n.coords.y1 > 60) {
                lv_headless_click(n.obj);
                return;
            }
        ADD_FAILURE() << "no menu row " << name;
    }
    // Compares the label text as shown, without translating it, so the caller must pass the words
    // of the current language.
    static int shown_count(const char *text) {
        int n = 0;
        for (const lv_headless_node_t &l : labels_under(nav_root)) n += l.text == text;
        return n;
    }
    // Takes the English title and translates it first, so the same call works after a language
    // switch.
    static void card_tap(const char *title) { tap_text(ui_text_translate(title)); }
};

} // namespace

TEST_F(SettingsPage, TheMenuFollowsTheModelsTextAndKnowsOnlyItsSections) {
    ScopedModel model;
    // Unknown names such as FOO are dropped, and LAMP is kept only with a lamp parameter other
    // than 0. Names must match exactly: of "SCENE ", "Scene" and "SCENE" just the last one counts.
    // Duplicates are kept, but the menu ends at nine rows, so in the list of ten names the final
    // SCENE is lost.
    const struct {
        const char *text;
        uint16_t lamp;
        std::vector<std::string> menu;
    } cases[] = {
        {"SYSTEM\nSCENE\nCOPY\nMUTE GROUP\nPHANTOM GROUP\nSIGNAL\nGEQ INSERT\nSOLO MODE",
         0,
         {"SYSTEM", "SCENE", "COPY", "MUTE GROUP", "PHANTOM GROUP", "SIGNAL", "GEQ INSERT",
          "SOLO MODE"}},
        {"SOLO MODE\nFOO\nSCENE\nLAMP\nSYSTEM", 0, {"SOLO MODE", "SCENE", "SYSTEM"}},
        {"SOLO MODE\nLAMP\nSYSTEM", kLamp, {"SOLO MODE", "LAMP", "SYSTEM"}},
        {"SCENE \nScene\nSCENE", 0, {"SCENE"}},
        {"SYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSYSTEM\nSCENE", 0,
         std::vector<std::string>(9, "SYSTEM")},
        {"", 0, {}},
    };
    for (const auto &c : cases) {
        // The lamp parameter has to be set before the build, which decides there whether LAMP gets
        // a row.
        model->lamp_param = c.lamp;
        settings_menu_build(c.text);
        EXPECT_EQ(menu_names(), c.menu) << c.text;
    }
}

TEST_F(SettingsPage, WithoutAMenuTextTheModelsOwnMenuIsShown) {
    ScopedModel model;
    // A null menu text selects the built-in list, which has eight rows here, SOLO MODE among them.
    model->system_menu = nullptr;
    system_open();
    EXPECT_EQ(settings_menu.count, 8);
    EXPECT_NE(lv_headless_find_text(nav_root, "SOLO MODE"), nullptr);
}

TEST_F(SettingsPage, TheHomeGridShowsNineCardsWholeAtEachCanvasSize) {
    const struct { lv_coord_t w, h; } sizes[] = {{1600, 1000}, {1280, 800}, {900, 1350}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        lv_headless_resize(s.w, s.h);
        system_open();
        // The first nine titles are the cards of the grid. SCENE and SOLO MODE are menu rows and
        // show that the menu is drawn beside it.
        for (const char *title : {"NETWORK", "RESET", "LOCK", "RECORD", "PHONES", "LANGUAGE",
                                  "VERSION", "INPUT", "OUTPUT", "SCENE", "SOLO MODE"})
            EXPECT_NE(lv_headless_find_text(nav_root, title), nullptr) << title;
        expect_texts_whole(nav_root);
    }
}

TEST_F(SettingsPage, EveryBuiltSectionAndPageKeepsItsTextsWhole) {
    ScopedModel model;
    model->has_scene_extras = 1;
    for (lv_coord_t w : {1600, 900}) {
        lv_headless_resize(w, w == 900 ? 1350 : 1000);
        for (const char *section : {"SCENE", "SOLO MODE"}) {
            SCOPED_TRACE(std::string(section) + " at " + std::to_string(w));
            // The chosen section outlives a page build, so the previous round would otherwise
            // decide what system_open shows. The loop over the pages below resets the open page as
            // well for the same reason.
            settings_section = 0;
            system_open();
            menu_tap(section);
            EXPECT_NE(lv_headless_find_text(nav_root, "SYSTEM"), nullptr) << "the menu stays";
            expect_texts_whole(nav_root);
        }
        for (const char *page : {"LANGUAGE", "VERSION"}) {
            SCOPED_TRACE(std::string(page) + " at " + std::to_string(w));
            settings_section = 0;
            settings_page = SETTINGS_HOME;
            system_open();
            card_tap(page);
            // Without this check a card that opens nothing would leave the home grid in place, and
            // the text check would pass on the wrong page.
            ASSERT_NE(settings_page_current(), SETTINGS_HOME);
            expect_texts_whole(nav_root);
        }
    }
}

TEST_F(SettingsPage, APageOpensUnderItsHeaderAndTheBackButtonLeadsHome) {
    system_open();
    EXPECT_EQ(settings_page_current(), SETTINGS_HOME);
    card_tap("LANGUAGE");
    EXPECT_EQ(settings_page_current(), SETTINGS_PAGE_LANGUAGE);
    EXPECT_NE(lv_headless_find_text(nav_root, "PORTUGUÊS"), nullptr);
    EXPECT_EQ(lv_headless_find_text(nav_root, "NETWORK"), nullptr) << "the page replaces the grid";

    // The back button's label is the arrow symbol, which is itself text, so it can be found and
    // tapped like a word.
    tap_text(LV_SYMBOL_LEFT);
    EXPECT_EQ(settings_page_current(), SETTINGS_HOME);
    EXPECT_NE(lv_headless_find_text(nav_root, "NETWORK"), nullptr);
}

TEST_F(SettingsPage, CardsAndSectionsNotBuiltYetLeaveAWayBack) {
    system_open();
    // A rebuild replaces nav_root, so an unchanged pointer shows that the page was left alone.
    // Several tests below rely on this comparison.
    lv_obj_t *root = nav_root;
    card_tap("NETWORK");
    EXPECT_EQ(nav_root, root) << "the home grid stays as it is";
    EXPECT_EQ(settings_page_current(), SETTINGS_HOME);

    menu_tap("SIGNAL");
    EXPECT_EQ(shown_count("SIGNAL"), 2) << "the menu row and the section's title";
    EXPECT_EQ(lv_headless_find_text(nav_root, "NETWORK"), nullptr);
    menu_tap("COPY");
    // settings_section is a position in the menu, not in settings_sections, hence the two lookups.
    // A section with a null builder can still be selected.
    EXPECT_EQ(settings_sections[settings_menu.rows[settings_section]].builder, nullptr);
    menu_tap("SYSTEM");
    EXPECT_NE(lv_headless_find_text(nav_root, "NETWORK"), nullptr) << "the menu leads back";
}

TEST_F(SettingsPage, SettingsPageCurrentIsTheOpenPageOnlyInTheSystemSection) {
    // The open page is kept in a global, so setting it before system_open goes straight to that
    // page without tapping its card.
    settings_page = SETTINGS_PAGE_VERSION;
    system_open();
    EXPECT_EQ(settings_page_current(), SETTINGS_PAGE_VERSION);
    menu_tap("SCENE");
    EXPECT_EQ(settings_page_current(), SETTINGS_HOME);
    EXPECT_EQ(settings_page, SETTINGS_HOME) << "another section leaves the page";
}

TEST_F(SettingsPage, TheDeviceInformationIsAskedForOnEachVisitToTheSystemSection) {
    system_open();
    EXPECT_EQ(info_queries(), 1) << "first build";
    menu_tap("SCENE");
    // Leaving while SCENE is selected and returning shows SCENE again, as the "Local scenes" text
    // below confirms. The device information is not needed there, so the count stays at 1.
    nav_tab_open(0);
    system_open();
    EXPECT_EQ(info_queries(), 1) << "SCENE, the mixer and back: no query";
    EXPECT_NE(lv_headless_find_text(nav_root, "Local scenes"), nullptr);
    menu_tap("SYSTEM");
    EXPECT_EQ(info_queries(), 2) << "selecting SYSTEM asks again";
    nav_tab_open(0);
    system_open();
    EXPECT_EQ(info_queries(), 3) << "back to SYSTEM after another page";
    lv_obj_t *root = nav_root;
    menu_tap("SYSTEM");
    EXPECT_EQ(nav_root, root) << "the SYSTEM row on the home grid does nothing";
    EXPECT_EQ(info_queries(), 3);
}

TEST_F(SettingsPage, TheVersionPageShowsWhatTheConsoleReports) {
    settings_page = SETTINGS_PAGE_VERSION;
    system_open();
    EXPECT_NE(lv_headless_find_text(nav_root, "-"), nullptr) << "no firmware known";
    lv_obj_t *root = nav_root;
    console_text(PROTO_CMD_TEXT_QUERY, "DEVNAME=Stage Left\nFW_VER=1.6.2\nFW_BUILD=2403");
    EXPECT_NE(nav_root, root) << "rebuilt";
    EXPECT_NE(lv_headless_find_text(nav_root, "Stage Left"), nullptr);
    EXPECT_NE(lv_headless_find_text(nav_root, "1.6.2"), nullptr);

    root = nav_root;
    // The name can also arrive alone in a plain text message, outside a reply to the query. It is
    // stored and the open VERSION page is rebuilt for it.
    console_text(PROTO_CMD_TEXT, "DEVNAME=Front");
    EXPECT_NE(nav_root, root);
    EXPECT_STREQ(settings_devname, "Front");
    EXPECT_NE(lv_headless_find_text(nav_root, "Front"), nullptr);

    root = nav_root;
    console_text(PROTO_CMD_TEXT_QUERY, "WIFI_STATE=up");
    EXPECT_EQ(nav_root, root) << "a reply without the device's keys changes nothing";
}

TEST_F(SettingsPage, OnTheHomeGridTheDeviceNameIsOnlyStored) {
    system_open();
    lv_obj_t *root = nav_root;
    console_text(PROTO_CMD_TEXT, "DEVNAME=Front");
    // Of the 70 digits sent, 63 are kept and the last seven dropped. The home grid shows neither
    // value, so it is not rebuilt for either message.
    console_text(PROTO_CMD_TEXT_QUERY, std::string("FW_VER=") + std::string(70, '9'));
    EXPECT_EQ(nav_root, root);
    EXPECT_STREQ(settings_devname, "Front");
    EXPECT_EQ(std::string(settings_fw_version), std::string(63, '9')) << "cut to 63 bytes";
}

TEST_F(SettingsPage, EditingTheDeviceNameSendsItToTheConsole) {
    // The name must be in place before the page is built, since its label is what the test taps to
    // open the text entry.
    std::strcpy(settings_devname, "TQ16M");
    settings_page = SETTINGS_PAGE_VERSION;
    system_open();
    test_captured().clear();
    tap_text("TQ16M");
    ASSERT_TRUE(host_text_entry_is_open());
    lv_obj_t *textarea = host_text_entry_textarea();
    ASSERT_NE(textarea, nullptr);
    EXPECT_STREQ(lv_textarea_get_text(textarea), "TQ16M");
    lv_textarea_set_text(textarea, "Booth");
    host_text_entry_commit();
    EXPECT_STREQ(settings_devname, "Booth");
    // Exactly one message is expected. The new name is already stored at this point, without
    // waiting for an answer from the console.
    EXPECT_EQ(sent_payloads(PROTO_CMD_TEXT), std::vector<bytes>{text_bytes("DEVNAME=Booth")});
}

TEST_F(SettingsPage, TheLanguageSwitchTranslatesEveryTextAndBack) {
    system_open();
    // Texts on the home grid and the header that have a Portuguese text.
    std::set<std::string> english;
    // The page was built in English, so its labels can be compared with their translations while
    // the index is 1. Texts that are the same in both languages are skipped, as they could not
    // show a switch.
    lang_index_set(1);
    for (const lv_headless_node_t &n : labels_under(nav_root))
        if (std::string(ui_text_translate(n.text.c_str())) != n.text) english.insert(n.text);
    lang_index_set(0);
    // A near-empty set would let the loops below pass without checking anything.
    ASSERT_GE(english.size(), 15u);

    card_tap("LANGUAGE");
    tap_text("PORTUGUÊS");
    EXPECT_EQ(lang_get(), 1);
    std::ifstream file(host_lang_file_path());
    std::string code;
    file >> code;
    EXPECT_EQ(code, "pt");
    tap_text(LV_SYMBOL_LEFT);
    for (const std::string &text : english) {
        EXPECT_EQ(lv_headless_find_text(nav_root, text.c_str()), nullptr) << text;
        lang_index_set(1);
        const char *pt = ui_text_translate(text.c_str());
        EXPECT_NE(lv_headless_find_text(nav_root, pt), nullptr) << pt;
    }

    card_tap("LANGUAGE");
    lv_obj_t *root = nav_root;
    // The language names are tapped untranslated, because each is shown in its own language
    // whichever one is active.
    tap_text("PORTUGUÊS");
    EXPECT_EQ(nav_root, root) << "the current language: nothing happens";
    tap_text("ENGLISH");
    EXPECT_EQ(lang_get(), 0);
    tap_text(LV_SYMBOL_LEFT);
    for (const std::string &text : english)
        EXPECT_NE(lv_headless_find_text(nav_root, text.c_str()), nullptr) << text;
    // The only test of this folder that writes lang.txt; the others run beside it.
    std::remove(host_lang_file_path().c_str());
}

TEST_F(SettingsPage, RestoreWritesTheConfirmationWordAndCancelWritesNothing) {
    system_open();
    const struct {
        const char *what;
        bool restore;
        uint16_t param;
    } cases[] = {
        {"cancel", false, kFactoryReset},
        {"restore", true, kFactoryReset},
        {"restore on a model without the word", true, 0},
    };
    for (const auto &c : cases) {
        ScopedModel model;
        model->factory_reset_param = c.param;
        test_captured().clear();
        card_tap("RESET");
        ASSERT_NE(settings_reset_dialog, nullptr) << c.what;
        EXPECT_NE(lv_headless_find_text(nullptr, "Restore Factory Settings?"), nullptr);
        // The search is limited to the dialog, so a label of the page behind it cannot be tapped
        // instead.
        tap_text(ui_text_translate(c.restore ? "RESTORE" : "CANCEL"), settings_reset_dialog);
        EXPECT_EQ(settings_reset_dialog, nullptr) << c.what;
        // Only the second case expects a write, the pair of kFactoryReset and
        // SETTINGS_FACTORY_RESET. With a parameter of 0 the dialog still closes on RESTORE, but
        // nothing is sent.
        const std::vector<param_write> want =
            c.restore && c.param ? std::vector<param_write>{{kFactoryReset, SETTINGS_FACTORY_RESET}}
                                 : std::vector<param_write>{};
        EXPECT_EQ(take_writes(), want) << c.what;
    }
}

TEST_F(SettingsPage, TheResetDialogClosesBesideItsBoxAndOnAPageSwitch) {
    system_open();
    test_captured().clear();
    card_tap("RESET");
    // The point lies near the lower left corner and must stay outside the dialog box for this to
    // count as a cancel.
    ui_test_tap(20, 980);
    EXPECT_EQ(settings_reset_dialog, nullptr) << "a click on the layer is a cancel";
    EXPECT_TRUE(take_writes().empty());

    card_tap("RESET");
    ASSERT_NE(settings_reset_dialog, nullptr);
    nav_tab_open(0);
    EXPECT_EQ(settings_reset_dialog, nullptr);
}

TEST_F(SettingsPage, TheConsolesResetResultShowsOnlyOnSuccess) {
    system_open();
    // The failure comes first, while no toast exists. After a success the toast still on screen
    // would hide whether the failure had shown one.
    console_text(PROTO_CMD_TEXT, "CMD=RESET\nRESULT=FAIL");
    EXPECT_EQ(ui_toast_box, nullptr);
    console_text(PROTO_CMD_TEXT, "CMD=RESET\nRESULT=OK");
    ASSERT_NE(ui_toast_box, nullptr);
    EXPECT_NE(lv_headless_find_text(ui_toast_box, "Factory settings restored successfully!\nThe "
                                                  "device will restart automatically."),
              nullptr);
}

TEST_F(SettingsPage, SoloModeShowsTheConsolesModeAndWritesTheChosenOne) {
    hold(kSoloMode, 1);
    system_open();
    // Clearing after the page is open leaves only the traffic caused by selecting the section.
    test_captured().clear();
    menu_tap("SOLO MODE");
    // Other reads may be sent too; one request for exactly this parameter is enough.
    bool asked = false;
    for (const bytes &p : sent_payloads(PROTO_CMD_READ))
        asked |= read_ids(p) == std::vector<uint16_t>{kSoloMode};
    EXPECT_TRUE(asked) << "the section reads the mode";
    // The background belongs to the button, which is the parent of the label found by its text.
    lv_obj_t *mix = lv_obj_get_parent(lv_headless_find_text(nav_root, "MIX SOLO"));
    lv_obj_t *last = lv_obj_get_parent(lv_headless_find_text(nav_root, "LAST SOLO"));
    EXPECT_EQ(ui_test_bg(mix), UI_COLOR_SELECTED_BG);
    EXPECT_EQ(ui_test_bg(last), UI_COLOR_CARD_BG);

    test_captured().clear();
    lv_headless_click(last);
    // LAST SOLO stands for 0 and MIX SOLO for 1. The highlight moves at once with the click, with
    // no console reply in between.
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kSoloMode, 0}}));
    EXPECT_EQ(ui_test_bg(last), UI_COLOR_SELECTED_BG);
    EXPECT_EQ(ui_test_bg(mix), UI_COLOR_CARD_BG);
    lv_headless_click(mix);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kSoloMode, 1}}));
    EXPECT_EQ(ui_test_bg(mix), UI_COLOR_SELECTED_BG);
}

TEST_F(SettingsPage, OnAModelWithALampTheLampSectionSwitchesAndDims) {
    ScopedModel model;
    model->lamp_param = kLamp;
    model->lamp_level_param = kLampLevel;
    model->lamp_level_max = 10;
    model->system_menu = "SYSTEM\nLAMP";
    hold(kLamp, 1);
    // The held level of 40 lies above the model's maximum of 10, so the slider and its number must
    // both show 10.
    hold(kLampLevel, 40);
    system_open();
    menu_tap("LAMP");
    ASSERT_NE(settings_lamp.sw, nullptr);
    EXPECT_TRUE(lv_obj_has_state(settings_lamp.sw, LV_STATE_CHECKED));
    EXPECT_EQ(lv_slider_get_value(settings_lamp.slider), 10) << "limited to the maximum";
    EXPECT_NE(lv_headless_find_text(nav_root, "10"), nullptr);
    expect_texts_whole(nav_root);

    test_captured().clear();
    lv_headless_click(settings_lamp.sw);
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kLamp, 0}}));
    // This changes the stored value without sending it: the next take_writes holds only the write
    // caused by the press on the track.
    param_set_local(kLampLevel, 3);
    EXPECT_EQ(lv_slider_get_value(settings_lamp.slider), 3) << "the slider follows the word";
    // A press at the track's left end writes 0 and focuses the slider for the encoder.
    const lv_area_t track = ui_test_coords(settings_lamp.slider);
    ui_test_tap(track.x1, lv_coord_t((track.y1 + track.y2) / 2));
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kLampLevel, 0}}));
    ASSERT_EQ(ui_focus_obj, settings_lamp.slider);
    // The return value tells whether the step changed something, not the new level. Going from 0
    // to 1 and from 1 to 0 both give 1, while the third step is stopped at 0, gives 0 and writes
    // nothing.
    EXPECT_EQ(ui_focus_step(1), 1);
    EXPECT_EQ(ui_focus_step(-1), 1);
    EXPECT_EQ(ui_focus_step(-1), 0) << "not below 0";
    EXPECT_EQ(take_writes(), (std::vector<param_write>{{kLampLevel, 1}, {kLampLevel, 0}}));

    // The widgets are deleted with the page, so the pointers to them must be cleared, or a later
    // change of the lamp parameters would reach freed objects.
    nav_tab_open(0);
    EXPECT_EQ(settings_lamp.sw, nullptr) << "forgotten with the page";
}
