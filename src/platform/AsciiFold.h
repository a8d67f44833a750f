#pragma once
// Case-blind comparison that folds only the letters A-Z, whatever the locale: "MAIN" equals "main", but
// "Ä" and "ä" stay different. This is the one rule for section and key names and for city search names.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pinforge {

constexpr unsigned char foldAscii(unsigned char c) {
    return static_cast<unsigned char>(c - 'A') < 26u ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Folds eight bytes at once: each byte in 'A'..'Z' gets its 0x20 bit, every other byte stays.
constexpr std::uint64_t foldAscii8(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const std::uint64_t low7 = bytes & ~kHigh;
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;         // high bit set where low7 >= 'A'
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;       // high bit set where low7 > 'Z'
    const std::uint64_t upper = (atLeastA & ~aboveZ) & ~bytes & kHigh;  // and the byte itself is below 0x80
    return bytes | (upper >> 2);
}

inline std::uint64_t load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8)
        if (foldAscii8(load8(a.data() + i)) != foldAscii8(load8(b.data() + i))) return false;
    for (; i < a.size(); ++i)
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// <0, 0, >0 comparing the folded bytes as unsigned values.
constexpr int compareIgnoreAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = foldAscii(static_cast<unsigned char>(a[i]));
        const int cb = foldAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

constexpr bool startsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

inline std::string foldedAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(foldAscii(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace pinforge
