#pragma once
// The rows of one source (a CSV/TSV file or an SQLite table) as the library hands them on: column names
// and values, all Windows-1252. A value the source does not hold (SQL NULL, a short CSV row) is nullopt.

#include <optional>
#include <string>
#include <vector>

namespace vorndb {

struct SourceTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;  // each row has columns.size() values
};

// A source, or why it could not be read (German, Windows-1252).
struct SourceResult {
    std::optional<SourceTable> table;
    std::string error;
};

}  // namespace vorndb
