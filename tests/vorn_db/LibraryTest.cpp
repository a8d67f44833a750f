// What vorn_db.so reads from its sources, through its C interface as the bridge binds it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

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

TEST_F(LibraryTest, ReadsTheTextFilesOfSpreadsheetPrograms) {
    // Excel's "Unicode-Text" is UTF-16LE with its byte order mark and TABs; "sep=" names the separator.
    const auto utf16 = [](const std::u16string& text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"utf16le.txt", utf16(u"Ort\tKoordinate\r\nK\u00F6ln \U0001F600\t50.9,6.9\r\n", false)},
        {"utf16be.txt", utf16(u"Ort\tKoordinate\r\nK\u00F6ln \U0001F600\t50.9,6.9\r\n", true)},
        {"sep.csv", "sep=,\r\nOrt;Land,Koordinate\r\nK\xC3\xB6ln \xF0\x9F\x98\x80,\"50.9,6.9\"\r\n"},
        {"sep_bom.csv", "\xEF\xBB\xBFSEP=|\nOrt|Koordinate\nK\xC3\xB6ln \xF0\x9F\x98\x80|50.9,6.9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder.file(c.name), c.bytes);
        const bool semicolonInName = std::string(c.name) == "sep.csv";
        const std::optional<Rows> rows =
            readColumns(folder.file(c.name), {semicolonInName ? "Ort;Land" : "Ort", "Koordinate"});
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, (Rows{{"K\xF6ln ?", "50.9,6.9"}}));  // what Windows-1252 lacks becomes '?'
    }
}

TEST_F(LibraryTest, AQuoteThatIsNeverClosedNamesItsLineAndDeliversNothing) {
    struct Case {
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"Name;Ort\nA;B\n\"C;D\nE;F\n", 3},
        {"Name;Ort\r\n\"zwei\r\nZeilen\";B\r\nx;\"offen\r\ny;z\r\n", 4},  // a closed quote's break counts
        {"sep=;\nName;Ort\n\"", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeFile(folder.file("q.csv"), c.bytes);
        EXPECT_FALSE(readColumns(folder.file("q.csv"), {"Name"}));
        EXPECT_EQ(error, "Die Datei '" + folder.file("q.csv") + "' enth\xE4lt in Zeile " +
                             std::to_string(c.line) +
                             " ein Anf\xFChrungszeichen, das nicht geschlossen wird.");
    }
}

TEST_F(LibraryTest, ReadsOnlyRegularFiles) {
    const std::string fifo = folder.file("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("ordner.csv"));
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder.file("ordner.csv")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(readColumns(path, {"Name"}));  // returns at once: nothing waits for a writer
        EXPECT_EQ(error, "'" + path + "' ist keine gew\xF6hnliche Datei und kann nicht importiert werden.");
    }
}

TEST_F(LibraryTest, ReadsTheSheetsOfSpreadsheetsSavedByASpreadsheetProgram) {
    for (const char* file : {"geschaefte.xlsx", "geschaefte.ods"}) {
        SCOPED_TRACE(file);
        const std::optional<Rows> first = readColumns(kData + file, {"Name",
                                                                     "Stra\xDF"
                                                                     "e",
                                                                     "PLZ", "Ort"});
        ASSERT_TRUE(first) << error;
        ASSERT_EQ(first->size(), 10u);
        EXPECT_EQ(first->front(), (RawRow{"B\xE4"
                                          "ckerei M\xFCller",
                                          "Hauptstra\xDF"
                                          "e 12",
                                          "69117", "Heidelberg"}));

        // A sheet by its name, the letters A-Z in any case.
        const std::optional<Rows> markets = readColumns(kData + file, {"Name", "Koordinate"}, "m\xE4rkte");
        ASSERT_TRUE(markets) << error;
        EXPECT_EQ(*markets, (Rows{{"Wochenmarkt Marktplatz", "49.4121,8.7101"},
                                  {"Bauernmarkt Friedrich-Ebert-Platz", "49.4075,8.6955"}}));

        EXPECT_FALSE(readColumns(kData + file, {"Name"}, "Kunden"));
        EXPECT_EQ(error, "Das Tabellenblatt 'Kunden' gibt es in der Datei nicht.");
    }
}

