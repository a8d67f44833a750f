#include "widgets/QtColours.h"

#include "generator/SystemColours.h"

namespace pinforge {

QColor toQColor(std::uint32_t colorref) {
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                  static_cast<int>((colorref >> 16) & 0xFF));
}

std::uint32_t toColorref(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | static_cast<std::uint32_t>(rgb.green()) << 8 |
           static_cast<std::uint32_t>(rgb.blue()) << 16;
}

std::uint32_t paletteSystemColour(int systemIndex, const QPalette& palette) {
    auto role = [&](QPalette::ColorRole r, QPalette::ColorGroup group = QPalette::Active) {
        return toColorref(palette.color(group, r));
    };
    switch (systemIndex) {
        case 0:
            return role(QPalette::Button);  // scroll bar
        case 1:
            return role(QPalette::Shadow);  // desktop
        case 2:
            return role(QPalette::Highlight);  // active caption
        case 3:
            return role(QPalette::Mid);  // inactive caption
        case 4:
            return role(QPalette::Window);  // menu
        case 5:
            return role(QPalette::Base);  // window
        case 6:
            return role(QPalette::Shadow);  // window frame
        case 7:
            return role(QPalette::WindowText);  // menu text
        case 8:
            return role(QPalette::Text);  // window text
        case 9:
            return role(QPalette::HighlightedText);  // caption text
        case 12:
            return role(QPalette::Mid);  // application workspace
        case 13:
            return role(QPalette::Highlight);  // highlight
        case 14:
            return role(QPalette::HighlightedText);  // highlight text
        case 15:
            return role(QPalette::Button);  // button face
        case 16:
            return role(QPalette::Dark);  // button shadow
        case 17:
            return role(QPalette::Text, QPalette::Disabled);  // grey text
        case 18:
            return role(QPalette::ButtonText);  // button text
        case 19:
            return role(QPalette::Text, QPalette::Disabled);  // inactive caption text
        case 20:
            return role(QPalette::Light);  // button highlight
        case 21:
            return role(QPalette::Shadow);  // 3D dark shadow
        case 22:
            return role(QPalette::Midlight);  // 3D light
        case 23:
            return role(QPalette::ToolTipText);  // info text
        case 24:
            return role(QPalette::ToolTipBase);  // info background
        case 26:
            return role(QPalette::Link);  // hot light
        case 29:
            return role(QPalette::Highlight);  // menu highlight
        case 30:
            return role(QPalette::Window);  // menu bar
        default:
            return systemColour(static_cast<std::uint32_t>(systemIndex));
    }
}

QColor shownColour(std::uint32_t value, const QPalette& palette) {
    if (value == kWorkspaceColour) return toQColor(paletteSystemColour(12, palette));
    if (value & kSystemColourFlag)
        return toQColor(paletteSystemColour(static_cast<int>(value & 0xFFFFFF), palette));
    return toQColor(value);
}

}  // namespace pinforge
