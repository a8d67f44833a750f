#include "settings/ConfigurationModel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "settings/HeadlessControls.h"
#include "support/RecordingDesktop.h"

namespace pinforge {
namespace {

struct Triple {
    std::string section, key, value;
    bool operator==(const Triple&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Triple& t) {
    return out << t.section << " / " << t.key << " = " << t.value;
}

std::vector<Triple> entries(const SettingsStore& store, std::size_t from = 0) {
    std::vector<Triple> out;
    for (std::size_t i = from; i < store.count(); ++i) {
        const SettingsEntry& e = store.entryAt(i);
        out.push_back({std::string(e.section()), std::string(e.key()), std::string(e.value())});
    }
    return out;
}

const Locations kLocations{.programFolder = "/opt/pinforge/"};
const std::string kSamplePath = "/opt/pinforge/template/iframe_beispiel.html";

class ConfigurationModelTest : public ::testing::Test {
protected:
    void load(std::string_view name) { loadConfiguration(store, name, current, controls, kLocations); }
    bool save(std::string_view name) { return saveConfiguration(store, name, current, controls); }
    std::string value(std::string_view section, std::string_view key) {
        const SettingsEntry* e = store.find(section, key);
        return e ? std::string(e->value()) : "<missing>";
    }

    SettingsStore store;
    RecordingDesktop desktop;
    HeadlessControls controls{desktop};
    MarkerList markers;
    CurrentConfiguration current{MapConfiguration{}, MarkerOptions{}, markers};
};

const std::string kHeader = "<div id='header'>\r\n<b>Dies ist meine erste Map:</b>\r\n</div>\r\n<br>";
const std::string kInfo =
    "<b>Eingabebeispiele:</b><br>Berlin<br>Breite Str. 12, 14199 Berlin, DE<br>Breite Str. 8, CH";

// What the first load of a configuration leaves in the store, in order: the page settings as step 1 reads
// them, FIRSTTIME, the marker section, LANGUAGE_CODE.
std::vector<Triple> freshEntries(const std::string& n, const std::string& iframe) {
    const std::string m = "MAIN_" + n, f = "FTP_" + n, k = "MARKER_" + n;
    return {
        {m, "TITLE", "Meine Map"},
        {m, "APIKEY", ""},
        {m, "WIDTH", "600"},
        {m, "HEIGHT", "600"},
        {m, "SHOW_MAPTYPE_CTRL", "1"},
        {m, "SHOW_MAP_CTRL", "1"},
        {m, "SHOW_SCALE_CTRL", "1"},
        {m, "SHOW_OVERVIEWMAP_CTRL", "0"},
        {f, "USE", "1"},
        {f, "SERVER", "ftp.example.com"},
        {f, "DIR", "/meine_maps/"},
        {f, "USER", ""},
        {f, "PWD", ""},
        {f, "FILENAME", "map1.html"},
        {f, "WWW_URL", "http://www.example.com/meine_maps/map1.html"},
        {m, "ZOOM", "13"},
        {m, "SHOW_TRAFFIC_OVERLAY", "0"},
        {m, "SHOW_WAYPOINTS", "0"},
        {m, "SHOW_ROUTINGPANEL", "0"},
        {m, "USE_BORDER", "1"},
        {m, "USE_CLIPBOARD", "0"},
        {m, "OPEN_WEBSITE", "1"},
        {m, "USE_LOCALSEARCH", "0"},
        {m, "LOCALSEARCH_SHOW_LATLNG", "1"},
        {m, "LOCALSEARCH_INFOTEXT", kInfo},
        {m, "LOCALSEARCH_SHOW_LATLNG_ONCLICK", "0"},
        {m, "USE_LEGEND", "0"},
        {m, "LEGEND_SHOW_ICONS", "1"},
        {m, "LEGEND_SHOWBORDER", "1"},
        {f, "IFRAME_TEMPLATE", iframe},
        {f, "CREATE_IFRAME", "0"},
        {m, "HEADERTEXT", kHeader},
        {m, "MAPTYPE", "0"},
        {m, "SCALE_CTRL_TYPE", "1"},
        {m, "USE_DIRECT_INTERNETACCESS", "0"},
        {f, "ENCRYPT", "0"},
        {f, "FIRSTTIME", "0"},
        {k, "CLICKTEXT_IS_HTML", "0"},
        {k, "OVERTEXT_IS_HTML", "0"},
        {k, "CLOSE_WINDOW_ON_MOUSEOUT", "1"},
        {k, "NUMITEMS", "0"},
        {m, "LANGUAGE_CODE", ""},
    };
}

TEST_F(ConfigurationModelTest, FirstLoadCreatesTheFortyTwoKeysInOrderAndSaveKeepsThem) {
    load("Neue Einstellung");
    EXPECT_EQ(entries(store), freshEntries("Neue Einstellung", ""));
    EXPECT_EQ(current.map.IFRAME_TEMPLATE, kSamplePath);
    EXPECT_EQ(controls.state().fields.IFRAME_TEMPLATE, kSamplePath);
    EXPECT_TRUE(markers.empty());

    MapConfiguration expected;
    expected.IFRAME_TEMPLATE = kSamplePath;
    expected.FIRSTTIME = 0;
    EXPECT_EQ(current.map, expected);
    EXPECT_EQ(current.markerOptions, MarkerOptions{});

    EXPECT_TRUE(save("Neue Einstellung"));
    EXPECT_EQ(entries(store), freshEntries("Neue Einstellung", kSamplePath));

    // The second load is no first load: the stored IFrame file stays.
    store.set("FTP_Neue Einstellung", "IFRAME_TEMPLATE", "/home/me/seite.html");
    load("Neue Einstellung");
    EXPECT_EQ(current.map.IFRAME_TEMPLATE, "/home/me/seite.html");
    EXPECT_EQ(store.count(), 42u);
}

TEST_F(ConfigurationModelTest, SaveUnderANewNameAppendsInSaveOrderWithMarkerKeysInKeyOrder) {
    MarkerRecord marker;
    marker.KOORD = "49.388447,8.856104";
    marker.ICON = "bus";
    marker.CONNECT_OPACITY = 0.8;
    marker.LABEL_OFFSET_Y = -3;
    marker.CONNECT_COLOR = 0x80000005u;  // a system colour: the top bit set
    markers.appendMarker(marker);
    controls.showPageSettings(current.map);
    controls.showLanguage("de");
    controls.showRadioButtons(2, 0);
    ASSERT_TRUE(save("B"));

    std::vector<std::string> keys;
    for (const Triple& t : entries(store)) keys.push_back(t.section + "/" + t.key);
    const std::vector<std::string> expected = {
        "FTP_B/USE",
        "FTP_B/SERVER",
        "FTP_B/DIR",
        "FTP_B/USER",
        "FTP_B/PWD",
        "FTP_B/FILENAME",
        "FTP_B/WWW_URL",
        "MAIN_B/TITLE",
        "MAIN_B/WIDTH",
        "MAIN_B/HEIGHT",
        "MAIN_B/ZOOM",
        "MAIN_B/SHOW_TRAFFIC_OVERLAY",
        "MAIN_B/SHOW_WAYPOINTS",
        "MAIN_B/SHOW_ROUTINGPANEL",
        "MAIN_B/USE_BORDER",
        "MAIN_B/APIKEY",
        "MAIN_B/SHOW_MAPTYPE_CTRL",
        "MAIN_B/SHOW_MAP_CTRL",
        "MAIN_B/SHOW_SCALE_CTRL",
        "MAIN_B/SHOW_OVERVIEWMAP_CTRL",
        "MAIN_B/USE_CLIPBOARD",
        "MAIN_B/OPEN_WEBSITE",
        "MAIN_B/USE_LOCALSEARCH",
        "MAIN_B/LOCALSEARCH_SHOW_LATLNG",
        "MAIN_B/LOCALSEARCH_INFOTEXT",
        "MAIN_B/LOCALSEARCH_SHOW_LATLNG_ONCLICK",
        "MAIN_B/USE_LEGEND",
        "MAIN_B/LEGEND_SHOW_ICONS",
        "MAIN_B/LEGEND_SHOWBORDER",
        "FTP_B/CREATE_IFRAME",
        "FTP_B/IFRAME_TEMPLATE",
        "MAIN_B/HEADERTEXT",
        "MAIN_B/MAPTYPE",
        "MAIN_B/SCALE_CTRL_TYPE",
        "MAIN_B/LANGUAGE_CODE",
        "MARKER_B/CLICKTEXT_IS_HTML",
        "MARKER_B/OVERTEXT_IS_HTML",
        "MARKER_B/CLOSE_WINDOW_ON_MOUSEOUT",
        "MARKER_B/NUMITEMS",
        "MAIN_B/ITEM1_KOORD",
        "MAIN_B/ITEM1_INTERNAL_DESCRIPTION",
        "MAIN_B/ITEM1_CLICK_DESCRIPTION",
        "MAIN_B/ITEM1_OVER_DESCRIPTION",
        "MAIN_B/ITEM1_CENTERVALUE",
        "MAIN_B/ITEM1_SHOW",
        "MAIN_B/ITEM1_ICON",
        "MAIN_B/ITEM1_ICON_SHADOW",
        "MAIN_B/ITEM1_LABEL_CONTENT",
        "MAIN_B/ITEM1_LABEL_ALIGN_X",
        "MAIN_B/ITEM1_LABEL_ALIGN_Y",
        "MAIN_B/ITEM1_LABEL_OFFSET_X",
        "MAIN_B/ITEM1_LABEL_OFFSET_Y",
        "MAIN_B/ITEM1_LABEL_SHOWTOP",
        "MAIN_B/ITEM1_SHOWICON",
        "MAIN_B/ITEM1_CONNECT_WITH_NEXT",
        "MAIN_B/ITEM1_CONNECT_COLOR",
        "MAIN_B/ITEM1_CONNECT_LINEWIDTH",
        "MAIN_B/ITEM1_CONNECT_OPACITY",
        "MAIN_B/ITEM1_CATEGORY",
        "MAIN_B/ITEM1_USE_IN_CONTENTTABLE",
        "MAIN_B/ITEM1_CONTENTTABLE_ZOOM",
        "MAIN_B/ITEM1_CONTENTTABLE_MAPTYPE",
        "MAIN_B/ITEM1_CLICK_INSERT_ROUTE",
        "MAIN_B/ITEM1_OVER_INSERT_ROUTE",
        "MAIN_B/USE_DIRECT_INTERNETACCESS",
        "FTP_B/ENCRYPT",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(value("MAIN_B", "ITEM1_CONNECT_OPACITY"), "0.8");
    EXPECT_EQ(value("MAIN_B", "ITEM1_CONNECT_COLOR"), "2147483653");
    EXPECT_EQ(value("MAIN_B", "ITEM1_LABEL_OFFSET_Y"), "-3");
    EXPECT_EQ(value("MAIN_B", "ITEM1_SHOW"), "1");
    EXPECT_EQ(value("MAIN_B", "MAPTYPE"), "2");
    EXPECT_EQ(value("MAIN_B", "SCALE_CTRL_TYPE"), "0");
    EXPECT_EQ(value("MAIN_B", "LANGUAGE_CODE"), "de");
    EXPECT_EQ(value("MARKER_B", "NUMITEMS"), "1");
    EXPECT_EQ(store.find("FTP_B", "FIRSTTIME"), nullptr) << "only loading writes FIRSTTIME";
}

TEST_F(ConfigurationModelTest, ANewMarkerIsStoredWithTheDefaultTexts) {
    markers.appendMarker(MarkerRecord{});
    controls.showPageSettings(current.map);
    ASSERT_TRUE(save("N"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"KOORD", ""},
        {"ICON", ""},
        {"SHOW", "1"},
        {"ICON_SHADOW", "1"},
        {"SHOWICON", "1"},
        {"CENTERVALUE", "0"},
        {"LABEL_ALIGN_X", "1"},
        {"LABEL_ALIGN_Y", "1"},
        {"CONNECT_WITH_NEXT", "0"},
        {"CONNECT_COLOR", "255"},  // red
        {"CONNECT_LINEWIDTH", "4"},
        {"CONNECT_OPACITY", "0.5"},
        {"USE_IN_CONTENTTABLE", "1"},
        {"CONTENTTABLE_ZOOM", "0"},
        {"CONTENTTABLE_MAPTYPE", "0"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(value("MAIN_N", "ITEM1_" + key), text) << key;
}

TEST_F(ConfigurationModelTest, EveryValueSurvivesSaveAndLoad) {
    load("Voll");
    HeadlessControls::State& typed = controls.state();
    typed.fields.TITLE = "Karte \xC4rger";
    typed.fields.APIKEY = "key";
    typed.widthText = "800";
    typed.heightText = "0";
    typed.fields.SHOW_OVERVIEWMAP_CTRL = 1;
    typed.fields.USE = 0;
    typed.fields.SERVER = "ftp.beispiel.de";
    typed.fields.PWD = "geheim";
    typed.fields.ZOOM = 18;
    typed.fields.SHOW_ROUTINGPANEL = 2;
    typed.fields.LOCALSEARCH_INFOTEXT = "a\r\nb";
    typed.fields.IFRAME_TEMPLATE = "/x/y.html";
    typed.fields.ENCRYPT = 1;
    typed.languageCode = "sv";
    typed.mapType = 3;
    typed.scaleCtrlType = 2;
    current.markerOptions = {1, 1, 0};
    MarkerRecord a;
    a.KOORD = "1,2";
    a.CENTERVALUE = 1;
    a.SHOW = 0;
    a.LABEL_ALIGN_X = 2;
    a.LABEL_OFFSET_X = -12;
    a.CONNECT_LINEWIDTH = 100;
    a.CONNECT_OPACITY = 1.0;
    a.CONTENTTABLE_ZOOM = 19;
    a.CONTENTTABLE_MAPTYPE = 4;
    a.OVER_INSERT_ROUTE = 1;
    MarkerRecord b;
    b.CATEGORY = "Museen";
    b.CLICK_DESCRIPTION = "<b>Hallo</b>\r\nWelt";
    markers.appendMarker(a);
    markers.appendMarker(b);
    ASSERT_TRUE(save("Voll"));
    const MapConfiguration saved = current.map;

    MarkerList otherMarkers;
    CurrentConfiguration other{MapConfiguration{}, MarkerOptions{}, otherMarkers};
    RecordingDesktop otherDesktop;
    HeadlessControls otherControls{otherDesktop};
    loadConfiguration(store, "voll", other, otherControls,
                      kLocations);  // lookups fold A-Z: the same sections
    EXPECT_EQ(other.map, saved);
    EXPECT_EQ(other.map.TITLE, "Karte \xC4rger");
    EXPECT_EQ(other.map.HEIGHT, 0u);
    EXPECT_EQ(other.map.LANGUAGE_CODE, "sv");
    EXPECT_EQ(other.map.MAPTYPE, 3);
    EXPECT_EQ(other.markerOptions, (MarkerOptions{1, 1, 0}));
    EXPECT_EQ(otherMarkers.records(), markers.records());
}

TEST_F(ConfigurationModelTest, ThreeMarkersThenOneKeepsTheStaleKeys) {
    load("K");
    for (const char* coordinate : {"1,1", "2,2", "3,3"}) {
        MarkerRecord m;
        m.KOORD = coordinate;
        markers.appendMarker(m);
    }
    save("K");
    const std::size_t afterThree = store.count();
    markers.removeMarker(2);
    markers.removeMarker(1);
    markers.at(0).KOORD = "9,9";
    save("K");

    EXPECT_EQ(store.count(), afterThree);
    EXPECT_EQ(value("MARKER_K", "NUMITEMS"), "1");
    EXPECT_EQ(value("MAIN_K", "ITEM1_KOORD"), "9,9");
    EXPECT_EQ(value("MAIN_K", "ITEM2_KOORD"), "2,2");
    EXPECT_EQ(value("MAIN_K", "ITEM3_KOORD"), "3,3");

    load("K");
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0).KOORD, "9,9");
    EXPECT_EQ(store.count(), afterThree) << "loading reads no key above NUMITEMS";
}

TEST_F(ConfigurationModelTest, MarkersWithMissingKeysAreNeitherShownNorShadowed) {
    store.set("MARKER_M", "NUMITEMS", "2");
    store.set("MAIN_M", "ITEM2_SHOW", "1");
    const std::size_t before = store.count();
    load("M");
    ASSERT_EQ(markers.count(), 2u);
    MarkerRecord expected = missingKeyMarker();
    EXPECT_EQ(expected.SHOW, 0);
    EXPECT_EQ(expected.ICON_SHADOW, 0);
    EXPECT_EQ(markers.at(0), expected);
    expected.SHOW = 1;
    EXPECT_EQ(markers.at(1), expected);
    EXPECT_EQ(MarkerRecord{}.SHOW, 1) << "a new record is shown";
    // 41 of the 42 configuration keys were missing (NUMITEMS was there), and 25 + 24 marker keys.
    EXPECT_EQ(store.count(), before + 41 + 49);
}

TEST_F(ConfigurationModelTest, DamagedNumbersReadAsTheStoreParsesThem) {
    store.set("MAIN_D", "WIDTH", "abc");
    store.set("MAIN_D", "HEIGHT", "1,5");
    store.set("MAIN_D", "ZOOM", "12.6");
    store.set("MARKER_D", "NUMITEMS", "viele");
    store.set("MAIN_D", "ITEM1_CONNECT_OPACITY", "1");
    load("D");
    EXPECT_EQ(current.map.WIDTH, 0u);
    EXPECT_EQ(current.map.HEIGHT, 1u);
    EXPECT_EQ(current.map.ZOOM, 13);
    EXPECT_TRUE(markers.empty());

    store.set("MARKER_D", "NUMITEMS", "1");
    load("D");
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0).CONNECT_OPACITY, 1.0);

