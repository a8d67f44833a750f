#pragma once
// The program's version line: the main window's caption and the about box show it.

#include <string_view>

#include "platform/Cp1252Literal.h"

namespace pinforge {

inline constexpr std::string_view kVersionLine = "velquist®-Pinforge Version 1.0"_cp1252;

}  // namespace pinforge
