// Spot checks of the city indexes the build writes beside the program from the shipped place data.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>

#include "places/CityLookup.h"
#include "places/CitySuggestions.h"

namespace pinforge {
namespace {

struct LatLng {
    double lat = 0, lng = 0;
};

std::optional<LatLng> parseCoordinate(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    LatLng result;
    const auto a = std::from_chars(text.data(), text.data() + comma, result.lat);
    const auto b = std::from_chars(text.data() + comma + 1, text.data() + text.size(), result.lng);
    if (a.ec != std::errc() || a.ptr != text.data() + comma || b.ec != std::errc() ||
        b.ptr != text.data() + text.size())
        return std::nullopt;
    return result;
}

class ShippedCities : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = std::string(PINFORGE_BUILD_PROGRAM_DIR) + "/";
        for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot)
            ASSERT_TRUE(std::filesystem::exists(folder + CountryIndexTable::fileName(slot)))
                << CountryIndexTable::fileName(slot) << " is written by the build target city_indexes";
        table.openAll(folder);
    }
    CountryIndexTable table;
};

TEST_F(ShippedCities, HoldTheLargeCitiesOfEachCountryWithPlausibleCoordinates) {
    struct Case {
        std::string typed, country, display;
        LatLng near;
    };
    for (const Case& c :
         std::vector<Case>{{"Wien", "A", "Wien", {48.21, 16.37}},
                           {"Vienna", "A", "Wien", {48.21, 16.37}},
                           {"Z\xFCrich", "CH", "Z\xFCrich", {47.37, 8.55}},
                           {"zuerich", "CH", "Z\xFCrich", {47.37, 8.55}},
                           {"M\xFCnchen", "D", "M\xFCnchen", {48.14, 11.58}},
                           {"Muenchen", "D", "M\xFCnchen", {48.14, 11.58}},
                           {"K\xF6ln", "D", "K\xF6ln", {50.94, 6.95}},
                           {"Vaduz", "LI", "Vaduz", {47.14, 9.52}},
                           {"Antwerpen", "B", "Antwerpen", {51.22, 4.40}},
                           {"Br\xFCssel", "B", "Br\xFCssel", {50.85, 4.35}},
                           // Stored as "Sankt ...", found by "St. ..." too.
                           {"St. Gallen", "CH", "Sankt Gallen", {47.42, 9.37}},
                           {"St. P\xF6lten", "A", "Sankt P\xF6lten", {48.20, 15.63}},
                           {"St. Poelten", "A", "Sankt P\xF6lten", {48.20, 15.63}},
                           // and the other way round
                           {"Sankt Veiter Vorstadt", "A", "St. Veiter Vorstadt", {46.63, 14.31}},
                           // Longer than the index's 31 bytes: found by the name typed out
                           // in full, shown as far as the file holds it.
                           {"Mitterndorf im Steirischen Salzkammergut",
                            "A",
                            "Mitterndorf im Steirischen Salz",
                            {47.56, 13.93}}}) {
        SCOPED_TRACE(c.typed);
        const std::string coordinate = resolveCity(table, c.typed, c.country);
        const std::optional<LatLng> at = parseCoordinate(coordinate);
        ASSERT_TRUE(at.has_value()) << coordinate;
        EXPECT_NEAR(at->lat, c.near.lat, 0.05);
        EXPECT_NEAR(at->lng, c.near.lng, 0.05);
        const std::string lat = coordinate.substr(0, coordinate.find(','));
        const std::string lng = coordinate.substr(coordinate.find(',') + 1);
        EXPECT_EQ(lat.size() - lat.find('.'), 7u) << "six decimals";
        EXPECT_EQ(lng.size() - lng.find('.'), 7u) << "six decimals";
        bool listed = false;
        for (const CitySuggestion& s : suggestCities(table, c.typed))
            listed = listed || (s.text.rfind(c.display + ", ", 0) == 0 && s.coordinate == coordinate);
        EXPECT_TRUE(listed);
    }
}

TEST_F(ShippedCities, PutTheLargerOfTwoEqualNamesFirst) {
    // Freiburg im Breisgau (about 216,000 inhabitants) before the small Freiburg in Niedersachsen.
    const std::optional<LatLng> freiburg = parseCoordinate(resolveCity(table, "Freiburg", "D"));
    ASSERT_TRUE(freiburg.has_value());
    EXPECT_NEAR(freiburg->lat, 48.0, 0.1);
}

}  // namespace
}  // namespace pinforge
