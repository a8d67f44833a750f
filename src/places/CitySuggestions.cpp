#include "places/CitySuggestions.h"

#include "places/CityLookup.h"

namespace pinforge {

std::vector<CitySuggestion> suggestCities(CountryIndexTable& table, std::string_view typedCity) {
    const std::string key = cityLookupKey(typedCity);
    std::vector<CitySuggestion> suggestions;
    for (int slot = 0; slot < CountryIndexTable::kSlotCount; ++slot) {
        if (std::optional<CityRecord> found = lookupCityInSlot(table, slot, key)) {
            suggestions.push_back(
                CitySuggestion{found->displayName + ", " + std::string(CountryIndexTable::countryName(slot)),
                               found->coordinate, slot});
        }
    }
    return suggestions;
}

void CitySuggestionList::fill(CountryIndexTable& table, std::string_view typedCity) {
    clear();
    m_entries = suggestCities(table, typedCity);
    if (!m_entries.empty()) m_selected = 0;
}

void CitySuggestionList::clear() {
    m_entries.clear();
    m_selected = -1;
}

bool CitySuggestionList::select(int index) {
    if (index < -1 || index >= static_cast<int>(m_entries.size())) return false;
    m_selected = index;
    return true;
}

const CitySuggestion* CitySuggestionList::selected() const {
    return m_selected < 0 ? nullptr : &m_entries[static_cast<size_t>(m_selected)];
}

}  // namespace pinforge
