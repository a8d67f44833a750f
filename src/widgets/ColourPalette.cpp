#include "widgets/ColourPalette.h"

#include "generator/SystemColours.h"

namespace pinforge {
namespace {

struct Entry {
    std::uint32_t colour;
    const char* name;
    int systemIndex;
};

// #RRGGBB as written in a style sheet, turned into a COLORREF.
constexpr std::uint32_t html(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

constexpr Entry fixed(std::uint32_t rgb, const char* name) {
    return {html(rgb), name, -1};
}
constexpr Entry system(int index, const char* name) {
    return {0, name, index};
}

// Rows 0-8; rows 9-10 are silver placeholders and rows 11-12 the custom colours, both filled in below.
constexpr int kTableSize = kSeparatorRow * kPaletteColumns;
constexpr std::array<Entry, kTableSize> kTable = {{
    // 0
    fixed(0x800040, "Helles Kastanienbraun"),
    fixed(0x8B0000, "Dunkelrot"),
    fixed(0xFF0000, "Rot"),
    fixed(0xFF0080, "Tiefrosa"),
    fixed(0xFF00FF, "Magenta"),
    fixed(0xFF80C0, "Rosa"),
    fixed(0xFF80FF, "Hellrosa"),
    fixed(0xFFD0E8, "Sehr helles Rosa"),
    // 1
    fixed(0xFF8C00, "Dunkelorange"),
    fixed(0xFFA500, "Orange"),
    fixed(0xFF8080, "Heller Lachs"),
    fixed(0xFFE0A0, "Hellorange"),
    fixed(0xFFD700, "Gold"),
    fixed(0xFFFF00, "Gelb"),
    fixed(0xFFFF80, "Wüstengelb"),
    fixed(0xFFFFB8, "Blassgelb"),
    // 2
    fixed(0x004000, "Dunkelgrün"),
    fixed(0x004040, "Mittelgrün"),
    fixed(0x008000, "Grün"),
    fixed(0x008040, "Dunkles Blaugrün"),
    fixed(0x808000, "Oliv"),
    fixed(0x008080, "Blaugrün"),
    fixed(0x408080, "Türkis"),
    fixed(0x00FF40, "Mittleres Frühlingsgrün"),
    // 3
    fixed(0x80FF00, "Mintgrün"),
    fixed(0x00FF00, "Limettengrün"),
    fixed(0x00FF80, "Frühlingsgrün"),
    fixed(0x98FB98, "Blassgrün"),
    fixed(0x7FFFD4, "Aquamarin"),
    fixed(0xC0DCC0, "Sehr blasses Grün"),
    fixed(0x400040, "Tiefpurpur"),
    fixed(0x800080, "Purpur"),
    // 4
    fixed(0x400080, "Tiefviolett"),
    fixed(0x000040, "Mitternachtsblau"),
    fixed(0x0000A0, "Dunkelblau"),
    fixed(0x000080, "Marineblau"),
    fixed(0x8000FF, "Violett"),
    fixed(0x0000FF, "Blau"),
    fixed(0x004080, "Mittelblau"),
    fixed(0x0080FF, "Helles Himmelblau"),
    // 5
    fixed(0x6495ED, "Kornblumenblau"),
    fixed(0x8080C0, "Himmelblau"),
    fixed(0x0080C0, "Dunkelcyan"),
    fixed(0x8080FF, "Mittleres Schieferblau"),
    fixed(0x80FFFF, "Hellblau"),
    fixed(0x00FFFF, "Cyan"),
    fixed(0xB0E0E6, "Puderblau"),
    fixed(0xE0FFFF, "Hellcyan"),
    // 6
    fixed(0x000000, "Schwarz"),
    fixed(0x808080, "Grau"),
    fixed(0x989898, "Grau 40 %"),
    fixed(0xC0C0C0, "Silber"),
    fixed(0xD3D3D3, "Hellgrau"),
    fixed(0xF5F5DC, "Beige"),
    fixed(0xFFFBF0, "Blütenweiß"),
    fixed(0xFFFFFF, "Weiß"),
    // 7: system colours by their system colour index
    system(5, "Fenster"),
    system(8, "Fenstertext"),
    system(24, "QuickInfo-Hintergrund"),
    system(23, "QuickInfo-Text"),
    system(2, "Aktive Titelleiste"),
    system(9, "Titelleistentext"),
    system(3, "Inaktive Titelleiste"),
    system(19, "Inaktiver Titelleistentext"),
    // 8
    system(15, "Schaltfläche"),
    system(18, "Schaltflächentext"),
    system(16, "Schaltflächenschatten"),
    system(20, "Schaltflächenlicht"),
    system(13, "Markierung"),
    system(14, "Markierter Text"),
    system(22, "3D-Licht"),
    system(1, "Desktop"),
}};

constexpr int kFirstCustomIndex = kFirstCustomRow * kPaletteColumns;
constexpr int kFirstSystemIndex = 7 * kPaletteColumns;
constexpr int kLastRow = kPaletteRows - 1;
constexpr ColourCell kFirstCell{0, 0};
constexpr ColourCell kLastCell{kLastRow, kPaletteColumns - 1};

}  // namespace

ColourPalette::ColourPalette() {
    m_colours.fill(kSilver);
    for (std::size_t i = 0; i < kTable.size(); ++i) m_colours[i] = kTable[i].colour;
    setSystemColours([](int index) { return systemColour(static_cast<std::uint32_t>(index)); });
    CustomColours white;
    white.fill(kWhite);
    setCustomColours(white);
}

void ColourPalette::setSystemColours(const std::function<std::uint32_t(int)>& resolve) {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].systemIndex >= 0) m_colours[i] = resolve(kTable[i].systemIndex);
}

