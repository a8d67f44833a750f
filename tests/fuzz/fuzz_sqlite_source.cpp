// Feeds arbitrary bytes as an SQLite file to the record library's SQLite source, the way a user's database
// arrives: a damaged or hostile file must give an error or rows, never a crash. The reader's source is
// compiled into the fuzzer, so the coverage guides it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SqliteReader.h"

namespace {

// One file for the whole run, rewritten for each input.
const std::string& inputPath() {
    static const std::string path = [] {
        char name[] = "/tmp/pinforge-fuzz-sqlite-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = inputPath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();

    if (!vorndb::hasSqliteHeader(path)) return 0;
    std::string error;
    const auto tables = vorndb::listSqliteTables(path, error);
    if (!tables) return 0;
    for (const std::string& table : *tables) {
        const vorndb::SourceResult result = vorndb::readSqliteTable(path, table);
        if (!result.table) continue;
        for (const auto& row : result.table->rows)
            if (row.size() != result.table->columns.size()) __builtin_trap();
    }
    return 0;
}
