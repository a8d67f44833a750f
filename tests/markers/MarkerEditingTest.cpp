#include "markers/MarkerEditing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pinforge {
namespace {

// The editor's controls: what the user has typed, and a record of every write into them.
class FakeView : public MarkerEditorView {
public:
    bool readControls(MarkerWorkingFields& fields) override {
        ++reads;
        if (typed) fields = *typed;
        return valid;
    }
    void writeControls(const MarkerWorkingFields& fields) override {
        typed = fields;  // the controls now show the working fields
        ++writes;
        if (editing && editing->changeHandlingOn()) writesWithHandlingOn++;
        // Writing into a text control raises its change notification, as the toolkit does.
        if (notifyOnWrite && editing) editing->controlChanged(MarkerControl::KOORD);
    }
    void selectionListChanged(const SelectionListChange& change) override {
        ++listChanges;
        lastChange = change;
    }

    std::optional<MarkerWorkingFields> typed;
    bool valid = true;
    bool notifyOnWrite = false;
    int reads = 0, writes = 0, writesWithHandlingOn = 0, listChanges = 0;
    SelectionListChange lastChange;
    MarkerEditing* editing = nullptr;
};

MarkerRecord marker(const std::string& koord, const std::string& description = "") {
    MarkerRecord m;
    m.KOORD = koord;
    m.INTERNAL_DESCRIPTION = description;
    return m;
}

class MarkerEditingTest : public ::testing::Test {
protected:
    void start(std::initializer_list<MarkerRecord> initial) {
        for (const MarkerRecord& m : initial) markers.appendMarker(m);
        view.editing = &editing;
        editing.start();
    }
    std::vector<std::string> koords() const {
        std::vector<std::string> out;
        for (const MarkerRecord& m : markers.records()) out.push_back(m.KOORD);
        return out;
    }
    std::size_t symbolPosition(std::string_view caption) const {
        for (std::size_t i = 0; i < editing.symbols().size(); ++i)
            if (editing.symbols()[i]->caption == caption) return i;
        ADD_FAILURE() << "no symbol " << caption;
        return 0;
    }
    void expectListMatchesMarkers() const {
        ASSERT_EQ(editing.captions().size(), markers.count());
        for (std::size_t i = 0; i < markers.count(); ++i)
            EXPECT_EQ(editing.captions()[i], markers.markerCaption(i));
    }

    MarkerList markers;
    FakeView view;
    MarkerEditing editing{markers, view};
};

TEST_F(MarkerEditingTest, StartSelectsTheFirstMarkerOrNone) {
    start({marker("1,1", "a"), marker("2,2", "b"), marker("3,3", "c")});
    EXPECT_EQ(editing.selection(), 0u);
    EXPECT_EQ(editing.captions(), (std::vector<std::string>{"1,1 (a)", "2,2 (b)", "3,3 (c)"}));
    EXPECT_EQ(editing.fields().marker, markers.at(0));
    EXPECT_EQ(view.writesWithHandlingOn, 0) << "writing into the controls must not store anything";

    MarkerList empty;
    FakeView emptyView;
    MarkerEditing none(empty, emptyView);
    none.start();
    EXPECT_EQ(none.selection(), std::nullopt);
    EXPECT_EQ(none.fields().marker, MarkerRecord{});
    EXPECT_EQ(none.fields().iconEntry, 0u);
}

TEST_F(MarkerEditingTest, HinzufuegenOnAnEmptyListGivesTheDefaultMarker) {
    start({});
    editing.newMarkerFromStyle();
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0), MarkerRecord{});
    EXPECT_EQ(editing.captions(), std::vector<std::string>{" ()"});
    EXPECT_EQ(editing.selection(), 0u);
    EXPECT_EQ(view.reads, 1);
}