TEST_F(LibraryTest, ReadsThePointsOfMapFiles) {
    struct Case {
        const char* file;
        std::vector<std::string> columns;
        Rows rows;
    };
    const Case cases[] = {
        {"aussichtspunkte.geojson",
         {"Koordinate", "name",
          "\xD6"
          "ffnungszeiten",
          "H\xF6he"},
         {{"49.410629,8.715508", "Schloss Heidelberg",
           "t\xE4glich 9\x96"
           "18 Uhr",
           "195"},
          {"49.4133,8.7068",
           "Alte Br\xFC"
           "cke",
           "immer", std::nullopt},
          {"49.4246,8.7169",
           "Philosophenweg \x96 Aussicht \xFC"
           "ber den Neckar",
           std::nullopt, std::nullopt}}},
        {"wanderung.kml",
         {"Koordinate", "Name", "description"},
         {{"49.399,8.7275", "K\xF6nigstuhl",
           "<b>568 m</b> \x96 Blick \xFC"
           "ber Rhein und Neckar"},
          {"49.3978,8.6943", "Gaisberg", "Aussichtsturm \x84Gaisbergturm\x93"},
          {"49.3905,8.758", "Kohlhof \x96 Gastst\xE4tte", std::nullopt}}},
        {"radtour.gpx",
         {"Koordinate", "name", "desc"},
         {{"49.4093,8.6939", "Bismarckplatz",
           "Start an der Br\xFC"
           "cke \xFC"
           "ber den Neckar"},
          {"49.3967,8.6723", "Rohrbach \x96 Weingut M\xFC\xDFig", "Pause mit Schorle"},
          {"49.3845,8.706", "Boxberg", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<Rows> rows = readColumns(kData + c.file, c.columns);
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, c.rows);  // lines and areas are no places
    }
    // What a map service adds about drawing a placemark is no column.
    EXPECT_FALSE(readColumns(kData + "wanderung.kml", {"tessellate"}));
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
    const std::vector<std::string> fields(kImportFieldNames.begin(), kImportFieldNames.end());
    const std::optional<std::string> none;
    // LATLNG, CITY, COUNTRY, DESCRIPTION, CLICKTEXT, MOUSEOVERTEXT, LABELTEXT, SHOW, CENTERVALUE, TOPLABEL,
    // STREET, POSTCODE
    struct Case {
        std::string header;
        RawRow linked;  // the column each field gets, by its number
    };
    const Case cases[] = {
        {"Extra;Ort;Land;Bezeichnung;Koordinate;Klick_Text;Startwert",
         {"5", "2", "3", "4", "6", none, none, none, "7", none, none, none}},
        {"Firma;Stra\xDF"
         "e;PLZ;Stadt;Land",
         {none, "4", "5", "1", none, none, none, none, none, none, "2", "3"}},
        {"Adresse;Zip;Town", {none, "3", none, none, none, none, none, none, none, none, "1", "2"}},
        // A name and a text (a map file's placemarks): the text goes into the info window.
        {"Koordinate;Name;description",
         {"1", none, none, "2", "3", none, none, none, none, none, none, none}},
        {"Name;Beschreibung;Klicktext",
         {none, none, none, "1", "3", none, none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::string values;
        for (std::size_t i = 1, columns = 1 + std::count(c.header.begin(), c.header.end(), ';'); i <= columns;
             ++i)
            values += (i > 1 ? ";" : "") + std::to_string(i);
        writeFile(folder.file("p.csv"), c.header + "\n" + values + "\n");
        const std::optional<Rows> rows =
            readThroughLibrary(bridge, folder.file("p.csv"), "", fields, {}, {}, true, error);
        ASSERT_TRUE(rows) << error;
        EXPECT_EQ(*rows, Rows{c.linked});
    }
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
