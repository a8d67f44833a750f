#include "CsvReader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/AsciiFold.h"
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

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// UTF-16 after its byte order mark as UTF-8. A surrogate without its partner becomes U+FFFD; an odd
// last byte is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    return out;
}

// The file's text as Windows-1252. UTF-16 is known by its byte order mark (spreadsheet programs write
// one); a file that is valid UTF-8 is taken as UTF-8 (pure ASCII reads the same either way); what
// Windows-1252 cannot hold becomes '?'.
std::string toCp1252(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return pinforge::utf8ToCp1252Lossy(utf16ToUtf8(bytes.substr(2), false));
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return pinforge::utf8ToCp1252Lossy(utf16ToUtf8(bytes.substr(2), true));
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return pinforge::utf8ToCp1252Lossy(bytes.substr(3));
    if (isValidUtf8(bytes)) return pinforge::utf8ToCp1252Lossy(bytes);
    return std::string(bytes);
}

// The separator a first line "sep=X" names, with the length of that line and its line break.
struct SeparatorLine {
    char separator = 0;
    std::size_t length = 0;
};

std::optional<SeparatorLine> separatorLine(std::string_view text) {
    if (text.size() < 5 || pinforge::foldAscii(static_cast<unsigned char>(text[0])) != 's' ||
        pinforge::foldAscii(static_cast<unsigned char>(text[1])) != 'e' ||
        pinforge::foldAscii(static_cast<unsigned char>(text[2])) != 'p' || text[3] != '=')
        return std::nullopt;
    const char separator = text[4];
    if (separator == '\r' || separator == '\n' || separator == '"') return std::nullopt;
    std::size_t end = 5;
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    if (end == 5 && end < text.size()) return std::nullopt;  // more text on the line: a header row
    return SeparatorLine{separator, end};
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

struct Split {
    std::vector<std::vector<std::string>> records;
    std::size_t unclosedQuoteLine = 0;
};

// Splits text into records of fields. A quote opens a quoted field only at the start of a field
// (blanks before it are dropped); inside, a doubled quote is one quote and separators and line breaks
// are part of the value. Blanks after the closing quote are dropped, anything else is kept. firstLine
// is the number of the text's first line in the file.
Split splitRecords(std::string_view text, char separator, std::size_t firstLine) {
    Split split;
    std::vector<std::vector<std::string>>& records = split.records;
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    bool quoted = false;           // the current field had a quoted part
    bool recordHadQuotes = false;  // so "" alone on a line is a record, not an empty line
    std::string pendingBlanks;     // blanks after a closing quote, kept only if more text follows
    std::size_t line = firstLine;  // CR LF, LF and a lone CR each end a line
    std::size_t quoteLine = 0;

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
    auto endsLine = [&](std::size_t i) {
        return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
                if (endsLine(i)) ++line;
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
            ++line;
        } else if (c == '"' && !quoted && trimmed(field).empty()) {
            field.clear();
            inQuotes = true;
            quoted = true;
            quoteLine = line;
        } else if (quoted && isBlank(c)) {
            pendingBlanks += c;
        } else {
            field += pendingBlanks;
            pendingBlanks.clear();
            field += c;
        }
    }
    if (inQuotes) {
        // The rest of the file would be one value: nothing of it is taken.
        records.clear();
        split.unclosedQuoteLine = quoteLine;
        return split;
    }
    if (!field.empty() || !fields.empty() || quoted) {
        endField();
        endRecord();
    }
    return split;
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

CsvParse parseCsv(std::string_view bytes) {
    const std::string text = toCp1252(bytes);
    std::string_view body = text;
    char separator = 0;
    std::size_t firstLine = 1;
    if (const std::optional<SeparatorLine> named = separatorLine(body)) {
        separator = named->separator;
        body.remove_prefix(named->length);
        firstLine = 2;
    } else {
        separator = detectSeparator(body);
    }
    Split split = splitRecords(body, separator, firstLine);
    CsvParse parse;
    parse.unclosedQuoteLine = split.unclosedQuoteLine;
    std::vector<std::vector<std::string>>& records = split.records;
    SourceTable& table = parse.table;
    if (records.empty()) return parse;
    for (const std::string& name : records.front()) table.columns.push_back(trimmed(name));
    table.rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::vector<std::optional<std::string>> row(table.columns.size());
        for (std::size_t c = 0; c < row.size() && c < records[r].size(); ++c)
            row[c] = std::move(records[r][c]);
        table.rows.push_back(std::move(row));
    }
    return parse;
}

}  // namespace vorndb
