#pragma once
// How the main window takes the map's width and height from their fields: a whole number from 0 to
// kMaxMapSize. Anything else shows the window's message (exclamation icon) and gives no value, so the field
// keeps the value it held.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Desktop.h"

namespace pinforge {

inline constexpr std::uint32_t kMaxMapSize = 32000;

std::optional<std::uint32_t> takeMapSize(std::string_view text, Desktop& desktop);

}  // namespace pinforge
