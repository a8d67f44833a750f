#include "generator/StandardIcons.h"

#include <array>

#include "platform/AsciiFold.h"

namespace pinforge {
namespace {

constexpr std::array<std::string_view, 21> kStandardIconNames = {
    "blue-dot",    "green-dot",   "ltblue-dot",   "orange-dot",  "pink-dot",      "purple-dot",
    "red-dot",     "yellow-dot",  "blue-pushpin", "grn-pushpin", "ltblu-pushpin", "purple-pushpin",
    "red-pushpin", "ylw-pushpin", "blue",         "lightblue",   "orange",        "pink",
    "purple",      "red",         "yellow",
};

}  // namespace

bool isStandardIconName(std::string_view icon) {
    for (const std::string_view name : kStandardIconNames)
        if (equalsIgnoreAsciiCase(icon, name)) return true;
    return false;
}

bool isUsableIconName(std::string_view icon) {
    if (icon.empty()) return false;
    for (const char c : icon) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

}  // namespace pinforge
