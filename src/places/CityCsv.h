#pragma once
// Reads the source rows of a city index: UTF-8 CSV, one city per row, search_name,display_name,coordinate.
// Fields may be quoted ("..." with "" for a quote); an unquoted coordinate may hold its comma
// ("Wien,Wien,48.208490,16.372080"), since every field after the second belongs to the coordinate.
// An optional header row "search_name,display_name,coordinate", a UTF-8 BOM and empty rows are skipped.
// Names longer than the index's 31 bytes keep their first 31 bytes, which is all the lookup compares.

#include <string>
#include <string_view>
#include <vector>

#include "places/CityRecord.h"

namespace pinforge {

struct CityCsvResult {
    bool ok = false;
    std::string error;                 // German, Windows-1252, with the row number, when !ok
    std::vector<CityRecord> records;   // Windows-1252, in input order
    long long skippedUnencodable = 0;  // rows with text Windows-1252 cannot hold
    long long skippedTooLong = 0;      // rows with a coordinate longer than 31 bytes
};

[[nodiscard]] CityCsvResult readCityCsv(std::string_view utf8Text);

}  // namespace pinforge
