#include "places/CityCsv.h"

#include <optional>

#include "places/CityLookup.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Literal.h"

namespace pinforge {
namespace {

// Splits one row starting at `pos`; advances pos past the row's line end. Nothing for an unclosed quote.
std::optional<std::vector<std::string>> splitRow(std::string_view text, size_t& pos) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (pos < text.size() && text[pos] == '"') {
                fields.back() += '"';
                ++pos;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

}  // namespace

CityCsvResult readCityCsv(std::string_view text) {
    CityCsvResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t pos = 0;
    for (long long row = 1; pos < text.size(); ++row) {
        std::optional<std::vector<std::string>> fields = splitRow(text, pos);
        const std::string rowName = std::to_string(row);
        if (!fields) {
            result.error = "Zeile " + rowName;
            result.error += ": Anführungszeichen nicht geschlossen."_cp1252;
            return result;
        }
        if (fields->size() == 1 && fields->front().empty()) continue;
        if (fields->size() < 3) {
            result.error = "Zeile " + rowName + ": erwartet Suchname,Anzeigename,Koordinate.";
            return result;
        }
        std::string coordinate = (*fields)[2];
        for (size_t i = 3; i < fields->size(); ++i) coordinate += "," + (*fields)[i];
        if (row == 1 && (*fields)[0] == "search_name" && (*fields)[1] == "display_name") continue;
        if ((*fields)[0].empty()) {
            result.error = "Zeile " + rowName + ": der Suchname ist leer.";
            return result;
        }
        const std::optional<std::string> search = utf8ToCp1252((*fields)[0]);
        const std::optional<std::string> display = utf8ToCp1252((*fields)[1]);
        const std::optional<std::string> coord = utf8ToCp1252(coordinate);
        if (!search || !display || !coord) {
            ++result.skippedUnencodable;
            continue;
        }
        // A coordinate cut short would place the marker elsewhere, so such a row is left out.
        if (coord->size() > kCityKeyLength) {
            ++result.skippedTooLong;
            continue;
        }
        // A longer name is still found: the lookup cuts the typed text to the same 31 bytes. The display
        // name is cut only because the file's field holds no more.
        result.records.push_back(
            CityRecord{search->substr(0, kCityKeyLength), display->substr(0, kCityKeyLength), *coord});
    }
    result.ok = true;
    return result;
}

}  // namespace pinforge
