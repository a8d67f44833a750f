#include "settings/ConfigurationList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/HeadlessControls.h"
#include "support/RecordingDesktop.h"

namespace pinforge {
namespace {

using Names = std::vector<std::string>;

class ConfigurationListTest : public ::testing::Test {
protected:
    // A stored configuration as the window would leave it: loaded once, a title typed, markers added.
    void makeConfiguration(const std::string& name, const std::string& title, std::size_t markerCount = 0) {
        session.setCurrentName(name);
        session.loadCurrent();
        controls.state().fields.TITLE = title;
        for (std::size_t i = 0; i < markerCount; ++i) {
            MarkerRecord m;
            m.KOORD = std::to_string(i) + ",0";
            m.INTERNAL_DESCRIPTION = title;
            markers.appendMarker(m);
        }
        session.saveCurrent();
    }
    void storeList(const Names& names, const std::string& defaultName = "") {
        store.setNumber("MAIN", "NUM_CONFIGS", 0, static_cast<double>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            store.set("MAIN", "CONFIG_NAME_" + std::to_string(i), names[i]);
        store.set("MAIN", "DEFAULT_CONFIG", defaultName);
    }
    std::string value(std::string_view section, std::string_view key) {
        const SettingsEntry* e = store.find(section, key);
        return e ? std::string(e->value()) : "<missing>";
    }
    // The configuration names that own at least one section, exactly as stored.
    std::set<std::string> sectionOwners() {
        std::set<std::string> owners;
        for (std::size_t i = 0; i < store.count(); ++i) {
            const std::string_view s = store.entryAt(i).section();
            for (const std::string prefix : {"MAIN_", "FTP_", "MARKER_"})
                if (s.starts_with(prefix)) owners.insert(std::string(s.substr(prefix.size())));
        }
        return owners;
    }
    // What loading `name` gives, seen through a second session.
    std::pair<std::string, std::size_t> titleAndMarkers(const std::string& name) {
        MarkerList otherMarkers;
        RecordingDesktop otherDesktop;
        HeadlessControls otherControls{otherDesktop};
        ConfigurationSession other(store, otherMarkers, otherControls, session.locations());
        other.setCurrentName(name);
        other.loadCurrent();
        return {other.current().map.TITLE, otherMarkers.count()};
    }
    std::optional<std::size_t> positionOf(const std::string& name) {
        for (std::size_t i = 0; i < list.names().size(); ++i)
            if (list.names()[i] == name) return i;
        return std::nullopt;
    }

    SettingsStore store;
    RecordingDesktop desktop;
    HeadlessControls controls{desktop};
    MarkerList markers;
    ConfigurationSession session{store, markers, controls, Locations{.programFolder = "/opt/pinforge/"}};
    ConfigurationList list{session, desktop};
};

TEST_F(ConfigurationListTest, AnEmptyStoreGetsOneNeueEinstellungThatIsAlsoTheDefault) {
    list.open();
    EXPECT_EQ(list.names(), Names{"Neue Einstellung"});
    EXPECT_EQ(list.selection(), 0u);
    EXPECT_EQ(list.editText(), "Neue Einstellung");
    EXPECT_EQ(session.currentName(), "Neue Einstellung");
    EXPECT_EQ(value("MAIN", "NUM_CONFIGS"), "1");
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_0"), "Neue Einstellung");
    EXPECT_EQ(value("MAIN", "DEFAULT_CONFIG"), "Neue Einstellung");
    EXPECT_EQ(value("FTP_Neue Einstellung", "FIRSTTIME"), "0") << "selecting loads it";
}

TEST_F(ConfigurationListTest, EnsureSortsCaseBlindWithUmlautsBesideTheirLetters) {
    storeList({"zeta", "\xC4rzte", "Berlin", "apfel", "Zoo", "Aachen"});
    const ListedConfigurations listed = ensureConfigurationList(store);
    EXPECT_EQ(listed.names, (Names{"Aachen", "apfel", "\xC4rzte", "Berlin", "zeta", "Zoo"}));
}

TEST_F(ConfigurationListTest, DefaultNameSelectsTheFirstEntryItBegins) {
    struct Case {
        const char* defaultName;
        std::size_t selected;
    };
    for (const Case c :
         {Case{"Ber", 1}, Case{"berlin", 1}, Case{"Berlin Mitte", 2}, Case{"Hamburg", 0}, Case{"", 0}}) {
        storeList({"Aachen", "Berlin", "Berlin Mitte"}, c.defaultName);
        EXPECT_EQ(ensureConfigurationList(store).defaultSelection, c.selected) << c.defaultName;
    }
    EXPECT_EQ(prefixSelection({}, "x"), std::nullopt);
}

TEST_F(ConfigurationListTest, NeuTakesTheFirstFreeNumberComparingCaseBlind) {
    struct Case {
        Names listed;
        const char* added;
    };
    const Case cases[] = {
        {{"Neue Einstellung"}, "Neue Einstellung 1"},
        {{"Neue Einstellung 1", "Neue Einstellung 3"}, "Neue Einstellung 2"},
        {{"neue einstellung 1", "Neue Einstellung 3"}, "Neue Einstellung 2"},
        {{"Neue Einstellung 1", "NEUE EINSTELLUNG 2"}, "Neue Einstellung 3"},
    };
    for (const Case& c : cases) {
        store.clear();
        storeList(c.listed);
        list.open();
        list.addNew();
        EXPECT_EQ(list.names().size(), c.listed.size() + 1);
        ASSERT_TRUE(list.selection());
        EXPECT_EQ(list.names()[*list.selection()], c.added);
        EXPECT_EQ(session.currentName(), c.added);
        EXPECT_EQ(value("MAIN", "DEFAULT_CONFIG"), c.added);
        EXPECT_EQ(value("MAIN_" + std::string(c.added), "TITLE"), "Meine Map");
    }
}

TEST_F(ConfigurationListTest, NeuAfterDeletingThatNameStartsFromTheDefaults) {
    makeConfiguration("Neue Einstellung 1", "alt", 2);
    storeList({"Neue Einstellung 1", "Zweite"});
    list.open();
    desktop.queueAnswer(true);
    list.deleteSelected();
    list.addNew();
    EXPECT_EQ(session.currentName(), "Neue Einstellung 1");
    EXPECT_EQ(session.current().map.TITLE, "Meine Map");
    EXPECT_TRUE(markers.empty());
}

TEST_F(ConfigurationListTest, EveryNewConfigurationKeepsTheSampleIframePageThroughTheManager) {
    // The manager loads without saving, and a first load clears FIRSTTIME: the sample page given in memory
    // must reach the store, or neither a later load nor the main window's next save would find it.
    list.open();
    list.addNew();
    list.addNew();
    list.close();
    const std::string sample = session.locations().templateFolder() + "iframe_beispiel.html";
    for (const char* name : {"Neue Einstellung", "Neue Einstellung 1", "Neue Einstellung 2"})
        EXPECT_EQ(value(std::string("FTP_") + name, "IFRAME_TEMPLATE"), sample) << name;
    EXPECT_EQ(session.current().map.IFRAME_TEMPLATE, sample);
}

TEST_F(ConfigurationListTest, CopyingTwiceGivesNumberedCopiesWithEverySettingAndMarker) {
    makeConfiguration("Berlin", "Berliner Karte", 3);
    store.set("FTP_Berlin", "IFRAME_TEMPLATE", "/home/me/rahmen.html");
    store.set("MARKER_Berlin", "CLICKTEXT_IS_HTML", "1");
    storeList({"Berlin"}, "Berlin");
    list.open();
    list.copySelected();
    EXPECT_EQ(list.names()[*list.selection()], "Kopie [1] von Berlin");
    list.select(positionOf("Berlin"));
    list.copySelected();
    EXPECT_EQ(list.names(), (Names{"Berlin", "Kopie [1] von Berlin", "Kopie [2] von Berlin"}));
    EXPECT_EQ(session.currentName(), "Kopie [2] von Berlin");
    list.close();

    for (const std::string name : {"Berlin", "Kopie [1] von Berlin", "Kopie [2] von Berlin"}) {
        EXPECT_EQ(titleAndMarkers(name), std::make_pair(std::string("Berliner Karte"), std::size_t{3}))
            << name;
        EXPECT_EQ(value("MAIN_" + name, "ITEM3_KOORD"), "2,0") << name;
        EXPECT_EQ(value("MARKER_" + name, "CLICKTEXT_IS_HTML"), "1") << name;
        // The copy keeps its IFrame file: its first load is no first load.
        EXPECT_EQ(value("FTP_" + name, "IFRAME_TEMPLATE"), "/home/me/rahmen.html") << name;
    }
}

TEST_F(ConfigurationListTest, RenameMovesTheConfigurationAndClosingRemovesTheOldSections) {
    makeConfiguration("Berlin", "Berliner Karte", 2);
    makeConfiguration("Aachen", "Aachener Karte");
    store.set("FTP_Berlin", "IFRAME_TEMPLATE", "/home/me/rahmen.html");
    storeList({"Aachen", "Berlin"}, "Berlin");
    list.open();
    list.setEditText("Hamburg");
    list.renameSelected();
    EXPECT_EQ(list.names(), (Names{"Aachen", "Hamburg"}));
    EXPECT_EQ(list.selection(), 1u);
    EXPECT_EQ(session.currentName(), "Hamburg");
    EXPECT_EQ(sectionOwners(), (std::set<std::string>{"Aachen", "Berlin", "Hamburg"})) << "until closing";
    list.close();
    EXPECT_EQ(sectionOwners(), (std::set<std::string>{"Aachen", "Hamburg"}));
    EXPECT_EQ(titleAndMarkers("Hamburg"), std::make_pair(std::string("Berliner Karte"), std::size_t{2}));
    EXPECT_EQ(value("FTP_Hamburg", "IFRAME_TEMPLATE"), "/home/me/rahmen.html");
    EXPECT_EQ(value("MAIN", "NUM_CONFIGS"), "2");
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_1"), "Hamburg");
}

TEST_F(ConfigurationListTest, RenameKeepsThePositionUntilTheNextOpening) {
    storeList({"Aachen", "Berlin", "Celle"}, "Aachen");
    list.open();
    list.setEditText("Zwickau");
    list.renameSelected();
    EXPECT_EQ(list.names(), (Names{"Zwickau", "Berlin", "Celle"}));
    list.close();
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_0"), "Zwickau");
    EXPECT_EQ(ensureConfigurationList(store).names, (Names{"Berlin", "Celle", "Zwickau"}));
}

TEST_F(ConfigurationListTest, RenamingToOtherCaseKeepsEverySettingAndMarker) {
    makeConfiguration("Berlin", "Berliner Karte", 2);
    storeList({"Berlin"}, "Berlin");
    list.open();
    list.setEditText("berlin");
    list.renameSelected();
    list.close();
    EXPECT_EQ(list.names(), Names{"berlin"});
    EXPECT_EQ(titleAndMarkers("berlin"), std::make_pair(std::string("Berliner Karte"), std::size_t{2}));
}

TEST_F(ConfigurationListTest, RenamingOntoAnotherListedNameIsRefused) {
    makeConfiguration("Berlin", "Berliner Karte", 1);
    makeConfiguration("Hamburg", "Hamburger Karte", 4);
    storeList({"Berlin", "Hamburg"}, "Berlin");
    list.open();
    for (const char* taken : {"Hamburg", "HAMBURG"}) {
        desktop.clear();
        list.setEditText(taken);
        list.renameSelected();
        EXPECT_EQ(list.names(), (Names{"Berlin", "Hamburg"}));
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.calls()[0].icon, MessageIcon::Exclamation);
    }
    list.close();
    EXPECT_EQ(titleAndMarkers("Hamburg"), std::make_pair(std::string("Hamburger Karte"), std::size_t{4}));
    EXPECT_EQ(titleAndMarkers("Berlin"), std::make_pair(std::string("Berliner Karte"), std::size_t{1}));
}

TEST_F(ConfigurationListTest, OperationsWithoutSelectionOrTextDoNothing) {
    storeList({"Aachen", "Berlin"}, "Aachen");
    list.open();
    const std::size_t entries = store.count();
    list.setEditText("");
    list.renameSelected();
    list.select(std::nullopt);
    list.setEditText("Neu");
    list.copySelected();
    list.deleteSelected();
    list.renameSelected();
    EXPECT_EQ(list.names(), (Names{"Aachen", "Berlin"}));
    EXPECT_EQ(store.count(), entries);
    EXPECT_TRUE(desktop.calls().empty()) << "not even the question";
}

TEST_F(ConfigurationListTest, DeleteAsksAndSelectsTheFirstEntry) {
    makeConfiguration("Berlin", "Berliner Karte");
    storeList({"Aachen", "Berlin", "Celle"}, "Berlin");
    list.open();
    ASSERT_EQ(list.selection(), 1u);
    list.deleteSelected();  // answered No
    EXPECT_EQ(list.names().size(), 3u);
    ASSERT_EQ(desktop.texts(RecordingDesktop::Kind::Question),
              std::vector<std::string>{"Wollen Sie den Eintrag wirklich l\xF6schen?"});
    EXPECT_EQ(desktop.calls()[0].icon, MessageIcon::Information);

    desktop.queueAnswer(true);
    list.deleteSelected();
    EXPECT_EQ(list.names(), (Names{"Aachen", "Celle"}));
    EXPECT_EQ(list.selection(), 0u);
    EXPECT_EQ(session.currentName(), "Aachen");
    EXPECT_EQ(value("MAIN_Berlin", "TITLE"), "Berliner Karte") << "sections stay until closing";
    list.close();
    EXPECT_EQ(sectionOwners(), std::set<std::string>{"Aachen"}) << "Celle was never loaded";
    EXPECT_EQ(value("MAIN", "NUM_CONFIGS"), "2");
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_1"), "Celle");
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_2"), "Celle") << "a stale name beyond the count stays";
}

TEST_F(ConfigurationListTest, DeletingEveryEntryRecreatesNeueEinstellungWithDefaults) {
    makeConfiguration("Neue Einstellung", "alt", 3);
    makeConfiguration("Berlin", "Berliner Karte", 1);
    storeList({"Berlin", "Neue Einstellung"}, "Berlin");
    list.open();
    for (int i = 0; i < 2; ++i) {
        desktop.queueAnswer(true);
        list.deleteSelected();
    }
    EXPECT_TRUE(list.names().empty());
    EXPECT_EQ(list.selection(), std::nullopt);
    list.close();
    EXPECT_EQ(session.currentName(), "Neue Einstellung");
    EXPECT_EQ(session.current().map.TITLE, "Meine Map");
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(sectionOwners(), std::set<std::string>{"Neue Einstellung"}) << "only the reloaded one";
    EXPECT_EQ(value("MAIN", "NUM_CONFIGS"), "1");
    EXPECT_EQ(value("MAIN", "CONFIG_NAME_0"), "Neue Einstellung");
    EXPECT_EQ(value("MAIN", "DEFAULT_CONFIG"), "Neue Einstellung");
}

TEST_F(ConfigurationListTest, ClosingKeepsSectionsThatAListedNameReadsWhateverTheirCase) {
    makeConfiguration("berlin", "unter anderem Namen gespeichert", 2);
    makeConfiguration("Hamburg", "nicht gelistet");
    store.set("OTHER", "KEY", "bleibt");
    storeList({"Berlin"}, "Berlin");
    list.open();
    list.close();
    EXPECT_EQ(sectionOwners(), std::set<std::string>{"berlin"});
    EXPECT_EQ(titleAndMarkers("Berlin"),
              std::make_pair(std::string("unter anderem Namen gespeichert"), std::size_t{2}));
    EXPECT_EQ(value("OTHER", "KEY"), "bleibt");
    EXPECT_EQ(value("MAIN", "DEFAULT_CONFIG"), "Berlin");
}

TEST_F(ConfigurationListTest, DeletingOneOfTwoNamesThatDifferInCaseKeepsTheOther) {
    makeConfiguration("Berlin", "Berliner Karte", 2);
    storeList({"Berlin", "berlin"}, "berlin");
    list.open();
    ASSERT_EQ(list.names()[*list.selection()], "berlin");
    desktop.queueAnswer(true);
    list.deleteSelected();
    list.close();
    EXPECT_EQ(list.names(), Names{"Berlin"});
    EXPECT_EQ(titleAndMarkers("Berlin"), std::make_pair(std::string("Berliner Karte"), std::size_t{2}));
}

}  // namespace
}  // namespace pinforge
