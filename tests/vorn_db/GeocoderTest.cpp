// The address search of the import against a geocoding server of the test's own (LocalGeocoder.h),
// never the public service: what is asked, the interval between requests, the cache, and servers that
// refuse, hang or answer nonsense.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "LocalGeocoder.h"
#include "places/AddressGeocoder.h"
#include "places/GeocoderSetting.h"
#include "support/TempFolder.h"

namespace pinforge::testing {
namespace {

using Status = GeocodeResult::Status;
using namespace std::chrono_literals;

const StreetAddress kHauptstrasse{
    "Hauptstra\xDF"
    "e 12",
    "69117", "Heidelberg", "D"};

GeocoderOptions optionsFor(const std::string& server, const std::string& cacheFile = "") {
    GeocoderOptions options;
    options.server = server;
    options.cacheFile = cacheFile;
    options.minInterval = 0ms;
    options.timeout = 2000ms;
    return options;
}

TEST(GeocoderTest, AsksForTheAddressInUtf8WithTheProgramsName) {
    LocalGeocoder server(
        {{"Hauptstra\xC3\x9F"
          "e 12",
          "49.4114,8.7070"}});
    AddressGeocoder geocoder(optionsFor(server.url()));
    const GeocodeResult result = geocoder.geocode(kHauptstrasse);
    EXPECT_EQ(result.status, Status::Found);
    EXPECT_EQ(result.coordinate, "49.4114,8.7070");

    ASSERT_EQ(server.requests().size(), 1u);
    const LocalGeocoder::Request request = server.requests().front();
    EXPECT_EQ(request.target.substr(0, 8), "/search?");
    EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"format", "jsonv2"},
                                                                 {"limit", "1"},
                                                                 {"street",
                                                                  "Hauptstra\xC3\x9F"
                                                                  "e 12"},
                                                                 {"postalcode", "69117"},
                                                                 {"city", "Heidelberg"},
                                                                 {"countrycodes", "de"}}));
    EXPECT_EQ(request.userAgent.rfind("velquist-Pinforge/", 0), 0u) << request.userAgent;

    // A country that is no code goes by name; an unknown street is no hit.
    EXPECT_EQ(geocoder.geocode({"Nirgendweg 1", "", "Wien", "\xD6sterreich"}).status, Status::NotFound);
    EXPECT_EQ(server.requests().back().query.at("country"), "\xC3\x96sterreich");
}

TEST(GeocoderTest, TheCacheAnswersEveryQuestionAskedBeforeAlsoInALaterRun) {
    LocalGeocoder server(
        {{"Hauptstra\xC3\x9F"
          "e 12",
          "49.4114,8.7070"}});
    TempFolder folder;
    const std::string cache = folder.file("geocoder-cache.txt");
    const StreetAddress unknown{"Nirgendweg 1", "", "Heidelberg", "D"};
    {
        AddressGeocoder first(optionsFor(server.url(), cache));
        EXPECT_EQ(first.geocode(kHauptstrasse).status, Status::Found);
        EXPECT_EQ(first.geocode(unknown).status, Status::NotFound);
        EXPECT_EQ(first.geocode(kHauptstrasse).status, Status::Found);
        EXPECT_EQ(first.requestsSent(), 2u);
    }
    struct stat status {};
    ASSERT_EQ(::stat(cache.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);  // the addresses are the user's data

    AddressGeocoder second(optionsFor(server.url(), cache));
    const GeocodeResult again = second.geocode(kHauptstrasse);
    EXPECT_EQ(again.status, Status::Found);
    EXPECT_EQ(again.coordinate, "49.4114,8.7070");
    EXPECT_EQ(second.geocode(unknown).status, Status::NotFound);
    EXPECT_EQ(second.requestsSent(), 0u);
    EXPECT_EQ(server.requests().size(), 2u);

    // A damaged line is ignored, not taken as a coordinate.
    writeFile(cache, readFile(cache) + "http://x/search?street=a\tnot a place\nkaputt\n");
    AddressGeocoder third(optionsFor(server.url(), cache));
    EXPECT_EQ(third.geocode(kHauptstrasse).coordinate, "49.4114,8.7070");
}

TEST(GeocoderTest, WaitsTheIntervalBetweenTwoRequests) {
    EXPECT_EQ(GeocoderOptions{}.minInterval, 1000ms);  // the public service's policy
    EXPECT_EQ(GeocoderOptions{}.server, kPublicNominatimServer);

    LocalGeocoder server({});
    GeocoderOptions options = optionsFor(server.url());
    options.minInterval = 250ms;
    AddressGeocoder geocoder(options);
    for (const char* street : {"A-Weg 1", "B-Weg 2", "C-Weg 3"})
        EXPECT_EQ(geocoder.geocode({street, "", "Heidelberg", ""}).status, Status::NotFound);
    const std::vector<LocalGeocoder::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 1; i < requests.size(); ++i)
        EXPECT_GE(requests[i].received - requests[i - 1].received, 250ms) << "request " << i;

    // Two programs one after the other keep the interval through their shared cache file.
    TempFolder folder;
    const GeocoderOptions cached = [&] {
        GeocoderOptions with = options;
        with.cacheFile = folder.file("cache.txt");
        return with;
    }();
    EXPECT_EQ(AddressGeocoder(cached).geocode({"D-Weg 4", "", "", ""}).status, Status::NotFound);
    EXPECT_EQ(AddressGeocoder(cached).geocode({"E-Weg 5", "", "", ""}).status, Status::NotFound);
    ASSERT_EQ(server.requests().size(), 5u);
    EXPECT_GE(server.requests()[4].received - server.requests()[3].received, 250ms);
}

