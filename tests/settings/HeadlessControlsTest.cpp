#include "settings/HeadlessControls.h"

#include <gtest/gtest.h>

#include "settings/ConfigurationModel.h"
#include "support/RecordingDesktop.h"

namespace pinforge {
namespace {

class HeadlessControlsTest : public ::testing::Test {
protected:
    void load() {
        loadConfiguration(store, "A", current, controls, Locations{.programFolder = "/opt/pinforge/"});
    }
    bool save() { return saveConfiguration(store, "A", current, controls); }
    std::string value(std::string_view key) { return std::string(store.get("MAIN_A", key, "<missing>")); }

    SettingsStore store;
    RecordingDesktop desktop;
    HeadlessControls controls{desktop};
    MarkerList markers;
    CurrentConfiguration current{MapConfiguration{}, MarkerOptions{}, markers};
};

TEST_F(HeadlessControlsTest, LanguageCodeCountsOnlyWhenTheListCarriesItExactly) {
    struct Case {
        const char* stored;
        const char* saved;
    };
    for (const Case c : {Case{"sv", "sv"}, Case{"en", "en"}, Case{"", ""}, Case{"xx", ""}, Case{"SV", ""},
                         Case{"de ", ""}}) {
        store.set("MAIN_A", "LANGUAGE_CODE", c.stored);
        load();
        save();
        EXPECT_EQ(value("LANGUAGE_CODE"), c.saved) << c.stored;
    }
}

TEST_F(HeadlessControlsTest, ZoomChecksAndRadioButtonsTakeOnlyWhatTheControlsCanHold) {
    struct Case {
        const char* key;
        const char* stored;
        const char* saved;
    };
    const Case cases[] = {
        {"ZOOM", "13", "13"},          {"ZOOM", "0", "0"},
        {"ZOOM", "18", "18"},          {"ZOOM", "19", "-1"},
        {"ZOOM", "-1", "-1"},          {"ZOOM", "-7", "-1"},
        {"USE_BORDER", "0", "0"},      {"USE_BORDER", "2", "2"},
        {"USE_BORDER", "3", "0"},      {"USE_BORDER", "-1", "0"},
        {"SHOW_WAYPOINTS", "7", "0"},  {"USE_DIRECT_INTERNETACCESS", "9", "0"},
        {"MAPTYPE", "3", "3"},         {"MAPTYPE", "7", "7"},  // no radio checked: the loaded value stays
        {"SCALE_CTRL_TYPE", "2", "2"}, {"SCALE_CTRL_TYPE", "-4", "-4"},
    };
    for (const Case& c : cases) {
        store.set("MAIN_A", c.key, c.stored);
        load();
        EXPECT_TRUE(save());
        EXPECT_EQ(value(c.key), c.saved) << c.key << " " << c.stored;
    }
    store.set("FTP_A", "ENCRYPT", "5");
    load();
    save();
    EXPECT_EQ(store.get("FTP_A", "ENCRYPT", ""), "0");
    EXPECT_TRUE(desktop.calls().empty());
}

TEST_F(HeadlessControlsTest, ARadioButtonCheckedBetweenLoadAndSaveIsWritten) {
    load();
    controls.state().mapType = 1;
    controls.state().scaleCtrlType = std::nullopt;
    save();
    EXPECT_EQ(value("MAPTYPE"), "1");
    EXPECT_EQ(value("SCALE_CTRL_TYPE"), "1");
}

TEST_F(HeadlessControlsTest, BadSizeStopsTheExchangeAtThatFieldButNotTheSave) {
    struct Case {
        const char* width;
        const char* height;
        const char* message;  // empty: accepted
        unsigned savedWidth, savedHeight;
        const char* savedTitle;
    };
    const std::string range = "Geben Sie bitte eine ganze Zahl zwischen 0 und 32000 ein.";
    const std::string positive = "Geben Sie bitte eine positive ganze Zahl ein.";
    const Case cases[] = {
        {"32000", " 0 ", "", 32000, 0, "neu"},
        {"+15", "600", "", 15, 600, "neu"},
        {"40000", "700", range.c_str(), 600, 600, "neu"},
        {"abc", "700", positive.c_str(), 600, 600, "neu"},
        {"", "700", positive.c_str(), 600, 600, "neu"},
        {"-5", "700", positive.c_str(), 600, 600, "neu"},
        {"12px", "700", positive.c_str(), 600, 600, "neu"},
        {"99999999999999999999999", "700", range.c_str(), 600, 600, "neu"},
        {"800", "32001", range.c_str(), 800, 600, "neu"},
    };
    for (const Case& c : cases) {
        store.set("MAIN_A", "WIDTH", "600");
        store.set("MAIN_A", "HEIGHT", "600");
        store.set("MAIN_A", "USE_BORDER", "1");
        store.set("FTP_A", "USER", "alt");
        load();
        desktop.clear();
        HeadlessControls::State& typed = controls.state();
        typed.fields.TITLE = "neu";  // before the sizes
        typed.widthText = c.width;
        typed.heightText = c.height;
        typed.fields.USE_BORDER = 0;  // after them
        typed.fields.USER = "neu";

        const bool accepted = save();
        const bool fails = c.message[0] != '\0';
        EXPECT_EQ(accepted, !fails) << c.width << " " << c.height;
        EXPECT_EQ(value("WIDTH"), std::to_string(c.savedWidth)) << c.width;
        EXPECT_EQ(value("HEIGHT"), std::to_string(c.savedHeight)) << c.height;
        EXPECT_EQ(value("TITLE"), c.savedTitle);
        EXPECT_EQ(value("USE_BORDER"), fails ? "1" : "0") << "fields after a failing one keep their values";
        EXPECT_EQ(store.get("FTP_A", "USER", ""), fails ? "alt" : "neu");
        if (fails) {
            ASSERT_EQ(desktop.messages().size(), 1u) << c.width;
            EXPECT_EQ(desktop.messages()[0], c.message);
            EXPECT_EQ(desktop.calls()[0].icon, MessageIcon::Exclamation);
        } else {
            EXPECT_TRUE(desktop.calls().empty());
        }
    }
}

TEST_F(HeadlessControlsTest, AStoredSizeOutOfRangeIsReportedAndKeptAsStored) {
    // The window shows the stored number, cannot take it back, and saves what it held.
    store.set("MAIN_A", "WIDTH", "40000");
    load();
    EXPECT_FALSE(save());
    EXPECT_EQ(value("WIDTH"), "40000");
    EXPECT_EQ(desktop.messages().size(), 1u);
}

}  // namespace
}  // namespace pinforge
