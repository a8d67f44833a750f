#include "places/CountryIndexTable.h"

#include <array>

#include "platform/Cp1252Literal.h"
#include "platform/Paths.h"

namespace pinforge {
namespace {

struct Country {
    std::string_view code;
    std::string_view name;  // Windows-1252
};

constexpr std::array<Country, CountryIndexTable::kSlotCount> kCountries{{
    {"A", "Österreich"_cp1252},
    {"B", "Belgien"},
    {"CH", "Schweiz"},
    {"D", "Deutschland"},
    {"LI", "Liechtenstein"},
}};

}  // namespace

CountryIndexTable::~CountryIndexTable() {
    closeAll();
}

void CountryIndexTable::openAll(const std::string& folder) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        CityIndex& slotIndex = index(slot);
        if (slotIndex.isOpen()) continue;
        (void)slotIndex.paged().setCacheLimit(kCacheLimit);
        // A missing or damaged file leaves the slot closed and unavailable; the next call tries again.
        (void)slotIndex.open(folder + fileName(slot));
    }
}

void CountryIndexTable::closeAll() {
    for (CityIndex& slotIndex : m_indexes) (void)slotIndex.close();
}

bool CountryIndexTable::isAvailable(int slot) const {
    const CityIndex& slotIndex = m_indexes[static_cast<size_t>(slot)];
    return slotIndex.isOpen() && slotIndex.rootBlock() != 0;
}

std::string_view CountryIndexTable::code(int slot) {
    return kCountries[static_cast<size_t>(slot)].code;
}

std::string_view CountryIndexTable::countryName(int slot) {
    return kCountries[static_cast<size_t>(slot)].name;
}

std::string CountryIndexTable::fileName(int slot) {
    return std::string(code(slot)) + "_01.dat";
}

}  // namespace pinforge
