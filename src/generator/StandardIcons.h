#pragma once
// The map service's 21 standard marker images, which share one generic shadow image, and the rule for which
// icon names may reach the page at all.

#include <string_view>

namespace pinforge {

// Whether the icon name is one of the standard names, ignoring the case of A-Z.
bool isStandardIconName(std::string_view icon);

// Whether the icon name may go into the page: a non-empty run of A-Z, a-z, 0-9, '-', '_' and '.', as every
// name of the icon set is. Icon names come from settings files and imports, so anything else (a quote, a
// space, a slash, markup) is treated as an unknown icon and the marker gets the standard symbol.
bool isUsableIconName(std::string_view icon);

}  // namespace pinforge
