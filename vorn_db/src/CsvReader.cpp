#include "CsvReader.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/Cp1252.h"

namespace vorndb {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t minimum = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The file's text as Windows-1252. A file that is valid UTF-8 is taken as UTF-8 (pure ASCII reads the
// same either way); what Windows-1252 cannot hold becomes '?'.
std::string toCp1252(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return pinforge::utf8ToCp1252Lossy(bytes.substr(3));
    if (isValidUtf8(bytes)) return pinforge::utf8ToCp1252Lossy(bytes);
    return std::string(bytes);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Splits text into records of fields. A quote opens a quoted field only at the start of a field
// (blanks before it are dropped); inside, a doubled quote is one quote and separators and line breaks
// are part of the value. Blanks after the closing quote are dropped, anything else is kept.
std::vector<std::vector<std::string>> splitRecords(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    bool quoted = false;           // the current field had a quoted part
    bool recordHadQuotes = false;  // so "" alone on a line is a record, not an empty line
    std::string pendingBlanks;     // blanks after a closing quote, kept only if more text follows

    auto endField = [&] {
        fields.push_back(std::move(field));
        field.clear();
        recordHadQuotes = recordHadQuotes || quoted;
        quoted = false;
        pendingBlanks.clear();
    };
    auto endRecord = [&] {
        const bool emptyLine = fields.size() == 1 && fields[0].empty() && !recordHadQuotes;
        if (!emptyLine) records.push_back(std::move(fields));
        fields.clear();
        recordHadQuotes = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            endField();
            endRecord();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '"' && !quoted && trimmed(field).empty()) {
            field.clear();
            inQuotes = true;
            quoted = true;
        } else if (quoted && isBlank(c)) {
            pendingBlanks += c;
        } else {
            field += pendingBlanks;
            pendingBlanks.clear();
            field += c;
        }
    }
    if (!field.empty() || !fields.empty() || quoted) {
        endField();
        endRecord();
    }
    return records;
}

}  // namespace

char detectSeparator(std::string_view text) {
    // Ties prefer TAB, then ';', then ',': a header that holds none of them is one column.
    static constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
    std::array<std::size_t, 3> counts{};
    bool inQuotes = false;
    for (const char c : text) {
        if (c == '"') inQuotes = !inQuotes;
        if (inQuotes) continue;
        if (c == '\r' || c == '\n') break;
        for (std::size_t k = 0; k < kCandidates.size(); ++k)
            if (c == kCandidates[k]) ++counts[k];
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < kCandidates.size(); ++k)
        if (counts[k] > counts[best]) best = k;
    return counts[best] == 0 ? ',' : kCandidates[best];
}

SourceTable parseCsv(std::string_view bytes) {
    const std::string text = toCp1252(bytes);
    std::vector<std::vector<std::string>> records = splitRecords(text, detectSeparator(text));
    SourceTable table;
    if (records.empty()) return table;
    for (const std::string& name : records.front()) table.columns.push_back(trimmed(name));
    table.rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::vector<std::optional<std::string>> row(table.columns.size());
        for (std::size_t c = 0; c < row.size() && c < records[r].size(); ++c)
            row[c] = std::move(records[r][c]);
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace vorndb
