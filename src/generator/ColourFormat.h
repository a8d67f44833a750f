#pragma once
// Text forms of a colour value (COLORREF layout: red in bits 0-7, green 8-15, blue 16-23). A value with
// bit 31 set names a system colour by its low 24 bits; the core resolves it through SystemColours.

#include <cstdint>
#include <string>

namespace pinforge {

enum ColourForm : int {
    kColourDecimal = 0,  // "255,0,0"
    kColourHash = 1,     // "#ff0000"
    kColourHex = 2,      // "ff0000"
};

// The colour in the given form (lower-case hex digits); "" for any other form number.
std::string formatColour(std::uint32_t colour, int form);

// The plain COLORREF of a value: system colours resolved, the top byte cleared.
std::uint32_t resolveColour(std::uint32_t colour);

}  // namespace pinforge