    // A number the page script cannot take reads as the default opacity.
    for (const char* bad : {"nan", "inf", "-1e400"}) {
        store.set("MAIN_D", "ITEM1_CONNECT_OPACITY", bad);
        load("D");
        EXPECT_EQ(markers.at(0).CONNECT_OPACITY, 0.5) << bad;
    }
}

// A damaged count is capped at the highest marker that has any key, so every stored marker loads and no
// empty one is made (nor are its keys created).
TEST_F(ConfigurationModelTest, ADamagedMarkerCountIsCappedAtTheHighestStoredMarker) {
    const struct {
        const char* count;
        std::vector<std::string> keys;  // "ITEM<n>_..." keys of MAIN_X, each holding "1,<n>"
        std::size_t loaded;
    } cases[] = {
        {"2000000000", {"ITEM1_KOORD", "ITEM2_KOORD", "ITEM3_CATEGORY"}, 3},
        {"10", {"ITEM1_KOORD", "ITEM02_KOORD", "ITEMx_KOORD", "ITEM_KOORD", "ITEM12_KOORD"}, 1},
        {"3", {"ITEM1_KOORD", "ITEM2_KOORD", "ITEM3_KOORD", "ITEM4_KOORD"}, 3},
        {"2000000000", {}, 0},
        {"2000000000", {"item2_koord", "ITEM1_KOORD", "ITEM7_UNBEKANNT"}, 7},
    };
    for (const auto& c : cases) {
        store.clear();
        store.set("MARKER_X", "NUMITEMS", c.count);
        store.set("MAIN_Y", "ITEM50_KOORD", "9,9");  // another configuration's markers do not count
        for (const std::string& key : c.keys) store.set("MAIN_X", key, "1,1");
        load("X");
        EXPECT_EQ(markers.count(), c.loaded) << c.count << " " << c.keys.size();
        EXPECT_EQ(store.find("MAIN_X", "ITEM" + std::to_string(c.loaded + 1) + "_SHOW"), nullptr);
        EXPECT_LT(store.count(), 60u + 26u * c.loaded);
    }
    ASSERT_EQ(markers.count(), 7u);
    EXPECT_EQ(markers.at(1).KOORD, "1,1");
    EXPECT_EQ(markers.at(6).KOORD, "");  // markers between stored ones load with their missing-key values
}

TEST_F(ConfigurationModelTest, ReadPageSettingsIsStepOneAlone) {
    MapConfiguration config;
    config.TITLE = "vorher";
    readPageSettings(store, "P", config);
    EXPECT_EQ(store.count(), 36u);
    EXPECT_EQ(config, MapConfiguration{});
    const std::vector<Triple> fresh = freshEntries("P", "");
    EXPECT_EQ(entries(store), std::vector<Triple>(fresh.begin(), fresh.begin() + 36));
}

// Many markers are read and compared on several threads, walking the entries in order. Against the same
// entries in a store that may hold a name twice (which always reads key by key), with markers whose keys
// are missing, out of order, in other case or mixed with foreign entries: the same markers, the same keys
// added in the same order, and after changes the same entries saved.
TEST(ConfigurationModelWalk, ManyMarkersGiveWhatReadingKeyByKeyGives) {
    const std::vector<std::string_view> suffixes = markerKeySuffixes();
    ASSERT_EQ(suffixes.size(), 25u);
    const std::vector<std::string> numbers = {"0",   "1",   "7",          "-3",          "3.7", "0.55",
                                              "abc", "1e3", "4294967295", "99999999999", " 2",  "nan"};
    std::mt19937 random(5);
    const std::size_t count = 5000;
    std::vector<EntryTexts> stored = {{"MARKER_W", "NUMITEMS", std::to_string(count)}};
    for (std::size_t n = 1; n <= count; ++n) {
        std::vector<EntryTexts> keys;
        for (std::size_t k = 0; k < suffixes.size(); ++k) {
            std::string key = "ITEM" + std::to_string(n) + "_" + std::string(suffixes[k]);
            const bool text = k < 4 || k == 6 || k == 8 || k == 19;
            keys.push_back({"MAIN_W", key,
                            text ? "t" + std::to_string(random() % 50) : numbers[random() % numbers.size()]});
        }
        switch (random() % 40) {
            case 0:
                keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(random() % keys.size()));
                break;
            case 1:
                std::swap(keys[3], keys[17]);
                break;
            case 2:
                keys[5].key = "item" + std::to_string(n) + "_show";
                break;
            case 3:
                keys[9].section = "main_w";
                break;
            case 4:
                keys.insert(keys.begin() + 12, {"MAIN_W", "FREMD" + std::to_string(n), "x"});
                break;
            case 5:
                keys.erase(keys.begin());
                break;
            default:
                break;
        }
        stored.insert(stored.end(), keys.begin(), keys.end());
    }
    std::vector<EntryTexts> twice = stored;  // one name held twice makes a store read key by key
    twice.push_back({"ANDERES", "DOPPELT", "1"});
    twice.push_back({"ANDERES", "DOPPELT", "2"});

