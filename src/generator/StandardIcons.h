#pragma once
// The map service's 21 standard marker images, which share one generic shadow image.

#include <string_view>

namespace pinforge {

// Whether the icon name is one of the standard names, ignoring the case of A-Z.
bool isStandardIconName(std::string_view icon);

}  // namespace pinforge
