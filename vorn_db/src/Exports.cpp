// The C exports of vorn_db. Each checks its arguments, hands the work to VorndbDatabase and keeps every
// exception on this side of the library boundary.
//
// A record list is an array of record handles with one null handle after the last, so that
// VORNDB_GetCategoryDeleteChildList can release it knowing nothing but the list.

#include <limits>
#include <memory>
#include <new>

#include "Database.h"
#include "vorn_db.h"

namespace {

constexpr const char* kOutOfMemory = "Nicht gen\xFCgend Arbeitsspeicher.";

std::vector<std::string> nameTable(const char* const* names, int32_t count) {
    std::vector<std::string> table;
    table.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i) table.emplace_back(names && names[i] ? names[i] : "");
    return table;
}

void releaseList(VORNDB_RECORD* list) {
    if (!list) return;
    for (VORNDB_RECORD* entry = list; *entry; ++entry) delete *entry;
    delete[] list;
}

}  // namespace

extern "C" {

VORNDB_API VORNDB_HANDLE VORNDB_OpenDB(const char* fileName, const char* tableName, void*, void*, int32_t,
                                       int32_t, int32_t, int32_t allowDialog) {
    try {
        auto db = std::make_unique<VorndbDatabase>();
        db->allowDialog = allowDialog != 0;
        if (fileName && *fileName && !db->setSource(fileName, tableName ? tableName : "", std::nullopt))
            return nullptr;
        return db.release();
    } catch (...) {
        return nullptr;
    }
}

VORNDB_API int32_t VORNDB_AddField(VORNDB_HANDLE db, const VORNDB_FIELDDEF* definition, int32_t fieldIndex,
                                   int32_t) {
    if (!db) return 0;
    try {
        if (!definition || definition->structSize < static_cast<int32_t>(sizeof(VORNDB_FIELDDEF))) {
            db->lastError = "Die Felddefinition ist ung\xFCltig.";
            return 0;
        }
        return db->addField(*definition, fieldIndex) ? 1 : 0;
    } catch (...) {
        db->lastError = kOutOfMemory;
        return 0;
    }
}

VORNDB_API int32_t VORNDB_SetSource(VORNDB_HANDLE db, const char* sourcePath, const char* tableName,
                                    int32_t linkCount, const char* const* linkFields,
                                    const char* const* linkColumns) {
    if (!db) return 0;
    try {
        std::optional<std::vector<std::pair<std::string, std::string>>> links;
        if (linkCount != VORNDB_LINKS_PROPOSED) {
            if (linkCount < 0 || (linkCount > 0 && (!linkFields || !linkColumns))) {
                db->lastError = "Die Verkn\xFCpfungen sind ung\xFCltig.";
                return 0;
            }
            links.emplace();
            for (int32_t i = 0; i < linkCount; ++i) {
                if (!linkFields[i] || !linkColumns[i]) {
                    db->lastError = "Die Verkn\xFCpfungen sind ung\xFCltig.";
                    return 0;
                }
                links->emplace_back(linkFields[i], linkColumns[i]);
            }
        }
        return db->setSource(sourcePath ? sourcePath : "", tableName ? tableName : "", links) ? 1 : 0;
    } catch (...) {
        db->lastError = kOutOfMemory;
        return 0;
    }
}

VORNDB_API int32_t VORNDB_Import(VORNDB_HANDLE db, void*, const char*, const char*, int32_t,
                                 void* callbackContext, int32_t, int32_t* recordCount,
                                 VORNDB_RECORD** recordList, int32_t fieldCount,
                                 const char* const* fieldNames, const char* const* fieldCaptions,
                                 VORNDB_LINKCALLBACK callback) {
    if (recordCount) *recordCount = 0;
    if (recordList) *recordList = nullptr;
    if (!db || !recordCount || !recordList) return 0;
    if (fieldCount < 1 || fieldCount > VorndbDatabase::kMaxFields || !fieldNames) {
        db->lastError = "Die Liste der Datenfelder ist ung\xFCltig.";
        return 0;
    }
    VORNDB_RECORD* list = nullptr;
    std::size_t filled = 0;
    try {
        const VorndbDatabase::ImportRequest request{
            nameTable(fieldNames, fieldCount),
            nameTable(fieldCaptions ? fieldCaptions : fieldNames, fieldCount), callback, callbackContext};
        std::optional<std::vector<VorndbRecord>> records = db->runImport(request);
        if (!records) return 0;
        if (records->size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            db->lastError = "Die Datenquelle enth\xE4lt zu viele Datens\xE4tze.";
            return 0;
        }
        list = new VORNDB_RECORD[records->size() + 1]();
        for (VorndbRecord& record : *records) list[filled++] = new VorndbRecord(std::move(record));
        *recordCount = static_cast<int32_t>(filled);
        *recordList = list;
        return 1;
    } catch (...) {
        releaseList(list);  // null-filled past the records made so far
        db->lastError = kOutOfMemory;
        return 0;
    }
}

VORNDB_API const char* VORNDB_GetData(VORNDB_HANDLE db, int32_t fieldIndex, VORNDB_RECORD record, int32_t,
                                      void*, int32_t, int32_t) {
    if (!db || !record || fieldIndex < 0 || static_cast<std::size_t>(fieldIndex) >= record->values.size())
        return nullptr;
    const std::optional<std::string>& value = record->values[static_cast<std::size_t>(fieldIndex)];
    return value ? value->c_str() : nullptr;
}

VORNDB_API void VORNDB_GetCategoryDeleteChildList(VORNDB_RECORD* recordList) {
    releaseList(recordList);
}

VORNDB_API const char* VORNDB_GetLastError(VORNDB_HANDLE db) {
    return db ? db->lastError.c_str() : "";
}

VORNDB_API void VORNDB_CloseDB(VORNDB_HANDLE db) {
    delete db;
}

}  // extern "C"