TEST(GeocoderTest, AServerThatCannotBeAskedIsUnavailableAndNothingIsCached) {
    LocalGeocoder server(
        {{"Hauptstra\xC3\x9F"
          "e 12",
          "49.4114,8.7070"}});
    struct Case {
        const char* name;
        std::string url;
        LocalGeocoder::Mode mode;
        std::string error;
    };
    const Case cases[] = {
        {"refused", LocalGeocoder::refusingUrl(), LocalGeocoder::Mode::Answer,
         "Der Server ist nicht erreichbar."},
        {"hangs", server.url(), LocalGeocoder::Mode::Stall,
         "Der Server antwortet nicht (Zeit\xFC"
         "berschreitung)."},
        {"error status", server.url(), LocalGeocoder::Mode::Fail,
         "Der Server antwortet mit dem HTTP-Status 503."},
        {"no search answer", server.url(), LocalGeocoder::Mode::Garbage,
         "Die Antwort des Servers ist keine Antwort einer Adresssuche."},
    };
    TempFolder folder;
    const std::string cache = folder.file("cache.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setMode(c.mode);
        GeocoderOptions options = optionsFor(c.url, cache);
        options.timeout = 500ms;
        AddressGeocoder geocoder(options);
        const GeocodeResult result = geocoder.geocode(kHauptstrasse);
        EXPECT_EQ(result.status, Status::Unavailable);
        EXPECT_EQ(result.error, c.error);
    }
    server.setMode(LocalGeocoder::Mode::Answer);
    AddressGeocoder working(optionsFor(server.url(), cache));
    EXPECT_EQ(working.geocode(kHauptstrasse).status, Status::Found);
    EXPECT_EQ(working.requestsSent(), 1u);
}

TEST(GeocoderTest, KeepGoingEndsAWaitAndARequest) {
    LocalGeocoder server({});
    GeocoderOptions options = optionsFor(server.url());
    options.minInterval = 60000ms;
    options.timeout = 60000ms;
    AddressGeocoder geocoder(options);
    EXPECT_EQ(geocoder.geocode({"A-Weg 1", "", "", ""}).status, Status::NotFound);
    // The second request would wait a minute for its turn.
    EXPECT_EQ(geocoder.geocode({"B-Weg 2", "", "", ""}, [] { return false; }).status, Status::Cancelled);

    server.setMode(LocalGeocoder::Mode::Stall);
    AddressGeocoder hanging(options);
    int asked = 0;
    EXPECT_EQ(hanging.geocode({"C-Weg 3", "", "", ""}, [&] { return ++asked < 3; }).status,
              Status::Cancelled);
}

TEST(GeocoderTest, TheSettingChoosesTheServer) {
    struct Case {
        std::string text;
        bool on;
        std::string server;
        std::chrono::milliseconds interval;
        std::string error;
    };
    const Case cases[] = {
        {"", true, kPublicNominatimServer, 1000ms, ""},
        {kPublicNominatimServer, true, kPublicNominatimServer, 1000ms, ""},
        {"  https://geo.example.com/search ", true, "https://geo.example.com/search", 0ms, ""},
        {"NONE", false, "", 0ms, ""},
        {"file:///etc/passwd", false, "", 0ms,
         "Die Adresse des Geocoders 'file:///etc/passwd' ist keine http://- oder https://-Adresse."},
        {"geo.example.com", false, "", 0ms,
         "Die Adresse des Geocoders 'geo.example.com' ist keine http://- oder https://-Adresse."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const GeocoderChoice choice = geocoderChoice(c.text, "/home/u/.config/velquist-pinforge/");
        EXPECT_EQ(choice.options.has_value(), c.on);
        EXPECT_EQ(choice.error, c.error);
        if (choice.options) {
            EXPECT_EQ(choice.options->server, c.server);
            EXPECT_EQ(choice.options->minInterval, c.interval);
            EXPECT_EQ(choice.options->cacheFile, "/home/u/.config/velquist-pinforge/geocoder-cache.txt");
        }
    }
}

TEST(GeocoderTest, AsksAPhotonServerWithOneText) {
    LocalGeocoder server(
        {{"Hauptstra\xC3\x9F"
          "e 12, 69117 Heidelberg",
          "49.4114,8.707"}});
    const std::string photon = server.url().substr(0, server.url().size() - 7) + "/api";
    AddressGeocoder geocoder(optionsFor(photon));
    const GeocodeResult found = geocoder.geocode(kHauptstrasse);
    EXPECT_EQ(found.status, Status::Found);
    EXPECT_EQ(found.coordinate, "49.4114,8.707");
    EXPECT_EQ(geocoder.geocode({"Nirgendweg 1", "", "", ""}).status, Status::NotFound);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests().front().query,
              (std::map<std::string, std::string>{{"limit", "1"},
                                                  {"q",
                                                   "Hauptstra\xC3\x9F"
                                                   "e 12, 69117 Heidelberg"}}));
}

}  // namespace
}  // namespace pinforge::testing