TEST_F(MarkerEditingTest, HinzufuegenTakesTheStyleOnDisplayAndNoContent) {
    start({marker("1,1", "a"), marker("2,2", "b")});
    MarkerWorkingFields typed = editing.fields();
    typed.marker.KOORD = "5,5";
    typed.marker.INTERNAL_DESCRIPTION = "getippt";
    typed.marker.CLICK_DESCRIPTION = "klick";
    typed.marker.OVER_DESCRIPTION = "over";
    typed.marker.LABEL_CONTENT = "label";
    typed.marker.CATEGORY = "Museen";
    typed.marker.CENTERVALUE = 1;
    typed.marker.SHOW = 0;
    typed.marker.LABEL_OFFSET_X = 4;
    typed.marker.LABEL_OFFSET_Y = -4;
    typed.marker.ICON = "ignored: the symbol list decides";
    typed.marker.ICON_SHADOW = 0;
    typed.marker.SHOWICON = 0;  // "Nicht anzeigen" ticked
    typed.marker.LABEL_ALIGN_X = 0;
    typed.marker.LABEL_ALIGN_Y = 2;
    typed.marker.LABEL_SHOWTOP = 1;
    typed.marker.CONNECT_WITH_NEXT = 1;
    typed.marker.CONNECT_COLOR = 0xFF00;
    typed.marker.CONNECT_LINEWIDTH = 7;
    typed.marker.CONNECT_OPACITY = 0.8;
    typed.marker.USE_IN_CONTENTTABLE = 0;
    typed.marker.CONTENTTABLE_ZOOM = 12;
    typed.marker.CONTENTTABLE_MAPTYPE = 3;
    typed.marker.CLICK_INSERT_ROUTE = 1;
    typed.marker.OVER_INSERT_ROUTE = 1;
    typed.iconEntry = symbolPosition("Bus");
    view.typed = typed;

    editing.newMarkerFromStyle();
    ASSERT_EQ(markers.count(), 3u);
    EXPECT_EQ(koords(), (std::vector<std::string>{"1,1", "2,2", ""})) << "a new marker always goes last";
    MarkerRecord expected;
    expected.ICON = "bus";
    expected.ICON_SHADOW = 0;
    expected.SHOWICON = 0;
    expected.LABEL_ALIGN_X = 0;
    expected.LABEL_ALIGN_Y = 2;
    expected.LABEL_SHOWTOP = 1;
    expected.CONNECT_WITH_NEXT = 1;
    expected.CONNECT_COLOR = 0xFF00;
    expected.CONNECT_LINEWIDTH = 7;
    expected.CONNECT_OPACITY = 0.8;
    expected.USE_IN_CONTENTTABLE = 0;
    expected.CONTENTTABLE_ZOOM = 12;
    expected.CONTENTTABLE_MAPTYPE = 3;
    expected.CLICK_INSERT_ROUTE = 1;
    expected.OVER_INSERT_ROUTE = 1;
    EXPECT_EQ(markers.at(2), expected);
    EXPECT_EQ(editing.selection(), 2u);
    EXPECT_EQ(editing.fields().marker, expected) << "the editor shows the new marker";
    EXPECT_EQ(editing.fields().iconEntry, symbolPosition("Bus"));
    EXPECT_EQ(markers.at(0), marker("1,1", "a")) << "the displayed marker is not changed";
    expectListMatchesMarkers();
}

TEST_F(MarkerEditingTest, HinzufuegenGoesOnWhenValidationFails) {
    start({});
    view.valid = false;
    editing.newMarkerFromStyle();
    EXPECT_EQ(markers.count(), 1u);
}

TEST_F(MarkerEditingTest, DeleteSelectsTheFollowingMarkerOrNone) {
    struct Case {
        std::size_t selected;
        std::vector<std::string> remaining;
        std::optional<std::size_t> selection;
    };
    const Case cases[] = {
        {0, {"2", "3"}, 0},
        {1, {"1", "3"}, 1},
        {2, {"1", "2"}, std::nullopt},
    };
    for (const Case& c : cases) {
        markers.removeAllMarkers();
        start({marker("1"), marker("2"), marker("3")});
        editing.select(c.selected);
        editing.deleteSelectedMarker();
        EXPECT_EQ(koords(), c.remaining) << c.selected;
        EXPECT_EQ(editing.selection(), c.selection) << c.selected;
        expectListMatchesMarkers();
        const MarkerRecord shown = c.selection ? markers.at(*c.selection) : MarkerRecord{};
        EXPECT_EQ(editing.fields().marker, shown);
    }
}

