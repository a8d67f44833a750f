#pragma once
// Opens a source by its content and name: an SQLite database when the file starts with the SQLite
// header, a spreadsheet or map file by its extension (OgrReader.h), otherwise a CSV/TSV text file.
// Only regular files are read.

#include <string>

#include "SourceTable.h"

namespace vorndb {

// path and table are Windows-1252; table chooses the table of an SQLite database or the sheet of a
// spreadsheet.
SourceResult readSource(const std::string& path, const std::string& table);

}  // namespace vorndb
