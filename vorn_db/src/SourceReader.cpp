#include "SourceReader.h"

#include <cstdio>

#include "CsvReader.h"
#include "SqliteReader.h"
#include "platform/Cp1252.h"

namespace vorndb {
namespace {

bool readWholeFile(const std::string& utf8Path, std::string& bytes) {
    std::FILE* file = std::fopen(utf8Path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

SourceResult readSource(const std::string& path, const std::string& table) {
    SourceResult result;
    if (path.empty()) {
        result.error = "Bitte w\xE4hlen Sie zuerst eine Datenquelle.";
        return result;
    }
    const std::string utf8Path = pinforge::cp1252ToUtf8(path);
    if (hasSqliteHeader(utf8Path)) return readSqliteTable(utf8Path, table);

    std::string bytes;
    if (!readWholeFile(utf8Path, bytes)) {
        result.error = "Die Datei '" + path + "' kann nicht gelesen werden.";
        return result;
    }
    result.table = parseCsv(bytes);
    if (result.table->columns.empty()) {
        result.table.reset();
        result.error = "Die Datei '" + path + "' enth\xE4lt keine Kopfzeile mit Spaltennamen.";
    }
    return result;
}

}  // namespace vorndb
