// Feeds arbitrary bytes to the record library's CSV/TSV reader, the way a user's table file arrives. The
// reader's source is compiled into the fuzzer (a fuzzer loading the shared library would see no coverage).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vorndb::CsvParse parse = vorndb::parseCsv(bytes);
    // Every row has exactly one value per column, whatever the file held; an unclosed quote leaves none.
    if (parse.unclosedQuoteLine != 0 && !parse.table.columns.empty()) __builtin_trap();
    for (const auto& row : parse.table.rows)
        if (row.size() != parse.table.columns.size()) __builtin_trap();
    return 0;
}
