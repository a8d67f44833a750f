#pragma once
// The store content of a configuration with 100,000 markers, all 25 keys each, as a save writes them
// (2.5 million entries, values shaped like bench/markers.py makes them): shared by the benchmarks that
// compare the settings store and file with other tools, so every side gets the same triples.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsEntry.h"

namespace pinforge::bench {

inline constexpr int kMarkers = 100000;
inline constexpr const char* kSection = "MAIN_Bench";
inline constexpr const char* kItemKeys[25] = {"KOORD",
                                              "INTERNAL_DESCRIPTION",
                                              "CLICK_DESCRIPTION",
                                              "OVER_DESCRIPTION",
                                              "CENTERVALUE",
                                              "SHOW",
                                              "ICON",
                                              "ICON_SHADOW",
                                              "LABEL_CONTENT",
                                              "LABEL_ALIGN_X",
                                              "LABEL_ALIGN_Y",
                                              "LABEL_OFFSET_X",
                                              "LABEL_OFFSET_Y",
                                              "LABEL_SHOWTOP",
                                              "SHOWICON",
                                              "CONNECT_WITH_NEXT",
                                              "CONNECT_COLOR",
                                              "CONNECT_LINEWIDTH",
                                              "CONNECT_OPACITY",
                                              "CATEGORY",
                                              "USE_IN_CONTENTTABLE",
                                              "CONTENTTABLE_ZOOM",
                                              "CONTENTTABLE_MAPTYPE",
                                              "CLICK_INSERT_ROUTE",
                                              "OVER_INSERT_ROUTE"};

// Joins the pieces (appending, not operator+, which GCC 12 misjudges with -Wrestrict).
inline std::string join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

inline std::string itemKey(int marker, int field) {
    return join({"ITEM", std::to_string(marker), "_", kItemKeys[field]});
}

inline std::string itemValue(int marker, int field) {
    const std::string n = std::to_string(marker);
    switch (field) {
        case 0:
            return join({"4", std::to_string(7 + marker % 8), ".",
                         std::to_string(100000 + marker * 7 % 900000), ",1", std::to_string(marker % 5), ".",
                         std::to_string(100000 + marker * 13 % 900000)});
        case 1:
        case 3:
            return join({"Filiale ", n});
        case 2:
            return join({"Filiale ", n, ": Hauptstrasse ", std::to_string(marker % 200 + 1), ", ",
                         std::to_string(10000 + marker % 89999), " Musterstadt, 8-18 Uhr"});
        case 5:
        case 14:
            return "1";
        case 6:
            return "red-dot";
        case 8:
        case 19:
            return "";
        case 15:
            return marker % 10 == 0 ? "1" : "0";
        case 16:
            return "255";
        case 17:
            return "3";
        case 18:
            return "0.8";
        default:
            return "0";
    }
}

inline std::vector<EntryTexts> markerEntries() {
    std::vector<EntryTexts> entries;
    entries.reserve(std::size_t{kMarkers} * 25);
    for (int m = 1; m <= kMarkers; ++m)
        for (int f = 0; f < 25; ++f) entries.push_back({kSection, itemKey(m, f), itemValue(m, f)});
    return entries;
}

}  // namespace pinforge::bench
