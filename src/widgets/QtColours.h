#pragma once
// Colour values between the program's COLORREF layout (red in the low byte) and Qt, and the system colours
// of the window program, taken from the Qt palette (the core has a fixed table for them instead).

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace pinforge {

// The value the colour button uses for "the application-workspace colour of the system".
inline constexpr std::uint32_t kWorkspaceColour = 0xFF000000u;

QColor toQColor(std::uint32_t colorref);
std::uint32_t toColorref(const QColor& colour);

// The colour of a system colour index (1 desktop, 5 window, 15 button face, ...) in `palette`; indexes
// that the palette has no role for come from the core's table.
std::uint32_t paletteSystemColour(int systemIndex, const QPalette& palette);

// What a stored value looks like: kWorkspaceColour and other values with bit 31 set resolved through
// `palette`, plain colours as they are.
QColor shownColour(std::uint32_t value, const QPalette& palette);

}  // namespace pinforge