TEST_F(MarkerEditingTest, DeletingTheOnlyMarkerShowsTheDefaultMarker) {
    start({marker("1", "x")});
    editing.deleteSelectedMarker();
    EXPECT_TRUE(markers.empty());
    EXPECT_TRUE(editing.captions().empty());
    EXPECT_EQ(editing.selection(), std::nullopt);
    EXPECT_EQ(editing.fields().marker, MarkerRecord{});
    editing.deleteSelectedMarker();  // nothing selected: nothing happens
    EXPECT_TRUE(markers.empty());
}

TEST_F(MarkerEditingTest, DeleteActsOnThePositionNotOnTheCaption) {
    MarkerRecord first = marker("1,1", "gleich");
    MarkerRecord second = first;
    second.CATEGORY = "zweiter";
    start({first, second});
    ASSERT_EQ(editing.captions()[0], editing.captions()[1]);
    editing.select(1);
    editing.deleteSelectedMarker();
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0).CATEGORY, "");
}

TEST_F(MarkerEditingTest, DeleteAllDiscardsWhatWasTyped) {
    start({});
    MarkerWorkingFields typed;
    typed.marker.KOORD = "getippt";
    typed.marker.CONNECT_LINEWIDTH = 9;
    view.typed = typed;
    editing.deleteAllMarkers();
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(editing.fields().marker, MarkerRecord{});
    EXPECT_EQ(view.typed->marker, MarkerRecord{}) << "the controls show the default marker again";

    markers.appendMarker(marker("1"));
    markers.appendMarker(marker("2"));
    editing.start();
    editing.deleteAllMarkers();
    EXPECT_TRUE(markers.empty());
    EXPECT_TRUE(editing.captions().empty());
    EXPECT_EQ(editing.selection(), std::nullopt);
}

TEST_F(MarkerEditingTest, MovesExchangeNeighboursAndTheSelectionFollows) {
    struct Case {
        std::size_t selected;
        bool up;
        std::vector<std::string> order;
        std::size_t selection;
    };
    const Case cases[] = {
        {0, true, {"1", "2", "3"}, 0},  {1, true, {"2", "1", "3"}, 0},  {2, true, {"1", "3", "2"}, 1},
        {2, false, {"1", "2", "3"}, 2}, {1, false, {"1", "3", "2"}, 2}, {0, false, {"2", "1", "3"}, 1},
    };
    for (const Case& c : cases) {
        markers.removeAllMarkers();
        start({marker("1", "a"), marker("2", "b"), marker("3", "c")});
        markers.at(c.selected).CONNECT_LINEWIDTH = 42;  // every field moves with the marker
        editing.select(c.selected);
        const int writesBefore = view.writes;
        c.up ? editing.moveMarkerUp() : editing.moveMarkerDown();
        EXPECT_EQ(koords(), c.order) << c.selected << (c.up ? " up" : " down");
        EXPECT_EQ(editing.selection(), c.selection);
        EXPECT_EQ(markers.at(c.selection).CONNECT_LINEWIDTH, 42);
        EXPECT_EQ(view.writes, writesBefore) << "the editor already shows the moved marker";
        expectListMatchesMarkers();
    }
}

TEST_F(MarkerEditingTest, MovesWithoutSelectionDoNothing) {
    start({marker("1"), marker("2")});
    editing.select(std::nullopt);
    editing.moveMarkerUp();
    editing.moveMarkerDown();
    EXPECT_EQ(koords(), (std::vector<std::string>{"1", "2"}));
    editing.select(5);
    EXPECT_EQ(editing.selection(), std::nullopt);
}

TEST_F(MarkerEditingTest, RefreshCaptionRenewsOneEntryAndKeepsTheSelection) {
    start({marker("1", "a"), marker("2", "b"), marker("3", "c")});
    editing.select(2);
    markers.at(2).INTERNAL_DESCRIPTION = "neu";
    markers.at(1).INTERNAL_DESCRIPTION = "nicht aufgefrischt";
    editing.refreshCaption(2);
    EXPECT_EQ(editing.captions(), (std::vector<std::string>{"1 (a)", "2 (b)", "3 (neu)"}));
    EXPECT_EQ(editing.selection(), 2u);
}

