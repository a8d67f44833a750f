// What vorn_db.so reads from its sources, through its C interface as the bridge binds it.

#include <gtest/gtest.h>

#include "ImportFixture.h"

namespace pinforge::testing {
namespace {

using Rows = std::vector<RawRow>;
const std::string kData = std::string(PINFORGE_TEST_DATA) + "/vorn_db/";

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bridge.bind(VORNDB_LIBRARY_PATH)); }

    // Every record of a source with the given columns linked to fields "0", "1", ... in order.
    std::optional<Rows> readColumns(const std::string& path, const std::vector<std::string>& columns,
                                    const std::string& table = "") {
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < columns.size(); ++i) fields.push_back(std::to_string(i));
        return readThroughLibrary(bridge, path, table, fields, fields, columns, false, error);
    }

    TempFolder folder;
    RecordDbBridge bridge;
    std::string error;
};

TEST_F(LibraryTest, DetectsTheSeparatorOfTheHeaderRow) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string place;
    };
    const Case cases[] = {
        {"comma.csv", "Ort,Koordinate\r\nWien,\"48.2,16.3\"\r\n", "Wien"},
        {"semicolon.csv", "Ort;Koordinate\nWien, Innere Stadt;48.2,16.3\n", "Wien, Innere Stadt"},
        {"tab.tsv", "Ort\tKoordinate\nWien; Innere Stadt\t48.2,16.3", "Wien; Innere Stadt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder.file(c.name), c.bytes);
        const std::optional<Rows> rows = readColumns(folder.file(c.name), {"Ort", "Koordinate"});
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, (Rows{{c.place, "48.2,16.3"}}));
    }
}

TEST_F(LibraryTest, ReadsQuotedFieldsOfAUtf8FileWithByteOrderMark) {
    const std::optional<Rows> rows = readColumns(kData + "quoted_utf8_bom.csv", {"Name", "Klick", "Ort"});
    ASSERT_TRUE(rows) << error;
    const Rows expected = {
        {"Caf\xE9 \"Zentral\"", "Zeile 1\r\nZeile 2, mit Komma",
         "Wien"},  // the empty line between is no record
        {"  Blanks kept inside ", " plain ", "Graz"},
        {"Short", std::nullopt, std::nullopt},  // a short row lacks the rest
        {"", "", "Linz"},
    };
    EXPECT_EQ(*rows, expected);
}

TEST_F(LibraryTest, DeliversWindows1252WhetherTheFileIsUtf8OrWindows1252) {
    for (const char* file : {"umlauts_cp1252.csv", "umlauts_utf8.csv"}) {
        SCOPED_TRACE(file);
        const std::optional<Rows> rows = readColumns(kData + file, {"Name", "Land"});
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, (Rows{{"K\xF6ln", "D"},
                               {"Stra\xDF"
                                "e \x80 5",
                                "A"}}));
    }
}

TEST_F(LibraryTest, ReadsATableOfAnSqliteDatabase) {
    const std::string path = folder.file("orte.sqlite");
    ASSERT_TRUE(createSqlite(path,
                             "CREATE TABLE orte (name TEXT, koord TEXT, zahl INTEGER, leer TEXT);"
                             "INSERT INTO orte VALUES ('Z\xC3\xBCrich', '47.37,8.54', 7, NULL);"
                             "CREATE TABLE andere (x TEXT);"));
    const std::optional<Rows> rows = readColumns(path, {"name", "KOORD", "zahl", "leer"}, "orte");
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (Rows{{"Z\xFCrich", "47.37,8.54", "7", std::nullopt}}));

    EXPECT_FALSE(readColumns(path, {"name"}));
    EXPECT_EQ(error, "Bitte geben Sie die Tabelle an, die importiert werden soll.");
}

TEST_F(LibraryTest, TheOnlyTableIsChosenWithoutAName) {
    const std::string path = folder.file("one.db");
    ASSERT_TRUE(createSqlite(path, "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');"));
    const std::optional<Rows> rows = readColumns(path, {"a"});
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (Rows{{"x"}}));
}

TEST_F(LibraryTest, ATableNameNeverChangesTheStatement) {
    const std::string path = folder.file("hostile.sqlite");
    const std::string hostile = "x\"; DROP TABLE places; --";
    ASSERT_TRUE(createSqlite(path,
                             "CREATE TABLE places (name TEXT); INSERT INTO places VALUES ('kept');"
                             "CREATE TABLE \"x\"\"; DROP TABLE places; --\" (name TEXT);"
                             "INSERT INTO \"x\"\"; DROP TABLE places; --\" VALUES ('from the odd table');"));

    // A table with such a name is read as a name, nothing else.
    const std::optional<Rows> rows = readColumns(path, {"name"}, hostile);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(*rows, (Rows{{"from the odd table"}}));

    // A name that is no table is refused before any statement is built from it.
    EXPECT_FALSE(readColumns(path, {"name"}, "places; DROP TABLE places"));
    EXPECT_EQ(error, "Die Tabelle 'places; DROP TABLE places' gibt es in der Datenbank nicht.");
    EXPECT_EQ(sqliteTables(path), (std::vector<std::string>{"places", hostile}));
}

