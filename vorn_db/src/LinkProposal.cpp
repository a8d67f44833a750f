#include "LinkProposal.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/AsciiFold.h"

namespace vorndb {
namespace {

struct KnownField {
    std::string_view name;
    std::array<std::string_view, 12> aliases;  // normalised, best first; empty entries end the list
};

// The names people give such columns, in German and English, normalised as by normalisedName().
constexpr std::array<KnownField, 12> kKnownFields = {{
    {"latlng",
     {"latlon", "latlong", "koordinate", "koordinaten", "koord", "coordinate", "coordinates", "coords",
      "geokoordinate", "position"}},
    {"city", {"stadt", "ort", "ortschaft", "ortsname", "town", "gemeinde", "wohnort", "place"}},
    {"country", {"land", "countrycode", "laendercode", "laenderkennung", "landeskennung", "staat", "nation"}},
    {"description", {"beschreibung", "name", "bezeichnung", "titel", "title", "firma", "geschaeft"}},
    {"clicktext", {"klicktext", "klick", "click", "infotext", "info", "text"}},
    {"mouseovertext", {"mouseover", "overtext", "tooltip", "hover"}},
    {"labeltext", {"label", "beschriftung"}},
    {"show", {"zeigen", "anzeigen", "sichtbar", "visible"}},
    {"centervalue", {"startwert", "center", "zentrum"}},
    {"toplabel", {"labelshowtop", "klickbarerbereich"}},
    {"street",
     {"strasse", "str", "adresse", "address", "anschrift", "strasseundhausnummer", "strassehausnummer",
      "streetaddress", "addressline1", "addr"}},
    {"postcode", {"plz", "postleitzahl", "zip", "zipcode", "postalcode", "postcode", "postal"}},
}};

// A place's name and its longer text, as map files and address lists name them: with one column of
// each, the name describes the marker and the text goes into its info window.
constexpr std::array<std::string_view, 5> kNameColumns = {"name", "titel", "title", "bezeichnung", "firma"};
constexpr std::array<std::string_view, 3> kTextColumns = {"description", "beschreibung", "desc"};

// A-Z folded, blanks, '_', '-' and '.' dropped, German umlauts and sharp s spelled out (Windows-1252).
std::string normalisedName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case ' ':
            case '\t':
            case '_':
            case '-':
            case '.':
                break;
            case 0xC4:
            case 0xE4:
                out += "ae";
                break;
            case 0xD6:
            case 0xF6:
                out += "oe";
                break;
            case 0xDC:
            case 0xFC:
                out += "ue";
                break;
            case 0xDF:
                out += "ss";
                break;
            default:
                out += static_cast<char>(pinforge::foldAscii(byte));
        }
    }
    return out;
}

}  // namespace

std::vector<std::optional<std::size_t>> proposeLinks(const std::vector<std::string>& fieldNames,
                                                     const std::vector<std::string>& columns) {
    std::vector<std::string> normalisedColumns;
    normalisedColumns.reserve(columns.size());
    for (const std::string& column : columns) normalisedColumns.push_back(normalisedName(column));
    std::vector<bool> used(columns.size(), false);
    std::vector<std::optional<std::size_t>> links(fieldNames.size());

    auto take = [&](std::size_t field, std::string_view wanted) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (used[c] || normalisedColumns[c] != wanted) continue;
            used[c] = true;
            links[field] = c;
            return true;
        }
        return false;
    };

    auto fieldIndex = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t f = 0; f < fieldNames.size(); ++f)
            if (normalisedName(fieldNames[f]) == name) return f;
        return std::nullopt;
    };
    auto columnIndex = [&](const auto& names) -> std::optional<std::size_t> {
        for (const std::string_view name : names)
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (normalisedName(columns[c]) == name) return c;
        return std::nullopt;
    };

    // A name column and a text column: the name describes the marker; the text goes into the info
    // window unless a column is named for that.
    const std::optional<std::size_t> description = fieldIndex("description");
    const std::optional<std::size_t> clickText = fieldIndex("clicktext");
    const std::optional<std::size_t> nameColumn = columnIndex(kNameColumns);
    const std::optional<std::size_t> textColumn = columnIndex(kTextColumns);
    if (description && nameColumn && textColumn) {
        used[*nameColumn] = true;
        links[*description] = nameColumn;
        const KnownField& click =
            *std::find_if(kKnownFields.begin(), kKnownFields.end(),
                          [](const KnownField& known) { return known.name == "clicktext"; });
        bool clickColumn = columnIndex(std::array<std::string_view, 1>{click.name}).has_value();
        for (const std::string_view alias : click.aliases)
            clickColumn =
                clickColumn || (!alias.empty() && columnIndex(std::array<std::string_view, 1>{alias}));
        if (clickText && !clickColumn) {
            used[*textColumn] = true;
            links[*clickText] = textColumn;
        }
    }

    // Columns named like a field itself are taken first, so no other field's alias can claim them.
    for (std::size_t f = 0; f < fieldNames.size(); ++f)
        if (!links[f]) take(f, normalisedName(fieldNames[f]));
    for (std::size_t f = 0; f < fieldNames.size(); ++f) {
        if (links[f]) continue;
        const std::string own = normalisedName(fieldNames[f]);
        for (const KnownField& known : kKnownFields) {
            if (known.name != own) continue;
            for (const std::string_view alias : known.aliases)
                if (!alias.empty() && take(f, alias)) break;
        }
    }
    return links;
}

std::optional<std::size_t> findColumn(const std::vector<std::string>& columns, const std::string& name) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == name) return c;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (pinforge::equalsIgnoreAsciiCase(columns[c], name)) return c;
    return std::nullopt;
}

}  // namespace vorndb
