#pragma once
// The suggestion list of the marker editor's "Vorschlag:" button, without the window: one entry per
// country that holds the typed city, in table order, each with the city's coordinate attached.

#include <string>
#include <string_view>
#include <vector>

#include "places/CountryIndexTable.h"

namespace pinforge {

struct CitySuggestion {
    std::string text;        // display name + ", " + country name (Windows-1252)
    std::string coordinate;  // the record's coordinate text
    int slot = 0;            // the CountryIndexTable slot it came from
};

// At most one suggestion per available country: the first city in key order whose search name equals the
// typed text cut to 31 bytes (not trimmed).
std::vector<CitySuggestion> suggestCities(CountryIndexTable& table, std::string_view typedCity);

// The drop-down list's contents and selection.
class CitySuggestionList {
public:
    // "Vorschlag:": empties the list, fills it from the table and selects the first entry (if any).
    void fill(CountryIndexTable& table, std::string_view typedCity);
    void clear();

    const std::vector<CitySuggestion>& entries() const { return m_entries; }
    // -1 when nothing is selected.
    int selectedIndex() const { return m_selected; }
    // Selects an entry, or nothing with -1; false (selection unchanged) for any other index.
    bool select(int index);
    // The selected entry, or nullptr ("Einfügen" then does nothing).
    const CitySuggestion* selected() const;

private:
    std::vector<CitySuggestion> m_entries;
    int m_selected = -1;
};

}  // namespace pinforge
