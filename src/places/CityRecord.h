#pragma once
// One city of a country index: search name, display name and coordinate text, each Windows-1252 and at
// most 31 characters in the file (see IndexNode.h for the record layout).

#include <string>

namespace pinforge {

struct CityRecord {
    std::string searchName;   // the key the index is ordered and searched by
    std::string displayName;  // the name shown to the user
    std::string coordinate;   // "latitude,longitude", copied verbatim into a marker

    bool operator==(const CityRecord&) const = default;
};

}  // namespace pinforge
