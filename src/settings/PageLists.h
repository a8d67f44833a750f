#pragma once
// The fixed choice lists of the main window that the configuration's values index: the zoom list (entry
// i is zoom level i + 1; "ZOOM" stores i) and the language list (name shown, code stored in
// "LANGUAGE_CODE"). The window shows the language list sorted by name after an empty entry with code "".

#include <array>
#include <string_view>

#include "platform/Cp1252Literal.h"

namespace pinforge {

inline constexpr std::array<std::string_view, 19> kZoomEntries = {
    "1 (Weltkarte)",
    "2",
    "3",
    "4",
    "5 (Landkarte)",
    "6",
    "7",
    "8 (Nähere Orte)"_cp1252,
    "9",
    "10",
    "11 (Stadtkarte)",
    "12",
    "13",
    "14 (Stadtbezirk)",
    "15",
    "16 (Strassenkarte)",
    "17 (Maximale Auflösung Karte)"_cp1252,
    "18 (Satellit)",
    "19 (Maximale Auflösung Satellit)"_cp1252,
};

struct LanguageEntry {
    std::string_view name;  // Windows-1252
    std::string_view code;
};

// In the order they are added to the list.
inline constexpr std::array<LanguageEntry, 16> kLanguageEntries = {{
    {"Baskisch", "eu"},
    {"Katalanisch", "ca"},
    {"Dänisch"_cp1252, "da"},
    {"Dutch", "nl"},
    {"Finnisch", "fi"},
    {"Französisch"_cp1252, "fr"},
    {"Galizisch", "gl"},
    {"Deutsch", "de"},
    {"Italienisch", "it"},
    {"Japanisch", "ja"},
    {"Norwegisch", "no"},
    {"Norwegisch Nynorsk", "nn"},
    {"Russisch", "ru"},
    {"Spanisch", "es"},
    {"Swedisch", "sv"},
    {"Englisch", "en"},
}};

// Whether an entry of the language list carries exactly this code (case-sensitive).
constexpr bool isListedLanguageCode(std::string_view code) {
    for (const LanguageEntry& entry : kLanguageEntries)
        if (entry.code == code) return true;
    return false;
}

}  // namespace pinforge
