#include "Database.h"

#include <memory>

#include "LinkChooser.h"
#include "LinkProposal.h"
#include "SourceReader.h"
#include "platform/AsciiFold.h"

namespace {

// Offers the linking to the caller's callback: one call per linked field in field order, the last one
// flagged; one call with linked = 0 when nothing is linked. Stops at the first rejection.
bool offerLinking(const VorndbDatabase::ImportRequest& request,
                  const VorndbDatabase::ColumnOfField& columnOfField) {
    if (!request.callback) return true;
    std::vector<std::size_t> linked;
    for (std::size_t f = 0; f < columnOfField.size(); ++f)
        if (columnOfField[f]) linked.push_back(f);
    if (linked.empty()) return request.callback(request.context, "", 0, 1) != 0;
    for (std::size_t k = 0; k < linked.size(); ++k) {
        const bool last = k + 1 == linked.size();
        if (request.callback(request.context, request.names[linked[k]].c_str(), 1, last ? 1 : 0) == 0)
            return false;
    }
    return true;
}

}  // namespace

bool VorndbDatabase::addField(const VORNDB_FIELDDEF& definition, std::int32_t index) {
    if (index < 0 || index >= kMaxFields || !definition.name) return false;
    if (m_fields.size() <= static_cast<std::size_t>(index))
        m_fields.resize(static_cast<std::size_t>(index) + 1);
    m_fields[static_cast<std::size_t>(index)] = FieldDefinition{
        definition.name, definition.caption ? definition.caption : definition.name, definition.maxLength};
    return true;
}

bool VorndbDatabase::setSource(const std::string& path, const std::string& table,
                               const std::optional<std::vector<std::pair<std::string, std::string>>>& links) {
    m_preset.reset();
    vorndb::SourceResult read = vorndb::readSource(path, table);
    if (!read.table) {
        lastError = read.error;
        return false;
    }
    Preset preset{path, table, std::move(*read.table), !links.has_value(), {}};
    if (links) {
        for (const auto& [field, column] : *links) {
            const std::optional<std::size_t> index = vorndb::findColumn(preset.source.columns, column);
            if (!index) {
                lastError = "Die Spalte '" + column + "' gibt es in der Datenquelle nicht.";
                return false;
            }
            preset.links.emplace_back(field, *index);
        }
    }
    m_preset = std::move(preset);
    lastError.clear();
    return true;
}

std::optional<VorndbDatabase::ColumnOfField> VorndbDatabase::presetLinks(const ImportRequest& request) {
    if (m_preset->proposeLinks) return vorndb::proposeLinks(request.names, m_preset->source.columns);
    ColumnOfField columnOfField(request.names.size());
    for (const auto& [field, column] : m_preset->links) {
        std::size_t f = 0;
        while (f < request.names.size() && !pinforge::equalsIgnoreAsciiCase(request.names[f], field)) ++f;
        if (f == request.names.size()) {
            lastError = "Das Datenfeld '" + field + "' gibt es nicht.";
            return std::nullopt;
        }
        if (columnOfField[f]) {
            lastError = "Das Datenfeld '" + field + "' ist mehrfach verkn\xFCpft.";
            return std::nullopt;
        }
        columnOfField[f] = column;
    }
    return columnOfField;
}

std::vector<VorndbRecord> VorndbDatabase::recordsOf(const vorndb::SourceTable& source,
                                                    const ColumnOfField& columnOfField) const {
    std::vector<VorndbRecord> records;
    records.reserve(source.rows.size());
    for (const auto& row : source.rows) {
        VorndbRecord record;
        record.values.resize(columnOfField.size());
        for (std::size_t f = 0; f < columnOfField.size(); ++f) {
            const std::optional<std::size_t> column = columnOfField[f];
            if (!column || *column >= row.size() || !row[*column]) continue;
            std::string value = *row[*column];
            if (f < m_fields.size() && m_fields[f] && m_fields[f]->maxLength >= 0 &&
                value.size() > static_cast<std::size_t>(m_fields[f]->maxLength))
                value.resize(static_cast<std::size_t>(m_fields[f]->maxLength));
            record.values[f] = std::move(value);
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<std::vector<VorndbRecord>> VorndbDatabase::runImport(const ImportRequest& request) {
    lastError.clear();
    if (m_preset) {
        const std::optional<ColumnOfField> columnOfField = presetLinks(request);
        if (!columnOfField) return std::nullopt;
        if (!offerLinking(request, *columnOfField)) {
            lastError = "Die Verkn\xFCpfung der Datenfelder wurde nicht angenommen.";
            return std::nullopt;
        }
        return recordsOf(m_preset->source, *columnOfField);
    }

    std::unique_ptr<vorndb::LinkChooser> chooser =
        allowDialog ? vorndb::makeLinkChooser(request.names, request.captions, m_lastPath, m_lastTable)
                    : nullptr;
    if (!chooser) {
        lastError = "Es wurde keine Datenquelle angegeben.";
        return std::nullopt;
    }
    // The user may correct a rejected linking as often as needed, or give up.
    for (;;) {
        std::optional<vorndb::Linking> linking = chooser->choose();
        if (!linking) return std::nullopt;
        if (linking->columnOfField.size() != request.names.size()) return std::nullopt;
        if (!offerLinking(request, linking->columnOfField)) continue;
        m_lastPath = linking->path;
        m_lastTable = linking->table;
        return recordsOf(linking->source, linking->columnOfField);
    }
}
