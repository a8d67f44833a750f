#pragma once
// City lookups over the country indexes, shared by the marker editor's suggestions and the database
// import. Lookups compare search names with the index's A-Z case folding; there is no prefix or fuzzy
// matching. All text is Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "places/CityRecord.h"
#include "places/CountryIndexTable.h"

namespace pinforge {

// A lookup key holds at most this many bytes; longer input is cut, never trimmed.
inline constexpr std::size_t kCityKeyLength = 31;

// The typed text cut to kCityKeyLength bytes.
std::string cityLookupKey(std::string_view typed);

// The first record in key order whose search name equals key, in one slot of the table; nothing when
// the slot is unavailable, the city is not there or the file cannot be read (then no block stays pinned).
// Requires: 0 <= slot < CountryIndexTable::kSlotCount.
std::optional<CityRecord> lookupCityInSlot(CountryIndexTable& table, int slot, std::string_view key);

// The coordinate text the database import uses for a city: the first slot in table order that holds the
// city (cut to 31 bytes) decides. A non-empty countryCode restricts the search to the slot with that code,
// compared A-Z case-insensitively ("ch" is Schweiz; a country name such as "Schweiz" matches no slot).
// Empty when no searched slot holds the city.
std::string resolveCity(CountryIndexTable& table, std::string_view city, std::string_view countryCode);

}  // namespace pinforge
