#include "generator/ColourFormat.h"

#include <charconv>

#include "generator/SystemColours.h"

namespace pinforge {
namespace {

void appendDecimal(std::string& out, unsigned value) {
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendHexByte(std::string& out, unsigned value) {
    constexpr char kHex[] = "0123456789abcdef";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

}  // namespace

std::uint32_t resolveColour(std::uint32_t colour) {
    if (colour & kSystemColourFlag) colour = systemColour(colour & 0x00FFFFFFu);
    return colour & 0x00FFFFFFu;
}

std::string formatColour(std::uint32_t colour, int form) {
    const std::uint32_t plain = resolveColour(colour);
    const unsigned red = plain & 0xFF;
    const unsigned green = (plain >> 8) & 0xFF;
    const unsigned blue = (plain >> 16) & 0xFF;
    std::string out;
    switch (form) {
        case kColourDecimal:
            appendDecimal(out, red);
            out += ',';
            appendDecimal(out, green);
            out += ',';
            appendDecimal(out, blue);
            break;
        case kColourHash:
            out += '#';
            [[fallthrough]];
        case kColourHex:
            appendHexByte(out, red);
            appendHexByte(out, green);
            appendHexByte(out, blue);
            break;
        default:
            break;
    }
    return out;
}

}  // namespace pinforge
