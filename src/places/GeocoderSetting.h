#pragma once
// Which geocoding server the import asks: the setting "SERVER" of the section "GEOCODER" in the
// settings store, or a value given for one run (pinforge-cli import --geocoder). Empty (or no setting):
// the public Nominatim service; "none": no server at all, records are placed by their town. The
// answers are cached in the settings folder.

#include <optional>
#include <string>
#include <string_view>

#include "places/AddressGeocoder.h"
#include "settings/SettingsStore.h"

namespace pinforge {

inline constexpr std::string_view kGeocoderSection = "GEOCODER";
inline constexpr std::string_view kGeocoderServerKey = "SERVER";
inline constexpr std::string_view kGeocoderOff = "none";
// The cache file in the settings folder.
inline constexpr std::string_view kGeocoderCacheFile = "geocoder-cache.txt";

// The stored setting (Windows-1252), "" when there is none. Reading creates no key.
std::string storedGeocoderServer(const SettingsStore& store);

struct GeocoderChoice {
    std::optional<GeocoderOptions> options;  // none: no geocoder
    std::string error;                       // German, Windows-1252: the server text is no address
};

// The options for a server text (blanks around it ignored), with the cache in settingsFolder (with its
// trailing separator; empty: no cache file). An address that is not http:// or https:// is an error.
// Only the public service is asked at most once a second (its usage policy); a server of one's own is
// asked as fast as it answers.
GeocoderChoice geocoderChoice(std::string_view server, const std::string& settingsFolder);

}  // namespace pinforge