TEST_F(LibraryTest, NamesWhatIsWrongWithASource) {
    writeFile(folder.file("a.csv"), "Name;Ort\nx;y\n");
    writeFile(folder.file("empty.csv"), "");
    struct Case {
        std::string path;
        std::vector<std::string> columns;
        std::string error;
    };
    const Case cases[] = {
        {folder.file("a.csv"), {"Stadt"}, "Die Spalte 'Stadt' gibt es in der Datenquelle nicht."},
        {folder.file("missing.csv"),
         {"Name"},
         "Die Datei '" + folder.file("missing.csv") + "' kann nicht gelesen werden."},
        {folder.file("empty.csv"),
         {"Name"},
         "Die Datei '" + folder.file("empty.csv") + "' enth\xE4lt keine Kopfzeile mit Spaltennamen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(readColumns(c.path, c.columns));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(LibraryTest, ProposesLinksFromColumnNames) {
    writeFile(folder.file("p.csv"),
              "Extra;Ort;Land;Bezeichnung;Koordinate;Klick_Text;Startwert\n1;2;3;4;5;6;7\n");
    const std::vector<std::string> fields(kImportFieldNames.begin(), kImportFieldNames.end());
    const std::optional<Rows> rows =
        readThroughLibrary(bridge, folder.file("p.csv"), "", fields, {}, {}, true, error);
    ASSERT_TRUE(rows) << error;
    // LATLNG, CITY, COUNTRY, DESCRIPTION, CLICKTEXT, MOUSEOVERTEXT, LABELTEXT, SHOW, CENTERVALUE, TOPLABEL
    EXPECT_EQ(*rows,
              (Rows{{"5", "2", "3", "4", "6", std::nullopt, std::nullopt, std::nullopt, "7", std::nullopt}}));
}

// The link callback sees one call per linked field in field order, the last flagged; a rejection ends
// an import without a dialog with nothing delivered.
struct Offer {
    std::string field;
    int linked;
    int last;
    bool operator==(const Offer&) const = default;
};
struct Recorder {
    std::vector<Offer> offers;
    int answer = 1;
};
std::int32_t recordOffer(void* context, const char* field, std::int32_t linked, std::int32_t last) {
    auto* recorder = static_cast<Recorder*>(context);
    recorder->offers.push_back({field ? field : "(null)", linked, last});
    return recorder->answer;
}

TEST_F(LibraryTest, OffersTheLinkingFieldByFieldToTheCallback) {
    writeFile(folder.file("c.csv"), "Name;Ort\nx;y\n");
    const RecordDbBridge::Exports& x = bridge.exports();
    const char* names[] = {"LATLNG", "CITY", "COUNTRY", "DESCRIPTION"};

    struct Case {
        std::vector<const char*> fields;
        std::vector<const char*> columns;
        int answer;
        std::vector<Offer> offers;
    };
    const Case cases[] = {
        {{"description", "CITY"}, {"Name", "Ort"}, 1, {{"CITY", 1, 0}, {"DESCRIPTION", 1, 1}}},
        {{}, {}, 0, {{"", 0, 1}}},
        {{"CITY", "DESCRIPTION"}, {"Ort", "Name"}, 0, {{"CITY", 1, 0}}},  // the first rejection ends it
    };
    for (const Case& c : cases) {
        VORNDB_HANDLE db = x.openDb(nullptr, nullptr, nullptr, nullptr, 0, 2, 0, 1);
        ASSERT_TRUE(x.setSource(db, folder.file("c.csv").c_str(), "",
                                static_cast<std::int32_t>(c.fields.size()), c.fields.data(),
                                c.columns.data()));
        Recorder recorder{{}, c.answer};
        std::int32_t count = -1;
        VORNDB_RECORD* list = nullptr;
        const std::int32_t accepted = x.importRecords(db, nullptr, nullptr, nullptr, 0, &recorder, 292,
                                                      &count, &list, 4, names, names, &recordOffer);
        EXPECT_EQ(recorder.offers, c.offers);
        EXPECT_EQ(accepted, c.answer);
        EXPECT_EQ(count, c.answer ? 1 : 0);
        EXPECT_EQ(list != nullptr, c.answer != 0);
        x.deleteRecordList(list);
        x.closeDb(db);
    }
}

TEST_F(LibraryTest, RefusesAFieldDefinitionThatIsTooShort) {
    const RecordDbBridge::Exports& x = bridge.exports();
    VORNDB_HANDLE db = x.openDb(nullptr, nullptr, nullptr, nullptr, 0, 2, 0, 1);
    VORNDB_FIELDDEF definition{};
    definition.name = "LATLNG";
    definition.structSize = 4;
    EXPECT_EQ(x.addField(db, &definition, 0, 0), 0);
    definition.structSize = sizeof definition;
    EXPECT_EQ(x.addField(db, &definition, 0, 0), 1);
    EXPECT_EQ(x.addField(db, &definition, 64, 0), 0);
    x.closeDb(db);
}

}  // namespace
}  // namespace pinforge::testing
