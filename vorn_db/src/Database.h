#pragma once
// What a VORNDB_HANDLE stands for: the fields the caller registered, the source given up front (if
// any) and the reason of the last failure. VORNDB_Import runs here; the C exports only check their
// arguments and catch what must not cross the library boundary.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Linking.h"
#include "vorn_db.h"

// One imported record: the value of each field of the import, by field index.
struct VorndbRecord {
    std::vector<std::optional<std::string>> values;
};

struct VorndbDatabase {
    struct FieldDefinition {
        std::string name;
        std::string caption;
        std::int32_t maxLength = -1;
    };

    // A source given up front; the links are resolved against the field names at import.
    struct Preset {
        std::string path;
        std::string table;
        vorndb::SourceTable source;
        bool proposeLinks = true;
        std::vector<std::pair<std::string, std::size_t>> links;  // field name, column index
    };

    // What the caller passes to VORNDB_Import.
    struct ImportRequest {
        std::vector<std::string> names;
        std::vector<std::string> captions;
        VORNDB_LINKCALLBACK callback = nullptr;
        void* context = nullptr;
    };

    // For each field of an import (by index), the column of the source linked to it.
    using ColumnOfField = std::vector<std::optional<std::size_t>>;

    static constexpr std::int32_t kMaxFields = 64;

    bool allowDialog = false;
    std::string lastError;

    bool addField(const VORNDB_FIELDDEF& definition, std::int32_t index);
    // Reads the source now. links: field name and column name pairs; nullopt proposes them.
    bool setSource(const std::string& path, const std::string& table,
                   const std::optional<std::vector<std::pair<std::string, std::string>>>& links);
    // The records of an accepted linking, or nullopt (lastError says why; empty when the user gave up).
    std::optional<std::vector<VorndbRecord>> runImport(const ImportRequest& request);

private:
    // The preset's links for the import's field names, or nullopt for an unknown or doubly linked field.
    std::optional<ColumnOfField> presetLinks(const ImportRequest& request);
    std::vector<VorndbRecord> recordsOf(const vorndb::SourceTable& source,
                                        const ColumnOfField& columnOfField) const;

    std::vector<std::optional<FieldDefinition>> m_fields;  // by field index
    std::optional<Preset> m_preset;
    std::string m_lastPath;  // the dialog starts at the source of the last successful import
    std::string m_lastTable;
};
