#pragma once
// How the settings file holds a cipher block's halves: two little-endian 32-bit words, L from bytes 0-3 and
// R from bytes 4-7 (not the big-endian order of the cipher's published test vectors).

#include <cstdint>

namespace pinforge {

inline std::uint32_t readWord(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline void writeWord(std::uint8_t* p, std::uint32_t w) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

}  // namespace pinforge
