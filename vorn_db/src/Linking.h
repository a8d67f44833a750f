#pragma once
// A source chosen for an import and, for each field of the import (by index), the column linked to it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "SourceTable.h"

namespace vorndb {

struct Linking {
    std::string path;   // Windows-1252, as chosen
    std::string table;  // the SQLite table; empty for a text file
    SourceTable source;
    std::vector<std::optional<std::size_t>> columnOfField;  // index into source.columns
};

}  // namespace vorndb
