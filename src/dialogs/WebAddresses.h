#pragma once
// The web page the main window's "Update und weitere Software..." opens, and the notice that replaces the
// key sign-up page: the generated page's map needs no key any more, so "Schlüssel beantragen..." explains
// that instead of opening the map service's sign-up page, which no longer exists.

#include <string_view>

#include "platform/Cp1252Literal.h"

namespace pinforge {

// The maker's home page (scheme, host and the path "/").
inline constexpr std::string_view kUpdateAddress = "https://velquist.example/";

inline constexpr std::string_view kNoKeyNeededMessage =
    "Ein API-Key wird nicht mehr benötigt.\n\nDie erzeugte Seite zeigt ihre Karte mit OpenStreetMap und "
    "anderen frei nutzbaren Kartendiensten, die ohne Schlüssel auskommen. Das Feld \"API-Key:\" kann leer "
    "bleiben; ein eingetragener Schlüssel stört nicht."_cp1252;

}  // namespace pinforge
