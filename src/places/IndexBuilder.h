#pragma once
// Writes a city index file: the records sorted by search name (records with equal search names keep
// their given order) into a balanced B-tree, every leaf at the same depth, subtree counts filled in.

#include <string>
#include <vector>

#include "places/CityRecord.h"

namespace pinforge {

struct IndexBuildResult {
    bool ok = false;
    std::string error;  // German, Windows-1252, when !ok
    int height = 0;     // levels of the tree, 0 for an empty index
    int blocks = 0;     // nodes written
};

// Writes beside path and renames over it, so a failed build keeps an existing file. Fields are cut to
// 31 bytes. recordsPerNode (clamped to 2..64) is the fill of a full node; the file format stays the same,
// small values only make the tree deeper (used by tests).
[[nodiscard]] IndexBuildResult buildCityIndex(const std::string& path, std::vector<CityRecord> records,
                                              int recordsPerNode = 64);

}  // namespace pinforge
