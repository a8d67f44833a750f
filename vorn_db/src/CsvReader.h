#pragma once
// Reads a delimited text file: a header row of column names, then one record per row. The separator
// (comma, semicolon or TAB) is the one the header row uses most, outside quotes. Fields may be quoted
// with '"', holding separators, doubled quotes and line breaks. The bytes are UTF-8 (with or without a
// byte order mark) when they are valid UTF-8, otherwise Windows-1252; values come out as Windows-1252.

#include <string_view>

#include "SourceTable.h"

namespace vorndb {

// The separator the header row of text uses: ',', ';' or '\t' (',' when it uses none).
char detectSeparator(std::string_view text);

// Parses the whole file content. Empty lines are skipped; a row with fewer fields than the header gets
// nullopt for the rest, fields beyond the header are dropped. Column names are trimmed.
SourceTable parseCsv(std::string_view bytes);

}  // namespace vorndb
