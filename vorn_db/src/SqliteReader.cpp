#include "SqliteReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "RegularFile.h"
#include "platform/AsciiFold.h"
#include "platform/Cp1252.h"

namespace vorndb {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Database openReadOnly(const std::string& utf8Path, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(utf8Path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        error =
            "Die Datenbank kann nicht ge\xF6"
            "ffnet werden.";
        return nullptr;
    }
    return db;
}

Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    if (!text || length <= 0) return std::string();
    return std::string(text, static_cast<std::size_t>(length));
}

// The table names as stored (UTF-8).
std::optional<std::vector<std::string>> tableNames(sqlite3* db) {
    // Fixed text, no name goes into it.
    Statement statement = prepare(db,
                                  "SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    if (!statement) return std::nullopt;
    std::vector<std::string> names;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        names.push_back(columnText(statement.get(), 0));
    if (rc != SQLITE_DONE) return std::nullopt;
    return names;
}

// "name" with every '"' doubled: an identifier, whatever the name holds.
std::string quotedIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

bool hasSqliteHeader(const std::string& utf8Path) {
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its NUL
    std::string head;
    return readRegularFile(utf8Path, head, sizeof kHeader) && head.size() == sizeof kHeader &&
           std::memcmp(head.data(), kHeader, sizeof kHeader) == 0;
}

std::optional<std::vector<std::string>> listSqliteTables(const std::string& utf8Path, std::string& error) {
    Database db = openReadOnly(utf8Path, error);
    if (!db) return std::nullopt;
    std::optional<std::vector<std::string>> names = tableNames(db.get());
    if (!names) {
        error = "Die Datenbank kann nicht gelesen werden.";
        return std::nullopt;
    }
    for (std::string& name : *names) name = pinforge::utf8ToCp1252Lossy(name);
    return names;
}

SourceResult readSqliteTable(const std::string& utf8Path, const std::string& table) {
    SourceResult result;
    Database db = openReadOnly(utf8Path, result.error);
    if (!db) return result;
    const std::optional<std::vector<std::string>> names = tableNames(db.get());
    if (!names) {
        result.error = "Die Datenbank kann nicht gelesen werden.";
        return result;
    }

    // Only a table the database lists is read; the name the user gave is matched against the list
    // (exactly first, then A-Z case-insensitively, as SQLite itself treats names).
    const std::string wanted = pinforge::cp1252ToUtf8(table);
    std::string chosen;
    if (wanted.empty()) {
        if (names->size() != 1) {
            result.error = names->empty() ? "Die Datenbank enth\xE4lt keine Tabelle."
                                          : "Bitte geben Sie die Tabelle an, die importiert werden soll.";
            return result;
        }
        chosen = names->front();
    } else if (std::find(names->begin(), names->end(), wanted) != names->end()) {
        chosen = wanted;
    } else {
        const auto match = std::find_if(names->begin(), names->end(), [&](const std::string& name) {
            return pinforge::equalsIgnoreAsciiCase(name, wanted);
        });
        if (match == names->end()) {
            result.error = "Die Tabelle '" + table + "' gibt es in der Datenbank nicht.";
            return result;
        }
        chosen = *match;
    }

    Statement statement = prepare(db.get(), "SELECT * FROM " + quotedIdentifier(chosen));
    if (!statement) {
        result.error = "Die Tabelle '" + table + "' kann nicht gelesen werden.";
        return result;
    }
    SourceTable source;
    const int columnCount = sqlite3_column_count(statement.get());
    for (int c = 0; c < columnCount; ++c) {
        const char* name = sqlite3_column_name(statement.get(), c);
        source.columns.push_back(pinforge::utf8ToCp1252Lossy(name ? name : ""));
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row(static_cast<std::size_t>(columnCount));
        for (int c = 0; c < columnCount; ++c) {
            if (sqlite3_column_type(statement.get(), c) == SQLITE_NULL) continue;
            row[static_cast<std::size_t>(c)] = pinforge::utf8ToCp1252Lossy(columnText(statement.get(), c));
        }
        source.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        result.error = "Die Tabelle kann nicht vollst\xE4ndig gelesen werden.";
        return result;
    }
    result.table = std::move(source);
    return result;
}

}  // namespace vorndb
