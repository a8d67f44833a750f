#pragma once
// Windows-1252 text from a UTF-8 string literal, converted at compile time, so German messages can be
// written as they read: "Fehler bei der Übertragung."_cp1252 is a std::string_view of Windows-1252 bytes.
// A character Windows-1252 cannot hold does not compile.

#include <cstddef>
#include <string_view>

namespace pinforge {

template <std::size_t N>
struct Cp1252Literal {
    char bytes[N]{};
    std::size_t size = 0;

    consteval Cp1252Literal(const char (&utf8)[N]) {
        constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        std::size_t i = 0;
        while (i + 1 < N) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            char32_t cp = 0;
            if (lead < 0x80) {
                cp = lead;
                i += 1;
            } else if ((lead & 0xE0) == 0xC0) {
                cp = (char32_t(lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
                i += 2;
            } else if ((lead & 0xF0) == 0xE0) {
                cp = (char32_t(lead & 0x0F) << 12) |
                     (char32_t(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                     (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
                i += 3;
            } else {
                throw "not representable in Windows-1252";
            }
            char byte = 0;
            if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
                byte = static_cast<char>(cp);
            } else {
                bool found = false;
                for (int k = 0; k < 32 && !found; ++k)
                    if (kHigh[k] == cp) {
                        byte = static_cast<char>(0x80 + k);
                        found = true;
                    }
                if (!found) throw "not representable in Windows-1252";
            }
            bytes[size++] = byte;
        }
    }
};

inline namespace literals {
template <Cp1252Literal Text>
constexpr std::string_view operator""_cp1252() {
    return std::string_view(Text.bytes, Text.size);
}
}  // namespace literals

}  // namespace pinforge
