#pragma once
// Base64 of the marker script for the "Daten verschlüsseln" page (RFC 4648 alphabet, "=" padding, no
// line breaks).

#include <string>
#include <string_view>

namespace pinforge {

// 4 * ceil(n / 3) characters; the empty input gives the empty text.
std::string encodeBase64(std::string_view bytes);

}  // namespace pinforge
