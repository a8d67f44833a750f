#include "generator/SystemColours.h"

#include <array>

namespace pinforge {
namespace {

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// Indexes 0-30 in their usual order: scroll bar, desktop, active caption, inactive caption, menu, window,
// window frame, menu text, window text, caption text, active border, inactive border, application
// workspace, highlight, highlight text, button face, button shadow, grey text, button text, inactive
// caption text, button highlight, 3D dark shadow, 3D light, info text, info background, (unused), hot
// light, active caption gradient, inactive caption gradient, menu highlight, menu bar.
constexpr std::array<std::uint32_t, 31> kSystemColours = {
    rgb(200, 200, 200), rgb(0, 0, 0),       rgb(153, 180, 209), rgb(191, 205, 219), rgb(240, 240, 240),
    rgb(255, 255, 255), rgb(100, 100, 100), rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(0, 0, 0),
    rgb(180, 180, 180), rgb(244, 247, 252), rgb(171, 171, 171), rgb(0, 120, 215),   rgb(255, 255, 255),
    rgb(240, 240, 240), rgb(160, 160, 160), rgb(109, 109, 109), rgb(0, 0, 0),       rgb(0, 0, 0),
    rgb(255, 255, 255), rgb(105, 105, 105), rgb(227, 227, 227), rgb(0, 0, 0),       rgb(255, 255, 225),
    rgb(0, 0, 0),       rgb(0, 102, 204),   rgb(185, 209, 234), rgb(215, 228, 242), rgb(51, 153, 255),
    rgb(240, 240, 240),
};

}  // namespace

std::uint32_t systemColour(std::uint32_t index) {
    return index < kSystemColours.size() ? kSystemColours[index] : 0;
}

}  // namespace pinforge
