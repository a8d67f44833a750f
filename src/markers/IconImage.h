#pragma once
// The image files of the catalogue's symbols, shipped in the "icons" folder of the program's data, each a
// 32 x 32 PNG: one per icon id, "<id>.png", drawn in the symbol's colour and kind, and "standard-marker.png"
// for the empty id, the map's standard marker; beside each lies "<name>@2x.png" at twice the size,
// which Qt takes on screens of twice the density. The page carries the same images inside its own file;
// these are for the window, which shows them beside the captions of the "Symbol:" list.

#include <string>
#include <string_view>

namespace pinforge {

inline constexpr std::string_view kIconImageFolder = "icons/";
inline constexpr std::string_view kStandardMarkerImage = "standard-marker.png";

// programFolder + "icons/" + the image file of `id`; the empty id gives the standard marker's image.
// Empty when no catalogue entry has exactly this id: an id imported from elsewhere names no shipped file,
// and no id ever reaches the file system unchecked.
std::string iconImagePath(const std::string& programFolder, std::string_view id);

}  // namespace pinforge