void ColourPalette::setCustomColours(const CustomColours& colours) {
    for (int i = 0; i < kCustomColourCount; ++i) m_colours[kFirstCustomIndex + i] = colours[i];
}

CustomColours ColourPalette::customColours() const {
    CustomColours colours;
    for (int i = 0; i < kCustomColourCount; ++i) colours[i] = m_colours[kFirstCustomIndex + i];
    return colours;
}

std::string ColourPalette::name(ColourCell cell) const {
    if (cell.row >= kFirstCustomRow)
        return "Benutzerdefinierte Farbe " + std::to_string(cell.index() - kFirstCustomIndex + 1);
    return cell.isColour() ? kTable[cell.index()].name : std::string();
}

int ColourPalette::systemIndex(ColourCell cell) {
    return cell.isColour() && cell.row < kSeparatorRow ? kTable[cell.index()].systemIndex : -1;
}

ColourCell ColourPalette::find(std::uint32_t colour) const {
    for (int i = 0; i < kPaletteSize; ++i) {
        const ColourCell cell{i / kPaletteColumns, i % kPaletteColumns};
        if (cell.isColour() && m_colours[i] == colour) return cell;
    }
    return kNoCell;
}

std::string fixedColourName(std::uint32_t colour) {
    for (int i = 0; i < kFirstSystemIndex; ++i)
        if (kTable[i].colour == colour) return kTable[i].name;
    return {};
}

ColourCell moveInPalette(ColourCell from, ArrowKey key) {
    if (from.isNone() || from.isSeparator())
        return key == ArrowKey::Right || key == ArrowKey::Down ? kFirstCell : kLastCell;
    switch (key) {
        case ArrowKey::Left:
            if (from.isCustomBox()) return kCustomBox;
            return {from.row, (from.column + kPaletteColumns - 1) % kPaletteColumns};
        case ArrowKey::Right:
            if (from.isCustomBox()) return kCustomBox;
            return {from.row, (from.column + 1) % kPaletteColumns};
        case ArrowKey::Up: {
            int row = from.row == 0 ? kLastRow : from.row - 1;
            if (row == kSeparatorRow) row = kSeparatorRow - 1;
            return row == kCustomBoxRow ? kCustomBox : ColourCell{row, from.column};
        }
        case ArrowKey::Down: {
            int row = from.row == kLastRow ? 0 : from.row + 1;
            if (row == kSeparatorRow) row = kCustomBoxRow;
            return row == kCustomBoxRow ? kCustomBox : ColourCell{row, from.column};
        }
    }
    return from;
}

}  // namespace pinforge
