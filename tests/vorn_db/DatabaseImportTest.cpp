// The import of markers from a record database, through the real vorn_db.so and a small city index.

#include <gtest/gtest.h>

#include "ImportFixture.h"

namespace pinforge::testing {
namespace {

using Links = std::vector<std::pair<std::string, std::string>>;

const std::string kNeedsCoordinate =
    "Es mu\xDF mindestens das Datenfeld 'LATLNG' oder das Datenfeld 'CITY' verkn\xFCpft werden!";

class DatabaseImportTest : public ImportFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bridge.ready()); }
};

TEST_F(DatabaseImportTest, ALinkingWithoutCoordinateOrCityIsRejected) {
    const std::string csv = textSource("a.csv", "Name;Ort\nx;Wien\n");
    markers.appendMarker(MarkerRecord{});
    struct Case {
        Links links;
        std::string message;
    };
    const Case cases[] = {
        {{{"DESCRIPTION", "Name"}, {"COUNTRY", "Ort"}}, kNeedsCoordinate},
        {{}, "Bitte verkn\xFCpfen Sie zuerst die Datenfelder!"},
    };
    for (const Case& c : cases) {
        desktop.clear();
        const ImportOutcome outcome = run(csv, c.links);
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(outcome.error, "");  // the message says it all
        EXPECT_EQ(desktop.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(markers.count(), 1u);
    }
}

TEST_F(DatabaseImportTest, ResolvesCitiesThroughTheIndexes) {
    const std::string csv = textSource("cities.csv",
                                       "Stadt;Land\n"
                                       "  Wien  ; A \n"
                                       "Berlin;D\n"
                                       "Berlin;\n"
                                       "wien;a\n"
                                       "Wien;\xD6sterreich\n"  // a country name is no code: no country
                                       "Wien;X\n"
                                       "   ;A\n"
                                       "Paris;\n");
    const ImportOutcome outcome = run(csv, {{"CITY", "Stadt"}, {"COUNTRY", "Land"}});
    ASSERT_TRUE(outcome.imported) << outcome.error;
    EXPECT_EQ(outcome.added, 4u);
    EXPECT_EQ(outcome.skipped, 4u);
    ASSERT_EQ(markers.count(), 4u);
    const std::pair<std::string, std::string> expected[] = {
        {kWien, "Wien, A"}, {kBerlinD, "Berlin, D"}, {kBerlinA, "Berlin"}, {kWien, "wien, a"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(markers.at(i).KOORD, expected[i].first);
        EXPECT_EQ(markers.at(i).INTERNAL_DESCRIPTION, expected[i].second);
    }
    EXPECT_TRUE(desktop.calls().empty());
}

TEST_F(DatabaseImportTest, ALinkedCoordinateIsTakenAsRead) {
    const std::string csv =
        textSource("k.csv", "Koordinate;Stadt;Name\n 48.1,16.2 ;Paris; Zentrale \n;Wien;leer\n");
    const ImportOutcome outcome =
        run(csv, {{"LATLNG", "Koordinate"}, {"CITY", "Stadt"}, {"DESCRIPTION", "Name"}});
    ASSERT_TRUE(outcome.imported);
    ASSERT_EQ(markers.count(), 2u);
    EXPECT_EQ(markers.at(0).KOORD, " 48.1,16.2 ");
    EXPECT_EQ(markers.at(0).INTERNAL_DESCRIPTION, " Zentrale ");
    EXPECT_EQ(markers.at(1).KOORD, "");  // still a marker; the page leaves it out
    EXPECT_EQ(outcome.invalidCoordinates, 1u);
}

TEST_F(DatabaseImportTest, NumericFieldsKeepTheLowByteOfTheLeadingInteger) {
    struct Case {
        const char* text;
        std::uint8_t value;
    };
    const Case cases[] = {{"257", 1},  {"abc", 0}, {" 12x", 12},
                          {"-1", 255}, {"+3", 3},  {"", 0},
                          {"0", 0},    {"\t7", 7}, {"99999999999999999999999", 255}};
    for (const Case& c : cases) EXPECT_EQ(importFlagValue(c.text), c.value) << c.text;
    EXPECT_EQ(importFlagValue(nullptr), 0);

    const std::string csv = textSource("n.csv", "K;Zeigen;Oben\n1,2;257;abc\n1,2;;2\n");
    ASSERT_TRUE(run(csv, {{"LATLNG", "K"}, {"SHOW", "Zeigen"}, {"TOPLABEL", "Oben"}}).imported);
    ASSERT_EQ(markers.count(), 2u);
    EXPECT_EQ(markers.at(0).SHOW, 1);
    EXPECT_EQ(markers.at(0).LABEL_SHOWTOP, 0);
    EXPECT_EQ(markers.at(1).SHOW, 0);
    EXPECT_EQ(markers.at(1).LABEL_SHOWTOP, 2);
}

TEST_F(DatabaseImportTest, AtMostOneMarkerKeepsTheStartFlag) {
    MarkerRecord earlier;
    earlier.CENTERVALUE = 1;
    markers.appendMarker(earlier);
    const std::string flagged = textSource("c.csv", "K;Start\n1,1;1\n2,2;0\n3,3;1\n4,4;\n");
    ASSERT_TRUE(run(flagged, {{"LATLNG", "K"}, {"CENTERVALUE", "Start"}}).imported);
    ASSERT_EQ(markers.count(), 5u);
    const std::uint8_t flags[] = {0, 0, 0, 1, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(markers.at(i).CENTERVALUE, flags[i]) << i;

    // Without a record that sets it, the marker that had the flag keeps it.
    const std::string unflagged = textSource("u.csv", "K;Start\n5,5;0\n");
    ASSERT_TRUE(run(unflagged, {{"LATLNG", "K"}, {"CENTERVALUE", "Start"}}).imported);
    EXPECT_EQ(markers.at(3).CENTERVALUE, 1);
}

TEST_F(DatabaseImportTest, ZeroRecordsIsAnImportThatAddsNothing) {
    markers.appendMarker(MarkerRecord{});
    const std::string csv = textSource("z.csv", "Koordinate;Name\n");
    const ImportOutcome outcome = run(csv, {{"LATLNG", "Koordinate"}});
    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.added, 0u);
    EXPECT_EQ(outcome.skipped, 0u);
    EXPECT_EQ(markers.count(), 1u);
}

TEST_F(DatabaseImportTest, NewMarkersTakeTheEditorsStyle) {
    ImportStyle style;
    style.editor.LABEL_ALIGN_X = 2;
    style.editor.LABEL_ALIGN_Y = 0;
    style.editor.LABEL_OFFSET_X = -3;
    style.editor.LABEL_OFFSET_Y = 7;
    style.editor.ICON_SHADOW = 0;
    style.editor.SHOWICON = 0;
    style.editor.CONNECT_WITH_NEXT = 1;
    style.editor.CONNECT_COLOR = 0x00FF00;
    style.editor.CONNECT_LINEWIDTH = 9;
    style.editor.CONNECT_OPACITY = 0.8;
    style.editor.CATEGORY = "Museen";
    style.editor.USE_IN_CONTENTTABLE = 0;
    style.editor.CONTENTTABLE_ZOOM = 11;
    style.editor.CONTENTTABLE_MAPTYPE = 2;
    style.editor.CLICK_INSERT_ROUTE = 1;
    style.editor.OVER_INSERT_ROUTE = 1;
    style.editor.LABEL_SHOWTOP = 1;
    style.editor.KOORD = "typed in the editor";
    style.icon = "bus";

    const std::string csv = textSource("s.csv", "K;Klick;Over;Label\n1,2;<b>k</b>;o;l\n");
    ASSERT_TRUE(run(ImportSource{csv, "",
                                 Links{{"LATLNG", "K"},
                                       {"CLICKTEXT", "Klick"},
                                       {"MOUSEOVERTEXT", "Over"},
                                       {"LABELTEXT", "Label"}}},
                    style)
                    .imported);
    ASSERT_EQ(markers.count(), 1u);
    MarkerRecord expected = style.editor;
    expected.KOORD = "1,2";
    expected.ICON = "bus";
    expected.CLICK_DESCRIPTION = "<b>k</b>";
    expected.OVER_DESCRIPTION = "o";
    expected.LABEL_CONTENT = "l";
    expected.CONNECT_LINEWIDTH = 4;  // the editor's line width is not taken
    EXPECT_EQ(markers.at(0), expected);

    // Without a selected symbol the icon stays empty.
    style.icon.reset();
    ASSERT_TRUE(run(ImportSource{csv, "", Links{{"LATLNG", "K"}}}, style).imported);
    EXPECT_EQ(markers.at(1).ICON, "");
}

TEST(ImportStyleTest, TakesTheSelectedSymbolsId) {
    const std::vector<const IconEntry*> symbols = iconDisplayOrder();
    MarkerWorkingFields fields;
    fields.marker.CATEGORY = "Museen";
    fields.marker.ICON = "kept from the marker on display";
    fields.iconEntry = findIconById(symbols, "bus");
    ASSERT_TRUE(fields.iconEntry);
    ImportStyle style = importStyleOf(fields, symbols);
    EXPECT_EQ(style.icon, std::optional<std::string>("bus"));
    EXPECT_EQ(style.editor.CATEGORY, "Museen");

    fields.iconEntry = 0;  // the empty entry: an empty id
    EXPECT_EQ(importStyleOf(fields, symbols).icon, std::optional<std::string>(""));
    fields.iconEntry.reset();
    EXPECT_EQ(importStyleOf(fields, symbols).icon, std::nullopt);
}

TEST_F(DatabaseImportTest, EachImportStartsWithNoLinkedFields) {
    const std::string withCoordinate = textSource("a.csv", "K\n1,2\n");
    ASSERT_TRUE(run(withCoordinate, {{"LATLNG", "K"}}).imported);
    // The second linking holds only CITY: its records are resolved, not given an empty coordinate.
    const std::string withCity = textSource("b.csv", "Ort\nWien\n");
    ASSERT_TRUE(run(withCity, {{"CITY", "Ort"}}).imported);
    ASSERT_EQ(markers.count(), 2u);
    EXPECT_EQ(markers.at(1).KOORD, kWien);
}

TEST_F(DatabaseImportTest, ImportsFromAnSqliteTable) {
    const std::string path = folder.file("orte.sqlite");
    ASSERT_TRUE(createSqlite(path,
                             "CREATE TABLE orte (ort TEXT, land TEXT, info TEXT);"
                             "INSERT INTO orte VALUES ('Wien', 'A', NULL);"
                             "CREATE TABLE leer (x TEXT);"));
    const ImportOutcome outcome =
        run(ImportSource{path, "orte", Links{{"CITY", "ort"}, {"COUNTRY", "land"}, {"CLICKTEXT", "info"}}});
    ASSERT_TRUE(outcome.imported) << outcome.error;
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0).KOORD, kWien);
    EXPECT_EQ(markers.at(0).CLICK_DESCRIPTION, "");  // SQL NULL is empty text

    const ImportOutcome unknown = run(ImportSource{path, "fehlt", Links{{"CITY", "ort"}}});
    EXPECT_FALSE(unknown.imported);
    EXPECT_EQ(unknown.error, "Die Tabelle 'fehlt' gibt es in der Datenbank nicht.");
}

TEST_F(DatabaseImportTest, ProposedLinksNeedNoLinkGiven) {
    const std::string csv = textSource("p.csv", "Stadt,Land,Beschreibung\nWien,A,Stephansdom\n");
    const ImportOutcome outcome = run(ImportSource{csv, "", std::nullopt});
    ASSERT_TRUE(outcome.imported) << outcome.error;
    ASSERT_EQ(markers.count(), 1u);
    EXPECT_EQ(markers.at(0).KOORD, kWien);
    EXPECT_EQ(markers.at(0).INTERNAL_DESCRIPTION, "Stephansdom");
}

TEST_F(DatabaseImportTest, ALinkToAFieldThatDoesNotExistIsNamed) {
    const std::string csv = textSource("f.csv", "Ort\nWien\n");
    const ImportOutcome outcome = run(csv, {{"CITY", "Ort"}, {"STADT", "Ort"}});
    EXPECT_FALSE(outcome.imported);
    EXPECT_EQ(outcome.error, "Das Datenfeld 'STADT' gibt es nicht.");
    EXPECT_TRUE(desktop.calls().empty());
}

}  // namespace
}  // namespace pinforge::testing
