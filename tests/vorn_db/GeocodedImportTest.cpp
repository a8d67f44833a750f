// The import of address lists: records placed through the test's own geocoding server, by their town
// when it finds nothing or cannot be reached, and imports that are cancelled.

#include <gtest/gtest.h>

#include "ImportFixture.h"
#include "LocalGeocoder.h"
#include "places/AddressGeocoder.h"

namespace pinforge::testing {
namespace {

using namespace std::chrono_literals;
using Links = std::vector<std::pair<std::string, std::string>>;

const Links kAddressLinks = {{"STREET",
                              "Stra\xDF"
                              "e"},
                             {"POSTCODE", "PLZ"},
                             {"CITY", "Ort"},
                             {"COUNTRY", "Land"}};

class GeocodedImportTest : public ImportFixture, public ::testing::Test {
protected:
    GeocodedImportTest()
        : server({{"Stephansplatz 1", "48.2085,16.3731"}, {"Graben 21", "48.2087,16.3697"}}),
          geocoder(options(server.url())) {}

    static GeocoderOptions options(const std::string& url) {
        GeocoderOptions options;
        options.server = url;
        options.minInterval = 0ms;
        options.timeout = 1000ms;
        return options;
    }

    ImportOutcome runWith(const std::string& path, AddressGeocoder* with, ImportProgress progress = {}) {
        const ImportSource source{path, "", kAddressLinks};
        return importFromDatabase(bridge, indexes, markers, ImportStyle{}, desktop,
                                  ImportRun{&source, with, std::move(progress)});
    }

    std::string addresses() {
        return textSource("adressen.csv",
                          "Stra\xDF"
                          "e;PLZ;Ort;Land\n"
                          "Stephansplatz 1;1010;Wien;A\n"     // found by the geocoder
                          "Graben 21;;Wien;\n"                // found without postcode and country
                          "Unbekannte Gasse 9;1010;Wien;A\n"  // not found: the town
                          ";;Wien;A\n"                        // no address: the town, nobody asked
                          "Nirgendweg 1;;;\n");               // not found and no town: not placed
    }