    struct Side {
        SettingsStore store;
        RecordingDesktop desktop;
        HeadlessControls controls{desktop};
        MarkerList markers;
        CurrentConfiguration current{MapConfiguration{}, MarkerOptions{}, markers};
    };
    Side walked, byKey;
    walked.store.replaceAll(stored);
    byKey.store.replaceAll(twice);
    ASSERT_FALSE(walked.store.mayHoldDuplicateNames());
    ASSERT_TRUE(byKey.store.mayHoldDuplicateNames());
    const auto withoutTheTwin = [](const SettingsStore& store) {
        std::vector<Triple> all = entries(store);
        std::erase_if(all, [](const Triple& t) { return t.section == "ANDERES"; });
        return all;
    };
    for (Side* side : {&walked, &byKey})
        loadConfiguration(side->store, "W", side->current, side->controls, kLocations);
    ASSERT_EQ(walked.markers.count(), count);
    EXPECT_TRUE(walked.markers.records() == byKey.markers.records());
    EXPECT_EQ(withoutTheTwin(walked.store), withoutTheTwin(byKey.store));

    for (std::size_t n = 0; n < count; n += 1 + random() % 300) {
        for (Side* side : {&walked, &byKey}) {
            side->markers.at(n).CLICK_DESCRIPTION = "neu";
            side->markers.at(n).CONNECT_OPACITY = 0.25;
        }
    }
    for (Side* side : {&walked, &byKey})
        (void)saveConfiguration(side->store, "W", side->current, side->controls);
    EXPECT_EQ(withoutTheTwin(walked.store), withoutTheTwin(byKey.store));
}

}  // namespace
}  // namespace pinforge
