#pragma once
// What assistive technology sees of the colour button and its popup. The button is a push button named by
// its caption ("Farbe") whose value (and, unless one is set, description) is the colour it shows; the popup
// is a list with one item per colour cell (rows 0-8 and 11-12, in table order, with "Benutzerdefiniert..."
// between them), each named by its German colour name, focused when hot and selected when chosen; pressing an
// item chooses it.

#include <QString>
#include <cstdint>

#include "widgets/ColourPalette.h"

namespace pinforge {

// Registers the accessibility interfaces of the button and the popup with Qt; once per process.
void installColourPickerAccessibility();

// The colour as a person would read it: its German palette name ("Rot"), or its red, green and blue parts.
QString colourDescription(std::uint32_t colour);

// The accessible child index of a colour cell or the custom box, and back; -1 / kNoCell for the rest.
int accessibleChildIndex(ColourCell cell);
ColourCell cellOfAccessibleChild(int index);
inline constexpr int kAccessibleChildCount =
    7 * kPaletteColumns + 2 * kPaletteColumns + 1 + kCustomColourCount;

}  // namespace pinforge
