#pragma once
// Opens a source by its content: an SQLite database when the file starts with the SQLite header,
// otherwise a CSV/TSV text file.

#include <string>

#include "SourceTable.h"

namespace vorndb {

// path and table are Windows-1252; table is used only for SQLite databases.
SourceResult readSource(const std::string& path, const std::string& table);

}  // namespace vorndb
