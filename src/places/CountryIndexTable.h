#pragma once
// The five country indexes the program searches, in their fixed order (A, B, CH, D, LI). Created with every
// slot closed; openAll() opens each slot that is not open yet (the marker editor calls it every time it is
// created, so a file that appears later is picked up); a slot that opened stays open until close or
// destruction. A missing or damaged file leaves its slot unavailable, silently.

#include <array>
#include <string>
#include <string_view>

#include "places/CityIndex.h"

namespace pinforge {

class CountryIndexTable {
public:
    static constexpr int kSlotCount = 5;
    // Cache limit of every country index, enough to keep a whole shipped file in memory.
    static constexpr long long kCacheLimit = 12288000;

    CountryIndexTable() = default;
    ~CountryIndexTable();
    CountryIndexTable(const CountryIndexTable&) = delete;
    CountryIndexTable& operator=(const CountryIndexTable&) = delete;

    // Opens every closed slot from folder + code + "_01.dat". folder (the program folder) ends with the
    // separator.
    void openAll(const std::string& folder);
    // Releases each slot's path and closes its file.
    void closeAll();

    // Requires: 0 <= slot < kSlotCount (slots are 0-based here: 0 is "A").
    bool isAvailable(int slot) const;
    CityIndex& index(int slot) { return m_indexes[static_cast<size_t>(slot)]; }

    // The code that names the slot's file ("A", "B", "CH", "D", "LI").
    static std::string_view code(int slot);
    // The country name shown to the user, Windows-1252 ("Österreich", "Belgien", ...).
    static std::string_view countryName(int slot);
    // The file name of a slot: code + "_01.dat".
    static std::string fileName(int slot);

private:
    std::array<CityIndex, kSlotCount> m_indexes;
};

}  // namespace pinforge
