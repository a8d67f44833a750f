#pragma once
// Proposes which column of a source goes into which field, from the column names: "Koordinate" for
// LATLNG, "Stadt" or "Ort" for CITY, "Land" for COUNTRY, "Name" or "Beschreibung" for DESCRIPTION, ...
// Names are compared A-Z case-insensitively with blanks, '_' and '-' ignored, so "Click_Text" and
// "clicktext" are one name. Each column is proposed for one field at most.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vorndb {

// For each field name (by index), the proposed column index into columns, or nullopt. A column named
// exactly like the field wins over the other names the field is known by.
std::vector<std::optional<std::size_t>> proposeLinks(const std::vector<std::string>& fieldNames,
                                                     const std::vector<std::string>& columns);

// The index of the column named name (exactly first, then A-Z case-insensitively), or nullopt.
std::optional<std::size_t> findColumn(const std::vector<std::string>& columns, const std::string& name);

}  // namespace vorndb
