#include "places/CityLookup.h"

#include "platform/AsciiFold.h"

namespace pinforge {

std::string cityLookupKey(std::string_view typed) {
    return std::string(typed.substr(0, kCityKeyLength));
}

std::optional<CityRecord> lookupCityInSlot(CountryIndexTable& table, int slot, std::string_view key) {
    if (slot < 0 || slot >= CountryIndexTable::kSlotCount || !table.isAvailable(slot)) return std::nullopt;
    CityIndex& index = table.index(slot);
    if (!index.find(key, CityIndex::FindMode::EqualKey, CityIndex::Direction::FirstEqual)) {
        (void)index.releasePath();
        (void)index.unpinAll();
        return std::nullopt;
    }
    if (index.path().empty()) return std::nullopt;
    std::optional<CityRecord> found = index.cursorRecord();
    if (!index.releasePath()) {
        (void)index.releasePath();
        (void)index.unpinAll();
        return std::nullopt;
    }
    return found;
}

std::string resolveCity(CountryIndexTable& table, std::string_view city, std::string_view countryCode) {
    const std::string key = cityLookupKey(city);
    for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot) {
        if (!countryCode.empty() && !equalsIgnoreAsciiCase(countryCode, CountryIndexTable::code(slot)))
            continue;
        if (std::optional<CityRecord> found = lookupCityInSlot(table, slot, key)) return found->coordinate;
    }
    return std::string();
}

}  // namespace pinforge
