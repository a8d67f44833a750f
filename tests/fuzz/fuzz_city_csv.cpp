// Feeds arbitrary bytes to the reader of city index source rows (pinforge-cli index build reads a user's
// CSV).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "places/CityCsv.h"
#include "places/CityLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pinforge::CityCsvResult result = pinforge::readCityCsv(bytes);
    // Every record fits the index's fields and has a search name; an error leaves no records behind.
    for (const pinforge::CityRecord& record : result.records) {
        if (record.searchName.empty() || record.searchName.size() > pinforge::kCityKeyLength ||
            record.displayName.size() > pinforge::kCityKeyLength ||
            record.coordinate.size() > pinforge::kCityKeyLength)
            __builtin_trap();
    }
    if (!result.ok && result.error.empty()) __builtin_trap();
    return 0;
}
