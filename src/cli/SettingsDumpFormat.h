#pragma once
// The JSON-lines form of the whole store that `settings dump` writes and `settings load` reads: one object
// {"section":...,"key":...,"value":...} a line, UTF-8, in store order. Every byte a stored text can hold
// survives the round trip (the five bytes Windows-1252 leaves undefined travel as C1 controls).

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "settings/SettingsEntry.h"

namespace pinforge::cli {

// One entry as a dump line, ending with '\n'.
std::string dumpLine(std::string_view section, std::string_view key, std::string_view value);

struct DumpReading {
    std::vector<EntryTexts> entries;  // Windows-1252, in line order; blank lines are skipped
    std::size_t failedLine = 0;       // the number (from 1) of the first line that is no entry; 0: none
    std::string reason;               // why, UTF-8, when failedLine != 0
};

// Reads lines until the first one that is no entry of a dump (not an object of three texts, a text
// Windows-1252 cannot hold, or one too long for the settings file). CR LF line ends are accepted.
DumpReading readDumpLines(std::istream& in);

}  // namespace pinforge::cli
