#pragma once
// The palette of the colour popup: 104 entries laid out as 13 rows of 8 columns, with their German names,
// and the rules that need no window (which cell a colour belongs to, where an arrow key moves).
//
//   rows 0-6   fixed colours
//   rows 7-8   system colours, looked up again each time a popup opens (`setSystemColours`)
//   row  9     a separator; its entries are placeholders, never cells
//   row 10     the "Benutzerdefiniert..." box across the full width, addressed as (10, 0); placeholders
//   rows 11-12 the 16 custom colours of the button that opened the popup
//
// Colours are COLORREF values (red in the low byte). Standard library only, so it is tested without a window.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pinforge {

inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 13;
inline constexpr int kPaletteSize = kPaletteColumns * kPaletteRows;
inline constexpr int kSeparatorRow = 9;
inline constexpr int kCustomBoxRow = 10;
inline constexpr int kFirstCustomRow = 11;
inline constexpr int kCustomColourCount = 16;

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kSilver = 0xC0C0C0;

using CustomColours = std::array<std::uint32_t, kCustomColourCount>;

// A place in the palette; row -1 is "no cell".
struct ColourCell {
    int row = -1;
    int column = -1;

    bool isNone() const { return row < 0; }
    bool isSeparator() const { return row == kSeparatorRow; }
    bool isCustomBox() const { return row == kCustomBoxRow; }
    // A cell that shows a colour: rows 0-8 and 11-12.
    bool isColour() const { return row >= 0 && row < kPaletteRows && !isSeparator() && !isCustomBox(); }
    int index() const { return row * kPaletteColumns + column; }
    friend bool operator==(const ColourCell&, const ColourCell&) = default;
};

inline constexpr ColourCell kNoCell{};
inline constexpr ColourCell kCustomBox{kCustomBoxRow, 0};

// One popup's copy of the palette: the fixed table with the system colours and custom colours filled in.
class ColourPalette {
public:
    // The fixed table; system entries resolved through the core's system colour table, custom entries white.
    ColourPalette();

    // Gives every system entry the colour `resolve` returns for its system colour index.
    void setSystemColours(const std::function<std::uint32_t(int systemIndex)>& resolve);
    void setCustomColours(const CustomColours& colours);
    CustomColours customColours() const;

    // Requires: cell.isColour().
    std::uint32_t colour(ColourCell cell) const { return m_colours[cell.index()]; }
    // The German name of a colour cell ("Weiß", "Benutzerdefinierte Farbe 3"), UTF-8.
    std::string name(ColourCell cell) const;
    // The system colour index of a cell of rows 7-8, else -1.
    static int systemIndex(ColourCell cell);

    // The first colour cell that shows `colour`, in table order; placeholders never match.
    ColourCell find(std::uint32_t colour) const;

private:
    std::array<std::uint32_t, kPaletteSize> m_colours{};
};

// The German name of the fixed colour `colour` (rows 0-6), or "" when it is none of them.
std::string fixedColourName(std::uint32_t colour);

enum class ArrowKey { Left, Right, Up, Down };

// Where an arrow key moves the highlight from `from` (the hot cell, or the chosen one when nothing is hot).
// Left and Right wrap within the row, Up and Down wrap around the palette and jump over the separator; the
// "Benutzerdefiniert..." box is one cell, so Left and Right stay on it. From no cell (or the separator)
// Right and Down go to the first cell, Left and Up to the last.
ColourCell moveInPalette(ColourCell from, ArrowKey key);

}  // namespace pinforge
