#include "SourceReader.h"

#include "CsvReader.h"
#include "OgrReader.h"
#include "RegularFile.h"
#include "SqliteReader.h"
#include "platform/Cp1252.h"

namespace vorndb {

SourceResult readSource(const std::string& path, const std::string& table) {
    SourceResult result;
    if (path.empty()) {
        result.error = "Bitte w\xE4hlen Sie zuerst eine Datenquelle.";
        return result;
    }
    const std::string utf8Path = pinforge::cp1252ToUtf8(path);
    switch (fileKind(utf8Path)) {
        case FileKind::Regular:
            break;
        case FileKind::NotRegular:
            result.error = "'" + path + "' ist keine gew\xF6hnliche Datei und kann nicht importiert werden.";
            return result;
        case FileKind::Unreadable:
            result.error = "Die Datei '" + path + "' kann nicht gelesen werden.";
            return result;
    }
    if (hasSqliteHeader(utf8Path)) return readSqliteTable(utf8Path, table);
    if (ogrKindOf(utf8Path) != OgrKind::None) return readOgrSource(utf8Path, path, table);

    std::string bytes;
    if (!readRegularFile(utf8Path, bytes)) {
        result.error = "Die Datei '" + path + "' kann nicht gelesen werden.";
        return result;
    }
    CsvParse parse = parseCsv(bytes);
    if (parse.unclosedQuoteLine != 0) {
        result.error = "Die Datei '" + path + "' enth\xE4lt in Zeile " +
                       std::to_string(parse.unclosedQuoteLine) +
                       " ein Anf\xFChrungszeichen, das nicht geschlossen wird.";
        return result;
    }
    if (parse.table.columns.empty()) {
        result.error = "Die Datei '" + path + "' enth\xE4lt keine Kopfzeile mit Spaltennamen.";
        return result;
    }
    result.table = std::move(parse.table);
    return result;
}

}  // namespace vorndb
