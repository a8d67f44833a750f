#pragma once
// Reads a delimited text file: a header row of column names, then one record per row. The separator
// is the one a first line "sep=X" names (as spreadsheet programs write it; the line is no record), or
// else the one of comma, semicolon and TAB that the header row uses most, outside quotes. Fields may be
// quoted with '"', holding separators, doubled quotes and line breaks; a quote that is never closed
// makes the whole file unreadable rather than swallowing the rest of it. The bytes are UTF-16 when they
// start with its byte order mark (either order), UTF-8 (with or without a byte order mark) when they
// are valid UTF-8, otherwise Windows-1252; values come out as Windows-1252.

#include <cstddef>
#include <string_view>

#include "SourceTable.h"

namespace vorndb {

// The separator the header row of text uses: ',', ';' or '\t' (',' when it uses none).
char detectSeparator(std::string_view text);

struct CsvParse {
    SourceTable table;
    // The line (1-based, as an editor counts them) where a quote opened that is never closed; 0 when
    // every quote is closed. Then the table is empty.
    std::size_t unclosedQuoteLine = 0;
};

// Parses the whole file content. Empty lines are skipped; a row with fewer fields than the header gets
// nullopt for the rest, fields beyond the header are dropped. Column names are trimmed.
CsvParse parseCsv(std::string_view bytes);

}  // namespace vorndb
