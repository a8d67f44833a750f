#pragma once
// Reads one table (or view) of an SQLite database, read-only. The table name is checked against the
// tables the database lists and then quoted as an identifier, so no name changes what a statement does.
// Values come out as Windows-1252; SQL NULL as nullopt.

#include <optional>
#include <string>
#include <vector>

#include "SourceTable.h"

namespace vorndb {

// Whether the path is a regular file that starts with the SQLite file header.
bool hasSqliteHeader(const std::string& utf8Path);

// The names of the tables and views (Windows-1252, sorted), or nullopt with error set.
std::optional<std::vector<std::string>> listSqliteTables(const std::string& utf8Path, std::string& error);

// The rows of table (Windows-1252); an empty table name chooses the only table of the database.
SourceResult readSqliteTable(const std::string& utf8Path, const std::string& table);

}  // namespace vorndb