TEST_F(MarkerEditingTest, LoadingSelectsTheFirstSymbolWithTheExactId) {
    MarkerRecord pink = marker("1");
    pink.ICON = "pink-pushpin";
    MarkerRecord otherCase = marker("2");
    otherCase.ICON = "Bus";
    MarkerRecord unknown = marker("3");
    unknown.ICON = "aus-der-datenbank";
    start({pink, otherCase, unknown});
    EXPECT_EQ(editing.fields().iconEntry, symbolPosition("Stecknadel (pink)"));
    editing.select(1);
    EXPECT_EQ(editing.fields().iconEntry, 0u);
    EXPECT_EQ(editing.fields().marker.ICON, "Bus") << "the marker keeps its id";
    editing.select(2);
    EXPECT_EQ(editing.fields().iconEntry, 0u);
    EXPECT_EQ(markers.at(2).ICON, "aus-der-datenbank");
}

TEST_F(MarkerEditingTest, AChangedControlIsStoredIntoTheSelectedMarkerOnly) {
    start({marker("1", "a"), marker("2", "b"), marker("3", "c")});
    editing.select(1);
    MarkerWorkingFields typed = editing.fields();
    typed.marker.INTERNAL_DESCRIPTION = "neu";
    typed.marker.CATEGORY = "noch nicht";
    typed.marker.SHOWICON = 0;
    view.typed = typed;
    editing.controlChanged(MarkerControl::INTERNAL_DESCRIPTION);
    EXPECT_EQ(markers.at(1).INTERNAL_DESCRIPTION, "neu");
    EXPECT_EQ(markers.at(1).CATEGORY, "") << "only the changed control's field is stored";
    EXPECT_EQ(editing.captions(), (std::vector<std::string>{"1 (a)", "2 (neu)", "3 (c)"}));
    EXPECT_EQ(editing.selection(), 1u);
    editing.controlChanged(MarkerControl::SHOWICON);
    EXPECT_EQ(markers.at(1).SHOWICON, 0);
    EXPECT_EQ(markers.at(0), marker("1", "a"));
    EXPECT_EQ(markers.at(2), marker("3", "c"));
}

TEST_F(MarkerEditingTest, NothingIsStoredWithoutSelectionOrWhileTheEditorWritesItsControls) {
    start({});
    MarkerWorkingFields typed;
    typed.marker.KOORD = "1,1";
    view.typed = typed;
    editing.controlChanged(MarkerControl::KOORD);
    EXPECT_TRUE(markers.empty());
    EXPECT_EQ(view.reads, 0);

    markers.appendMarker(marker("2,2", "b"));
    view.notifyOnWrite = true;
    view.typed.reset();
    editing.start();  // every write raises a KOORD notification
    EXPECT_EQ(view.reads, 0);
    EXPECT_EQ(markers.at(0), marker("2,2", "b"));
}

TEST_F(MarkerEditingTest, TheSymbolListStoresItsEntrysIdOrNothingWithoutAnEntry) {
    MarkerRecord bus = marker("1");
    bus.ICON = "bus";
    start({bus});
    const auto pick = [this](std::optional<std::size_t> entry) {
        MarkerWorkingFields typed = editing.fields();
        typed.iconEntry = entry;
        view.typed = typed;
        editing.controlChanged(MarkerControl::ICON);
        return markers.at(0).ICON;
    };
    EXPECT_EQ(pick(symbolPosition("Stecknadel (rosa)")), "pink-pushpin");
    EXPECT_EQ(pick(std::nullopt), "pink-pushpin");
    EXPECT_EQ(pick(0), "");
}

TEST_F(MarkerEditingTest, TheColourGoesStraightIntoTheSelectedMarker) {
    start({marker("1"), marker("2")});
    editing.select(1);
    const int reads = view.reads;
    editing.colourChanged(0xFF0000);
    EXPECT_EQ(markers.at(1).CONNECT_COLOR, 0xFF0000u);
    EXPECT_EQ(markers.at(0).CONNECT_COLOR, 255u);
    EXPECT_EQ(view.reads, reads) << "no transfer";
    editing.select(std::nullopt);
    editing.colourChanged(0x00FF00);
    EXPECT_EQ(editing.fields().marker.CONNECT_COLOR, 0x00FF00u) << "the picker shows it";
    EXPECT_EQ(markers.at(1).CONNECT_COLOR, 0xFF0000u);
}