    LocalGeocoder server;
    AddressGeocoder geocoder;
};

TEST_F(GeocodedImportTest, PlacesAddressesThroughTheGeocoderAndTheRestByTown) {
    const ImportOutcome outcome = runWith(addresses(), &geocoder);
    ASSERT_TRUE(outcome.imported) << outcome.error;
    EXPECT_EQ(outcome.placedByAddress, 2u);
    EXPECT_EQ(outcome.placedByTown, 2u);
    EXPECT_EQ(outcome.skipped, 1u);
    EXPECT_EQ(server.requests().size(), 4u);  // the record without street and postcode asks nothing
    ASSERT_EQ(markers.count(), 4u);
    const std::pair<std::string, std::string> expected[] = {
        {"48.2085,16.3731", "Stephansplatz 1, 1010 Wien, A"},
        {"48.2087,16.3697", "Graben 21, Wien"},
        {kWien, "Wien, A"},
        {kWien, "Wien, A"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(markers.at(i).KOORD, expected[i].first) << i;
        EXPECT_EQ(markers.at(i).INTERNAL_DESCRIPTION, expected[i].second) << i;
    }
    EXPECT_EQ(importSummary(outcome),
              "4 Markierungen hinzugef\xFCgt, 1 Datensatz \xFC"
              "bersprungen.\n"
              "Nach Adresse platziert: 2, nach Ort: 2, nicht platziert: 1.");
    EXPECT_EQ(importNotes(outcome), "");

    // Without a geocoder every address is placed by its town.
    const ImportOutcome byTown = runWith(addresses(), nullptr);
    EXPECT_EQ(byTown.placedByAddress, 0u);
    EXPECT_EQ(byTown.placedByTown, 4u);
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(GeocodedImportTest, AnEmptyCoordinateCellIsFilledFromTheAddress) {
    const std::string csv = textSource("gemischt.csv",
                                       "Koordinate;Stra\xDF"
                                       "e;Ort\n"
                                       "1.5,2.5;Graben 21;Wien\n"  // its own coordinate wins
                                       " ;Stephansplatz 1;Wien\n"  // none: the address places it
                                       ";Unbekannt 1;Wien\n"       // not found: the town
                                       ";;Wien\n");                // no address: as read, empty
    const ImportSource source{csv, "",
                              Links{{"LATLNG", "Koordinate"},
                                    {"STREET",
                                     "Stra\xDF"
                                     "e"},
                                    {"CITY", "Ort"}}};
    const ImportOutcome outcome = importFromDatabase(bridge, indexes, markers, ImportStyle{}, desktop,
                                                     ImportRun{&source, &geocoder, {}});
    ASSERT_TRUE(outcome.imported);
    ASSERT_EQ(markers.count(), 4u);
    EXPECT_EQ(markers.at(0).KOORD, "1.5,2.5");
    EXPECT_EQ(markers.at(1).KOORD, "48.2085,16.3731");
    EXPECT_EQ(markers.at(1).INTERNAL_DESCRIPTION, "Stephansplatz 1, Wien");
    EXPECT_EQ(markers.at(2).KOORD, kWien);
    EXPECT_EQ(markers.at(3).KOORD, "");
    EXPECT_EQ(outcome.invalidCoordinates, 1u);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(importSummary(outcome),
              "4 Markierungen hinzugef\xFCgt, 0 Datens\xE4tze \xFC"
              "bersprungen.\n"
              "Nach Adresse platziert: 1, nach Ort: 1, nicht platziert: 0.");
}

TEST_F(GeocodedImportTest, AnUnreachableGeocoderIsAskedOnceAndTheTownsPlaceTheRecords) {
    for (const bool hangs : {false, true}) {
        SCOPED_TRACE(hangs ? "hangs" : "refused");
        markers = MarkerList();
        server.setMode(hangs ? LocalGeocoder::Mode::Stall : LocalGeocoder::Mode::Answer);
        AddressGeocoder dead(options(hangs ? server.url() : LocalGeocoder::refusingUrl()));
        const ImportOutcome outcome = runWith(addresses(), &dead);
        ASSERT_TRUE(outcome.imported);
        EXPECT_EQ(dead.requestsSent(), 1u);
        EXPECT_EQ(outcome.placedByAddress, 0u);
        EXPECT_EQ(outcome.placedByTown, 4u);
        EXPECT_EQ(outcome.skipped, 1u);
        EXPECT_EQ(markers.count(), 4u);
        EXPECT_NE(importNotes(outcome).find("Die Adresssuche ist nicht m\xF6glich: Der Server "),
                  std::string::npos)
            << importNotes(outcome);
    }
}

TEST_F(GeocodedImportTest, ACancelledImportAddsNothing) {
    MarkerRecord earlier;
    earlier.CENTERVALUE = 1;
    markers.appendMarker(earlier);
    const std::string csv = textSource("c.csv",
                                       "Stra\xDF"
                                       "e;PLZ;Ort;Land;Start\n"
                                       "Stephansplatz 1;;Wien;A;1\n"
                                       "Graben 21;;Wien;A;0\n"
                                       "Graben 22;;Wien;A;0\n");
    const ImportSource source{csv, "",
                              Links{{"STREET",
                                     "Stra\xDF"
                                     "e"},
                                    {"CITY", "Ort"},
                                    {"CENTERVALUE", "Start"}}};

    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        std::size_t stopAt;        // progress says stop at this many records done,
        std::size_t callsAllowed;  // once it was asked this often at that count
    };
    // Before a record, and while the second request waits for its turn (a minute).
    for (const Case& c : {Case{"between records", 0ms, 2, 0}, Case{"waiting", 60000ms, 1, 1}}) {
        SCOPED_TRACE(c.name);
        GeocoderOptions slow = options(server.url());
        slow.minInterval = c.interval;
        AddressGeocoder geocoder(slow);
        std::vector<std::pair<std::size_t, std::size_t>> reports;
        std::map<std::size_t, std::size_t> asked;
        const ImportOutcome outcome =
            importFromDatabase(bridge, indexes, markers, ImportStyle{}, desktop,
                               ImportRun{&source, &geocoder, [&](std::size_t done, std::size_t total) {
                                             reports.emplace_back(done, total);
                                             return done != c.stopAt || asked[done]++ < c.callsAllowed;
                                         }});
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(reports.front(), (std::pair<std::size_t, std::size_t>{0, 3}));
        ASSERT_EQ(markers.count(), 1u);
        EXPECT_EQ(markers.at(0).CENTERVALUE, 1);  // the start flag stays where it was
    }

    // Run to its end, progress reaches the total.
    std::size_t last = 0;
    const ImportOutcome done =
        importFromDatabase(bridge, indexes, markers, ImportStyle{}, desktop,
                           ImportRun{&source, &geocoder, [&](std::size_t d, std::size_t) {
                                         last = d;
                                         return true;
                                     }});
    EXPECT_TRUE(done.imported);
    EXPECT_EQ(last, 3u);
    EXPECT_EQ(markers.count(), 4u);
    EXPECT_EQ(markers.at(0).CENTERVALUE, 0);
    EXPECT_EQ(markers.at(1).CENTERVALUE, 1);
}

}  // namespace
}  // namespace pinforge::testing
