#pragma once
// Helpers of the record database tests: the real vorn_db.so bound through the bridge, sources written
// into a temporary folder (text files as bytes, SQLite databases from SQL), a small city index for the
// city lookups, and a raw read of a source through the C interface.

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "markers/MarkerList.h"
#include "places/CountryIndexTable.h"
#include "places/DatabaseImport.h"
#include "places/IndexBuilder.h"
#include "places/RecordDbBridge.h"
#include "support/RecordingDesktop.h"
#include "support/TempFolder.h"

namespace pinforge::testing {

// Executes SQL on a new database file; false (with the reason in error) when a statement fails.
inline bool createSqlite(const std::string& path, const std::string& sql, std::string* error = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message && error) *error = message;
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

// The names of the tables a database holds, read straight with SQLite.
inline std::vector<std::string> sqliteTables(const std::string& path) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                           &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}

using RawRow = std::vector<std::optional<std::string>>;

// What the library delivers for a source: per record, the text of each of the given fields (null as
// nullopt). linkCount as VORNDB_SetSource takes it. Nullopt when the source or the import failed; then
// error holds the library's reason.
inline std::optional<std::vector<RawRow>> readThroughLibrary(
    const RecordDbBridge& bridge, const std::string& path, const std::string& table,
    const std::vector<std::string>& fieldNames, const std::vector<std::string>& linkFields,
    const std::vector<std::string>& linkColumns, bool propose, std::string& error) {
    const RecordDbBridge::Exports& x = bridge.exports();
    VORNDB_HANDLE db = x.openDb(nullptr, nullptr, nullptr, nullptr, 0, 2, 0, 0);
    std::vector<const char*> names, fields, columns;
    for (const std::string& name : fieldNames) names.push_back(name.c_str());
    for (const std::string& field : linkFields) fields.push_back(field.c_str());
    for (const std::string& column : linkColumns) columns.push_back(column.c_str());
    std::optional<std::vector<RawRow>> rows;
    const int linkCount = propose ? VORNDB_LINKS_PROPOSED : static_cast<int>(fields.size());
    std::int32_t count = 0;
    VORNDB_RECORD* list = nullptr;
    if (x.setSource(db, path.c_str(), table.c_str(), linkCount, fields.data(), columns.data()) &&
        x.importRecords(db, nullptr, nullptr, nullptr, 0, nullptr, 292, &count, &list,
                        static_cast<std::int32_t>(names.size()), names.data(), names.data(), nullptr)) {
        rows.emplace();
        for (std::int32_t r = 0; r < count; ++r) {
            RawRow row;
            for (std::size_t f = 0; f < names.size(); ++f) {
                const char* value = x.getData(db, static_cast<std::int32_t>(f), list[r], 1, nullptr, 0, 1);
                row.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            }
            rows->push_back(std::move(row));
        }
        x.deleteRecordList(list);
    }
    error = x.lastError(db);
    x.closeDb(db);
    return rows;
}

// A bound bridge, a city index folder with Wien (A) and Berlin (D, A), a marker list and a desktop.
class ImportFixture {
public:
    static constexpr const char* kWien = "48.2082,16.3738";
    static constexpr const char* kBerlinD = "52.52,13.405";
    static constexpr const char* kBerlinA = "47.9,13.1";

    ImportFixture() {
        bridge.bind(VORNDB_LIBRARY_PATH);
        (void)buildCityIndex(folder.file("A_01.dat"),
                             {{"Berlin", "Berlin", kBerlinA}, {"Wien", "Wien", kWien}});
        (void)buildCityIndex(folder.file("D_01.dat"), {{"Berlin", "Berlin", kBerlinD}});
        indexes.openAll(folder.path());
    }

    // A text source written into the folder.
    std::string textSource(const std::string& name, const std::string& bytes) const {
        writeFile(folder.file(name), bytes);
        return folder.file(name);
    }

    ImportOutcome run(const ImportSource& source, const ImportStyle& style = {}) {
        return importFromDatabase(bridge, indexes, markers, style, desktop, &source);
    }
    ImportOutcome run(const std::string& path, std::vector<std::pair<std::string, std::string>> links) {
        return run(ImportSource{path, "", std::move(links)});
    }

    TempFolder folder;
    RecordDbBridge bridge;
    CountryIndexTable indexes;
    MarkerList markers;
    RecordingDesktop desktop;
};

}  // namespace pinforge::testing