TEST_F(MarkerEditingTest, TheViewLearnsWhichEntriesChanged) {
    using Kind = SelectionListChange::Kind;
    start({marker("1"), marker("2"), marker("3")});
    EXPECT_EQ(view.lastChange.kind, Kind::Reset);
    struct Step {
        void (MarkerEditing::*operation)();
        Kind kind;
        std::size_t first, second;
    };
    editing.select(1);
    EXPECT_EQ(view.lastChange.kind, Kind::Selected);
    const Step steps[] = {
        {&MarkerEditing::moveMarkerDown, Kind::Swapped, 1, 2},
        {&MarkerEditing::moveMarkerUp, Kind::Swapped, 1, 2},
        {&MarkerEditing::newMarkerFromStyle, Kind::Appended, 3, 0},
        {&MarkerEditing::deleteSelectedMarker, Kind::Removed, 3, 0},
        {&MarkerEditing::deleteAllMarkers, Kind::Reset, 0, 0},
    };
    for (const Step& step : steps) {
        (editing.*step.operation)();
        EXPECT_EQ(view.lastChange.kind, step.kind);
        EXPECT_EQ(view.lastChange.first, step.first);
        if (step.kind == Kind::Swapped) {
            EXPECT_EQ(view.lastChange.second, step.second);
        }
    }
    markers.appendMarker(marker("4"));
    editing.start();
    editing.refreshCaption(0);
    EXPECT_EQ(view.lastChange.kind, Kind::Renamed);
    EXPECT_EQ(view.lastChange.first, 0u);
}

TEST_F(MarkerEditingTest, InsertingAPlaceStoresItsCoordinateAndDescription) {
    MarkerRecord styled = marker("1,1", "alt");
    styled.ICON = "bus";
    styled.CONNECT_LINEWIDTH = 9;
    start({styled});
    view.typed = editing.fields();
    view.typed->iconEntry = symbolPosition("Bus");
    editing.insertPlace("49.41,8.69", "Heidelberg");
    ASSERT_EQ(markers.count(), 2u);
    EXPECT_EQ(markers.at(1).KOORD, "49.41,8.69");
    EXPECT_EQ(markers.at(1).INTERNAL_DESCRIPTION, "Heidelberg");
    EXPECT_EQ(markers.at(1).ICON, "bus");
    EXPECT_EQ(markers.at(1).CONNECT_LINEWIDTH, 9) << "the style on display";
    EXPECT_EQ(editing.captions()[1], "49.41,8.69 (Heidelberg)");
    EXPECT_EQ(editing.selection(), 1u);
    EXPECT_EQ(view.typed->marker.KOORD, "49.41,8.69") << "the controls show it";
    EXPECT_EQ(markers.at(0), styled);
}

TEST_F(MarkerEditingTest, AppendedMarkersGetTheirCaptionsAndTheFirstIsShown) {
    start({marker("1", "a")});
    editing.newMarkerFromStyle();  // the new marker is selected
    markers.appendMarker(marker("3", "c"));
    markers.appendMarker(marker("4", "d"));
    editing.markersAppended();
    EXPECT_EQ(editing.captions(), (std::vector<std::string>{"1 (a)", " ()", "3 (c)", "4 (d)"}));
    EXPECT_EQ(editing.selection(), 0u);
    EXPECT_EQ(editing.fields().marker, markers.at(0));
    EXPECT_EQ(view.lastChange.first, 2u);

    MarkerList empty;
    FakeView emptyView;
    MarkerEditing none(empty, emptyView);
    none.start();
    none.markersAppended();  // an import of nothing into an empty list
    EXPECT_EQ(none.selection(), std::nullopt);
}

TEST_F(MarkerEditingTest, SeveralStartFlagsStay) {
    MarkerRecord a = marker("1");
    a.CENTERVALUE = 1;
    start({a, a});
    editing.newMarkerFromStyle();
    editing.select(0);
    editing.deleteSelectedMarker();
    EXPECT_EQ(markers.at(0).CENTERVALUE, 1);
    EXPECT_EQ(markers.at(1).CENTERVALUE, 0);
}

}  // namespace
}  // namespace pinforge
