#pragma once
// The map service's addresses used by the marker script: its static file server, which still serves the
// marker images and shadows under "/mapfiles/ms/micons/", and its web front page, which takes a route
// request as saddr/daddr.

#include <string_view>

namespace pinforge {

// Scheme and host, no trailing slash.
inline constexpr std::string_view kIconBaseAddress = "https://maps.gstatic.com";
// Scheme, host and the path "/".
inline constexpr std::string_view kRoutePlannerAddress = "https://maps.google.com/";

}  // namespace pinforge
